// Cursor (.CUR) files, read (cursor_parse.cpp) and expanded into the
// screen's pixel format.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "gui/gdi/bitmap_internal.h"
#include "base/startup_fault.h"
#include "base/config.h"
#include "base/regular_file.h"
#include "gui/kernel/cursor_internal.h"
#include "gui/kernel/cursor_parse.h"
#include "ov/dc.h"
#include "ov/image.h"
#include "ov/video.h"

namespace {

struct FileCloser {
    void operator()(FILE* f) const { fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

} // namespace

// One free is enough: LoadCursorFile puts both masks in the same block as the struct.
void FreeCursor(Cursor* cursor) {
    free(cursor);
}

// Takes over file and closes it whether or not the read succeeds. Null when there is no file, no
// readable image, no screen format to expand into, or no memory.
Cursor* LoadCursorFile(FILE* file) {
    if (!file) return nullptr;
    CursorFileImage image;
    {
        File owned(file);
        if (!ReadCursorFileImage(file, &image)) return nullptr;
    }
    const PixelFormat* format = ScreenSurface ? ScreenSurface->format : nullptr;
    if (!format) return nullptr;
    const int pitch = CursorBlockPitch(format);
    const size_t block = size_t(pitch) * CURSOR_SIZE;
    // One block holds the struct, then the AND rows, then the XOR rows, each part being
    // CURSOR_SIZE rows of pitch bytes.
    auto* c = static_cast<Cursor*>(calloc(1, sizeof(Cursor) + 2 * block));
    if (!c) return nullptr;
    c->hot_x = image.hotX;
    c->hot_y = image.hotY;
    c->width = CURSOR_SIZE;
    c->height = CURSOR_SIZE;
    c->pitch = pitch;
    c->and_bits = reinterpret_cast<uint8_t*>(c + 1);
    c->xor_bits = c->and_bits + block;

    const uint8_t* xorRows = image.data.data();
    const int xorPitch = int(CursorStoredRowBytes(image.bitCount));
    // The mask follows the XOR rows in the image data, one bit a pixel in rows of 4 bytes.
    const uint8_t* maskRows = xorRows + size_t(xorPitch) * CURSOR_SIZE;
    // Set mask bits keep the screen (every pixel bit set), clear bits clear it.
    ExpandOneBitImage(HDC_SCREEN, c->and_bits, pitch, maskRows, 4, CURSOR_SIZE, CURSOR_SIZE,
                      IMAGE_BOTTOM_UP, 0, 0xFFFFFFFFu);
    if (image.bitCount == 1) {
        ExpandOneBitImage(HDC_SCREEN, c->xor_bits, pitch, xorRows, xorPitch, CURSOR_SIZE,
                          CURSOR_SIZE, IMAGE_BOTTOM_UP, MapRGBColor(format, 0, 0, 0),
                          MapRGBColor(format, 255, 255, 255));
    } else {
        ExpandFourBitImage(HDC_SCREEN, c->xor_bits, pitch, xorRows, xorPitch, CURSOR_SIZE,
                           CURSOR_SIZE, IMAGE_BOTTOM_UP, nullptr);
    }
    return c;
}

Cursor* LoadCursorFromConfig(int n) {
    char path[1024];
    char name[256];
    char key[32];
    snprintf(key, sizeof key, "cursor%d", n);
    if (GetOvEtcValue("cursorinfo", "cursorpath", path, sizeof path) != 0 ||
        GetOvEtcValue("cursorinfo", key, name, sizeof name) != 0)
        return nullptr;
    // Joined without a separator, so cursorpath has to end in a slash: "/a/" and "b.cur" give
    // "/a/b.cur".
    const std::string file = std::string(path) + name;
    // A pipe or a device named as the cursor would block or feed start-up.
    FILE* opened = OpenRegularFile(file.c_str(), "rb");
    Cursor* cursor = LoadCursorFile(opened);
    // LoadCursorFile has closed the file by now; opened only tells a file that could not be turned
    // into a cursor from one that did not open, which is not noted here.
    if (opened && !cursor) NoteStartupFault("file", file.c_str(), "cannot be decoded");
    return cursor;
}
