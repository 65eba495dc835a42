#include "app/core/menu_page.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "app/common/labelled_controls.h"
#include "app/common/layout.h"
#include "app/common/page_background.h"
#include "app/common/window_tail.h"
#include "app/core/display_state.h"
#include "app/core/menu_frame.h"
#include "app/core/menu_usage.h"
#include "app/core/seams.h"
#include "app/core/settings_page.h"
#include "base/display_model.h"
#include "ov/control.h"
#include "ov/input.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/preview.h"
#include "ov/window.h"

namespace {

// A page placed in its frame's page area, or at its own design rectangle
// (scaled by the toolkit) when the frame has none.
constexpr DWORD kPageStyle = WSTYLE_VISIBLE;
constexpr DWORD kPageInAreaExStyle = WEXSTYLE_NO_CLOSE_BOX;
constexpr DWORD kPageScaledExStyle = WEXSTYLE_NO_CLOSE_BOX | WEXSTYLE_SCALE_X | WEXSTYLE_SCALE_Y |
                                     WEXSTYLE_SCALE_W | WEXSTYLE_SCALE_H;
// Room for a stand-in's window key, "win_" and the section.
constexpr size_t kWindowKeySize = 64;

hosted_page* HostedOf(HWND page) {
    return reinterpret_cast<hosted_page*>(GetWindowAdditionalData(page));
}

// The first key-down or press on a page counts one use of its entry; the
// panel code that never counts does not, and Left only while the main
// display plays back (elsewhere it only leaves the page).
bool CountsAsUse(int message, WPARAM wParam) {
    if (message == WMSG_LBUTTON_DOWN) return true;
    if (message != WMSG_KEY_DOWN) return false;
    if (wParam == SCANCODE_NVR_UNCOUNTED) return false;
    if (wParam == SCANCODE_CURSORBLOCKLEFT)
        return get_preview_mode(MainDisplayIndex) == PREVIEW_MODE_PLAYBACK;
    return true;
}

// The use mark (menu_usage_pending) is raised when the page is made, so a
// page counts one use at most per opening, and none when it is never touched.
void CountUse(const hosted_page& hosted, int message, WPARAM wParam) {
    if (!CountsAsUse(message, wParam)) return;
    count_pending_menu_usage(MainDisplayIndex, hosted.area->usage_group, hosted.entry);
}

// Left and Right walk the page's tabs while no control edits; past the first
// tab the keys go back to the frame's column. The stand-in page has no tabs,
// so Left leads straight back there.
bool HandOverKey(const hosted_page& hosted, HWND page, WPARAM key) {
    if (key != SCANCODE_CURSORBLOCKLEFT && key != SCANCODE_CURSORBLOCKRIGHT) return false;
    if (GetControlEditMode()) return false;
    if (hosted.page == &stand_in_page) {
        const HWND frame = hosted.area->state->frame;
        if (key == SCANCODE_CURSORBLOCKLEFT && IsWindow(frame)) {
            SetActiveWindow(frame);
            SetFocusChild(GetDlgItem(frame, menu_area_exit_id(*hosted.area)));
        }
        return true;
    }
    navigate_property_pages(page, hosted.area->state->frame, menu_area_exit_id(*hosted.area),
                            key == SCANCODE_CURSORBLOCKLEFT);
    return true;
}

void Forget(const hosted_page& hosted, HWND page) {
    if (hosted.area->state->page == page) hosted.area->state->page = HWND_INVALID;
}

void ForgetPage(HWND page) {
    if (const hosted_page* hosted = HostedOf(page); hosted && hosted->area) Forget(*hosted, page);
}

constexpr window_tail kTail{window_kind::main_window, paint_page_background, ForgetPage};

LRESULT HostedPageProc(HWND page, int message, WPARAM wParam, LPARAM lParam) {
    hosted_page* hosted = HostedOf(page);
    if (!hosted || !hosted->area) return DefaultWindowProc(page, message, wParam, lParam);
    if (message == WMSG_CREATE) {
        hosted->area->state->page = page;
        if (hosted->page->create) hosted->page->create(page);
        return DefaultWindowProc(page, message, wParam, lParam);
    }
    CountUse(*hosted, message, wParam);
    LRESULT result = 0;
    if (hosted->page->on_message &&
        hosted->page->on_message(page, message, wParam, lParam, &result))
        return result;
    switch (message) {
        case WMSG_KEY_DOWN:
            if (HandOverKey(*hosted, page, wParam)) return 0;
            break;
        case WMSG_ERASE_BACKGROUND:
            if (hosted->page->settings)
                settings_page_erase_window(page, reinterpret_cast<HDC>(wParam),
                                           reinterpret_cast<const RECT*>(lParam));
            else
                paint_page_background_around_sheets(page, reinterpret_cast<HDC>(wParam),
                                                    reinterpret_cast<const RECT*>(lParam));
            return 0;
        default:
            break;
    }
    return window_tail_proc(kTail, page, message, wParam, lParam);
}

// Pages registered for other areas' frames; a handful at most.
constexpr size_t kRegisteredPagesMax = 32;
std::array<const page_descriptor*, kRegisteredPagesMax> g_registered{};

} // namespace

