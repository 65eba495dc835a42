// The picture result window, the parts its two tabs share and its list tab.
#include "app/search/picresult_window.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <optional>
#include <vector>

#include "app/common/app_ids.h"
#include "app/common/captions.h"
#include "app/common/control_rows.h"
#include "app/common/foot_buttons.h"
#include "app/common/layout.h"
#include "app/common/list_columns.h"
#include "app/common/message_box.h"
#include "app/common/modal_dialog.h"
#include "app/common/page_background.h"
#include "app/common/property_sheet.h"
#include "app/common/result_paging.h"
#include "app/common/rights.h"
#include "app/common/search_conditions.h"
#include "app/common/selection_state.h"
#include "app/common/theme_colors.h"
#include "app/common/window_tail.h"
#include "app/core/live_view.h"
#include "app/core/login.h"
#include "app/core/video_area.h"
#include "app/search/export_dialog.h"
#include "app/search/face_results.h"
#include "app/search/filemanage.h"
#include "app/search/result_bar.h"
#include "app/search/result_controls.h"
#include "app/search/result_pictures.h"
#include "base/clock.h"
#include "base/display_model.h"
#include "base/format_check.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/listview.h"
#include "ov/ctrl/propsheet.h"
#include "ov/ctrl/static.h"
#include "ov/cursor.h"
#include "ov/dc.h"
#include "ov/dialog.h"
#include "ov/framedraw.h"
#include "ov/ime.h"
#include "ov/message.h"
#include "ov/msgbox.h"
#include "ov/paint.h"
#include "ov/sysres.h"
#include "ov/video.h"
#include "ov/window.h"
#include "sim/device.h"

