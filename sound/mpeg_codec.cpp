#include "sound/mpeg_codec.h"

// The library's own decoder, bound in mpeg_decoder_codec.cpp.
extern const MpegCodec libraryMpegCodec;

namespace {

const MpegCodec* replacement;

} // namespace

const MpegCodec& selectMpegCodec() { return replacement ? *replacement : libraryMpegCodec; }

void replaceMpegCodec(const MpegCodec* codec) { replacement = codec; }
