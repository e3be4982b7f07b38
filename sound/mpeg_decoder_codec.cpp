#include "sound/mpeg_codec.h"

// The library's own MPEG decoder is not bound yet: no stream is recognised.
namespace {

int parseHeader(const unsigned char*, int) { return 0; }
int init(int, int, int, int) { return 0; }
void getFormat(int* channels, int* rate, int* bits) { *channels = *rate = *bits = 0; }
void decodeFrame(const unsigned char*, int, unsigned char*, int* consumed, int* produced) {
    *consumed = *produced = 0;
}

} // namespace

extern const MpegCodec libraryMpegCodec = {parseHeader, init, getFormat, decodeFrame};
