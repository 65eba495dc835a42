// Carets: one per window, drawn straight onto the screen over the pixels it
// saved, blinking by swapping the two.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "gui/controls/caret/caret_image.h"
#include "gui/controls/controls.h"
#include "ov/bitmap.h"
#include "ov/caret.h"
#include "ov/dc.h"
#include "ov/message.h"
#include "ov/window.h"
#include "ov/yuv.h"

namespace ctrl {

int CaretPitch(int width, int bitsPerPixel, int bytesPerPixel) {
    int bytes;
    if (bitsPerPixel == 1)
        bytes = (width + 7) / 8;
    else if (bitsPerPixel == 4)
        bytes = (width + 1) / 2;
    else
        bytes = width * bytesPerPixel;
    return (bytes + 3) & ~3;
}

void ComputeCaretImage(const uint8_t* saved, uint8_t* image, int pitch, int height,
                       int bitsPerPixel, const Bitmap* pattern) {
    if (pattern && pattern->bits) {
        const int patternPitch = static_cast<int>(pattern->pitch);
        const int rows = std::min(height, static_cast<int>(pattern->height));
        for (int row = 0; row < height; ++row) {
            uint8_t* out = image + row * pitch;
            const uint8_t* in = saved + row * pitch;
            const int n = row < rows ? std::min(pitch, patternPitch) : 0;
            const uint8_t* p = pattern->bits + row * patternPitch;
            for (int i = 0; i < n; ++i)
                out[i] = in[i] ^ p[i];
            std::memcpy(out + n, in + n, static_cast<size_t>(pitch - n));
        }
        return;
    }
    const uint8_t mask = bitsPerPixel < 8 ? 0x0F : 0xFF;
    for (int i = 0; i < pitch * height; ++i)
        image[i] = saved[i] ^ mask;
}

} // namespace ctrl

namespace {

CaretRecord* CaretOf(HWND window) {
    return IsWindow(window) ? GetWindowCaret(window) : nullptr;
}

void TellDesktop(const CaretRecord* c) {
    SetBlinkingCaret(c->window, c->blinkTime);
}

// Draws one of the two buffers at the caret's position.
void DrawBuffer(CaretRecord* c, uint8_t* bits) {
    const HDC dc = GetClientDC(c->window);
    if (dc == HDC_INVALID || dc == HDC_SCREEN) return;
    c->bitmap.bits = bits;
    LoadGetYUVFromBitmap(&c->bitmap);
    FillBoxWithBitmapEx(dc, c->x, c->y, 0, 0, &c->bitmap, 0);
    ReleaseDC(dc);
}

void PutBackSaved(CaretRecord* c) {
    DrawBuffer(c, c->savedBackground);
    c->drawn = 0;
}

void DrawCaretImage(CaretRecord* c) {
    PrepareCaretImage(c);
    DrawBuffer(c, c->image);
    c->drawn = 1;
}

void FreeCaret(CaretRecord* c) {
    std::free(c->savedBackground);
    std::free(c->image);
    delete c;
}

// Moving or resizing: the old caret comes off the screen first and the new
// one is drawn where it is visible.
template <typename Change> void Redraw(CaretRecord* c, Change change) {
    if (!c->visible) {
        change();
        return;
    }
    if (c->drawn) PutBackSaved(c);
    change();
    DrawCaretImage(c);
}

} // namespace

