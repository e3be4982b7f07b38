#pragma once

#include <cstddef>
#include <cstdint>

#include "sound/mpeg/mpeg_header.h"

// Finds the first MPEG audio frame of a file's bytes the way the stream player does: past a
// fixed 60-byte RIFF/WAVE wrapper, trying at most 250 positions while more than 100 bytes
// remain. Returns the offset of the frame and fills `header` and `frameLength`, or -1.
long findFirstFrame(const uint8_t* bytes, size_t size, mpeg::FrameHeader& header, int& frameLength);
