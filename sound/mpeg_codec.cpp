/*
 * Keeps a borrowed override pointer, read at each selection, so its codec must stay alive.
 */
#include "sound/mpeg_codec.h"

namespace {

const mpeg::MpegCodec* replacement;

} // namespace

const mpeg::MpegCodec& selectMpegCodec() {
    return replacement ? *replacement : mpeg::kMpegDecoderCodec;
}

void replaceMpegCodec(const mpeg::MpegCodec* codec) { replacement = codec; }
