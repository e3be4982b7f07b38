#include "tools/orvl-decode/stream_decode.h"

DecodedStream decodeMpegStream(const uint8_t* bytes, size_t size,
                               const mpeg::ReadSettings& settings) {
    DecodedStream d;
    mpeg::FrameReader reader(mpeg::kMpegDecoderCodec, settings);
    uint8_t block[mpeg::kMaxPcmFrameBytes];
    size_t at = 0;
    for (bool reading = true; reading;) {
        const mpeg::ReadStep step = reader.step(bytes + at, size - at, true, block);
        switch (step.event) {
        case mpeg::ReadEvent::Started:
            d.initialised = true;
            d.format = reader.format();
            [[fallthrough]];
        case mpeg::ReadEvent::Unsupported:
            d.found = true;
            mpeg::parseFrameHeader(bytes + at, size - at, d.header);
            reading = d.initialised;
            break;
        case mpeg::ReadEvent::Frame:
            d.pcm.insert(d.pcm.end(), block, block + step.produced);
            d.frameBytes.push_back(step.produced);
            break;
        case mpeg::ReadEvent::Skipped:
            break;
        case mpeg::ReadEvent::NoStream:
        case mpeg::ReadEvent::End:
            reading = false;
            break;
        }
        at += step.consumed;
    }
    d.report = reader.report();
    return d;
}
