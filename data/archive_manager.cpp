#include "data/archive_manager.h"

#include "data/disk_path.h"

#include <cstdio>

std::string basePath;

namespace {
std::unique_ptr<ArchiveManager>& currentManager() {
    static std::unique_ptr<ArchiveManager> manager;
    return manager;
}
} // namespace

ArchiveManager* archiveManager() { return currentManager().get(); }

void setArchiveManager(std::unique_ptr<ArchiveManager> manager) {
    currentManager() = std::move(manager);
}

int ArchiveManager::read(ByteSource& stream) {
    auto archive = std::make_unique<GtzArchive>();
    try {
        archive->readTree(stream);
    } catch (const StreamError&) {
        return 0;
    }
    archive_ = std::move(archive);
    return 1;
}

int ArchiveManager::openArchive(const std::string& fileName) {
    std::FILE* file = std::fopen(diskPath(fileName).c_str(), "rb");
    if (!file) return 0;
    ByteSource stream(file);
    const int opened = read(stream);
    std::fclose(file);
    return opened;
}

int ArchiveManager::openFromMemory(ByteSource& stream) { return read(stream); }

const std::vector<uint8_t>* ArchiveManager::fileBytes(const std::string& path) {
    return archive_ ? archive_->findFile(path) : nullptr;
}
