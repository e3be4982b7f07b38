#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

// The wave driver's four blocks between the caller and the audio device. The caller claims a
// free block, fills it and queues it; the device pulls queued bytes in order on its own thread
// and marks each block free once it has taken all of it. Block marks and the done flag are
// shared between the two threads under one lock.
class WaveQueue {
  public:
    static constexpr int kBlocks = 4;
    static constexpr int kGainUnity = 65535;
    static constexpr int kMaxPanning = 64;
    static constexpr int kNoFreeBlock = -1;

    // Allocates the four blocks of blockSize bytes for samples of `bits` bits and `channels`
    // channels; every block free, done flag set.
    void open(int blockSize, int bits, int channels);
    void close();

    // Copies min(length, block size) bytes into the next free block and queues it: the count
    // taken, or kNoFreeBlock when none is free (the search starts at the saved index and does not
    // wrap round: the next search starts at the first block again).
    int send(const void* data, int length);

    // The device side: fills `out` with the queued bytes in order, scaled by the channel
    // gains, and silence where the queue runs dry. Returns how many blocks it finished (handed
    // to the device in full, so free again).
    int pull(uint8_t* out, int length);

    bool done() const;
    bool anyQueued() const;

    // Volume 0 ... 1 and panning -64 ... 64 as per-channel gains 0 ... 65535: the panning
    // reduces the left channel when positive, the right one otherwise.
    void setGains(float volume, float panning);
    float volume() const;

  private:
    struct Block {
        std::vector<uint8_t> data;
        int length = 0;
        uint32_t inUse = 0; // 0 free, otherwise index + 1
    };

    int claimFreeBlock();
    void copyScaled(uint8_t* out, const uint8_t* in, int length);

    // Everything below is shared by the caller's thread and the audio thread and read or
    // written under lock_, with one hand-over: a block claimed by send() belongs to the caller
    // until send() queues it, and pull() never touches a block that is not queued.
    mutable std::mutex lock_;
    Block blocks_[kBlocks];
    int order_[kBlocks] = {}; // queued block indices in play order
    int queued_ = 0;          // how many of order_ are valid
    int playOffset_ = 0;      // bytes of the front block already pulled
    int nextSearch_ = 0;
    uint32_t done_ = 1;
    int bits_ = 16;
    int channels_ = 2;
    int gain_[2] = {kGainUnity, kGainUnity};
};
