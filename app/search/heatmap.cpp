// The heat-map page of the VCA-search frame: a camera, a report kind and a
// date; Calculate asks the recorder for the period's heat-map picture, drawn
// over the camera's live-video hole, and Export hands the period's
// statistics to the export dialog.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "app/common/channel_names.h"
#include "app/common/foot_buttons.h"
#include "app/common/labelled_controls.h"
#include "app/common/layout.h"
#include "app/common/message_box.h"
#include "app/common/option_tables.h"
#include "app/common/page_background.h"
#include "app/common/window_tail.h"
#include "app/core/display_state.h"
#include "app/core/video_area.h"
#include "app/search/export_dialog.h"
#include "app/search/search.h"
#include "app/search/search_pages.h"
#include "app/search/statistics.h"
#include "base/display_model.h"
#include "ov/bitmap.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/static.h"
#include "ov/cursor.h"
#include "ov/dc.h"
#include "ov/framedraw.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/sysres.h"
#include "ov/window.h"
#include "sim/device.h"

namespace {

// A page descriptor hands the search frame two hooks: one builds the tab window, the other cleans
// up when the page is destroyed. The tab's procedure fills g_state when the page is initialised,
// updates its choice from the combo boxes, and starts a read or an export from the buttons. Both
// actions take their criteria from that same choice, but they read separately, so an export does
// not depend on a picture having been calculated. The picture belongs to one camera and is dropped
// when the camera changes, before each new read and at destruction.
constexpr const char* kSection = "heatmap";
constexpr DWORD kTL = WEXSTYLE_CORNER_TOP_LEFT, kBL = WEXSTYLE_CORNER_BOTTOM_LEFT;
constexpr DWORD kTR = WEXSTYLE_CORNER_TOP_RIGHT, kBR = WEXSTYLE_CORNER_BOTTOM_RIGHT;
// The view's frame has its four corners rounded.
constexpr DWORD kFrameFlags = kTL | kBL | kTR | kBR;

// One state serves the whole page and is also handed out by heatmap_page_state. The bitmap is kept
// outside it, so resetting the state does not free the pixels; ReleasePicture does that.
heatmap_state g_state;
Bitmap g_picture{};

// May be called repeatedly or with no picture held: the unload depends on bits, and clearing the
// descriptor afterwards prevents a second unload of the same pixels.
void ReleasePicture() {
    if (g_picture.bits) UnloadBitmap(&g_picture);
    g_picture = Bitmap{};
    g_state.loaded = 0;
}

constexpr statistics_ids kIds{kHeatmapExportId, kHeatmapCancelId, kHeatmapChannelId,
                              kHeatmapKindId,   kHeatmapDateId,   kHeatmapReadId};

// The view's corner handed to the page video call: it answers the video
// size only.
void PlaceVideo(HWND tab) {
    int x = g_state.view.left, y = g_state.view.top;
    ClientToScreen(tab, &x, &y);
    int w = 0, h = 0;
    get_page_video_size(&w, &h, CurrentDisplayIndex);
}

// Must run before FillControls, because PlaceVideo reads the view set here. Wiping loaded before
// ReleasePicture leaks nothing, since the release tests the bitmap's bits and not that flag.
void InitState(int display) {
    g_state = heatmap_state{};
    g_state.view = page_video_view(kSection, "viewpos", CurrentDisplayIndex);
    refresh_display_context(display);
    ReleasePicture();
}

void FillControls(HWND tab) {
    statistics_fill_rows(tab, kSection, kIds, &g_state.chosen);
    PlaceVideo(tab);
}

void Erase(HWND tab, HDC given, const RECT* rc) {
    ipcmanage_erase_background(tab, given, rc);
    const ControlResource* r = layout_record(kSection, "viewbg");
    if (!r) return;
    const int display = CurrentDisplayIndex;
    // Only x, the width and the height take the scaled values; y is a placeholder for the vertical
    // call, and the frame's top comes straight from the record.
    int x = r->x, w = r->w, y = 0, h = r->h;
    ScaleDesignX(&x, &w, display);
    ScaleDesignY(&y, &h, display);
    const RECT frame{x, r->y, x + w, r->y + h};
    // The caller may pass no device context. One is then fetched here and must be released here,
    // while a given one stays the caller's.
    const HDC dc = given ? given : GetClientDC(tab);
    DrawEditFrame(dc, 0, kFrameFlags, &frame, 0, TRUE, WinElementColors[WEC_BKC_CONTROL_NORMAL]);
    if (!given) ReleaseDC(dc);
}

void Paint(HWND tab) {
    const HDC dc = BeginPaint(tab);
    // The video area is published on each paint, before the picture, so the heat map is drawn over
    // the hole and not under it.
    publish_video_area(tab, dc, g_state.view);
    if (g_state.loaded) {
        const RECT& v = g_state.view;
        FillBoxWithBitmapEx(dc, v.left, v.top, v.right - v.left, v.bottom - v.top, &g_picture, 0);
    }
    EndPaint(tab, dc);
}

constexpr window_tail kTabTail{.kind = window_kind::page, .background = Erase, .may_leave = true};

LRESULT TabProc(HWND tab, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_INIT_PAGE:
            // The order matters: the state is reset first, then the rows are created, and only
            // then can they be filled and the choice stored.
            InitState(MainDisplayIndex);
            statistics_create_rows(tab, kSection, kIds);
            FillControls(tab);
            break;
        case WMSG_PAINT:
            Paint(tab);
            // Returns without going through the tail, because Paint has already done its own
            // BeginPaint and EndPaint.
            return 0;
        case WMSG_COMMAND: {
            const int code = HIWORD(wParam);
            // The shared row handler sees every command first; the page's own cases run only for
            // those it does not claim.
            if (statistics_on_row_command(tab, kIds, LOWORD(wParam), code, &g_state.chosen)) break;
            switch (LOWORD(wParam)) {
                case kHeatmapChannelId:
                    if (code != COMBO_NOTE_CHANGED) break;
                    // Choosing the camera that is already set changes nothing, so its picture
                    // stays. A different one makes the picture stale, so it is freed and the view
                    // is repainted with its background.
                    if (const int c = search_page_combo(tab, kHeatmapChannelId);
                        c != g_state.chosen.channel) {
                        g_state.chosen.channel = c;
                        PlaceVideo(tab);
                        ReleasePicture();
                        InvalidateRect(tab, &g_state.view, TRUE);
                    }
                    break;
                case kHeatmapReadId:
                    heatmap_read_picture(tab);
                    break;
                case kHeatmapExportId:
                    heatmap_export(tab);
                    break;
                default:
                    break;
            }
            break;
        }
        default:
            break;
    }
    return window_tail_proc(kTabTail, tab, message, wParam, lParam);
}

