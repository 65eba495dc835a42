// What the device contexts ask of the window manager, which sits above the
// drawing layer: a window's rectangles, visible area and private DC and the
// application's right-to-left test (never the pointer: the engine lays it
// over each present, so drawing never has to step around it). The
// window manager fills the table at start-up (WireKernelServices); until then
// no window is known and nothing is right to left.
#pragma once

#include <pthread.h>

#include <atomic>
#include <cstdint>

#include "ov/region.h"
#include "ov/types.h"

struct DeviceContext;

// The visible area of a main window (or of a layered control); DCs compare the age.
struct WindowClipInfo {
    pthread_mutex_t lock;
    ClipRegion region;
    std::atomic<uint32_t> age;
};

struct GdiWindowServices {
    // The desktop's handle.
    HWND (*desktop)();
    // Non-zero for a live window record.
    int (*is_window)(HWND window);
    // The window's visible-area record, or null.
    WindowClipInfo* (*clip_info)(HWND window);
    // Non-zero when the window and all its ancestors are visible (the desktop is).
    int (*is_shown)(HWND window);
    // Window and client rectangles in screen coordinates (the desktop: the screen).
    void (*window_rect)(HWND window, RECT* rc);
    void (*client_rect)(HWND window, RECT* rc);
    // Cuts rc to the ancestors' client areas when the window is a control
    // limited by them; leaves it alone otherwise.
    void (*clip_to_ancestors)(HWND window, RECT* rc);
    // The display index a window draws to.
    int (*display_of)(HWND window);
    // The window's own private client DC, or null.
    DeviceContext* (*private_dc)(HWND window);
    // Non-zero when the language's texts run from right to left.
    int (*is_rtl_language)();
};

// The table in force.
const GdiWindowServices& WindowServices();
// Replaces the table; null entries get the defaults (an empty table: no
// window manager above).
void SetGdiWindowServices(const GdiWindowServices& services);
