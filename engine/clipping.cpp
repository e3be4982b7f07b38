/*
 * Cuts faces and line segments down to what the camera or viewport can show. A face is gathered
 * into a working polygon, cut against one boundary after another, and turned back into a face at
 * the end: the input itself if nothing was cut, a pool copy if something was, or null if fewer
 * than three points remain. The clip flags already stored in the vertices choose which boundaries
 * are tried, so vertices must be projected before a face comes here. Lines are cut by moving their
 * two ends.
 */
#include "engine/clipping.h"

#include "engine/camera.h"
#include "engine/polygon_copies.h"
#include "engine/projection.h"
#include "engine/record_pools.h"

namespace {

// A corner of the polygon being cut: a kept corner of the input, or a new point.
struct ClipPoint {
    Corner* source; // the input's corner while the point is one of its own
    Vec3 world;
    Rgba colour;
    float uv[4]; // first and second texture pairs
    float screenX, screenY, depth;
    uint32_t flags;
    uint32_t edge; // the edge from this point to the next carries an edge flag
};

// Room for any convex polygon the pools can hold, twice: each cut writes the other buffer.
struct ClipPolygon {
    ClipPoint buffers[2][kMaxPolygonCorners];
    int current = 0;
    uint32_t count = 0;
    // Set by the first real cut; while false, finish can hand back the input face without taking
    // pool records.
    bool changed = false;

