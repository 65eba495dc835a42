// The event result window's thumbnail tab: one page of results as a grid of
// cells, each with the first frame of its recording, the channel's short name
// and a check box. The captions and boxes are filled at once; the pictures
// come from a loader on a worker of its own, which hands each over by message.
#include <algorithm>
#include <array>

#include "app/common/channel_names.h"
#include "app/common/page_background.h"
#include "app/common/app_ids.h"
#include "app/search/eventresult_window.h"
#include "app/search/result_controls.h"
#include "app/common/result_paging.h"
#include "base/display_model.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/static.h"
#include "ov/dc.h"
#include "ov/dialog.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/sysres.h"
#include "ov/video.h"
#include "ov/window.h"

namespace {

constexpr const char* kSection = "eventresult";
constexpr int kMainColumns = 5, kMainRows = 4;
constexpr int kAuxColumns = 4, kAuxRows = 3;
// The grid inside the thumbnail box: a margin, the band of the "all" box
// above the cells, and each cell's caption band below it.
constexpr int kCellGap = 8;
constexpr int kTopBand = 38;
constexpr int kCaptionBand = 24;
constexpr int kCaptionGap = 4;
constexpr int kCaptionHeight = 16;
constexpr int kCheckSize = 20;
constexpr int kCursorGrow = 2;
constexpr DWORD kCheckStyle = WSTYLE_CHILD | BUTTON_TYPE_AUTO_CHECKBOX;

eventresult_state& S() {
    return eventresult_shared();
}

int Cells() {
    return S().thumbs_per_page;
}

void PlaceCells(int display) {
    const bool aux = IsAuxOutput(display);
    const int c = aux ? kAuxColumns : kMainColumns, r = aux ? kAuxRows : kMainRows;
    S().columns = c;
    S().thumbs_per_page = c * r;
    searchresult_set_thumbs_per_page(c * r);
    const RECT& b = S().box;
    const int w = b.right - b.left, h = b.bottom - b.top;
    const int cw = std::max(0, (w - kCellGap * c - kCellGap) / c);
    const int ch = std::max(0, (h - kTopBand) / r - kCaptionBand);
    for (int i = 0; i < kThumbsMax; ++i) {
        if (i >= c * r) {
            S().cells[i] = RECT{};
            continue;
        }
        const int left = b.left + kCellGap + (cw + kCellGap) * (i % c);
        const int top = b.top + kTopBand + (ch + kCaptionBand) * (i / c);
        S().cells[i] = RECT{left, top, left + cw, top + ch};
    }
}

bool Visible(HWND page, intptr_t id) {
    const HWND control = result_item(page, id);
    return control && IsWindowVisible(control);
}

void HideBoxes(HWND page) {
    result_show(page, kEventAllPicId, false);
    for (int i = 0; i < Cells(); ++i)
        result_show(page, kEventCellCheckBase + i, false);
}

// The boxes follow the view's checks; "all" is checked when no shown box is not.
void SyncBoxes(int display, HWND page) {
    std::array<int32_t, kResultMax> checks{};
    searchresult_get_checks(kResultViewThumbs, checks.data());
    bool all = true;
    for (int i = 0; i < Cells(); ++i) {
        const int index = eventresult_absolute_index(kResultViewThumbs, i);
        if (index >= kResultMax || !eventresult_item_exists(display, kResultViewThumbs, i)) break;
        const bool on = checks[static_cast<size_t>(index)] != 0;
        SendDlgItemMessage(page, kEventCellCheckBase + i, BUTTON_SET_CHECK, on, 0);
        all = all && on;
    }
    SendDlgItemMessage(page, kEventAllPicId, BUTTON_SET_CHECK, all, 0);
}

void CreateControls(HWND page) {
    eventresult_create_common(page, kResultViewThumbs);
    if (Cells() > 0)
        if (const ControlResource* r = result_layout(kSection, "all_pic"))
            CreateWindowEx(BUTTON_CLASS_NAME, result_caption(r), kCheckStyle, 0, kEventAllPicId,
                           S().cells[0].left, S().cells[0].top - r->h - 2, r->w, r->h, page, 0);
    for (int i = 0; i < Cells(); ++i) {
        const RECT& c = S().cells[i];
        CreateWindowEx(STATIC_CLASS_NAME, "", WSTYLE_CHILD | STATIC_TYPE_CENTER, 0,
                       kEventCellCaptionBase + i, c.left, c.bottom + kCaptionGap, c.right - c.left,
                       kCaptionHeight, page, 0);
        CreateWindowEx(BUTTON_CLASS_NAME, "", kCheckStyle, 0, kEventCellCheckBase + i, c.left,
                       c.top, kCheckSize, kCheckSize, page, 0);
    }
    if (const HWND cancel = result_item(page, kResultCancelId)) SetFocusChild(cancel);
}

void InitGraphPage(HWND page) {
    const int display = MainDisplayIndex;
    eventresult_state& s = S();
    std::fill(std::begin(s.cell_loaded), std::end(s.cell_loaded), false);
    s.preview_shown = false;
    s.cursor[0] = s.previous[0] = -1;
    PlaceCells(CurrentDisplayIndex);
    searchresult_set_page(kResultKindEventThumbs, 1);
    searchresult_set_page_count(kResultKindEventThumbs,
                                result_page_count(event_result_count(display), Cells()));
    searchresult_set_checks(kResultViewThumbs, 0, std::array<int32_t, kResultMax>{}.data());
    searchresult_set_total_size(kResultViewThumbs, 0);
    s.graph = page;
    s.play_state = kPlayStateStopped;
    CreateControls(page);
    eventresult_graph_load(display, page);
}

int HitCell(int display, int x, int y) {
    const RECT& b = S().box;
    if (x < b.left || x >= b.right || y < b.top || y >= b.bottom) return -1;
    for (int i = 0; i < Cells(); ++i) {
        const RECT& c = S().cells[i];
        if (x >= c.left && x < c.right && y >= c.top && y < c.bottom)
            return eventresult_item_exists(display, kResultViewThumbs, i) ? i : -1;
    }
    return -1;
}

// The arrow keys step the cursor along with the focus over the cells' boxes.
void OnArrow(int display, HWND page, int key) {
    int step = 0;
    if (key == SCANCODE_CURSORBLOCKUP || key == SCANCODE_CURSORBLOCKLEFT) step = -1;
    if (key == SCANCODE_CURSORBLOCKRIGHT || key == SCANCODE_CURSORBLOCKDOWN) step = 1;
    if (step == 0) return;
    int shown = 0;
    while (shown < Cells() && Visible(page, kEventCellCheckBase + shown))
        ++shown;
    const int focused = static_cast<int>(GetDlgCtrlID(GetFocusChild(page)) - kEventCellCheckBase);
    if (focused < 0 || focused >= shown) return;
    const int target = focused + step;
    if (target < 0 || target >= shown) return;
    eventresult_select_item(display, page, kResultViewThumbs, target);
}

void OnCellCheck(int display, HWND page, int cell) {
    const bool on = SendDlgItemMessage(page, kEventCellCheckBase + cell, BUTTON_GET_CHECK, 0, 0) ==
                    BUTTON_CHECKED;
    if (!on) SendDlgItemMessage(page, kEventAllPicId, BUTTON_SET_CHECK, 0, 0);
    eventresult_check_item(display, page, kResultViewThumbs, cell, on);
}

void OnAllCheck(int display, HWND page) {
    const bool on =
        SendDlgItemMessage(page, kEventAllPicId, BUTTON_GET_CHECK, 0, 0) == BUTTON_CHECKED;
    for (int i = 0; i < Cells(); ++i) {
        if (!Visible(page, kEventCellCheckBase + i)) continue;
        SendDlgItemMessage(page, kEventCellCheckBase + i, BUTTON_SET_CHECK, on, 0);
        eventresult_check_item(display, page, kResultViewThumbs, i, on);
    }
}

bool OnPageButton(int display, HWND page, WPARAM wParam, LPARAM lParam) {
    const intptr_t id = LOWORD(wParam);
    if (HIWORD(wParam) != 0) return false;
    const int kind = kResultKindEventThumbs;
    const int current = searchresult_get_page(kind), pages = searchresult_get_page_count(kind);
    switch (id) {
        case kPageFirstId:
            searchresult_set_page(kind, 1);
            break;
        case kPagePrevId:
            if (current > 1) searchresult_set_page(kind, current - 1);
            break;
        case kPageNextId:
            if (current < pages) searchresult_set_page(kind, current + 1);
            break;
        case kPageLastId:
            searchresult_set_page(kind, std::max(1, pages));
            break;
        case kPageGoId:
            if (searchresult_goto_page(display, kind, page, wParam, lParam, nullptr) != 0)
                return true;
            break;
        default:
            return false;
    }
    S().cursor[0] = 0;
    HideBoxes(page);
    eventresult_graph_load(display, page);
    return true;
}

void FrameCell(HDC dc, int cell, DWORD pen) {
    if (cell < 0 || cell >= Cells()) return;
    const RECT& c = S().cells[cell];
    SetDCAttr(dc, DC_ATTR_PEN_COLOR, pen);
    Rectangle2(dc, c.left - kCursorGrow, c.top - kCursorGrow, c.right + kCursorGrow - 1,
               c.bottom + kCursorGrow - 1);
}

void Paint(int display, HWND page) {
    const HDC dc = BeginPaint(page);
    eventresult_paint_frames(page, dc, true);
    for (int i = 0; i < Cells(); ++i) {
        if (!eventresult_item_exists(display, kResultViewThumbs, i)) continue;
        const RECT& c = S().cells[i];
        SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, SysPixelIndex[SYSPIXEL_BLACK]);
        FillBox(dc, c.left, c.top, c.right - c.left, c.bottom - c.top);
        const uint32_t* pixels = S().cell_loaded[i] ? S().loader.picture(i) : nullptr;
        if (!pixels) continue;
        Bitmap picture{};
        InitBitmap(dc, kThumbWidth, kThumbHeight, kThumbWidth * 4,
                   reinterpret_cast<uint8_t*>(const_cast<uint32_t*>(pixels)), &picture);
        FillBoxWithBitmapEx(dc, c.left, c.top, c.right - c.left, c.bottom - c.top, &picture, 0);
    }
    const int cursor = S().cursor[0];
    if (cursor >= 0 && eventresult_item_exists(display, kResultViewThumbs, cursor))
        FrameCell(dc, cursor, SysPixelIndex[SYSPIXEL_WHITE]);
    EndPaint(page, dc);
}

} // namespace

