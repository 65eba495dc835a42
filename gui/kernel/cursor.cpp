// The software cursor: drawn into the screen surface over a saved copy of the
// pixels under it, moved with the engine's pointer, and kept out of every
// drawing through the cursor lock.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "gui/engine/input_engine.h"
#include "gui/gdi/bitmap_internal.h"
#include "gui/gdi/device_context.h"
#include "base/config.h"
#include "gui/kernel/cursor_internal.h"
#include "gui/kernel/display_state.h"
#include "ov/video.h"
#include "ov/window.h"

namespace {

constexpr int kNoBox = -100;

struct CursorState {
    std::array<Cursor*, SYSTEM_CURSOR_COUNT> system{};
    Cursor* current = nullptr;
    Cursor* byDefault = nullptr;
    int showCount = 0;
    int currentIndex = -1;
    int x = 0;
    int y = 0;
    // Position at which the cursor was last drawn.
    int drawnX = -1;
    int drawnY = -1;
    int boxX = kNoBox;
    int boxY = kNoBox;
    // The cursor image is on the screen: only then is the save-under block
    // the screen's own content.
    bool drawn = false;
    // Erased by a drawing in progress (ProtectCursorArea), drawn again after it.
    bool erasedForDrawing = false;
    uint8_t* saveUnder = nullptr;
    uint8_t* work = nullptr;
    int pitch = 0;
    RECT clip{0, 0, 0, 0};
};

// CursorLock: over all of the state. Always taken after the main display's
// screen lock when both are needed; recursive so that a pixel read inside a
// drawing (which holds it) can look under the cursor.
std::recursive_mutex CursorLock;
CursorState g_cursor;

std::mutex& MainScreenLock() {
    return ScreenLockOf(MainDisplayIndex);
}

bool ScreenReady() {
    return ScreenSurface && g_cursor.saveUnder && g_cursor.work;
}

bool Visible() {
    return g_cursor.showCount >= 0 && g_cursor.current;
}

Bitmap BlockBitmap(uint8_t* bits) {
    Bitmap b{};
    b.bits_per_pixel = ScreenSurface->format->bits_per_pixel;
    b.bytes_per_pixel = ScreenSurface->format->bytes_per_pixel;
    b.width = CURSOR_SIZE;
    b.height = CURSOR_SIZE;
    b.pitch = uint32_t(g_cursor.pitch);
    b.bits = bits;
    return b;
}

// Pushes the part of the 32 x 32 box at (x, y) that lies on the screen.
void PushBox(int x, int y) {
    Surface* s = ScreenSurface;
    const int left = std::max(x, 0), top = std::max(y, 0);
    const int right = std::min(x + CURSOR_SIZE, s->width);
    const int bottom = std::min(y + CURSOR_SIZE, s->height);
    if (right <= left || bottom <= top) return;
    SurfaceRect rect{left, top, right - left, bottom - top};
    UpdateSurfaceRects(s, &rect);
}

// Puts the saved pixels back (lock held).
void EraseCursorCore(bool push) {
    if (!g_cursor.drawn || !ScreenReady()) return;
    g_cursor.drawn = false;
    ScreenSurface->clip_rect = SurfaceRect{0, 0, ScreenSurface->width, ScreenSurface->height};
    const Bitmap saved = BlockBitmap(g_cursor.saveUnder);
    const SurfaceRect box{g_cursor.boxX, g_cursor.boxY, CURSOR_SIZE, CURSOR_SIZE};
    PutBitmapToSurface(ScreenSurface, &box, &saved, CurrentDisplayIndex, 0);
    if (push) PushBox(g_cursor.boxX, g_cursor.boxY);
}

// Saves the pixels under the box and draws the current cursor (lock held).
void DrawCursorCore(bool push) {
    // Saving under a cursor still on the screen would save the cursor itself.
    if (g_cursor.drawn) EraseCursorCore(false);
    const Cursor* c = g_cursor.current;
    g_cursor.drawnX = g_cursor.x;
    g_cursor.drawnY = g_cursor.y;
    // Without a screen nothing is drawn (and the cursor is not even looked at).
    if (!c || !ScreenReady()) {
        g_cursor.boxX = g_cursor.boxY = kNoBox;
        return;
    }
    g_cursor.boxX = g_cursor.x - c->hot_x;
    g_cursor.boxY = g_cursor.y - c->hot_y;
    Surface* s = ScreenSurface;
    s->clip_rect = SurfaceRect{0, 0, s->width, s->height};
    const SurfaceRect box{g_cursor.boxX, g_cursor.boxY, CURSOR_SIZE, CURSOR_SIZE};
    Bitmap saved = BlockBitmap(g_cursor.saveUnder);
    if (CopySurfaceBox(s, &box, &saved) != 0) return;
    const size_t size = size_t(g_cursor.pitch) * CURSOR_SIZE;
    for (size_t i = 0; i < size; ++i)
        g_cursor.work[i] = uint8_t((g_cursor.saveUnder[i] & c->and_bits[i]) ^ c->xor_bits[i]);
    const Bitmap work = BlockBitmap(g_cursor.work);
    PutBitmapToSurface(s, &box, &work, CurrentDisplayIndex, 0);
    g_cursor.drawn = true;
    if (push) PushBox(g_cursor.boxX, g_cursor.boxY);
}

int IndexOfSystemCursor(const Cursor* c) {
    if (!c) return -1;
    for (int i = 0; i < 20; ++i)
        if (g_cursor.system[size_t(i)] == c) return i;
    return -1;
}

RECT WholeScreen() {
    const int w = ScreenSurface ? ScreenSurface->width : g_rcScr.right;
    const int h = ScreenSurface ? ScreenSurface->height : g_rcScr.bottom;
    return RECT{0, 0, w - 1, h - 1};
}

// Stores an engine position, moving the drawn cursor with it; answers whether
// it changed (both locks held).
int StorePosition(int x, int y) {
    TransformPointer(&x, &y);
    const RECT whole = WholeScreen();
    if (whole.right >= 0) x = std::clamp(x, 0, whole.right);
    if (whole.bottom >= 0) y = std::clamp(y, 0, whole.bottom);
    g_cursor.x = x;
    g_cursor.y = y;
    if (x == g_cursor.drawnX && y == g_cursor.drawnY) return 0;
    if (Visible()) {
        EraseCursorCore(true);
        DrawCursorCore(true);
    }
    g_cursor.drawnX = x;
    g_cursor.drawnY = y;
    return 1;
}

bool BoxMeets(const RECT& rc) {
    return g_cursor.boxX < rc.right && rc.left < g_cursor.boxX + CURSOR_SIZE &&
           g_cursor.boxY < rc.bottom && rc.top < g_cursor.boxY + CURSOR_SIZE;
}

} // namespace