extern "C" {

int CreateCaret(HWND window, Bitmap* pattern, int width, int height) {
    if (!IsWindow(window)) return 0;
    if (const CaretRecord* c = GetWindowCaret(window)) {
        TellDesktop(c);
        return 1;
    }
    if (pattern) {
        width = static_cast<int>(pattern->width);
        height = static_cast<int>(pattern->height);
    } else {
        height &= ~1;
    }
    if (width <= 0 || height <= 0) return 0;
    const int bits = GetGDCapability(HDC_SCREEN, GDCAP_BITSPP);
    const int bytes = GetGDCapability(HDC_SCREEN, GDCAP_BPP);
    const int pitch = ctrl::CaretPitch(width, bits, bytes);
    auto* c = new (std::nothrow) CaretRecord{};
    if (!c) return 0;
    const size_t size = static_cast<size_t>(pitch) * static_cast<size_t>(height);
    c->savedBackground = static_cast<uint8_t*>(std::calloc(size, 1));
    c->image = static_cast<uint8_t*>(std::calloc(size, 1));
    if (!c->savedBackground || !c->image) {
        FreeCaret(c);
        return 0;
    }
    RECT rc{};
    GetClientRect(window, &rc);
    c->x = 2;
    c->y = (rc.bottom - rc.top - height) / 2;
    c->shape = pattern;
    c->maxWidth = width;
    c->maxHeight = height;
    c->bitmap.type = 0;
    c->bitmap.bits_per_pixel = static_cast<uint8_t>(bits);
    c->bitmap.bytes_per_pixel = static_cast<uint8_t>(bytes);
    c->bitmap.width = static_cast<uint32_t>(width);
    c->bitmap.height = static_cast<uint32_t>(height);
    c->bitmap.pitch = static_cast<uint32_t>(pitch);
    c->bufferSize = pitch * height;
    c->window = window;
    c->blinkTime = CARET_BLINK_TIME;
    SetWindowCaret(window, c);
    TellDesktop(c);
    return 1;
}

int ActiveCaret(HWND window) {
    const CaretRecord* c = CaretOf(window);
    if (!c) return 0;
    TellDesktop(c);
    return 1;
}

int DestroyCaret(HWND window) {
    CaretRecord* c = CaretOf(window);
    if (!c) return 0;
    SetWindowCaret(window, nullptr);
    FreeCaret(c);
    SetBlinkingCaret(0, CARET_BLINK_TIME);
    return 1;
}

UINT GetCaretBlinkTime(HWND window) {
    const CaretRecord* c = CaretOf(window);
    return c ? static_cast<UINT>(c->blinkTime) : 0;
}

int SetCaretBlinkTime(HWND window, UINT milliseconds) {
    CaretRecord* c = CaretOf(window);
    if (!c) return 0;
    c->blinkTime = static_cast<int>(std::max<UINT>(milliseconds, CARET_MIN_BLINK_TIME));
    TellDesktop(c);
    return 1;
}

int ShowCaret(HWND window) {
    CaretRecord* c = CaretOf(window);
    if (!c || c->visible) return 0;
    c->visible = 1;
    PrepareCaretImage(c);
    if (!c->drawn) {
        DrawBuffer(c, c->image);
        c->drawn = 1;
    }
    return 1;
}

int HideCaret(HWND window) {
    CaretRecord* c = CaretOf(window);
    if (!c || !c->visible) return 0;
    c->visible = 0;
    if (c->drawn) PutBackSaved(c);
    return 1;
}

int SetCaretPos(HWND window, int x, int y) {
    CaretRecord* c = CaretOf(window);
    if (!c) return 0;
    // Even screen coordinates keep the inverted block on whole pixel pairs.
    ClientToScreen(window, &x, &y);
    x = (x + 1) & ~1;
    y = (y + 1) & ~1;
    ScreenToClient(window, &x, &y);
    y += 2;
    if (x == c->x && y == c->y) return 1;
    Redraw(c, [&] {
        c->x = x;
        c->y = y;
    });
    return 1;
}

int ChangeCaretSize(HWND window, int width, int height) {
    CaretRecord* c = CaretOf(window);
    if (!c) return 0;
    if (width == static_cast<int>(c->bitmap.width) && height == static_cast<int>(c->bitmap.height))
        return 1;
    if (width <= 0 || height <= 0 || width > c->maxWidth || height > c->maxHeight) return 0;
    Redraw(c, [&] {
        c->bitmap.width = static_cast<uint32_t>(width);
        c->bitmap.height = static_cast<uint32_t>(height);
        c->bufferSize = static_cast<int>(c->bitmap.pitch) * height;
    });
    return 1;
}

int GetCaretPos(HWND window, POINT* point) {
    const CaretRecord* c = CaretOf(window);
    if (!c) return 0;
    if (point) *point = POINT{c->x, c->y};
    return 1;
}

void PrepareCaretImage(CaretRecord* c) {
    if (!c) return;
    int sx = c->x, sy = c->y;
    ClientToScreen(c->window, &sx, &sy);
    Bitmap saved = c->bitmap;
    saved.bits = c->savedBackground;
    GetBitmapFromDC(HDC_SCREEN, sx, sy, static_cast<int>(c->bitmap.width),
                    static_cast<int>(c->bitmap.height), &saved);
    ctrl::ComputeCaretImage(c->savedBackground, c->image, static_cast<int>(c->bitmap.pitch),
                            static_cast<int>(c->bitmap.height), c->bitmap.bits_per_pixel, c->shape);
}

int BlinkCaret(HWND window) {
    CaretRecord* c = CaretOf(window);
    if (!c || !c->visible) return 0;
    if (c->drawn)
        PutBackSaved(c);
    else {
        DrawBuffer(c, c->image);
        c->drawn = 1;
    }
    return 1;
}

} // extern "C"

int CaretBlinkTimeOf(HWND window) {
    const CaretRecord* c = CaretOf(window);
    return c ? c->blinkTime : CARET_BLINK_TIME;
}
