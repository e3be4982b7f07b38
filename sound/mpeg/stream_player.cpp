#include "sound/mpeg/stream_player.h"

#include "sound/failure.h"
#include "sound/mpeg/frame_reader.h"
#include "sound/mpeg_codec.h"

#include <cstdint>
#include <cstring>
#include <optional>

namespace {

constexpr int kDecimationMask = 3;
constexpr int kSampleSizeShift = 4;
constexpr int kChannelModeShift = 8;
constexpr int kFieldMask = 3;

struct Player {
    StreamForm form;
    std::optional<mpeg::FrameReader> reader;
    uint8_t prepared;
    uint8_t playing;
    uint8_t decoding;
    int32_t bytesDecoded;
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

// One step of the reader at the read position, after a refill: skipped bytes are dropped and
// PCM lands in the output buffer at its fill. Frames are decoded, or else passed unread.
mpeg::ReadStep readStep(bool decode = true) {
    StreamForm& form = player.form;
    ORVL_RefillForm(&form);
    // Refills keep at least the reader's look-ahead while the input lasts: fewer bytes
    // means that nothing follows them.
    const bool ended = form.refillThreshold == 0 || form.available < form.refillThreshold;
    mpeg::FrameReader& reader = *player.reader;
    const auto read = decode ? &mpeg::FrameReader::step : &mpeg::FrameReader::pass;
    const mpeg::ReadStep step = (reader.*read)(form.readPointer, size_t(form.available), ended,
                                               form.outputBuffer + form.outputFill);
    form.readPointer += step.consumed;
    form.available -= int(step.consumed);
    form.outputFill += step.produced;
    player.bytesDecoded += step.produced;
    return step;
}

// Reads on until the next frame's PCM (decoded, or silence standing in for damage) is in the
// output buffer; false once the stream has ended.
bool decodeNextFrame() {
    for (;;) {
        const mpeg::ReadStep step = readStep();
        if (step.event == mpeg::ReadEvent::Frame) return true;
        if (step.event != mpeg::ReadEvent::Skipped) return false;
    }
}

// Reads up to the first frame and sets the decoder up for its stream: 0, or the failure.
const char* startStream() {
    for (;;) {
        switch (readStep().event) {
        case mpeg::ReadEvent::Started:
            return nullptr;
        case mpeg::ReadEvent::Unsupported:
            return "MPEG Decoder init failed.";
        case mpeg::ReadEvent::Skipped:
            break;
        default:
            return "Bad or unsupported MPEG file.";
        }
    }
}

// Decodes ahead up to the output's high-water mark; false when the stream's first frame
// could not be decoded.
bool preDecode() {
    StreamForm& form = player.form;
    while (form.outputFill < form.highWaterMark) {
        const mpeg::ReadStep step = readStep();
        const bool lostFirst = step.event == mpeg::ReadEvent::Frame && !step.decoded &&
                               step.consumed > 0 && player.reader->report().frames == 0;
        if (lostFirst) return false;
        if (step.event != mpeg::ReadEvent::Frame && step.event != mpeg::ReadEvent::Skipped) break;
    }
    return true;
}

// Drops up to `bytes` from the front of the output; how many it dropped.
int64_t dropOutput(int64_t bytes) {
    StreamForm& form = player.form;
    const int dropped = static_cast<int>(bytes < form.outputFill ? bytes : form.outputFill);
    std::memmove(form.outputBuffer, form.outputBuffer + dropped, size_t(form.outputFill - dropped));
    form.outputFill -= dropped;
    return dropped;
}

int failPrepare(const char* message) {
    ORVL_UninitForm(&player.form);
    player.reader.reset();
    return orvlFail(ORVL_FAILED, "%s", message);
}

} // namespace

extern "C" {

int ORVL_PrepareMPG(const char* source, int positionOrSize, int flags, int bufferSize,
                    int inputType) {
    player.bytesDecoded = 0;
    mpeg::ReadSettings settings;
    settings.decimation = decimationOf(flags);
    settings.options = codecOptionsOf(flags);
    settings.limitHz = kFrequencyLimitHz;
    settings.gapless = (flags & ORVL_MPG_GAPLESS) != 0;
    if (player.prepared) ORVL_FreeMPG();

    StreamForm& form = player.form;
    ORVL_InitForm(&form, source, positionOrSize, bufferSize, inputType);
    if (ORVL_RefillForm(&form) != 0) return failPrepare("Can't fill BitStream!");
    // Every position the reader judges needs a frame and the next header behind it.
    form.refillThreshold = int(mpeg::kWalkLookahead);
    player.reader.emplace(selectMpegCodec(), settings);
    if (const char* failure = startStream()) return failPrepare(failure);
    const mpeg::PcmFormat& format = player.reader->format();
    if (ORVL_InitSamplePlay(format.bitsPerSample, format.channels, format.sampleRate, bufferSize) !=
        0) {
        return failPrepare("Audio initialization failed.");
    }
    if (!preDecode()) {
        ORVL_UninitSamplePlay();
        return failPrepare("Bad sync in MPEG file.");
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
            if (!decodeNextFrame()) player.decoding = 0;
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
    const mpeg::PcmFormat& format = player.reader->format();
    *channels = format.channels;
    *rate = format.sampleRate;
    *bits = format.bitsPerSample;
    return ORVL_OK;
}

int ORVL_SkipMPG(int32_t samples) {
    if (!player.prepared || player.playing) return ORVL_FAILED;
    const mpeg::PcmFormat& format = player.reader->format();
    int64_t drop =
        int64_t{samples > 0 ? samples : 0} * (format.channels * format.bitsPerSample / 8);
    drop -= dropOutput(drop);
    // Frames far before the start are passed unread; the last few are decoded, their output
    // dropped, so that the decoder is where a whole decode would be.
    while (drop > 0 && player.decoding) {
        const mpeg::ReadStep step = readStep(drop <= player.reader->primingBytes());
        if (step.event != mpeg::ReadEvent::Frame && step.event != mpeg::ReadEvent::Skipped)
            player.decoding = 0;
        drop -= dropOutput(drop);
    }
    return ORVL_OK;
}

int ORVL_GetSkippedBytes(void) {
    return player.reader ? int(player.reader->report().damagedBytes) : 0;
}

} // extern "C"
