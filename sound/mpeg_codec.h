#pragma once

#include "sound/mpeg/codec.h"

// The decoder the player selects: the library's own MPEG decoder unless a replacement was set.
const mpeg::MpegCodec& selectMpegCodec();

// Replaces the decoder (null restores the library's own); lets tests feed the player frames
// of their own.
void replaceMpegCodec(const mpeg::MpegCodec* codec);
