// The element colours, the extra colours and the element metrics read from
// their configuration sections.
#include <cstdlib>
#include <cstring>

#include "base/config.h"
#include "gui/kernel/system_resources.h"
#include "ov/pixelformat.h"
#include "ov/video.h"

extern "C" {
// Indexed in the order of kMetricKeys. LoadMainWindowMetrics fills it, and
// SetWindowElementMetricsEx later changes single entries when its target is the null window or the
// desktop.
int WinMainMetrics[WINDOW_METRIC_COUNT];
// Holds ready pixel values, not the 0xBBGGRR numbers of the configuration. The conversion happens
// once, in LoadColors, so readers can use an entry directly.
uint32_t WinElementColors[WINDOW_ELEMENT_COLOR_COUNT];
// Unlike the element colours, these have no per-window override: GetExtraColorEx reads this table
// and nothing else.
uint32_t szExtraColors[EXTRA_COLOR_COUNT];
}

namespace {

// A key's position is its index in WinElementColors and the index callers pass to
// GetWindowElementColorEx: "fc_control_normal" is entry 4. Inserting or moving a key shifts the
// meaning of the later indexes. A list shorter than the declared count still compiles and leaves
// null keys at the end, so the keys and WINDOW_ELEMENT_COLOR_COUNT must change together.
constexpr const char* kColorKeys[WINDOW_ELEMENT_COLOR_COUNT] = {
    "fc_caption_normal",
    "fc_caption_hilite",
    "fc_caption_disabled",
    "fc_caption_selected",
    "fc_control_normal",
    "fc_control_hilite",
    "fc_control_disabled",
    "fc_control_selected",
    "fc_menuitem_normal",
    "fc_menuitem_hilite",
    "fc_menuitem_disabled",
    "fc_menuitem_selected",
    "fc_prop_normal",
    "fc_prop_hilite",
    "fc_prop_disabled",
    "fc_prop_selected",
    "bkc_win_normal",
    "bkc_tip_normal",
    "bkc_dlg_normal",
    "bkc_caption_normal",
    "bkc_caption_hilite",
    "bkc_caption_disabled",
    "bkc_caption_selected",
    "bkc_control_normal",
    "bkc_control_hilite",
    "bkc_control_disabled",
    "bkc_control_selected",
    "bkc_menuitem_normal",
    "bkc_menuitem_hilite",
    "bkc_menuitem_disabled",
    "bkc_menuitem_selected",
    "bkc_prop_normal",
    "bkc_prop_hilite",
    "bkc_prop_disabled",
    "bkc_prop_selected",
    "bkc_defcontrol_normal",
    "bkc_defcontrol_selected",
    "bkc_onerase_top",
    "bkc_onerase_bottom",
    "bkc_scroll_normal",
    "bkc_scroll_hilite",
    "bkc_scroll_spin",
    "bkc_scroll_spin1",
    "bkc_scroll_spin2",
    "bkc_recttrackbar_normal",
    "bkc_recttrackbar_hilite",
    "bkc_recttrackbar_disabled",
    "bkc_recttrackbar_selected",
    "bkc_timetagtrack_normal",
    "fgc_timetagtrack_normal",
    "bkc_lbsmatrix_normal_style1_top",
    "bkc_lbsmatrix_normal_style1_bottom",
    "bkc_lbsmatrix_normal_style2_top",
    "bkc_lbsmatrix_normal_style2_bottom",
    "bkc_lbsmatrix_normal_style3_top",
    "bkc_lbsmatrix_normal_style3_bottom",
    "bkc_lbsmatrix_selected_style1_top",
    "bkc_lbsmatrix_selected_style1_bottom",
    "bkc_lbsmatrix_selected_style2_top",
    "bkc_lbsmatrix_selected_style2_bottom",
    "bkc_lbsmatrix_selected_style3_top",
    "bkc_lbsmatrix_selected_style3_bottom",
    "wec_frame_win_normal",
    "wec_frame_win_hilite",
    "wec_frame_win_disabled",
    "wec_frame_control_normal",
    "wec_frame_control_hilite",
    "wec_frame_control_disabled",
    "wec_frame_menuitem_normal",
    "wec_frame_menuitem_hilite",
    "wec_frame_menuitem_disabled",
    "wec_frame_prop_normal",
    "wec_frame_prop_hilite",
    "wec_frame_prop_disabled",
    "wec_frame_border",
    "wec_frame_border_inner",
    "wec_frame_border_outer",
    "fgc_control_div_h",
    "fgc_control_div_v",
    "wec_3dbox_normal",
    "wec_3dbox_reverse",
    "wec_3dbox_light",
    "wec_3dbox_dark",
    "bkc_pushbutton_start_normal",
    "bkc_pushbutton_end_normal",
    "bkc_pushbutton_start_pushed",
    "bkc_pushbutton_end_pushed",
    "bkc_mcclr_df_title",
    "fc_mcclr_df_title",
    "bkc_mcclr_df_arrow",
    "bkc_mcclr_df_arrowhi",
    "bkc_mcclr_df_day",
    "bkc_mcclr_df_dayhi",
    "fc_mcclr_df_day",
    "fc_mcclr_df_trailing",
    "fc_mcclr_df_dayhi",
    "bkc_mcclr_df_weekcapt",
    "fc_mcclr_df_weekcapt",
};

// Position is again the index, here into szExtraColors: "bkc_hint" is entry 3. The order has to
// match the indexes given to GetExtraColorEx.
constexpr const char* kExtraKeys[EXTRA_COLOR_COUNT] = {
    "fc_control_seldisable",
    "fc_lbif_style2",
    "fc_lbif_style3",
    "bkc_hint",
    "bkc_syswin",
    "bkc_syswin_divrect",
    "bkc_syswin_divline",
    "bkc_static",
    "bkc_control_hilight_lv",
    "bkc_control_selected_lv",
    "bkc_control_normal_lv",
    "bkc_control_fill0_lv",
    "bkc_record_normal",
    "bkc_record_event",
    "bkc_record_smart",
    "bkc_record_time",
    "bkc_record_motion",
    "bkc_record_alarm",
    "bkc_record_motionoralarm",
    "bkc_record_motionandalarm",
    "bkc_disk_normal",
    "bkc_disk_drawframe",
    "bkc_disk_picture",
    "bkc_disk_success",
    "bkc_disk_fail",
    "bkc_disk_untested",
    "bkc_vd_alloc",
    "bkc_vd_unalloc",
    "bkc_motion_fill",
    "bkc_selected_frame",
    "bkc_selected_smartframe",
    "fgc_motion_scope_color",
    "fgc_disk_detect_color",
    "fgc_vd_border_color",
    "fgc_netda_upload_color",
    "fgc_netda_download_color",
    "fgc_osd_datepos_color",
    "fgc_osd_titlepos_color",
    "fgc_preview_left_color",
    "fgc_preview_rect_color",
    "fgc_camera_shelter_color1",
    "fgc_camera_shelter_color2",
    "fgc_camera_shelter_color3",
    "fgc_camera_shelter_color4",
    "fgc_schedule_snapshot_color",
    "edit_fill_start",
    "edit_fill_end",
    "listbox_bkgnd_fill",
    "listbox_comm_fill0",
    "listbox_comm_fill1",
    "listbox_matrix_fill0_start",
    "listbox_matrix_fill0_end",
    "listbox_matrix_fill1_start",
    "listbox_matrix_fill1_end",
    "vscroll_fill_start",
    "vscroll_fill_end",
    "fgc_divline_dark",
    "fgc_divline_light",
    "bkc_page",
};

// Order matters twice here: it gives the index into WinMainMetrics, and it decides which font a
// relative value is taken on, since kFirstMenuMetric splits the list between "icony" (7) and
// "menubary" (8).
constexpr const char* kMetricKeys[WINDOW_METRIC_COUNT] = {
    "minwidth",         "minheight",      "border",          "thickframe",
    "thinframe",        "captiony",       "iconx",           "icony",
    "menubary",         "menubaroffx",    "menubaroffy",     "menuitemy",
    "intermenuitemx",   "intermenuitemy", "menuitemoffx",    "menutopmargin",
    "menubottommargin", "menuleftmargin", "menurightmargin", "menuitemminx",
    "menuseparatory",   "menuseparatorx", "sb_height",       "sb_width",
    "sb_interx",        "cxvscroll",      "cyvscroll",       "cxhscroll",
    "cyhscroll",        "minbarlen",      "defbarlen",
};

// Metrics 0..7 are relative to system font 3, the others to system font 4.
constexpr int kFirstMenuMetric = 8;

// Red sits in the lowest byte of the input: 0x0000FF gives r = 255, g = 0, b = 0.
uint32_t PixelOf(unsigned long bgr) {
    const uint8_t r = bgr & 0xFF, g = (bgr >> 8) & 0xFF, b = (bgr >> 16) & 0xFF;
    // With a screen surface the pixel is in that surface's format. Without one the parts are
    // packed as 0xRRGGBB, so 0x0000FF becomes 0xFF0000. Stored pixels are not converted again when
    // a surface appears, so a table meant for the screen has to be loaded after the surface
    // exists.
    if (ScreenSurface) return MapRGBColor(ScreenSurface->format, r, g, b);
    return (uint32_t(r) << 16) | (uint32_t(g) << 8) | b;
}

// 0xBBGGRR values in C notation, at most 0xFFFFFF.
int LoadColors(const char* section, const char* const* keys, int count, uint32_t* out) {
    for (int i = 0; i < count; ++i) {
        // Room for eleven characters and the terminator; the longest hexadecimal colour, such as
        // "0xFFFFFF", takes eight.
        char text[12];
        // One missing key fails the whole load. Entries before it have already been replaced and
        // those after it keep their old values, so after a 0 the table may be a mix.
        if (GetOvEtcValue(section, keys[i], text, sizeof text) != 0) return 0;
        // Base 0 lets the text choose its notation: "0x10" is 16, "010" is octal 8 and "10" is
        // ten. Text that does not start with a number reads as 0, which is black and not an error.
        const unsigned long bgr = strtoul(text, nullptr, 0);
        if (bgr > 0xFFFFFF) return 0;
        out[i] = PixelOf(bgr);
    }
    return 1;
}

// An empty or out-of-range slot counts as size 0, so relative metrics still get a value: "+4" then
// gives 4 and "*2" gives 0. The system fonts must be in place before the metrics are loaded for
// the sizes to count.
int FontSize(int slot) {
    const LogFont* font = GetSystemFont(slot);
    return font ? font->size : 0;
}

// "%n", "*n", "+n", "-n" and "/n" are taken on the font size.
int MetricValue(const char* text, int size) {
    // The number behind the operator; the default case parses the text again from its first
    // character, because a plain number has no operator to skip.
    const int n = atoi(text + 1);
    switch (text[0]) {
        case '%':
            // A zero divisor leaves the font size as it is instead of dividing by zero. With size
            // 16, "%5" gives 1 and "%0" gives 16.
            return n == 0 ? size : size % n;
        case '*':
            return n * size;
        case '+':
            return n + size;
        case '-':
            // The font size comes first: "-2" with size 16 gives 14. A leading minus is therefore
            // always an operator, and a plain negative metric cannot be written this way.
            return size - n;
        case '/':
            // Integer division drops the remainder: "/3" with size 16 gives 5.
            return n == 0 ? size : size / n;
        default:
            return atoi(text);
    }
}

} // namespace

