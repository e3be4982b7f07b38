/*
 * Feeds libjpeg from memory through its source callbacks. Installing leaves the visible buffer
 * empty, so the first read calls fillInputBuffer(), which hands over all the data; startOfFile
 * then drops, and a later fill yields only the two marker bytes.
 */
#include "data/jpeg_memory_source.h"

#include <jerror.h>

namespace {

struct MemorySource {
    // Must stay the first member: libjpeg keeps a pointer to it, which sourceOf() casts back to
    // the whole record.
    jpeg_source_mgr pub;
    const JOCTET* buffer;
    size_t length;
    const JOCTET* current;
    boolean startOfFile;
};

const JOCTET kEndOfImage[2] = {0xFF, JPEG_EOI};

MemorySource* sourceOf(j_decompress_ptr decompressor) {
    return reinterpret_cast<MemorySource*>(decompressor->src);
}

void initSource(j_decompress_ptr decompressor) { sourceOf(decompressor)->startOfFile = TRUE; }

boolean fillInputBuffer(j_decompress_ptr decompressor) {
    MemorySource* source = sourceOf(decompressor);
    if (source->startOfFile && source->length > 0) {
        source->current = source->buffer;
        source->pub.next_input_byte = source->buffer;
        source->pub.bytes_in_buffer = source->length;
    } else {
        // Also reached at once when the length is 0. The warning does not stop decoding.
        WARNMS(decompressor, JWRN_JPEG_EOF);
        source->pub.next_input_byte = kEndOfImage;
        source->pub.bytes_in_buffer = sizeof kEndOfImage;
    }
    source->startOfFile = FALSE;
    return TRUE;
}

void skipInputData(j_decompress_ptr decompressor, long count) {
    jpeg_source_mgr* source = decompressor->src;
    if (count <= 0) return;
    // Each refill past the end gives 2 bytes, so the loop ends: skipping 10 with 4 left takes
    // three refills, and the last 2 bytes are consumed below.
    while (count > static_cast<long>(source->bytes_in_buffer)) {
        count -= static_cast<long>(source->bytes_in_buffer);
        fillInputBuffer(decompressor);
    }
    source->next_input_byte += count;
    source->bytes_in_buffer -= static_cast<size_t>(count);
}

void termSource(j_decompress_ptr) {}

} // namespace

void installMemorySource(j_decompress_ptr decompressor, const JOCTET* buffer, size_t length) {
    // Allocated once from the permanent pool, so a second install reuses the record and
    // jpeg_destroy_decompress() frees it.
    if (!decompressor->src) {
        decompressor->src = static_cast<jpeg_source_mgr*>((*decompressor->mem->alloc_small)(
            reinterpret_cast<j_common_ptr>(decompressor), JPOOL_PERMANENT, sizeof(MemorySource)));
    }
    MemorySource* source = sourceOf(decompressor);
    source->pub.init_source = initSource;
    source->pub.fill_input_buffer = fillInputBuffer;
    source->pub.skip_input_data = skipInputData;
    source->pub.resync_to_restart = jpeg_resync_to_restart;
    source->pub.term_source = termSource;
    source->pub.next_input_byte = nullptr;
    source->pub.bytes_in_buffer = 0;
    source->buffer = buffer;
    source->length = length;
    source->current = buffer;
    source->startOfFile = TRUE;
}
