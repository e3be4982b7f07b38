/*
 * Turns scene records held in memory into the bytes of a .u3d file, and builds .txm material text
 * line by line. writeU3d drives one byte writer: the header, a chunk for each camera, object and
 * light, then the end tag. Numbers are broken down into single bytes and appended to one growing
 * buffer, so the order of the calls is the file layout. A caller fills the records, by hand or
 * with makeBox for a ready mesh, and hands the resulting bytes to writeFile.
 */
#include "tools/u3d/u3d_writer.h"

#include <cstdio>
#include <cstring>
#include <utility>

namespace u3d {

constexpr uint8_t kLongLength = 255;
constexpr uint16_t kWideMark = 0xFFFE;
constexpr uint16_t kU32Mark = 0xFFFF;
constexpr uint32_t kMaxByteLength = 254;
// A u16 length stops at 0xFFFD because 0xFFFE and 0xFFFF in the same place are the marks for wide
// text and for a u32 length.
constexpr uint32_t kMaxU16Length = 0xFFFD;

void U3dByteWriter::u8(uint8_t value) { bytes_.push_back(value); }

// Low byte first, whatever the byte order of the host: 0x1234 becomes 34 12.
void U3dByteWriter::u16(uint16_t value) {
    u8(static_cast<uint8_t>(value));
    u8(static_cast<uint8_t>(value >> 8));
}

void U3dByteWriter::u32(uint32_t value) {
    u16(static_cast<uint16_t>(value));
    u16(static_cast<uint16_t>(value >> 16));
}

void U3dByteWriter::f32(float value) {
    uint32_t bits;
    // Copying the bits keeps the exact value without breaking the aliasing rules; 1.0f is
    // 0x3F800000 and is written as 00 00 80 3F.
    std::memcpy(&bits, &value, sizeof bits);
    u32(bits);
}

// Picks the shortest form that fits: 254 is the single byte FE, 255 becomes FF FF 00, and 65534
// needs the long form FF FF FF FE FF 00 00.
void U3dByteWriter::length(uint32_t n) {
    if (n <= kMaxByteLength) {
        u8(static_cast<uint8_t>(n));
        return;
    }
    u8(kLongLength);
    if (n <= kMaxU16Length) {
        u16(static_cast<uint16_t>(n));
        return;
    }
    u16(kU32Mark);
    u32(n);
}

void U3dByteWriter::str(const std::string& text) {
    length(static_cast<uint32_t>(text.size()));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
}

void U3dByteWriter::wideStr(const std::u16string& text) {
    u8(kLongLength);
    u16(kWideMark);
    // An ordinary length follows the mark and counts 16-bit units, so a surrogate pair counts as
    // two. The text "ab" gives FF FE FF 02 61 00 62 00.
    length(static_cast<uint32_t>(text.size()));
    for (char16_t c : text)
        u16(static_cast<uint16_t>(c));
}

void U3dByteWriter::header(uint32_t loopFrames, const std::array<float, 3>& ambient) {
    u16(kVersion);
    u32(loopFrames);
    for (float c : ambient)
        f32(c);
}

void U3dByteWriter::timing(const KeyTiming& at) {
    f32(at.frame);
    f32(at.tension);
    f32(at.continuity);
    f32(at.bias);
    // KeyTiming has no fields for these eight zero bytes; they bring the record to 24 bytes, and
    // leaving them out would shift everything after it.
    u32(0);
    u32(0);
}

void U3dByteWriter::keys(const std::vector<Key1>& keys) {
    // An empty list still writes its zero count. The count has 16 bits, so a list may hold at most
    // 65535 keys, here and in the other overloads.
    u16(static_cast<uint16_t>(keys.size()));
    for (const Key1& k : keys) {
        f32(k.value);
        timing(k.at);
    }
}

void U3dByteWriter::keys(const std::vector<Key3>& keys) {
    u16(static_cast<uint16_t>(keys.size()));
    for (const Key3& k : keys) {
        for (float v : k.value)
            f32(v);
        timing(k.at);
    }
}

void U3dByteWriter::keys(const std::vector<Key4>& keys) {
    u16(static_cast<uint16_t>(keys.size()));
    for (const Key4& k : keys) {
        for (float v : k.value)
            f32(v);
        timing(k.at);
    }
}

void U3dByteWriter::keys(const std::vector<MorphKey>& keys) {
    u16(static_cast<uint16_t>(keys.size()));
    for (const MorphKey& k : keys) {
        str(k.target);
        timing(k.at);
    }
}

void U3dByteWriter::camera(const U3dCamera& c) {
    u16(kTagCamera);
    str(c.name);
    for (float v : c.eye)
        f32(v);
    for (float v : c.target)
        f32(v);
    f32(c.roll);
    f32(c.fov);
    // The key lists go eye, fov, roll, target, unlike the still values above (eye, target, roll,
    // fov). No end tag follows, whereas objects and lights have one.
    keys(c.eyeKeys);
    keys(c.fovKeys);
    keys(c.rollKeys);
    keys(c.targetKeys);
}

void U3dByteWriter::object(const U3dObject& o) {
    u16(kTagObject);
    str(o.name);
    str(o.parent);
    for (float v : o.matrix)
        f32(v);
    u16(static_cast<uint16_t>(o.vertices.size()));
    for (const auto& p : o.vertices)
        for (float v : p)
            f32(v);
    u16(static_cast<uint16_t>(o.corners.size()));
    for (const U3dCorner& c : o.corners) {
        f32(c.u);
        f32(c.v);
        u16(c.vertex);
    }
    u16(static_cast<uint16_t>(o.faces.size()));
    for (const U3dFace& f : o.faces) {
        for (uint16_t c : f.corners)
            u16(c);
        u8(f.edgeFlags);
        u8(f.material);
    }
    // This count is a single byte, so an object can name at most 255 materials.
    u8(static_cast<uint8_t>(o.materials.size()));
    for (const std::string& m : o.materials)
        str(m);
    keys(o.positionKeys);
    keys(o.rotationKeys);
    keys(o.morphKeys);
    // Hide keys are bare integer frames, without the value and timing that the other keys carry.
    u16(static_cast<uint16_t>(o.hideKeys.size()));
    for (uint32_t frame : o.hideKeys)
        u32(frame);
    u16(kTagObjectEnd);
}

void U3dByteWriter::light(const U3dLight& l) {
    u16(kTagLight);
    str(l.name);
    u32(l.kind);
    for (float v : l.position)
        f32(v);
    for (float v : l.colour)
        f32(v);
    f32(l.multiplier);
    u32(l.attenuation);
    f32(l.innerRange);
    f32(l.outerRange);
    for (float v : l.target)
        f32(v);
    f32(l.hotspot);
    f32(l.falloff);
    keys(l.positionKeys);
    keys(l.targetKeys);
    keys(l.colourKeys);
    u16(kTagLightEnd);
}

std::vector<uint8_t> writeU3d(const U3dFile& file) {
    U3dByteWriter w;
    w.header(file.loopFrames, file.ambient);
    for (const U3dCamera& c : file.cameras)
        w.camera(c);
    for (const U3dObject& o : file.objects)
        w.object(o);
    for (const U3dLight& l : file.lights)
        w.light(l);
    w.end();
    return w.bytes();
}

bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first in the expression so that the file is closed even after a short write; it
    // also reports errors that appear only when buffered data is flushed.
    return std::fclose(f) == 0 && ok;
}

