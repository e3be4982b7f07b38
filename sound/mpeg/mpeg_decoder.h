#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "sound/mpeg/mpeg_header.h"

namespace mpeg {

// What a stream decodes to: six 32-bit ints, in this order.
struct PcmFormat {
    int32_t channels;
    int32_t samplesPerFrame; // over all channels
    int32_t sampleRate;
    int32_t bitsPerSample; // 16 or 8
    int32_t frameLength;   // as found by the caller's frame search
    int32_t reserved;
};

struct DecodeResult {
    int consumed; // stream bytes
    int produced; // PCM bytes
};

// Codec option value: channel routine in bits 0-1, 8-bit output in bit 3.
constexpr int kChannelMask = 3;
constexpr int kChannelStereo = 0;
constexpr int kChannelMix = 1;
constexpr int kChannelLeft = 2;
constexpr int kChannelRight = 3;
constexpr int kOptionEightBit = 8;
// Full band: up to 32 subbands and all 576 Layer III lines, reproducing the standard's
// output exactly (the player never sets it).
constexpr int kOptionFullBand = 0x100;

constexpr int kMinFrequencyLimit = 1000;
// Longest frame accepted (the decoder keeps a copy of it that bit reads run over).
constexpr int kMaxFrameBytes = 4096;
// The longest PCM block one frame produces: 1152 samples x 2 channels x 2 bytes.
constexpr int kMaxPcmFrameBytes = 4608;

struct DecoderState;

// Decoder of MPEG-1, MPEG-2 and MPEG-2.5 audio, Layers I, II and III, one stream at a time.
class MpegDecoder {
  public:
    MpegDecoder();
    ~MpegDecoder();
    MpegDecoder(const MpegDecoder&) = delete;
    MpegDecoder& operator=(const MpegDecoder&) = delete;

    // Prepares for the stream whose first header is `h` and whose frame length (without the
    // padding slot) is `frameLength`. decimation 0-2 halves the output rate that many times;
    // `reserved` is ignored; `options` is the codec option value; `limitHz` the highest
    // frequency decoded. Returns false when the stream cannot be decoded.
    bool init(const FrameHeader& h, int frameLength, int decimation, int reserved, int options,
              int limitHz);
    PcmFormat format() const;
    // The bytes of the frame whose header starts at `frame` when it belongs to the stream set
    // up (same version, layer and rate, free format or not), 0 otherwise. In a free-format
    // stream every frame has the first frame's length; otherwise each its own bit rate's.
    int frameBytes(const uint8_t* frame, size_t available) const;
    // Decodes the frame starting at `frame` (`available` bytes readable) into `out`, which
    // receives format().samplesPerFrame samples. Returns {0, 0} when no frame sync starts
    // there or the frame is longer than the bytes available.
    DecodeResult decodeFrame(const uint8_t* frame, size_t available, uint8_t* out);
    // The next frame does not follow the last one decoded (bytes were lost between them): main
    // data from before the gap is not used, so frames that reach back into it are silence.
    void restart();

  private:
    std::unique_ptr<DecoderState> state_;
};

} // namespace mpeg
