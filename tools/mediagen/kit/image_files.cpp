/*
 * Converts float pictures and masks to bytes, with toByte() as the shared step from 0..1 to
 * 0..255. encodeJpeg() feeds libjpeg row by row into a memory buffer and returns a copy of it;
 * encodeTextureJpeg() checks the sides first and then takes the same path.
 */
#include "tools/mediagen/kit/image_files.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <stdexcept>

namespace mediagen {

uint8_t toByte(float v) {
    // Written as a negated test so that NaN also ends up as 0 and does not reach lround().
    if (!(v > 0.0f)) return 0;
    if (v >= 1.0f) return 255;
    return uint8_t(std::lround(v * 255.0f));
}

Bytes encodeJpeg(const Picture& pic, int quality, bool optimiseHuffman) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    jpeg_mem_dest(&cinfo, &out, &outSize);
    cinfo.image_width = JDIMENSION(pic.width);
    cinfo.image_height = JDIMENSION(pic.height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that is set before; quality, DCT method
    // and coding come after, as this call would overwrite them.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    cinfo.dct_method = JDCT_ISLOW;
    cinfo.optimize_coding = optimiseHuffman ? TRUE : FALSE;
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<JSAMPLE> row(size_t(pic.width) * 3);
    for (int y = 0; y < pic.height; ++y) {
        for (int x = 0; x < pic.width; ++x) {
            const Colour& c = pic.at(x, y);
            row[size_t(x) * 3 + 0] = toByte(c.r);
            row[size_t(x) * 3 + 1] = toByte(c.g);
            row[size_t(x) * 3 + 2] = toByte(c.b);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    // The buffer and its size are final once compression has finished. libjpeg allocated it with
    // malloc, and destroying the compressor does not release it, hence the free() below.
    Bytes bytes(out, out + outSize);
    jpeg_destroy_compress(&cinfo);
    std::free(out);
    return bytes;
}

Bytes encodeTextureJpeg(const Picture& pic, int quality) {
    if (!isPowerOfTwo(pic.width) || !isPowerOfTwo(pic.height)) {
        char text[96];
        std::snprintf(text, sizeof text, "texture picture %d x %d: sides must be powers of two",
                      pic.width, pic.height);
        throw std::runtime_error(text);
    }
    return encodeJpeg(pic, quality);
}

Bytes encodeRaw(const Mask& mask) {
    Bytes bytes(mask.values.size());
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = toByte(mask.values[i]);
    return bytes;
}

} // namespace mediagen
