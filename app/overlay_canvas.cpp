/*
 * Draws boxes and text into an RGBA buffer in memory. reset sizes and clears the buffer, fill
 * writes rectangles clipped to it, and text draws each set font pixel as one fill, so the clipping
 * is done in fill alone. Row 0 is the bottom row, so y grows upwards. Colours replace what is
 * there, alpha included, without blending.
 */
#include "app/overlay_canvas.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

constexpr int kBytesPerPixel = 4;
constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;
// One blank column separates the characters, so each takes 6 font pixels, or 12 picture pixels at
// scale 2.
constexpr int kAdvance = kGlyphWidth + 1;

// A letter must be stored in upper case, because glyphOf converts before it compares. Each row
// needs five characters, since text reads columns 0 to 4 without looking for the string's end.
struct Glyph {
    char character;
    const char* rows[kGlyphHeight]; // top row first, '#' is drawn
};

// clang-format off
constexpr Glyph kFont[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
    {':', {".....", ".##..", ".##..", ".....", ".##..", ".##..", "....."}},
    {'-', {".....", ".....", ".....", "#####", ".....", ".....", "....."}},
    {'/', {".....", "....#", "...#.", "..#..", ".#...", "#....", "....."}},
    {'[', {".###.", ".#...", ".#...", ".#...", ".#...", ".#...", ".###."}},
    {']', {".###.", "...#.", "...#.", "...#.", "...#.", "...#.", ".###."}},
    {'(', {"...#.", "..#..", ".#...", ".#...", ".#...", "..#..", "...#."}},
    {')', {".#...", "..#..", "...#.", "...#.", "...#.", "..#..", ".#..."}},
};
// clang-format on

const Glyph* glyphOf(char character) {
    // The inner cast is needed because toupper is undefined for negative values other than EOF,
    // which a plain char above 127 can be.
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(character)));
    for (const Glyph& glyph : kFont)
        if (glyph.character == upper) return &glyph;
    // A space ends up here too, as the font has no entry for it.
    return nullptr;
}

} // namespace

void OverlayCanvas::reset(int width, int height) {
    width_ = width;
    height_ = height;
    // assign sets the size and clears old contents in one step. The cast makes the multiplication
    // run in size_t rather than int.
    pixels_.assign(static_cast<size_t>(width) * height * kBytesPerPixel, 0);
}

void OverlayCanvas::fill(int x, int y, int w, int h, Rgba colour) {
    // Clipping moves the edges, not the box: x = -3 with w = 10 gives columns 0 to 6. A box wholly
    // outside, or one with no width or height, leaves the loops nothing to draw.
    const int left = std::max(x, 0);
    const int right = std::min(x + w, width_);
    const int bottom = std::max(y, 0);
    const int top = std::min(y + h, height_);
    for (int row = bottom; row < top; ++row) {
        uint8_t* pixel =
            pixels_.data() + (static_cast<size_t>(row) * width_ + left) * kBytesPerPixel;
        for (int column = left; column < right; ++column, pixel += kBytesPerPixel) {
            pixel[0] = colour.r;
            pixel[1] = colour.g;
            pixel[2] = colour.b;
            pixel[3] = colour.a;
        }
    }
}

int OverlayCanvas::text(int x, int y, const char* text, Rgba colour, int scale) {
    int left = x;
    // The advance sits in the loop header, so the continue for a missing glyph still leaves a
    // blank of full width.
    for (const char* c = text; *c; ++c, left += kAdvance * scale) {
        const Glyph* glyph = glyphOf(*c);
        if (!glyph) continue;
        for (int row = 0; row < kGlyphHeight; ++row) {
            // Glyph rows are stored top first while y grows upwards, so the row number is turned
            // round. With y = 10 and scale 2, row 0 starts at 22 and row 6 at 10.
            const int bottom = y + (kGlyphHeight - 1 - row) * scale;
            for (int column = 0; column < kGlyphWidth; ++column)
                if (glyph->rows[row][column] == '#')
                    fill(left + column * scale, bottom, scale, scale, colour);
        }
    }
    // The width includes the blank column after the last character, so a following text can start
    // at x plus this value. "AB" at scale 2 gives 24.
    return left - x;
}

// Must agree with the value text returns, so both use kAdvance and count characters without a
// glyph. Four characters at scale 2 give 48, of which the last 2 pixels are blank.
int OverlayCanvas::textWidth(const char* text, int scale) {
    return static_cast<int>(std::strlen(text)) * kAdvance * scale;
}

// The bare glyph height, with no gap between lines: 14 at scale 2.
int OverlayCanvas::textHeight(int scale) { return kGlyphHeight * scale; }
