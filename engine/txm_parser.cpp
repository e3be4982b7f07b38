/*
 * Parses a text material file line by line into a scene. Scene::loadMaterials makes the scene
 * current and opens the file, readMaterials pulls lines from a LineReader, and MaterialParser
 * matches each line's first word and acts on it. The parser carries state between lines: the
 * material being filled, and the flags and mask name waiting for the next Open. A material is
 * registered only when the next one starts or in finish, so finish has to follow the last line.
 */
#include "engine/txm_parser.h"

#include "data/archive_manager.h"
#include "data/ascii_case.h"
#include "data/file_loaders.h"
#include "data/texture.h"
#include "data/texture_cache.h"
#include "engine/engine.h"
#include "engine/pipeline.h"
#include "engine/scene.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

namespace {
constexpr size_t kMaxLineLength = 500;
constexpr int kOpaqueAlpha = 255;
// Characters between a number's letter and the number ("R=255": one separator).
constexpr size_t kNumberOffset = 2;

enum class Keyword {
    Material,
    TwoSided,
    Colour,
    Shading,
    Transp,
    TexTransp2,
    Tex1,
    Tex2,
    PosTex1,
    PosTex2,
    DeltaTex1,
    DeltaTex2,
    Repertoire,
    TileTex,
    MaskOpen,
    Open,
    EndTxm,
    // The line starts with no known word and is skipped.
    None,
};

// The first match wins, so a new word that extends an existing one has to come before it in the
// table. At present no word is the start of another.
struct KeywordEntry {
    std::string_view word;
    Keyword keyword;
};

// In the order they are tried; a line matches when it starts with the word, in any case.
constexpr KeywordEntry kKeywords[] = {
    {"material", Keyword::Material},
    {"2side", Keyword::TwoSided},
    {"Couleur Solid", Keyword::Colour},
    {"Shading", Keyword::Shading},
    {"Transp", Keyword::Transp},
    {"TexTransp2", Keyword::TexTransp2},
    {"Tex1", Keyword::Tex1},
    {"Tex2", Keyword::Tex2},
    {"PosTex1", Keyword::PosTex1},
    {"PosTex2", Keyword::PosTex2},
    {"DeltaTex1", Keyword::DeltaTex1},
    {"DeltaTex2", Keyword::DeltaTex2},
    {"Repertoire", Keyword::Repertoire},
    {"TileTex", Keyword::TileTex},
    {"MaskOpen", Keyword::MaskOpen},
    {"Open", Keyword::Open},
    {"EndTXM", Keyword::EndTxm},
};

// Because only the word's own length is compared, "Alp" also accepts "Alpha". "AAdd" does not
// start with "Add", so the order of those two does not matter.
struct ModeWord {
    std::string_view word; // compared over its own length
    int32_t value;
};
constexpr ModeWord kShadingWords[] = {{"Flat", kShadingFlat},
                                      {"Gouraud", kShadingGouraud},
                                      {"Rien", kShadingUnlit},
                                      {"Phong", kShadingPhong}};
constexpr ModeWord kBlendWords[] = {{"Trou", kBlendHole},
                                    {"Add", kBlendAdd},
                                    {"Mul", kBlendMultiply},
                                    {"AAdd", kBlendAlphaAdd},
                                    {"AMul", kBlendInverseMultiply},
                                    {"Alp", kBlendAlpha}};

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           equalsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }
// The same set as isspace in the C locale, but independent of the locale and of whether char is
// signed.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Returns line.size() when only whitespace is left; that is still a valid start for substr and
// gives an empty word.
size_t skipBlanks(const std::string& line, size_t at) {
    while (at < line.size() && isSpace(line[at]))
        ++at;
    return at;
}

// The whitespace-delimited word starting at or after `at`.
std::string wordAt(const std::string& line, size_t at) {
    at = skipBlanks(line, at);
    size_t end = at;
    while (end < line.size() && !isSpace(line[end]))
        ++end;
    return line.substr(at, end - at);
}

