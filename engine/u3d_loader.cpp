/*
 * Loads a binary scene: a version, global settings, then tagged chunks up to the end tag. Each
 * chunk is read strictly in file order into a camera, light or object that joins the scene, and
 * keys become tracks on the way. Morph tracks wait for the end tag because their keys name other
 * objects. Bad content is reported by exceptions or zero results, which loadSceneFrom turns into
 * 0; what has already joined the scene is not removed here.
 */
#include "engine/u3d_loader.h"

#include "data/file_loaders.h"
#include "data/gtz_string.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/u3d_format.h"
#include "platform/errors.h"

#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace {
using namespace u3d;
// Four floats and two 32-bit words: 4 * 4 + 2 * 4.
constexpr uint32_t kKeyHeaderBytes = 24;
constexpr uint32_t kFloatBytes = 4;
constexpr int kMatrixFloats = 12;

const char* const kParentMissing = "1 objet na pas trouvé son parent ( ho nan!!)";
const char* const kOutOfMemory = "Ya plus de mémoire mon loire!";
const char* const kDefaultMaterial = "Default";

// A chunk whose content cannot be used: the load stops with 0.
struct ChunkFailed {};

float f32(ByteSource& s) {
    const uint32_t bits = s.u32();
    float f;
    // Copying the bytes reinterprets the bits without breaking the aliasing rules.
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

Vec3 vec3(ByteSource& s) {
    // Declarators and braced lists are evaluated left to right, which keeps the reads in x, y, z
    // order; function arguments would not guarantee that.
    const float x = f32(s), y = f32(s);
    return {x, y, f32(s)};
}

KeyHeader keyHeader(ByteSource& s) {
    KeyHeader h;
    h.frame = f32(s);
    h.tension = f32(s);
    h.continuity = f32(s);
    h.bias = f32(s);
    h.unused1 = s.u32();
    h.unused2 = s.u32();
    return h;
}

// A list of keys of `components` floats each.
struct KeyList {
    std::vector<float> values;
    std::vector<KeyHeader> headers;
    uint32_t count() const { return static_cast<uint32_t>(headers.size()); }
};

KeyList readKeys(ByteSource& s, uint32_t components) {
    const uint16_t count = s.u16();
    // Checks the whole list's size before memory is reserved for it: a key of 3 components takes 3
    // * 4 + 24 = 36 bytes, so 10 keys need 360.
    s.require(static_cast<uint64_t>(count) * (components * kFloatBytes + kKeyHeaderBytes));
    KeyList keys;
    keys.values.reserve(static_cast<size_t>(count) * components);
    keys.headers.reserve(count);
    for (uint16_t i = 0; i < count; ++i) {
        for (uint32_t c = 0; c < components; ++c)
            keys.values.push_back(f32(s));
        keys.headers.push_back(keyHeader(s));
    }
    return keys;
}

// A track for two keys or more, else none.
std::unique_ptr<VectorTrack> trackOf(const KeyList& keys, uint32_t components) {
    if (keys.count() < 2) return nullptr;
    return std::make_unique<VectorTrack>(keys.values.data(), keys.headers.data(), keys.count(),
                                         components);
}

// Cameras have no closing tag, unlike lights and objects.
void readCamera(ByteSource& s, Camera& camera) {
    camera.name = readGtzString(s);
    camera.eye = vec3(s);
    camera.target = vec3(s);
    camera.roll = f32(s);
    camera.fov = f32(s);
    // Every list has to be read even if it yields no track, since the next one starts right behind
    // it. With fewer than two keys the fixed value read above stays in force.
    camera.eyeTrack = trackOf(readKeys(s, 3), 3);
    camera.fovTrack = trackOf(readKeys(s, 1), 1);
    camera.rollTrack = trackOf(readKeys(s, 1), 1);
    camera.targetTrack = trackOf(readKeys(s, 3), 3);
}

void readLight(ByteSource& s, Light& light) {
    light.name = readGtzString(s);
    light.kind = static_cast<int32_t>(s.u32());
    light.position = vec3(s);
    const Vec3 colour = vec3(s);
    light.colour = {colour.x, colour.y, colour.z};
    light.multiplier = f32(s);
    light.attenuation = static_cast<int32_t>(s.u32());
    light.innerRange = f32(s);
    light.outerRange = f32(s);
    light.target = vec3(s);
    light.hotspot = f32(s);
    light.falloff = f32(s);
    light.positionTrack = trackOf(readKeys(s, 3), 3);
    light.targetTrack = trackOf(readKeys(s, 3), 3);
    light.colourTrack = trackOf(readKeys(s, 3), 3);
    // A wrong tag here means the fields were out of step with the file.
    if (s.u16() != kTagLightEnd) throw ChunkFailed{};
    light.updateDirection();
}

void readMesh(ByteSource& s, SceneObject& object) {
    const uint16_t vertexCount = s.u16();
    s.require(static_cast<uint64_t>(vertexCount) * 3 * kFloatBytes);
    // Positions and corners are held aside because allocateMesh needs all three counts, and the
    // face count comes after both lists.
    std::vector<Vec3> positions(vertexCount);
    for (Vec3& p : positions)
        p = vec3(s);

    const uint16_t cornerCount = s.u16();
    struct CornerRecord {
        float u, v;
        uint16_t vertex;
    };
    // A record takes 10 bytes in the file; sizeof(CornerRecord) may be larger through padding.
    s.require(static_cast<uint64_t>(cornerCount) * (2 * kFloatBytes + 2));
    std::vector<CornerRecord> cornerRecords(cornerCount);
    for (CornerRecord& c : cornerRecords) {
        c.u = f32(s);
        c.v = f32(s);
        c.vertex = s.u16();
        // Checked before the index is turned into a pointer into object.vertices.
        if (c.vertex >= vertexCount) throw ChunkFailed{};
    }

    const uint16_t faceCount = s.u16();
    object.allocateMesh(vertexCount, cornerCount, faceCount);
    for (uint16_t i = 0; i < vertexCount; ++i)
        object.vertices[i].position = positions[i];
    for (uint16_t i = 0; i < cornerCount; ++i) {
        Corner& corner = object.corners[i];
        corner.vertex = &object.vertices[cornerRecords[i].vertex];
        // The file has one pair of coordinates per corner; both texture layers start with it.
        corner.u1 = corner.u2 = cornerRecords[i].u;
        corner.v1 = corner.v2 = cornerRecords[i].v;
        // A vertex counts the corners that use it, and below a corner counts the faces that use
        // it.
        ++corner.vertex->useCount;
    }
    // Kept aside because the material names follow the faces in the file.
    std::vector<uint8_t> materialIndex(faceCount);
    for (uint16_t i = 0; i < faceCount; ++i) {
        Face& face = object.faces[i];
        for (uint32_t k = 0; k < kMeshFaceCorners; ++k) {
            const uint16_t index = s.u16();
            if (index >= cornerCount) throw ChunkFailed{};
            face.corners[k] = &object.corners[index];
            ++face.corners[k]->useCount;
        }
        face.edgeFlags = s.u8();
        materialIndex[i] = s.u8();
    }

    const uint8_t materialCount = s.u8();
    std::vector<Material*> materials(materialCount);
    for (Material*& m : materials)
        m = currentScene->findOrCreateMaterial(readGtzString(s));
    Material* fallback = currentScene->findOrCreateMaterial(kDefaultMaterial);
    for (uint16_t i = 0; i < faceCount; ++i) {
        const uint8_t index = materialIndex[i];
        // With 3 materials, indices 0 to 2 pick a name from the list and 3 to 255 fall back to
        // "Default".
        object.faces[i].material = (index == kDefaultMaterialIndex || index >= materialCount)
                                       ? fallback
                                       : materials[index];
    }
}

void readObjectKeys(ByteSource& s, SceneObject& object) {
    const KeyList positions = readKeys(s, 3);
    // A single key cannot form a segment, so it replaces the matrix's translation. With no keys
    // the translation read earlier stays.
    if (positions.count() == 1)
        object.localMatrix.t = {positions.values[0], positions.values[1], positions.values[2]};
    else
        object.positionTrack = trackOf(positions, 3);

    const KeyList rotations = readKeys(s, 4);
    std::vector<Quat> quaternions(rotations.count());
    for (uint32_t i = 0; i < rotations.count(); ++i) {
        const float* q = &rotations.values[static_cast<size_t>(i) * 4];
        quaternions[i] = {q[0], q[1], q[2], q[3]};
    }
    // Likewise, a single rotation key goes straight into the local matrix.
    if (rotations.count() == 1) quaternionToRows(object.localMatrix, quaternions[0]);
    if (rotations.count() >= 2)
        object.rotationTrack = std::make_unique<RotationTrack>(
            quaternions.data(), rotations.headers.data(), rotations.count());

    const uint16_t morphCount = s.u16();
    // Only stored here: a key may name an object that comes later in the file.
    object.morphKeys.resize(morphCount);
    for (MorphKey& key : object.morphKeys) {
        key.name = readGtzString(s);
        key.header = keyHeader(s);
    }

    const uint16_t hideCount = s.u16();
    s.require(static_cast<uint64_t>(hideCount) * 4);
    std::vector<float> hideFrames(hideCount);
    // Hide frames are stored as whole numbers, so they are converted by value, not reinterpreted
    // as f32 does.
    for (float& frame : hideFrames)
        frame = static_cast<float>(s.u32());
    if (hideCount >= 1)
        object.hideTrack = std::make_unique<HideTrack>(hideFrames.data(), hideCount);
}

std::unique_ptr<SceneObject> readObject(ByteSource& s) {
    // Held by a unique_ptr until complete, so an exception partway frees the object.
    auto object = std::make_unique<SceneObject>();
    object->name = readGtzString(s);
    object->parentName = readGtzString(s);
    float m[kMatrixFloats];
    for (float& v : m)
        v = f32(s);
    // Nine floats fill the three rows, and the last three are the translation.
    object->localMatrix = {{{m[0], m[1], m[2]}, {m[3], m[4], m[5]}, {m[6], m[7], m[8]}},
                           {m[9], m[10], m[11]}};
    readMesh(s, *object);
    readObjectKeys(s, *object);
    if (s.u16() != kTagObjectEnd) throw ChunkFailed{};
    // Has to follow readObjectKeys, which may have changed the local matrix.
    object->worldMatrix = object->localMatrix;
    object->prepareMesh();
    return object;
}

// Passes ownership to the scene or to the parent object.
void attach(Scene& scene, std::unique_ptr<SceneObject> object) {
    if (object->parentName.empty()) {
        scene.addObject(object.release());
        return;
    }
    // The parent must already be attached, so the file has to list parents before their children.
    // A missing one goes to fatalError instead of making the load return 0.
    SceneObject* parent = scene.findObject(object->parentName);
    if (!parent) fatalError(kParentMissing);
    parent->addChild(object.release());
}

// What follows the end chunk: morph tracks, the first camera, the reset.
bool finishScene(Scene& scene) {
    for (SceneObject* o = scene.objects; o; o = o->nextSibling) {
        // A single morph key makes no track and is dropped below.
        if (o->morphKeys.size() >= 2) {
            o->morphTrack.reset(MorphTrack::build(scene, *o, o->morphKeys.data(),
                                                  static_cast<uint32_t>(o->morphKeys.size())));
            if (!o->morphTrack) return false;
        }
        o->morphKeys.clear();
    }
    scene.currentCamera = scene.cameras;
    // Comes after the morph tracks are built, so the reset finds them in place.
    scene.reset();
    return true;
}

int readScene(Scene& scene, ByteSource& s) {
    if (s.u16() != kVersion) return 0;
    scene.loopFrames = s.u32();
    const Vec3 ambient = vec3(s);
    scene.ambient = {ambient.x, ambient.y, ambient.z};
    for (;;) {
        switch (s.u16()) {
        case kTagEnd:
            return finishScene(scene) ? 1 : 0;
        case kTagCamera: {
            auto* camera = new Camera();
            // Joins the scene before it is read, so an exception partway leaves no unowned
            // pointer. Its name is still unread at this point. Lights work the same way.
            scene.addCamera(camera);
            readCamera(s, *camera);
            break;
        }
        case kTagObject:
            attach(scene, readObject(s));
            break;
        case kTagLight: {
            auto* light = new Light();
            scene.addLight(light);
            readLight(s, *light);
            break;
        }
        default:
            return 0;
        }
    }
}
} // namespace

int loadSceneFrom(Scene& scene, ByteSource& source) {
    // readMesh looks up materials through currentScene, so it has to point at this scene during
    // the load.
    Scene* previous = setCurrentScene(&scene);
    int result = 0;
    try {
        result = readScene(scene, source);
    } catch (const StreamError&) {
        result = 0;
    } catch (const ChunkFailed&) {
        result = 0;
    } catch (const std::bad_alloc&) {
        // Running out of memory is treated as fatal, unlike bad data, which gives 0.
        fatalError(kOutOfMemory);
    }
    setCurrentScene(previous);
    return result;
}

int Scene::loadScene(const char* path) {
    int result = 0;
    // loadSceneFrom turns stream errors into 0 itself, so readDataFile can succeed on an unusable
    // scene; the captured result carries that outcome.
    if (!readDataFile(path,
                      [&](ByteSource& source, uint64_t) { result = loadSceneFrom(*this, source); }))
        return 0;
    return result;
}
