// The face result window's graph tab: one page of results as a grid of
// picture cells in the face box, each with its caption and check box, an
// "all" box above them, the framed selected cell, the transport, the kind's
// block below it (the sample face and filter, or the plate field, filter and
// country) and the export row.
//
// The cells are filled by the picture worker gui_pthread_show, started
// through the search task runner (which starts nothing on the simulated
// recorder, so the page opens with no cells). The worker never touches the
// page: it asks the window to refresh the cells (kMsgFaceRefresh), then
// decodes the page's pictures into a block it owns while running and tells
// the window of each (kMsgFacePicture). The window waits for the pictures at
// most kPictureWaitTicks from the refresh; then it stops the worker, and the
// cells still without a picture stay empty.
#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "app/common/app_ids.h"
#include "app/common/channel_names.h"
#include "app/common/dates.h"
#include "app/common/labelled_controls.h"
#include "app/common/layout.h"
#include "app/common/message_box.h"
#include "app/common/page_background.h"
#include "app/common/result_paging.h"
#include "app/common/search_conditions.h"
#include "app/common/selection_state.h"
#include "app/common/vca_errors.h"
#include "app/core/display_state.h"
#include "app/core/live_view.h"
#include "app/core/playback_hooks.h"
#include "app/core/video_area.h"
#include "app/search/faceresult_window.h"
#include "app/search/result_bar.h"
#include "app/search/result_controls.h"
#include "app/search/search_tasks.h"
#include "app/search/searching_window.h"
#include "app/search/thumb_grid.h"
#include "app/search/vcasearch_pages.h"
#include "base/display_model.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/edit.h"
#include "ov/ctrl/listview.h"
#include "ov/ctrl/static.h"
#include "ov/ctrl/trackbar.h"
#include "ov/dc.h"
#include "ov/dialog.h"
#include "ov/framedraw.h"
#include "ov/message.h"
#include "ov/msgbox.h"
#include "ov/paint.h"
#include "ov/sysres.h"
#include "ov/timer.h"
#include "ov/video.h"
#include "ov/window.h"
#include "sim/device.h"

namespace {

constexpr const char* kSection = "faceresult";
constexpr DWORD kVisibleChild = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kButtonStyle = kVisibleChild | BUTTON_STYLE_AUTOSIZE;
constexpr DWORD kBoxStyle = kVisibleChild | BUTTON_TYPE_AUTO_CHECKBOX;
constexpr DWORD kPictureStyle = WSTYLE_CHILD | STATIC_STYLE_OWN_MOUSE | STATIC_TYPE_BITMAP;
// The caption under each cell.
constexpr int kCaptionHeight = 12;
constexpr DWORD kCaptionExStyle = 0x220;
// The frame pens: the previous cell's, the selected cell's.
constexpr int kPreviousPen = WEC_BKC_CONTROL_NORMAL;
constexpr int kSelectedPen = 14;
constexpr int kFrameGrow = 2;
// The foot rows sit this far above the page's bottom (main, auxiliary).
constexpr int kFootMain = 45;
constexpr int kFootAux = 40;
// The kind block under the transport band.
constexpr int kSampleSizeMain = 120, kSampleSizeAux = 48;
constexpr int kSampleHeightMain = 160, kSampleHeightAux = 64;
constexpr int kSampleBandMain = 164, kSampleBandAux = 68;
constexpr int kPlateFieldChars = 32;
constexpr size_t kPlateTextRead = 64;
constexpr DWORD kSampleLabelStyle = kVisibleChild | STATIC_STYLE_NOTIFY;
constexpr DWORD kSampleLabelExStyle = 0x20;
constexpr DWORD kSamplePictureStyle = kVisibleChild | STATIC_TYPE_BITMAP;
// How long the window waits for the pictures of a page (timer ticks of
// 100 ms) before it stops the worker.
constexpr unsigned kPictureWaitTicks = 30;
constexpr int kPictureWaitTimerId = 1;
// The largest decode sizes: a slot of the worker's block holds one picture.
constexpr int kSlotWidth = 272, kSlotHeight = 192;
constexpr int kSlotPixels = kSlotWidth * kSlotHeight;

constexpr thumb_grid_style kStyle{.section = kSection,
                                  .caption_height = kCaptionHeight,
                                  .caption_ex_style = kCaptionExStyle,
                                  .cursor_pen = kSelectedPen,
                                  .cursor_inset = 0,
                                  .arrows_enter = true};

faceresult_state& S() {
    return faceresult_shared();
}

thumb_grid& Grid() {
    return faceresult_graph_grid();
}

bool Exists(int display, int cell) {
    const int index = faceresult_item_index(0, cell);
    return cell >= 0 && cell < Grid().n && index + 1 <= faceresult_count(display);
}

bool Aux(int display) {
    return IsAuxOutput(display) != 0;
}

// The decode size of the cells' pictures.
decode_size DecodeSize(int display) {
    const RECT& c0 = Grid().cells[0];
    return thumbnail_decode_size(c0.right - c0.left, c0.bottom - c0.top, Aux(display));
}

// ---- The picture worker and what it shares with the window.

// The worker's record: its handle, the state (1 running, 2 ended), the job
// it was given when started and the pictures it decodes. The job and the
// block change only while no worker runs.
struct faceresult_task {
    void* handle = nullptr;
    std::atomic<int> state{0};
    std::atomic<int> cancel{0};
    HWND page = HWND_INVALID;
    int display = 0; // the main output's index when the window started it
    int generation = 0;
    int first = 0;
    int cells = 0;
    int w = 0, h = 0;
    std::unique_ptr<uint32_t[]> pixels;
    std::atomic<uint32_t> ready{0};
    std::atomic<uint32_t> failed{0};
};

faceresult_task& Task() {
    static faceresult_task task;
    return task;
}

// Stops a running worker and waits for it to end.
void JoinWorker() {
    faceresult_task& t = Task();
    if (!t.handle) return;
    t.cancel.store(1);
    search_task_join(t.handle);
    t.handle = nullptr;
}

} // namespace