namespace {

// Runs a modal window that shows search results on two tabs of a property sheet, with one big
// picture beside them. Opening it resets the shared state, the init message works out the
// rectangles and then builds the sheet, and each tab page makes its own controls. Both tabs work
// on the same state object and the same big picture slot, so a tab change has to select again. A
// choice, from a row, a button or a page turn, goes through picresult_select_item, which fetches
// the picture, waits for its slot, paints it and sets the buttons. Positions are relative to a
// page and become result indices only through picresult_item_index.
constexpr const char* kSection = "picresult";
constexpr DWORD kDialogStyle =
    WSTYLE_VISIBLE | WSTYLE_CAPTION | WSTYLE_EXTRA_CAPTION | WSTYLE_BORDER;
constexpr DWORD kDialogExStyle = WEXSTYLE_NO_CLOSE_BOX | WEXSTYLE_SCALE_X | WEXSTYLE_SCALE_Y |
                                 WEXSTYLE_SCALE_W | WEXSTYLE_SCALE_H;
constexpr DWORD kVisibleChild = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kButtonStyle = kVisibleChild | BUTTON_STYLE_AUTOSIZE;
constexpr DWORD kListStyle = kVisibleChild | WSTYLE_BORDER | WSTYLE_VSCROLL;
constexpr DWORD kSheetStyle = WSTYLE_VISIBLE | SHEET_STYLE_COMPACT_TABS;
constexpr int kTextSize = 256;
// The foot row scales across with the output, as the window does.
constexpr DWORD kFootScale = WEXSTYLE_SCALE_X | WEXSTYLE_SCALE_W;
// The dark band at the foot: 44 rows on the fifth output, 50 elsewhere.
constexpr int kBandFifthOutput = 44;
constexpr int kBand = 50;
constexpr int kFifthOutput = 4;
// Design bases of the two outputs.
constexpr int kBaseW = 1024, kBaseH = 768;
constexpr int kAuxBaseW = 704, kAuxBaseH = 480;

// A nonzero result means failure to picresult_show_picture, so this source makes it stop before it
// waits for a slot.
int RecorderFetch(int, uint32_t*, int, int) {
    // The recorder's disk gives no picture of a result here.
    return -1;
}
constexpr picresult_source kRecorder{RecorderFetch};
// Holds a pointer and no copy, so a source set from outside must outlive its use. It is never
// null: the setter puts kRecorder back in place of a null source.
std::atomic<const picresult_source*> g_source{&kRecorder};

// Built on first use and kept for the whole run, so values outlast a closed window. That is why
// picresult_create sets the selection fields again on each opening.
picresult_state& State() {
    static picresult_state state;
    return state;
}

// Indices count from 0, so 4 is the fifth output. Every other index takes the smaller design bases
// and the auxiliary picture and cell sizes.
bool MainClass(int display) {
    return display == 2 || display == 3 || display == 4;
}

// Tab 0 is the graph tab and tab 1 the list. The same number indexes sel and prev in the state,
// and anything but 0 counts as the list here.
int KindOf(int t) {
    return t == 0 ? kPicGraphResultKind : kPicListResultKind;
}

int PerPage(int t) {
    return t == 0 ? picresult_cells(MainDisplayIndex) : kListPageRows;
}

int Scale(int v, int extent, int base) {
    // An output without an extent gives 0, which leaves empty rectangles instead of negative ones.
    if (extent <= 0) return 0;
    return scale_rounded(v, static_cast<double>(extent) / base);
}

// The reset is skipped only when an ability record exists and has the own-video-area flag; with no
// record at all it is done.
void ResetVideoArea() {
    if (!g_dev_ability || (g_dev_ability->features3 & kFeatureOwnVideoArea) == 0)
        reset_video_area();
}

// Keeps two copies of the kind in step: the state's, from which picresult_show_picture works out
// its tab, and the one held by the shared result code.
void SetPageKind(int kind) {
    State().page_kind = kind;
    searchresult_set_current_kind(kind);
}

// The design rectangle of a key by the output class's bases (cells, frame).
RECT ClassRect(const char* key, int display) {
    // A key without a layout record gives an empty rectangle, which Erase later skips when it
    // draws frames.
    const ControlResource* r = layout_record(kSection, key);
    if (!r) return RECT{};
    const bool aux = !MainClass(display);
    const int left = picresult_scale_x(r->x, display, aux);
    const int top = picresult_scale_y(r->y, display, aux);
    return RECT{left, top, left + picresult_scale_x(r->w, display, aux),
                top + picresult_scale_y(r->h, display, aux)};
}

// Must run before any page makes its controls, since they are placed from s.box and s.big. Without
// a frame record the graph box serves as the frame.
void PlaceBoxes() {
    picresult_state& s = State();
    const int display = CurrentDisplayIndex;
    s.box = ClassRect("graph_box", display);
    const SIZE big = picresult_big_size(MainDisplayIndex);
    const bool aux = !MainClass(display);
    const int w = picresult_scale_x(big.cx, display, aux);
    const int h = picresult_scale_y(big.cy, display, aux);
    s.frame =
        layout_record(kSection, "pic_frame_pos") ? ClassRect("pic_frame_pos", display) : s.box;
    // Centres the picture in the frame: a frame from 100 to 500 and a picture 300 wide give 100 +
    // (400 - 300) / 2 = 150.
    const int left = s.frame.left + (s.frame.right - s.frame.left - w) / 2;
    const int top = s.frame.top + (s.frame.bottom - s.frame.top - h) / 2;
    s.big = RECT{left, top, left + w, top + h};
}

void picresult_init() {
    searchresult_load_bitmaps();
    PlaceBoxes();
    SetPageKind(kPicGraphResultKind);
}

// Acts only for the window the state names. picresult_on_close calls it directly and kTail holds
// it too; a second call for the same window finds the handle already cleared and returns.
void Forget(HWND window) {
    if (State().window != window) return;
    picresult_stop_fill();
    thumb_grid_close(State().grid);
    State().window = State().graph = State().list = HWND_INVALID;
}

constexpr window_tail kTail{window_kind::modal_dialog, paint_page_background, Forget};

// The order matters: the fill is stopped before the picture slots are released, and the state
// drops its handles before EndDialog ends the window.
void picresult_on_close(int display, HWND window) {
    picresult_stop_fill();
    release_picture_slots();
    set_idle_close_allowed(display, 1);
    State().result_page = HWND_INVALID;
    ResetVideoArea();
    State().graph = HWND_INVALID;
    Forget(window);
    EndDialog(window, 0);
}

constexpr window_tail kListTail{
    .kind = window_kind::page, .background = picresult_erase_list, .may_leave = true};

// The order is fixed by the code around it: sheet index 0 is read as the graph tab and any other
// index as the list.
constexpr sheet_tab kTabs[] = {{"tab_picresult_graph", picresult_graph_page_proc},
                               {"tab_picresult_list", picresult_list_page_proc}};
constexpr property_sheet kSheet{kSection, "tab_picresult", kSheetStyle};

void picresult_on_tab_changed(int display, HWND window) {
    const HWND sheet = GetDlgItem(window, kPageSheetId);
    if (!sheet || sheet == HWND_INVALID) return;
    const int active = static_cast<int>(SendMessage(sheet, SHEET_GET_ACTIVE_INDEX, 0, 0));
    const HWND page = static_cast<HWND>(SendMessage(sheet, SHEET_GET_PAGE, active, 0));
    State().result_page = page;
    picresult_state& s = State();
    const int t = active == 0 ? 0 : 1;
    // Set before the selection below, because picresult_show_picture takes its tab from the page
    // kind and would otherwise look up the other tab's item.
    SetPageKind(KindOf(t));
    // The value -2 marks the tab just left. The big picture is shared, so on return the mark makes
    // that tab select its item 0 again instead of leaving the other tab's picture up. The starting
    // values -1 and 0 do not trigger this.
    s.prev[1 - t] = -2;
    if (s.prev[t] == -2) picresult_select_item(display, page, t, 0);
    searchresult_page_text(page, KindOf(t), picresult_count(display));
}

// ---- Controls both tabs have.

// Cancel, and for a picture search the total size and the exports, in the
// foot band.
constexpr control_row kCancelRows[] = {
    foot_button("cancel", kResultCancelId, kButtonStyle, kFootScale)};
constexpr row_table kCancelTable = row_table_of(kSection, kCancelRows);
constexpr control_row kExportRows[] = {
    {.key = "totalsize",
     .class_name = STATIC_CLASS_NAME,
     .id = kPicResultTotalId,
     .style = kVisibleChild,
     .ex_style = kFootScale | WEXSTYLE_TRANSPARENT,
     .place = row_place::foot},
    foot_button("export_all", kPicResultExportAllId, kButtonStyle, kFootScale),
    foot_button("export", kPicResultExportId, kButtonStyle, kFootScale),
};
constexpr row_table kExportTable = row_table_of(kSection, kExportRows);

// Puts the two buttons side by side, centred on the big picture, at the height given by the "prev"
// record. Both are taken to be as wide as the "picresult_prev" bitmap: a picture from 100 to 740
// and a bitmap 40 wide give 100 + (640 - 80) / 2 = 380 for the first and 420 for the second.
void CreateItemButtons(HWND page) {
    const picresult_state& s = State();
    const int display = CurrentDisplayIndex;
    Bitmap* prev = result_bitmap_in(kSection, "picresult_prev");
    Bitmap* next = result_bitmap_in(kSection, "picresult_next");
    const int prev_w = layout_record(kSection, "prev") && prev ? static_cast<int>(prev->width) : 0;
    const int both = 2 * (prev ? static_cast<int>(prev->width) : 0);
    const int x0 = s.big.left + (s.big.right - s.big.left - both) / 2;
    const ControlResource* r = layout_record(kSection, "prev");
    const int y = r ? picresult_scale_y(r->y, display, IsAuxOutput(display) != 0) : 0;
    if (r)
        result_picture_button_in(kSection, page, kPicResultPrevId, "", "picresult_prev",
                                 "picresult_prev_disable", "picresult_btn_bg_bmp",
                                 "picresult_btn_bg_hover_bmp", x0, y, true);
    if (layout_record(kSection, "next") && next)
        result_picture_button_in(kSection, page, kPicResultNextId, "", "picresult_next",
                                 "picresult_next_disable", "picresult_btn_bg_bmp",
                                 "picresult_btn_bg_hover_bmp", x0 + prev_w, y, true);
}

// The order must follow the control ids, since label i gets the id kPicResultDimensionId + i.
constexpr const char* kInfoKeys[] = {"info_dimension", "info_chan", "info_hdd", "info_time",
                                     "info_size"};

void CreateInfoLabels(HWND page) {
    const int display = CurrentDisplayIndex;
    const bool aux = IsAuxOutput(display) != 0;
    for (int i = 0; i < 5; ++i) {
        const ControlResource* r = layout_record(kSection, kInfoKeys[i]);
        if (!r) continue;
        // Made without the visible style: a label stays hidden until picresult_show_picture has a
        // value for it.
        CreateWindowEx(STATIC_CLASS_NAME, result_caption(r), WSTYLE_CHILD, WEXSTYLE_TRANSPARENT,
                       kPicResultDimensionId + i, picresult_scale_x(r->x, display, aux),
                       picresult_scale_y(r->y, display, aux), picresult_scale_x(r->w, display, aux),
                       r->h, page, 0);
    }
}

// Only a picture search gets the total and the export buttons; for other kinds these controls do
// not exist on the page.
void CreateExportRow(int display, HWND page) {
    if (search_kind_of(display) != kSearchKindPictures) return;
    create_rows(page, kExportTable);
    picresult_update_total_size(page, 0);
}

void PaintBig(HDC dc) {
    const picresult_state& s = State();
    const RECT& b = s.big;
    picture_decode_slot& slot = picture_slot(s.current_slot);
    // Both tests are needed: shown tells whether the last load succeeded, and the bits may be gone
    // after a timeout freed them. Otherwise the area is filled with the control background, so no
    // old picture stays behind.
    if (s.shown && slot.bitmap.bits) {
        FillBoxWithBitmapEx(dc, b.left, b.top, b.right - b.left, b.bottom - b.top, &slot.bitmap, 0);
        return;
    }
    SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, WinElementColors[WEC_BKC_CONTROL_NORMAL]);
    FillBox(dc, b.left, b.top, b.right - b.left, b.bottom - b.top);
}

