/*
 * Shares file helpers and little-endian field readers among the sound tests.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A fresh empty directory for one test's files.
std::string makeTempDir();

std::vector<uint8_t> readFile(const std::string& path);
void writeFile(const std::string& path, const std::vector<uint8_t>& bytes);

// Bytes 44 AC 00 00 give 44100; the caller makes sure `at + 3` is inside.
inline uint32_t le32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
inline uint16_t le16(const std::vector<uint8_t>& b, size_t at) { return b[at] | b[at + 1] << 8; }
