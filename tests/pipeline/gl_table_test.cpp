// The GL table as the program's only door to GL: no entry of the driver's or the null table is
// left unset, and hidden frames send the frame's drawing nowhere while texture uploads still
// reach the table.

#include "data/texture.h"
#include "engine/screen_quad.h"
#include "platform/frame.h"
#include "tests/pipeline/pipeline_fixture.h"

#include <cstring>

namespace {

using Entry = void (*)();
static_assert(sizeof(GlTable) % sizeof(Entry) == 0, "a GL table is a row of entry points");
constexpr size_t kEntries = sizeof(GlTable) / sizeof(Entry);

TEST(GlTables, EveryEntryOfTheDriversAndTheNullTableIsSet) {
    for (const GlTable* table : {&realGlTable(), &nullGlTable()}) {
        Entry entries[kEntries];
        std::memcpy(entries, table, sizeof entries);
        for (size_t i = 0; i < kEntries; ++i)
            EXPECT_NE(entries[i], nullptr)
                << (table == &nullGlTable() ? "null" : "real") << " table, entry " << i;
    }
}

// What reached GL: batches drawn, clears, pictures shown, texture objects made; and the
// frames presented as the present hook saw them.
struct Reached {
    int draws = 0;
    int clears = 0;
    int swaps = 0;
    int textures = 0;
    int presented = 0;
};
Reached g_reached;

const GlTable& countingTable() {
    static const GlTable table = [] {
        GlTable t = nullGlTable();
        t.drawArrays = [](GLenum, GLint, GLsizei) { ++g_reached.draws; };
        t.clear = [](GLbitfield) { ++g_reached.clears; };
        t.swapWindow = [] { ++g_reached.swaps; };
        t.genTextures = [](GLsizei count, GLuint*) { g_reached.textures += count; };
        return t;
    }();
    return table;
}

TEST_F(PipelineTest, HiddenFramesDrawNowhereWhileTexturesStillUpload) {
    useGlTable(countingTable());
    setPresentHook([] { ++g_reached.presented; });
    Material* m = material("layer");
    const ScreenQuad quad(m, 0);
    for (const bool hidden : {true, false}) {
        SCOPED_TRACE(hidden ? "hidden" : "shown");
        g_reached = Reached();
        hideFrames(hidden);
        clearFrame();
        renderer().beginMaterial(*m, 1, 1);
        renderer().drawQuad(quad);
        renderer().endBatch();
        clearDepth();
        presentFrame();
        Texture picture(0);
        picture.allocate(2, 2);
        picture.upload();
        EXPECT_EQ(g_reached.draws, hidden ? 0 : 1);
        EXPECT_EQ(g_reached.clears, hidden ? 0 : 2);
        EXPECT_EQ(g_reached.swaps, hidden ? 0 : 1);
        EXPECT_EQ(g_reached.presented, 1) << "a hidden frame is still a frame";
        EXPECT_EQ(g_reached.textures, 1);
    }
    setPresentHook(nullptr);
}

} // namespace
