#pragma once

#include <cstdint>

// The fixed numbers of the .u3d scene file: its version and the chunk tags that open and
// close each record. Shared by the loader and the writer so the two can never drift apart.
namespace u3d {

constexpr uint16_t kVersion = 6;
constexpr uint16_t kTagEnd = 0x0FFF;
constexpr uint16_t kTagCamera = 0x1000;
constexpr uint16_t kTagObject = 0x2000;
constexpr uint16_t kTagObjectEnd = 0x2FFF;
constexpr uint16_t kTagLight = 0x3000;
constexpr uint16_t kTagLightEnd = 0x3FFF;
// A face's material index that names no material: the scene's "Default".
constexpr uint8_t kDefaultMaterialIndex = 255;

} // namespace u3d
