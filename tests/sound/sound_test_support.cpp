/*
 * Gives the sound tests scratch directories and binary reading and writing of whole files.
 */
#include "tests/sound/sound_test_support.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

std::string makeTempDir() {
    // A name no other test run has taken: create_directory says false for one that exists.
    const std::filesystem::path temp = std::filesystem::temp_directory_path();
    std::random_device seed;
    std::mt19937 pick(seed());
    for (;;) {
        const std::filesystem::path dir = temp / ("orvalis-test-" + std::to_string(pick()));
        // A name already taken draws another number; other failures throw, so they cannot keep the
        // loop going.
        if (std::filesystem::create_directory(dir)) return dir.generic_string();
    }
}

std::vector<uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Stream buffer iterators pass whitespace bytes through; a file that cannot be opened gives an
    // empty vector.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}
