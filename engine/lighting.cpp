#include "engine/lighting.h"

#include "engine/pipeline.h"
#include "engine/scene.h"

#include <cmath>

namespace {

struct LightInObject {
    Vec3 position; // object space
    Rgb colour;    // colour × multiplier
    bool attenuated;
    float inner, outer;
};

LightInObject lightInObject(const Light& light, const SceneObject& object) {
    return {pointToObjectSpace(object.worldMatrix, light.position), light.effectiveColour(),
            light.attenuation != 0, light.innerRange, light.outerRange};
}

// n · normalise(v); a zero v gives 0.
inline float cosine(Vec3 n, Vec3 v) {
    const float squared = dot(v, v);
    return squared > 0 ? dot(n, v) / std::sqrt(squared) : 0.0f;
}

inline void addLight(Rgba& c, float amount, Rgb colour) {
    c.r += amount * colour.r;
    c.g += amount * colour.g;
    c.b += amount * colour.b;
}

// The linear fall-off between the ranges: 1 inside `inner`, 0 at `outer`.
inline float falloff(float distance, float inner, float outer) {
    return distance > inner ? 1.0f - (distance - inner) / (outer - inner) : 1.0f;
}

// An attenuated light farther than its outer range beyond the box along some axis.
bool outOfReach(const SceneObject& object, const LightInObject& light) {
    const float p[3] = {light.position.x, light.position.y, light.position.z};
    const float lo[3] = {object.boxMin.x, object.boxMin.y, object.boxMin.z};
    const float hi[3] = {object.boxMax.x, object.boxMax.y, object.boxMax.z};
    for (int axis = 0; axis < 3; ++axis) {
        if (p[axis] > hi[axis] && p[axis] - hi[axis] > light.outer) return true;
        if (p[axis] < lo[axis] && lo[axis] - p[axis] > light.outer) return true;
    }
    return false;
}

inline void setRgb(Rgba& c, Rgb value) {
    c.r = value.r;
    c.g = value.g;
    c.b = value.b;
}

// The scene's lights in object space, a fixed number at a time, so that one walk over the
// faces or vertices adds them all (in list order) without allocating.
constexpr int kLightsPerWalk = 8;

struct LightWalk {
    LightInObject lights[kLightsPerWalk];
    bool reachesVertices[kLightsPerWalk]; // Gouraud skips attenuated lights out of reach
    int count = 0;
    const Rgb* ambient = nullptr; // set on the first walk: colours start from it
};

// Fills `walk` from `light` on; returns the first light left for the next walk.
const Light* gatherLights(const Light* light, const SceneObject& object, LightWalk& walk) {
    walk.count = 0;
    for (; light && walk.count < kLightsPerWalk; light = light->next) {
        const LightInObject local = lightInObject(*light, object);
        walk.reachesVertices[walk.count] =
            !local.attenuated || ((object.options & kOptionSolid) && !outOfReach(object, local));
        walk.lights[walk.count++] = local;
    }
    return light;
}

// Adds one light to a face's colour; `p` is the face's first vertex.
inline void addFlatLight(Rgba& lit, Vec3 normal, Vec3 p, const LightInObject& light) {
    float c = cosine(normal, light.position - p);
    if (c < 0) return;
    if (light.attenuated) {
        const float distance = std::sqrt(dot(p - light.position, p - light.position));
        if (distance > light.outer) return;
        c *= falloff(distance, light.inner, light.outer);
    }
    addLight(lit, c, light.colour);
}

// Colours are summed in registers and stored once per face.
void lightFacesFlat(SceneObject& object, const LightWalk& walk) {
    for (Face& face : object.faces) {
        Rgba lit = face.litColour;
        if (walk.ambient) setRgb(lit, *walk.ambient);
        if (!(face.stateFlags & kFaceTurnedAway)) {
            const Vec3 p = face.corners[0]->vertex->position;
            const Vec3 normal = face.normal;
            for (int i = 0; i < walk.count; ++i)
                addFlatLight(lit, normal, p, walk.lights[i]);
        }
        face.litColour = lit;
    }
}

// Attenuated lights use squared distances here.
inline void addGouraudLight(Rgba& colour, Vec3 normal, Vec3 p, const LightInObject& light) {
    const Vec3 toLight = light.position - p;
    if (!light.attenuated) {
        const float c = cosine(normal, toLight);
        if (c >= 0) addLight(colour, c, light.colour);
        return;
    }
    const float inner2 = light.inner * light.inner;
    const float outer2 = light.outer * light.outer;
    const float s = dot(toLight, toLight);
    if (s > outer2) return;
    float c = cosine(normal, toLight);
    if (c < 0) return;
    c *= falloff(s, inner2, outer2);
    addLight(colour, c, light.colour);
}

void lightVerticesGouraud(SceneObject& object, const LightWalk& walk) {
    for (Vertex& v : object.vertices) {
        Rgba colour = v.colour;
        if (walk.ambient) setRgb(colour, *walk.ambient);
        const Vec3 normal = v.normal;
        const Vec3 p = v.position;
        for (int i = 0; i < walk.count; ++i) {
            if (walk.reachesVertices[i]) addGouraudLight(colour, normal, p, walk.lights[i]);
        }
        v.colour = colour;
    }
}

} // namespace

