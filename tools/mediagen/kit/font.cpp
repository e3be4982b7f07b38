/*
 * Turns UTF-8 text into coverage masks with FreeType. decodeUtf8() feeds placeGlyphs(), which
 * gives renderLine() a pen position for each glyph; render() stacks such lines, and fitText()
 * calls render() again and again to search for a size. A Font holds one FreeType face for its
 * whole life, and that face carries changing state, its current size and its last loaded glyph,
 * even through const methods. So the pixel size has to be set before text is laid out scaled, and
 * a glyph's slot has to be read before the next load.
 */
#include "tools/mediagen/kit/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <climits>
#include <stdexcept>

namespace mediagen {

namespace {

constexpr const char* kFontDirectory = ZUMARO_FONT_DIR;

struct InkBox {
    // Starts inside out, so the first glyph's min and max replace all four values, and a box that
    // met no ink still reads as empty.
    int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
    bool empty() const { return x1 < x0; }
};

} // namespace

std::vector<unsigned> decodeUtf8(const std::string& text) {
    std::vector<unsigned> out;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = text[i];
        size_t extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        // Plain ASCII, a stray continuation byte and a sequence cut off by the end of the text all
        // come out as the byte's own value.
        if (extra == 0 || i + extra >= text.size()) {
            out.push_back(c);
            ++i;
            continue;
        }
        // The shifted mask strips the length bits of the lead byte: for C3 A9 extra is 1, C3 & 1F
        // gives 3, and (3 << 6) | 29 gives E9, the code point of é.
        unsigned cp = c & (0x3Fu >> extra);
        for (size_t k = 1; k <= extra; ++k)
            cp = (cp << 6) | (text[i + k] & 0x3F);
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

std::vector<PlacedGlyph> placeGlyphs(FT_Face face, const std::string& text, bool unscaled) {
    std::vector<PlacedGlyph> glyphs;
    long pen = 0;
    unsigned previous = 0;
    for (unsigned cp : decodeUtf8(text)) {
        unsigned index = FT_Get_Char_Index(face, cp);
        // Index 0 is the glyph for a character the face lacks, so no kerning is looked up after
        // one, nor before the first glyph.
        if (previous != 0 && FT_HAS_KERNING(face)) {
            FT_Vector kern;
            FT_Get_Kerning(face, previous, index,
                           unscaled ? FT_KERNING_UNSCALED : FT_KERNING_DEFAULT, &kern);
            pen += kern.x;
        }
        glyphs.push_back({index, pen});
        FT_Load_Glyph(face, index, unscaled ? FT_LOAD_NO_SCALE : FT_LOAD_DEFAULT);
        pen += face->glyph->advance.x;
        previous = index;
    }
    return glyphs;
}

Font::Font(const std::string& fileName) {
    if (FT_Init_FreeType(&library_) != 0) throw std::runtime_error("FreeType did not start");
    std::string path = std::string(kFontDirectory) + "/" + fileName;
    if (FT_New_Face(library_, path.c_str(), 0, &face_) != 0) {
        // The destructor does not run when a constructor throws, so the library has to be released
        // here.
        FT_Done_FreeType(library_);
        throw std::runtime_error("cannot open the font " + path);
    }
}

Font::~Font() {
    // The face belongs to the library and has to go first.
    FT_Done_Face(face_);
    FT_Done_FreeType(library_);
}

Mask Font::renderLine(const std::string& text, int pixelSize) const {
    FT_Set_Pixel_Sizes(face_, 0, FT_UInt(pixelSize));
    // First the pen positions and the ink box, then the drawing.
    struct Glyph {
        unsigned index;
        int penX;
    };
    std::vector<Glyph> glyphs;
    // Drops the 26.6 fraction, so glyphs start on whole pixels: a pen of 150 becomes pixel 2.
    for (const PlacedGlyph& g : placeGlyphs(face_, text, false))
        glyphs.push_back({g.index, int(g.pen >> 6)});
    InkBox box;
    for (const Glyph& g : glyphs) {
        FT_Load_Glyph(face_, g.index, FT_LOAD_RENDER);
        const FT_GlyphSlot s = face_->glyph;
        // A space has no bitmap; it has already done its work by moving the pen.
        if (s->bitmap.width == 0 || s->bitmap.rows == 0) continue;
        box.x0 = std::min(box.x0, g.penX + s->bitmap_left);
        box.x1 = std::max(box.x1, g.penX + s->bitmap_left + int(s->bitmap.width));
        // bitmap_top counts upwards from the baseline while mask rows count downwards, hence the
        // sign: a top of 10 with 12 rows covers rows -10 up to, but not including, 2.
        box.y0 = std::min(box.y0, -s->bitmap_top);
        box.y1 = std::max(box.y1, -s->bitmap_top + int(s->bitmap.rows));
    }
    // Text without ink still gives a mask of one pixel, so a blank line in render() adds one row
    // and its gap.
    if (box.empty()) return Mask(1, 1);
    Mask out(box.x1 - box.x0, box.y1 - box.y0);
    for (const Glyph& g : glyphs) {
        FT_Load_Glyph(face_, g.index, FT_LOAD_RENDER);
        const FT_GlyphSlot s = face_->glyph;
        int left = g.penX + s->bitmap_left - box.x0, top = -s->bitmap_top - box.y0;
        for (unsigned y = 0; y < s->bitmap.rows; ++y)
            for (unsigned x = 0; x < s->bitmap.width; ++x) {
                float v = s->bitmap.buffer[y * s->bitmap.pitch + x] / 255.0f;
                float& dst = out.at(left + int(x), top + int(y));
                // Neighbouring glyph boxes can overlap after kerning; taking the larger value
                // keeps one glyph's empty pixels from wiping out the other's ink.
                dst = std::max(dst, v);
            }
    }
    return out;
}

Mask Font::render(const std::string& text, int pixelSize) const {
    std::vector<Mask> lines;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        // On the last line end is npos, and substr() cuts the oversized count down to the rest of
        // the text.
        lines.push_back(renderLine(text.substr(start, end - start), pixelSize));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    int gap = std::max(1, pixelSize / 6), width = 0, height = 0;
    for (const Mask& m : lines) {
        width = std::max(width, m.width);
        height += m.height;
    }
    height += gap * int(lines.size() - 1);
    Mask out(width, height);
    int y = 0;
    for (const Mask& m : lines) {
        int x = (width - m.width) / 2;
        for (int j = 0; j < m.height; ++j)
            for (int i = 0; i < m.width; ++i)
                out.at(x + i, y + j) = m.at(i, j);
        y += m.height + gap;
    }
    return out;
}

Mask fitText(const Font& font, const std::string& text, int boxWidth, int boxHeight, int margin) {
    int innerW = boxWidth - 2 * margin, innerH = boxHeight - 2 * margin;
    // The largest size that fits: ink grows monotonically with the size, so bisect.
    int lo = 4, hi = 400;
    while (lo < hi) {
        // Rounding up makes the search end: with lo 4 and hi 5 the middle is 5, so either lo rises
        // or hi falls.
        int mid = (lo + hi + 1) / 2;
        Mask m = font.render(text, mid);
        if (m.width <= innerW && m.height <= innerH)
            lo = mid;
        else
            hi = mid - 1;
    }
    // If not even size 4 fits, lo is still 4, and the bounds test below crops whatever sticks out
    // of the box.
    Mask ink = font.render(text, lo);
    Mask out(boxWidth, boxHeight);
    int left = (boxWidth - ink.width) / 2, top = (boxHeight - ink.height) / 2;
    for (int y = 0; y < ink.height; ++y)
        for (int x = 0; x < ink.width; ++x)
            if (left + x >= 0 && left + x < boxWidth && top + y >= 0 && top + y < boxHeight)
                out.at(left + x, top + y) = ink.at(x, y);
    return out;
}

} // namespace mediagen