// Returns null when nothing matches; the callers then leave the material's setting as it was.
const ModeWord* findModeWord(std::string_view text, const ModeWord* words, size_t count) {
    for (size_t i = 0; i < count; ++i)
        if (startsWithIgnoringCase(text, words[i].word)) return &words[i];
    return nullptr;
}

// Position of the number that follows `letter` (searched from `from`), or npos when the
// letter is missing or the number would start past the end of the line.
size_t numberAfter(const std::string& line, char letter, size_t from) {
    // In "R=255" the letter is at 0 and the number at 2. The separator itself is not checked. "R="
    // gives 2, the end of the line, where the conversion finds nothing and uses its fallback; a
    // lone "R" gives npos.
    const size_t at = line.find(letter, from);
    if (at == std::string::npos || at + kNumberOffset > line.size()) return std::string::npos;
    return at + kNumberOffset;
}

// "%d" at `at`: the value, or `fallback` when nothing converts.
int integerAt(const std::string& line, size_t at, int fallback) {
    // at may equal line.size(): c_str() ends in a zero there, so nothing converts.
    const char* start = line.c_str() + at;
    char* end = nullptr;
    errno = 0;
    long value = std::strtol(start, &end, 10);
    if (end == start) return fallback;
    // Out-of-range numbers saturate, so 3000000000 gives INT_MAX; where long is wider than int,
    // the cast alone could yield an unrelated value.
    if (value > INT_MAX) value = INT_MAX;
    if (value < INT_MIN) value = INT_MIN;
    return static_cast<int>(value);
}

// "%f" at `at`: the value, or `fallback` when nothing converts.
float decimalAt(const std::string& line, size_t at, float fallback) {
    const char* start = line.c_str() + at;
    char* end = nullptr;
    const float value = std::strtof(start, &end);
    return end == start ? fallback : value;
}

// Reads lines: a line ends at LF, or at CR together with the LF after it; at most
// kMaxLineLength characters are taken, the rest of a longer line is the next line.
class LineReader {
  public:
    explicit LineReader(ByteSource& source) : source_(source) {}
    // Returns false only when no byte is left before the line starts, so a last line without a
    // line end is still delivered, and an empty line comes back as true with empty text.
    bool next(std::string& line) {
        line.clear();
        if (!fill()) return false;
        // A line of exactly 500 characters leaves its LF unread; the next call then returns an
        // empty line, which the parser skips.
        while (line.size() < kMaxLineLength) {
            if (!fill()) return true;
            const char c = static_cast<char>(buffer_[position_++]);
            if (c == '\n') return true;
            if (c == '\r') {
                // fill() is called again because the CR may be the last byte of the buffer and its
                // LF the first byte of the next block.
                if (fill() && buffer_[position_] == '\n') ++position_;
                return true;
            }
            line.push_back(c);
        }
        return true;
    }

  private:
    bool fill() {
        if (position_ < count_) return true;
        count_ = source_.readSome(buffer_, sizeof buffer_);
        position_ = 0;
        // Zero bytes while the source still reports some remaining is a failure, not the end of
        // the file.
        if (count_ == 0 && source_.remaining() != 0) throw StreamError("read error");
        return count_ != 0;
    }
    ByteSource& source_;
    // Bytes are read ahead in blocks, so the source may already stand well past the "EndTXM" line
    // when parsing stops.
    uint8_t buffer_[4096];
    size_t count_ = 0;
    size_t position_ = 0;
};

class MaterialParser {
  public:
    MaterialParser(Scene& scene, uint32_t textureFlags)
        : scene_(scene), textureFlags_(textureFlags), pendingFlags_(textureFlags) {}

    // false once the file is over ("EndTXM").
    bool line(const std::string& text);
    void finish();

  private:
    void colour(const std::string& text, size_t at);
    void shading(const std::string& text, size_t at);
    void texturePair(const std::string& text, size_t at, Keyword keyword);
    void open(const std::string& name);

