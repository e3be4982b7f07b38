// Opening a media archive of realistic size (JPEG pictures, binary meshes, material text)
// and retrieving every file, against plain zlib uncompress of the same entries in the same
// run. The reference does the same job without the archive code: it reads the container
// file into memory and uncompresses every entry into a buffer of its own, all kept until
// the end of the round, as the archive keeps them. Prints the best of several alternating
// rounds, the MB/s and the ratio reference time / archive time (1.0: the archive costs
// nothing beyond zlib). For information, inflation alone into one reused buffer.
#include "data/archive_manager.h"
#include "tools/gtz/gtz_writer.h"
#include "tools/mediagen/kit/image_files.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <zlib.h>

namespace {

constexpr int kRounds = 7;
constexpr int kPictures = 60;      // 256 × 256 colour JPEGs
constexpr int kLargePictures = 12; // 512 × 512
constexpr int kMeshes = 53;        // float vertex data
constexpr size_t kMeshBytes = 500000;
constexpr int kMaterials = 200; // small text files
constexpr double kMegabyte = 1024.0 * 1024.0;

constexpr int kJpegQuality = 95;

std::vector<uint8_t> picture(unsigned side, std::mt19937& random) {
    const int n = static_cast<int>(side);
    mediagen::Picture pic(n, n);
    const unsigned phase = random() % 256;
    // a gradient with noise, one byte per sample as the encoder writes it back
    auto sample = [&](size_t pixel) {
        const auto byte =
            static_cast<uint8_t>((pixel % side) + (pixel / side) * 2 + phase + (random() % 24));
        return static_cast<float>(byte) / 255.0f;
    };
    for (size_t p = 0; p < pic.pixels.size(); ++p) {
        mediagen::Colour& c = pic.pixels[p];
        c.r = sample(p);
        c.g = sample(p);
        c.b = sample(p);
    }
    return mediagen::encodeJpeg(pic, kJpegQuality, false);
}

std::vector<uint8_t> mesh(std::mt19937& random) {
    std::vector<uint8_t> bytes(kMeshBytes);
    std::normal_distribution<float> coordinate(0.0f, 40.0f);
    for (size_t i = 0; i + 4 <= bytes.size(); i += 4) {
        // Positions, normals and a repeated face index pattern, as a mesh file holds.
        float value = (i / 4) % 3 == 2 ? static_cast<float>((i / 12) % 512)
                                       : std::round(coordinate(random) * 16.0f) / 16.0f;
        std::memcpy(&bytes[i], &value, sizeof value);
    }
    return bytes;
}

std::string material(int index) {
    std::string text;
    for (int line = 0; line < 40; ++line) {
        text += "Material mat" + std::to_string(index) + "_" + std::to_string(line) +
                "\r\nRepertoire Datas\\meshes\\Scene" + std::to_string(index % 13) +
                "\\\r\nOpen tex" + std::to_string(line) + ".jpg 34\r\nColor 0.5 0.25 1.0\r\n";
    }
    return text;
}

struct Media {
    std::vector<uint8_t> container;
    std::vector<std::string> paths;
    uint64_t unpackedBytes = 0;
};

Media buildMedia() {
    std::mt19937 random(11);
    gtz::PackDirectory datas{"Datas", {}, {}};
    gtz::PackDirectory meshes{"meshes", {}, {}};
    Media media;
    auto add = [&](gtz::PackDirectory& directory, const std::string& dirPath,
                   const std::string& name, std::vector<uint8_t> bytes) {
        media.unpackedBytes += bytes.size();
        media.paths.push_back(dirPath + "\\" + name);
        directory.files.push_back(gtz::PackFile{name, name, 0, std::move(bytes)});
    };
    for (int scene = 0; scene < 13; ++scene) {
        gtz::PackDirectory folder{"Scene" + std::to_string(scene), {}, {}};
        const std::string dirPath = "Datas\\meshes\\" + folder.name;
        for (int i = scene; i < kPictures; i += 13) {
            add(folder, dirPath, "pic" + std::to_string(i) + ".jpg", picture(256, random));
        }
        for (int i = scene; i < kLargePictures; i += 13) {
            add(folder, dirPath, "big" + std::to_string(i) + ".jpg", picture(512, random));
        }
        for (int i = scene; i < kMeshes; i += 13) {
            add(folder, dirPath, "mesh" + std::to_string(i) + ".u3d", mesh(random));
        }
        for (int i = scene; i < kMaterials; i += 13) {
            const std::string text = material(i);
            add(folder, dirPath, "mat" + std::to_string(i) + ".txm",
                std::vector<uint8_t>(text.begin(), text.end()));
        }
        meshes.subdirectories.push_back(std::move(folder));
    }
    datas.subdirectories.push_back(std::move(meshes));
    media.container = gtz::writeContainer({datas});
    return media;
}

// Where each entry's packed data stands in the container, for the reference.
struct PackedEntry {
    size_t offset;
    size_t packedSize;
    size_t size;
    bool stored;
};

void collect(const GtzDirectory& directory, std::vector<PackedEntry>& entries) {
    for (const auto& entry : directory.files) {
        entries.push_back(
            PackedEntry{entry->dataOffset, entry->data.size(), entry->size, entry->stored()});
    }
    for (const auto& child : directory.subdirectories)
        collect(*child, entries);
}

template <typename Work> double seconds(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main() {
    const Media media = buildMedia();
    const std::string path = "archive-bench.zob";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(media.container.data(), 1, media.container.size(), file);
    std::fclose(file);

    GtzArchive packed;
    ByteSource source(media.container.data(), media.container.size());
    packed.readTree(source);
    std::vector<PackedEntry> entries;
    for (const auto& directory : packed.topLevel())
        collect(*directory, entries);

    uint64_t checksum = 0;
    auto archiveRound = [&] {
        ArchiveManager manager;
        if (!manager.openArchive(path)) std::abort();
        for (const std::string& name : media.paths)
            checksum += manager.fileBytes(name)->size();
    };
    // Every entry into a fresh buffer; false on a zlib error.
    auto unpackAll = [&](const uint8_t* container, std::vector<std::unique_ptr<uint8_t[]>>& out) {
        for (const PackedEntry& entry : entries) {
            out.emplace_back(new uint8_t[entry.size + 1]);
            uLongf length = entry.size;
            if (entry.stored) {
                std::memcpy(out.back().get(), container + entry.offset, entry.size);
            } else if (uncompress(out.back().get(), &length, container + entry.offset,
                                  entry.packedSize) != Z_OK) {
                std::abort();
            }
            checksum += length;
        }
    };
    auto zlibRound = [&] {
        std::vector<uint8_t> container(media.container.size());
        std::FILE* in = std::fopen(path.c_str(), "rb");
        if (std::fread(container.data(), 1, container.size(), in) != container.size()) {
            std::abort();
        }
        std::fclose(in);
        std::vector<std::unique_ptr<uint8_t[]>> files;
        unpackAll(container.data(), files);
    };
    std::vector<uint8_t> output;
    auto inflateRound = [&] {
        for (const PackedEntry& entry : entries) {
            output.resize(entry.size);
            uLongf length = entry.size;
            if (!entry.stored) {
                uncompress(output.data(), &length, media.container.data() + entry.offset,
                           entry.packedSize);
            }
            checksum += length;
        }
    };
    // Rounds alternate so both sides see the same machine load; the best of each counts.
    double archiveSeconds = 1e30;
    double zlibSeconds = 1e30;
    double inflateSeconds = 1e30;
    for (int round = 0; round < kRounds; ++round) {
        archiveSeconds = std::min(archiveSeconds, seconds(archiveRound));
        zlibSeconds = std::min(zlibSeconds, seconds(zlibRound));
        inflateSeconds = std::min(inflateSeconds, seconds(inflateRound));
    }
    std::remove(path.c_str());

    const double megabytes = media.unpackedBytes / kMegabyte;
    std::printf("archive: %zu files, %.1f MB unpacked, %.1f MB packed (checksum %llu)\n",
                media.paths.size(), megabytes, media.container.size() / kMegabyte,
                static_cast<unsigned long long>(checksum));
    std::printf("open + retrieve every file: %8.1f ms  %7.1f MB/s\n", archiveSeconds * 1e3,
                megabytes / archiveSeconds);
    std::printf("plain zlib uncompress:      %8.1f ms  %7.1f MB/s\n", zlibSeconds * 1e3,
                megabytes / zlibSeconds);
    std::printf("(inflation alone, reused buffer: %.1f ms, %.1f MB/s)\n", inflateSeconds * 1e3,
                megabytes / inflateSeconds);
    std::printf("ratio (zlib time / archive time): %.3f\n", zlibSeconds / archiveSeconds);
    return 0;
}