// ---- Internal calls.

int CursorBlockPitch(const PixelFormat* format) {
    switch (format->bits_per_pixel) {
        case 1:
            return 4;
        case 4:
            return 16;
        default:
            return (CURSOR_SIZE * format->bytes_per_pixel + 3) & ~3;
    }
}

void LockCursorState() {
    CursorLock.lock();
}

void UnlockCursorState() {
    CursorLock.unlock();
}

int GetCurrentSystemCursorIndex() {
    std::lock_guard guard(CursorLock);
    return g_cursor.currentIndex;
}

int InitCursors() {
    if (!ScreenSurface) return 0;
    {
        std::lock_guard guard(CursorLock);
        g_cursor.pitch = CursorBlockPitch(ScreenSurface->format);
        const size_t size = size_t(g_cursor.pitch) * CURSOR_SIZE;
        free(g_cursor.saveUnder);
        free(g_cursor.work);
        g_cursor.saveUnder = static_cast<uint8_t*>(calloc(size, 1));
        g_cursor.work = static_cast<uint8_t*>(calloc(size, 1));
        g_cursor.drawn = false;
        g_cursor.boxX = g_cursor.boxY = kNoBox;
        g_cursor.drawnX = g_cursor.drawnY = -1;
        g_cursor.clip = RECT{0, 0, 0, 0};
    }
    if (!g_cursor.saveUnder || !g_cursor.work) {
        FreeCursors();
        return 0;
    }
    char value[11];
    if (GetOvEtcValue("cursorinfo", "cursornumber", value, sizeof value) != 0) {
        FreeCursors();
        return 0;
    }
    const int count = std::min(atoi(value), SYSTEM_CURSOR_COUNT);
    for (int i = 0; i < count; ++i) {
        Cursor* c = LoadCursorFromConfig(i);
        if (!c) {
            FreeCursors();
            return 0;
        }
        std::lock_guard guard(CursorLock);
        g_cursor.system[size_t(i)] = c;
    }
    return 1;
}

