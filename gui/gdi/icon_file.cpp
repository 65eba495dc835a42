// Icons from icon (ICO) files and from icon data in memory.
#include "gui/gdi/icon_internal.h"
#include "ov/icon.h"

namespace {

// Loads an icon from a file or from memory by opening a stream, letting ReadIconImage extract one
// image and passing its rows to CreateIconEx; each loader closes its own stream whether or not
// that worked.
HICON IconFromStream(HDC dc, RWStream* stream, int index) {
    IconImage image;
    if (!ReadIconImage(stream, index, &image)) return 0;
    const uint8_t* xorRows = image.rows;
    // The AND rows follow the XOR rows: 32 x 32 at 4 bits has 16-byte XOR rows, so they start at
    // byte 512.
    const uint8_t* andRows = image.rows + size_t(image.xorRowBytes) * image.height;
    const HICON icon = CreateIconEx(dc, image.width, image.height, andRows, xorRows, image.bitCount,
                                    image.palette);
    FreeIconImage(&image);
    return icon;
}

} // namespace

extern "C" {

HICON LoadIconFromFile(HDC dc, const char* path, int index) {
    if (!path) return 0;
    RWStream* stream = ORVL_RWFromFile(path, "rb");
    if (!stream) return 0;
    const HICON icon = IconFromStream(dc, stream, index);
    stream->close(stream);
    return icon;
}

HICON LoadIconFromMem(HDC dc, const void* data, size_t size, int index) {
    if (!data || size == 0) return 0;
    RWStream* stream = ORVL_RWFromMem(const_cast<void*>(data), size);
    if (!stream) return 0;
    const HICON icon = IconFromStream(dc, stream, index);
    stream->close(stream);
    return icon;
}

} // extern "C"
