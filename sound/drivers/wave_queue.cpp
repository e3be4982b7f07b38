/*
 * Passes sample blocks from the thread that sends to the audio thread that pulls. send claims a
 * free block, fills it and appends its index to order_; pull drains the front block into the
 * device buffer, applies the gains and frees the block once it is empty. The lock covers the
 * bookkeeping on both sides, while the sender's copy runs outside it. open must come before send,
 * since it gives the blocks their storage.
 */
#include "sound/drivers/wave_queue.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr uint8_t kSilence8 = 128;

} // namespace

void WaveQueue::open(int blockSize, int bits, int channels) {
    std::lock_guard<std::mutex> guard(lock_);
    for (Block& block : blocks_) {
        // A negative size counts as 0, and the old contents are replaced by zeros.
        block.data.assign(std::max(blockSize, 0), 0);
        block.length = 0;
        block.inUse = 0;
    }
    queued_ = 0;
    playOffset_ = 0;
    nextSearch_ = 0;
    done_ = 1;
    bits_ = bits;
    channels_ = channels;
}

void WaveQueue::close() {
    std::lock_guard<std::mutex> guard(lock_);
    for (Block& block : blocks_) {
        block.data = {};
        block.inUse = 0;
    }
    queued_ = 0;
    playOffset_ = 0;
}

// The caller must hold lock_. After block 3 is claimed nextSearch_ is 4, so the next call finds
// nothing, returns -1 and resets the search to block 0.
int WaveQueue::claimFreeBlock() {
    for (int i = nextSearch_; i < kBlocks; ++i) {
        if (blocks_[i].inUse == 0) {
            // The mark is index + 1 because 0 means free.
            blocks_[i].inUse = i + 1;
            nextSearch_ = i + 1;
            return i;
        }
    }
    nextSearch_ = 0;
    return -1;
}

int WaveQueue::send(const void* data, int length) {
    int index;
    {
        std::lock_guard<std::mutex> guard(lock_);
        index = claimFreeBlock();
    }
    // The copy below runs without the lock, so the audio thread need not wait for it; pull reaches
    // blocks through order_, where this one is not yet listed.
    if (index < 0) return kNoFreeBlock;
    // The claimed block belongs to this thread until it is queued.
    Block& block = blocks_[index];
    int count = std::clamp(length, 0, static_cast<int>(block.data.size()));
    if (count > 0) std::memcpy(block.data.data(), data, count);
    block.length = count;
    std::lock_guard<std::mutex> guard(lock_);
    // Cannot run past the array: a queued block keeps its mark until pull frees it, so at most
    // kBlocks indices are listed.
    order_[queued_++] = index;
    done_ = 0;
    return count;
}

void WaveQueue::copyScaled(uint8_t* out, const uint8_t* in, int length) {
    // At full gain the bytes pass through unchanged, without the scaling work.
    if (gain_[0] == kGainUnity && gain_[1] == kGainUnity) {
        std::memcpy(out, in, length);
        return;
    }
    // Channels interleave left first; a mono stream takes the left gain.
    const int sampleBytes = bits_ / 8;
    // The channel is counted from the start of `in`, so `in` must begin on a frame boundary for
    // the gains to reach the right channels.
    const int frameBytes = sampleBytes * channels_;
    const int stereo = channels_ > 1 ? 1 : 0;
    if (sampleBytes == 2) {
        for (int i = 0; i + 1 < length; i += 2) {
            // In stereo, offsets 0, 2, 4 give channels 0, 1, 0; in mono the mask keeps it at 0.
            int channel = ((i % frameBytes) / 2) & stereo;
            auto sample = static_cast<int16_t>(in[i] | in[i + 1] << 8);
            // The product fits an int even at the extreme, since -32768 * 65535 is -2147450880.
            // The division drops the fraction: 1000 at gain 32767 gives 499.
            auto scaled = static_cast<uint16_t>(sample * gain_[channel] / kGainUnity);
            out[i] = static_cast<uint8_t>(scaled);
            out[i + 1] = static_cast<uint8_t>(scaled >> 8);
        }
        if (length & 1) out[length - 1] = in[length - 1];
    } else {
        for (int i = 0; i < length; ++i) {
            int channel = (i % frameBytes) & stereo;
            out[i] =
                static_cast<uint8_t>(kSilence8 + (in[i] - kSilence8) * gain_[channel] / kGainUnity);
        }
    }
}

int WaveQueue::pull(uint8_t* out, int length) {
    std::lock_guard<std::mutex> guard(lock_);
    int finished = 0;
    while (length > 0 && queued_ > 0) {
        Block& block = blocks_[order_[0]];
        // A block may span several pulls, and one pull several blocks; playOffset_ remembers how
        // far the front one has got.
        int count = std::min(length, block.length - playOffset_);
        copyScaled(out, block.data.data() + playOffset_, count);
        out += count;
        length -= count;
        playOffset_ += count;
        if (playOffset_ >= block.length) {
            // The block has been handed to the device in full: it is free again.
            block.inUse = 0;
            // Set as soon as one block finishes, even with others queued, and cleared by the next
            // send; anyQueued tells whether the queue has run empty.
            done_ = 1;
            playOffset_ = 0;
            std::memmove(order_, order_ + 1, sizeof(int) * (kBlocks - 1));
            --queued_;
            ++finished;
        }
    }
    // `out` and `length` now describe the part no block filled.
    std::memset(out, bits_ == 8 ? kSilence8 : 0, length);
    return finished;
}

bool WaveQueue::done() const {
    std::lock_guard<std::mutex> guard(lock_);
    return done_ != 0;
}

bool WaveQueue::anyQueued() const {
    std::lock_guard<std::mutex> guard(lock_);
    return queued_ > 0;
}

void WaveQueue::setGains(float volume, float panning) {
    float left = volume;
    float right = volume;
    // Volume 1 with panning 32 gives a reduction of 0.5: the left gain becomes 32767 and the right
    // stays 65535.
    float reduction = std::fabs(panning) * volume / kMaxPanning;
    if (panning > 0) {
        left -= reduction;
    } else {
        right -= reduction;
    }
    std::lock_guard<std::mutex> guard(lock_);
    gain_[0] = static_cast<int>(std::clamp(left, 0.0f, 1.0f) * kGainUnity);
    gain_[1] = static_cast<int>(std::clamp(right, 0.0f, 1.0f) * kGainUnity);
}

float WaveQueue::volume() const {
    std::lock_guard<std::mutex> guard(lock_);
    // Panning lowers one side and leaves the other at the volume, so the larger gain gives the
    // volume back, within 0 to 1.
    return std::max(gain_[0], gain_[1]) / static_cast<float>(kGainUnity);
}
