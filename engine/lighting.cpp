/*
 * Works out the colours of a mesh from the scene's lights, in the object's own space. gatherLights
 * converts the light list in batches, and each walk adds one batch to the faces' litColour (flat)
 * or the vertices' colour (Gouraud). The first walk carries the ambient colour and overwrites what
 * was there; later walks add to it, so their order matters. With SSE2, faces and vertices go four
 * at a time, and the scalar functions take the remainder, so both forms must keep the same rules.
 * Baked colours replace the Gouraud walks when present.
 */
#include "engine/lighting.h"

#include "engine/pipeline.h"
#include "engine/scene.h"
#include "engine/simd_lanes.h"

#include <cmath>

namespace {

// Moving each light once spares moving every normal and position into world space. The ranges are
// copied as they are, so distances are compared in object units.
LightInObject lightInObject(const Light& light, const SceneObject& object) {
    return {pointToObjectSpace(object.worldMatrix, light.position), light.effectiveColour(),
            light.attenuation != 0, light.innerRange, light.outerRange};
}

// n · normalise(v); a zero v gives 0.
inline float cosine(Vec3 n, Vec3 v) {
    // Only v is normalised here; the result is a true cosine as long as n has length 1.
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
    // With ranges 100 and 1000, a distance of 550 gives 1 - 450 / 900 = 0.5. Beyond `outer` the
    // result would turn negative, so callers reject such distances themselves.
    return distance > inner ? 1.0f - (distance - inner) / (outer - inner) : 1.0f;
}

// An attenuated light farther than its outer range beyond the box along some axis.
bool outOfReach(const SceneObject& object, const LightInObject& light) {
    const float p[3] = {light.position.x, light.position.y, light.position.z};
    const float lo[3] = {object.boxMin.x, object.boxMin.y, object.boxMin.z};
    const float hi[3] = {object.boxMax.x, object.boxMax.y, object.boxMax.z};
    // Each axis is tested alone, so the test is coarse but rejects no light that could reach the
    // box. With the box ending at 10 on each axis and a range of 5, a light at (14, 14, 14) passes
    // although it is about 6.9 away from the corner; the distance test per vertex sorts that out.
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

// Adds one light to a face's colour; `p` is the face's first vertex.
inline void addFlatLight(Rgba& lit, Vec3 normal, Vec3 p, const LightInObject& light) {
    float c = cosine(normal, light.position - p);
    if (c < 0) return;
    if (light.attenuated) {
        // Measured from the face's first vertex, so the whole face gets a single fall-off value.
        const float distance = std::sqrt(dot(p - light.position, p - light.position));
        if (distance > light.outer) return;
        c *= falloff(distance, light.inner, light.outer);
    }
    addLight(lit, c, light.colour);
}

// Colours are summed in registers and stored once per face; `p` is its first vertex.
void lightFaceFlat(Face& face, Vec3 p, const LightWalk& walk) {
    // Starting from the stored colour keeps the sums of earlier walks, and setRgb leaves alpha as
    // it was.
    Rgba lit = face.litColour;
    if (walk.ambient) setRgb(lit, *walk.ambient);
    // Faces turned away skip the lights but have already taken the ambient colour, so they do not
    // keep the colour of an earlier frame.
    if (!(face.stateFlags & kFaceTurnedAway)) {
        const Vec3 normal = face.normal;
        for (int i = 0; i < walk.count; ++i)
            addFlatLight(lit, normal, p, walk.lights[i]);
    }
    face.litColour = lit;
}

// Attenuated lights use squared distances here.
inline void addGouraudLight(Rgba& colour, Vec3 normal, Vec3 p, const LightInObject& light) {
    const Vec3 toLight = light.position - p;
    if (!light.attenuated) {
        const float c = cosine(normal, toLight);
        if (c >= 0) addLight(colour, c, light.colour);
        return;
    }
    // Feeding squares to the linear fall-off gives a different curve from flat lighting. With
    // ranges 100 and 1000, a distance of 550 gives 1 - 292500 / 990000, about 0.70, where a flat
    // face gets 0.5.
    const float inner2 = light.inner * light.inner;
    const float outer2 = light.outer * light.outer;
    const float s = dot(toLight, toLight);
    if (s > outer2) return;
    float c = cosine(normal, toLight);
    if (c < 0) return;
    c *= falloff(s, inner2, outer2);
    addLight(colour, c, light.colour);
}

void lightVertexGouraud(Vertex& v, const LightWalk& walk) {
    Rgba colour = v.colour;
    if (walk.ambient) setRgb(colour, *walk.ambient);
    const Vec3 normal = v.normal;
    const Vec3 p = v.position;
    for (int i = 0; i < walk.count; ++i) {
        // Only vertex lighting looks at this flag; flat lighting uses each light of the walk and
        // tests the distance itself.
        if (walk.reachesVertices[i]) addGouraudLight(colour, normal, p, walk.lights[i]);
    }
    v.colour = colour;
}

#if ZUMARO_SSE2

// A light of the walk as lanes.
struct LightLanes {
    __m128 x, y, z;        // position
    __m128 r, g, b;        // colour
    __m128 inner, outer;   // ranges
    __m128 inner2, outer2; // squared ranges
    bool attenuated;
};

// Four colours (r, g, b lanes) being lit.
struct ColourLanes {
    __m128 r, g, b;

    // addLight where `add` is set (usually in all four lanes).
    void add(__m128 add, __m128 c, const LightLanes& light) {
        const __m128 litR = _mm_add_ps(r, _mm_mul_ps(c, light.r));
        const __m128 litG = _mm_add_ps(g, _mm_mul_ps(c, light.g));
        const __m128 litB = _mm_add_ps(b, _mm_mul_ps(c, light.b));
        // A shortcut for the usual case: with all four lanes set, selecting would give the same
        // result.
        if (_mm_movemask_ps(add) == 0xF) {
            r = litR;
            g = litG;
            b = litB;
            return;
        }
        r = selectLanes(add, litR, r);
        g = selectLanes(add, litG, g);
        b = selectLanes(add, litB, b);
    }
};

// The walk's lights, and its ambient colour on the first walk, as lanes.
struct WalkLanes {
    explicit WalkLanes(const LightWalk& walk) {
        // Without an ambient colour these lanes stay unset, so users must check walk.ambient
        // before reading them. Likewise only the first walk.count lights are filled.
        if (walk.ambient) {
            ambient = {lanesOf(walk.ambient->r), lanesOf(walk.ambient->g),
                       lanesOf(walk.ambient->b)};
        }
        for (int i = 0; i < walk.count; ++i) {
            const LightInObject& l = walk.lights[i];
            lights[i] = {
                lanesOf(l.position.x),      lanesOf(l.position.y), lanesOf(l.position.z),
                lanesOf(l.colour.r),        lanesOf(l.colour.g),   lanesOf(l.colour.b),
                lanesOf(l.inner),           lanesOf(l.outer),      lanesOf(l.inner * l.inner),
                lanesOf(l.outer * l.outer), l.attenuated};
        }
    }
    LightLanes lights[kLightsPerWalk];
    ColourLanes ambient; // on the first walk
};

// cosine() of four normals and four vectors whose squared lengths are given.
inline __m128 cosineLanes(__m128 nx, __m128 ny, __m128 nz, __m128 vx, __m128 vy, __m128 vz,
                          __m128 squared) {
    // A zero vector divides 0 by 0 here; the mask on the next line turns that lane into 0, as
    // cosine() does.
    const __m128 c = _mm_div_ps(dotLanes(nx, ny, nz, vx, vy, vz), _mm_sqrt_ps(squared));
    return _mm_and_ps(_mm_cmpgt_ps(squared, _mm_setzero_ps()), c);
}

// falloff() lane by lane.
inline __m128 falloffLanes(__m128 distance, __m128 inner, __m128 outer) {
    // The ramp is computed in all lanes and dropped where the distance is within `inner`. Lanes
    // beyond `outer` come out negative, and the caller's mask has to keep them from being added.
    const __m128 ramp = _mm_sub_ps(
        lanesOf(1.0f), _mm_div_ps(_mm_sub_ps(distance, inner), _mm_sub_ps(outer, inner)));
    return selectLanes(_mm_cmpgt_ps(distance, inner), ramp, lanesOf(1.0f));
}

// lightFaceFlat for four faces; `corners` holds their vertex indices, 3 per face.
void lightFourFacesFlat(Face* faces, const Vertex* vertices, const uint32_t* corners,
                        const LightWalk& walk, const WalkLanes& lanes) {
    __m128 r, g, b, a;
    // Alpha is gathered along with the colour only so that scatterLanes can write it back
    // unchanged.
    gatherLanes(&faces[0].litColour.r, &faces[1].litColour.r, &faces[2].litColour.r,
                &faces[3].litColour.r, r, g, b, a);
    ColourLanes lit{r, g, b};
    if (walk.ambient) lit = lanes.ambient;
    auto state = [faces](int k) {
        return _mm_cvtsi32_si128(static_cast<int>(faces[k].stateFlags));
    };
    // Packs the four flag words into one register, lane k for face k, to line up with the colour
    // lanes.
    const __m128i states = _mm_unpacklo_epi64(_mm_unpacklo_epi32(state(0), state(1)),
                                              _mm_unpacklo_epi32(state(2), state(3)));
    const __m128 facing = _mm_castsi128_ps(_mm_cmpeq_epi32(
        _mm_and_si128(states, _mm_set1_epi32(kFaceTurnedAway)), _mm_setzero_si128()));
    // When all four faces are turned away, the lights are skipped, but the ambient colour is still
    // stored below.
    if (_mm_movemask_ps(facing) != 0) {
        __m128 nx, ny, nz, px, py, pz, unused;
        gatherLanes(&faces[0].normal.x, &faces[1].normal.x, &faces[2].normal.x, &faces[3].normal.x,
                    nx, ny, nz, unused);
        // Indices 0, 3, 6 and 9 are the first corners of four triangles, the same vertex that
        // lightFaceFlat uses. They depend on three corners per face.
        gatherLanes(&vertices[corners[0]].position.x, &vertices[corners[3]].position.x,
                    &vertices[corners[6]].position.x, &vertices[corners[9]].position.x, px, py, pz,
                    unused);
        for (int i = 0; i < walk.count; ++i) {
            const LightLanes& light = lanes.lights[i];
            const __m128 tx = _mm_sub_ps(light.x, px);
            const __m128 ty = _mm_sub_ps(light.y, py);
            const __m128 tz = _mm_sub_ps(light.z, pz);
            __m128 c = cosineLanes(nx, ny, nz, tx, ty, tz, dotLanes(tx, ty, tz, tx, ty, tz));
            // "Not less than" rather than "greater or equal": a NaN passes, just as it passes the
            // `c < 0` test in addFlatLight. The facing mask keeps turned-away faces at their
            // ambient colour.
            __m128 add = _mm_and_ps(facing, _mm_cmpnlt_ps(c, _mm_setzero_ps()));
            if (light.attenuated) {
                const __m128 dx = _mm_sub_ps(px, light.x);
                const __m128 dy = _mm_sub_ps(py, light.y);
                const __m128 dz = _mm_sub_ps(pz, light.z);
                const __m128 distance = _mm_sqrt_ps(dotLanes(dx, dy, dz, dx, dy, dz));
                add = _mm_and_ps(add, _mm_cmpngt_ps(distance, light.outer));
                c = _mm_mul_ps(c, falloffLanes(distance, light.inner, light.outer));
            }
            lit.add(add, c, light);
        }
    }
    scatterLanes(lit.r, lit.g, lit.b, a, &faces[0].litColour.r, &faces[1].litColour.r,
                 &faces[2].litColour.r, &faces[3].litColour.r);
}

// lightVertexGouraud for four vertices.
void lightFourVerticesGouraud(Vertex* v, const LightWalk& walk, const WalkLanes& lanes) {
    __m128 r, g, b, a, nx, ny, nz, px, py, pz, unused;
    gatherLanes(&v[0].colour.r, &v[1].colour.r, &v[2].colour.r, &v[3].colour.r, r, g, b, a);
    gatherLanes(&v[0].normal.x, &v[1].normal.x, &v[2].normal.x, &v[3].normal.x, nx, ny, nz, unused);
    gatherLanes(&v[0].position.x, &v[1].position.x, &v[2].position.x, &v[3].position.x, px, py, pz,
                unused);
    ColourLanes colour{r, g, b};
    if (walk.ambient) colour = lanes.ambient;
    for (int i = 0; i < walk.count; ++i) {
        if (!walk.reachesVertices[i]) continue;
        const LightLanes& light = lanes.lights[i];
        const __m128 tx = _mm_sub_ps(light.x, px);
        const __m128 ty = _mm_sub_ps(light.y, py);
        const __m128 tz = _mm_sub_ps(light.z, pz);
        const __m128 s = dotLanes(tx, ty, tz, tx, ty, tz);
        __m128 c = cosineLanes(nx, ny, nz, tx, ty, tz, s);
        if (!light.attenuated) {
            // The comparisons here and below follow addGouraudLight for NaN as well: a light
            // without attenuation adds only when c >= 0 holds, an attenuated one is dropped only
            // when c < 0 holds.
            colour.add(_mm_cmpge_ps(c, _mm_setzero_ps()), c, light);
            continue;
        }
        const __m128 add =
            _mm_and_ps(_mm_cmpngt_ps(s, light.outer2), _mm_cmpnlt_ps(c, _mm_setzero_ps()));
        c = _mm_mul_ps(c, falloffLanes(s, light.inner2, light.outer2));
        colour.add(add, c, light);
    }
    scatterLanes(colour.r, colour.g, colour.b, a, &v[0].colour.r, &v[1].colour.r, &v[2].colour.r,
                 &v[3].colour.r);
}

#endif

} // namespace

const Light* gatherLights(const Light* light, const SceneObject& object, LightWalk& walk) {
    walk.count = 0;
    // Stops when the walk is full or the list ends, and returns the first light not taken, which
    // is where the next call must start. A list that fills the walk exactly returns null, so no
    // empty second walk follows.
    for (; light && walk.count < kLightsPerWalk; light = light->next) {
        const LightInObject local = lightInObject(*light, object);
        // A light out of reach still takes its place in the walk, because flat faces do not use
        // this flag. For an object without kOptionSolid, attenuated lights do not touch the
        // vertices at all.
        walk.reachesVertices[walk.count] =
            !local.attenuated || ((object.options & kOptionSolid) && !outOfReach(object, local));
        walk.lights[walk.count++] = local;
    }
    return light;
}

void lightFacesFlat(SceneObject& object, const LightWalk& walk, size_t first, size_t count) {
    Face* const faces = object.faces.data() + first;
    if (!object.hasFaceVertices()) {
        // A mesh never prepared: face by face through the corner records.
        for (size_t i = 0; i < count; ++i)
            lightFaceFlat(faces[i], faces[i].corners[0]->vertex->position, walk);
        return;
    }
    const Vertex* const vertices = object.vertices.data();
    // `first` counts faces while this array counts corners, so the offset is scaled; the face
    // pointer above is moved by the same faces.
    const uint32_t* const corners = object.faceVertices.data() + first * kMeshFaceCorners;
    size_t i = 0;
#if ZUMARO_SSE2
    const WalkLanes lanes(walk);
    // With 10 faces, two rounds here take faces 0 to 7 and the loop below takes 8 and 9.
    for (; i + 4 <= count; i += 4)
        lightFourFacesFlat(faces + i, vertices, corners + i * kMeshFaceCorners, walk, lanes);
#endif
    for (; i < count; ++i)
        lightFaceFlat(faces[i], vertices[corners[i * kMeshFaceCorners]].position, walk);
}

void lightVerticesGouraud(SceneObject& object, const LightWalk& walk) {
    Vertex* const vertices = object.vertices.data();
    const size_t count = object.vertices.size();
    size_t i = 0;
#if ZUMARO_SSE2
    const WalkLanes lanes(walk);
    for (; i + 4 <= count; i += 4)
        lightFourVerticesGouraud(vertices + i, walk, lanes);
#endif
    for (; i < count; ++i)
        lightVertexGouraud(vertices[i], walk);
}

bool lightingInOneWalk(const Scene& scene, const SceneObject& object, OneWalkLighting& lighting) {
    // Cleared first, so that each early return leaves both off. True with both off means there is
    // nothing to light; false means that one walk cannot do it and lightObject's route is needed.
    lighting.faces = lighting.vertices = false;
    if (!(object.options & kOptionLit)) return true;
    const bool gouraud = object.lightingFlags & kLightingGouraud;
    // Baked colours matter to Gouraud objects only; a purely flat object goes on to its lights
    // even if it has some.
    if (gouraud && !object.staticLighting.empty()) return false;
    lighting.walk.ambient = &scene.ambient;
    // A light left over means the list does not fit in one walk.
    if (gatherLights(scene.lights, object, lighting.walk)) return false;
    lighting.faces = object.lightingFlags & kLightingFlat;
    lighting.vertices = gouraud;
    return true;
}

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
        // The baked array is read by vertex index without a size check, so it must be baked again
        // whenever the number of vertices grows.
        for (size_t i = 0; i < object.vertices.size(); ++i) {
            setRgb(object.vertices[i].colour, object.staticLighting[i]);
        }
        return;
    }
    LightWalk walk;
    walk.ambient = &scene.ambient;
    const Light* light = scene.lights;
    // The body runs once even when the scene has no lights, because the ambient colour is written
    // by the walk itself.
    do {
        light = gatherLights(light, object, walk);
        if (flat) lightFacesFlat(object, walk, 0, object.faces.size());
        if (gouraud) lightVerticesGouraud(object, walk);
        // Later walks must add to the sums; with the ambient colour still set, each would wipe out
        // the lights before it.
        walk.ambient = nullptr;
    } while (light);
}

