#pragma once

#include "tools/mediagen/kit/picture.h"

#include <string>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace mediagen {

// A TrueType face from the DejaVu font package, read with FreeType.
class Font {
  public:
    // `fileName` inside the DejaVu directory, e.g. "DejaVuSans-Bold.ttf".
    explicit Font(const std::string& fileName);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Coverage of one line of UTF-8 text set at `pixelSize`, cropped to the inked pixels.
    Mask renderLine(const std::string& text, int pixelSize) const;

    // Lines separated by '\n', each centred, stacked with a small gap; cropped to the ink.
    Mask render(const std::string& text, int pixelSize) const;

    FT_FaceRec_* face() const { return face_; }

  private:
    FT_LibraryRec_* library_ = nullptr;
    FT_FaceRec_* face_ = nullptr;
};

// A glyph of a laid-out line: its index in the face and its pen position, kerning included.
struct PlacedGlyph {
    unsigned index;
    long pen; // 26.6 pixels at the face's current size, or font units when laid out unscaled
};

// Lays out one line of UTF-8 text along the baseline from pen position 0.
std::vector<PlacedGlyph> placeGlyphs(FT_FaceRec_* face, const std::string& text, bool unscaled);

// Code points of a UTF-8 string (invalid bytes are taken as Latin-1).
std::vector<unsigned> decodeUtf8(const std::string& text);

// The text at the largest size whose ink fits a boxWidth × boxHeight box less `margin` pixels
// on every side, centred in a mask of exactly the box's size.
Mask fitText(const Font& font, const std::string& text, int boxWidth, int boxHeight, int margin);

} // namespace mediagen
