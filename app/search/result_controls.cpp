/*
 * Places, finds and updates the controls on the tab pages of result windows. Rectangles come from
 * layout records or fixed preview sizes, scaled to a display. The show, enable and text helpers
 * look their control up through result_control, so an id the page lacks is passed over without an
 * error.
 */
#include "app/search/result_controls.h"

#include "app/common/app_ids.h"
#include "app/common/captions.h"
#include "app/common/formatting.h"
#include "app/common/layout.h"
#include "app/common/page_background.h"
#include "app/common/result_paging.h"
#include "app/core/playback_hooks.h"
#include "app/search/result_bar.h"
#include "app/search/result_pictures.h"
#include "base/display_model.h"
#include "base/format_check.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/edit.h"
#include "ov/ctrl/static.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/resource.h"
#include "ov/window.h"

namespace {

constexpr int kTextSize = 256;
constexpr int kSizeTextSize = 32;

} // namespace

const char* result_caption(const ControlResource* r) {
    return r && r->caption ? r->caption : "";
}

RECT result_scaled_rect(const char* section, const char* key, int display) {
    const ControlResource* r = layout_record(section, key);
    if (!r) return RECT{0, 0, 0, 0};
    int x = r->x, y = r->y, w = r->w, h = r->h;
    ScaleDesignX(&x, &w, display);
    ScaleDesignY(&y, &h, display);
    return RECT{x, y, x + w, y + h};
}

RECT result_preview_rect(const RECT& frame, int display) {
    const bool aux = IsAuxOutput(display);
    int w = aux ? kAuxPreviewWidth : kPictureWidth, h = aux ? kAuxPreviewHeight : kPictureHeight;
    ScaleDesignX(nullptr, &w, display);
    ScaleDesignY(nullptr, &h, display);
    // Half of the spare room goes to each side: a frame from 10 to 310 with a preview 240 wide
    // gives 10 + 30 = 40. A preview larger than its frame hangs over on both sides.
    const int left = frame.left + (frame.right - frame.left - w) / 2;
    const int top = frame.top + (frame.bottom - frame.top - h) / 2;
    return RECT{left, top, left + w, top + h};
}

HWND result_control(HWND page, intptr_t id) {
    const HWND control = GetDlgItem(page, id);
    // Folds both forms of a missing control, null and HWND_INVALID, into 0, so that callers need a
    // single test.
    return control && control != HWND_INVALID ? control : 0;
}

void result_show(HWND page, intptr_t id, bool show) {
    if (const HWND control = result_control(page, id))
        ShowWindow(control, show ? SW_SHOW : SW_HIDE);
}

void result_enable(HWND page, intptr_t id, bool enable) {
    if (const HWND control = result_control(page, id))
        SendMessage(control, WMSG_ENABLE, enable ? TRUE : FALSE, 0);
}

void result_set_text(HWND page, intptr_t id, const char* text) {
    if (const HWND control = result_control(page, id))
        SendMessage(control, WMSG_SET_TEXT, 0, reinterpret_cast<LPARAM>(text));
}

void result_create_page_bar(HWND page, const RECT& box) {
    searchresult_create_page_bar(page, box.left, box.top, box.right - box.left,
                                 box.bottom - box.top);
}

void result_show_total(HWND page, intptr_t id, const char* section, const char* key,
                       uint64_t total) {
    const char* format = find_caption(section, key);
    // Without the caption the control keeps the text it had.
    if (!format) return;
    char size[kSizeTextSize] = "0B";
    format_size(size, sizeof size, total, "B");
    char text[kTextSize];
    // The caption itself is the format, and the size, already turned into text, is its one
    // argument; a translated caption must keep that string field.
    FormatChecked(text, sizeof text, format, "s", size);
    result_set_text(page, id, text);
}

LRESULT result_tab_tail(HWND page, int message, WPARAM wParam, LPARAM lParam,
                        const window_tail& tail) {
    // Taken before the tail, so a page's own window_tail does not get this message.
    if (message == kMsgShowTime) {
        area_playback().show_time(page, static_cast<int>(wParam), static_cast<int>(lParam));
        return 0;
    }
    return window_tail_proc(tail, page, message, wParam, lParam);
}