void lightObject(const Scene& scene, SceneObject& object) {
    if (!(object.options & kOptionLit)) return;
    const bool flat = object.lightingFlags & kLightingFlat;
    const bool gouraud = object.lightingFlags & kLightingGouraud;
    if (gouraud && !object.staticLighting.empty()) {
        // Baked vertices; flat faces then get the ambient colour only.
        if (flat) {
            for (Face& face : object.faces)
                setRgb(face.litColour, scene.ambient);
        }
        for (size_t i = 0; i < object.vertices.size(); ++i) {
            setRgb(object.vertices[i].colour, object.staticLighting[i]);
        }
        return;
    }
    LightWalk walk;
    walk.ambient = &scene.ambient;
    const Light* light = scene.lights;
    do {
        light = gatherLights(light, object, walk);
        if (flat) lightFacesFlat(object, walk);
        if (gouraud) lightVerticesGouraud(object, walk);
        walk.ambient = nullptr;
    } while (light);
}

void bakeStaticLighting(const Scene& scene, SceneObject& object) {
    object.staticLighting.assign(object.vertices.size(), scene.ambient);
    for (const Light* light = scene.lights; light; light = light->next) {
        const LightInObject local = lightInObject(*light, object);
        for (size_t i = 0; i < object.vertices.size(); ++i) {
            const Vertex& v = object.vertices[i];
            float c = cosine(v.normal, local.position - v.position);
            if (c < 0) continue;
            if (local.attenuated) {
                const float distance = length(v.position - local.position);
                if (distance > local.outer) continue;
                c *= falloff(distance, local.inner, local.outer);
            }
            Rgb& entry = object.staticLighting[i];
            entry.r += c * local.colour.r;
            entry.g += c * local.colour.g;
            entry.b += c * local.colour.b;
        }
    }
}

void Scene::bakeStaticLightingAll() {
    for (SceneObject* object = objects; object; object = object->nextSibling) {
        if (object->isAnimated() == 0) bakeStaticLighting(*this, *object);
    }
}

void environmentCoordinates(const Scene& scene, SceneObject& object) {
    if (object.environmentMap != 1 && object.environmentMap != 2) return;
    const Matrix4& view = scene.currentCamera->viewRotation;
    const Vec3 right =
        vectorToObjectSpace(object.worldMatrix, {view.m[0][0], view.m[0][1], view.m[0][2]});
    const Vec3 up =
        vectorToObjectSpace(object.worldMatrix, {view.m[1][0], view.m[1][1], view.m[1][2]});
    const bool first = object.environmentMap == 1;
    for (Corner& corner : object.corners) {
        const Vec3 n = corner.vertex->normal;
        const float u = (dot(n, right) + 1.0f) * 0.5f;
        const float v = (dot(n, up) + 1.0f) * 0.5f;
        if (first) {
            corner.u1 = u;
            corner.v1 = v;
        } else {
            corner.u2 = u;
            corner.v2 = v;
        }
    }
}
