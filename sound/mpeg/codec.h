#pragma once

#include <cstddef>
#include <cstdint>

#include "sound/mpeg/mpeg_decoder.h"

namespace mpeg {

// A frame as the stream search sees it: its length in bytes with the padding slot, and the
// identity that the frames of one stream share. {0, 0}: no frame header starts there.
struct FrameProbe {
    int bytes;
    uint32_t identity;
};

// The decoder entry points that stream reading drives: the library's own decoder, or a
// stand-in with frames of its own (the player's tests).
struct MpegCodec {
    // The frame whose header starts at `bytes`, of whatever stream (a free-format length is
    // measured from the frames that follow).
    FrameProbe (*probeFrame)(const uint8_t* bytes, size_t available);
    // Sets the decoder up for the stream whose first frame starts at `frame`; false when it
    // cannot decode that stream.
    bool (*init)(const uint8_t* frame, size_t available, int decimation, int options, int limitHz);
    PcmFormat (*format)();
    // The bytes of the frame at `bytes` when it belongs to the stream set up, else 0.
    int (*frameBytes)(const uint8_t* bytes, size_t available);
    // Decodes the frame at `frame` into `out`; {0, 0} when it cannot.
    DecodeResult (*decodeFrame)(const uint8_t* frame, size_t available, uint8_t* out);
    // The next frame does not follow the last one decoded.
    void (*restart)();
};

// The library's own decoder, one stream at a time.
extern const MpegCodec kMpegDecoderCodec;

} // namespace mpeg
