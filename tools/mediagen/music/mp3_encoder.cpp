/*
 * Converts a bus to 16-bit PCM and encodes that PCM to MP3 in memory with LAME. The encoder is
 * configured first, then fed in chunks through one reused output buffer, and finally flushed.
 * Failures while starting, configuring or encoding are thrown as runtime_error, with the LAME
 * handle closed first where one exists.
 */
#include "tools/mediagen/music/mp3_encoder.h"

#include <algorithm>
#include <cmath>
#include <lame/lame.h>
#include <stdexcept>

namespace mediagen {

namespace {

// In kbit/s. A change to this or another encoder setting also needs a new kEncoderSettingsVersion
// in soundtrack.cpp, since the cache key is otherwise made from the PCM alone.
constexpr int kBitRate = 192;
constexpr int kEncoderQuality = 5; // LAME's speed/quality trade-off (0 best .. 9 fastest)
constexpr int kChunkFrames = 1152 * 32;

} // namespace

std::vector<int16_t> toPcm16(const Bus& bus, long first) {
    std::vector<int16_t> pcm;
    pcm.reserve((bus.length() - size_t(first)) * 2);
    for (size_t i = size_t(first); i < bus.length(); ++i) {
        // Clamping comes before scaling so that an overshoot saturates instead of wrapping: 1.2
        // becomes 32767 and -1.2 becomes -32767.
        for (float v : {bus.left[i], bus.right[i]})
            pcm.push_back(int16_t(std::lrint(std::clamp(v, -1.0f, 1.0f) * 32767.0f)));
    }
    return pcm;
}

std::vector<uint8_t> encodeMp3(const std::vector<int16_t>& interleaved) {
    lame_global_flags* gf = lame_init();
    if (!gf) throw std::runtime_error("LAME did not start");
    lame_set_num_channels(gf, 2);
    lame_set_in_samplerate(gf, kSampleRate);
    lame_set_out_samplerate(gf, kSampleRate);
    lame_set_mode(gf, JOINT_STEREO);
    lame_set_VBR(gf, vbr_off);
    lame_set_brate(gf, kBitRate);
    lame_set_quality(gf, kEncoderQuality);
    lame_set_bWriteVbrTag(gf, 0);
    lame_set_write_id3tag_automatic(gf, 0);
    lame_set_error_protection(gf, 0);
    if (lame_init_params(gf) < 0) {
        lame_close(gf);
        throw std::runtime_error("LAME refused the soundtrack settings");
    }
    std::vector<uint8_t> out;
    // LAME's documented worst case for one call, 1.25 bytes per frame plus 7200: here 53280 bytes
    // for 36864 frames.
    std::vector<unsigned char> buffer(size_t(kChunkFrames) * 5 / 4 + 7200);
    std::vector<int16_t> work; // LAME's interleaved entry point takes a non-const buffer
    // A frame is one left and right pair, hence the factor of 2 in the offsets below.
    size_t frames = interleaved.size() / 2;
    for (size_t first = 0; first < frames; first += kChunkFrames) {
        size_t n = std::min(frames - first, size_t(kChunkFrames));
        work.assign(interleaved.begin() + long(first * 2),
                    interleaved.begin() + long((first + n) * 2));
        int written = lame_encode_buffer_interleaved(gf, work.data(), int(n), buffer.data(),
                                                     int(buffer.size()));
        if (written < 0) {
            lame_close(gf);
            throw std::runtime_error("LAME failed while encoding the soundtrack");
        }
        out.insert(out.end(), buffer.begin(), buffer.begin() + written);
    }
    // LAME keeps samples back between calls; without the flush the end of the music would be lost.
    int written = lame_encode_flush(gf, buffer.data(), int(buffer.size()));
    if (written > 0) out.insert(out.end(), buffer.begin(), buffer.begin() + written);
    lame_close(gf);
    return out;
}

} // namespace mediagen
