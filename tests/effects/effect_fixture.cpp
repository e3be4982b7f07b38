/*
 * Gives effect tests a running engine, a small archive built in memory and a way to read back what
 * was drawn. SetUp starts the engine, swaps in the recording GL table, opens the archive and
 * clears the log, so a test sees only its own calls. The read-back functions then search that log
 * as text and turn matching lines into numbers, screen positions or counts.
 */
#include "tests/effects/effect_fixture.h"

#include "data/archive_manager.h"
#include "data/byte_source.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "platform/gl_table.h"
#include "tests/data/jpeg_fixture.h"
#include "tools/gtz/gtz_writer.h"

#include <sstream>

namespace {

// drawnCorners divides by these, so the last pixel maps to exactly 1 and not to 639/640.
constexpr float kLastColumn = 639.0f, kLastRow = 479.0f;

gtz::PackFile picture(const std::string& name, unsigned width, unsigned height) {
    return {name, name, 0, encodeJpeg(gradient(width, height), width, height, 3)};
}

// Builds Datas/2d, Datas/meshes/neurones and Datas/meshes/Couple. Sizes matter: the overlay tests
// work out strip corners from the 64 × 32 picture.
std::vector<uint8_t> effectPictures() {
    gtz::PackDirectory twoD{
        "2d", {picture("BruitPeloche.jpg", 32, 32), picture("GPic1.jpg", 64, 32)}, {}};
    gtz::PackDirectory neurones{"neurones",
                                {picture("BFlare.jpg", 64, 64), picture("FlarePart.jpg", 64, 16),
                                 picture("lens1.jpg", 32, 32), picture("lens2.jpg", 32, 32),
                                 picture("lens3.jpg", 32, 32), picture("lens4.jpg", 32, 32),
                                 picture("lens5.jpg", 32, 32)},
                                {}};
    gtz::PackDirectory couple{"Couple",
                              {picture("petal3D.jpg", 8, 8),
                               picture("shadow.jpg", 8, 8),
                               picture("petal.jpg", 8, 8),
                               picture("VentP.jpg", 8, 8),
                               picture("Bruine.jpg", 8, 8),
                               {"petal3D.raw", "petal3D.raw", 0, std::vector<uint8_t>(64, 255)}},
                              {}};
    return gtz::writeContainer({{"Datas", {}, {twoD, {"meshes", {}, {neurones, couple}}}}});
}

} // namespace

void EffectTest::SetUp() {
    // Restarts the show's generator, so the numbers an effect draws do not depend on the tests run
    // before.
    seedShowRand(1);
    startEngine(kLastColumn + 1, kLastRow + 1);
    useGlTable(recordingGlTable());
    // Static, so the pictures are encoded once and the bytes stay in place for later tests.
    static const std::vector<uint8_t> container = effectPictures();
    ByteSource stream(container.data(), container.size());
    ASSERT_EQ(archiveManager()->openFromMemory(stream), 1);
    clearRecordedCalls();
}

void EffectTest::TearDown() { stopEngine(); }

std::vector<std::vector<float>> recordedValues(const std::string& prefix) {
    std::vector<std::vector<float>> out;
    for (const std::string& call : recordedCalls()) {
        // Matches by prefix, so callers end the name with a space to keep out longer names that
        // begin alike.
        if (call.compare(0, prefix.size(), prefix) != 0) continue;
        // Skips the name: "color 0.5 1 1 1" gives {0.5, 1, 1, 1}. Reading stops at the first thing
        // that is not a number.
        std::istringstream in(call.substr(call.find(' ') + 1));
        std::vector<float> values;
        for (float v; in >> v;)
            values.push_back(v);
        out.push_back(values);
    }
    return out;
}

std::vector<DrawnCorner> drawnCorners() {
    std::vector<DrawnCorner> corners;
    for (const std::vector<float>& v : recordedValues("vertex4 ")) {
        // Divides by w first, then flips y because GL counts from the bottom. With x = 1278, y = 0
        // and w = 2 the corner is (1, 1), the bottom right.
        corners.push_back({v[0] / v[3] / kLastColumn, 1.0f - v[1] / v[3] / kLastRow});
    }
    return corners;
}

int batchesOf(const std::string& primitive) {
    int count = 0;
    for (const std::string& call : recordedCalls())
        count += call == "begin " + primitive ? 1 : 0;
    return count;
}