// ---- The list tab.

const list_column_desc kColumns[] = {{"listv_chan", LISTVIEW_COL_HEAD_CHECK, nullptr},
                                     {"listv_hdd", 0, nullptr},
                                     {"listv_time", 0, nullptr},
                                     {"listv_size", 5, nullptr}};

void SelectRow(HWND page, int row) {
    SendDlgItemMessage(page, kPicResultListId, LISTVIEW_SELECT_ITEM, static_cast<WPARAM>(row), 0);
}

// A row chosen shows its picture; the list holds no rows of its own, so its
// check boxes record nothing. A row's box is answered with its row, the
// header's with one past the list page's last index (100 once that would
// pass the most results).
int picresult_list_notify(HWND list, intptr_t, int code, uintptr_t data) {
    switch (code) {
        case LISTVIEW_NOTE_SEL_CHANGED: {
            // Starts at -1 so that a list with no selected row, or one that gives no answer,
            // selects nothing.
            int row = -1;
            if (SendMessage(list, LISTVIEW_GET_SELECTED_ITEM, 0, reinterpret_cast<LPARAM>(&row)) &&
                row >= 0)
                picresult_select_item(MainDisplayIndex, GetParent(list), 1, row);
            return 0;
        }
        case LISTVIEW_NOTE_CHECKED:
        case LISTVIEW_NOTE_UNCHECKED:
            return static_cast<int>(data);
        case LISTVIEW_NOTE_ALL_CHECKED:
        case LISTVIEW_NOTE_ALL_UNCHECKED: {
            // On page 2, with 100 rows a page, this gives 200, one past the page's last index 199.
            const int end = searchresult_get_page(kPicListResultKind) * kListPageRows;
            return end > kResultMax ? kListPageRows : end;
        }
        default:
            return 0;
    }
}

