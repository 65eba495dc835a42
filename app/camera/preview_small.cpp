#include "app/camera/preview_small.h"

#include "app/camera/ipc_fields.h"
#include "app/common/layout.h"
#include "app/common/modal_dialog.h"
#include "app/common/overlay.h"
#include "app/common/window_tail.h"
#include "app/core/display_state.h"
#include "app/core/popup_parts.h"
#include "app/core/video_area.h"
#include "base/display_model.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/window.h"
#include "sim/device.h"

namespace {

constexpr const char* kSection = kPreviewSmallSection;
// The design screens the layout's position is given on.
constexpr int kMainDesignWidth = 1024, kMainDesignHeight = 768;
constexpr int kAuxDesignWidth = 704, kAuxDesignHeight = 480;

HWND g_window = HWND_INVALID;

// The recorder keeps the video area itself: the window leaves it alone.
bool OwnVideoArea() {
    return g_dev_ability && (g_dev_ability->features3 & kFeatureOwnVideoArea) != 0;
}

int Scale(int value, int screen, int design) {
    return static_cast<int>(static_cast<double>(value) * screen / design + 0.5);
}

void preview_small_init(HWND window) {
    g_window = window;
    if (!OwnVideoArea()) reset_video_area();
    // The simulated recorder has no live video to start in the rectangle.
}

void preview_small_paint(HWND window) {
    const HDC dc = BeginPaint(window);
    RECT view{};
    if (preview_small_video_rect(window, CurrentDisplayIndex, &view))
        publish_video_area(window, dc, view);
    EndPaint(window, dc);
}

void Forget(HWND window) {
    if (g_window != window) return;
    g_window = HWND_INVALID;
    if (!OwnVideoArea()) reset_video_area();
}

constexpr window_tail kTail{window_kind::modal_dialog, paint_plain_background, Forget};

LRESULT preview_small_proc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_INIT_DIALOG:
            preview_small_init(window);
            break;
        case WMSG_PAINT:
            preview_small_paint(window);
            return 0;
        default:
            break;
    }
    return window_tail_proc(kTail, window, message, wParam, lParam);
}

constexpr DWORD kExStyle =
    WEXSTYLE_SCALE_X | WEXSTYLE_SCALE_Y | WEXSTYLE_SCALE_W | WEXSTYLE_SCALE_H;
constexpr modal_dialog kDialog{
    .section = kSection,
    .key = "win_preview_small",
    .proc = preview_small_proc,
    .style = kIpcDialogStyle,
    .ex_style = kExStyle,
    .at_key = true,
};

} // namespace

HWND preview_small_window() {
    return g_window;
}

// The layout's position (design screen coordinates, scaled to the display)
// in the window's client coordinates, never left of or above the client
// area; the display's page video size.
bool preview_small_video_rect(HWND window, int display, RECT* out) {
    const ControlResource* r = layout_record(kSection, "previewarea");
    if (!r || !out) return false;
    const bool aux = IsAuxOutput(display) != 0;
    int width = 0, height = 0;
    GetScreenExtentEx(display, &width, &height);
    int x = Scale(r->x, width, aux ? kAuxDesignWidth : kMainDesignWidth);
    int y = Scale(r->y, height, aux ? kAuxDesignHeight : kMainDesignHeight);
    ScreenToClient(window, &x, &y);
    client_to_screen_clamped(window, &x, &y, nullptr, nullptr, 0);
    int w = 0, h = 0;
    get_page_video_size(&w, &h, display);
    *out = RECT{x, y, x + w, y + h};
    return true;
}

extern "C" void preview_small_create(HWND parent, int n) {
    (void)n; // the channel whose live video the recorder would show
    run_modal_dialog(kDialog, parent, nullptr);
}
