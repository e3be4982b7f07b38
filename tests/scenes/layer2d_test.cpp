// Layers on a started engine whose renderer sends its GL calls nowhere: the quads, colours and
// glides a layer hands over are checked directly.

#include "data/texture.h"
#include "effects/layer2d.h"
#include "effects/layer2d_echo.h"
#include "engine/engine.h"
#include "engine/material.h"
#include "engine/screen_quad.h"
#include "platform/gl_table.h"
#include "tests/data/jpeg_fixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Layers made in a test body die before TearDown stops the engine, while the pictures live as long
// as the fixture, so a borrowed picture outlasts the layers that use it.
class LayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        startEngine(640, 480);
        useGlTable(nullGlTable());
    }
    void TearDown() override { stopEngine(); }

    // A picture the test owns (not in the texture cache, so no release frees it).
    Texture* picture(uint32_t width, uint32_t height) {
        pictures_.push_back(std::make_unique<Texture>(0));
        pictures_.back()->width = width;
        pictures_.back()->height = height;
        return pictures_.back().get();
    }

  private:
    // Held through pointers, so the addresses handed out stay valid when the vector grows.
    std::vector<std::unique_ptr<Texture>> pictures_;
};

// Positions are fractions of the viewport, and the corners run around the rectangle: (0,0), (1,0),
// (1,1), (0,1) for a full one. Callers draw first, if only for 0 seconds, so that the quad matches
// the layer's current place and size.
void expectCorner(const Layer2D& layer, int corner, float x, float y) {
    EXPECT_NEAR(layer.quad->positions[corner][0], x, 1e-6f) << "corner " << corner;
    EXPECT_NEAR(layer.quad->positions[corner][1], y, 1e-6f) << "corner " << corner;
    EXPECT_FLOAT_EQ(layer.quad->positions[corner][2], 2.1f);
}

TEST_F(LayerTest, GlidesPassTheirMidpointsAndStopAtTheirEnds) {
    // Pointers to members let one loop test all the glides: the method that starts it, the value
    // it moves and the flag that is set while it runs.
    struct Glide {
        const char* name;
        void (Layer2D::*start)(float, float, float);
        float Layer2D::*value;
        uint32_t bit;
    };
    const Glide glides[] = {
        {"alpha", &Layer2D::fadeAlpha, &Layer2D::alpha, kLayerFading},
        {"x", &Layer2D::glideX, &Layer2D::x, kLayerGlidingX},
        {"y", &Layer2D::glideY, &Layer2D::y, kLayerGlidingY},
        {"scale x", &Layer2D::glideScaleX, &Layer2D::scaleX, kLayerGlidingScaleX},
        {"scale y", &Layer2D::glideScaleY, &Layer2D::scaleY, kLayerGlidingScaleY},
        {"angle", &Layer2D::glideAngle, &Layer2D::angle, kLayerGlidingAngle},
    };
    for (const Glide& g : glides) {
        // One glide rises and one falls, because passing the target means something different in
        // each direction. Half-way through the 4 seconds, they stand at 1.0 and 0.5.
        for (auto [from, to] : {std::pair{0.25f, 1.75f}, std::pair{1.5f, -0.5f}}) {
            Layer2D layer;
            (layer.*g.start)(from, to, 4.0f);
            EXPECT_EQ(layer.*g.value, from) << g.name;
            EXPECT_TRUE(layer.flags & g.bit) << g.name;
            layer.draw(2.0f);
            EXPECT_FLOAT_EQ(layer.*g.value, (from + to) / 2) << g.name;
            layer.draw(2.5f); // past the end: lands on the target and stops
            EXPECT_EQ(layer.*g.value, to) << g.name;
            EXPECT_FALSE(layer.flags & g.bit) << g.name;
            // With the flag cleared, further time must not move the value beyond its target.
            layer.draw(1.0f);
            EXPECT_EQ(layer.*g.value, to) << g.name;
        }
    }
}

