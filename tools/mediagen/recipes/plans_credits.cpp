/*
 * Draws the credits' pictures and adds them, encoded, to a MediaSet. A caption goes through
 * captionText, which places rendered text in a mask, then addCaption, which makes a coloured
 * picture and a wider alpha mask of it and stores both under one base name. A portrait is painted
 * from its row of face data, back to front, and all portraits share one mask. One member index
 * picks the file name, the shown name and the face, so those three tables must keep the same
 * order. Text too large for its box throws, which leaves the set partly filled.
 */
#include "tools/mediagen/recipes/plans_credits.h"

#include "data/media_names.h"
#include "engine/math3d.h"
#include "tools/mediagen/kit/font.h"
#include "tools/mediagen/kit/paint.h"
#include "tools/mediagen/kit/shapes.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace mediagen {

namespace {

// Both folders end in a backslash because file names are appended to them directly.
const std::string kDir = "Datas\\meshes\\Plans\\";
const std::string kPortraitDir = "Datas\\meshes\\Cache1\\";

// Every caption is 256 × 64, its text left-aligned. The name captions of members 1 and 2 start
// far right (at 0.6375 and 0.66 of the screen's width): the longest name ends before 208
// pixels. Role captions sit just above the names: their text keeps to the top 42 rows.
constexpr int kCaptionWidth = 256, kCaptionHeight = 64;
// Counted on the left only: in a 208-wide box the ink may be 204 pixels wide and end right at the
// limit.
constexpr int kTextMargin = 4;
constexpr int kNameWidth = 208;
constexpr int kRoleHeight = 42;
constexpr int kHeadingSize = 30, kRoleSize = 30, kNameSize = 36;
constexpr int kPortraitSize = 256;

// The members as the credits show them, in the order of the names in data/media_names.h.
const char* const kDisplayNames[kCreditMembers] = {"Vantrik", "Ziloba",   "Merune",
                                                   "Koshtal", "Ondrelle", "Tumbaqi"};

// Text at `pixelSize`, left-aligned in the caption, centred on its top `boxHeight` rows and
// no wider than `boxWidth`.
Mask captionText(const Font& font, const std::string& text, int pixelSize, int boxWidth,
                 int boxHeight) {
    const Mask ink = font.render(text, pixelSize);
    // This check is what keeps the copy below inside the caption, so no box passed in may be
    // larger than the caption itself.
    if (ink.width + kTextMargin > boxWidth || ink.height > boxHeight)
        throw std::runtime_error("caption text too large: " + text);
    Mask out(kCaptionWidth, kCaptionHeight);
    // An odd remainder goes below the text: ink 29 rows high in a box of 42 starts at row 6 and
    // leaves 7 rows under it.
    const int top = (boxHeight - ink.height) / 2;
    for (int y = 0; y < ink.height; ++y)
        for (int x = 0; x < ink.width; ++x)
            out.at(x + kTextMargin, y + top) = ink.at(x, y);
    return out;
}

// A caption is drawn alpha-blended through its mask: the text in `ink` inside a soft dark
// halo that keeps it readable over the moving scene.
void addCaption(MediaSet& set, const std::string& baseName, const Mask& text, Colour ink) {
    // The blur spreads the text beyond its edges but thins it, so it is tripled, capped at 1 and
    // scaled to 0.8: a blurred 0.1 becomes 0.24, and anything from a third upwards becomes 0.8.
    Mask halo = blur(text, 3);
    for (float& v : halo.values)
        v = std::min(1.0f, v * 3.0f) * 0.8f;
    Mask mask(kCaptionWidth, kCaptionHeight);
    // The larger value wins, so letters keep their full opacity and the halo only fills in around
    // them.
    for (size_t i = 0; i < mask.values.size(); ++i)
        mask.values[i] = std::max(text.values[i], halo.values[i]);
    // The halo takes its colour from this near-black blue; the mask alone decides how far it
    // shows.
    Picture pic(kCaptionWidth, kCaptionHeight, {0.01f, 0.03f, 0.08f});
    paintMask(pic, text, 0, 0, ink);
    set.add(kDir + baseName + ".jpg", encodeTextureJpeg(pic));
    set.add(kDir + baseName + ".raw", encodeRaw(mask));
}

// --- portraits: drawn faces, one style each ----------------------------------------------

enum class Hair { Crop, Long, Bun, Spikes, Beard, Curls };

// The rows of kFaces fill these fields by position, so reordering the colours here would still
// compile and swap them in every portrait.
struct Face {
    Colour backgroundTop, backgroundBottom;
    Colour skin, hair, clothes, iris;
    Hair style;
    bool glasses;
};

const Face kFaces[kCreditMembers] = {
    {{0.1f, 0.2f, 0.4f},
     {0.02f, 0.05f, 0.15f},
     {0.93f, 0.76f, 0.62f},
     {0.2f, 0.12f, 0.06f},
     {0.15f, 0.35f, 0.55f},
     {0.25f, 0.45f, 0.7f},
     Hair::Crop,
     true},
    {{0.35f, 0.15f, 0.3f},
     {0.1f, 0.03f, 0.1f},
     {0.62f, 0.42f, 0.3f},
     {0.05f, 0.04f, 0.04f},
     {0.7f, 0.55f, 0.15f},
     {0.3f, 0.2f, 0.1f},
     Hair::Long,
     false},
    {{0.15f, 0.35f, 0.25f},
     {0.03f, 0.1f, 0.06f},
     {0.98f, 0.82f, 0.72f},
     {0.75f, 0.3f, 0.1f},
     {0.3f, 0.3f, 0.35f},
     {0.3f, 0.55f, 0.3f},
     Hair::Bun,
     false},
    {{0.4f, 0.3f, 0.1f},
     {0.12f, 0.08f, 0.02f},
     {0.8f, 0.6f, 0.45f},
     {0.12f, 0.1f, 0.2f},
     {0.5f, 0.1f, 0.12f},
     {0.35f, 0.25f, 0.15f},
     Hair::Spikes,
     false},
    {{0.2f, 0.2f, 0.45f},
     {0.05f, 0.05f, 0.15f},
     {0.45f, 0.3f, 0.22f},
     {0.08f, 0.06f, 0.05f},
     {0.2f, 0.5f, 0.35f},
     {0.2f, 0.15f, 0.1f},
     Hair::Beard,
     true},
    {{0.45f, 0.2f, 0.1f},
     {0.15f, 0.05f, 0.02f},
     {0.88f, 0.68f, 0.55f},
     {0.55f, 0.5f, 0.45f},
     {0.1f, 0.1f, 0.12f},
     {0.45f, 0.5f, 0.55f},
     Hair::Curls,
     false},
};

Mask shape(const Contour& polygon) {
    Mask m(kPortraitSize, kPortraitSize);
    fillPolygon(m, polygon);
    return m;
}

// The path stays open, its last point not joined to the first; closed outlines such as the
// spectacle rims call strokePath themselves.
Mask stroke(const Contour& path, float width) {
    Mask m(kPortraitSize, kPortraitSize);
    strokePath(m, path, width, false);
    return m;
}

void paint(Picture& pic, const Mask& m, Colour c) { paintMask(pic, m, 0, 0, c); }

// The hair over the top of the head: a cap down to a fringe line.
Contour hairCap(float fringe) {
    // With y pointing down, the angles from π to 2π trace the upper half, from (62, 112) over the
    // top at y 34 to (194, 112). The points after it must run back from right to left, or the
    // outline would cross itself.
    Contour cap = ellipseArc(128, 112, 66, 78, kPi, 2 * kPi, 40);
    cap.push_back({194, fringe + 20});
    cap.push_back({160, fringe});
    cap.push_back({96, fringe + 4});
    cap.push_back({62, fringe + 22});
    return cap;
}

// Later layers cover earlier ones, so the order of the steps is the depth order. Coordinates are
// pixels of the 256-pixel square, y down.
Picture portrait(const Face& f) {
    Picture pic(kPortraitSize, kPortraitSize);
    fillVerticalGradient(pic, f.backgroundTop, f.backgroundBottom);
    // Long hair and curls go in before the body, so that shoulders, neck and head hide their
    // middle and they appear to fall behind.
    if (f.style == Hair::Long) paint(pic, shape(ellipse(128, 150, 86, 104)), f.hair);
    if (f.style == Hair::Curls)
        for (int i = 0; i < 14; ++i) {
            // The angle runs from 0.9π to 2.1π, a little past the half circle, so the first and
            // last curls hang beside the face at about y 144.
            const float a = kPi * (0.9f + 1.2f * i / 13);
            paint(pic, shape(ellipse(128 + 74 * std::cos(a), 118 + 84 * std::sin(a), 22, 22)),
                  f.hair * (0.85f + 0.15f * (i % 2)));
        }
    // shoulders, neck and ears
    paint(pic, shape({{14, 256}, {36, 208}, {92, 186}, {164, 186}, {220, 208}, {242, 256}}),
          f.clothes);
    // Neck and ears reach under the head, which is painted next and covers the seams: the neck
    // starts at y 168 while the chin ends at 192.
    paint(pic, shape({{106, 168}, {150, 168}, {152, 200}, {128, 216}, {104, 200}}), f.skin * 0.82f);
    for (float x : {64.0f, 192.0f})
        paint(pic, shape(ellipse(x, 124, 10, 17)), f.skin * 0.9f);
    // the head, shaded on one side
    paint(pic, shape(ellipse(128, 116, 62, 76)), f.skin);
    // Scaling the mask makes the shading partial: 0.35 of the way to 0.8 of the skin colour gives
    // about 0.93 of it.
    Mask shade = shape(ellipse(160, 124, 34, 64));
    for (float& v : shade.values)
        v *= 0.35f;
    paint(pic, shade, f.skin * 0.8f);
    // Hair comes after the head so that it covers the forehead, and before the eyes and brows so
    // that those stay on top.
    switch (f.style) {
    case Hair::Crop:
    case Hair::Long:
    case Hair::Curls:
        paint(pic, shape(hairCap(72)), f.hair);
        break;
    case Hair::Bun:
        paint(pic, shape(ellipse(128, 34, 28, 24)), f.hair);
        paint(pic, shape(hairCap(66)), f.hair);
        break;
    case Hair::Spikes: {
        Contour spikes = ellipseArc(128, 112, 64, 74, kPi, 2 * kPi, 8);
        Contour crown;
        for (size_t i = 0; i < spikes.size(); ++i) {
            crown.push_back(spikes[i]);
            if (i + 1 < spikes.size()) {
                // Between neighbouring arc points, the midpoint is pushed out from the head's
                // centre (128, 112) to 1.45 times its distance. From (128, 38) and (152.5, 43.6)
                // comes a tip near (145.8, 8.8), still inside the picture.
                const float mx = (spikes[i][0] + spikes[i + 1][0]) / 2 - 128;
                const float my = (spikes[i][1] + spikes[i + 1][1]) / 2 - 112;
                crown.push_back({128 + mx * 1.45f, 112 + my * 1.45f});
            }
        }
        // The fringe, right point first, since the arc ended on the right.
        crown.push_back({150, 74});
        crown.push_back({106, 76});
        paint(pic, shape(crown), f.hair);
        break;
    }
    case Hair::Beard: {
        // At 0.7 opacity the scalp shows through, which reads as cropped hair.
        Mask stubble = shape(hairCap(64));
        for (float& v : stubble.values)
            v *= 0.7f;
        paint(pic, stubble, f.hair);
        // The outer edge runs along the jaw from right to left, down to y 194 just below the chin.
        // The second arc returns from left to right, dipping to y 164, and so leaves the mouth's
        // surroundings bare.
        Contour beard = ellipseArc(128, 116, 62, 78, 0.05f * kPi, 0.95f * kPi, 24);
        for (const Point2& p : ellipseArc(128, 150, 30, 14, kPi, 0, 12))
            beard.push_back(p);
        paint(pic, shape(beard), f.hair);
        break;
    }
    }
    // eyes, brows, nose and mouth
    for (float x : {104.0f, 152.0f}) {
        // White, iris, pupil and glint, each over the last. Their offsets are the same for both
        // eyes, not mirrored, so the eyes look the same way and catch the same light.
        paint(pic, shape(ellipse(x, 120, 13, 7, 32)), {0.95f, 0.95f, 0.92f});
        paint(pic, shape(ellipse(x + 1, 120, 6, 6, 24)), f.iris);
        paint(pic, shape(ellipse(x + 1, 120, 3, 3, 16)), {0.02f, 0.02f, 0.02f});
        paint(pic, shape(ellipse(x + 3, 118, 1.3f, 1.3f, 12)), {1, 1, 1});
        paint(pic, stroke(ellipseArc(x, 112, 15, 9, 1.15f * kPi, 1.85f * kPi, 12), 1.6f),
              f.skin * 0.55f);
        paint(pic, stroke({{x - 15, 103}, {x, 97}, {x + 15, 102}}, 4.0f), f.hair * 0.9f);
    }
    paint(pic, stroke({{126, 124}, {120, 146}, {132, 149}}, 2.5f), f.skin * 0.65f);
    // The lower part of an ellipse, its corners above its middle: a smile.
    paint(pic, stroke(ellipseArc(128, 156, 17, 8, 0.15f * kPi, 0.85f * kPi, 16), 3.0f),
          {0.55f, 0.22f, 0.22f});
    if (f.glasses) {
        // Rims, bridge and side arms share one mask, painted once. The rims span x 85 to 123 and
        // 133 to 171, which is where the bridge and the arms begin.
        Mask frames(kPortraitSize, kPortraitSize);
        for (float x : {104.0f, 152.0f})
            strokePath(frames, ellipse(x, 120, 19, 15, 48), 3.0f, true);
        strokeSegment(frames, {123, 118}, {133, 118}, 3.0f);
        strokeSegment(frames, {85, 116}, {67, 112}, 3.0f);
        strokeSegment(frames, {171, 116}, {189, 112}, 3.0f);
        paint(pic, frames, {0.08f, 0.08f, 0.1f});
    }
    return pic;
}

// Every portrait shows through one oval with a soft rim.
Mask portraitMask() {
    // The oval stops 6 pixels short of the top and bottom edges, leaving the blurred rim room to
    // fade.
    Mask m(kPortraitSize, kPortraitSize);
    fillPolygon(m, ellipse(128, 128, 112, 122));
    return blur(m, 3);
}

} // namespace

