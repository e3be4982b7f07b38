/*
 * Turns a string into flat contours and then into a solid. textOutlines has FreeType walk each
 * glyph and call the four callbacks here, which flatten curves into an OutlineSink. shapesOf sorts
 * the contours into outlines with their holes, and extrudeText triangulates each shape for the
 * front and back and adds a wall around every contour. Contours stay in glyph space, y up, until
 * extrudeText centres and mirrors them.
 */
#include "tools/mediagen/kit/text_mesh.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <set>

namespace mediagen {

namespace {

constexpr int kCurveSteps = 6; // straight pieces per curve segment

// State the callbacks share through FreeType's user pointer. `pen` is the last point reached,
// where the next line or curve starts; `scale` holds for the whole text, while offsetX moves with
// each glyph.
struct OutlineSink {
    std::vector<Contour> contours;
    Point2 pen{0, 0};
    float scale = 1, offsetX = 0;

    Point2 map(const FT_Vector* v) const { return {offsetX + v->x * scale, v->y * scale}; }
    void add(const Point2& p) {
        Contour& c = contours.back();
        // Repeated points are dropped so that no edge has zero length. A contour must already
        // exist, which moveTo sees to, as FreeType begins each contour with it.
        if (c.empty() || c.back() != p) c.push_back(p);
        pen = p;
    }
};

OutlineSink* sinkOf(void* user) { return static_cast<OutlineSink*>(user); }

int moveTo(const FT_Vector* to, void* user) {
    OutlineSink* s = sinkOf(user);
    s->contours.emplace_back();
    s->add(s->map(to));
    // Zero tells FreeType to carry on; any other value would stop the decomposition.
    return 0;
}

int lineTo(const FT_Vector* to, void* user) {
    OutlineSink* s = sinkOf(user);
    s->add(s->map(to));
    return 0;
}

int conicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
    OutlineSink* s = sinkOf(user);
    // The start is copied because add() moves `pen` on every step. The loop begins at 1 since that
    // point is already in the contour, and t = 1 lands exactly on the end point.
    Point2 a = s->pen, b = s->map(control), c = s->map(to);
    for (int i = 1; i <= kCurveSteps; ++i) {
        float t = float(i) / kCurveSteps, u = 1 - t;
        s->add({u * u * a[0] + 2 * u * t * b[0] + t * t * c[0],
                u * u * a[1] + 2 * u * t * b[1] + t * t * c[1]});
    }
    return 0;
}

int cubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    OutlineSink* s = sinkOf(user);
    Point2 a = s->pen, b = s->map(c1), c = s->map(c2), d = s->map(to);
    for (int i = 1; i <= kCurveSteps; ++i) {
        float t = float(i) / kCurveSteps, u = 1 - t;
        // Bernstein weights of the cubic; they sum to 1, so the points stay within the hull of the
        // four control points.
        float wa = u * u * u, wb = 3 * u * u * t, wc = 3 * u * t * t, wd = t * t * t;
        s->add({wa * a[0] + wb * b[0] + wc * c[0] + wd * d[0],
                wa * a[1] + wb * b[1] + wc * c[1] + wd * d[1]});
    }
    return 0;
}

// Counts the edges crossed by a ray from p towards +x; an odd count means inside. The first
// comparison passes only edges whose ends differ in y, so the division is never by zero.
bool insideContour(const Point2& p, const Contour& c) {
    bool inside = false;
    for (size_t i = 0, j = c.size() - 1; i < c.size(); j = i++) {
        if ((c[i][1] > p[1]) != (c[j][1] > p[1]) &&
            p[0] < (c[j][0] - c[i][0]) * (p[1] - c[i][1]) / (c[j][1] - c[i][1]) + c[i][0])
            inside = !inside;
    }
    return inside;
}

// One outline with the holes directly inside it.
struct Shape {
    Contour outer;
    std::vector<Contour> holes;
};

// Nesting decides outline or hole (even depth: outline), whatever the font's winding; then
// outlines run counter-clockwise and holes clockwise.
std::vector<Shape> shapesOf(std::vector<Contour> contours) {
    // Depth is the number of contours around this one. Testing a single point is enough as long as
    // contours do not cross. In a ringed R the ring's outer edge has depth 0, its inner edge 1,
    // the R 2 and the R's bowl 3, so the ring and the R become separate shapes.
    std::vector<int> depth(contours.size(), 0);
    for (size_t i = 0; i < contours.size(); ++i)
        for (size_t j = 0; j < contours.size(); ++j)
            if (i != j && insideContour(contours[i][0], contours[j])) ++depth[i];
    std::vector<Shape> shapes;
    // Maps a contour to its shape, −1 for holes. All outlines are registered before any hole looks
    // for its owner, since a hole may come first in the list.
    std::vector<int> shapeOf(contours.size(), -1);
    for (size_t i = 0; i < contours.size(); ++i) {
        if (depth[i] % 2) continue;
        if (signedArea(contours[i]) < 0) std::reverse(contours[i].begin(), contours[i].end());
        shapeOf[i] = int(shapes.size());
        shapes.push_back({contours[i], {}});
    }
    for (size_t i = 0; i < contours.size(); ++i) {
        if (depth[i] % 2 == 0) continue;
        if (signedArea(contours[i]) > 0) std::reverse(contours[i].begin(), contours[i].end());
        // The hole belongs to the smallest outline around it.
        int owner = -1;
        // In the ringed R the bowl lies inside both the ring's outer edge and the R; the smaller
        // area picks the R.
        float ownerArea = 1e30f;
        for (size_t j = 0; j < contours.size(); ++j) {
            if (shapeOf[j] < 0 || !insideContour(contours[i][0], contours[j])) continue;
            float area = std::fabs(signedArea(contours[j]));
            if (area < ownerArea) {
                ownerArea = area;
                owner = shapeOf[j];
            }
        }
        if (owner >= 0) shapes[size_t(owner)].holes.push_back(contours[i]);
    }
    return shapes;
}

} // namespace