TEST_F(LayerTest, FadeStepsReachTheTargetExactlyAndStopOnlyPastIt) {
    Layer2D layer;
    layer.fadeAlpha(1.0f, 0.0f, 2.0f);
    // The speed is -0.5 per second, so each half second takes off 0.25. These numbers are exact in
    // binary, which is why the test can ask for equality.
    for (float expected : {0.75f, 0.5f, 0.25f, 0.0f}) {
        layer.draw(0.5f);
        EXPECT_EQ(layer.alpha, expected);
    }
    // exactly on the target is not past it: the fade still runs for one more step
    EXPECT_TRUE(layer.fading());
    layer.draw(0.5f);
    EXPECT_EQ(layer.alpha, 0.0f);
    EXPECT_FALSE(layer.fading());

    layer.fadeAlpha(1.0f, 0.0f, 2.0f);
    // A single step longer than the whole fade must not carry the opacity below 0.
    layer.draw(3.0f);
    EXPECT_EQ(layer.alpha, 0.0f);
    EXPECT_FALSE(layer.fading());

    layer.fadeAlpha(0.0f, 1.0f, 0.0f); // no duration: at the target at once
    EXPECT_EQ(layer.alpha, 1.0f);
    EXPECT_FALSE(layer.fading());
}

TEST_F(LayerTest, HiddenLayerKeepsItsGlidesFrozen) {
    Layer2D layer;
    layer.glideX(0.0f, 1.0f, 2.0f);
    layer.draw(0.5f);
    layer.hide();
    // Ten seconds would finish the glide several times over, but a hidden layer lets no time pass:
    // x stays at 0.25 and goes on from there once shown.
    layer.draw(10.0f);
    EXPECT_EQ(layer.x, 0.25f);
    layer.show();
    layer.draw(0.5f);
    EXPECT_EQ(layer.x, 0.5f);
}

TEST_F(LayerTest, DisplaySizeOneFillsTheViewportWhateverThePicture) {
    Layer2D layer;
    layer.shareTexture(picture(256, 128), 0, 0);
    // The picture is twice as wide as it is high, yet both sides must fill the viewport, so the
    // display size replaces the picture's own proportions.
    layer.setDisplaySize(1.0f);
    layer.draw(0.0f);
    expectCorner(layer, 0, 0, 0);
    expectCorner(layer, 1, 1, 0);
    expectCorner(layer, 2, 1, 1);
    expectCorner(layer, 3, 0, 1);
}

TEST_F(LayerTest, PlaceCornerAndPixelWindowMeasureAgainstTheVirtualScreen) {
    Layer2D layer;
    layer.shareTexture(picture(512, 128), 512, 128);
    // The bounds are inclusive: 0 to 325 covers 326 pixels, measured against a screen of 640 by
    // 480. The texture coordinates divide by the size less one instead, so pixel 325 of 512 lies
    // at 325/511.
    layer.setPixelWindow(0, 325, 0, 68);
    EXPECT_FLOAT_EQ(layer.baseWidth, 326.0f / 640.0f);
    EXPECT_FLOAT_EQ(layer.baseHeight, 69.0f / 480.0f);
    const float expected[4][2] = {
        {0, 0}, {325.0f / 511, 0}, {325.0f / 511, 68.0f / 127}, {0, 68.0f / 127}};
    for (int corner = 0; corner < 4; ++corner) {
        EXPECT_FLOAT_EQ(layer.quad->textureCoordinates[corner][0], expected[corner][0]);
        EXPECT_FLOAT_EQ(layer.quad->textureCoordinates[corner][1], expected[corner][1]);
    }
    layer.placeCorner(0.1f, 0.2f);
    layer.draw(0.0f);
    expectCorner(layer, 0, 0.1f, 0.2f);
    expectCorner(layer, 2, 0.1f + 326.0f / 640.0f, 0.2f + 69.0f / 480.0f);

    // This window counts in whole pictures, not pixels: two widths of 512 on a 640 screen give a
    // base width of 1.6, and the coordinate 2.0 makes the picture repeat.
    layer.setTextureWindow(0, 2, 0, 1); // two copies across a repeating picture
    EXPECT_FLOAT_EQ(layer.baseWidth, 2 * 512.0f / 640.0f);
    EXPECT_FLOAT_EQ(layer.quad->textureCoordinates[1][0], 2.0f);
}

TEST_F(LayerTest, OpacityGoesToTheColourAsTheBlendModeNeeds) {
    struct Case {
        int32_t mode;
        float expectedRed;
    };
    // The alpha modes leave the red at 0.2 and carry the opacity in the colour's alpha alone. The
    // other two must have the opacity in the red as well, so 0.5 replaces the 0.2.
    for (Case c : {Case{kBlendAlpha, 0.2f}, Case{kBlendAlphaAdd, 0.2f},
                   Case{kBlendInverseMultiply, 0.5f}, Case{kBlendDestAdd, 0.5f}}) {
        Layer2D layer;
        layer.material->colour = {0.2f, 0.3f, 0.4f, 1.0f};
        layer.material->setBlendMode(c.mode);
        // A fade from 0.5 to 0.5 simply holds the layer at half opacity.
        layer.fadeAlpha(0.5f, 0.5f, 1.0f);
        layer.draw(0.0f);
        EXPECT_EQ(layer.material->colour.r, c.expectedRed) << c.mode;
        EXPECT_EQ(layer.material->colour.a, 0.5f) << c.mode;
    }
}

