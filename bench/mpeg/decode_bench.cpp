// Decoding two 200-second 44.1 kHz stereo streams of the same signal from memory, one thread:
// Layer III and Layer II, each by the sound library's decoder (player limits and full band) and
// by FFmpeg's decoder of that layer on the same bytes. Rounds alternate between the decoders so
// that all of them see the same machine load; each decoder's best round counts (processor time
// of the thread), with the median beside it. Prints the speed against FFmpeg: FFmpeg's time over
// ours, above 1 when faster.
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
}

#include "sound/mpeg/mpeg_decoder.h"

namespace {

// Each input file is read whole into memory and cut into frames before any timing, so the timed
// loops do no file reading. For each stream, every round decodes the full frame list three times
// in turn: the sound library with one option, with the other, then FFmpeg. All three add to one
// shared checksum, printed at the very end so that the decoding has a visible result.
constexpr int kRounds = 9;
constexpr int kPlayerLimitHz = 24000;
constexpr size_t kPacketPadding = 64;
constexpr double kFrameSamples = 1152.0;

struct Stream {
    const char* name;
    std::vector<uint8_t> bytes;
    // Offsets rather than pointers, because the byte vector still grows after the frames are
    // listed.
    std::vector<std::pair<size_t, int>> frames; // offset, length
    mpeg::FrameHeader first{};
    int firstLength = 0;
    double seconds = 0.0;
};

// A file that can't be opened gives a stream without frames, which run() reports and skips.
Stream loadStream(const char* name, const char* path) {
    Stream st;
    st.name = name;
    FILE* f = std::fopen(path, "rb");
    if (!f) return st;
    uint8_t buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        st.bytes.insert(st.bytes.end(), buffer, buffer + n);
    std::fclose(f);
    size_t at = 0;
    mpeg::FrameHeader h{};
    while (at + 4 <= st.bytes.size()) {
        const int length = mpeg::parseFrameHeader(st.bytes.data() + at, st.bytes.size() - at, h);
        // There is no search for a later header: the list ends at the first position that doesn't
        // parse.
        if (length <= 0) break;
        if (st.frames.empty()) {
            st.first = h;
            st.firstLength = length;
        }
        // The parsed length leaves out the padding slot: 417 bytes with padding 1 and a one-byte
        // slot make 418.
        const int whole = length + h.padding * mpeg::paddingSlotOf(h);
        // A last frame cut short by the end of the file is dropped.
        if (at + size_t(whole) > st.bytes.size()) break;
        st.frames.push_back({at, whole});
        at += size_t(whole);
    }
    if (!st.frames.empty())
        st.seconds = double(st.frames.size()) * kFrameSamples / mpeg::sampleRateOf(st.first);
    // FFmpeg may read past a packet's end, so the last frame needs zeroed bytes behind it. They
    // are added after the loop, whose bounds use the real size.
    st.bytes.resize(st.bytes.size() + kPacketPadding, 0);
    return st;
}

double threadSeconds() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

uint64_t gChecksum = 0; // keeps the decoded output alive

double orvalisDecode(const Stream& s, int options) {
    // Both statics are built before the clock starts and reused by later calls; only init() is
    // timed.
    static mpeg::MpegDecoder decoder;
    static std::vector<uint8_t> out(mpeg::kMaxPcmFrameBytes);
    const double start = threadSeconds();
    decoder.init(s.first, s.firstLength, 0, 0, options, kPlayerLimitHz);
    for (const auto& frame : s.frames) {
        const mpeg::DecodeResult r =
            decoder.decodeFrame(s.bytes.data() + frame.first, size_t(frame.second), out.data());
        gChecksum += uint64_t(r.produced) + out[0];
    }
    return threadSeconds() - start;
}

double ffmpegDecode(const Stream& s, AVCodecID id) {
    const AVCodec* codec = avcodec_find_decoder(id);
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    const double start = threadSeconds();
    // Opening and freeing the context is timed, as init() is on the other side.
    AVCodecContext* ctx = avcodec_alloc_context3(codec);
    avcodec_open2(ctx, codec, nullptr);
    for (const auto& f : s.frames) {
        // The packet only borrows the stream's bytes; freeing it leaves them alone.
        packet->data = const_cast<uint8_t*>(s.bytes.data() + f.first);
        packet->size = f.second;
        avcodec_send_packet(ctx, packet);
        // Takes out all frames that are ready before the next packet is sent.
        while (avcodec_receive_frame(ctx, frame) == 0)
            gChecksum += uint64_t(frame->nb_samples);
    }
    avcodec_free_context(&ctx);
    const double seconds = threadSeconds() - start;
    av_frame_free(&frame);
    av_packet_free(&packet);
    return seconds;
}

struct Timing {
    std::vector<double> rounds;
    double best() const { return *std::min_element(rounds.begin(), rounds.end()); }
    // Sorts a copy; of nine rounds it takes r[4], the fifth.
    double median() const {
        std::vector<double> r = rounds;
        std::sort(r.begin(), r.end());
        return r[r.size() / 2];
    }
};

void run(const Stream& s, AVCodecID id) {
    // Past this check there is at least one frame to decode.
    if (s.frames.empty() || !avcodec_find_decoder(id)) {
        std::printf("%s: stream or FFmpeg decoder missing\n", s.name);
        return;
    }
    Timing limited, fullBand, ffmpeg;
    for (int round = 0; round < kRounds; ++round) {
        limited.rounds.push_back(orvalisDecode(s, mpeg::kChannelStereo));
        fullBand.rounds.push_back(orvalisDecode(s, mpeg::kOptionFullBand));
        ffmpeg.rounds.push_back(ffmpegDecode(s, id));
    }
    std::printf("%s, %.0f s of audio, best of %d rounds (median):\n", s.name, s.seconds, kRounds);
    const struct {
        const char* label;
        const Timing& t;
    } rows[] = {
        {"Orvalis, player limits", limited}, {"Orvalis, full band", fullBand}, {"FFmpeg", ffmpeg}};
    for (const auto& row : rows)
        std::printf("  %-24s %7.1f ms (%7.1f ms)  %6.0f x real time\n", row.label,
                    row.t.best() * 1e3, row.t.median() * 1e3, s.seconds / row.t.best());
    // With FFmpeg at 150 ms and ours at 100 ms this prints 1.50.
    std::printf("  speed against FFmpeg: %.2f with the player's limits, %.2f in full band\n",
                ffmpeg.best() / limited.best(), ffmpeg.best() / fullBand.best());
}

} // namespace

int main() {
    const Stream layer3 = loadStream("Layer III", MPEG_BENCH_LAYER3);
    const Stream layer2 = loadStream("Layer II", MPEG_BENCH_LAYER2);
    run(layer3, AV_CODEC_ID_MP3);
    run(layer2, AV_CODEC_ID_MP2);
    std::printf("(checksum %llu)\n", static_cast<unsigned long long>(gChecksum));
    return 0;
}