    ClipPoint* points() { return buffers[current]; }
    const ClipPoint* points() const { return buffers[current]; }
};

// Copies the corners into the working buffer so cuts leave the input face and its shared vertices
// alone. Bit i of the face's edge flags belongs to the edge from corner i to the next.
void gatherPoints(const Face& face, ClipPolygon& polygon) {
    polygon.count = face.cornerCount < kMaxPolygonCorners ? face.cornerCount : kMaxPolygonCorners;
    ClipPoint* points = polygon.points();
    for (uint32_t i = 0; i < polygon.count; ++i) {
        Corner* corner = face.corners[i];
        const Vertex& v = *corner->vertex;
        points[i] = {corner,
                     v.world,
                     v.colour,
                     {corner->u1, corner->v1, corner->u2, corner->v2},
                     v.screenX,
                     v.screenY,
                     v.depth,
                     v.clipFlags,
                     (face.edgeFlags >> i) & 1u};
    }
}

inline float lerp(float a, float b, float t) { return a + (b - a) * t; }

// Blends everything a corner carries at fraction t from p to q. The null source marks the point as
// new for materialise, and its flags and edge start at zero for the caller to fill in.
ClipPoint interpolated(const ClipPoint& p, const ClipPoint& q, float t) {
    ClipPoint out{};
    out.source = nullptr;
    out.world = {lerp(p.world.x, q.world.x, t), lerp(p.world.y, q.world.y, t),
                 lerp(p.world.z, q.world.z, t)};
    out.colour = {lerp(p.colour.r, q.colour.r, t), lerp(p.colour.g, q.colour.g, t),
                  lerp(p.colour.b, q.colour.b, t), lerp(p.colour.a, q.colour.a, t)};
    for (int i = 0; i < 4; ++i)
        out.uv[i] = lerp(p.uv[i], q.uv[i], t);
    out.screenX = lerp(p.screenX, q.screenX, t);
    out.screenY = lerp(p.screenY, q.screenY, t);
    out.depth = lerp(p.depth, q.depth, t);
    return out;
}

// One walk over the polygon's edges against "distance ≥ 0 is inside". `place` finishes a
// new point (projection or screen coordinate). Kept points keep their edge flag; an entry
// point carries the flag of the edge it lies on; the exit point starts the unflagged edge
// along the boundary.
template <typename Distance, typename Place>
void clipAgainst(ClipPolygon& polygon, Distance distance, Place place) {
    const ClipPoint* in = polygon.points();
    float d[kMaxPolygonCorners];
    bool anyOutside = false;
    for (uint32_t i = 0; i < polygon.count; ++i) {
        d[i] = distance(in[i]);
        anyOutside |= d[i] < 0;
    }
    // Nothing is written when no point is outside, so the current buffer and `changed` stay as
    // they were. A distance of exactly 0 counts as inside.
    if (!anyOutside) return;
    // The output goes to the other buffer because `in` is still read while points are pushed; the
    // switch comes after the walk.
    ClipPoint* out = polygon.buffers[polygon.current ^ 1];
    uint32_t count = 0;
    auto push = [out, &count](const ClipPoint& point) {
        // Points past the buffer's end are dropped.
        if (count < kMaxPolygonCorners) out[count++] = point;
    };
    // A triangle with distances 3, 1 and -1 keeps its first two points, gains one cut halfway
    // along the second edge (1 / 2) and one a quarter along the third (-1 / -4), and leaves as a
    // quad.
    for (uint32_t i = 0; i < polygon.count; ++i) {
        const uint32_t j = i + 1 == polygon.count ? 0 : i + 1;
        const ClipPoint& p = in[i];
        const ClipPoint& q = in[j];
        const float dp = d[i], dq = d[j];
        if (dp >= 0) push(p);
        if ((dp >= 0) != (dq >= 0)) {
            // The two distances lie on different sides of the test, so the divisor cannot be zero
            // and t stays within 0 to 1.
            ClipPoint cut = interpolated(p, q, dp / (dp - dq));
            place(cut, p, q);
            cut.edge = dp >= 0 ? 0u : p.edge;
            push(cut);
        }
    }
    polygon.current ^= 1;
    polygon.count = count;
    polygon.changed = true;
}

// The union of the points' flags: a boundary whose bit is missing here has no point marked outside
// it and needs no cut.
uint32_t flagsOf(const ClipPolygon& polygon) {
    uint32_t flags = 0;
    for (uint32_t i = 0; i < polygon.count; ++i)
        flags |= polygon.points()[i].flags;
    return flags;
}

void projectClipPoint(const ProjectionView& view, ClipPoint& point) {
    Vertex scratch;
    // The scratch vertex starts with the interpolated screen position, so that remains if
    // projectPoint does not write one.
    scratch.screenX = point.screenX;
    scratch.screenY = point.screenY;
    projectPoint(view, point.world, scratch);
    point.screenX = scratch.screenX;
    point.screenY = scratch.screenY;
    point.depth = scratch.depth;
    point.flags = scratch.clipFlags;
}

// Cuts in world space and leaves new points unprojected, with zero flags; materialise projects
// them once all cuts are done.
void clipToPlane(ClipPolygon& polygon, const Plane& plane) {
    clipAgainst(
        polygon,
        [&plane](const ClipPoint& p) { return dot(plane.normal, p.world) - plane.distance; },
        [](ClipPoint&, const ClipPoint&, const ClipPoint&) {});
}

// The polygon as a pool copy: kept corners are shared, new points get a corner and vertex.
Face* materialise(RecordPools& pools, Face& face, const ClipPolygon& polygon,
                  const ProjectionView* view) {
    Face* copy = takeCopyFace(pools, face, polygon.count);
    for (uint32_t i = 0; i < polygon.count; ++i) {
        const ClipPoint& point = polygon.points()[i];
        // Bits are set by the point's place in the cut polygon, which can differ from its corner's
        // place in the input.
        copy->edgeFlags |= point.edge << i;
        if (point.source) {
            attachCorner(*copy, i, point.source);
            continue;
        }
        Vertex* vertex = pools.takeVertex();
        vertex->world = point.world;
        vertex->colour = point.colour;
        vertex->screenX = point.screenX;
        vertex->screenY = point.screenY;
        vertex->depth = point.depth;
        // A depth of zero gives an inverse of zero instead of a division by zero.
        vertex->inverseDepth = point.depth != 0 ? 1.0f / point.depth : 0.0f;
        vertex->clipFlags = point.flags;
        // One use, for the single corner made for this vertex below.
        vertex->useCount = 1;
        // With a view the world position is projected afresh, replacing the interpolated screen
        // values, and the stamp marks the vertex as done for this frame. Without one the
        // interpolated values are final.
        if (view) {
            projectPoint(*view, point.world, *vertex);
            vertex->frameStamp = view->frame;
        }
        Corner* corner = pools.takeCorner();
        corner->vertex = vertex;
        corner->u1 = point.uv[0];
        corner->v1 = point.uv[1];
        corner->u2 = point.uv[2];
        corner->v2 = point.uv[3];
        corner->useCount = 0;
        attachCorner(*copy, i, corner);
    }
    return copy;
}

Face* finish(RecordPools& pools, Face& face, const ClipPolygon& polygon,
             const ProjectionView* view) {
    // Fewer than three points enclose no area, so the face is gone.
    if (polygon.count < 3) return nullptr;
    if (!polygon.changed) return &face;
    return materialise(pools, face, polygon, view);
}

// Near plane first; false when every point lies behind it.
bool cutNearPlane(ClipPolygon& polygon, const Camera& camera, const ProjectionView& view) {
    // Counts by the stored flags, not by plane distances, so a face wholly in front returns
    // without any cut.
    uint32_t behind = 0;
    for (uint32_t i = 0; i < polygon.count; ++i)
        behind += (polygon.points()[i].flags & kClipNear) != 0;
    if (behind == 0) return true;
    if (behind == polygon.count) return false;
    clipAgainst(
        polygon,
        [&camera](const ClipPoint& p) {
            const Plane& plane = camera.clipPlanes[kPlaneNear];
            return dot(plane.normal, p.world) - plane.distance;
        },
        [&view](ClipPoint& cut, const ClipPoint&, const ClipPoint&) {
            // Projected at once, because clipFace reads the flags of the new points to choose the
            // screen edges to cut.
            projectClipPoint(view, cut);
        });
    return true;
}

} // namespace