    Scene& scene_;
    // Null until the first "material" line. Until then lines that set a material's properties
    // change nothing, while Repertoire, TileTex, MaskOpen and Open still take effect.
    Material* current_ = nullptr;
    uint32_t textureFlags_;
    // The file's flags plus the options gathered since the last Open.
    uint32_t pendingFlags_;
    // Used only when the opened texture's flags include Alpha, which MaskOpen requests along with
    // the name.
    std::string pendingMask_;
};

bool MaterialParser::line(const std::string& text) {
    const size_t start = [&] {
        size_t at = 0;
        while (at < text.size() && isBlank(text[at]))
            ++at;
        return at;
    }();
    // Blank lines and comment lines are skipped; a single slash is enough to start a comment.
    if (start == text.size() || text[start] == ';' || text[start] == '/') return true;
    const std::string_view rest = std::string_view(text).substr(start);
    Keyword keyword = Keyword::None;
    size_t argument = 0;
    for (const KeywordEntry& entry : kKeywords) {
        if (startsWithIgnoringCase(rest, entry.word)) {
            keyword = entry.keyword;
            // Counted from the start of text, not of rest: for "  Tex1 wood" start is 2 and
            // argument 6, from where wordAt finds "wood".
            argument = start + entry.word.size();
            break;
        }
    }
    switch (keyword) {
    case Keyword::Material:
        // The next material line closes the previous material, whose settings are complete by now.
        if (current_) registerMaterial(*current_);
        current_ = scene_.findOrCreateMaterial(wordAt(text, argument));
        break;
    case Keyword::TwoSided:
        if (current_) current_->twoSided = 1;
        break;
    case Keyword::Colour:
        colour(text, argument);
        break;
    case Keyword::Shading:
        if (current_) shading(text, argument);
        break;
    case Keyword::Transp:
    case Keyword::TexTransp2:
        if (current_) {
            // The whole rest of the line is passed, since findModeWord compares only its start.
            const std::string_view word = std::string_view(text).substr(skipBlanks(text, argument));
            if (const ModeWord* mode = findModeWord(word, kBlendWords, std::size(kBlendWords))) {
                if (keyword == Keyword::Transp)
                    current_->setBlendMode(mode->value);
                else
                    current_->setTexture2Mode(mode->value);
            }
        }
        break;
    case Keyword::Tex1:
    case Keyword::Tex2:
        if (current_) {
            Texture* texture = textureCache().acquire(wordAt(text, argument));
            if (keyword == Keyword::Tex1)
                current_->setTexture1(texture);
            else
                current_->setTexture2(texture);
        }
        break;
    case Keyword::PosTex1:
    case Keyword::PosTex2:
    case Keyword::DeltaTex1:
    case Keyword::DeltaTex2:
        if (current_) texturePair(text, argument, keyword);
        break;
    case Keyword::Repertoire:
        // basePath lives outside the parser, so it stays set after parsing ends.
        basePath = wordAt(text, argument);
        break;
    case Keyword::TileTex:
        pendingFlags_ |= TextureFlags::Repeat;
        break;
    case Keyword::MaskOpen:
        pendingMask_ = wordAt(text, argument);
        // Without the Alpha flag, open() could pass over the mask named here.
        pendingFlags_ |= TextureFlags::Alpha;
        break;
    case Keyword::Open:
        open(wordAt(text, argument));
        break;
    case Keyword::EndTxm:
        // Ends the loop in readMaterials; later lines are not parsed.
        return false;
    case Keyword::None:
        break;
    }
    return true;
}

