// orvl-decode: decodes an MPEG audio file to WAV (or raw s16le/u8 when OUT ends in .pcm) with
// the sound library's decoder and its output options.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "sound/mpeg/mpeg_decoder.h"
#include "tools/orvl-decode/stream_decode.h"
#include "tools/orvl-decode/wav_writer.h"

namespace {

constexpr int kDefaultLimitHz = 24000;
// Indexed by the layer number, so slot 0 only stands for a number that is no layer.
const char* const kLayerNames[] = {"?", "I", "II", "III"};

// Returns 2, so that main can pass it on as the exit status for a bad command line; failures on
// the files themselves give 1.
int usage() {
    std::fprintf(stderr, "usage: orvl-decode [--half|--quarter] [--mix|--left|--right] [--8bit] "
                         "[--limit HZ] [--full-band] [--gapless] IN OUT\n");
    return 2;
}

// The whole file, read in one block when its size is known.
bool readFile(const char* path, std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    // The size only reserves memory; the bytes always arrive through the loop below. An input that
    // cannot seek therefore still works, and after a successful seek the rewind is needed, or the
    // loop would start at the end and read nothing.
    if (std::fseek(f, 0, SEEK_END) == 0) {
        const long size = std::ftell(f);
        if (size > 0) bytes.reserve(size_t(size));
        std::rewind(f);
    }
    uint8_t buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(f);
    return true;
}

const char* versionName(const mpeg::FrameHeader& h) {
    // The version flag alone cannot tell MPEG-2 from 2.5, so the kind of sync word decides between
    // them.
    if (h.version) return "MPEG-1";
    return h.syncKind == 2 ? "MPEG-2.5" : "MPEG-2";
}

// What was not audio: tags and junk as a note, damage as a warning.
void reportSkipped(const char* in, const mpeg::ReadReport& r) {
    // Notes go to standard output and damage to standard error, so a warning remains visible when
    // the output is redirected.
    if (r.tagBytes || r.junkBytes)
        std::printf("%zu bytes of tags, %zu bytes before the first frame\n", r.tagBytes,
                    r.junkBytes);
    if (r.damagedBytes)
        std::fprintf(stderr,
                     "orvl-decode: %s: damaged: %zu bytes skipped in %d place(s), %ld frame(s) "
                     "of silence in their place\n",
                     in, r.damagedBytes, r.damagedStretches, r.silentFrames);
}

} // namespace

int main(int argc, char** argv) {
    mpeg::ReadSettings settings;
    settings.limitHz = kDefaultLimitHz;
    // Kept apart from the option bits until all arguments are read: the last of --mix, --left and
    // --right wins, where setting bits at once would combine them.
    int channel = mpeg::kChannelStereo;
    const char* in = nullptr;
    const char* out = nullptr;
    for (int i = 1; i < argc; ++i) {
        // The order of the tests matters: --limit without a value after it falls through to the
        // test for unknown options and prints the usage. A lone "-" passes that test and counts as
        // a file name.
        const std::string a = argv[i];
        if (a == "--half")
            settings.decimation = 1;
        else if (a == "--quarter")
            settings.decimation = 2;
        else if (a == "--mix")
            channel = mpeg::kChannelMix;
        else if (a == "--left")
            channel = mpeg::kChannelLeft;
        else if (a == "--right")
            channel = mpeg::kChannelRight;
        else if (a == "--8bit")
            settings.options |= mpeg::kOptionEightBit;
        else if (a == "--full-band")
            settings.options |= mpeg::kOptionFullBand;
        else if (a == "--gapless")
            settings.gapless = true;
        else if (a == "--limit" && i + 1 < argc)
            settings.limitHz = std::atoi(argv[++i]);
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
    settings.options |= channel;

    std::vector<uint8_t> bytes;
    if (!readFile(in, bytes)) {
        std::fprintf(stderr, "orvl-decode: cannot read %s\n", in);
        return 1;
    }
    const size_t length = std::strlen(out);
    // The length test keeps the subtraction from reaching before the string's start; a file named
    // just ".pcm" is not taken as raw. The comparison is case-sensitive.
    const bool raw = length > 4 && std::strcmp(out + length - 4, ".pcm") == 0;
    // Rate, sample width and channels are known only once decoding has run, so the writer receives
    // them in finish.
    PcmFileWriter writer(out, !raw);
    const StreamFacts d = decodeMpegStream(
        bytes.data(), bytes.size(), settings,
        [&writer](const uint8_t* pcm, int produced) { writer.write(pcm, size_t(produced)); });
    // Both checks come before the header and format are used: first whether a stream was found at
    // all, then whether the decoder could be set up for it.
    if (!d.found) {
        std::fprintf(stderr, "orvl-decode: %s: not an MPEG audio stream\n", in);
        return 1;
    }
    if (!d.initialised) {
        std::fprintf(stderr, "orvl-decode: %s: unsupported MPEG audio stream\n", in);
        return 1;
    }
    const mpeg::FrameHeader& h = d.header;
    const mpeg::PcmFormat& format = d.format;
    std::printf("%s Layer %s, %d Hz, %d kbit/s%s, %d channel(s) -> %d Hz, %d bit, %d channel(s)\n",
                versionName(h), kLayerNames[mpeg::layerOf(h)], mpeg::sampleRateOf(h),
                mpeg::bitRateOf(h), h.bitRateIndex == 0 ? " (free format)" : "",
                mpeg::channelsOf(h), format.sampleRate, format.bitsPerSample, format.channels);
    if (!writer.finish(format.channels, format.sampleRate, format.bitsPerSample)) {
        std::fprintf(stderr, "orvl-decode: cannot write %s\n", out);
        return 1;
    }
    // Silent frames that replaced damaged stretches count too, as they take up time in the output.
    std::printf("%ld frames, %zu bytes of PCM\n", d.report.frames + d.report.silentFrames,
                writer.bytes());
    // Damage is reported but does not change the exit status, which is 0 once the output has been
    // written.
    reportSkipped(in, d.report);
    return 0;
}