// Cuts away just the part behind the near plane; whatever reaches past the screen edges stays in
// the result.
Face* clipFaceToNearPlane(RecordPools& pools, Face& face, const Camera& camera,
                          const ProjectionView& view) {
    ClipPolygon polygon;
    gatherPoints(face, polygon);
    if (!cutNearPlane(polygon, camera, view)) return nullptr;
    return finish(pools, face, polygon, &view);
}

Face* clipFace(RecordPools& pools, Face& face, const Camera& camera, const ProjectionView& view) {
    ClipPolygon polygon;
    gatherPoints(face, polygon);
    if (!cutNearPlane(polygon, camera, view)) return nullptr;
    // The screen edges in the order left, right, top, bottom, for the flags present.
    static const struct {
        uint32_t flag;
        int plane;
    } kEdges[] = {{kClipLeft, kPlaneLeft},
                  {kClipRight, kPlaneRight},
                  {kClipAbove, kPlaneTop},
                  {kClipBelow, kPlaneBottom}};
    // Collected after the near cut, which removes points along with their flags and adds new ones
    // with their own. The set stays fixed during the side cuts; a plane that no longer has a point
    // outside it leaves the polygon unchanged.
    const uint32_t flags = flagsOf(polygon);
    for (const auto& edge : kEdges) {
        if (flags & edge.flag) clipToPlane(polygon, camera.clipPlanes[edge.plane]);
    }
    return finish(pools, face, polygon, &view);
}

// Works on screen coordinates alone, with y growing upwards, and needs the vertices' screen
// positions and clip flags set beforehand. With centreX and scaleX both 320 the edges are 0 and
// 640; an edge from x = -100 to 300 is cut at t = -100 / -400 = 0.25, which is x = 0, and colour
// and texture coordinates are taken at the same quarter.
Face* clipQuadToViewport(RecordPools& pools, Face& face, const Viewport& viewport) {
    ClipPolygon polygon;
    gatherPoints(face, polygon);
    const float left = viewport.centreX - viewport.scaleX;
    const float right = viewport.centreX + viewport.scaleX;
    const float top = viewport.centreY + viewport.scaleY;
    const float bottom = viewport.centreY - viewport.scaleY;
    const uint32_t flags = flagsOf(polygon);
    auto placeX = [](float x) {
        // Writes the boundary's exact coordinate over the interpolated one, so rounding cannot
        // leave the new point slightly off the edge.
        return [x](ClipPoint& cut, const ClipPoint&, const ClipPoint&) { cut.screenX = x; };
    };
    auto placeY = [](float y) {
        return [y](ClipPoint& cut, const ClipPoint&, const ClipPoint&) { cut.screenY = y; };
    };
    if (flags & kClipLeft) {
        clipAgainst(
            polygon, [left](const ClipPoint& p) { return p.screenX - left; }, placeX(left));
    }
    if (flags & kClipRight) {
        clipAgainst(
            polygon, [right](const ClipPoint& p) { return right - p.screenX; }, placeX(right));
    }
    if (flags & kClipAbove) {
        clipAgainst(
            polygon, [top](const ClipPoint& p) { return top - p.screenY; }, placeY(top));
    }
    if (flags & kClipBelow) {
        clipAgainst(
            polygon, [bottom](const ClipPoint& p) { return p.screenY - bottom; }, placeY(bottom));
    }
    // No view is passed, since projecting the world positions would overwrite the screen
    // coordinates just cut.
    return finish(pools, face, polygon, nullptr);
}

