#pragma once

#include <cstddef>
#include <cstdio>
#include <jpeglib.h>

// Installs a libjpeg data source over one memory buffer. The first fill hands over the
// whole buffer; a fill after that (data cut short) warns and supplies an end-of-image
// marker, as libjpeg's own file source does, so decoding never reads past the buffer.
void installMemorySource(j_decompress_ptr decompressor, const JOCTET* buffer, size_t length);
