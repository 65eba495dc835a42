/*
 * Wraps the bytes in a memory stream, asks the icon reader for four image indices and adds up the
 * contents of each accepted image, so that a buffer shorter than its stated size shows as a bad
 * read.
 */
#include "fuzz/decode_icon.h"

#include <initializer_list>

#include "gui/gdi/icon_internal.h"

namespace {

// Reads every byte the reader says it holds, so a short buffer ends the run.
uint32_t Touch(const IconImage& image) {
    uint32_t sum = 0;
    const size_t bytes = (size_t(image.xorRowBytes) + image.andRowBytes) * size_t(image.height);
    for (size_t i = 0; i < bytes; ++i)
        sum += image.rows[i];
    for (const PaletteEntry& c : image.palette)
        sum += c.r + c.g + c.b;
    return sum;
}

} // namespace

bool DecodeIconForFuzz(const uint8_t* data, size_t size) {
    RWStream* s = ORVL_RWFromMem(const_cast<uint8_t*>(data), size);
    if (!s) return false;
    bool first = false;
    // Volatile, so the compiler cannot drop the sum.
    volatile uint32_t sum = 0;
    for (int index : {0, 1, -1, 1 << 20}) {
        s->seek(s, 0, SEEK_SET);
        IconImage image;
        const bool accepted = ReadIconImage(s, index, &image);
        if (index == 0) first = accepted;
        if (accepted) sum = sum + Touch(image);
        // Runs after a refused read as well.
        FreeIconImage(&image);
    }
    s->close(s);
    return first;
}
