// Decoding a 200-second 44.1 kHz stereo Layer III stream from memory, one thread: the sound
// library's decoder (player limits and full band) against FFmpeg's mp3 decoder on the same
// bytes. Counter "realtime" is seconds of audio decoded per second.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
}

#include "sound/mpeg/mpeg_decoder.h"

namespace {

constexpr int kPlayerLimitHz = 24000;
constexpr size_t kPacketPadding = 64;

struct Stream {
    std::vector<uint8_t> bytes;
    std::vector<std::pair<size_t, int>> frames; // offset, length
    mpeg::FrameHeader first{};
    int firstLength = 0;
    double seconds = 0.0;
};

const Stream& stream() {
    static Stream s = [] {
        Stream st;
        FILE* f = std::fopen(MPEG_BENCH_STREAM, "rb");
        if (!f) return st;
        uint8_t buffer[65536];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
            st.bytes.insert(st.bytes.end(), buffer, buffer + n);
        std::fclose(f);
        size_t at = 0;
        mpeg::FrameHeader h{};
        while (at + 4 <= st.bytes.size()) {
            const int length =
                mpeg::parseFrameHeader(st.bytes.data() + at, st.bytes.size() - at, h);
            if (length <= 0) break;
            if (st.frames.empty()) {
                st.first = h;
                st.firstLength = length;
            }
            const int whole = length + h.padding;
            if (at + size_t(whole) > st.bytes.size()) break;
            st.frames.push_back({at, whole});
            at += size_t(whole);
        }
        st.seconds = double(st.frames.size()) * 1152.0 / 44100.0;
        st.bytes.resize(st.bytes.size() + kPacketPadding, 0);
        return st;
    }();
    return s;
}

void orvalisDecode(benchmark::State& state, int options) {
    const Stream& s = stream();
    if (s.frames.empty()) {
        state.SkipWithError("benchmark stream missing");
        return;
    }
    mpeg::MpegDecoder decoder;
    std::vector<uint8_t> out(mpeg::kMaxPcmFrameBytes);
    for (auto _ : state) {
        decoder.init(s.first, s.firstLength, 0, 0, options, kPlayerLimitHz);
        for (const auto& frame : s.frames) {
            const mpeg::DecodeResult r =
                decoder.decodeFrame(s.bytes.data() + frame.first, size_t(frame.second), out.data());
            benchmark::DoNotOptimize(r);
        }
        benchmark::ClobberMemory();
    }
    state.counters["realtime"] =
        benchmark::Counter(s.seconds * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_OrvalisLimited(benchmark::State& state) { orvalisDecode(state, mpeg::kChannelStereo); }
void BM_OrvalisFullBand(benchmark::State& state) { orvalisDecode(state, mpeg::kOptionFullBand); }

void BM_FFmpegMp3(benchmark::State& state) {
    const Stream& s = stream();
    const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_MP3);
    if (s.frames.empty() || !codec) {
        state.SkipWithError("benchmark stream or FFmpeg decoder missing");
        return;
    }
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    for (auto _ : state) {
        AVCodecContext* ctx = avcodec_alloc_context3(codec);
        avcodec_open2(ctx, codec, nullptr);
        for (const auto& f : s.frames) {
            packet->data = const_cast<uint8_t*>(s.bytes.data() + f.first);
            packet->size = f.second;
            avcodec_send_packet(ctx, packet);
            while (avcodec_receive_frame(ctx, frame) == 0)
                benchmark::DoNotOptimize(frame->data[0]);
        }
        avcodec_free_context(&ctx);
    }
    av_frame_free(&frame);
    av_packet_free(&packet);
    state.counters["realtime"] =
        benchmark::Counter(s.seconds * double(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_OrvalisLimited)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_OrvalisFullBand)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_FFmpegMp3)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_MAIN();
