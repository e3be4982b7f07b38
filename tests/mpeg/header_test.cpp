// Frame headers: field checks, frame lengths of every layer and version, free-format lengths,
// and where the first frame is found.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "sound/mpeg/mpeg_header.h"
#include "sound/mpeg/stream_walker.h"

namespace {

struct HeaderCase {
    const char* what;
    uint8_t bytes[4];
    size_t available;
    int length; // 0: no header
};

const HeaderCase kHeaders[] = {
    {"MPEG-1 Layer III 128 kbit/s 44.1 kHz", {0xFF, 0xFB, 0x90, 0x00}, 4, 417},
    {"the padding slot is not counted", {0xFF, 0xFB, 0x92, 0x00}, 4, 417},
    {"MPEG-1 Layer I 448 kbit/s 48 kHz", {0xFF, 0xFF, 0xE4, 0x00}, 4, 448},
    {"MPEG-1 Layer II 192 kbit/s 48 kHz", {0xFF, 0xFD, 0xA4, 0x00}, 4, 576},
    {"MPEG-2 Layer III 64 kbit/s 22.05 kHz", {0xFF, 0xF3, 0x80, 0x00}, 4, 208},
    {"MPEG-2 Layer II 64 kbit/s 24 kHz", {0xFF, 0xF5, 0x84, 0x00}, 4, 384},
    {"MPEG-2.5 Layer III 16 kbit/s 8 kHz", {0xFF, 0xE3, 0x28, 0x00}, 4, 144},
    {"layer code 0", {0xFF, 0xF9, 0x90, 0x00}, 4, 0},
    {"bit-rate index 15", {0xFF, 0xFB, 0xF0, 0x00}, 4, 0},
    {"sampling-rate index 3", {0xFF, 0xFB, 0x9C, 0x00}, 4, 0},
    {"first byte not 0xFF", {0xFE, 0xFB, 0x90, 0x00}, 4, 0},
    {"second byte below the sync", {0xFF, 0xDB, 0x90, 0x00}, 4, 0},
    {"11-bit sync with the version bit set", {0xFF, 0xEB, 0x90, 0x00}, 4, 0},
    {"fewer than four bytes", {0xFF, 0xFB, 0x90, 0x00}, 3, 0},
};

TEST(FrameHeader, LengthsAndRejections) {
    for (const HeaderCase& c : kHeaders) {
        mpeg::FrameHeader h{};
        EXPECT_EQ(mpeg::parseFrameHeader(c.bytes, c.available, h), c.length) << c.what;
    }
}

TEST(FrameHeader, Fields) {
    const uint8_t bytes[] = {0xFF, 0xFA, 0x92, 0x6C}; // CRC, padding, joint stereo, ext 2, copy
    mpeg::FrameHeader h{};
    ASSERT_GT(mpeg::parseFrameHeader(bytes, sizeof bytes, h), 0);
    EXPECT_EQ(h.syncKind, 1);
    EXPECT_EQ(h.version, 1);
    EXPECT_EQ(h.layerCode, mpeg::kLayerIII);
    EXPECT_EQ(h.protection, 0);
    EXPECT_EQ(h.bitRateIndex, 9);
    EXPECT_EQ(h.sampleRateIndex, 0);
    EXPECT_EQ(h.padding, 1);
    EXPECT_EQ(h.mode, mpeg::kModeJointStereo);
    EXPECT_EQ(h.modeExtension, 2);
    EXPECT_EQ(h.copyright, 1);
    EXPECT_EQ(h.original, 1);
    EXPECT_EQ(h.emphasis, 0);
}

// Free-format frames of `length` bytes (+1 where padded), header FF FB 0x (bit-rate index 0).
std::vector<uint8_t> freeFormatStream(int length, int frames, int paddedEvery) {
    std::vector<uint8_t> s;
    for (int i = 0; i < frames; ++i) {
        const bool padded = paddedEvery && i % paddedEvery == 1;
        std::vector<uint8_t> frame(size_t(length + (padded ? 1 : 0)), 0);
        frame[0] = 0xFF;
        frame[1] = 0xFB;
        frame[2] = padded ? 0x02 : 0x00;
        s.insert(s.end(), frame.begin(), frame.end());
    }
    return s;
}

TEST(FrameHeader, FreeFormatLengthFromTheFollowingFrames) {
    mpeg::FrameHeader h{};
    std::vector<uint8_t> s = freeFormatStream(400, 20, 0);
    EXPECT_EQ(mpeg::parseFrameHeader(s.data(), s.size(), h), 400);
    s = freeFormatStream(400, 20, 3); // padded frames are one byte longer
    EXPECT_EQ(mpeg::parseFrameHeader(s.data(), s.size(), h), 400);
    // A lone header repeats nowhere: no length.
    s.assign(3000, 0);
    s[0] = 0xFF;
    s[1] = 0xFB;
    EXPECT_EQ(mpeg::parseFrameHeader(s.data(), s.size(), h), 0);
    // Repeats that stop before the end of the window are not frames.
    s = freeFormatStream(400, 20, 0);
    std::fill(s.begin() + 400 * 10, s.end(), 0);
    EXPECT_EQ(mpeg::parseFrameHeader(s.data(), s.size(), h), 0);
}

// `frames` frames of 417 bytes (MPEG-1 Layer III, 128 kbit/s, 44.1 kHz) after `offset` zeros.
std::vector<uint8_t> withFramesAt(size_t offset, int frames = 2) {
    std::vector<uint8_t> s(offset + 417 * size_t(frames) + 1000, 0);
    const uint8_t header[] = {0xFF, 0xFB, 0x90, 0x00};
    for (int f = 0; f < frames; ++f)
        std::copy(header, header + 4, s.begin() + long(offset + 417 * size_t(f)));
    return s;
}

// The offset of the first frame the walker gives, or -1.
long firstFrameAt(const std::vector<uint8_t>& s) {
    mpeg::StreamWalker walker(mpeg::kMpegDecoderCodec);
    for (size_t at = 0;;) {
        const mpeg::WalkStep step = walker.next(s.data() + at, s.size() - at, true);
        if (step.kind == mpeg::WalkKind::Frame) return long(at);
        if (step.kind == mpeg::WalkKind::End) return -1;
        at += step.bytes;
    }
}

TEST(FirstFrameSearch, OneLongestFrameOfPositionsAFrameThatTheNextAgreesWith) {
    const long window = long(mpeg::kFrameSearchPositions);
    EXPECT_EQ(firstFrameAt(withFramesAt(249)), 249);
    EXPECT_EQ(firstFrameAt(withFramesAt(250)), 250);
    EXPECT_EQ(firstFrameAt(withFramesAt(size_t(window - 1))), window - 1);
    EXPECT_EQ(firstFrameAt(withFramesAt(size_t(window))), -1);
    // A lone header is no stream; nor is one whose successor is of another layer.
    EXPECT_EQ(firstFrameAt(withFramesAt(0, 1)), -1);
    std::vector<uint8_t> s = withFramesAt(0);
    s[417 + 1] = 0xFD;
    EXPECT_EQ(firstFrameAt(s), -1);
    // A frame that ends with the data is the last one of a stream.
    s = withFramesAt(10, 1);
    s.resize(10 + 417);
    EXPECT_EQ(firstFrameAt(s), 10);
    s = withFramesAt(60);
    std::copy(std::begin("RIFF"), std::begin("RIFF") + 4, s.begin());
    std::copy(std::begin("WAVE"), std::begin("WAVE") + 4, s.begin() + 8);
    EXPECT_EQ(firstFrameAt(s), 60);
    // Short data without a header is refused without reading past its end.
    const std::vector<uint8_t> tiny(90, 0xFF);
    EXPECT_EQ(firstFrameAt(tiny), -1);
}

} // namespace
