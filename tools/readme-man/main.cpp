// readme-man README.md VERSION DIR zumaro TOOL...: the manual pages of the show and of the named
// tools, DIR/<name>.1, made from the README so that the options are written down once. The
// show's page takes the README's opening paragraph, the prose of "Playing" and its option
// table; a tool's page its row of the "Tools" table and the paragraphs below that name it.
#include "tools/readme-man/markdown_blocks.h"
#include "tools/readme-man/roff_text.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kShow = "zumaro";
constexpr const char* kSection = "1";

struct Page {
    std::string name;
    std::string summary;                           // plain text, after the name in NAME
    std::vector<std::string> synopsis;             // roff lines
    std::vector<std::string> description;          // roff paragraphs
    std::vector<std::vector<std::string>> options; // Markdown rows: option, effect
};

std::string upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool startsWith(const std::string& text, const std::string& start) {
    return text.rfind(start, 0) == 0;
}

// The README's opening paragraph ("Zumaro is a real-time demo: ..."), the prose and the
// option table of "Playing".
bool showPage(const std::vector<std::string>& lines, Page& page) {
    const std::string opening = "Zumaro is ";
    for (const MarkdownBlock& block : blocksUnder(lines, "# Zumaro")) {
        if (!startsWith(block.paragraph, opening)) continue;
        const std::string what = block.paragraph.substr(opening.size());
        page.summary = plainText(what.substr(0, what.find(':')));
        page.description.push_back(roffText(block.paragraph));
    }
    page.synopsis = {"\\fBzumaro\\fR [\\fIoptions\\fR]"};
    for (const MarkdownBlock& block : blocksUnder(lines, "## Playing")) {
        if (!block.paragraph.empty()) page.description.push_back(roffText(block.paragraph));
        if (page.options.empty()) page.options = block.rows;
    }
    return !page.summary.empty() && !page.options.empty();
}

// The code spans of a Markdown cell ("`gtz pack DIR OUT`, `gtz list FILE`"), each a line.
std::vector<std::string> codeSpans(const std::string& cell) {
    std::vector<std::string> spans;
    for (size_t open = cell.find('`'); open != std::string::npos;) {
        const size_t close = cell.find('`', open + 1);
        if (close == std::string::npos) break;
        spans.push_back(roffText(cell.substr(open, close - open + 1)));
        open = cell.find('`', close + 1);
    }
    return spans;
}

// The tool's row of the "Tools" table and the paragraphs of that section that name it.
bool toolPage(const std::vector<std::string>& lines, Page& page) {
    const std::string named = "`" + page.name;
    for (const MarkdownBlock& block : blocksUnder(lines, "## Tools")) {
        for (const std::vector<std::string>& row : block.rows) {
            if (row.size() < 2 || !startsWith(row[0], named + " ")) continue;
            const std::string what = plainText(row[1]);
            page.summary = what.substr(0, std::min(what.find(" ("), what.find(';')));
            page.synopsis = codeSpans(row[0]);
            std::string description = roffText(row[1]);
            description[0] =
                static_cast<char>(std::toupper(static_cast<unsigned char>(description[0])));
            page.description.push_back(description);
        }
        const std::string& text = block.paragraph;
        if (text.find(named + "`") != std::string::npos ||
            text.find(named + " ") != std::string::npos)
            page.description.push_back(roffText(text));
    }
    return !page.summary.empty();
}

// The command's name as roff text: its hyphens are minus signs, as typed.
std::string plainName(const std::string& name) {
    std::string out;
    for (char c : name)
        out += c == '-' ? std::string("\\-") : std::string(1, c);
    return out;
}

std::string render(const Page& page, const std::string& version,
                   const std::vector<std::string>& others) {
    std::ostringstream out;
    out << ".TH " << upper(page.name) << " " << kSection << " \"\" \"Zumaro " << version
        << "\" \"Zumaro\"\n";
    out << ".SH NAME\n" << plainName(page.name) << " \\- " << page.summary << "\n.SH SYNOPSIS\n";
    for (size_t i = 0; i < page.synopsis.size(); ++i)
        out << (i ? ".br\n" : "") << page.synopsis[i] << "\n";
    out << ".SH DESCRIPTION\n";
    for (size_t i = 0; i < page.description.size(); ++i)
        out << (i ? ".PP\n" : "") << page.description[i] << "\n";
    if (!page.options.empty()) out << ".SH OPTIONS\n";
    for (const std::vector<std::string>& row : page.options)
        out << ".TP\n"
            << roffText(row[0]) << "\n"
            << roffText(row.size() > 1 ? row[1] : "") << "\n";
    out << ".SH SEE ALSO\n";
    std::string seeAlso;
    for (const std::string& other : others)
        if (other != page.name)
            seeAlso +=
                (seeAlso.empty() ? "" : ", ") + roffText("`" + other + "`") + "(" + kSection + ")";
    out << seeAlso << "\n";
    return out.str();
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: readme-man README.md VERSION DIR zumaro TOOL...\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    const std::vector<std::string> names(argv + 4, argv + argc);
    for (const std::string& name : names) {
        Page page;
        page.name = name;
        if (!(name == kShow ? showPage(lines, page) : toolPage(lines, page))) {
            std::fprintf(stderr, "readme-man: %s has nothing on %s\n", argv[1], name.c_str());
            return 1;
        }
        const std::string file = std::string(argv[3]) + "/" + name + "." + kSection;
        std::ofstream out(file);
        out << render(page, argv[2], names);
        if (!out) {
            std::fprintf(stderr, "readme-man: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