void picresult_create_list_controls(int display, HWND page) {
    picresult_create_cancel(page);
    const RECT& b = State().box;
    if (const HWND list =
            CreateWindowEx(LISTVIEW_CLASS_NAME, "List View", kListStyle, 0, kPicResultListId,
                           b.left, b.top, b.right - b.left, b.bottom - b.top, page, 0);
        list != HWND_INVALID) {
        SetNotificationCallback(list, picresult_list_notify);
        // The 4 is the number of entries in kColumns and has to change with them.
        add_list_columns(page, kPicResultListId, kSection, kColumns, 4, 1);
    }
    picresult_create_shared_controls(display, page);
    if (const HWND cancel = result_control(page, kResultCancelId)) SetFocusChild(cancel);
}

// Gives picresult_reload_list the callback shape that searchresult_goto_page takes; the message
// parameters are not needed.
void ReloadFromBar(int display, HWND page, WPARAM, LPARAM) {
    picresult_reload_list(display, page);
}

// Returns true for each command that belongs to the page bar, even when nothing was turned, so the
// caller does not try it as a shared command. The list is reloaded only if the page really
// changed.
bool ListPageBar(int display, HWND page, WPARAM wParam, LPARAM lParam) {
    const intptr_t id = LOWORD(wParam);
    const int kind = kPicListResultKind;
    if (id == kPageGoId) {
        searchresult_goto_page(display, kind, page, wParam, lParam, ReloadFromBar);
        return true;
    }
    if (id < kPageFirstId || id > kPageLastId) return false;
    if (HIWORD(wParam) != 0) return true;
    if (searchresult_turn_page(kind, id) > 0) picresult_reload_list(display, page);
    return true;
}

