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

constexpr const char* kSection = "heatmap";
constexpr DWORD kVisible = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kButtonStyle = kVisible | BUTTON_STYLE_AUTOSIZE;
constexpr DWORD kComboStyle = kVisible | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;
constexpr DWORD kDateStyle = kVisible | COMBO_STYLE_NOTIFY | COMBO_MODE_DATE;
constexpr DWORD kLabelStyle = kVisible | STATIC_STYLE_NOTIFY | STATIC_TYPE_FRAMED_TEXT;
constexpr DWORD kTL = WEXSTYLE_CORNER_TOP_LEFT, kBL = WEXSTYLE_CORNER_BOTTOM_LEFT;
constexpr DWORD kTR = WEXSTYLE_CORNER_TOP_RIGHT, kBR = WEXSTYLE_CORNER_BOTTOM_RIGHT;
constexpr DWORD kFrameFlags = 0x90011;
constexpr intptr_t kKindLabelId = 20481;
constexpr intptr_t kDateLabelId = 20482;

heatmap_state g_state;
Bitmap g_picture{};

bool Exists(HWND w) {
    return w && w != HWND_INVALID && IsWindow(w);
}

void ReleasePicture() {
    if (g_picture.bits) UnloadBitmap(&g_picture);
    g_picture = Bitmap{};
    g_state.loaded = 0;
}

void CreateKeyed(HWND tab, const char* key, DWORD style, DWORD ex, intptr_t id) {
    if (const ControlResource* r = layout_record(kSection, key))
        CreateWindowEx(BUTTON_CLASS_NAME, r->caption ? r->caption : "", style, ex, id, r->x, r->y,
                       r->w, r->h, tab, 0);
}

void KeyedRow(HWND tab, const char* key, intptr_t labelId, DWORD style, DWORD labelEx, DWORD ex,
              intptr_t id) {
    const ControlResource* r = layout_record(kSection, key);
    if (!r) return;
    const int lw = r->w * load_ctrl_scale() / 10;
    CreateWindowEx(STATIC_CLASS_NAME, r->caption ? r->caption : "", kLabelStyle, labelEx, labelId,
                   r->x, r->y, lw, r->h, tab, 0);
    CreateWindowEx(COMBOBOX_CLASS_NAME, "", style, ex, id, r->x + lw, r->y, r->w - lw, r->h, tab, 0);
}

void CreateControls(int display, HWND tab) {
    CreateKeyed(tab, "export", kButtonStyle, kSearchScaleXW, kHeatmapExportId);
    const control_row foot[] = {
        foot_button("cancel", kHeatmapCancelId, kButtonStyle, kSearchScaleXW)};
    create_rows(tab, row_table{kSection, foot, 1}, {.display = display});
    if (const ControlResource* r = layout_record(kSection, "camsel")) {
        const bool none =
            !g_dev_ability || (g_dev_ability->analog_channels == 0 && g_dev_ability->ip_channels == 0);
        create_labelled_control(
            COMBOBOX_CLASS_NAME, r->caption ? r->caption : "",
            none ? kComboStyle | COMBO_STYLE_GRID : kComboStyle,
            none ? kSearchScaleXW | kTR | kBR
                 : WEXSTYLE_KEEP_SOFT_KEYBOARD | kSearchScaleXW | kTR | kBR,
            kHeatmapChannelId, r->x, r->y, r->w, r->h, tab, 0);
    }
    KeyedRow(tab, "type", kKindLabelId, kComboStyle, kSearchScaleXW | kTL, kSearchScaleXW | kTR,
             kHeatmapKindId);
    KeyedRow(tab, "time", kDateLabelId, kDateStyle, kSearchScaleXW | kBL, kSearchScaleXW | kBR,
             kHeatmapDateId);
    CreateKeyed(tab, "calculate", kButtonStyle, kSearchScaleXW, kHeatmapReadId);
}

void ReadDate(HWND tab) {
    const HWND date = GetDlgItem(tab, kHeatmapDateId);
    const bool ok = Exists(date);
    g_state.chosen.year = ok ? static_cast<int>(SendMessage(date, COMBO_GET_YEAR, 0, 0)) : -1;
    g_state.chosen.month = ok ? static_cast<int>(SendMessage(date, COMBO_GET_MONTH, 0, 0)) : -1;
    g_state.chosen.day = ok ? static_cast<int>(SendMessage(date, COMBO_GET_DAY, 0, 0)) : -1;
}

// The view's corner handed to the page video call: it answers the video
// size only.
void PlaceVideo(HWND tab) {
    int x = g_state.view.left, y = g_state.view.top;
    ClientToScreen(tab, &x, &y);
    int w = 0, h = 0;
    get_page_video_size(&w, &h, CurrentDisplayIndex);
}

void InitState(int display) {
    g_state = heatmap_state{};
    g_state.view = page_video_view(kSection, "viewpos", CurrentDisplayIndex);
    refresh_display_context(display);
    ReleasePicture();
}

void FillControls(HWND tab) {
    g_state.chosen.channel = fill_channel_combo(tab, kHeatmapChannelId, kChannelKindAllChannels);
    SendDlgItemMessage(tab, kHeatmapChannelId, COMBO_SET_CUR_INDEX,
                       static_cast<WPARAM>(g_state.chosen.channel), 0);
    fill_option_combo(tab, kHeatmapKindId, report_kind_table, kReportKindRows, kSection);
    SendDlgItemMessage(tab, kHeatmapKindId, COMBO_SET_CUR_INDEX, kReportDay, 0);
    ReadDate(tab);
    PlaceVideo(tab);
}

