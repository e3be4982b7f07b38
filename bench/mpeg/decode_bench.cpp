// Decoding two 200-second 44.1 kHz stereo streams of the same signal from memory, one thread:
// Layer III and Layer II, each by the sound library's decoder (player limits and full band)
// and by FFmpeg's decoder of that layer on the same bytes. Counter "realtime" is seconds of
// audio decoded per second; at the end, each layer's speed against FFmpeg in the same run
// (FFmpeg's processor time over ours: above 1 is faster than FFmpeg).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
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

Stream loadStream(const char* path) {
    Stream st;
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
        if (length <= 0) break;
        if (st.frames.empty()) {
            st.first = h;
            st.firstLength = length;
        }
        const int whole = length + h.padding * mpeg::paddingSlotOf(h);
        if (at + size_t(whole) > st.bytes.size()) break;
        st.frames.push_back({at, whole});
        at += size_t(whole);
    }
    constexpr double kFrameSamples = 1152.0;
    if (!st.frames.empty())
        st.seconds = double(st.frames.size()) * kFrameSamples / mpeg::sampleRateOf(st.first);
    st.bytes.resize(st.bytes.size() + kPacketPadding, 0);
    return st;
}

const Stream& layer3Stream() {
    static const Stream s = loadStream(MPEG_BENCH_LAYER3);
    return s;
}
const Stream& layer2Stream() {
    static const Stream s = loadStream(MPEG_BENCH_LAYER2);
    return s;
}

void setRealtime(benchmark::State& state, const Stream& s) {
    state.counters["realtime"] =
        benchmark::Counter(s.seconds * double(state.iterations()), benchmark::Counter::kIsRate);
}

void orvalisDecode(benchmark::State& state, const Stream& s, int options) {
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
    setRealtime(state, s);
}

void ffmpegDecode(benchmark::State& state, const Stream& s, AVCodecID id) {
    const AVCodec* codec = avcodec_find_decoder(id);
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
    setRealtime(state, s);
}

void BM_Layer3_OrvalisLimited(benchmark::State& state) {
    orvalisDecode(state, layer3Stream(), mpeg::kChannelStereo);
}
void BM_Layer3_OrvalisFullBand(benchmark::State& state) {
    orvalisDecode(state, layer3Stream(), mpeg::kOptionFullBand);
}
void BM_Layer3_FFmpeg(benchmark::State& state) {
    ffmpegDecode(state, layer3Stream(), AV_CODEC_ID_MP3);
}
void BM_Layer2_OrvalisLimited(benchmark::State& state) {
    orvalisDecode(state, layer2Stream(), mpeg::kChannelStereo);
}
void BM_Layer2_OrvalisFullBand(benchmark::State& state) {
    orvalisDecode(state, layer2Stream(), mpeg::kOptionFullBand);
}
void BM_Layer2_FFmpeg(benchmark::State& state) {
    ffmpegDecode(state, layer2Stream(), AV_CODEC_ID_MP2);
}

// The console report, keeping each benchmark's processor time per iteration for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // With --benchmark_repetitions, each benchmark's median counts.
        for (const Run& run : runs)
            if (!run.error_occurred &&
                (run.run_type == Run::RT_Iteration || run.aggregate_name == "median"))
                cpu_[run.run_name.function_name] = run.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void printRatios() const {
        for (const char* layer : {"Layer3", "Layer2"}) {
            const std::string prefix = std::string("BM_") + layer + "_";
            const auto reference = cpu_.find(prefix + "FFmpeg");
            if (reference == cpu_.end()) continue;
            for (const char* mode : {"OrvalisLimited", "OrvalisFullBand"}) {
                const auto ours = cpu_.find(prefix + mode);
                if (ours == cpu_.end() || ours->second <= 0.0) continue;
                std::printf("%s %-16s %.2f x FFmpeg's speed (processor time %.1f ms against "
                            "%.1f ms)\n",
                            layer, mode + 7, reference->second / ours->second, ours->second,
                            reference->second);
            }
        }
    }

  private:
    std::map<std::string, double> cpu_;
};

} // namespace

BENCHMARK(BM_Layer3_OrvalisLimited)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Layer3_OrvalisFullBand)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Layer3_FFmpeg)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Layer2_OrvalisLimited)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Layer2_OrvalisFullBand)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Layer2_FFmpeg)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
