#pragma once

#include <string>

// One line of Markdown prose as manual-page (roff) text: code spans in bold with their
// hyphens as minus signs (options copy as typed), links as their text, <br> as a space,
// backslashes escaped, other than ASCII characters as groff's Unicode escapes, and a line that
// would start with a roff control character guarded.
std::string roffText(const std::string& markdown);

// The same text without any markup, code spans as their plain content.
std::string plainText(const std::string& markdown);
