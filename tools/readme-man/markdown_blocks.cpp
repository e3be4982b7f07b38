/*
 * Cuts a Markdown document, given as lines, into the paragraphs and tables under one heading. A
 * single pass remembers the kind of the previous line: a line of the same kind extends the last
 * block, while a change of kind or a blank line between starts a new one. Fenced code is skipped
 * before the other tests, so a # or | inside it counts for nothing.
 */
#include "tools/readme-man/markdown_blocks.h"

namespace {

std::string trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool isHeading(const std::string& line) { return !line.empty() && line[0] == '#'; }
bool isTableLine(const std::string& line) { return !line.empty() && line[0] == '|'; }
bool isFence(const std::string& line) { return line.rfind("```", 0) == 0; }
// "|---|:---:|": the line under a table's header.
bool isRule(const std::string& line) { return line.find_first_not_of("|-: ") == std::string::npos; }

// The cells of "| a | b \| c |": "a" and "b | c".
std::vector<std::string> cells(const std::string& line) {
    std::vector<std::string> out;
    std::string cell;
    // Starts after the leading pipe. A cell is stored when its closing pipe comes, so text after
    // the last pipe is dropped.
    for (size_t i = 1; i < line.size(); ++i) {
        if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '|') {
            cell += '|';
            ++i;
        } else if (line[i] == '|') {
            out.push_back(trim(cell));
            cell.clear();
        } else {
            cell += line[i];
        }
    }
    return out;
}

} // namespace

std::vector<MarkdownBlock> blocksUnder(const std::vector<std::string>& lines,
                                       const std::string& heading) {
    size_t at = 0;
    while (at < lines.size() && lines[at] != heading)
        ++at;
    if (at == lines.size()) return {};
    const bool title = heading.rfind("# ", 0) == 0;
    enum class Last { Blank, Paragraph, Table } last = Last::Blank;
    std::vector<MarkdownBlock> blocks;
    bool inCode = false;
    for (++at; at < lines.size(); ++at) {
        const std::string& line = lines[at];
        if (isFence(line)) inCode = !inCode;
        // The closing fence has just cleared inCode, so that line needs its own test.
        if (inCode || isFence(line)) continue;
        // Under the title only a "## " line ends the scan and other headings merely separate
        // blocks; under any other heading the next line starting with # ends it.
        if (isHeading(line) && (!title || line.rfind("## ", 0) == 0)) break;
        if (trim(line).empty() || isHeading(line)) {
            last = Last::Blank;
        } else if (isTableLine(line)) {
            // The first line of a table is its header, the next its rule: neither is content.
            if (last != Last::Table) {
                blocks.push_back({});
            } else if (!isRule(line)) {
                blocks.back().rows.push_back(cells(line));
            }
            last = Last::Table;
        } else {
            if (last != Last::Paragraph) blocks.push_back({});
            std::string& paragraph = blocks.back().paragraph;
            paragraph += (paragraph.empty() ? "" : " ") + trim(line);
            last = Last::Paragraph;
        }
    }
    return blocks;
}