void FreeCursors() {
    std::lock_guard screen(MainScreenLock());
    std::lock_guard guard(CursorLock);
    free(g_cursor.saveUnder);
    free(g_cursor.work);
    g_cursor.saveUnder = g_cursor.work = nullptr;
    g_cursor.drawn = false;
    g_cursor.current = g_cursor.byDefault = nullptr;
    g_cursor.currentIndex = -1;
    g_cursor.showCount = 0;
    for (Cursor*& c : g_cursor.system) {
        FreeCursor(c);
        c = nullptr;
    }
}

int UpdateCursorFromEngine(int* x, int* y, int* buttons) {
    std::lock_guard screen(MainScreenLock());
    std::lock_guard guard(CursorLock);
    InputEngine* engine = CurrentInputEngine;
    int ex = g_cursor.x, ey = g_cursor.y;
    if (engine && engine->get_mouse_xy) engine->get_mouse_xy(&ex, &ey);
    const int changed = StorePosition(ex, ey);
    *x = g_cursor.x;
    *y = g_cursor.y;
    *buttons = engine && engine->get_mouse_button ? engine->get_mouse_button() : 0;
    return changed;
}

void ShowCurrentCursorAgain() {
    std::lock_guard screen(MainScreenLock());
    std::lock_guard guard(CursorLock);
    // The screen under the cursor changed wholesale: save it afresh.
    g_cursor.drawn = false;
    if (Visible()) DrawCursorCore(true);
}

// ---- Around every drawing into a surface.

void ProtectCursorForDrawing(DeviceContext* dc, int phase) {
    const bool screen = dc->surface == ScreenSurface && ScreenSurface;
    if (phase == 0) {
        if (!screen) return;
        CursorLock.lock();
        g_cursor.erasedForDrawing = false;
        if (g_cursor.drawn && Visible() && BoxMeets(dc->outputRect)) {
            // Drawn again in phase 1, so the host is not shown the gap.
            EraseCursorCore(false);
            g_cursor.erasedForDrawing = true;
        }
        return;
    }
    const RECT& r = dc->outputRect;
    if (screen && g_cursor.erasedForDrawing) {
        g_cursor.erasedForDrawing = false;
        if (Visible()) DrawCursorCore(false);
        PushBox(g_cursor.boxX, g_cursor.boxY);
    }
    UpdateSurfaceRect(dc->surface, r.left, r.top, r.right - r.left, r.bottom - r.top);
    if (screen) CursorLock.unlock();
}

const uint8_t* SavedPixelUnderCursor(int x, int y, uint32_t* pixel) {
    std::lock_guard guard(CursorLock);
    if (!g_cursor.drawn || !Visible() || !ScreenReady()) return nullptr;
    const int dx = x - g_cursor.boxX, dy = y - g_cursor.boxY;
    if (dx < 0 || dy < 0 || dx >= CURSOR_SIZE || dy >= CURSOR_SIZE) return nullptr;
    const int bytes = ScreenSurface->format->bytes_per_pixel;
    const uint8_t* at = g_cursor.saveUnder + size_t(dy) * g_cursor.pitch + size_t(dx) * bytes;
    if (pixel) *pixel = ReadPixelBytes(at, bytes);
    return at;
}