extern "C" void* gui_pthread_show(void* arg) {
    auto& t = *static_cast<faceresult_task*>(arg);
    // Thread names hold 15 characters.
    pthread_setname_np(pthread_self(), "gui_pthread_sho");
    const int display = t.display;
    set_idle_close_allowed(display, 0);
    t.state.store(1);
    PostMessage(t.page, kMsgFaceRefresh, static_cast<WPARAM>(t.generation), 0);
    for (int i = 0; i < t.cells && t.cancel.load() == 0; ++i) {
        uint32_t* slot = t.pixels.get() + static_cast<size_t>(i) * kSlotPixels;
        const int rc = face_result_picture(t.first + i, slot, t.w, t.h, t.cancel);
        (rc == 0 ? t.ready : t.failed).fetch_or(1u << i);
        PostMessage(t.page, kMsgFacePicture, static_cast<WPARAM>(t.generation), i);
    }
    t.state.store(2);
    // The output the worker held, or the auxiliary one when the outputs
    // swapped their roles meanwhile.
    set_idle_close_allowed(MainDisplayIndex == display ? display : AuxDisplayIndex, 1);
    return nullptr;
}

namespace {

// ---- Cells.

// Hides "all" and every cell's picture, caption and check box.
void HideCells(HWND page) {
    ShowWindow(GetDlgItem(page, kThumbAllId), SW_HIDE);
    for (int i = 0; i < Grid().n; ++i) {
        ShowWindow(GetDlgItem(page, kThumbCheckBase + i), SW_HIDE);
        ShowWindow(GetDlgItem(page, kFacePictureBase + i), SW_HIDE);
        ShowWindow(GetDlgItem(page, kThumbCaptionBase + i), SW_HIDE);
    }
}

void ReleaseSlots() {
    for (faceresult_picture_slot& slot : S().slots) {
        if (slot.in_use) UnloadBitmap(&slot.bitmap);
        slot = faceresult_picture_slot{};
    }
    S().current_slot = 0;
}

// The cell's caption: its result's channel and start.
void CaptionOf(int cell, char* text, int size) {
    struct result_item item {};
    if (face_result_item(faceresult_item_index(0, cell), &item) != 0) return;
    // "2016-05-01 00:20:00": the time from its twelfth character on.
    constexpr size_t kTimeAt = 11;
    char when[32] = "";
    format_date_time(item.start, when, sizeof when);
    char channel[kChannelShortNameSize] = "";
    format_channel_short_name(item.channel, channel);
    snprintf(text, static_cast<size_t>(size), "%s %s", channel,
             when + std::min(kTimeAt, strlen(when)));
}

void SelectCell(int display, HWND page, int cell) {
    faceresult_select_item(display, page, 0, cell);
}

void CheckCell(int display, HWND, int cell, bool on) {
    faceresult_select_for_export(0, display, cell, on ? 1 : 0);
}

void TurnPage(int display, HWND page) {
    S().sel[0] = 0;
    faceresult_hide_cells(page, Grid().n);
    faceresult_run_show_thread(display, page);
}

constexpr thumb_grid_hooks kHooks{Exists, SelectCell, CheckCell, TurnPage, true};

// ---- Controls.

int FootY(int display, HWND page) {
    RECT rc{};
    GetClientRect(page, &rc);
    return rc.bottom - (Aux(display) ? kFootAux : kFootMain);
}

HWND FootControl(HWND page, int y, const char* key, DWORD style, intptr_t id, DWORD ex = 0) {
    const ControlResource* r = layout_record(kSection, key);
    if (!r) return HWND_INVALID;
    return CreateWindowEx(BUTTON_CLASS_NAME, result_caption(r), style, ex, id, r->x, y, r->w, r->h,
                          page, 0);
}

// The filter button centred under a block of width w at x.
void CreateFilter(HWND page, int x, int w, int y) {
    const ControlResource* r = layout_record(kSection, "filter");
    if (!r) return;
    CreateWindowEx(BUTTON_CLASS_NAME, result_caption(r), kButtonStyle, 0x500000, kFaceFilterId,
                   x + (w - r->w) / 2, y, r->w, r->h, page, 0);
}

void CreateFaceBlock(int display, HWND page, const RECT& band) {
    const ControlResource* label = layout_record(kSection, "samplebmp_static");
    const int bx = band.left, bw = band.right - band.left, top = band.bottom;
    const bool aux = Aux(display);
    const int s = aux ? kSampleSizeAux : kSampleSizeMain;
    const int lw = (bw - s - 4) / 2;
    if (label)
        CreateWindowEx(STATIC_CLASS_NAME, result_caption(label), kSampleLabelStyle,
                       kSampleLabelExStyle, kFaceSampleLabelId, bx + 2, top + 6, lw, label->h, page,
                       0);
    const HWND sample = CreateWindowEx(STATIC_CLASS_NAME, "", kSamplePictureStyle, 0,
                                       kFaceSamplePictureId, bx + (bw - s) / 2, top + 6, s,
                                       aux ? kSampleHeightAux : kSampleHeightMain, page, 0);
    // The face search page's pictures of its slots are never filled here:
    // its default picture stands for the chosen face.
    if (IsWindow(sample))
        SendMessage(sample, STATIC_SET_IMAGE,
                    reinterpret_cast<WPARAM>(result_bitmap_in(
                        "vcasearch_face", aux ? "face_none_small_bmp" : "face_none_big_bmp")),
                    0);
    CreateFilter(page, bx + 2, lw, top + 12 + (aux ? kSampleHeightAux : kSampleHeightMain));
}

void CreatePlateBlock(int display, HWND page, const RECT& band) {
    const ControlResource* r = layout_record(kSection, "plateno_static");
    if (!r) return;
    int x = r->x, w = r->w;
    ScaleDesignX(&x, &w, display);
    const int y = band.bottom + 4;
    const bool areas = is_plate_extra_option_enabled() != 0;
    const char* cls = areas ? COMBOBOX_CLASS_NAME : EDIT_CLASS_NAME;
    const DWORD style =
        areas ? kVisibleChild | COMBO_MODE_DROPDOWN | COMBO_STYLE_UPPERCASE : kVisibleChild;
    const HWND field = create_labelled_control_share(cls, result_caption(r), style, 0, kFacePlateId,
                                                     x, y, w, r->h, page, 0, load_ctrl_scale());
    if (field != HWND_INVALID) {
        SendMessage(field, areas ? COMBO_LIMIT_TEXT : EDIT_LIMIT_TEXT, kPlateFieldChars, 0);
        if (areas) vcasearch_plate_fill_areas(page, kFacePlateId);
    }
    const ControlResource* filter = layout_record(kSection, "filter");
    const int fy = y + 8 + r->h;
    CreateFilter(page, x, w, fy);
    const bool country = g_dev_ability && (g_dev_ability->features1 & (1u << 16)) != 0;
    if (country && filter)
        if (const ControlResource* c = layout_record(kSection, "plate_country"))
            CreateWindowEx(STATIC_CLASS_NAME, "", kVisibleChild, 0x500020, kFaceCountryId, c->x,
                           fy + 2 * filter->h, c->w, c->h, page, 0);
}

void faceresult_create_graph_controls(int display, HWND page) {
    const int foot = FootY(display, page);
    FootControl(page, foot, "export", kButtonStyle, kFaceExportId, 0x500000);
    FootControl(page, foot, "cancel", kButtonStyle, kResultCancelId, 0x500000);
    // The pictures first: the cells' check boxes lie over them.
    for (int i = 0; i < Grid().n; ++i) {
        const RECT& c = Grid().cells[static_cast<size_t>(i)];
        CreateWindowEx(STATIC_CLASS_NAME, "", kPictureStyle, 0, kFacePictureBase + i, c.left, c.top,
                       c.right - c.left, c.bottom - c.top, page, 0);
    }
    thumb_grid_create(Grid(), kStyle, page);
    if (layout_record(kSection, "face_box")) result_create_page_bar(page, S().box);
    // The worker's refresh writes it again; without a worker it says so.
    searchresult_page_text(page, kFaceGraphResultKind, faceresult_count(display));
    faceresult_create_player(page);
    const RECT band = result_scaled_rect(kSection, "btn_bg", display);
    const int kind = search_kind_of(display);
    if (kind == kSearchKindFaces || kind == kSearchKindFaces2) CreateFaceBlock(display, page, band);
    if (kind == kSearchKindPlates) CreatePlateBlock(display, page, band);
    FootControl(page, foot, "exportbmp", kBoxStyle, kFaceExportPicturesId);
    FootControl(page, foot, "exportrecord", kBoxStyle, kFaceExportRecordsId);
    if (kind == kSearchKindPlates)
        FootControl(page, foot, "exportplateinfo", kBoxStyle, kFaceExportPlateInfoId);
    FootControl(page, foot, "export_all", kButtonStyle, kFaceExportAllId, 0x500000);
    if (const HWND cancel = result_control(page, kResultCancelId)) SetFocusChild(cancel);
}

// ---- Painting.

RECT Grown(const RECT& c) {
    return RECT{c.left - kFrameGrow, c.top - kFrameGrow, c.right + kFrameGrow,
                c.bottom + kFrameGrow};
}

void FrameCell(HDC dc, int cell, DWORD pen) {
    if (cell < 0 || cell >= Grid().n) return;
    const RECT rc = Grown(Grid().cells[static_cast<size_t>(cell)]);
    SetDCAttr(dc, DC_ATTR_PEN_COLOR, pen);
    Rectangle2(dc, rc.left, rc.top, rc.right, rc.bottom);
}

void faceresult_paint_graph(int display, HWND page) {
    const HDC dc = BeginPaint(page);
    const faceresult_state& s = S();
    if (Exists(display, s.sel[0])) {
        FrameCell(dc, s.prev[0], WinElementColors[kPreviousPen]);
        FrameCell(dc, s.sel[0], SysPixelIndex[kSelectedPen]);
    }
    faceresult_paint_big_picture(display, page, dc);
    EndPaint(page, dc);
}

// ---- Searching again from the kind block.

void FilterPlates(int display, HWND page) {
    smart_search_condition& c = event_search_condition();
    c.kind = kEventSearchPlate;
    char text[kPlateTextRead] = "";
    SendDlgItemMessage(S().result_page, kFacePlateId, WMSG_GET_TEXT, sizeof text - 1,
                       reinterpret_cast<LPARAM>(text));
    plate_search_part part{};
    std::memcpy(&part, c.variant, sizeof part);
    std::memset(part.text, 0, sizeof part.text);
    strncpy(part.text, text, kPlateTextChars);
    part.filtered = text[0] != '\0' ? 1 : 0;
    std::memcpy(c.variant, &part, sizeof part);
    (void)display;
}

void OnPictureTimer(HWND page) {
    KillTimer(page, kPictureWaitTimerId);
    // The pictures not decoded by now stay away.
    Task().cancel.store(1);
}

void TakePicture(HWND page, int generation, int cell) {
    faceresult_task& t = Task();
    if (generation != t.generation || cell < 0 || cell >= Grid().n) return;
    faceresult_picture_slot& slot = S().slots[static_cast<size_t>(cell)];
    const uint32_t bit = 1u << cell;
    if (t.failed.load() & bit) {
        slot.state = -1;
    } else if (t.ready.load() & bit) {
        // The slot's bitmap holds its own copy (released with it): the
        // worker's block is reused by the next page.
        const uint32_t* pixels = t.pixels.get() + static_cast<size_t>(cell) * kSlotPixels;
        if (slot.in_use) UnloadBitmap(&slot.bitmap);
        slot.in_use = 0;
        const size_t bytes = static_cast<size_t>(t.w) * static_cast<size_t>(t.h) * 4;
        auto* bits = static_cast<uint8_t*>(malloc(bytes));
        if (bits) {
            memcpy(bits, pixels, bytes);
            if (InitBitmap(HDC_SCREEN, static_cast<uint32_t>(t.w), static_cast<uint32_t>(t.h),
                           static_cast<uint32_t>(t.w) * 4, bits, &slot.bitmap) != 0)
                slot.in_use = 1;
            else
                free(bits);
        }
        slot.state = 1;
        slot.ready = 1;
        if (const HWND picture = GetDlgItem(page, kFacePictureBase + cell); IsWindow(picture)) {
            SendMessage(picture, STATIC_SET_IMAGE, reinterpret_cast<WPARAM>(&slot.bitmap),
                        reinterpret_cast<LPARAM>(&slot.ready));
            ShowWindow(picture, SW_SHOW);
        }
    }
    if (cell + 1 >= t.cells) KillTimer(page, kPictureWaitTimerId);
}

} // namespace

