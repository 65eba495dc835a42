// The desktop's background picture and its screen-area repaints.
#include "gui/kernel/desktop.h"

#include <strings.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "gui/kernel/class_registry.h"
#include "base/startup_fault.h"
#include "base/config.h"
#include "gui/kernel/desktop_ops.h"
#include "gui/kernel/desktop_zorder.h"
#include "gui/kernel/display_state.h"
#include "gui/kernel/message_queue.h"
#include "gui/kernel/message_trace.h"
#include "gui/kernel/popup_stack.h"
#include "gui/kernel/window_drag.h"
#include "base/thread_util.h"
#include "gui/kernel/timer.h"
#include "gui/kernel/window_manager_services.h"
#include "gui/kernel/app_services.h"
#include "ov/bitmap.h"
#include "ov/dc.h"
#include "ov/fixstr.h"
#include "ov/rect.h"
#include "ov/video.h"
#include "gui/kernel/default_proc.h"
#include "ov/paint.h"
#include "gui/kernel/input_routing.h"
#include "gui/kernel/system_resources.h"
#include "gui/kernel/desktop_internal.h"

namespace {

// Loads an optional background picture when the desktop starts, works out where it lies on the
// screen, and repaints screen areas on request. DesktopStart fills g_background, and
// ReleaseDesktopResources gives its DC and bitmap back. The picture's place is computed from
// g_rcScr once, at load time. A repaint has the desktop window procedure erase the area first and
// then goes through the windows lying above it.
struct Background {
    HDC dc = HDC_INVALID;
    Bitmap picture{};
    bool loaded = false;
    int x = 0;
    int y = 0;
} g_background;

// Background picture position codes; -1 for no picture.
int PositionCode(const char* word) {
    // The index is the code that both switches in DesktopStart test, so the order must stay:
    // "upright" is 3 and "vcenterright" is 8.
    static const char* const kWords[] = {"center",     "upleft",      "downleft",
                                         "upright",    "downright",   "upcenter",
                                         "downcenter", "vcenterleft", "vcenterright"};
    for (int i = 0; i < 9; ++i)
        if (strcmp(word, kWords[i]) == 0) return i;
    return -1;
}

} // namespace

void ReleaseDesktopResources() {
    // Handle and flag are reset after the release, so a second call finds nothing to free.
    if (g_background.dc != HDC_INVALID) DeletePrivateDC(g_background.dc);
    g_background.dc = HDC_INVALID;
    if (g_background.loaded) UnloadBitmap(&g_background.picture);
    g_background.loaded = false;
}

void DesktopStart() {
    local_SysText = SysText;
    // Without a screen (the toolkit's pieces run on their own) there is nothing to draw on.
    if (ScreenSurface) g_background.dc = CreatePrivateDC(HandleOf(&DesktopWindow));
    // The background picture is optional: a configuration without it (or
    // with a picture that cannot be shown) is no fault of the start-up.
    const OptionalLookups optional;
    char position[21] = "center";
    // A failed lookup counts as "center", whatever it left in the buffer.
    if (GetOvEtcValue("bgpicture", "position", position, sizeof position) != 0)
        strcpy(position, "center");
    const int code = PositionCode(position);
    // A word outside the table turns the picture off: the file setting is not even read and loaded
    // stays false.
    if (code < 0) return;
    char file[129];
    if (GetOvEtcValue("bgpicture", "file", file, sizeof file) != 0) return;
    if (LoadBitmapFromFile(g_background.dc, &g_background.picture, file) != 0) {
        // What a failed decode allocated goes with it.
        if (g_background.picture.bits) UnloadBitmap(&g_background.picture);
        // loaded stays false on this path, so ReleaseDesktopResources would not unload the bitmap;
        // it has to be dropped and cleared here.
        g_background.picture = Bitmap{};
        return;
    }
    g_background.loaded = true;
    const int w = static_cast<int>(g_background.picture.width);
    const int h = static_cast<int>(g_background.picture.height);
    const int W = g_rcScr.right, H = g_rcScr.bottom;
    // Horizontal place: centred, right-aligned, or left for codes 1, 2 and 7. On a 1920 wide
    // screen an 800 wide picture gets x 560 or 1120; a 2000 wide one, centred, gets -40.
    switch (code) {
        case 0:
        case 5:
        case 6:
            g_background.x = (W - w) >> 1;
            break;
        case 3:
        case 4:
        case 8:
            g_background.x = W - w;
            break;
        default:
            g_background.x = 0;
            break;
    }
    // Vertical place, chosen separately from the same code: "downcenter" (6) was centred above and
    // is bottom-aligned here.
    switch (code) {
        case 0:
        case 7:
        case 8:
            g_background.y = (H - h) >> 1;
            break;
        case 2:
        case 4:
        case 6:
            g_background.y = H - h;
            break;
        default:
            g_background.y = 0;
            break;
    }
}

// Screen-area repaint; wParam top << 16 | left, lParam bottom << 16 | right.
void RepaintScreenArea(WPARAM wParam, LPARAM lParam) {
    // For example, wParam 0x006400C8 gives left 200 and top 100.
    RECT rc = {static_cast<int> LOWORD(wParam), static_cast<int>(HIWORD(wParam)),
               static_cast<int> LOWORD(lParam), static_cast<int>(HIWORD(lParam))};
    // An area without width or height stands for the whole screen, so two zero parameters repaint
    // everything.
    const bool whole = rc.top == rc.bottom || rc.left == rc.right;
    CloseTrackedPopupMenus();
    // Called directly rather than posted: the background is erased before the windows are
    // repainted, and the pointer to the local rc stays valid throughout.
    DesktopWindowProc(HandleOf(&DesktopWindow), WMSG_ERASE_DESKTOP, 0,
                      whole ? 0 : reinterpret_cast<LPARAM>(&rc));
    for (ZOrderInfo* list : {&TopMostZOrder, CurrentDisplayZOrder()}) {
        if (!list) continue;
        for (ZOrderNode* node = list->first; node; node = node->next) {
            WindowRecord* w = WindowFromHandle(node->window);
            if (w->kind == kKindControl || !IsVisibleWindow(w)) continue;
            if (whole) {
                if (w->proc) w->proc(node->window, WMSG_NC_PAINT, 0, 0);
                InvalidateRect(node->window, nullptr, TRUE);
                continue;
            }
            RECT part;
            // Windows outside the area are left alone; the others repaint just their overlap with
            // it.
            if (IntersectRect(&part, &w->window, &rc)) RepaintScreenPart(w, part);
        }
    }
}