TEST_F(LayerTest, RotationTurnsTheRectangleOrPutsTheCornersOnACircle) {
    const float quarter = 3.14159265f / 2;
    Layer2D rigid;
    rigid.baseWidth = 0.4f;
    rigid.baseHeight = 0.2f;
    rigid.angle = quarter;
    // Around the centre (0.5, 0.5), corner 0 starts at an offset of (-0.2, -0.1) and ends at
    // (-0.1, 0.2), which gives (0.4, 0.7).
    rigid.draw(0.0f);
    // a quarter turn swaps the half sizes 0.2 and 0.1
    expectCorner(rigid, 0, 0.4f, 0.7f);
    expectCorner(rigid, 1, 0.4f, 0.3f);
    expectCorner(rigid, 2, 0.6f, 0.3f);
    expectCorner(rigid, 3, 0.6f, 0.7f);

    Layer2D circle;
    // In this mode the rectangle's size sets only the radius, half its diagonal, here about 0.224.
    circle.rotationMode = 0;
    circle.baseWidth = 0.4f;
    circle.baseHeight = 0.2f;
    circle.angle = quarter;
    circle.draw(0.0f);
    const float r = std::sqrt(0.2f * 0.2f + 0.1f * 0.1f);
    for (int corner = 0; corner < 4; ++corner) {
        const float dx = circle.quad->positions[corner][0] - 0.5f;
        const float dy = circle.quad->positions[corner][1] - 0.5f;
        EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), r, 1e-6f);
    }
    // Corner 0 lies 135 degrees on from the layer's angle. A quarter turn brings it to 225
    // degrees, about (0.342, 0.342).
    const float phi = quarter + 3.14159265f * 0.75f;
    expectCorner(circle, 0, 0.5f + r * std::cos(phi), 0.5f + r * std::sin(phi));
}

TEST_F(LayerTest, CopyBorrowsThePictureAndTakesEverythingButTheAngle) {
    Texture* shared = picture(512, 128);
    auto original = std::make_unique<Layer2D>();
    original->shareTexture(shared, 512, 128);
    original->setPixelWindow(48, 156, 12, 118);
    original->glideX(0.1f, 0.9f, 4.0f);
    original->glideAngle(1.0f, 2.0f, 4.0f);
    original->material->setBlendMode(kBlendAlphaAdd);

    Layer2D copy;
    // The copy shares the picture instead of loading it again, and the borrowed flag records that
    // it is not the owner. The glide along x comes along too, so two of its 4 seconds take the
    // copy from 0.1 to 0.5.
    copy.copyFrom(*original);
    EXPECT_EQ(copy.texture, shared);
    EXPECT_TRUE(copy.flags & kLayerBorrowedTexture);
    EXPECT_EQ(copy.material->texture1, shared);
    EXPECT_EQ(copy.material->blendMode, kBlendAlphaAdd);
    EXPECT_EQ(copy.baseWidth, original->baseWidth);
    EXPECT_EQ(copy.quad->textureCoordinates[2][0], original->quad->textureCoordinates[2][0]);
    EXPECT_EQ(copy.angle, 0.0f);
    copy.draw(2.0f);
    EXPECT_FLOAT_EQ(copy.x, 0.5f);
    EXPECT_EQ(copy.angle, 0.0f); // the angle bit came along, its values did not
}

TEST_F(LayerTest, MaskThatCannotBeAppliedIsReported) {
    Layer2D layer;
    layer.shareTexture(picture(4, 4), 0, 0); // not in the cache: no mask can apply
    // The capture has to start before the call, and the message is searched for within the output,
    // so other lines there do no harm.
    testing::internal::CaptureStderr();
    layer.setMask("Datas\\missing.raw");
    EXPECT_NE(testing::internal::GetCapturedStderr().find(
                  "Impossible to Open mask Datas\\missing.raw !! Fucking Fucker."),
              std::string::npos);
}

