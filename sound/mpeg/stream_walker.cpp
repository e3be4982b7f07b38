/*
 * Cuts a byte stream into frames, tags, junk and damage, one step per call, with the caller moving
 * on by the size returned before it calls again. A search for the first frame comes first; once
 * one is found, each call expects a frame or tag at its position and otherwise skips to the next
 * plausible start. What is left of a tag longer than the data carries over between calls.
 */
#include "sound/mpeg/stream_walker.h"

#include "sound/mpeg/stream_tags.h"

namespace mpeg {
namespace {

// Whether position q can be judged: all of it up to the end, or kWalkLookahead bytes.
bool judgeable(size_t q, size_t available, bool ended) {
    return ended ? q < available : q + kWalkLookahead <= available;
}

} // namespace

WalkStep StreamWalker::next(const uint8_t* bytes, size_t available, bool ended) {
    // The rest of a tag goes before anything is examined, because its bytes could pass for a
    // frame.
    if (pending_ > 0) return available > 0 ? drop(pendingKind_, pending_, available) : end();
    if (phase_ == Phase::Done || (ended && available == 0)) return end();
    if (phase_ == Phase::Start) {
        phase_ = Phase::Search;
        if (const size_t wrapper = riffWrapperAt(bytes, available))
            return drop(WalkKind::Tag, wrapper, available);
    }
    if (const size_t tag = tagAt(bytes, available).bytes) {
        positionsLeft_ = kFrameSearchPositions; // a tag may stand before the first frame
        return drop(WalkKind::Tag, tag, available);
    }
    return phase_ == Phase::Search ? search(bytes, available, ended)
                                   : follow(bytes, available, ended);
}

WalkStep StreamWalker::search(const uint8_t* bytes, size_t available, bool ended) {
    if (positionsLeft_ == 0 || available <= kFrameSearchMinBytes) return end();
    if (const int frame = chainAt(bytes, available, ended, 0)) {
        phase_ = Phase::Stream;
        return {WalkKind::Frame, size_t(frame)};
    }
    // Position 0 has just been refused, so q starts at 1 and the walk moves on. The loop keeps q
    // within positionsLeft_, so the subtraction below cannot wrap.
    size_t q = 1;
    while (q < positionsLeft_ && available - q > kFrameSearchMinBytes &&
           judgeable(q, available, ended) && !startsAt(bytes, available, ended, q))
        ++q;
    positionsLeft_ -= q;
    return skipTo(WalkKind::Junk, bytes, available, q);
}

WalkStep StreamWalker::follow(const uint8_t* bytes, size_t available, bool ended) {
    if (const int frame = codec_->frameBytes(bytes, available)) {
        // A frame longer than what is left can only be the last one, cut short.
        if (size_t(frame) > available) return drop(WalkKind::Damage, available, available);
        return {WalkKind::Frame, size_t(frame)};
    }
    size_t q = 1;
    while (judgeable(q, available, ended) && !startsAt(bytes, available, ended, q))
        ++q;
    return skipTo(WalkKind::Damage, bytes, available, q);
}

WalkStep StreamWalker::drop(WalkKind kind, size_t bytes, size_t available) {
    const size_t now = bytes < available ? bytes : available;
    // With 2000 of a tag's 5000 bytes available, 2000 go out now and 3000 stay pending.
    pending_ = bytes - now;
    pendingKind_ = kind;
    return {kind, now};
}

WalkStep StreamWalker::skipTo(WalkKind kind, const uint8_t* bytes, size_t available, size_t q) {
    // An APE footer at q claims the items before it: with q = 500 and 300 bytes of items, only the
    // first 200 are reported as the given kind, leaving the items to a later step.
    const size_t items = q < available ? tagAt(bytes + q, available - q).itemsBefore : 0;
    if (items >= q) return {items > 0 ? WalkKind::Tag : kind, q};
    return {kind, q - items};
}

WalkStep StreamWalker::end() {
    phase_ = Phase::Done;
    pending_ = 0;
    return {WalkKind::End, 0};
}

FrameProbe StreamWalker::probe(const uint8_t* bytes, size_t available) const {
    if (phase_ == Phase::Search) return codec_->probeFrame(bytes, available);
    // Identity is 0 for both frames chainAt compares, so here frameBytes alone decides whether
    // they belong together.
    return {codec_->frameBytes(bytes, available), 0};
}

// A sync pattern can occur by chance, so a frame counts only if a matching frame, a tag or the end
// of the data follows: 417 bytes at q = 100 put that check at 517.
int StreamWalker::chainAt(const uint8_t* bytes, size_t available, bool ended, size_t q) const {
    const FrameProbe frame = probe(bytes + q, available - q);
    if (frame.bytes <= 0) return 0;
    const size_t next = q + size_t(frame.bytes);
    if (next + kHeaderBytes <= available) {
        const FrameProbe following = probe(bytes + next, available - next);
        const bool agrees = following.bytes > 0 && following.identity == frame.identity;
        return agrees || tagAt(bytes + next, available - next).bytes > 0 ? frame.bytes : 0;
    }
    // The last frame: it ends with the data (a few stray bytes may follow).
    return ended && next <= available ? frame.bytes : 0;
}

bool StreamWalker::startsAt(const uint8_t* bytes, size_t available, bool ended, size_t q) const {
    return tagAt(bytes + q, available - q).bytes > 0 || chainAt(bytes, available, ended, q) > 0;
}

} // namespace mpeg
