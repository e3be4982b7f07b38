/*
 * Keeps the one current archive manager and turns container reads into 1 or 0 plus a recorded
 * fault. Both open calls end in read, which builds a new tree apart and puts it in place only once
 * it is complete. Lookups then search that tree and either take over output unpacked ahead or
 * unpack the entry on the spot.
 */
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

int ArchiveManager::fail(ArchiveFault fault, std::string damage) {
    fault_ = fault;
    damage_ = std::move(damage);
    return 0;
}

int ArchiveManager::read(ByteSource& stream) {
    ahead_.finish(); // its entry belongs to the archive this read may replace
    if (stream.remaining() == 0) return fail(ArchiveFault::Damaged, "empty file");
    // Taken before the tree is read, since remaining shrinks as fields are consumed.
    const uint64_t size = stream.remaining();
    // Built apart from archive_ because readTree leaves a partly filled tree when it throws. After
    // a failed read the earlier container, if any, still answers lookups.
    auto archive = std::make_unique<GtzArchive>();
    try {
        archive->readTree(stream);
    } catch (const StreamError& error) {
        return fail(ArchiveFault::Damaged, std::string(error.what()) + " at byte " +
                                               std::to_string(stream.position()) + " of " +
                                               std::to_string(size));
    }
    archive_ = std::move(archive);
    fault_ = ArchiveFault::None;
    damage_.clear();
    return 1;
}

int ArchiveManager::openArchive(const std::string& fileName) {
    std::FILE* file = openDiskFile(fileName);
    if (!file) return fail(ArchiveFault::Missing);
    ByteSource stream(file);
    const int opened = read(stream);
    std::fclose(file);
    return opened;
}

int ArchiveManager::openFromMemory(ByteSource& stream) { return read(stream); }

const std::vector<uint8_t>* ArchiveManager::fileBytes(const std::string& path) {
    GtzEntry* entry = archive_ ? archive_->findEntry(path) : nullptr;
    if (!entry) return nullptr;
    // A file unpacked ahead that failed is unpacked again here, to fail the usual way.
    if (entry == ahead_.pending() && ahead_.finish()) return &entry->output;
    // Asking for another file leaves the pending one running. entryBytes refills the output on
    // every call, even for a file unpacked before.
    return &entryBytes(*entry);
}

void ArchiveManager::unpackAhead(const std::string& path) {
    if (GtzEntry* entry = archive_ ? archive_->findEntry(path) : nullptr) ahead_.start(*entry);
}