// Turns page t one page on (step 1) or back (-1) with item selected there.
void TurnPage(int display, HWND page, int t, int step, int item) {
    const int kind = KindOf(t);
    // Only the lower end is held here, at page 1. picresult_next_item checks the page count before
    // it asks for a step forward.
    searchresult_set_page(kind, std::max(1, searchresult_get_page(kind) + step));
    State().sel[t] = item;
    // The list is refilled first because the refill moves the highlight to row 0; the selection
    // then puts it on the wanted row. The graph tab only starts its fill, with sel[0] already
    // naming the item.
    if (t == 1) {
        picresult_refill_list(display, page);
        picresult_select_item(display, page, 1, item);
        return;
    }
    picresult_hide_checks(page);
    picresult_start_fill(display, page);
}

} // namespace

// ---- The parts both tabs use.

bool picresult_shared_command(int display, HWND page, int t, WPARAM wParam) {
    // True tells the page procedure that the command is used up. Parameter t says which tab asked,
    // so that the item buttons move that tab's selection.
    switch (LOWORD(wParam)) {
        case kResultCancelId:
            close_host_window(page);
            return true;
        case kPicResultPrevId:
            picresult_prev_item(display, page, HIWORD(wParam), t);
            return true;
        case kPicResultNextId:
            picresult_next_item(display, page, HIWORD(wParam), t);
            return true;
        case kPicResultExportAllId:
            picresult_export_all(display, page);
            return true;
        case kPicResultExportId:
            if (search_kind_of(MainDisplayIndex) == kSearchKindPictures)
                show_msg_box(page, kSection, "export_err_nopic", MSGBOX_ICON_INFO);
            return true;
        default:
            return false;
    }
}

// The buttons must exist before their state is set, since picresult_update_prev_next reaches them
// by id on the page.
void picresult_create_shared_controls(int display, HWND page) {
    result_create_page_bar(page, State().box);
    CreateItemButtons(page);
    // Without results no item is ever selected: the buttons start as item 0
    // leaves them.
    picresult_update_prev_next(display, page, 0, 0);
    CreateInfoLabels(page);
    CreateExportRow(display, page);
}

void picresult_create_cancel(HWND page) {
    create_rows(page, kCancelTable);
}

// A tab's background: the menu background, the big picture's frame and, on
// the graph tab, the graph box's as edit frames in the control background,
// the page bar's strip, and last the bottom band in the tip band's colour.
void Erase(HWND page, HDC dc, const RECT* clip, bool graph) {
    // A caller's context is used as it is and left to the caller; only one obtained here is
    // released at the end.
    const HDC use = dc ? dc : GetClientDC(page);
    paint_background(page, use, clip, std::nullopt, erase_rect::by_window);
    const picresult_state& s = State();
    const DWORD fill = WinElementColors[WEC_BKC_CONTROL_NORMAL];
    auto framed = [use, fill](RECT rc) {
        if (rc.right > rc.left) DrawEditFrame(use, 0, 0, &rc, 0, TRUE, fill);
    };
    if (layout_record(kSection, "pic_frame_pos")) framed(s.frame);
    if (graph) framed(s.box);
    searchresult_paint_page_band(use, s.box);
    RECT client{};
    GetClientRect(page, &client);
    // The band is measured in output pixels and is not scaled: a client area 768 high with a band
    // of 50 is filled from row 718 down.
    const int band = picresult_band(CurrentDisplayIndex);
    SetDCAttr(use, DC_ATTR_BRUSH_COLOR, theme_pixel(HDC_SCREEN, theme_color::tip_band));
    FillBox(use, 0, client.bottom - band, client.right, band);
    if (!dc) ReleaseDC(use);
}

int picresult_band(int display) {
    return display == kFifthOutput ? kBandFifthOutput : kBand;
}

void picresult_erase_graph(HWND page, HDC dc, const RECT* rc) {
    Erase(page, dc, rc, true);
}

void picresult_erase_list(HWND page, HDC dc, const RECT* rc) {
    Erase(page, dc, rc, false);
}

void picresult_paint_big(HDC dc) {
    PaintBig(dc);
}

// Paints just the big picture, as frames and bands belong to the background. BeginPaint and
// EndPaint must stay paired around it.
void picresult_paint_list(HWND page) {
    const HDC dc = BeginPaint(page);
    picresult_paint_big(dc);
    EndPaint(page, dc);
}

picresult_state& picresult_shared() {
    return State();
}

HWND picresult_window() {
    return State().window;
}

// Null, or a source without a fetch function, brings the recorder back, so picresult_fetch can
// call through the pointer without a test.
void set_picresult_source(const picresult_source* source) {
    g_source.store(source && source->fetch ? source : &kRecorder);
}

int picresult_fetch(int index, uint32_t* pixels, int w, int h) {
    return g_source.load()->fetch(index, pixels, w, h);
}

