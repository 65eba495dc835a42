// The software cursor: the current cursor, its show count and the engine's
// pointer it follows. The engine lays the cursor over each present (never
// into the screen surface), so drawing never has to step around it; this
// file only tells the engine what to show and where.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "gui/engine/input_engine.h"
#include "gui/engine/screen_updates.h"
#include "base/config.h"
#include "gui/kernel/cursor_internal.h"
#include "gui/kernel/display_state.h"
#include "ov/video.h"
#include "ov/window.h"

namespace {

// One instance, g_cursor, is shared by the calls below. It owns the system cursors; current and
// byDefault merely point at a cursor and nothing is freed through them.
struct CursorState {
    std::array<Cursor*, SYSTEM_CURSOR_COUNT> system{};
    Cursor* current = nullptr;
    Cursor* byDefault = nullptr;
    // The cursor shows while this is 0 or more: one hide from 0 gives -1, and one show brings it
    // back to 0.
    int showCount = 0;
    int currentIndex = -1;
    int x = 0;
    int y = 0;
    // Position the engine was last told.
    int shownX = -1;
    // StorePosition compares each new position with this pair, so a pointer that has not moved
    // causes no SetScreenCursor call.
    int shownY = -1;
    // Between InitCursors and FreeCursors, on a screen the engine can lay
    // the cursor over.
    bool ready = false;
    // Inclusive edges. Equal left and right, or top and bottom, count as not set yet, and
    // ClipCursor then starts from the whole screen.
    RECT clip{0, 0, 0, 0};
};

// CursorLock: over all of the state; the engine's pointer lock is taken
// under it.
std::mutex CursorLock;
CursorState g_cursor;

bool Visible() {
    return g_cursor.showCount >= 0 && g_cursor.current;
}

// Tells the engine the cursor to lay over the screen and where, or that none
// shows (lock held).
void ShowInEngine() {
    g_cursor.shownX = g_cursor.x;
    g_cursor.shownY = g_cursor.y;
    const Cursor* c = g_cursor.current;
    if (!g_cursor.ready || !Visible() || !c || !c->and_bits || !c->xor_bits ||
        c->pitch < kScreenCursorSize * 4) {
        SetScreenCursor(nullptr);
        return;
    }
    // The image is placed so that its hot spot lies on the pointer: x 100 with hot_x 5 puts the
    // left edge at 95, and near the top left the position may be negative.
    const ScreenCursor shown{c->and_bits, c->xor_bits, c->pitch, g_cursor.x - c->hot_x,
                             g_cursor.y - c->hot_y};
    SetScreenCursor(&shown);
}

int IndexOfSystemCursor(const Cursor* c) {
    // Unloaded slots are null too, so a null cursor would otherwise match one of them.
    if (!c) return -1;
    for (int i = 0; i < 20; ++i)
        if (g_cursor.system[size_t(i)] == c) return i;
    return -1;
}

// Right and bottom are the last pixel, not one past it: a screen 800 wide gives right 799.
RECT WholeScreen() {
    const int w = ScreenSurface ? ScreenSurface->width : g_rcScr.right;
    const int h = ScreenSurface ? ScreenSurface->height : g_rcScr.bottom;
    return RECT{0, 0, w - 1, h - 1};
}

// Stores an engine position, moving the shown cursor with it; answers whether
// it changed (lock held).
int StorePosition(int x, int y) {
    TransformPointer(&x, &y);
    const RECT whole = WholeScreen();
    // A screen without a size gives right -1; std::clamp needs an upper bound not below the lower
    // one, so that axis is then left alone.
    if (whole.right >= 0) x = std::clamp(x, 0, whole.right);
    if (whole.bottom >= 0) y = std::clamp(y, 0, whole.bottom);
    g_cursor.x = x;
    g_cursor.y = y;
    if (x == g_cursor.shownX && y == g_cursor.shownY) return 0;
    ShowInEngine();
    return 1;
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
            // Rounds the row up to a multiple of 4 bytes: 66 becomes 69 & ~3 = 68, and 64 stays
            // 64.
            return (CURSOR_SIZE * format->bytes_per_pixel + 3) & ~3;
    }
}

int GetCurrentSystemCursorIndex() {
    std::lock_guard guard(CursorLock);
    return g_cursor.currentIndex;
}

// The lock is taken in short stretches because FreeCursors, called when loading fails, takes it
// itself and std::mutex does not nest.
int InitCursors() {
    if (!ScreenSurface) return 0;
    {
        std::lock_guard guard(CursorLock);
        // The engine composes 32-bit pointers, as the host's frame is.
        g_cursor.ready = ScreenSurface->format->bytes_per_pixel == 4;
        g_cursor.shownX = g_cursor.shownY = -1;
        g_cursor.clip = RECT{0, 0, 0, 0};
        ShowInEngine();
    }
    char value[11];
    if (GetOvEtcValue("cursorinfo", "cursornumber", value, sizeof value) != 0) {
        FreeCursors();
        return 0;
    }
    // atoi gives 0 for text without a number, so nothing is loaded and the call still succeeds; a
    // count above the table's size is cut to it.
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
    std::lock_guard guard(CursorLock);
    g_cursor.ready = false;
    g_cursor.current = g_cursor.byDefault = nullptr;
    g_cursor.currentIndex = -1;
    g_cursor.showCount = 0;
    // With ready off this takes the cursor away from the engine, which was handed pointers into
    // the blocks freed below, so it must come first.
    ShowInEngine();
    for (Cursor*& c : g_cursor.system) {
        FreeCursor(c);
        c = nullptr;
    }
}

int UpdateCursorFromEngine(int* x, int* y, int* buttons) {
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
    std::lock_guard guard(CursorLock);
    ShowInEngine();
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

// Making a cursor the default also makes it current. The default is stored before the early
// return, since the cursor may already be the current one. The result is the old default or the
// old current cursor, by setDefault.
extern "C" HCURSOR SetCursorEx(HCURSOR handle, BOOL setDefault) {
    Cursor* cursor = reinterpret_cast<Cursor*>(handle);
    std::lock_guard guard(CursorLock);
    Cursor* previous = setDefault ? g_cursor.byDefault : g_cursor.current;
    if (setDefault) g_cursor.byDefault = cursor;
    if (cursor == g_cursor.current) return reinterpret_cast<HCURSOR>(previous);
    g_cursor.current = cursor;
    g_cursor.currentIndex = IndexOfSystemCursor(cursor);
    ShowInEngine();
    return reinterpret_cast<HCURSOR>(previous);
}

extern "C" int ShowCursor(BOOL show) {
    std::lock_guard guard(CursorLock);
    if (show)
        ++g_cursor.showCount;
    else
        --g_cursor.showCount;
    ShowInEngine();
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
    std::lock_guard guard(CursorLock);
    InputEngine* engine = CurrentInputEngine;
    if (engine && engine->set_mouse_xy) engine->set_mouse_xy(x, y);
    int ex = g_cursor.x, ey = g_cursor.y;
    // The position is read back, so what is stored follows from where the engine put the pointer,
    // not from what was asked for.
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
        // A request is cut to the clip in force, not to the screen: from 0..799, asking for
        // 100..900 gives 100..799, and then 50..500 gives 100..500. A null rc brings back the
        // whole screen.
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