const hosted_page* hosted_page_of(HWND page) {
    if (!IsMainWindow(page) || GetWindowCallbackProc(page) != HostedPageProc) return nullptr;
    return HostedOf(page);
}

void register_menu_page(const page_descriptor* page) {
    if (!page || !page->section) return;
    for (const page_descriptor*& slot : g_registered) {
        if (!slot || strcmp(slot->section, page->section) == 0) {
            slot = page;
            return;
        }
    }
}

const page_descriptor* registered_menu_page(const char* section) {
    if (!section) return nullptr;
    for (const page_descriptor* slot : g_registered)
        if (slot && strcmp(slot->section, section) == 0) return slot;
    return nullptr;
}

void forget_menu_page(const char* section) {
    if (!section) return;
    for (const page_descriptor*& slot : g_registered)
        if (slot && strcmp(slot->section, section) == 0) slot = nullptr;
}

const page_descriptor* menu_entry_page(const menu_area& area, int entry) {
    if (entry < 0 || entry >= area.entry_count) return nullptr;
    const menu_entry_row& row = area.entries[entry];
    return row.page ? row.page : registered_menu_page(row.page_section);
}

HWND menu_area_open_entry_page(const menu_area& area, HWND frame, int entry) {
    if (entry < 0 || entry >= area.entry_count) return HWND_INVALID;
    const menu_entry_row& row = area.entries[entry];
    const page_descriptor* own = menu_entry_page(area, entry);
    const page_descriptor* page = own ? own : &stand_in_page;
    const char* section = own ? page->section : row.page_section;
    if (!section) return HWND_INVALID;
    char standInKey[kWindowKeySize];
    const char* windowKey = page->window_key;
    if (!own) {
        snprintf(standInKey, sizeof standInKey, "win_%s", section);
        windowKey = standInKey;
    }
    const ControlResource* r = layout_record(section, windowKey);
    menu_frame_state& state = *area.state;
    state.hosted = hosted_page{&area, entry, page};
    MainWindowCreateInfo info{};
    info.dwStyle = kPageStyle;
    info.spCaption = r && r->caption ? r->caption : "";
    // A stand-in page without a layout of its own is named by its entry.
    if (!own && !*info.spCaption)
        if (const ControlResource* e = layout_record(area.section, row.key); e && e->caption)
            info.spCaption = e->caption;
    info.MainWindowProc = HostedPageProc;
    info.hHosting = frame;
    info.dwAddData = reinterpret_cast<uintptr_t>(&state.hosted);
    RECT rc{};
    if (menu_area_page_rect(area, frame, &rc) == 0) {
        info.dwExStyle = kPageInAreaExStyle;
    } else {
        int x = r ? r->x : 0, y = r ? r->y : 0, w = r ? r->w : 0, h = r ? r->h : 0;
        ScaleDesignX(&x, &w, CurrentDisplayIndex);
        ScaleDesignY(&y, &h, CurrentDisplayIndex);
        info.dwExStyle = kPageScaledExStyle;
        rc = RECT{x, y, x + w, y + h};
    }
    info.lx = rc.left;
    info.ty = rc.top;
    info.rx = rc.right;
    info.by = rc.bottom;
    menu_usage_pending = 1;
    return CreateMainWindow(&info);
}
