/*
 * Turns inline Markdown into roff or plain text in one walk from left to right, which tracks
 * whether it is inside a code span. Both public functions share the walk; roffText() also asks for
 * fonts and escapes, then guards the start of the result.
 */
#include "tools/readme-man/roff_text.h"

#include <cstdio>

namespace {

constexpr const char* kBreak = "<br>";

// The UTF-8 character starting at in[i] as groff's \[uXXXX] escape; i moves to its last byte.
std::string unicodeEscape(const std::string& in, size_t& i) {
    const unsigned char lead = static_cast<unsigned char>(in[i]);
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    // The mask keeps the lead byte's own bits. For C3 A9 extra is 1 and the mask 1F, so 3 shifted
    // by 6 joined with 29 gives E9, written \[u00E9].
    unsigned code = lead & (0x3F >> extra);
    for (int k = 0; k < extra && i + 1 < in.size(); ++k)
        code = (code << 6) | (static_cast<unsigned char>(in[++i]) & 0x3F);
    char escape[16];
    std::snprintf(escape, sizeof escape, "\\[u%04X]", code);
    return escape;
}

// Markdown inline markup walked once, into roff text or (without `markup`) plain text.
std::string convert(const std::string& in, bool markup) {
    std::string out;
    bool inCode = false;
    for (size_t i = 0; i < in.size(); ++i) {
        const char c = in[i];
        if (c == '`') {
            inCode = !inCode;
            if (markup) out += inCode ? "\\fB" : "\\fR";
        } else if (!inCode && in.compare(i, 4, kBreak) == 0) {
            out += ' ';
            // Three, as the loop's own step passes the fourth character.
            i += 3;
        } else if (!inCode && c == '[' && in.find("](", i) != std::string::npos) {
            // [text](address): the text alone
            const size_t middle = in.find("](", i);
            const size_t close = in.find(')', middle);
            out += convert(in.substr(i + 1, middle - i - 1), markup);
            // Without a closing parenthesis the rest of the text is dropped.
            i = close == std::string::npos ? in.size() : close;
        } else if (markup && (static_cast<unsigned char>(c) & 0x80)) {
            out += unicodeEscape(in, i);
        } else if (markup && c == '\\') {
            out += "\\e";
        } else if (markup && inCode && c == '-') {
            out += "\\-";
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

std::string roffText(const std::string& markdown) {
    std::string text = convert(markdown, true);
    // \& prints nothing but keeps the dot or quote from coming first on the line, where roff would
    // read a request.
    if (!text.empty() && (text[0] == '.' || text[0] == '\'')) text.insert(0, "\\&");
    return text;
}

std::string plainText(const std::string& markdown) { return convert(markdown, false); }
