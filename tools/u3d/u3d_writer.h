#pragma once

// Builds scene (.u3d) and material (.txm) files: fill the records in memory, then take the
// bytes. Used by the tests as a fixture builder and by the media generator.
//
//   U3dFile file;
//   file.loopFrames = 300;
//   U3dObject& box = file.objects.emplace_back();
//   box.name = "Box"; ... box.positionKeys = {{{0, 0, 0}, {0}}, {{0, 10, 0}, {30}}};
//   std::vector<uint8_t> bytes = writeU3d(file);
//
// Chunks are written in the order cameras, objects, lights, then the end chunk; a parent
// object must come before its children. U3dByteWriter writes single fields and chunks for
// files of another shape (damaged ones included).

#include "engine/u3d_format.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace u3d {

// Frame and Kochanek–Bartels tension, continuity, bias of a key.
struct KeyTiming {
    float frame = 0;
    float tension = 0;
    float continuity = 0;
    float bias = 0;
};

struct Key1 {
    float value = 0;
    KeyTiming at;
};
struct Key3 {
    std::array<float, 3> value{};
    KeyTiming at;
};
struct Key4 {
    std::array<float, 4> value{0, 0, 0, 1}; // quaternion x, y, z, w
    KeyTiming at;
};
struct MorphKey {
    std::string target; // name of the object whose shape the key takes
    KeyTiming at;
};

struct U3dCamera {
    std::string name = "Camera01";
    std::array<float, 3> eye{0, 0, 100};
    std::array<float, 3> target{0, 0, 0};
    float roll = 0;
    float fov = 75;
    std::vector<Key3> eyeKeys;
    std::vector<Key1> fovKeys;
    std::vector<Key1> rollKeys;
    std::vector<Key3> targetKeys;
};

struct U3dCorner {
    float u = 0, v = 0;
    uint16_t vertex = 0;
};

struct U3dFace {
    std::array<uint16_t, 3> corners{};
    uint8_t edgeFlags = 7;
    uint8_t material = kDefaultMaterialIndex; // index into the object's material names
};

struct U3dObject {
    std::string name;
    std::string parent; // empty for a top-level object
    // Rotation rows then translation.
    std::array<float, 12> matrix{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    std::vector<std::array<float, 3>> vertices;
    std::vector<U3dCorner> corners;
    std::vector<U3dFace> faces;
    std::vector<std::string> materials;
    std::vector<Key3> positionKeys;
    std::vector<Key4> rotationKeys;
    std::vector<MorphKey> morphKeys;
    std::vector<uint32_t> hideKeys; // frames at which visibility toggles
};

struct U3dLight {
    std::string name = "Light01";
    uint32_t kind = 1;
    std::array<float, 3> position{0, 0, 0};
    std::array<float, 3> colour{0.8f, 0.8f, 0.8f};
    float multiplier = 1;
    uint32_t attenuation = 0;
    float innerRange = 100;
    float outerRange = 1000;
    std::array<float, 3> target{0, 0, 100};
    float hotspot = 0.7853982f;
    float falloff = 1.5707964f;
    std::vector<Key3> positionKeys;
    std::vector<Key3> targetKeys;
    std::vector<Key3> colourKeys;
};

struct U3dFile {
    uint32_t loopFrames = 0xFFFFFFFFu;
    std::array<float, 3> ambient{0, 0, 0};
    std::vector<U3dCamera> cameras;
    std::vector<U3dObject> objects;
    std::vector<U3dLight> lights;
};

// A flat triangle mesh helper: a box of the given half-size, 8 vertices, 12 faces, every
// face with `materialIndex`, corner texture pairs from the face's square.
U3dObject makeBox(const std::string& name, float halfSize, uint8_t materialIndex);

// Little-endian field writer.
class U3dByteWriter {
  public:
    void u8(uint8_t value);
    void u16(uint16_t value);
    void u32(uint32_t value);
    void f32(float value);
    // The length-prefixed 8-bit form (1-byte length up to 254, else 255 + u16, else
    // 255 + 0xFFFF + u32).
    void str(const std::string& text);
    // The 16-bit character form (255, 0xFFFE, length, 2 bytes per character).
    void wideStr(const std::u16string& text);
    void header(uint32_t loopFrames, const std::array<float, 3>& ambient);
    void camera(const U3dCamera& camera);
    void object(const U3dObject& object);
    void light(const U3dLight& light);
    void end() { u16(kTagEnd); }
    const std::vector<uint8_t>& bytes() const { return bytes_; }
    std::vector<uint8_t>& bytes() { return bytes_; }

  private:
    void timing(const KeyTiming& at);
    void keys(const std::vector<Key1>& keys);
    void keys(const std::vector<Key3>& keys);
    void keys(const std::vector<Key4>& keys);
    void keys(const std::vector<MorphKey>& keys);
    void length(uint32_t length);
    std::vector<uint8_t> bytes_;
};

std::vector<uint8_t> writeU3d(const U3dFile& file);
bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes);

// Material file text, one keyword line at a time; lines end with CR LF.
class TxmWriter {
  public:
    TxmWriter& line(const std::string& text); // any line, written as given
    TxmWriter& comment(const std::string& text) { return line("// " + text); }
    TxmWriter& repertoire(const std::string& directory) { return line("Repertoire " + directory); }
    TxmWriter& tileTex() { return line("TileTex"); }
    TxmWriter& maskOpen(const std::string& mask) { return line("MaskOpen " + mask); }
    TxmWriter& open(const std::string& picture) { return line("Open " + picture); }
    TxmWriter& material(const std::string& name) { return line("material " + name); }
    TxmWriter& twoSided() { return line("2side"); }
    TxmWriter& colour(int r, int g, int b, int a = 255);
    TxmWriter& shading(const std::string& word) { return line("Shading " + word); }
    TxmWriter& transp(const std::string& word) { return line("Transp " + word); }
    TxmWriter& texTransp2(const std::string& word) { return line("TexTransp2 " + word); }
    TxmWriter& tex1(const std::string& name) { return line("Tex1 " + name); }
    TxmWriter& tex2(const std::string& name) { return line("Tex2 " + name); }
    // keyword is PosTex1, PosTex2, DeltaTex1 or DeltaTex2; values in texels.
    TxmWriter& texPair(const std::string& keyword, float u, float v);
    TxmWriter& end() { return line("EndTXM"); }
    const std::string& text() const { return text_; }

  private:
    std::string text_;
};

} // namespace u3d