void CreatePage(HWND page) {
    // Clears any area left from before, so no old video hole remains while the new tab has yet to
    // publish its own in Paint.
    reset_video_area();
    search_page_build(page, kSection, "tab_heatmap", "tab_heatmap_base", TabProc);
}

// The page's window goes: its picture and the video hole with it.
bool OnMessage(HWND, int message, WPARAM, LPARAM, LRESULT*) {
    if (message == WMSG_DESTROY) {
        ReleasePicture();
        reset_video_area();
    }
    // Returns false for destruction too, and leaves the result untouched: the cleanup is done in
    // passing.
    return false;
}

} // namespace

const page_descriptor heatmap_page{
    .section = kSection,
    .window_key = "win_heatmap",
    .create = CreatePage,
    .on_message = OnMessage,
};

// This is the live state, not a copy: the next page initialisation resets what a caller sees
// through the reference.
heatmap_state& heatmap_page_state() {
    return g_state;
}

extern "C" {

void heatmap_read_picture(HWND tab) {
    // The old picture goes before the read, so a failed read cannot leave the previous period's
    // map on show.
    ReleasePicture();
    const auto buffer = std::make_unique<uint8_t[]>(kHeatmapPictureBytes);
    std::memset(buffer.get(), 0, kHeatmapPictureBytes);
    const statistics_choice& c = g_state.chosen;
    // The year counts from 1900 and the month from 0, as in struct tm: 15 March 2024 is passed as
    // 124, 2, 15.
    const heatmap_criteria criteria{0,           c.channel, c.kind,         c.year - 1900,
                                    c.month - 1, c.day,     kHeatmapPicture};
    int32_t length = 0;
    const int r =
        statistics_reads().read_heat(&criteria, buffer.get(), kHeatmapPictureBytes, &length);
    // A period without data is not treated as a failed read, so it takes the other branch.
    if (r != 0 && r != kStatisticsNoData) {
        printf("sc_gui_storage_read_has_info failed!\n");
    } else {
        // Decoding the recorder's picture format is the middleware's; this
        // recorder has no decoder, so nothing is drawn.
        printf("image_getData failed.\n");
    }
    // Reached on every outcome, so the view is repainted without the picture released above.
    InvalidateRect(tab, &g_state.view, FALSE);
}

void heatmap_export(HWND tab) {
    SetCursorEx(GetSystemCursor(IDC_WAIT), FALSE);
    const int r = heatmap_read_report(g_state.chosen, &g_state.report);
    // The arrow is restored before the result is examined, so neither the error message nor the
    // export dialog opens under the wait cursor.
    SetCursorEx(GetSystemCursor(IDC_ARROW), FALSE);
    if (r != 0) {
        heatmap_report_read_error(tab, r);
        return;
    }
    // Reached only after a successful read, so the report in g_state is filled before the dialog
    // opens.
    statistics_open_export(tab, kExportKindHeatMap);
}

void heatmap_report_read_error(HWND tab, int code) {
    statistics_read_error(tab, kSection, "heatmap_err_none", "heatmap_err_fail", code);
}

int heatmap_report_export_error(HWND owner, int code) {
    return statistics_export_error(owner, kSection, code, true);
}

} // extern "C"
