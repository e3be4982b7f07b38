/*
 * Plain functions fill the codec's table of pointers: probing works from the header alone, while
 * the rest share one file-wide decoder that init sets up for them.
 */
#include "sound/mpeg/codec.h"

// The decoder behind the codec entry points: one instance, one stream at a time.
namespace mpeg {
namespace {

MpegDecoder decoder;

FrameProbe probeFrame(const uint8_t* bytes, size_t available) {
    FrameHeader h{};
    const int length = parseFrameHeader(bytes, available, h);
    if (length <= 0) return {0, 0};
    // The parsed length leaves out the padding slot, so a padded frame gets it added here.
    const int frameBytes = length + h.padding * paddingSlotOf(h);
    if (frameBytes > kMaxFrameBytes) return {0, 0};
    return {frameBytes, streamIdentity(h)};
}

bool init(const uint8_t* frame, size_t available, int decimation, int options, int limitHz) {
    FrameHeader h{};
    const int length = parseFrameHeader(frame, available, h);
    // A header that fails to parse stops here, leaving the decoder's earlier setup as it was.
    return length > 0 && decoder.init(h, length, decimation, 0, options, limitHz);
}

PcmFormat format() { return decoder.format(); }

int frameBytes(const uint8_t* bytes, size_t available) {
    return decoder.frameBytes(bytes, available);
}

DecodeResult decodeFrame(const uint8_t* frame, size_t available, uint8_t* out) {
    return decoder.decodeFrame(frame, available, out);
}

void restart() { decoder.restart(); }

} // namespace

// Initialisers go by position, so they must keep MpegCodec's field order.
extern const MpegCodec kMpegDecoderCodec = {probeFrame, init,        format,
                                            frameBytes, decodeFrame, restart};

} // namespace mpeg