thumb_grid& faceresult_graph_grid() {
    static thumb_grid grid;
    return grid;
}

void faceresult_paint_big_picture(int display, HWND page, HDC dc) {
    const faceresult_state& s = S();
    const RECT& big = s.big;
    if (s.play_state == kPlayStateStopped) {
        // Black until a picture comes.
        SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, SysPixelIndex[SYSPIXEL_BLACK]);
        FillBox(dc, big.left, big.top, big.right - big.left, big.bottom - big.top);
        const faceresult_picture_slot& slot = s.slots[static_cast<size_t>(s.current_slot)];
        if (s.current_slot == kFaceBigSlot && slot.in_use)
            FillBoxWithBitmapEx(dc, big.left, big.top, big.right - big.left, big.bottom - big.top,
                                &slot.bitmap, 0);
        return;
    }
    // A clip plays: the picture comes through the video hole.
    publish_video_area(page, dc, big);
    (void)display;
}

void faceresult_erase(HWND page, HDC dc, const RECT* clip, bool graph) {
    const HDC use = dc ? dc : GetClientDC(page);
    const int display = CurrentDisplayIndex;
    // The edit frames fill all of their boxes (no corners): the background
    // goes around them.
    std::vector<RECT> frames;
    auto frame = [&](RECT rc) {
        if (rc.right > rc.left) frames.push_back(rc);
    };
    frame(result_scaled_rect(kSection, "pic_frame_pos", display));
    const RECT band = result_scaled_rect(kSection, "btn_bg", display);
    frame(band);
    const int kind = search_kind_of(MainDisplayIndex);
    if (graph && (kind == kSearchKindFaces || kind == kSearchKindFaces2) &&
        layout_record(kSection, "samplebmp_bg"))
        frame(RECT{band.left, band.bottom + 4, band.right,
                   band.bottom + 4 + (Aux(display) ? kSampleBandAux : kSampleBandMain)});
    if (graph) frame(S().box);
    // The bottom band in RGB(28, 26, 27), the tip band's colour.
    paint_background_around(page, use, clip, theme_color::tip_band, erase_rect::by_window,
                            frames.data(), int(frames.size()));
    const DWORD fill = WinElementColors[WEC_BKC_CONTROL_NORMAL];
    for (const RECT& rc : frames)
        DrawEditFrame(use, 0, 0, &rc, 0, TRUE, fill);
    searchresult_paint_page_band(use, S().box);
    if (!dc) ReleaseDC(use);
}

