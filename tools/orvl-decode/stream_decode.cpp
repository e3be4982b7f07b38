/*
 * Steps a frame reader through an MPEG stream held whole in memory, until it reports an end or a
 * stream it cannot take. One overload hands each frame's PCM to a callback and returns the other
 * facts; the other passes a callback that collects the PCM, then copies the facts beside it. A
 * running offset links the steps: each starts where the bytes consumed so far end.
 */
#include "tools/orvl-decode/stream_decode.h"

StreamFacts decodeMpegStream(const uint8_t* bytes, size_t size, const mpeg::ReadSettings& settings,
                             const FrameOutput& output) {
    StreamFacts facts;
    mpeg::FrameReader reader(mpeg::kMpegDecoderCodec, settings);
    uint8_t block[mpeg::kMaxPcmFrameBytes];
    size_t at = 0;
    for (bool reading = true; reading;) {
        const mpeg::ReadStep step = reader.step(bytes + at, size - at, true, block);
        switch (step.event) {
        case mpeg::ReadEvent::Started:
            facts.initialised = true;
            facts.format = reader.format();
            [[fallthrough]];
        case mpeg::ReadEvent::Unsupported:
            facts.found = true;
            // The offset moves only after the switch, so the header is parsed where this step
            // began.
            mpeg::parseFrameHeader(bytes + at, size - at, facts.header);
            reading = facts.initialised;
            break;
        case mpeg::ReadEvent::Frame:
            // The next step reuses the block, so a receiver must copy what it wants to keep.
            output(block, step.produced);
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
    facts.report = reader.report();
    return facts;
}

DecodedStream decodeMpegStream(const uint8_t* bytes, size_t size,
                               const mpeg::ReadSettings& settings) {
    DecodedStream d;
    const StreamFacts facts =
        decodeMpegStream(bytes, size, settings, [&d](const uint8_t* pcm, int produced) {
            d.pcm.insert(d.pcm.end(), pcm, pcm + produced);
            d.frameBytes.push_back(produced);
        });
    d.found = facts.found;
    d.initialised = facts.initialised;
    d.header = facts.header;
    d.format = facts.format;
    d.report = facts.report;
    return d;
}
