/*
 * Builds a standing couple under one umbrella as three scene objects and appends them to a file.
 * Each figure function fills its own Builder with primitives, switching the current material
 * before each group, then hands the mesh to placed, which adds the material names and the
 * position. All three share one origin between the two people, so the hand on the umbrella's stick
 * fits only because the coordinates agree across functions.
 */
#include "tools/mediagen/recipes/couple_figures.h"

#include "tools/mediagen/kit/limbs.h"

namespace mediagen {

namespace {

constexpr int kRound = 12;   // segments around limbs and heads
constexpr int kClothes = 16; // segments around the coat and the dress
constexpr int kPanels = 10;  // the umbrella's canopy panels

// Everything below is in figure units (feet at y = 0); `s` scales to the scene.
struct Builder {
    MeshBuilder mesh;
    float s;

    // Points and radii must both go through `s`; code that calls the kit directly, such as the
    // hat, has to scale its sizes itself.
    Vec3 at(float x, float y, float z) const { return {x * s, y * s, z * s}; }
    void limb(const Vec3& a, const Vec3& b, float ra, float rb) {
        tube(mesh, at(a[0], a[1], a[2]), at(b[0], b[1], b[2]), ra * s, rb * s, kRound);
    }
    void ball(const Vec3& c, float r) { sphere(mesh, at(c[0], c[1], c[2]), r * s, 8, kRound); }
    // The profile is a list of radius and height pairs turned round a vertical axis at `x`, with
    // heights counted from the feet.
    void clothes(const std::vector<ProfilePoint>& profile, float x) {
        std::vector<ProfilePoint> scaled;
        for (const ProfilePoint& p : profile)
            scaled.push_back({p.r * s, p.y * s});
        lathe(mesh, scaled, kClothes, at(x, 0, 0));
    }
    // An arm from the shoulder through the elbow to a hand.
    void arm(const Vec3& shoulder, const Vec3& elbow, const Vec3& hand, float r, uint8_t sleeve,
             uint8_t skin) {
        // Skin stays the current material afterwards, so set another before adding more parts.
        mesh.setMaterial(sleeve);
        limb(shoulder, elbow, r, r * 0.9f);
        limb(elbow, hand, r * 0.9f, r * 0.7f);
        mesh.setMaterial(skin);
        ball(hand, r * 0.75f);
    }
};

// Call this last, when all geometry is in the builder. The vertices stay relative to the feet, and
// the single position key moves the object there.
u3d::U3dObject placed(const std::string& name, Builder& b, std::vector<std::string> materials,
                      const Vec3& feet) {
    u3d::U3dObject object;
    object.name = name;
    b.mesh.moveInto(object);
    object.materials = std::move(materials);
    u3d::Key3 position;
    position.value = feet;
    object.positionKeys = {position};
    object.rotationKeys = {u3d::Key4{}};
    return object;
}

u3d::U3dObject man(float s, const Vec3& feet) {
    // The enum values index the name list passed to placed, so both must keep the same order.
    enum : uint8_t { Coat, Trousers, Hat, Shoes, Skin };
    Builder b{{}, s};
    const float x = -38;
    b.mesh.setMaterial(Trousers);
    for (float side : {-13.0f, 13.0f})
        b.limb({x + side, 128, 0}, {x + side * 1.1f, 12, 2}, 12, 9);
    b.mesh.setMaterial(Shoes);
    for (float side : {-13.0f, 13.0f})
        b.limb({x + side * 1.1f, 6, -4}, {x + side * 1.1f, 6, 14}, 7, 6);
    b.mesh.setMaterial(Coat);
    // The profile starts and ends at radius 0, which closes the coat at the neck and the hem. The
    // hem at 92 hides the leg tops at 128.
    b.clothes({{0, 236},
               {14, 236},
               {30, 228},
               {36, 214},
               {34, 190},
               {30, 162},
               {35, 124},
               {40, 92},
               {0, 92}},
              x);
    b.mesh.setMaterial(Skin);
    b.limb({x, 228, 0}, {x, 246, 1}, 8, 8);
    b.ball({x + 1, 258, 2}, 17);
    b.mesh.setMaterial(Hat);
    cylinder(b.mesh, b.at(x + 1, 270, 1), 30 * s, 1.5f * s, kRound * 2);
    cylinder(b.mesh, b.at(x + 1, 280, 1), 17 * s, 10 * s, kRound * 2);
    // the outer arm hangs; the inner one holds the umbrella's handle between them
    b.arm({x - 32, 224, 0}, {x - 38, 175, 4}, {x - 34, 130, 8}, 9, Coat, Skin);
    // The hand lands at (-6, 172, 20). At that height the umbrella's stick passes about (-5.6,
    // 172, 19.3), well inside the hand's radius of 6.75. Move one and the other must follow.
    b.arm({x + 30, 224, 0}, {x + 36, 190, 16}, {x + 32, 172, 20}, 9, Coat, Skin);
    return placed("Lui", b, {"Manteau", "Pantalon", "Chapeau", "Chaussures", "Peau"}, feet);
}

u3d::U3dObject woman(float s, const Vec3& feet) {
    // This order differs from the man's, so an index such as Skin means something else here.
    enum : uint8_t { Dress, Skin, Hair, Shoes };
    Builder b{{}, s};
    const float x = 38;
    b.mesh.setMaterial(Skin);
    for (float side : {-9.0f, 9.0f})
        b.limb({x + side, 44, 0}, {x + side, 9, 2}, 6, 5);
    b.mesh.setMaterial(Shoes);
    for (float side : {-9.0f, 9.0f})
        b.limb({x + side, 5, -2}, {x + side, 5, 10}, 5, 4.5f);
    b.mesh.setMaterial(Dress);
    // The hem at 40 overlaps the legs, which start at 44, so no gap shows.
    b.clothes({{0, 226},
               {10, 226},
               {25, 218},
               {27, 202},
               {23, 184},
               {17, 160},
               {25, 140},
               {37, 96},
               {48, 40},
               {0, 40}},
              x);
    b.mesh.setMaterial(Skin);
    b.limb({x, 218, 0}, {x - 2, 238, 1}, 6, 6);
    b.ball({x - 4, 249, 2}, 15);
    b.mesh.setMaterial(Hair);
    // Larger than the head but set back: its front reaches z = 12.5 while the head's reaches 17,
    // which leaves the face uncovered.
    b.ball({x - 3, 253, -4}, 16.5f);
    b.ball({x - 1, 262, -15}, 9);
    // one arm round his back, the other hanging
    b.arm({x - 24, 214, 0}, {x - 40, 190, -14}, {x - 58, 180, -18}, 6, Skin, Skin);
    b.arm({x + 24, 214, 0}, {x + 30, 174, 4}, {x + 28, 132, 10}, 6, Skin, Skin);
    return placed("Elle", b, {"Robe", "Peau", "Cheveux", "Chaussures"}, feet);
}

u3d::U3dObject umbrella(float s, const Vec3& feet) {
    enum : uint8_t { Canopy, Handle };
    Builder b{{}, s};
    b.mesh.setMaterial(Handle);
    b.limb({-6, 160, 20}, {0, 352, 8}, 2.5f, 2.5f);
    b.mesh.setMaterial(Canopy);
    // the shell's top from the tip down to the rim, then its underside back up to the stick
    std::vector<ProfilePoint> shell = {{0, 345},   {40, 340}, {90, 326}, {130, 306}, {150, 292},
                                       {140, 290}, {90, 317}, {40, 330}, {0, 334}};
    for (ProfilePoint& p : shell)
        p = {p.r * s, p.y * s};
    // Called directly because clothes fixes both the segment count and z = 0, while the canopy
    // needs its own panels and an axis at z = 8, where the stick ends.
    lathe(b.mesh, shell, kPanels, b.at(0, 0, 8));
    return placed("Parapluie", b, {"Parapluie", "Manche"}, feet);
}

} // namespace

// All three must get the same scale and feet to stay aligned. Only the figures are scaled, not
// `feet`: at 2.2 the stick's top is 352 × 2.2 = 774.4 above it.
void addCoupleFigures(u3d::U3dFile& file, float scale, const Vec3& feet) {
    file.objects.push_back(man(scale, feet));
    file.objects.push_back(woman(scale, feet));
    file.objects.push_back(umbrella(scale, feet));
}

} // namespace mediagen