extern "C" {

void eventresult_graph_load(int display, HWND page) {
    eventresult_state& s = S();
    eventresult_update_play_buttons(page);
    eventresult_update_prev_next(display, page, kResultViewThumbs, s.previous[0]);
    searchresult_page_text(page, kResultKindEventThumbs, event_result_count(display));
    searchresult_update_page_buttons(page, kResultKindEventThumbs);
    SyncBoxes(display, page);
    bool any = false;
    int results = 0;
    for (int i = 0; i < Cells(); ++i) {
        s.cell_loaded[i] = false;
        const bool exists = eventresult_item_exists(display, kResultViewThumbs, i) != 0;
        result_show(page, kEventCellCaptionBase + i, exists);
        result_show(page, kEventCellCheckBase + i, exists);
        if (!exists) continue;
        any = true;
        results = i + 1;
        event_result_info info{};
        char name[kChannelShortNameSize] = "";
        if (event_results().info(eventresult_absolute_index(kResultViewThumbs, i), &info) == 0)
            format_channel_short_name(info.channel, name);
        result_set_text(page, kEventCellCaptionBase + i, name);
    }
    result_show(page, kEventAllPicId, any);
    InvalidateRect(page, &s.box, TRUE);
    if (event_results().first_frame && results > 0)
        s.loader.start(page, eventresult_absolute_index(kResultViewThumbs, 0), results,
                       event_results().first_frame);
    else
        s.loader.stop();
    s.previous[0] = -1;
    eventresult_select_item(display, page, kResultViewThumbs, std::max(0, s.cursor[0]));
}

LRESULT eventresult_graph_proc(HWND page, int message, WPARAM wParam, LPARAM lParam) {
    const int display = MainDisplayIndex;
    if (LRESULT answer = 0; result_page_message(page, message, wParam, lParam, &answer))
        return answer;
    switch (message) {
        case WMSG_INIT_PAGE:
            InitGraphPage(page);
            break;
        case WMSG_PAINT:
            Paint(display, page);
            return 0;
        case WMSG_LBUTTON_DOWN: {
            const int cell = HitCell(display, static_cast<int16_t>(LOWORD(lParam)),
                                     static_cast<int16_t>(HIWORD(lParam)));
            if (cell >= 0) eventresult_select_item(display, page, kResultViewThumbs, cell);
            break;
        }
        case WMSG_KEY_DOWN:
            OnArrow(display, page, static_cast<int>(wParam));
            break;
        case kMsgThumbLoaded: {
            // Pictures of an earlier page load are not this page's.
            const uint32_t slots = S().loader.take_ready(static_cast<int>(lParam));
            for (int i = 0; i < Cells(); ++i) {
                if (!(slots & (1u << i))) continue;
                S().cell_loaded[i] = true;
                InvalidateRect(page, &S().cells[i], FALSE);
            }
            return 0;
        }
        case WMSG_COMMAND: {
            const intptr_t id = LOWORD(wParam);
            if (HIWORD(wParam) == 0 && id >= kEventCellCheckBase &&
                id < kEventCellCheckBase + Cells()) {
                OnCellCheck(display, page, static_cast<int>(id - kEventCellCheckBase));
                return 0;
            }
            if (id == kEventAllPicId && HIWORD(wParam) == 0) {
                OnAllCheck(display, page);
                return 0;
            }
            if (OnPageButton(display, page, wParam, lParam) ||
                eventresult_shared_command(display, page, kResultViewThumbs, wParam))
                return 0;
            break;
        }
        default:
            break;
    }
    return DefaultPageProc(page, message, wParam, lParam);
}

} // extern "C"
