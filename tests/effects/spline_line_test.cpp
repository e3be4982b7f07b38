// The spline line: where the curve runs between its control points, and the segments, colours
// and line state one draw hands to the renderer.

#include "effects/spline_line.h"
#include "tests/pipeline/pipeline_fixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;

// Control point i at (i, 10 i, -i), so a curve point names its place along the row.
SplineLine rowOfPoints(int count, int segments) {
    SplineLine line(count, segments);
    for (int i = 0; i < line.pointCount(); ++i)
        line.setPoint(i, static_cast<float>(i), 10.0f * i, -1.0f * i);
    return line;
}

TEST(SplineLine, RunsThroughTheInnerPointsAndNeverReadsPastTheLast) {
    struct Case {
        const char* what;
        int points;
        float t;
        float expectedX; // the curve's place along the row of points
    };
    const Case cases[] = {
        {"four points: the whole curve sits on point 1", 4, 0.0f, 1.0f},
        {"four points, any t", 4, 0.7f, 1.0f},
        {"four points, t = 1", 4, 1.0f, 1.0f},
        {"fewer than four points are raised to four", 2, 0.5f, 1.0f},
        {"six points at the middle: exactly point 2", 6, 0.5f, 2.0f},
        {"thirteen points start at point 1", 13, 0.0f, 1.0f},
        {"... and end at point n - 3", 13, 1.0f, 10.0f},
        {"a hair past the end stays on the last segment", 13, 1.0000001f, 10.0f},
        {"a hair before the start stays on the first", 13, -0.0000001f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SplineLine line = rowOfPoints(c.points, 8);
        EXPECT_EQ(line.pointCount(), std::max(c.points, 4));
        const SplinePoint p = line.evaluate(c.t);
        EXPECT_NEAR(p.x, c.expectedX, 1e-5f);
        EXPECT_NEAR(p.y, 10.0f * c.expectedX, 1e-4f);
        EXPECT_NEAR(p.z, -c.expectedX, 1e-5f);
        EXPECT_EQ(p.a, 1.0f) << "control points start white";
    }
    // colours follow the points like positions do
    SplineLine line = rowOfPoints(6, 8);
    line.setPointColour(2, {0.5f, 0.25f, 0.0f, 0.75f});
    const SplinePoint p = line.evaluate(0.5f);
    EXPECT_FLOAT_EQ(p.r, 0.5f);
    EXPECT_FLOAT_EQ(p.g, 0.25f);
    EXPECT_FLOAT_EQ(p.b, 0.0f);
    EXPECT_FLOAT_EQ(p.a, 0.75f);
    EXPECT_FLOAT_EQ(p.x, 2.0f) << "the colour leaves the position alone";
}

struct Segment {
    float colour[2][4];
    float end[2][3];
};

// The segments of the last line batch, from "color r g b a" and "vertex3 x y z" calls.
std::vector<Segment> recordedSegments() {
    std::vector<Segment> segments;
    int half = 0;
    for (const std::string& call : recordedCalls()) {
        float v[4];
        if (std::sscanf(call.c_str(), "color %f %f %f %f", &v[0], &v[1], &v[2], &v[3]) == 4) {
            if (half == 0) segments.emplace_back();
            std::copy(v, v + 4, segments.back().colour[half]);
        } else if (std::sscanf(call.c_str(), "vertex3 %f %f %f", &v[0], &v[1], &v[2]) == 3) {
            std::copy(v, v + 3, segments.back().end[half]);
            half = 1 - half;
        }
    }
    return segments;
}

// The line batch's state calls up to its end (depth, blend, begin, end).
std::vector<std::string> lineState() {
    std::vector<std::string> state;
    for (const std::string& call : recordedState()) {
        const bool wanted = call.rfind("depth", 0) == 0 ||
                            call.find("DEPTH_TEST") != std::string::npos ||
                            call.rfind("blendFunc", 0) == 0 || call.rfind("begin", 0) == 0;
        if (wanted) state.push_back(call);
        if (call == "end") {
            state.push_back(call);
            break;
        }
    }
    return state;
}

using SplineLineDrawTest = PipelineTest;

// The line alone in a line batch.
void draw(SplineLine& line) {
    line.beginBatch();
    line.addSegments();
    renderer().endBatch();
}

TEST_F(SplineLineDrawTest, AScreenLineFadesAlongJoinedSegmentsFromStartToEndColour) {
    SplineLine line(13, 4);
    line.screenSpace = 1;
    for (int i = 0; i < line.pointCount(); ++i)
        line.setPoint(i, (i - 1) * 0.1f, 0.5f, 0.0f); // point 1 at the left edge
    line.setPointColour(5, {1.0f, 0.5f, 1.0f, 1.0f});
    line.startColour = {1, 1, 1, 1};
    line.endColour = {0, 0, 0, 0};
    draw(line);
    EXPECT_THAT(lineState(), ElementsAre("depthMask false", "disable GL_DEPTH_TEST",
                                         "blendFunc GL_SRC_ALPHA GL_ONE", "begin GL_LINES", "end"));

    const std::vector<Segment> segments = recordedSegments();
    ASSERT_EQ(segments.size(), 4u);
    // from point 1 (x 0) to point 10 (x 0.9 of the 639-pixel width), on the middle row
    EXPECT_FLOAT_EQ(segments.front().end[0][0], 0.0f);
    EXPECT_NEAR(segments.back().end[1][0], 0.9f * 639, 1e-3f);
    for (const Segment& s : segments) {
        EXPECT_FLOAT_EQ(s.end[0][1], 239.5f);
        EXPECT_FLOAT_EQ(s.end[1][1], 239.5f);
    }
    EXPECT_THAT(segments.front().colour[0], ElementsAre(1, 1, 1, 1));
    for (int c = 0; c < 4; ++c)
        EXPECT_NEAR(segments.back().colour[1][c], 0.0f, 1e-6f) << "the end colour, up to rounding";
    for (size_t i = 1; i < segments.size(); ++i) {
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(segments[i].end[0][c], segments[i - 1].end[1][c]) << i;
            EXPECT_EQ(segments[i].colour[0][c], segments[i - 1].colour[1][c]) << i;
        }
    }
    // the middle of the curve (t = 0.5, control point 5.5 in, gradient 0.5) carries the
    // tinted point's colour: green pulled down around it
    EXPECT_NEAR(segments[1].colour[1][0], 0.5f, 1e-6f);
    EXPECT_LT(segments[1].colour[1][1], 0.5f);
    EXPECT_GT(segments[1].colour[1][1], 0.25f);
}

