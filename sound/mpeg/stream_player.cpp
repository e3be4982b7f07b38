#include "sound/mpeg/stream_player.h"

#include "sound/failure.h"
#include "sound/mpeg_codec.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr int kDecimationMask = 3;
constexpr int kSampleSizeShift = 4;
constexpr int kChannelModeShift = 8;
constexpr int kFieldMask = 3;
constexpr int kWrapperTagBytes = 12;
constexpr int kReservoirReach = 511; // bytes before its frame that Layer III main data may begin
constexpr int kMaxSideBytes = 38;    // header, CRC and the longest side information
constexpr int kPaddingByte = 2;      // the header byte holding the padding bit
constexpr int kPaddingBit = 0x02;
constexpr int kLayerByte = 1; // the header byte holding the layer bits
constexpr int kLayerBits = 0x06;
constexpr int kLayerIBits = 0x06;
constexpr int kLayerISlot = 4; // bytes of a padding slot in Layer I; one elsewhere

struct Player {
    StreamForm form;
    const MpegCodec* codec;
    int frameLength;
    uint8_t prepared;
    uint8_t playing;
    uint8_t decoding;
    int32_t bytesDecoded;
    int lastConsumed;
    int lastProduced;
};

Player player;

// Decoding from flags bits 0-1: 1 half rate, 2 quarter rate, 0 and 3 full rate.
int decimationOf(int flags) {
    int value = flags & kDecimationMask;
    return value == kDecimationMask ? 0 : value;
}

int codecOptionsOf(int flags) {
    return 4 * ((flags >> kSampleSizeShift) & kFieldMask) +
           ((flags >> kChannelModeShift) & kFieldMask);
}

bool isRiffWrapper(const unsigned char* bytes) {
    return std::memcmp(bytes, "RIFF", 4) == 0 && std::memcmp(bytes + 8, "WAVE", 4) == 0;
}

// Decodes the frame at the read position into the output buffer; false when it consumed
// nothing (no sync where a frame should start).
bool decodeOneFrame() {
    StreamForm& form = player.form;
    player.codec->decodeFrame(form.readPointer, form.available, form.outputBuffer + form.outputFill,
                              &player.lastConsumed, &player.lastProduced);
    if (player.lastConsumed <= 0) return false;
    form.readPointer += player.lastConsumed;
    form.available -= player.lastConsumed;
    form.outputFill += player.lastProduced;
    player.bytesDecoded += player.lastProduced;
    return true;
}

// Refills the input and reports whether a whole frame is there to decode. An input that has
// ended still gives the complete frames it left in the buffer.
bool frameAvailable() {
    ORVL_RefillForm(&player.form);
    return player.form.available >= player.frameLength;
}

int failPrepare(const char* message) {
    ORVL_UninitForm(&player.form);
    return orvlFail(ORVL_FAILED, "%s", message);
}

// Skips a RIFF wrapper and looks for the first frame header; its length, or 0.
int findFirstFrame() {
    StreamForm& form = player.form;
    if (form.available >= kWrapperTagBytes && isRiffWrapper(form.readPointer)) {
        form.readPointer += kRiffWrapperSize;
        form.available -= kRiffWrapperSize;
    }
    for (int tried = 0; tried < kFrameSearchPositions && form.available > kFrameSearchMinBytes;
         ++tried) {
        int length = player.codec->parseHeader(form.readPointer, form.available);
        if (length > 0) return length;
        ++form.readPointer;
        --form.available;
    }
    return 0;
}

// The padding slot the frame header at `header` announces.
int paddingBytes(const unsigned char* header) {
    if (!(header[kPaddingByte] & kPaddingBit)) return 0;
    return (header[kLayerByte] & kLayerBits) == kLayerIBits ? kLayerISlot : 1;
}

// Steps over the frame at the read position without decoding it; false when no whole frame
// with a header is there.
bool skipFrameUnread() {
    StreamForm& form = player.form;
    if (!frameAvailable()) return false;
    const int length = player.codec->parseHeader(form.readPointer, form.available);
    if (length <= 0) return false;
    const int whole = length + paddingBytes(form.readPointer);
    if (whole > form.available) return false;
    form.readPointer += whole;
    form.available -= whole;
    return true;
}

// Frames decoded, their output dropped, before the frame that playback starts in: enough
// main data for the bit reservoir of the frame before it, and that frame itself, whose end
// the first frame played overlaps.
int64_t primingFrames() {
    const int mainData = player.frameLength - kMaxSideBytes;
    return (mainData > 0 ? (kReservoirReach + mainData - 1) / mainData : kReservoirReach) + 1;
}