void Erase(HWND tab, HDC given, const RECT* rc) {
    paint_page_background(tab, given, rc);
    const ControlResource* r = layout_record(kSection, "viewbg");
    if (!r) return;
    const int display = CurrentDisplayIndex;
    int x = r->x, w = r->w, y = 0, h = r->h;
    ScaleDesignX(&x, &w, display);
    ScaleDesignY(&y, &h, display);
    const RECT frame{x, r->y, x + w, r->y + h};
    const HDC dc = given ? given : GetClientDC(tab);
    DrawEditFrame(dc, 0, kFrameFlags, &frame, 0, TRUE, WinElementColors[WEC_BKC_CONTROL_NORMAL]);
    if (!given) ReleaseDC(dc);
}

void Paint(HWND tab) {
    const HDC dc = BeginPaint(tab);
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
            InitState(MainDisplayIndex);
            CreateControls(MainDisplayIndex, tab);
            FillControls(tab);
            break;
        case WMSG_PAINT:
            Paint(tab);
            return 0;
        case WMSG_COMMAND: {
            const int code = HIWORD(wParam);
            switch (LOWORD(wParam)) {
                case kHeatmapCancelId:
                    search_page_close_frame(kVcaSearchArea);
                    break;
                case kHeatmapChannelId:
                    if (code != COMBO_NOTE_CHANGED) break;
                    if (const int c = search_page_combo(tab, kHeatmapChannelId);
                        c != g_state.chosen.channel) {
                        g_state.chosen.channel = c;
                        PlaceVideo(tab);
                        ReleasePicture();
                        InvalidateRect(tab, &g_state.view, TRUE);
                    }
                    break;
                case kHeatmapKindId:
                    if (code == COMBO_NOTE_CHANGED)
                        g_state.chosen.kind = search_page_combo(tab, kHeatmapKindId);
                    break;
                case kHeatmapDateId:
                    if (code == COMBO_NOTE_CHANGED) ReadDate(tab);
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
    reset_video_area();
    search_page_build(page, kSection, "tab_heatmap", "tab_heatmap_base", TabProc);
}

// The page's window goes: its picture and the video hole with it.
bool OnMessage(HWND, int message, WPARAM, LPARAM, LRESULT*) {
    if (message == WMSG_DESTROY) {
        ReleasePicture();
        reset_video_area();
    }
    return false;
}

} // namespace

const page_descriptor heatmap_page{
    .section = kSection,
    .window_key = "win_heatmap",
    .create = CreatePage,
    .on_message = OnMessage,
};

heatmap_state& heatmap_page_state() {
    return g_state;
}

extern "C" {

void heatmap_read_picture(HWND tab) {
    ReleasePicture();
    const auto buffer = std::make_unique<uint8_t[]>(kHeatmapPictureBytes);
    std::memset(buffer.get(), 0, kHeatmapPictureBytes);
    const statistics_choice& c = g_state.chosen;
    const heatmap_criteria criteria{0,         c.channel,         c.kind, c.year - 1900,
                                    c.month - 1, c.day, kHeatmapPicture};
    int32_t length = 0;
    const int r = statistics_reads().read_heat(&criteria, buffer.get(), kHeatmapPictureBytes,
                                               &length);
    if (r != 0 && r != kStatisticsNoData) {
        printf("sc_gui_storage_read_has_info failed!\n");
    } else {
        // Decoding the recorder's picture format is the middleware's; this
        // recorder has no decoder, so nothing is drawn.
        printf("image_getData failed.\n");
    }
    InvalidateRect(tab, &g_state.view, FALSE);
}

void heatmap_export(HWND tab) {
    SetCursorEx(GetSystemCursor(IDC_WAIT), FALSE);
    const int r = heatmap_read_report(g_state.chosen, &g_state.report);
    SetCursorEx(GetSystemCursor(IDC_ARROW), FALSE);
    if (r != 0) {
        heatmap_report_read_error(tab, r);
        return;
    }
    export_kind = kExportKindHeatMap;
    const HWND frame = kVcaSearchArea.state->frame;
    if (Exists(frame)) EnableWindow(frame, FALSE);
    export_create(tab);
    if (Exists(frame)) EnableWindow(frame, TRUE);
}

void heatmap_report_read_error(HWND tab, int code) {
    if (code == kStatisticsNoData)
        show_msg_box(tab, kSection, "heatmap_err_none", kMsgBoxInfo);
    else
        show_code_msg_box(tab, kSection, "heatmap_err_fail", code);
}

int heatmap_report_export_error(HWND owner, int code) {
    const char* key = nullptr;
    switch (code) {
        case 1:
            key = "exporterror";
            break;
        case 2:
            key = "nospace";
            break;
        case 3:
            key = "exportpicerror";
            break;
        case 4:
            key = "processing";
            break;
        default:
            break;
    }
    if (key)
        show_msg_box(owner, kSection, key, kMsgBoxError);
    else
        show_code_msg_box(owner, kSection, "exporterr_code", code);
    return code;
}

} // extern "C"
