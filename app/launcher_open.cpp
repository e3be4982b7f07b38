/*
 * Sends a page address or a text file to the desktop, and shows a message box naming the target
 * when that fails. Requests of another kind are ignored.
 */
#include "app/launcher_open.h"

#include "platform/data_files.h"
#include "platform/desktop_open.h"
#include "platform/message_box.h"

#include <string>

namespace {

constexpr const char* kTitle = "Zumaro";

} // namespace

void openForViewer(const LauncherRequest& request) {
    if (request.kind != LauncherRequest::OpenPage && request.kind != LauncherRequest::OpenText)
        return;
    const bool page = request.kind == LauncherRequest::OpenPage;
    // A page address is passed on unchanged; a text's name first goes through findDataFile.
    const std::string target = page ? request.target : platform::findDataFile(request.target);
    if (platform::openWithDesktop(target)) return;
    const std::string text = std::string("Nothing here can open ") +
                             (page ? "web pages" : "texts") + " (xdg-open is missing). " +
                             (page ? "The page is " : "The text is ") + target;
    platform::messageBox(kTitle, text.c_str(), false);
}
