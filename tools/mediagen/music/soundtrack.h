#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mediagen {

// "Datas/zic/zumaro.mp3": the music composed, mastered and encoded. The encode is kept in
// `cacheDir` under the hash of the PCM it was made from, so an unchanged score reuses the same
// bytes and a changed one is encoded afresh. An empty `cacheDir` always encodes.
std::vector<uint8_t> buildSoundtrack(const std::string& cacheDir);

} // namespace mediagen