namespace {

// Moves `end` along the segment from `other` onto the line where distance(end) = 0.
void moveOnto(LinePoint& end, const LinePoint& other, float dEnd, float dOther) {
    // For an end at distance -1 and the other at 3, t is -1 / -4 = 0.25: the end moves a quarter
    // of the way and lands on the boundary.
    const float t = dEnd / (dEnd - dOther);
    end.x = lerp(end.x, other.x, t);
    end.y = lerp(end.y, other.y, t);
    end.z = lerp(end.z, other.z, t);
    end.colour = {lerp(end.colour.r, other.colour.r, t), lerp(end.colour.g, other.colour.g, t),
                  lerp(end.colour.b, other.colour.b, t), lerp(end.colour.a, other.colour.a, t)};
}

// Returns false when both ends are outside. Past that check at most one end is, so only one of the
// two moves can run and both distances are still valid for it.
template <typename Distance> bool clipLineAgainst(LinePoint& a, LinePoint& b, Distance distance) {
    const float da = distance(a), db = distance(b);
    if (da < 0 && db < 0) return false;
    if (da < 0) moveOnto(a, b, da, db);
    if (db < 0) moveOnto(b, a, db, da);
    return true;
}

} // namespace

// Shortens the line in place, each edge measuring the ends as the previous one left them. On a 640
// by 480 viewport starting at 0, a line from (-100, 400) to (100, 600) is first cut to (0, 500),
// then rejected because both ends lie above 480. The ends may therefore have moved even when the
// result is false.
bool clipLine2D(LinePoint& a, LinePoint& b, const Viewport& viewport) {
    const float left = viewport.centreX - viewport.scaleX;
    const float right = viewport.centreX + viewport.scaleX;
    const float top = viewport.centreY + viewport.scaleY;
    const float bottom = viewport.centreY - viewport.scaleY;
    if (!clipLineAgainst(a, b, [left](const LinePoint& p) { return p.x - left; })) return false;
    if (!clipLineAgainst(a, b, [right](const LinePoint& p) { return right - p.x; })) return false;
    if (!clipLineAgainst(a, b, [top](const LinePoint& p) { return top - p.y; })) return false;
    return clipLineAgainst(a, b, [bottom](const LinePoint& p) { return p.y - bottom; });
}

// Cuts in world space at the near plane, projects both ends, then cuts on the screen. The near cut
// must come before the projection, whose division by depth has no meaning for an end behind the
// camera.
bool clipLine3D(Vec3 a, Vec3 b, Rgba colourA, Rgba colourB, const Camera& camera,
                const ProjectionView& view, LinePoint& outA, LinePoint& outB) {
    const Plane& near = camera.clipPlanes[kPlaneNear];
    const float da = dot(near.normal, a) - near.distance;
    const float db = dot(near.normal, b) - near.distance;
    if (da < 0 && db < 0) return false;
    // Changes the function's own copies of position and colour; the caller's values stay as they
    // are.
    auto cut = [](Vec3& end, Rgba& colour, Vec3 other, Rgba otherColour, float dEnd, float dOther) {
        const float t = dEnd / (dEnd - dOther);
        end = end + (other - end) * t;
        colour = {lerp(colour.r, otherColour.r, t), lerp(colour.g, otherColour.g, t),
                  lerp(colour.b, otherColour.b, t), lerp(colour.a, otherColour.a, t)};
    };
    if (da < 0) cut(a, colourA, b, colourB, da, db);
    if (db < 0) cut(b, colourB, a, colourA, db, da);
    Vertex pa, pb;
    projectPoint(view, a, pa);
    projectPoint(view, b, pb);
    // A last guard for an end that the projection still marks as too near; the outputs are then
    // left unwritten.
    if ((pa.clipFlags | pb.clipFlags) & kClipNear) return false;
    // The negated inverse depth makes nearer points smaller: -0.5 at depth 2, -0.01 at depth 100.
    // Unlike depth itself it varies linearly across the screen, so clipLine2D may interpolate it.
    outA = {pa.screenX, pa.screenY, -pa.inverseDepth, colourA};
    outB = {pb.screenX, pb.screenY, -pb.inverseDepth, colourB};
    // Built from the view's own scale and centre, so the edges match the projection just used;
    // clipLine2D reads only those four values.
    const Viewport screen{0, 0, view.scaleX, view.scaleY, view.centreX, view.centreY};
    return clipLine2D(outA, outB, screen);
}
