// u3d dump FILE: loads a scene file the way the show does and prints its cameras, objects
// (with their mesh counts, materials and key ranges), lights and materials.

#include "engine/engine.h"
#include "engine/scene.h"

#include <cstdio>
#include <cstring>
#include <set>
#include <string>

namespace {
// dump() draws nothing; the size serves only to start the engine.
constexpr float kDumpScreenWidth = 640;
constexpr float kDumpScreenHeight = 480;

// Starts with a space and ends without a newline, so that several pieces can share a line: 3
// position keys from 0 to 100 give " position 3 keys [0 .. 100]".
void printRange(const char* what, uint32_t keys, float first, float last) {
    std::printf(" %s %u keys [%g .. %g]", what, keys, first, last);
}

// Works for any track type that has these three methods. A null track prints nothing, so callers
// can pass optional tracks unchecked.
template <typename Track> void printTrack(const char* what, const Track* track) {
    if (track) printRange(what, track->keyCount(), track->firstFrame(), track->lastFrame());
}

void printVec(const char* what, Vec3 v) { std::printf(" %s (%g, %g, %g)", what, v.x, v.y, v.z); }

// Prints one object, then its children by recursion, each level indented two more spaces. The
// object's own siblings are left to the caller's loop, or they would be printed more than once.
void printObject(const SceneObject& o, int depth) {
    // %*s with an empty string prints just the padding: 2 spaces at depth 0, 4 at depth 1.
    std::printf("%*s%s: vertices %zu, corners %zu, faces %zu", 2 + 2 * depth, "", o.name.c_str(),
                o.vertices.size(), o.corners.size(), o.faces.size());
    printVec("at", o.localMatrix.t);
    // The set lists a material name once, however many faces use it, and in sorted order; faces
    // without a material are passed over.
    std::set<std::string> materials;
    for (const Face& f : o.faces)
        if (f.material) materials.insert(f.material->name);
    std::printf("\n%*smaterials:", 4 + 2 * depth, "");
    for (const std::string& m : materials)
        std::printf(" %s", m.c_str());
    std::printf("\n%*stracks:", 4 + 2 * depth, "");
    printTrack("position", o.positionTrack.get());
    printTrack("rotation", o.rotationTrack.get());
    if (o.morphTrack) std::printf(" morph %u keys", o.morphTrack->keyCount());
    // Frame 0 is read directly here, so a track without keys is ruled out first.
    if (o.hideTrack && o.hideTrack->keyCount())
        printRange("hide", o.hideTrack->keyCount(), o.hideTrack->frame(0),
                   o.hideTrack->lastFrame());
    std::printf("\n");
    for (const SceneObject* child = o.firstChild; child; child = child->nextSibling)
        printObject(*child, depth + 1);
}

int dump(const char* path) {
    startEngine(kDumpScreenWidth, kDumpScreenHeight);
    int status = 0;
    {
        // The inner block destroys the scene before stopEngine() runs, so the engine is still up
        // while the scene is torn down.
        Scene scene;
        // A failed load does not end the dump: whatever the scene holds is still listed, and the
        // failure shows in the first line and in the status.
        const int loaded = scene.loadScene(path);
        std::printf("%s: %s; loop frames %u; ambient (%g, %g, %g)\n", path,
                    loaded ? "loaded" : "NOT LOADED (missing, damaged or truncated)",
                    scene.loopFrames, scene.ambient.r, scene.ambient.g, scene.ambient.b);
        std::printf("cameras (the first one draws):\n");
        for (const Camera* c = scene.cameras; c; c = c->next) {
            std::printf("  %s:", c->name.c_str());
            printVec("eye", c->eye);
            printVec("target", c->target);
            std::printf(" roll %g fov %g\n    tracks:", c->roll, c->fov);
            printTrack("eye", c->eyeTrack.get());
            printTrack("target", c->targetTrack.get());
            printTrack("roll", c->rollTrack.get());
            printTrack("fov", c->fovTrack.get());
            std::printf("\n");
        }
        std::printf("objects:\n");
        // This loop walks the top-level siblings; printObject() goes down to the children of each.
        for (const SceneObject* o = scene.objects; o; o = o->nextSibling)
            printObject(*o, 0);
        std::printf("lights:\n");
        for (const Light* l = scene.lights; l; l = l->next) {
            std::printf("  %s:", l->name.c_str());
            printVec("position", l->position);
            printVec("target", l->target);
            std::printf(" colour (%g, %g, %g) x %g, attenuation %d [%g .. %g]\n    tracks:",
                        l->colour.r, l->colour.g, l->colour.b, l->multiplier, l->attenuation,
                        l->innerRange, l->outerRange);
            printTrack("position", l->positionTrack.get());
            printTrack("target", l->targetTrack.get());
            printTrack("colour", l->colourTrack.get());
            std::printf("\n");
        }
        std::printf("materials:");
        for (const Material* m = scene.materials; m; m = m->next)
            std::printf(" %s", m->name.c_str());
        std::printf("\n");
        status = loaded ? 0 : 1;
    }
    stopEngine();
    return status;
}
} // namespace

int main(int argc, char** argv) {
    // Exactly one file is taken. The exit status is 0 for a loaded scene, 1 for a failed load and
    // 2 for a wrong command line.
    if (argc == 3 && std::strcmp(argv[1], "dump") == 0) return dump(argv[2]);
    std::fprintf(stderr, "usage: u3d dump FILE.u3d\n");
    return 2;
}