void bakeStaticLighting(const Scene& scene, SceneObject& object) {
    // Replaces any earlier bake, starting each vertex at the ambient colour. The result holds for
    // the lights and the object's world matrix as they are now; later changes to either show only
    // after another bake.
    object.staticLighting.assign(object.vertices.size(), scene.ambient);
    for (const Light* light = scene.lights; light; light = light->next) {
        const LightInObject local = lightInObject(*light, object);
        for (size_t i = 0; i < object.vertices.size(); ++i) {
            const Vertex& v = object.vertices[i];
            float c = cosine(v.normal, local.position - v.position);
            if (c < 0) continue;
            if (local.attenuated) {
                // Uses the plain distance, as flat lighting does, so a baked vertex can differ
                // from the same vertex lit by the Gouraud walk, which uses squares.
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
        // Animated objects are left out, since a bake fits only the placement it was made in.
        if (object->isAnimated() == 0) bakeStaticLighting(*this, *object);
    }
}

void environmentCoordinates(const Scene& scene, SceneObject& object) {
    if (object.environmentMap != 1 && object.environmentMap != 2) return;
    const Matrix4& view = scene.currentCamera->viewRotation;
    // The first two rows of the view rotation are the camera's right and up directions in the
    // world. Turning these two into object space once lets the normals be used as they are. A
    // current camera is required here.
    const Vec3 right =
        vectorToObjectSpace(object.worldMatrix, {view.m[0][0], view.m[0][1], view.m[0][2]});
    const Vec3 up =
        vectorToObjectSpace(object.worldMatrix, {view.m[1][0], view.m[1][1], view.m[1][2]});
    const bool first = object.environmentMap == 1;
    for (Corner& corner : object.corners) {
        const Vec3 n = corner.vertex->normal;
        // Maps -1 … 1 to 0 … 1: a unit normal along the camera's right gives u = 1, one at right
        // angles to it gives 0.5.
        const float u = (dot(n, right) + 1.0f) * 0.5f;
        const float v = (dot(n, up) + 1.0f) * 0.5f;
        // Mode 1 overwrites the first coordinate set and mode 2 the second; the other set is left
        // alone.
        if (first) {
            corner.u1 = u;
            corner.v1 = v;
        } else {
            corner.u2 = u;
            corner.v2 = v;
        }
    }
}