// A negative count becomes 0 and a larger one is cut to kResultMax. Paging, the existence test and
// the buttons all use this value, so they agree on where the results end.
int picresult_count(int display) {
    return std::clamp(search_state_of(display).file_count, 0, kResultMax);
}

int picresult_cells(int display) {
    return MainClass(display) ? kFaceCellsMain : kFaceCellsAux;
}

SIZE picresult_big_size(int display) {
    return MainClass(display) ? SIZE{kPictureWidth, kPictureHeight}
                              : SIZE{kAuxPreviewWidth, kAuxPreviewHeight};
}

// The display gives the real extent and aux picks the design base. A design x of 64 on base 1024
// becomes 80 on an output 1280 wide. The width starts at 0, so an extent that was not filled in
// gives 0.
int picresult_scale_x(int v, int display, bool aux) {
    int w = 0;
    GetScreenExtentEx(display, &w, nullptr);
    return Scale(v, w, aux ? kAuxBaseW : kBaseW);
}

int picresult_scale_y(int v, int display, bool aux) {
    int h = 0;
    GetScreenExtentEx(display, nullptr, &h);
    return Scale(v, h, aux ? kAuxBaseH : kBaseH);
}

extern "C" {

int picresult_create(HWND parent) {
    const modal_dialog dialog{.section = kSection,
                              .key = "win_picresult",
                              .proc = picresult_proc,
                              .style = kDialogStyle,
                              .ex_style = kDialogExStyle,
                              .at_key = true};
    // Clears what an earlier opening left. On the graph tab -1 means nothing is selected yet,
    // while the list starts on row 0. With shown false the big area is painted empty until a
    // picture has loaded.
    picresult_state& s = State();
    s.sel[0] = s.prev[0] = -1;
    s.sel[1] = s.prev[1] = 0;
    s.shown = false;
    s.current_slot = kPicBigSlot;
    int result = 0;
    run_modal_dialog(dialog, parent, result, MainDisplayIndex);
    return 0;
}

LRESULT picresult_proc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    const int display = MainDisplayIndex;
    switch (message) {
        case WMSG_INIT_DIALOG:
            // Stored before anything else, since Forget compares against it to know that the
            // closing window is the current one.
            State().window = window;
            picresult_init();
            build_property_sheet(window, kSheet, kTabs);
            break;
        case WMSG_COMMAND:
            if (LOWORD(wParam) == kPageSheetId && HIWORD(wParam) == SHEET_NOTE_ACTIVE_CHANGED)
                picresult_on_tab_changed(display, window);
            break;
        case WMSG_CLOSE:
            picresult_on_close(display, window);
            return 0;
        default:
            break;
    }
    return window_tail_proc(kTail, window, message, wParam, lParam);
}

LRESULT picresult_list_page_proc(HWND page, int message, WPARAM wParam, LPARAM lParam) {
    const int display = MainDisplayIndex;
    switch (message) {
        case WMSG_INIT_PAGE:
            State().list = page;
            // The reset comes first because it sets page 1 and the page count, which the refill
            // and the index calculation read. The controls must exist before the refill, which
            // fills them by id.
            picresult_reset_list(display, page);
            picresult_create_list_controls(display, page);
            State().prev[1] = State().sel[1] = 0;
            picresult_refill_list(display, page);
            picresult_select_item(display, page, 1, 0);
            break;
        case WMSG_PAINT:
            picresult_paint_list(page);
            return 0;
        case WMSG_COMMAND:
            // The page bar is asked first; ids outside its range fall through to the commands both
            // tabs share.
            if (ListPageBar(display, page, wParam, lParam) ||
                picresult_shared_command(display, page, 1, wParam))
                return 0;
            break;
        default:
            break;
    }
    return result_tab_tail(page, message, wParam, lParam, kListTail);
}

// Turns a position on tab t's current page into an index over all results: position 5 on page 3,
// with 100 a page, is 5 + 100 * 2 = 205. A position off the page, or a result outside 0 to
// kResultMax - 1, gives i back unchanged.
int picresult_item_index(int t, int i) {
    if (t < 0 || t > 1) return i;
    const int per = PerPage(t);
    if (i < 0 || i >= per) return i;
    const int index = i + per * (searchresult_get_page(KindOf(t)) - 1);
    return index >= kResultMax || index < 0 ? i : index;
}

// With 205 results index 204 is the last that exists, as 204 + 1 <= 205. With none, every position
// fails, so nothing can be selected.
int picresult_item_exists(int display, int t, int i) {
    if (t < 0 || t > 1 || i < 0) return 0;
    return picresult_item_index(t, i) + 1 <= picresult_count(display) ? 1 : 0;
}