U3dObject makeBox(const std::string& name, float halfSize, uint8_t materialIndex) {
    U3dObject box;
    box.name = name;
    const float h = halfSize;
    // Bits 0, 1 and 2 of the index choose the signs of x, y and z, so vertex 5 is (h, -h, h).
    for (int i = 0; i < 8; ++i)
        box.vertices.push_back({(i & 1) ? h : -h, (i & 2) ? h : -h, (i & 4) ? h : -h});
    const uint16_t sides[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                  {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    const float uv[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (const auto& listed : sides) {
        // Order each side so that the engine's face normal (C − A) × (B − A) points outwards.
        uint16_t side[4] = {listed[0], listed[1], listed[2], listed[3]};
        const auto& a = box.vertices[side[0]];
        const auto& b = box.vertices[side[1]];
        const auto& c = box.vertices[side[2]];
        float ca[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
        float ba[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        float n[3] = {ca[1] * ba[2] - ca[2] * ba[1], ca[2] * ba[0] - ca[0] * ba[2],
                      ca[0] * ba[1] - ca[1] * ba[0]};
        // Sums the normal's dot product with the four vertices; the box is centred on the origin,
        // so a negative sum means the normal points inwards. For the first side with h = 1, n is
        // (0, 0, 4) and each z is -1, giving -16.
        float outward = 0;
        for (int k = 0; k < 4; ++k)
            for (int axis = 0; axis < 3; ++axis)
                outward += n[axis] * box.vertices[side[k]][axis];
        // Swapping the second and fourth vertices reverses the winding but keeps the 0-2 diagonal
        // on which the quad is split below.
        if (outward < 0) std::swap(side[1], side[3]);
        uint16_t first = static_cast<uint16_t>(box.corners.size());
        for (int k = 0; k < 4; ++k)
            box.corners.push_back({uv[k][0], uv[k][1], side[k]});
        // Edge flags: the outer edges of the quad, not its diagonal.
        box.faces.push_back({{first, uint16_t(first + 1), uint16_t(first + 2)}, 3, materialIndex});
        box.faces.push_back({{first, uint16_t(first + 2), uint16_t(first + 3)}, 6, materialIndex});
    }
    return box;
}

TxmWriter& TxmWriter::line(const std::string& text) {
    text_ += text;
    text_ += "\r\n";
    return *this;
}

TxmWriter& TxmWriter::colour(int r, int g, int b, int a) {
    return line("Couleur Solid R=" + std::to_string(r) + " V=" + std::to_string(g) +
                " B=" + std::to_string(b) + " A=" + std::to_string(a));
}

TxmWriter& TxmWriter::texPair(const std::string& keyword, float u, float v) {
    char buffer[96];
    // %g drops trailing zeros, so 0.5 and 16 give "U=0.5 V=16". The whole line must fit in 95
    // characters; snprintf cuts off the rest.
    std::snprintf(buffer, sizeof buffer, "%s U=%g V=%g", keyword.c_str(), u, v);
    return line(buffer);
}

} // namespace u3d
