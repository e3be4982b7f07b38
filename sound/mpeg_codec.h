#pragma once

// The MPEG decoder entry points the stream player uses.
struct MpegCodec {
    // The length of the frame whose header starts at `bytes` (without its padding slot), or
    // 0 when no header starts there. The header found is kept for `init`.
    int (*parseHeader)(const unsigned char* bytes, int available);
    // Sets the decoder up for the stream of the last header found: 1, or 0 when it cannot
    // decode it.
    int (*init)(int frameLength, int decimation, int options, int limitHz);
    void (*getFormat)(int* channels, int* rate, int* bits);
    // Decodes the frame at `frame` (at most `available` bytes are read) into `out`; a frame
    // without sync consumes and produces nothing.
    void (*decodeFrame)(const unsigned char* frame, int available, unsigned char* out,
                        int* consumed, int* produced);
};

// The decoder the player selects: the library's own MPEG decoder unless a replacement was set.
const MpegCodec& selectMpegCodec();

// Replaces the decoder (null restores the library's own); lets tests feed the player frames
// of their own.
void replaceMpegCodec(const MpegCodec* codec);
