// orvl-decode: decodes an MPEG audio file to WAV (or raw s16le/u8 when OUT ends in .pcm) with
// the sound library's decoder and its output options.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "sound/mpeg/mpeg_decoder.h"
#include "tools/orvl-decode/stream_search.h"
#include "tools/orvl-decode/wav_writer.h"

namespace {

constexpr int kDefaultLimitHz = 24000;
const char* const kLayerNames[] = {"?", "I", "II", "III"};

int usage() {
    std::fprintf(stderr, "usage: orvl-decode [--half|--quarter] [--mix|--left|--right] [--8bit] "
                         "[--limit HZ] [--full-band] IN OUT\n");
    return 2;
}

bool readFile(const char* path, std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    uint8_t buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(f);
    return true;
}

const char* versionName(const mpeg::FrameHeader& h) {
    if (h.version) return "MPEG-1";
    return h.syncKind == 2 ? "MPEG-2.5" : "MPEG-2";
}

} // namespace

int main(int argc, char** argv) {
    int decimation = 0;
    int channel = mpeg::kChannelStereo;
    int options = 0;
    int limit = kDefaultLimitHz;
    const char* in = nullptr;
    const char* out = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--half")
            decimation = 1;
        else if (a == "--quarter")
            decimation = 2;
        else if (a == "--mix")
            channel = mpeg::kChannelMix;
        else if (a == "--left")
            channel = mpeg::kChannelLeft;
        else if (a == "--right")
            channel = mpeg::kChannelRight;
        else if (a == "--8bit")
            options |= mpeg::kOptionEightBit;
        else if (a == "--full-band")
            options |= mpeg::kOptionFullBand;
        else if (a == "--limit" && i + 1 < argc)
            limit = std::atoi(argv[++i]);
        else if (a.size() > 1 && a[0] == '-')
            return usage();
        else if (!in)
            in = argv[i];
        else if (!out)
            out = argv[i];
        else
            return usage();
    }
    if (!in || !out) return usage();

    std::vector<uint8_t> bytes;
    if (!readFile(in, bytes)) {
        std::fprintf(stderr, "orvl-decode: cannot read %s\n", in);
        return 1;
    }
    mpeg::FrameHeader header{};
    int frameLength = 0;
    const long first = findFirstFrame(bytes.data(), bytes.size(), header, frameLength);
    if (first < 0) {
        std::fprintf(stderr, "orvl-decode: %s: not an MPEG audio stream\n", in);
        return 1;
    }
    mpeg::MpegDecoder decoder;
    if (!decoder.init(header, frameLength, decimation, 0, options | channel, limit)) {
        std::fprintf(stderr, "orvl-decode: %s: unsupported MPEG audio stream\n", in);
        return 1;
    }
    const mpeg::PcmFormat format = decoder.format();
    std::printf("%s Layer %s, %d Hz, %d kbit/s%s, %d channel(s) -> %d Hz, %d bit, %d channel(s)\n",
                versionName(header), kLayerNames[mpeg::layerOf(header)], mpeg::sampleRateOf(header),
                mpeg::bitRateOf(header), header.bitRateIndex == 0 ? " (free format)" : "",
                mpeg::channelsOf(header), format.sampleRate, format.bitsPerSample, format.channels);

    std::vector<uint8_t> pcm;
    uint8_t block[mpeg::kMaxPcmFrameBytes];
    size_t at = size_t(first);
    long frames = 0;
    while (bytes.size() - at >= size_t(frameLength)) {
        const mpeg::DecodeResult r =
            decoder.decodeFrame(bytes.data() + at, bytes.size() - at, block);
        if (r.consumed == 0) break;
        pcm.insert(pcm.end(), block, block + r.produced);
        at += size_t(r.consumed);
        ++frames;
    }
    const size_t length = std::strlen(out);
    const bool raw = length > 4 && std::strcmp(out + length - 4, ".pcm") == 0;
    if (!writePcmFile(out, !raw, pcm, format.channels, format.sampleRate, format.bitsPerSample)) {
        std::fprintf(stderr, "orvl-decode: cannot write %s\n", out);
        return 1;
    }
    std::printf("%ld frames, %zu bytes of PCM\n", frames, pcm.size());
    return 0;
}