TEST_F(LayerTest, EchoStaggersItsCopiesAndSplitsTheOpacity) {
    // The process number in the name keeps test runs at the same time from writing to one file.
    const std::string file = testing::TempDir() + "echo-" + std::to_string(getpid()) + ".jpg";
    const std::vector<uint8_t> jpeg = encodeJpeg(gradient(64, 32), 64, 32, 3);
    // The stream is a temporary, so the file is closed at the end of this statement and complete
    // before the echo reads it.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(jpeg.data()),
               static_cast<std::streamsize>(jpeg.size()));

    Layer2DEcho echo(4, file.c_str(), TextureFlags::Linear, 0, 0);
    Texture* picture = echo.layers[0]->texture;
    ASSERT_NE(picture, nullptr);
    EXPECT_FLOAT_EQ(echo.layers[0]->baseWidth, 64.0f / 640.0f);
    // The opacity is shared out, 1.0 / 4 = 0.25 for each layer, and each later copy takes half a
    // second longer: 2, 2.5, 3 and 3.5 seconds. Only the first layer owns the picture; the others
    // borrow it.
    echo.fadeAll(0.0f, 1.0f, 2.0f);
    for (int i = 0; i < 4; ++i) {
        Layer2D& layer = *echo.layers[i];
        EXPECT_EQ(layer.texture, picture);
        EXPECT_EQ(layer.baseHeight, 32.0f / 480.0f);
        EXPECT_TRUE(layer.flags & kLayerCallerBatches);
        EXPECT_EQ(i == 0, !(layer.flags & kLayerBorrowedTexture));
        EXPECT_EQ(layer.targetAlpha, 0.25f);
        // seconds + i x (2 - 1) x seconds / 4
        EXPECT_FLOAT_EQ(layer.speedAlpha, 0.25f / (2.0f + i * 0.5f));
    }
    // After 2.25 seconds the first layer's 2 are over but the second's 2.5 are not, and the echo
    // counts as fading while one of its layers still is.
    echo.drawAll(2.25f);
    EXPECT_FALSE(echo.layers[0]->fading());
    EXPECT_TRUE(echo.layers[1]->fading());
    EXPECT_TRUE(echo.isFading());
    echo.drawAll(10.0f);
    EXPECT_FALSE(echo.isFading());
}

// A layer whose blend scales what it adds by its opacity is left out at opacity 0 (the picture
// would not change); additive, multiplying and opaque layers, and a layer whose second texture
// adds its own alpha, are drawn whatever their opacity.
int g_draws = 0;

TEST_F(LayerTest, AFullyTransparentLayerIsDrawnOnlyWhereItWouldShow) {
    GlTable counting = nullGlTable();
    // The lambda captures nothing, as a plain function pointer requires, so the count is kept in a
    // global.
    counting.drawArrays = [](GLenum, GLint, GLsizei) { ++g_draws; };
    useGlTable(counting);
    struct Case {
        int32_t mode;
        bool secondTexture;
        float alpha;
        bool drawn;
    };
    // Only an opacity of exactly 0 leaves a layer out: at 0.01 the same blend mode is drawn. The
    // last row differs from the first only in its second texture, which is enough to have it
    // drawn.
    const Case cases[] = {
        {kBlendAlpha, false, 0.0f, false},
        {kBlendAlphaAdd, false, 0.0f, false},
        {kBlendInverseMultiply, false, 0.0f, false},
        {kBlendDestAdd, false, 0.0f, false},
        {kBlendAlpha, false, 0.01f, true},
        {kBlendAdd, false, 0.0f, true},
        {kBlendMultiply, false, 0.0f, true},
        {kBlendNone, false, 0.0f, true},
        {kBlendAlpha, true, 0.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", alpha " << c.alpha
                                        << (c.secondTexture ? ", second texture" : ""));
        Layer2D layer;
        layer.material->blendMode = c.mode;
        if (c.secondTexture) layer.material->setTexture2(picture(4, 4));
        layer.alpha = c.alpha;
        // Reset right before the draw, so that only this layer's own call is counted.
        g_draws = 0;
        layer.draw(0.0f);
        EXPECT_EQ(g_draws, c.drawn ? 1 : 0);
        // Detaches the fixture's picture before the layer and its material are destroyed.
        layer.material->setTexture2(nullptr);
    }
    // Puts the silent table back, so that nothing drawn after the test is counted.
    useGlTable(nullGlTable());
}

} // namespace
