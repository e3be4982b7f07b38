/*
 * Adapts one process-wide decoder object to plain function pointers, so only one stream can be
 * decoded at a time. parseHeader fills firstHeader and init configures the decoder from it, so a
 * header must be parsed before init.
 */
#include "sound/mpeg/mpeg_decoder.h"
#include "sound/mpeg_codec.h"

// The library's own MPEG decoder behind the player's codec entry points.
namespace {

mpeg::MpegDecoder decoder;
mpeg::FrameHeader firstHeader;

int parseHeader(const unsigned char* bytes, int available) {
    return available > 0 ? mpeg::parseFrameHeader(bytes, available, firstHeader) : 0;
}

int init(int frameLength, int decimation, int options, int limitHz) {
    return decoder.init(firstHeader, frameLength, decimation, 0, options, limitHz) ? 1 : 0;
}

void getFormat(int* channels, int* rate, int* bits) {
    mpeg::PcmFormat format = decoder.format();
    *channels = format.channels;
    *rate = format.sampleRate;
    *bits = format.bitsPerSample;
}

void decodeFrame(const unsigned char* frame, int available, unsigned char* out, int* consumed,
                 int* produced) {
    // A negative count reaches the decoder as 0, so it never sees a negative length.
    mpeg::DecodeResult result = decoder.decodeFrame(frame, available > 0 ? available : 0, out);
    *consumed = result.consumed;
    *produced = result.produced;
}

} // namespace

extern const MpegCodec libraryMpegCodec = {parseHeader, init, getFormat, decodeFrame};