TEST_F(SplineLineDrawTest, LinesOfOneLookShareOneBatchInTheirOrder) {
    SplineLine lines[2] = {{4, 2}, {4, 3}};
    for (int k = 0; k < 2; ++k) {
        lines[k].screenSpace = 1;
        for (int i = 0; i < 4; ++i)
            lines[k].setPoint(i, i * 0.25f, 0.25f + 0.5f * k, 0.0f); // the second one lower
    }
    lines[0].beginBatch();
    for (SplineLine& line : lines)
        line.addSegments();
    renderer().endBatch();
    EXPECT_THAT(lineState(), ElementsAre("depthMask false", "disable GL_DEPTH_TEST",
                                         "blendFunc GL_SRC_ALPHA GL_ONE", "begin GL_LINES", "end"));
    const std::vector<std::string> calls = recordedCalls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "begin GL_LINES"), 1);
    const std::vector<Segment> segments = recordedSegments();
    ASSERT_EQ(segments.size(), 5u);
    EXPECT_FLOAT_EQ(segments[1].end[0][1], 0.75f * 479) << "the first line's two, at the top";
    EXPECT_FLOAT_EQ(segments[2].end[0][1], 0.25f * 479) << "then the second line's three";
}

TEST_F(SplineLineDrawTest, ASceneLineIsProjectedThroughTheCameraAndDepthTestedOnRequest) {
    // a straight row across the view, 50 in front of the camera at (0, 0, 100)
    SplineLine line(6, 3);
    for (int i = 0; i < line.pointCount(); ++i)
        line.setPoint(i, (i - 1) * 30.0f - 30.0f, 0.0f, 50.0f);
    line.depthTest = 1;
    line.blendMode = kBlendAdd;
    setCurrentScene(scene.get());
    draw(line);
    EXPECT_THAT(lineState(), ElementsAre("depthMask false", "enable GL_DEPTH_TEST",
                                         "blendFunc GL_ONE GL_ONE", "begin GL_LINES", "end"));
    const std::vector<Segment> segments = recordedSegments();
    ASSERT_EQ(segments.size(), 3u);
    // depth 50 with a 90-degree view: x = -30 ... 30 spans 60/100 of the half width (319.5),
    // mirrored (the camera looks along -z); the row sits on the middle line at 1/depth
    EXPECT_NEAR(segments.front().end[0][0], 319.5f + 0.6f * 319.5f, 1e-2f);
    EXPECT_NEAR(segments.back().end[1][0], 319.5f - 0.6f * 319.5f, 1e-2f);
    for (const Segment& s : segments) {
        EXPECT_NEAR(s.end[0][1], 239.5f, 1e-3f);
        EXPECT_NEAR(s.end[0][2], -1.0f / 50, 1e-6f);
    }
}

} // namespace
