#pragma once

#include "data/byte_source.h"

#include <string>

// Reads one length-prefixed string of a GTZ container (also used by other binary formats):
//   L < 255:              u8 L, L bytes
//   255 <= L < 65534:     u8 0xFF, u16 L, L bytes
//   larger:               u8 0xFF, u16 0xFFFF, u32 L, L bytes
// The wide form u8 0xFF, u16 0xFFFE is followed by a character count in the form above and
// that many UTF-16LE characters, which come back converted to Windows-1252 ('?' for those
// it lacks). Every length is checked against the bytes that remain; StreamError otherwise.
std::string readGtzString(ByteSource& source);

// The Windows-1252 byte for one UTF-16 code unit, or '?' when the code page has none.
char windows1252FromUtf16(char16_t unit);
