/*
 * Runs one decoder twice over the same memory stream, first as a whole-image load and then row by
 * row, with CheckRow reading each row it is handed. Only the whole-image load decides the result.
 */
#include "fuzz/decode_image.h"

#include <cstdlib>

#include "ov/image.h"

namespace {

struct RowCheck {
    uint32_t sum = 0;
};

// Reads every byte of a delivered row, so a short row or a row index outside
// the picture ends the run.
void CheckRow(void* data, MyBitmap* my, int row) {
    if (row < 0 || row >= my->height) abort();
    auto* check = static_cast<RowCheck*>(data);
    for (uint32_t i = 0; i < my->pitch; ++i)
        check->sum += my->bits[i];
}

} // namespace

int DecodeImageForFuzz(const char* extension, const uint8_t* data, size_t size) {
    RWStream* s = ORVL_RWFromMem(const_cast<uint8_t*>(data), size);
    if (!s) return IMAGE_ERR_MEMORY;
    CheckBitmapType(s);

    MyBitmap whole{};
    PaletteEntry palette[IMAGE_PALETTE_SIZE] = {};
    const int result = LoadMyBitmapEx(&whole, palette, s, extension);
    if (whole.bits) {
        RowCheck check;
        // A negative height counts as 0; cast to size_t it would become a huge length.
        const size_t bytes = size_t(whole.pitch) * size_t(whole.height > 0 ? whole.height : 0);
        for (size_t i = 0; i < bytes; ++i)
            check.sum += whole.bits[i];
    }
    UnloadMyBitmap(&whole);

    // The first load moved the stream, and the second pass must start at the beginning.
    s->seek(s, 0, SEEK_SET);
    MyBitmap lines{};
    if (void* context = InitMyBitmapSL(s, extension, &lines, palette)) {
        RowCheck check;
        LoadMyBitmapSL(s, context, &lines, CheckRow, &check);
        CleanupMyBitmapSL(&lines, context);
    }
    s->close(s);
    return result;
}