// ---- Exported calls.

extern "C" HCURSOR GetSystemCursor(int index) {
    if (index < 0 || index >= SYSTEM_CURSOR_COUNT) return 0;
    std::lock_guard guard(CursorLock);
    return reinterpret_cast<HCURSOR>(g_cursor.system[size_t(index)]);
}

extern "C" HCURSOR GetDefaultCursor(void) {
    std::lock_guard guard(CursorLock);
    return reinterpret_cast<HCURSOR>(g_cursor.byDefault);
}

extern "C" HCURSOR GetCurrentCursor(void) {
    std::lock_guard guard(CursorLock);
    return reinterpret_cast<HCURSOR>(g_cursor.current);
}

extern "C" HCURSOR SetCursorEx(HCURSOR handle, BOOL setDefault) {
    Cursor* cursor = reinterpret_cast<Cursor*>(handle);
    Cursor* previous = nullptr;
    {
        std::lock_guard guard(CursorLock);
        previous = setDefault ? g_cursor.byDefault : g_cursor.current;
        if (setDefault) g_cursor.byDefault = cursor;
        if (cursor == g_cursor.current) return reinterpret_cast<HCURSOR>(previous);
    }
    std::lock_guard screen(MainScreenLock());
    std::lock_guard guard(CursorLock);
    if (Visible()) EraseCursorCore(true);
    g_cursor.current = cursor;
    g_cursor.currentIndex = IndexOfSystemCursor(cursor);
    if (Visible()) DrawCursorCore(true);
    return reinterpret_cast<HCURSOR>(previous);
}

extern "C" int ShowCursor(BOOL show) {
    std::lock_guard screen(MainScreenLock());
    std::lock_guard guard(CursorLock);
    if (show) {
        if (++g_cursor.showCount == 0 && g_cursor.current) DrawCursorCore(true);
    } else if (--g_cursor.showCount < 0) {
        EraseCursorCore(true);
    }
    return g_cursor.showCount;
}

extern "C" int GetCursorPos(POINT* point) {
    if (!point) return 0;
    std::lock_guard guard(CursorLock);
    point->x = g_cursor.x;
    point->y = g_cursor.y;
    return 0;
}

extern "C" int SetCursorPos(int x, int y) {
    std::lock_guard screen(MainScreenLock());
    std::lock_guard guard(CursorLock);
    InputEngine* engine = CurrentInputEngine;
    if (engine && engine->set_mouse_xy) engine->set_mouse_xy(x, y);
    int ex = g_cursor.x, ey = g_cursor.y;
    if (engine && engine->get_mouse_xy) engine->get_mouse_xy(&ex, &ey);
    StorePosition(ex, ey);
    return 0;
}

extern "C" void ClipCursor(const RECT* rc) {
    std::lock_guard guard(CursorLock);
    const RECT whole = WholeScreen();
    RECT& clip = g_cursor.clip;
    if (clip.left == clip.right || clip.top == clip.bottom) clip = whole;
    InputEngine* engine = CurrentInputEngine;
    if (!rc) {
        clip = whole;
    } else {
        RECT r = *rc;
        if (r.left > r.right) std::swap(r.left, r.right);
        if (r.top > r.bottom) std::swap(r.top, r.bottom);
        r.left = std::max(r.left, clip.left);
        r.top = std::max(r.top, clip.top);
        r.right = std::min(r.right, clip.right);
        r.bottom = std::min(r.bottom, clip.bottom);
        if (r.left >= r.right && r.right < r.left) std::swap(r.left, r.right);
        if (r.top >= r.bottom && r.bottom < r.top) std::swap(r.top, r.bottom);
        clip = r;
    }
    if (engine && engine->set_mouse_range)
        engine->set_mouse_range(clip.left, clip.top, clip.right, clip.bottom);
}

extern "C" void GetClipCursor(RECT* rc) {
    if (!rc) return;
    std::lock_guard guard(CursorLock);
    *rc = g_cursor.clip;
}
