#pragma once

#include <cstddef>
#include <cstdint>

#include "sound/mpeg/codec.h"
#include "sound/mpeg/stream_walker.h"

namespace mpeg {

struct ReadSettings {
    int decimation = 0;
    int options = 0; // codec option value
    int limitHz = 24000;
    bool gapless = false; // leave out the encoder's Info frame, its delay and its padding
};

enum class ReadEvent {
    Skipped,     // bytes that are not audio were dropped
    Started,     // the first frame was found and the decoder set up for its stream
    Frame,       // a frame's PCM, or a frame of silence, went to `out`
    NoStream,    // no first frame: not an MPEG audio stream
    Unsupported, // the decoder cannot decode the stream
    End,         // the audio has ended
};

struct ReadStep {
    ReadEvent event;
    size_t consumed; // stream bytes to drop before the next step
    int produced;    // PCM bytes written to `out`
    bool decoded;    // a Frame decoded (false: silence standing in for damage)
};

// What a stream held besides its audio.
struct ReadReport {
    long frames = 0;          // decoded
    long silentFrames = 0;    // standing in for damage
    size_t tagBytes = 0;      // tags, a RIFF wrapper, an Info frame left out
    size_t junkBytes = 0;     // before the first frame
    size_t damagedBytes = 0;  // after it: neither frame nor tag, frames that could not be
                              // decoded, a last frame cut short
    int damagedStretches = 0; // places where the frames were lost
};

// Reads an MPEG audio stream frame by frame through a codec: finds the frames (StreamWalker),
// decodes them, and lets frames of silence stand in for damage, so that the audio after it
// keeps its time. With gapless output the encoder's Info frame is left out and the delay and
// padding it records are trimmed, so that the output has the length of the encoder's input.
class FrameReader {
  public:
    FrameReader(const MpegCodec& codec, const ReadSettings& settings)
        : codec_(&codec), settings_(settings), walker_(codec) {}

    // One step at `bytes`: `available` bytes; `ended` when nothing follows them, otherwise at
    // least kWalkLookahead bytes. `out` receives at most kMaxPcmFrameBytes.
    ReadStep step(const uint8_t* bytes, size_t available, bool ended, uint8_t* out) {
        return advance(bytes, available, ended, out, true);
    }
    // As step, but a frame is passed unread: its place in `out` is filled with silence.
    ReadStep pass(const uint8_t* bytes, size_t available, bool ended, uint8_t* out) {
        return advance(bytes, available, ended, out, false);
    }
    // PCM bytes to decode rather than pass before the point where playback starts, so that the
    // decoder is there where a whole decode would be: the frames whose main data the Layer III
    // bit reservoir may reach back to, the frame whose end the next one overlaps, the frame the
    // start lies in, and with gapless output what the end of the stream may hold back.
    int primingBytes() const;
    // The decoder's output, once started.
    const PcmFormat& format() const { return format_; }
    const ReadReport& report() const { return report_; }

  private:
    ReadStep advance(const uint8_t* bytes, size_t available, bool ended, uint8_t* out,
                     bool decodeFrames);
    ReadStep start(const uint8_t* frame, size_t available, size_t frameBytes);
    void planGapless(const uint8_t* frame, size_t frameBytes);
    ReadStep decode(const uint8_t* frame, size_t frameBytes, uint8_t* out);
    // A frame of silence standing in for damage.
    ReadStep silence(uint8_t* out, size_t consumed);
    // A frame's place filled with silence.
    ReadStep blank(uint8_t* out, size_t consumed);
    void noteFrame(size_t frameBytes);
    void noteDamage(size_t bytes);
    // Passes a block on through gapless trimming: what leaves, from the block's start.
    int keep(uint8_t* out, int produced);

    // The most a padding (12 bits of samples) holds back: two 16-bit channels.
    static constexpr int kMaxHeldBytes = 4095 * 4;

    const MpegCodec* codec_;
    ReadSettings settings_;
    StreamWalker walker_;
    PcmFormat format_{};
    ReadReport report_;
    bool started_ = false;
    bool dropFirst_ = false; // the first frame is an Info frame to leave out
    bool inDamage_ = false;  // since the last frame decoded
    size_t lostBytes_ = 0;   // damage not yet made up for with silence
    size_t lastFrameBytes_ = 0;
    size_t shortestFrameBytes_ = 0;
    int silenceOwed_ = 0;
    int pcmFrameBytes_ = 0;
    int trimStart_ = 0; // PCM bytes still to leave out at the start
    int holdBytes_ = 0; // PCM bytes held back, which the end of the stream leaves out
    int heldBytes_ = 0;
    uint8_t held_[kMaxHeldBytes + kMaxPcmFrameBytes];
};

} // namespace mpeg
