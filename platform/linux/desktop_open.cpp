#include "platform/desktop_open.h"

#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace platform {

namespace {
constexpr const char* kOpener = "xdg-open";
}

bool openWithDesktop(const std::string& target) {
    char* const arguments[] = {const_cast<char*>(kOpener), const_cast<char*>(target.c_str()),
                               nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, kOpener, nullptr, nullptr, arguments, environ) != 0) return false;
    // Its end is collected on the side, so it never lingers as a zombie. The reaping thread
    // owns nothing but the child's number, a copy.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    return true;
}

} // namespace platform
