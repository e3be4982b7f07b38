#pragma once

#include <string>
#include <vector>

// The parts of a Markdown text that a manual page is made from: the blocks under a heading,
// each a paragraph (its lines joined) or a table (its body rows, cells trimmed, escaped pipes
// read as pipes). Code blocks are left out.
struct MarkdownBlock {
    std::string paragraph;                      // empty for a table
    std::vector<std::vector<std::string>> rows; // empty for a paragraph
};

// The blocks between the heading line `heading` (e.g. "## Playing") and the next heading of
// any level; the blocks before the first "## " heading when `heading` is the document's title.
// Empty when there is no such heading.
std::vector<MarkdownBlock> blocksUnder(const std::vector<std::string>& lines,
                                       const std::string& heading);