extern "C" {

void faceresult_layout_graph(int display, HWND page) {
    faceresult_state& s = S();
    JoinWorker();
    thumb_grid_place(Grid(), display, s.box);
    s.sel[0] = s.prev[0] = -1;
    s.hit = faceresult_hit{};
    ReleaseSlots();
    searchresult_set_page(kFaceGraphResultKind, 1);
    searchresult_set_page_count(kFaceGraphResultKind,
                                result_page_count(faceresult_count(display), Grid().n));
    faceresult_exports().selections[0] = faceresult_selection{};
    s.graph = page;
    s.result_page = page;
    faceresult_reset_video_area();
    s.play_state = kPlayStateStopped;
}

void faceresult_refresh_graph(int display) {
    faceresult_state& s = S();
    const HWND page = s.graph;
    if (!IsWindow(page)) return;
    const decode_size size = DecodeSize(display);
    if (!size.accepted) return;
    s.current_slot = 0;
    faceresult_show_play_buttons(page);
    searchresult_page_text(page, kFaceGraphResultKind, faceresult_count(display));
    searchresult_update_page_buttons(page, kFaceGraphResultKind);
    faceresult_sync_all_check(page);
    HideCells(page);
    faceresult_repaint_cell_frames(display, page, -1, s.prev[0]);
    for (int i = 0; i < Grid().n; ++i) {
        faceresult_picture_slot& slot = s.slots[static_cast<size_t>(i)];
        slot.ready = 0;
        slot.state = 0;
        if (!Exists(display, i)) continue;
        s.current_slot = i;
        slot.w = size.w;
        slot.h = size.h;
    }
    thumb_grid_show_cells(Grid(), kHooks, display, page, CaptionOf);
    faceresult_select_item(display, page, 0, std::max(0, s.sel[0]));
}

int faceresult_hit_test(int display, LPARAM lParam) {
    return thumb_grid_hit(Grid(), kHooks, display, lParam);
}

void faceresult_on_click(int display, HWND page, LPARAM lParam) {
    // Only a cell whose picture shows is selected.
    if (const int cell = faceresult_hit_test(display, lParam); cell >= 0)
        if (IsWindowVisible(GetDlgItem(page, kFacePictureBase + cell)))
            SelectCell(display, page, cell);
}

void faceresult_hide_cells(HWND page, int count) {
    ShowWindow(GetDlgItem(page, kThumbAllId), SW_HIDE);
    for (int i = 0; i < std::min(count, Grid().n); ++i)
        ShowWindow(GetDlgItem(page, kThumbCheckBase + i), SW_HIDE);
}

void faceresult_reset(int display, HWND page) {
    faceresult_state& s = S();
    JoinWorker();
    s.sel[0] = s.prev[0] = -1;
    s.hit = faceresult_hit{};
    ReleaseSlots();
    searchresult_set_page(kFaceGraphResultKind, 1);
    searchresult_set_page_count(kFaceGraphResultKind, 1);
    searchresult_page_text(page, kFaceGraphResultKind, 0);
    faceresult_exports().selections[0] = faceresult_selection{};
    HideCells(page);
    InvalidateRect(page, nullptr, TRUE);
    const HWND list = s.list;
    s.sel[1] = s.prev[1] = 0;
    searchresult_set_page(kFaceListResultKind, 1);
    searchresult_set_page_count(kFaceListResultKind, 1);
    if (IsWindow(list)) {
        searchresult_page_text(list, kFaceListResultKind, 0);
        SendDlgItemMessage(list, kFaceListId, LISTVIEW_DELETE_ALL, 0, 0);
    }
    faceresult_exports().selections[1] = faceresult_selection{};
    s.play_state = kPlayStateStopped;
}

void faceresult_repaint_cell_frames(int display, HWND page, int old, int now) {
    if (old == now || (now >= 0 && !Exists(display, now))) return;
    for (int cell : {now, old}) {
        if (cell < 0 || cell >= Grid().n) continue;
        const RECT rc = Grown(Grid().cells[static_cast<size_t>(cell)]);
        InvalidateRect(page, &rc, TRUE);
    }
}

void faceresult_sync_all_check(HWND page) {
    const faceresult_selection& chosen = faceresult_exports().selections[0];
    bool all = true;
    for (int i = 0; i < Grid().n; ++i) {
        const bool on = selection_holds(chosen, faceresult_item_index(0, i));
        SendDlgItemMessage(page, kThumbCheckBase + i, BUTTON_SET_CHECK, on ? 1 : 0, 0);
        all = all && on;
    }
    SendDlgItemMessage(page, kThumbAllId, BUTTON_SET_CHECK, all ? 1 : 0, 0);
}

int faceresult_run_show_thread(int display, HWND page) {
    JoinWorker();
    faceresult_task& t = Task();
    if (!t.pixels) t.pixels.reset(new uint32_t[static_cast<size_t>(kSlotPixels) * kThumbsMax]());
    // The pictures of the page before go before the block is reused.
    for (int i = 0; i < kThumbsMax; ++i) {
        faceresult_picture_slot& slot = S().slots[static_cast<size_t>(i)];
        if (slot.in_use) UnloadBitmap(&slot.bitmap);
        slot.in_use = 0;
    }
    const decode_size size = DecodeSize(display);
    t.page = page;
    t.display = display;
    ++t.generation;
    t.first = faceresult_item_index(0, 0);
    // A size the decoder does not take leaves the cells as they are.
    t.cells = size.accepted ? std::clamp(faceresult_count(display) - t.first, 0, Grid().n) : 0;
    t.w = std::min(size.w, kSlotWidth);
    t.h = std::min(size.h, kSlotHeight);
    t.ready.store(0);
    t.failed.store(0);
    t.cancel.store(0);
    t.state.store(0);
    void* handle = nullptr;
    if (search_task_start(gui_pthread_show, &t, &handle) != 0) return -1;
    t.handle = handle;
    return 0;
}

void faceresult_start_show_thread(HWND page) {
    for (intptr_t id : {kFaceExportPicturesId, kFaceExportRecordsId, kFaceExportPlateInfoId})
        SendDlgItemMessage(page, id, BUTTON_SET_CHECK, BUTTON_CHECKED, 0);
    if (const int rc = faceresult_run_show_thread(MainDisplayIndex, page); rc == -1)
        printf("################### iRet = %d\n", rc);
}

void faceresult_stop_show_thread(void) {
    JoinWorker();
    Task().generation++;
}

int faceresult_show_thread_state(void) {
    return Task().state.load();
}

void faceresult_filter(int display, HWND page, int notification) {
    for (int d = 0; d <= 3; ++d)
        refresh_display_context(d);
    if (notification != 0) return;
    const int kind = search_kind_of(display);
    if (kind == kSearchKindFaces || kind == kSearchKindFaces2) {
        face_search_record face{};
        face_search_get_condition(&face);
        if (face.model == 0)
            show_msg_box(page, "searching", "searching_err_frmodelfail", MSGBOX_ICON_ERROR);
        else
            show_vca_error(page, -1, 2);
        return;
    }
    if (kind == kSearchKindPlates) FilterPlates(display, page);
    searching_create(page);
    faceresult_reset(display, page);
    searching_finish(display, page);
}

LRESULT faceresult_graph_page_proc(HWND page, int message, WPARAM wParam, LPARAM lParam) {
    const int display = MainDisplayIndex;
    switch (message) {
        case WMSG_INIT_PAGE:
            faceresult_layout_graph(display, page);
            faceresult_create_graph_controls(display, page);
            faceresult_start_show_thread(page);
            break;
        case WMSG_LBUTTON_DOWN:
            faceresult_on_click(display, page, lParam);
            break;
        case WMSG_KEY_DOWN:
            thumb_grid_arrow(Grid(), kStyle, kHooks, display, page, static_cast<int>(wParam));
            break;
        case WMSG_ERASE_BACKGROUND:
            faceresult_erase(page, reinterpret_cast<HDC>(wParam),
                             reinterpret_cast<const RECT*>(lParam), true);
            return 0;
        case WMSG_PAINT:
            faceresult_paint_graph(display, page);
            return 0;
        case kMsgFaceRefresh:
            if (static_cast<int>(wParam) != Task().generation) return 0;
            faceresult_refresh_graph(display);
            if (Task().cells > 0) SetTimer(page, kPictureWaitTimerId, kPictureWaitTicks);
            return 0;
        case kMsgFacePicture:
            TakePicture(page, static_cast<int>(wParam), static_cast<int>(lParam));
            return 0;
        case WMSG_TIMER:
            if (static_cast<int>(wParam) == kPictureWaitTimerId) OnPictureTimer(page);
            return 0;
        case WMSG_COMMAND:
            if (LOWORD(wParam) == kFaceFilterId) {
                faceresult_filter(display, page, HIWORD(wParam));
                return 0;
            }
            if (thumb_grid_command(Grid(), kHooks, display, page, kFaceGraphResultKind, wParam,
                                   lParam) ||
                faceresult_shared_command(display, page, 0, wParam, lParam))
                return 0;
            break;
        default:
            break;
    }
    return result_tab_tail(page, message, wParam, lParam);
}

} // extern "C"
