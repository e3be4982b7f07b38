#include "sound/mpeg/frame_reader.h"

#include <algorithm>
#include <cstring>

#include "sound/mpeg/encoder_info.h"

namespace mpeg {
namespace {

constexpr uint8_t kSilence8Bit = 128;
constexpr size_t kReservoirReach = 511; // bytes before its frame that main data may begin
constexpr size_t kMaxSideBytes = 38;    // header, CRC and the longest side information

ReadStep skipped(size_t bytes) { return {ReadEvent::Skipped, bytes, 0, false}; }

} // namespace

ReadStep FrameReader::advance(const uint8_t* bytes, size_t available, bool ended, uint8_t* out,
                              bool decodeFrames) {
    if (silenceOwed_ > 0) {
        --silenceOwed_;
        return silence(out, 0);
    }
    const WalkStep walk = walker_.next(bytes, available, ended);
    switch (walk.kind) {
    case WalkKind::Tag:
        report_.tagBytes += walk.bytes;
        return skipped(walk.bytes);
    case WalkKind::Junk:
        report_.junkBytes += walk.bytes;
        return skipped(walk.bytes);
    case WalkKind::Damage:
        noteDamage(walk.bytes);
        return skipped(walk.bytes);
    case WalkKind::End:
        return {started_ ? ReadEvent::End : ReadEvent::NoStream, 0, 0, false};
    case WalkKind::Frame:
        break;
    }
    if (!started_) return start(bytes, available, walk.bytes);
    if (dropFirst_) {
        dropFirst_ = false;
        report_.tagBytes += walk.bytes;
        return skipped(walk.bytes);
    }
    if (lostBytes_ > 0) {
        // The frames the damage took still last their time: as many as its bytes would hold.
        silenceOwed_ = int((lostBytes_ + lastFrameBytes_ / 2) / lastFrameBytes_);
        lostBytes_ = 0;
        if (silenceOwed_ > 0) {
            --silenceOwed_;
            return silence(out, 0);
        }
    }
    if (decodeFrames) return decode(bytes, walk.bytes, out);
    // The frames decoded next do not follow the last one decoded.
    noteFrame(walk.bytes);
    codec_->restart();
    return blank(out, walk.bytes);
}

int FrameReader::primingBytes() const {
    // Counted in the shortest frames met, which carry the least main data; then the frame
    // before the start, and one more, as the start may lie anywhere in its frame.
    const size_t mainData =
        shortestFrameBytes_ > kMaxSideBytes ? shortestFrameBytes_ - kMaxSideBytes : 1;
    const int frames = int((kReservoirReach + mainData - 1) / mainData) + 2;
    return frames * pcmFrameBytes_ + holdBytes_;
}

ReadStep FrameReader::start(const uint8_t* frame, size_t available, size_t frameBytes) {
    if (!codec_->init(frame, available, settings_.decimation, settings_.options, settings_.limitHz))
        return {ReadEvent::Unsupported, 0, 0, false};
    started_ = true;
    format_ = codec_->format();
    pcmFrameBytes_ = format_.samplesPerFrame * format_.bitsPerSample / 8;
    lastFrameBytes_ = shortestFrameBytes_ = frameBytes;
    if (settings_.gapless) planGapless(frame, frameBytes);
    return {ReadEvent::Started, 0, 0, false};
}

void FrameReader::planGapless(const uint8_t* frame, size_t frameBytes) {
    const EncoderInfo info = readEncoderInfo(frame, frameBytes);
    dropFirst_ = info.present;
    if (info.delay < 0) return;
    // Samples at the stream's rate to PCM bytes at the output rate; at a reduced rate a
    // sample cut in part is left out whole at the end, kept at the start.
    const int outputSamples = format_.samplesPerFrame / format_.channels;
    const int sampleBytes = format_.channels * format_.bitsPerSample / 8;
    auto toBytes = [&](int samples, int roundUp) {
        return (samples * outputSamples + roundUp) / info.frameSamples * sampleBytes;
    };
    trimStart_ = toBytes(info.delay + kDecoderDelaySamples, 0);
    holdBytes_ = std::clamp(toBytes(info.padding - kDecoderDelaySamples, info.frameSamples - 1), 0,
                            kMaxHeldBytes);
}

ReadStep FrameReader::decode(const uint8_t* frame, size_t frameBytes, uint8_t* out) {
    noteFrame(frameBytes);
    const DecodeResult result = codec_->decodeFrame(frame, frameBytes, out);
    if (result.consumed <= 0) {
        // A frame that cannot be decoded is damage too, and lasts its time in silence.
        noteDamage(frameBytes);
        lostBytes_ = 0;
        return silence(out, frameBytes);
    }
    ++report_.frames;
    inDamage_ = false;
    return {ReadEvent::Frame, frameBytes, keep(out, result.produced), true};
}

ReadStep FrameReader::silence(uint8_t* out, size_t consumed) {
    ++report_.silentFrames;
    return blank(out, consumed);
}

ReadStep FrameReader::blank(uint8_t* out, size_t consumed) {
    std::memset(out, format_.bitsPerSample == 8 ? kSilence8Bit : 0, size_t(pcmFrameBytes_));
    return {ReadEvent::Frame, consumed, keep(out, pcmFrameBytes_), false};
}

void FrameReader::noteFrame(size_t frameBytes) {
    lastFrameBytes_ = frameBytes;
    shortestFrameBytes_ = std::min(shortestFrameBytes_, frameBytes);
}

void FrameReader::noteDamage(size_t bytes) {
    if (!inDamage_) ++report_.damagedStretches;
    inDamage_ = true;
    report_.damagedBytes += bytes;
    lostBytes_ += bytes;
    codec_->restart();
}

int FrameReader::keep(uint8_t* out, int produced) {
    const int skip = std::min(trimStart_, produced);
    trimStart_ -= skip;
    const int fresh = produced - skip;
    if (holdBytes_ == 0) {
        if (skip > 0) std::memmove(out, out + skip, size_t(fresh));
        return fresh;
    }
    // The padding is the last audio: the newest bytes wait until more follow them.
    std::memcpy(held_ + heldBytes_, out + skip, size_t(fresh));
    heldBytes_ += fresh;
    const int released = std::max(heldBytes_ - holdBytes_, 0);
    std::memcpy(out, held_, size_t(released));
    heldBytes_ -= released;
    std::memmove(held_, held_ + released, size_t(heldBytes_));
    return released;
}

} // namespace mpeg