// The one way to select an item. sel takes the new position at once, while prev keeps the old one
// until the end, because the graph tab needs it to redraw the cell that loses its mark. On a
// hidden page the picture is not loaded, but the buttons and both positions are still brought up
// to date.
void picresult_select_item(int display, HWND page, int t, int i) {
    if (t > 1 || !picresult_item_exists(display, t, i)) return;
    picresult_state& s = State();
    s.sel[t] = i;
    // Choosing the same item again does nothing, except for item 0: reloads and tab changes ask
    // for it while prev may already be 0, and the picture must then load anew.
    if (i == s.prev[t] && i != 0) return;
    const HDC dc = GetClientDC(page);
    if (IsWindowVisible(page) && t < 2) picresult_show_picture(display, page, dc);
    picresult_update_prev_next(display, page, t, i);
    if (t == 0 && s.prev[0] != s.sel[0]) picresult_invalidate_cells(display, page, s.prev[0], i);
    if (t == 1) SelectRow(page, i);
    ReleaseDC(dc);
    s.prev[t] = s.sel[t];
}

// Works from the index over all results, not the position on the page, so the first row of page 2
// is not taken for the first result.
void picresult_update_prev_next(int display, HWND page, int t, int i) {
    const prev_next_state on = prev_next_of(picresult_count(display), picresult_item_index(t, i));
    result_enable(page, kPicResultPrevId, on.prev);
    result_enable(page, kPicResultNextId, on.next);
}

// Loads the selected item of the current tab into the big slot and waits for it, then sets the
// dimension label and paints. It blocks its caller for up to kPicSlotWaitMs. With a null dc the
// state and labels change but nothing is drawn.
void picresult_show_picture(int display, HWND page, HDC dc) {
    picresult_state& s = State();
    int w = 0, h = 0;
    // Called only for the picture size; the null arguments leave out the rest.
    draw_face_boxes(display, nullptr, nullptr, nullptr, nullptr, &w, &h, 0);
    s.current_slot = kPicBigSlot;
    picture_decode_slot& slot = picture_slot(kPicBigSlot);
    const int t = s.page_kind == kPicListResultKind ? 1 : 0;
    if (display >= 1 && display <= 4) {
        std::vector<uint32_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
        // sel may still be -1 on the graph tab, so it is raised to 0 before the lookup. If the
        // fetch fails, the fill is not tried.
        if (picresult_fetch(picresult_item_index(t, std::max(0, s.sel[t])), pixels.data(), w, h) !=
                0 ||
            fill_picture_slot(kPicBigSlot, pixels.data(), w, h) != 0) {
            printf("######## get sub pic from hd error! ########\n");
            return;
        }
    }
    // A decoder fills the slot; the window waits for it, a bounded time.
    if (!wait_picture_slot(kPicBigSlot, ClockNow() + kPicSlotWaitMs)) {
        printf("***** get sub bitmap timeout ! *****\n");
        // The slot owns its pixels as an array. Putting an empty Bitmap in its place keeps the
        // freed pointer from being painted or freed again, and ready at 0 leads to the branch that
        // hides the label.
        delete[] slot.bitmap.bits;
        slot.bitmap = Bitmap{};
        slot.ready = 0;
    }
    if (slot.ready != 0) {
        s.shown = true;
        slot.in_use = true;
        char text[kTextSize] = "";
        if (const char* format = find_caption(kSection, "info_dimension"))
            FormatChecked(text, sizeof text, format, "dd", slot.width, slot.height);
        result_set_text(page, kPicResultDimensionId, text);
        result_show(page, kPicResultDimensionId, true);
        // The picture has been taken over, so the flag is cleared; the next wait must not be met
        // by this one.
        slot.ready = 0;
    } else {
        s.shown = false;
        result_show(page, kPicResultDimensionId, false);
    }
    if (dc) PaintBig(dc);
    slot.second = 0;
    // Relies on the ids from kPicResultChanId to kPicResultSizeId being consecutive. Only the
    // dimension label can be visible after this.
    for (intptr_t id = kPicResultChanId; id <= kPicResultSizeId; ++id)
        result_show(page, id, false);
}

// Both tabs show the total kept under index 0; any other t shows 0.
void picresult_update_total_size(HWND page, int t) {
    result_show_total(page, kPicResultTotalId, kSection, "totalsize",
                      t == 0 || t == 1 ? searchresult_get_total_size(0) : 0);
}

