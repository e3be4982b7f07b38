/*
 * Hands a named file's bytes to a reader callback, from the open archive if it holds the file and
 * otherwise from disk. The four loaders share loadDataFile, which adds basePath and makes a
 * missing file or a StreamError fatal. Each passes a lambda that stores its result in a local,
 * filled before loadDataFile returns.
 */
#include "data/file_loaders.h"

#include "data/archive_manager.h"
#include "data/disk_path.h"
#include "data/image_readers.h"
#include "data/texture_cache.h"
#include "platform/errors.h"

#include <cstdio>

namespace {

[[noreturn]] void cannotOpen(const std::string& fullPath) {
    const std::string message = " It's pas possible to ouvrir le fichier " + fullPath + " !!!";
    fatalError(message.c_str());
}

// readDataFile for the four loaders: basePath in front, every failure fatal.
void loadDataFile(const std::string& name,
                  const std::function<void(ByteSource& stream, uint64_t length)>& reader) {
    const std::string fullPath = basePath + name;
    bool found = false;
    try {
        found = readDataFile(fullPath, reader);
    } catch (const StreamError&) {
        cannotOpen(fullPath);
    }
    if (!found) cannotOpen(fullPath);
}

} // namespace

bool readDataFile(const std::string& path,
                  const std::function<void(ByteSource& stream, uint64_t length)>& reader) {
    if (ArchiveManager* manager = archiveManager()) {
        if (const std::vector<uint8_t>* bytes = manager->fileBytes(path)) {
            // Reads the entry's own buffer without a copy, so the reader must not ask the archive
            // for this same file again while it runs.
            ByteSource stream(bytes->data(), bytes->size());
            reader(stream, bytes->size());
            return true;
        }
    }
    // Reached when there is no manager, no open archive or no such entry. An archive entry that
    // fails to unpack does not fall back to disk: fileBytes ends the process.
    std::FILE* file = openDiskFile(path);
    if (!file) return false;
    try {
        ByteSource stream(file);
        reader(stream, stream.remaining());
    } catch (...) {
        // The reader may throw, and ByteSource does not own the file, so it is closed here before
        // the exception goes on.
        std::fclose(file);
        throw;
    }
    std::fclose(file);
    return true;
}

std::vector<uint8_t> loadRawBytes(const std::string& name, uint32_t width, uint32_t height,
                                  uint32_t bytesPerPixel) {
    std::vector<uint8_t> bytes;
    loadDataFile(name, [&](ByteSource& stream, uint64_t) {
        bytes = readRawBytes(stream, width, height, bytesPerPixel);
    });
    return bytes;
}

Texture* loadJpegTexture(const std::string& name, uint32_t flags) {
    Texture* texture = nullptr;
    loadDataFile(name, [&](ByteSource& stream, uint64_t length) {
        texture = readJpegTexture(stream, name, length, flags);
    });
    return texture;
}

std::vector<uint8_t> loadJpegPixels(const std::string& name, uint32_t& width, uint32_t& height) {
    std::vector<uint8_t> pixels;
    loadDataFile(name, [&](ByteSource& stream, uint64_t length) {
        pixels = readJpegPixels(stream, length, width, height);
    });
    return pixels;
}

int loadAlphaMask(Texture* texture, const std::string& name) {
    if (!texture || !(texture->flags & TextureFlags::Alpha)) return 0;
    TextureCacheEntry* entry = textureCache().findEntry(texture);
    if (!entry) return 0;
    // Recorded before the mask is read, so the name stays set even when the size check below
    // refuses the mask.
    entry->maskName = name;
    int applied = 0;
    loadDataFile(name, [&](ByteSource& stream, uint64_t length) {
        // One mask byte per pixel: a 256 × 128 texture needs exactly 32768 bytes. The cast makes
        // the product 64 bits wide, as 65536 × 65536 would wrap to 0 in 32.
        if (length == static_cast<uint64_t>(texture->width) * texture->height) {
            applied = readAlphaMask(*texture, stream);
        }
    });
    return applied;
}