std::vector<Contour> textOutlines(const Font& font, const std::string& text, float size) {
    FT_Face face = font.face();
    OutlineSink sink;
    // `size` is the height of the em square, not of a letter: at 1000 units per em and size 2, 500
    // units become 1.
    sink.scale = size / float(face->units_per_EM);
    FT_Outline_Funcs funcs{};
    funcs.move_to = moveTo;
    funcs.line_to = lineTo;
    funcs.conic_to = conicTo;
    funcs.cubic_to = cubicTo;
    for (const PlacedGlyph& g : placeGlyphs(face, text, true)) {
        // FT_LOAD_NO_SCALE keeps coordinates in font units, which the scale above expects. A glyph
        // that fails to load or has no outline is skipped without moving the others, as their pens
        // are already set.
        if (FT_Load_Glyph(face, g.index, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) == 0 &&
            face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
            sink.offsetX = float(g.pen) * sink.scale;
            FT_Outline_Decompose(&face->glyph->outline, &funcs, &sink);
        }
    }
    std::vector<Contour> out;
    for (Contour& c : sink.contours) {
        // Contours are stored without a repeated closing point, because later code joins the last
        // point to the first by itself. Those with fewer than three points enclose nothing and are
        // dropped.
        if (c.size() > 1 && c.front() == c.back()) c.pop_back();
        if (c.size() >= 3) out.push_back(std::move(c));
    }
    return out;
}

void extrudeText(MeshBuilder& mesh, const Font& font, const std::string& text, float size,
                 float depth, const Vec3& centre) {
    std::vector<Contour> contours = textOutlines(font, text, size);
    // Text without outlines, such as spaces, ends here; the bounds below would otherwise keep
    // their starting extremes.
    if (contours.empty()) return;
    float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
    for (const Contour& c : contours)
        for (const Point2& p : c) {
            x0 = std::min(x0, p[0]);
            x1 = std::max(x1, p[0]);
            y0 = std::min(y0, p[1]);
            y1 = std::max(y1, p[1]);
        }
    const float midX = (x0 + x1) / 2, midY = (y0 + y1) / 2, half = depth / 2;
    auto world = [&](const Point2& p, float z) {
        // x is negated, so the text runs towards −x: with midX = 5 and the centre at 0, a point at
        // 7 lands at −2. Normals must be mirrored the same way, as the walls do.
        return Vec3{centre[0] - (p[0] - midX), centre[1] + (p[1] - midY), centre[2] + z};
    };
    auto capUv = [&](const Point2& p, float* uv) {
        // The caps share one 0..1 mapping over the whole text, not one per letter. v is flipped so
        // the top of the text is at 0.
        uv[0] = (p[0] - x0) / (x1 - x0);
        uv[1] = 1 - (p[1] - y0) / (y1 - y0);
    };
    for (const Shape& shape : shapesOf(contours)) {
        // The triangles index into this list, so it must hold the outer contour first and then the
        // holes in the order triangulate gets them.
        std::vector<Point2> points = shape.outer;
        std::set<std::pair<int, int>> rim; // contour edges, by index, both directions
        auto addRing = [&](const Contour& c, int first) {
            for (size_t i = 0; i < c.size(); ++i) {
                int a = first + int(i), b = first + int((i + 1) % c.size());
                rim.insert({a, b});
                rim.insert({b, a});
            }
        };
        addRing(shape.outer, 0);
        for (const Contour& h : shape.holes) {
            addRing(h, int(points.size()));
            points.insert(points.end(), h.begin(), h.end());
        }
        for (const auto& t : triangulate(shape.outer, shape.holes)) {
            // Bit e marks the side from corner e to the next as part of a contour; cuts across the
            // inside stay unmarked. Sides 0 and 2 on the rim give 1 | 4 = 5.
            uint8_t edges = 0;
            for (int e = 0; e < 3; ++e)
                if (rim.count({t[size_t(e)], t[size_t((e + 1) % 3)]})) edges |= uint8_t(1 << e);
            for (float side : {1.0f, -1.0f}) {
                Vec3 p[3];
                float uv[3][2];
                for (int k = 0; k < 3; ++k) {
                    p[k] = world(points[size_t(t[size_t(k)])], side * half);
                    capUv(points[size_t(t[size_t(k)])], uv[k]);
                }
                mesh.triangle(p, uv, Vec3{0, 0, side}, edges);
            }
        }
        auto wall = [&](const Contour& c) {
            float along = 0;
            for (size_t i = 0; i < c.size(); ++i) {
                const Point2 &a = c[i], &b = c[(i + 1) % c.size()];
                float dx = b[0] - a[0], dy = b[1] - a[1], len = std::hypot(dx, dy);
                Vec3 p[4] = {world(a, half), world(b, half), world(b, -half), world(a, -half)};
                // u grows with distance around the contour in units of `size`, so a texture keeps
                // its scale on large and small contours alike; v goes from front to back.
                float u0 = along / size, u1 = (along + len) / size;
                float uv[4][2] = {{u0, 0}, {u1, 0}, {u1, 1}, {u0, 1}};
                // Glyph-plane outward normal (dy, −dx); x is mirrored in the world.
                mesh.quad(p, uv, Vec3{-dy, -dx, 0});
                along += len;
            }
        };
        // One normal formula serves both calls because holes run clockwise: the right-hand side of
        // an edge faces away from the solid in either case.
        wall(shape.outer);
        for (const Contour& h : shape.holes)
            wall(h);
    }
}

} // namespace mediagen