// Steps back from the last completed selection. From position 0 it turns to the previous page and
// takes its last position, so with 100 rows, row 0 of page 2 leads to row 99 of page 1. On page 1
// nothing happens.
void picresult_prev_item(int display, HWND page, int notification, int t) {
    if (notification != 0 || t < 0 || t > 1) return;
    picresult_state& s = State();
    const int here = s.prev[t];
    if (here > 0) {
        s.sel[t] = here - 1;
        picresult_select_item(display, page, t, here - 1);
    } else {
        if (searchresult_get_page(KindOf(t)) < 2) return;
        TurnPage(display, page, t, -1, PerPage(t) - 1);
    }
    picresult_update_prev_next(display, page, t, s.sel[t]);
}

void picresult_next_item(int display, HWND page, int notification, int t) {
    if (notification != 0 || t < 0 || t > 1) return;
    picresult_state& s = State();
    const int here = s.prev[t], n = PerPage(t);
    if (here < n - 1) {
        // Stops at the last result on a page that is not full: with 205 results, row 4 of page 3
        // has index 204, and 204 + 1 >= 205.
        if (picresult_item_index(t, here) + 1 >= picresult_count(display)) return;
        s.sel[t] = here + 1;
        picresult_select_item(display, page, t, here + 1);
    } else {
        const int kind = KindOf(t);
        // The last position of a full page has no next row, so here the page count decides whether
        // there is anywhere to go.
        if (searchresult_get_page(kind) == searchresult_get_page_count(kind)) return;
        TurnPage(display, page, t, 1, 0);
    }
    picresult_update_prev_next(display, page, t, s.sel[t]);
}

void picresult_export_all(int display, HWND page) {
    if (search_kind_of(display) != kSearchKindPictures) return;
    // The pictures come from the channels the search ticked: the user backs
    // them all up or none.
    const picture_search_criteria& searched = picture_search_condition();
    for (int i = 0; i < kConditionChannels; ++i) {
        // Channels are stored from 0 but the right is asked for by a number from 1, so entry 0 is
        // checked as channel 1. One ticked channel without the right stops the whole export.
        if (searched.channels[i] && !check_user_right(static_cast<int>(kRightLocalBackup), i + 1)) {
            show_no_permission_box(page);
            return;
        }
    }
    SetCursorEx(GetSystemCursor(IDC_WAIT), FALSE);
    SetCursorEx(GetSystemCursor(IDC_ARROW), FALSE);
    export_kind = kExportKindPictures;
    export_create(page);
}

// Puts the list tab back on page 1 with no checks and a zero total. The page count comes from the
// limited result count, so no page lies beyond kResultMax.
void picresult_reset_list(int display, HWND page) {
    picresult_state& s = State();
    searchresult_set_page(kPicListResultKind, 1);
    searchresult_set_page_count(kPicListResultKind,
                                result_page_count(picresult_count(display), kListPageRows));
    searchresult_set_checks(1, 0, nullptr);
    searchresult_set_total_size(1, 0);
    s.prev[1] = s.sel[1] = 0;
    ResetVideoArea();
    State().result_page = page;
}

// Uses the page number already set, so a page turn has to store it before calling this. It moves
// the highlight to row 0 but loads no picture; callers select an item afterwards.
void picresult_refill_list(int display, HWND page) {
    const int kind = kPicListResultKind;
    if (const HWND list = result_control(page, kPicResultListId)) {
        SendMessage(list, LISTVIEW_DELETE_ALL, 0, 0);
        SendMessage(list, LISTVIEW_FREEZE, 0, 0);
        SendMessage(list, LISTVIEW_THAW, 0, 0);
        SendMessage(list, LISTVIEW_SET_HEADER_CHECK, LISTVIEW_HEAD_CHECKED, 0);
        SelectRow(page, 0);
    }
    // The first result of the page: page 3 with 100 rows gives 200. The lower limit covers a page
    // number below 1.
    searchresult_set_selected(kind, std::max(0, (searchresult_get_page(kind) - 1) * kListPageRows));
    searchresult_page_text(page, kind, picresult_count(display));
    searchresult_update_page_buttons(page, kind);
}

// Used after the page bar has changed the page. Row 0 is selected last, after the refill, and
// loads its picture even though prev is already 0.
void picresult_reload_list(int display, HWND page) {
    State().prev[1] = State().sel[1] = 0;
    picresult_refill_list(display, page);
    picresult_select_item(display, page, 1, 0);
}

} // extern "C"