// R, V and B must all be on the line (else it is ignored); A is looked for up to the end
// of the line or a comment character.
void MaterialParser::colour(const std::string& text, size_t at) {
    const size_t red = numberAfter(text, 'R', at);
    if (red == std::string::npos) return;
    // Each search starts at the previous number, so the letters have to come in the order R, V, B.
    // In "R=10 V=20 B=30", searched from 0, the numbers are found at 2, 7 and 12.
    const size_t green = numberAfter(text, 'V', red);
    if (green == std::string::npos) return;
    const size_t blue = numberAfter(text, 'B', green);
    if (blue == std::string::npos) return;
    int alpha = kOpaqueAlpha;
    // Alpha stays 255 when no A comes before the comment, or when no number follows it.
    for (size_t i = blue; i < text.size() && text[i] != '/' && text[i] != ';'; ++i) {
        if (text[i] == 'A') {
            if (i + kNumberOffset <= text.size())
                alpha = integerAt(text, i + kNumberOffset, kOpaqueAlpha);
            break;
        }
    }
    if (current_)
        current_->setColourBytes(integerAt(text, red, 0), integerAt(text, green, 0),
                                 integerAt(text, blue, 0), alpha);
}

// The caller has checked current_. An unknown word leaves the shading unchanged.
void MaterialParser::shading(const std::string& text, size_t at) {
    at = skipBlanks(text, at);
    // A first word starting with "Fil" is stepped over and the mode is taken from the word after
    // it: "Shading Fil Gouraud" sets Gouraud.
    if (startsWithIgnoringCase(std::string_view(text).substr(at), "Fil")) {
        while (at < text.size() && !isSpace(text[at]))
            ++at;
        at = skipBlanks(text, at);
    }
    const std::string_view word = std::string_view(text).substr(at);
    if (const ModeWord* mode = findModeWord(word, kShadingWords, std::size(kShadingWords)))
        current_->shading = mode->value;
}

// U and V must both be on the line (else it is ignored).
void MaterialParser::texturePair(const std::string& text, size_t at, Keyword keyword) {
    const size_t uAt = numberAfter(text, 'U', at);
    if (uAt == std::string::npos) return;
    const size_t vAt = numberAfter(text, 'V', uAt);
    if (vAt == std::string::npos) return;
    // A letter whose number cannot be read counts as 0, for scales as well as offsets.
    const float u = decimalAt(text, uAt, 0.0f), v = decimalAt(text, vAt, 0.0f);
    switch (keyword) {
    case Keyword::PosTex1:
        current_->setTexture1Offset(u, v);
        break;
    case Keyword::PosTex2:
        current_->setTexture2Offset(u, v);
        break;
    case Keyword::DeltaTex1:
        current_->setTexture1Scale(u, v);
        break;
    // Only DeltaTex2 is left, since line() calls this for the four pair keywords alone.
    default:
        current_->setTexture2Scale(u, v);
        break;
    }
}

void MaterialParser::open(const std::string& name) {
    Texture* texture = loadJpegTexture(name, pendingFlags_);
    // The mask is loaded into the texture just created, so the picture has to come first. The
    // texture's own flags decide, not the pending ones.
    if (texture->flags & TextureFlags::Alpha) loadAlphaMask(texture, pendingMask_);
    // TileTex and MaskOpen therefore apply to one Open only.
    pendingFlags_ = textureFlags_;
}

void MaterialParser::finish() {
    if (current_) registerMaterial(*current_);
    // Runs after all lines, so the flags are worked out from the materials' final settings.
    for (SceneObject* o = scene_.objects; o; o = o->nextSibling)
        o->refreshLightingFlags();
}
} // namespace

void readMaterials(Scene& scene, ByteSource& source, uint32_t textureFlags) {
    MaterialParser parser(scene, textureFlags);
    LineReader reader(source);
    std::string text;
    while (reader.next(text) && parser.line(text)) {
    }
    parser.finish();
}

// Returns 1 when readDataFile succeeds, and 0 when it reports failure or the stream breaks
// partway. Materials filled before a break are not rolled back here.
int Scene::loadMaterials(const char* path, uint32_t textureFlags) {
    Scene* previous = setCurrentScene(this);
    int result = 0;
    try {
        result = readDataFile(path, [&](ByteSource& source,
                                        uint64_t) { readMaterials(*this, source, textureFlags); })
                     ? 1
                     : 0;
    } catch (const StreamError&) {
        result = 0;
    }
    // Reached after success and after a StreamError alike, so the caller's current scene comes
    // back in both cases.
    setCurrentScene(previous);
    return result;
}
