#pragma once

#include <cstddef>
#include <cstdint>

#include "sound/mpeg/codec.h"
#include "sound/mpeg/mpeg_header.h"

namespace mpeg {

// The first frame is looked for over this many positions from the start, and again after
// each tag: one frame of the longest kind, so a stream cut anywhere in a frame is found. The
// search also stops once no more than kFrameSearchMinBytes bytes remain.
constexpr size_t kFrameSearchPositions = kMaxFrameBytes;
constexpr size_t kFrameSearchMinBytes = 100;
// Bytes past a position that judging it may read: the longest frame and the next header.
constexpr size_t kWalkLookahead = kMaxFrameBytes + kHeaderBytes;

enum class WalkKind {
    Frame,  // a frame of the stream
    Tag,    // a tag or a wrapper: not audio
    Junk,   // neither frame nor tag, before the first frame
    Damage, // neither frame nor tag after it, or a last frame cut short
    End,    // the audio has ended (before a first frame: there is none)
};

struct WalkStep {
    WalkKind kind;
    size_t bytes; // the frame's bytes, or the bytes to drop
};

// Walks through the bytes of an MPEG audio stream, a window at a time. A RIFF wrapper and
// tags are stepped over; the first frame is the first one whose successor agrees with it (same
// version, layer and rate), or that a tag or the end of the data follows; after damage the
// frames are found again where two of the stream follow each other.
class StreamWalker {
  public:
    explicit StreamWalker(const MpegCodec& codec) : codec_(&codec) {}

    // What starts at `bytes`. `ended`: no byte follows the `available` ones; otherwise at least
    // kWalkLookahead bytes must be available. A Frame step leaves the frame in place: the
    // caller decodes it and drops its bytes, or asks again and gets it again. Once the first
    // Frame step is given, frames are recognised by the codec's frameBytes: the caller sets
    // the codec up with that frame before asking again.
    WalkStep next(const uint8_t* bytes, size_t available, bool ended);

  private:
    enum class Phase { Start, Search, Stream, Done };

    WalkStep search(const uint8_t* bytes, size_t available, bool ended);
    WalkStep follow(const uint8_t* bytes, size_t available, bool ended);
    // Steps over `bytes` bytes (beyond the window too) as `kind`.
    WalkStep drop(WalkKind kind, size_t bytes, size_t available);
    // Drops the bytes up to q, where a tag or frame starts: as `kind`, but the items of an
    // APE tag whose footer starts at q as a tag.
    WalkStep skipTo(WalkKind kind, const uint8_t* bytes, size_t available, size_t q);
    WalkStep end();
    FrameProbe probe(const uint8_t* bytes, size_t available) const;
    // The frame at q when the next frame agrees with it, a tag follows it or it ends the data.
    int chainAt(const uint8_t* bytes, size_t available, bool ended, size_t q) const;
    bool startsAt(const uint8_t* bytes, size_t available, bool ended, size_t q) const;

    const MpegCodec* codec_;
    Phase phase_ = Phase::Start;
    size_t positionsLeft_ = kFrameSearchPositions;
    size_t pending_ = 0; // bytes of a tag or a cut frame beyond the window
    WalkKind pendingKind_ = WalkKind::Tag;
};

} // namespace mpeg
