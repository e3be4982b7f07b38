/*
 * Loads the launcher's pictures and maps from a resource built into the program.
 * loadLauncherPictures opens the resource as an archive and installs it as the archive manager
 * before anything is read. The skin comes first, since its width and height are passed on when the
 * mask and the action map are read.
 */
#include "app/launcher_pictures.h"

#include "app/launcher_layout.h"
#include "data/archive_manager.h"
#include "data/file_loaders.h"
#include "platform/resource.h"

#include <memory>
#include <string>

namespace {

constexpr const char* kResourceType = "GTZ";
constexpr int kResourceId = 131;
constexpr uint32_t kOneByte = 1;
constexpr size_t kRgbaBytes = 4;

// The loaders give red, green, blue, alpha bytes; the launcher keeps blue first.
LauncherPicture readPicture(const char* name) {
    basePath.clear();
    uint32_t width = 0;
    uint32_t height = 0;
    const std::vector<uint8_t> rgba =
        loadJpegPixels(std::string(kLauncherDirectory) + name, width, height);
    LauncherPicture picture{static_cast<int>(width), static_cast<int>(height), {}};
    // The pixel count comes from the bytes returned, so an empty result gives no pixels and the
    // loop does not run.
    picture.pixels.resize(rgba.size() / kRgbaBytes);
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        const uint8_t* p = &rgba[i * kRgbaBytes];
        // Red 10, green 20, blue 30, alpha 255 become 0xFF0A141E. The cast keeps the alpha shift
        // unsigned.
        picture.pixels[i] = static_cast<uint32_t>(p[3]) << 24 | p[0] << 16 | p[1] << 8 | p[2];
    }
    return picture;
}

std::vector<uint8_t> readMap(const char* name, const LauncherPicture& skin) {
    basePath.clear();
    return loadRawBytes(std::string(kLauncherDirectory) + name, skin.width, skin.height, kOneByte);
}

} // namespace

// The pointer refers into images, so it is valid only while that vector stays unchanged and alive.
const LauncherPicture* LauncherPictures::image(int id) const {
    for (const LauncherImage& image : images)
        if (image.id == id) return &image.picture;
    return nullptr;
}

LauncherPictures loadLauncherPictures() {
    // Without the resource, or with a damaged one, the first picture is reported missing.
    const platform::ResourceBytes resource = platform::findResource(kResourceType, kResourceId);
    ByteSource stream(resource.data, resource.size);
    auto manager = std::make_unique<ArchiveManager>();
    manager->openFromMemory(stream);
    setArchiveManager(std::move(manager));

    LauncherPictures pictures;
    pictures.skin = readPicture(kSkinFile);
    pictures.mask = readMap(kMaskFile, pictures.skin);
    pictures.actionMap = readMap(kActionMapFile, pictures.skin);
    for (const LauncherImageFile& file : kLauncherImageFiles)
        pictures.images.push_back({file.id, readPicture(file.name)});
    return pictures;
}

void releaseLauncherArchive() { setArchiveManager(nullptr); }