// Drops up to `bytes` from the front of the output; how many it dropped.
int64_t dropOutput(int64_t bytes) {
    StreamForm& form = player.form;
    const int dropped = static_cast<int>(bytes < form.outputFill ? bytes : form.outputFill);
    std::memmove(form.outputBuffer, form.outputBuffer + dropped, size_t(form.outputFill - dropped));
    form.outputFill -= dropped;
    return dropped;
}

} // namespace

extern "C" {

int ORVL_PrepareMPG(const char* source, int positionOrSize, int flags, int bufferSize,
                    int inputType) {
    player.bytesDecoded = 0;
    const int decimation = decimationOf(flags);
    const int options = codecOptionsOf(flags);
    player.codec = &selectMpegCodec();
    if (player.prepared) ORVL_FreeMPG();

    StreamForm& form = player.form;
    ORVL_InitForm(&form, source, positionOrSize, bufferSize, inputType);
    if (ORVL_RefillForm(&form) != 0) return failPrepare("Can't fill BitStream!");
    player.frameLength = findFirstFrame();
    if (player.frameLength == 0) return failPrepare("Bad or unsupported MPEG file.");
    if (!player.codec->init(player.frameLength, decimation, options, kFrequencyLimitHz)) {
        return failPrepare("MPEG Decoder init failed.");
    }
    int channels = 0, rate = 0, bits = 0;
    player.codec->getFormat(&channels, &rate, &bits);
    if (ORVL_InitSamplePlay(bits, channels, rate, bufferSize) != 0) {
        return failPrepare("Audio initialization failed.");
    }
    while (form.outputFill < form.highWaterMark && frameAvailable()) {
        if (!decodeOneFrame()) {
            ORVL_UninitSamplePlay();
            return failPrepare("Bad sync in MPEG file.");
        }
    }
    player.prepared = 1;
    player.decoding = 1;
    return ORVL_OK;
}

int ORVL_PlayMPG(void) {
    ORVL_CallBackFct = nullptr;
    player.playing = 1;
    ORVL_Poll();
    return ORVL_OK;
}

int ORVL_PollMPG(void) {
    StreamForm& form = player.form;
    if (player.playing) {
        if (form.outputFill > 0)
            form.outputFill = ORVL_SendData(form.outputBuffer, form.outputFill);
        while (player.decoding && form.outputFill < form.highWaterMark) {
            if (!frameAvailable() || !decodeOneFrame()) player.decoding = 0;
        }
    }
    // Finished once nothing is left to decode or to hand over and the driver has played it.
    if (!player.decoding && form.outputFill <= 0 && ORVL_StreamStat() != 0) {
        return ORVL_STREAM_FINISHED;
    }
    return ORVL_OK;
}

int ORVL_StopMPG(void) {
    player.playing = 0;
    return ORVL_OK;
}

int ORVL_FreeMPG(void) {
    if (player.playing) ORVL_StopMPG();
    ORVL_UninitSamplePlay();
    ORVL_UninitForm(&player.form);
    player.prepared = 0;
    player.decoding = 0;
    return ORVL_OK;
}

int ORVL_GetBytesDecoded(void) { return player.bytesDecoded; }

int ORVL_GetFormatMPG(int* channels, int* rate, int* bits) {
    if (!player.prepared) return ORVL_FAILED;
    player.codec->getFormat(channels, rate, bits);
    return ORVL_OK;
}

int ORVL_SkipMPG(int32_t samples) {
    if (!player.prepared || player.playing) return ORVL_FAILED;
    int channels = 0, rate = 0, bits = 0;
    player.codec->getFormat(&channels, &rate, &bits);
    int64_t drop = int64_t{samples > 0 ? samples : 0} * (channels * bits / 8);
    drop -= dropOutput(drop);
    // every frame decodes to as many bytes as the last one did
    if (player.lastProduced > 0) {
        for (int64_t frames = drop / player.lastProduced - primingFrames();
             frames > 0 && skipFrameUnread(); --frames)
            drop -= player.lastProduced;
    }
    while (drop > 0 && player.decoding) {
        if (!frameAvailable() || !decodeOneFrame()) player.decoding = 0;
        drop -= dropOutput(drop);
    }
    return ORVL_OK;
}

} // extern "C"