// Answers 1 only when every key was found and in range.
int LoadWindowElementColors() {
    return LoadColors("windowelementcolors", kColorKeys, WINDOW_ELEMENT_COLOR_COUNT,
                      WinElementColors);
}

int LoadExtraColors() {
    return LoadColors("extracolors", kExtraKeys, EXTRA_COLOR_COUNT, szExtraColors);
}

int LoadMainWindowMetrics() {
    for (int i = 0; i < WINDOW_METRIC_COUNT; ++i) {
        char text[20];
        // As with the colours, the first missing key ends the load with 0 and leaves the metrics
        // before it already replaced.
        if (GetOvEtcValue("mainwinmetrics", kMetricKeys[i], text, sizeof text) != 0) return 0;
        // The font size is looked up for each entry: index 7 uses slot 3, index 8 uses slot 4. The
        // result is stored as a plain number, so a later change of a system font does not move the
        // metrics until they are loaded again.
        WinMainMetrics[i] = MetricValue(text, FontSize(i < kFirstMenuMetric ? 3 : 4));
    }
    return 1;
}

extern "C" DWORD GetExtraColorEx(int index) {
    // Only the low 16 bits of the index count. An index of -1 becomes 65535 and is caught by the
    // range check, so no separate test for negative values is needed.
    const unsigned i = static_cast<uint16_t>(index);
    return i < EXTRA_COLOR_COUNT ? szExtraColors[i] : static_cast<DWORD>(-1);
}

// Answers null both for a slot out of range and for a slot that holds no font, so callers need one
// check, as FontSize does.
LogFont* GetSystemFont(int slot) {
    return slot >= 0 && slot < NR_SYSLOGFONTS ? g_SysLogFont[slot] : nullptr;
}
