#include "app/search/result_controls.h"

#include "app/common/app_ids.h"
#include "app/common/captions.h"
#include "app/common/page_background.h"
#include "app/common/formatting.h"
#include "app/search/result_bar.h"
#include "app/search/result_pictures.h"
#include "app/common/result_paging.h"
#include "app/core/area_hooks.h"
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

const ControlResource* result_layout(const char* section, const char* key) {
    ControlResource* r = nullptr;
    return GetControlResource(section, key, &r) == 1 ? r : nullptr;
}

const char* result_caption(const ControlResource* r) {
    return r && r->caption ? r->caption : "";
}

HWND result_control(HWND page, const char* cls, const char* section, const char* key, DWORD style,
                    DWORD exStyle, intptr_t id, int y) {
    const ControlResource* r = result_layout(section, key);
    if (!r) return HWND_INVALID;
    return CreateWindowEx(cls, result_caption(r), style, exStyle, id, r->x, y < 0 ? r->y : y, r->w,
                          r->h, page, 0);
}

RECT result_scaled_rect(const char* section, const char* key, int display) {
    const ControlResource* r = result_layout(section, key);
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
    const int left = frame.left + (frame.right - frame.left - w) / 2;
    const int top = frame.top + (frame.bottom - frame.top - h) / 2;
    return RECT{left, top, left + w, top + h};
}

HWND result_item(HWND page, intptr_t id) {
    const HWND control = GetDlgItem(page, id);
    return control && control != HWND_INVALID ? control : 0;
}

void result_show(HWND page, intptr_t id, bool show) {
    if (const HWND control = result_item(page, id)) ShowWindow(control, show ? SW_SHOW : SW_HIDE);
}

void result_enable(HWND page, intptr_t id, bool enable) {
    if (const HWND control = result_item(page, id))
        SendMessage(control, WMSG_ENABLE, enable ? TRUE : FALSE, 0);
}

void result_set_text(HWND page, intptr_t id, const char* text) {
    if (const HWND control = result_item(page, id))
        SendMessage(control, WMSG_SET_TEXT, 0, reinterpret_cast<LPARAM>(text));
}

void result_create_page_bar(HWND page, const RECT& box) {
    searchresult_create_page_bar(page, box.left, box.top, box.right - box.left,
                                 box.bottom - box.top);
}

void result_show_total(HWND page, intptr_t id, const char* section, const char* key,
                       uint64_t total) {
    const char* format = find_caption(section, key);
    if (!format) return;
    char size[kSizeTextSize] = "0B";
    format_size(size, sizeof size, total, "B");
    char text[kTextSize];
    FormatChecked(text, sizeof text, format, "s", size);
    result_set_text(page, id, text);
}

bool result_page_message(HWND page, int message, WPARAM wParam, LPARAM lParam, LRESULT* answer) {
    switch (message) {
        case kMsgPageMayLeave:
            *answer = 1;
            return true;
        case WMSG_SHEET_CMD:
            *answer = 0;
            return true;
        case WMSG_ERASE_BACKGROUND:
            paint_page_background(page, reinterpret_cast<HDC>(wParam),
                                  reinterpret_cast<const RECT*>(lParam));
            *answer = 0;
            return true;
        case kMsgShowTime:
            area_playback().show_time(page, static_cast<int>(wParam), static_cast<int>(lParam));
            *answer = 0;
            return true;
        default:
            return false;
    }
}