void addPlansCredits(MediaSet& set) {
    const Font heading("DejaVuSans-Bold.ttf");
    const Font role("DejaVuSansCondensed-BoldOblique.ttf");
    const Font name("DejaVuSerif-Bold.ttf");
    // The second argument is a file name, not the caption's text: "Programing" holds the word
    // "code".
    addCaption(set, "dstaff",
               captionText(heading, "zumaro crew", kHeadingSize, kCaptionWidth, kCaptionHeight),
               {1.0f, 0.8f, 0.35f});
    const Colour roleInk{0.5f, 0.85f, 1.0f};
    addCaption(set, "Programing", captionText(role, "code", kRoleSize, kCaptionWidth, kRoleHeight),
               roleInk);
    addCaption(set, "2dgfx",
               captionText(role, "2D graphics", kRoleSize, kCaptionWidth, kRoleHeight), roleInk);
    addCaption(set, "3dgfx",
               captionText(role, "3D graphics", kRoleSize, kCaptionWidth, kRoleHeight), roleInk);
    addCaption(set, "music", captionText(role, "music", kRoleSize, kCaptionWidth, kRoleHeight),
               roleInk);
    for (int i = 0; i < kCreditMembers; ++i) {
        addCaption(set, kCreditMemberNames[i],
                   captionText(name, kDisplayNames[i], kNameSize, kNameWidth, kCaptionHeight),
                   {1, 1, 1});
        // The portrait has the same base name as the name caption; only the folder keeps the two
        // .jpg files apart.
        set.add(kPortraitDir + kCreditMemberNames[i] + ".jpg",
                encodeTextureJpeg(portrait(kFaces[i])));
    }
    set.add(kPortraitDir + "mask.raw", encodeRaw(portraitMask()));
}

} // namespace mediagen
