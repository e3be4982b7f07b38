#pragma once

#include <cstdint>
#include <vector>

// A small RGBA picture the program draws itself (the tool mode's timeline): filled boxes and
// text in a built-in 5 x 7 font. Rows bottom first, as GL puts pixels on the frame.
struct Rgba {
    uint8_t r, g, b, a;
};

class OverlayCanvas {
  public:
    // Width x height, all transparent; the pixels are kept for the next picture of that size.
    void reset(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    const uint8_t* pixels() const { return pixels_.data(); }

    // [x, x + w) x [y, y + h), clipped to the picture.
    void fill(int x, int y, int w, int h, Rgba colour);
    // `text` from its bottom-left corner, each font pixel `scale` x `scale`; letters in upper
    // case, characters the font lacks as blanks. Its width in pixels.
    int text(int x, int y, const char* text, Rgba colour, int scale);
    static int textWidth(const char* text, int scale);
    static int textHeight(int scale);

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};
