// The three pages of the PTZ panel: the control page (direction pad, zoom,
// focus and iris, speed), the one-touch page (keep-watch and scan) and the
// normal page (preset, patrol and pattern), and the panel's pictures.
#include <cstdlib>
#include <map>
#include <string>

#include "app/common/control_rows.h"
#include "app/common/labelled_controls.h"
#include "app/common/layout.h"
#include "app/common/message_box.h"
#include "app/common/theme_colors.h"
#include "app/common/window_tail.h"
#include "app/camera/ptz_panel_internal.h"
#include "base/display_model.h"
#include "ov/bitmap.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/edit.h"
#include "ov/ctrl/propsheet.h"
#include "ov/ctrl/static.h"
#include "ov/ctrl/trackbar.h"
#include "ov/dc.h"
#include "ov/dialog.h"
#include "ov/framedraw.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/resource.h"
#include "ov/sysres.h"
#include "ov/window.h"

namespace {

constexpr DWORD kPadStyle = WSTYLE_CHILD | WSTYLE_VISIBLE | BUTTON_STYLE_NOTIFY | BUTTON_TYPE_IMAGE;
constexpr DWORD kOneTouchStyle = WSTYLE_CHILD | WSTYLE_VISIBLE | BUTTON_STYLE_AUTOSIZE;
constexpr DWORD kTextButtonStyle = WSTYLE_CHILD | WSTYLE_VISIBLE | BUTTON_STYLE_NOTIFY;
constexpr DWORD kSpeedLabelStyle =
    WSTYLE_CHILD | WSTYLE_VISIBLE | STATIC_STYLE_NOTIFY | STATIC_TYPE_FRAMED_TEXT;
constexpr DWORD kSpeedStyle = WSTYLE_CHILD | WSTYLE_VISIBLE | TRACKBAR_STYLE_FRAMED |
                              TRACKBAR_STYLE_TICKS | TRACKBAR_STYLE_NOTIFY;
// Right-hand corners only: the speed bar that carries this style starts exactly where its label
// ends. The preset field's style below adds the two left-hand flags and so has all four.
constexpr DWORD kFieldExStyle = WEXSTYLE_CORNER_TOP_RIGHT | WEXSTYLE_CORNER_BOTTOM_RIGHT;
constexpr DWORD kPresetStyle = WSTYLE_CHILD | WSTYLE_VISIBLE | EDIT_STYLE_DIGITS;
constexpr DWORD kPresetExStyle =
    kFieldExStyle | WEXSTYLE_CORNER_TOP_LEFT | WEXSTYLE_CORNER_BOTTOM_LEFT;
constexpr DWORD kNumberComboStyle =
    WSTYLE_CHILD | WSTYLE_VISIBLE | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;
constexpr int kPresetDigits = 3;
constexpr int kMinSpeed = 1, kMaxSpeed = 7;
constexpr int kLastRestoreChannel = 16;

struct PadButton {
    const char* key;
    intptr_t id;
    const char* picture;
    const char* bg; // normal background; its hover twin is bg + "_hover"
};
// The ids skip 21012, 21018 and 21024, the numbers between the add and reduce buttons of each
// pair. The zoom, focus and iris pictures have no control of their own; DrawGroups paints them
// into the page background.
constexpr PadButton kPad[] = {
    {"lefttop", 21008, "lefttop_bmp", "direction_bg"},
    {"top", 21009, "top_bmp", "direction_bg"},
    {"righttop", 21010, "righttop_bmp", "direction_bg"},
    {"zoomadd", 21011, "zoomadd_bmp", "left_bg"},
    {"zoomduce", 21013, "zoomduce_bmp", "right_bg"},
    {"left", 21014, "left_bmp", "direction_bg"},
    {"auto", kPtzAutoId, "auto_bmp", "direction_bg"},
    {"right", 21016, "right_bmp", "direction_bg"},
    {"focusadd", 21017, "focusadd_bmp", "left_bg"},
    {"focusduce", 21019, "focusduce_bmp", "right_bg"},
    {"leftbottom", 21020, "leftbottom_bmp", "direction_bg"},
    {"bottom", 21021, "bottom_bmp", "direction_bg"},
    {"rightbottom", 21022, "rightbottom_bmp", "direction_bg"},
    {"irisadd", 21023, "irisadd_bmp", "left_bg"},
    {"irisduce", 21025, "irisduce_bmp", "right_bg"},
};
struct Group {
    const char* key;
    const char* picture;
};
constexpr Group kGroups[] = {{"zoom", "zoom_bmp"}, {"focus", "focus_bmp"}, {"iris", "iris_bmp"}};

// The first six rows are three start and stop pairs whose stop id is the start id plus one.
// RefreshOneTouch and OneTouchCommand compute the stop id that way, so the pairs must keep their
// numbering. The last two rows have neighbouring ids, 21062 and 21063, but are no pair.
constexpr control_row kOneTouch[] = {
    {"keepwatch_onetouch_patrol", BUTTON_CLASS_NAME, kPtzOneTouchPatrolId, kOneTouchStyle},
    {"keepwatch_onetouch_patrol_stop", BUTTON_CLASS_NAME, kPtzOneTouchPatrolId + 1, kOneTouchStyle},
    {"keepwatch_patrol", BUTTON_CLASS_NAME, kPtzPatrolId, kOneTouchStyle},
    {"keepwatch_patrol_stop", BUTTON_CLASS_NAME, kPtzPatrolId + 1, kOneTouchStyle},
    {"keepwatch_preset", BUTTON_CLASS_NAME, kPtzPresetId, kOneTouchStyle},
    {"keepwatch_preset_stop", BUTTON_CLASS_NAME, kPtzPresetId + 1, kOneTouchStyle},
    {"area_scan", BUTTON_CLASS_NAME, kPtzAreaScanId, kOneTouchStyle},
    {"restore", BUTTON_CLASS_NAME, kPtzRestoreId, kOneTouchStyle},
};
constexpr row_table kOneTouchTable = row_table_of(kPtzSection, kOneTouch);
// The three keep-watch modes exclude one another.
struct KeepWatch {
    // Id of the start button; its stop button is start + 1, so 21058 goes with 21059.
    intptr_t start;
    PtzChannelSet set;
};
constexpr KeepWatch kKeepWatch[] = {
    {kPtzOneTouchPatrolId, kPtzSetOneTouchPatrol},
    {kPtzPatrolId, kPtzSetPatrol},
    {kPtzPresetId, kPtzSetPreset},
};

constexpr control_row kNormal[] = {
    {.key = "preset_no",
     .class_name = EDIT_CLASS_NAME,
     .id = kPtzPresetNoId,
     .style = kPresetStyle,
     .ex_style = kPresetExStyle,
     .text = ""},
    {"preset_call", BUTTON_CLASS_NAME, kPtzPresetCallId, kTextButtonStyle},
    {"patrol_no", COMBOBOX_CLASS_NAME, kPtzPatrolNoId, kNumberComboStyle, kFieldExStyle},
    {"patrol_call", BUTTON_CLASS_NAME, kPtzPatrolCallId, kTextButtonStyle},
    {"patrol_stop", BUTTON_CLASS_NAME, kPtzPatrolStopId, kTextButtonStyle},
    {"pattern_no", COMBOBOX_CLASS_NAME, kPtzPatternNoId, kNumberComboStyle, kFieldExStyle},
    {"pattern_call", BUTTON_CLASS_NAME, kPtzPatternCallId, kTextButtonStyle},
    {"pattern_stop", BUTTON_CLASS_NAME, kPtzPatternStopId, kTextButtonStyle},
};
constexpr row_table kNormalTable = row_table_of(kPtzSection, kNormal);

// Background pictures loaded with the panel and not drawn by it.
constexpr const char* kUndrawnBackgrounds[] = {
    "middle_bg_hover",    "play_bg",          "play_bg_hover",
    "bd_left_bg",         "bd_left_bg_hover", "bd_middle_bg",
    "bd_middle_bg_hover", "bd_right_bg",      "bd_right_bg_hover"};

// Places a control in a horizontal slice of the record's rectangle: the caller picks x and width,
// while y and height come from the record. That is how the speed label and its bar share one
// layout row. A record without a caption gives an empty text instead of null.
HWND Make(HWND parent, const ControlResource* r, const char* cls, DWORD style, DWORD exStyle,
          intptr_t id, int x, int w, uintptr_t addData = 0) {
    return CreateWindowEx(cls, r->caption ? r->caption : "", style, exStyle, id, x, r->y, w, r->h,
                          parent, addData);
}

void FillBackground(HWND page, HDC dc) {
    RECT rc;
    GetClientRect(page, &rc);
    // The colour has to be set on the DC before the fill, since FillBox takes no colour of its
    // own.
    SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, theme_pixel(dc, theme_color::ptz_panel));
    FillBox(dc, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
}

// The page's background through the given DC or one of its own.
template <typename Draw> void Erase(HWND page, HDC given, Draw draw) {
    // A DC handed in belongs to the caller and stays open; one fetched here is released at the
    // end. The draw step runs after the fill, so what it paints lies over the background.
    const HDC dc = given ? given : GetClientDC(page);
    if (dc == HDC_INVALID) return;
    FillBackground(page, dc);
    draw(dc);
    if (!given) ReleaseDC(dc);
}

void DrawPicture(HDC dc, const Bitmap* b, const RECT& at) {
    // A missing picture, or one without pixels, is left out and the background shows through.
    if (!b || !b->bits) return;
    const int w = static_cast<int>(b->width), h = static_cast<int>(b->height);
    // Centres the picture at its own size. In a rectangle from 100 to 160 a picture 40 wide starts
    // at 100 + (60 - 40) / 2 = 110; one 80 wide starts at 90 and reaches over both sides.
    FillBoxWithBitmapEx(dc, at.left + (at.right - at.left - w) / 2,
                        at.top + (at.bottom - at.top - h) / 2, w, h, b, 0);
}

// ---- Control page.
void CreateControlPage(HWND page) {
    for (const PadButton& p : kPad) {
        // The hover name lives for one pass of the loop. That is enough, because ptz_button uses
        // it only to look the picture up, and the picture map keeps its own copy of the name.
        const std::string hover = std::string(p.bg) + "_hover";
        ptz_button(page, p.key, p.id, kPadStyle, p.picture, p.bg, hover.c_str());
    }
    for (const char* name : kUndrawnBackgrounds)
        ptz_bitmap(name);
    // From the settings page the saved auto set comes back and the speed stays as it was; from the
    // live view the speed returns to 4 and the auto set stays. This has to run before the bar is
    // made, because the bar's position is read from ptzplay_speed() below.
    if (ptz_open_mode() == kPtzOpenedFromSettings)
        ptz_restore_saved_state();
    else
        ptz_set_speed(kPtzDefaultSpeed);
    const ControlResource* r = layout_record(kPtzSection, "speed");
    // Without a speed record the page keeps its pad and simply has no speed row.
    if (!r) return;
    // The label takes its tenths and the bar the rest. A row 203 wide at a scale of 4 gives 203 *
    // 4 / 10 = 81 for the label and 203 - 81 = 122 for the bar, so rounding leaves no gap between
    // them.
    const int label = r->w * ptz_label_scale() / 10;
    Make(page, r, "static", kSpeedLabelStyle, 0, kPtzSpeedLabelId, r->x, label);
    const HWND bar = Make(page, r, TRACKBAR_CLASS_NAME, kSpeedStyle, kFieldExStyle, kPtzSpeedId,
                          r->x + label, r->w - label);
    // Make gave the record's caption to both controls; only the label is to keep it.
    SetWindowCaption(bar, "");
    // The range goes in first, so that the position sent next is placed on the 1 to 7 scale.
    SendMessage(bar, TRACKBAR_SET_RANGE, kMinSpeed, kMaxSpeed);
    SendMessage(bar, TRACKBAR_SET_POS, ptzplay_speed(), 0);
}

void DrawGroups(HDC dc) {
    // The common background is drawn first and the group's own picture over it, both centred in
    // the same record. The other way round the background would lie over the picture.
    for (const Group& g : kGroups) {
        const ControlResource* r = layout_record(kPtzSection, g.key);
        if (!r) continue;
        const RECT at{r->x, r->y, r->x + r->w, r->y + r->h};
        DrawPicture(dc, ptz_bitmap("middle_bg"), at);
        DrawPicture(dc, ptz_bitmap(g.picture), at);
    }
}

// ---- One-touch page.
void RefreshOneTouch(HWND page) {
    // With no channel chosen the page is left as it is. Otherwise each mode goes back to showing
    // its start button, without a look at the bit sets, and all buttons are disabled.
    if (ptzplay_channel() < 1) return;
    for (const KeepWatch& k : kKeepWatch) {
        ShowWindow(GetDlgItem(page, k.start + 1), SW_HIDE);
        ShowWindow(GetDlgItem(page, k.start), SW_SHOW);
    }
    // The cameras of this system offer none of these functions.
    for (const control_row& o : kOneTouch)
        EnableWindow(GetDlgItem(page, o.id), FALSE);
}

void OneTouchCommand(HWND page, intptr_t id) {
    const int channel = ptzplay_channel();
    // A start button flips its own mode's bit and clears the other two modes; a stop button flips
    // only its own bit. With patrol on for channel 5, a press on the preset start leaves preset on
    // and patrol off, and a second press leaves all three off. The bit functions ignore a channel
    // outside 1 to 96.
    for (const KeepWatch& k : kKeepWatch) {
        if (id == k.start) {
            ptzplay_toggle_channel_bit(k.set, channel);
            for (const KeepWatch& other : kKeepWatch)
                if (other.set != k.set) ptzplay_clear_channel_bit(other.set, channel);
        } else if (id == k.start + 1) {
            ptzplay_toggle_channel_bit(k.set, channel);
        }
    }
    if (id == kPtzAreaScanId) ptzplay_toggle_channel_bit(kPtzSetAreaScan, channel);
    // The bit sets take channels up to 96, but this question is asked only for channels 1 to 16.
    if (id == kPtzRestoreId && channel >= 1 && channel <= kLastRestoreChannel)
        ask_yes_no(page, kPtzSection, "reboot_hint");
    RefreshOneTouch(page);
}

void DrawFrame(HWND page, HDC dc) {
    const ControlResource* r = layout_record(kPtzSection, "bg_rect");
    if (!r) return;
    int x = r->x, y = r->y, w = r->w, h = r->h;
    // The frame is drawn straight into the DC, so its record is first scaled for the current
    // display, position and size together. The corners are computed from the scaled values.
    ScaleDesignX(&x, &w, CurrentDisplayIndex);
    ScaleDesignY(&y, &h, CurrentDisplayIndex);
    const RECT rc{x, y, x + w, y + h};
    DrawEditFrame(dc, GetWindowStyle(page), 0, &rc, 0, TRUE,
                  GetWindowElementColorEx(page, WEC_BKC_CONTROL_NORMAL));
}

// ---- Normal page.
void RefreshNormal(HWND page) {
    // With no channel chosen nothing is touched. Otherwise the preset number is the one control
    // left on, emptied so that no number typed for the previous channel remains, and both number
    // lists lose their entries.
    if (ptzplay_channel() < 1) return;
    EnableWindow(GetDlgItem(page, kPtzPresetNoId), TRUE);
    SetWindowText(GetDlgItem(page, kPtzPresetNoId), "");
    for (intptr_t id : {kPtzPresetCallId, kPtzPatrolCallId, kPtzPatrolStopId, kPtzPatrolNoId,
                        kPtzPatternCallId, kPtzPatternStopId, kPtzPatternNoId})
        EnableWindow(GetDlgItem(page, id), FALSE);
    SendDlgItemMessage(page, kPtzPatrolNoId, COMBO_RESET_ITEMS, 0, 0);
    SendDlgItemMessage(page, kPtzPatternNoId, COMBO_RESET_ITEMS, 0, 0);
}

void CreateNormalPage(HWND page) {
    create_rows(page, kNormalTable);
    if (const HWND preset = GetDlgItem(page, kPtzPresetNoId); IsWindow(preset)) {
        // Three digits and the terminator fit the 8-byte buffer that CallPreset reads the field
        // into.
        SendMessage(preset, EDIT_LIMIT_TEXT, kPresetDigits, 0);
        SendMessage(preset, EDIT_ENABLE_CLIPBOX, 0, 0);
    }
    // Comes last because it finds the controls by id, so the rows must exist.
    RefreshNormal(page);
}

// No preset exists in this system, so every number is refused; a range of
// 1 to -1 would read as 1 to 4294967295, so no range is shown either.
void CallPreset(HWND page) {
    char text[8] = {};
    GetWindowText(GetDlgItem(page, kPtzPresetNoId), text, sizeof text);
    // Empty text reads as 0, which is below 1 and is refused like the rest; the focus then goes
    // back to the field.
    const int number = std::atoi(text);
    if (number >= 1 && number <= kPtzPresetLimit) return;
    if (kPtzPresetLimit >= 1) show_range_error_box(page, "ptzset", "preset_no", 1, kPtzPresetLimit);
    SetFocusChild(GetDlgItem(page, kPtzPresetNoId));
}

// Built on first use and shared by the pages. Callers hold pointers to the entries: a std::map
// keeps these valid while further names are added, and they end only when ptz_forget_bitmaps
// clears the map.
std::map<std::string, Bitmap>& Pictures() {
    static std::map<std::string, Bitmap> pictures;
    return pictures;
}

// The pages' backgrounds: the control page's groups, the others' frame.
void EraseControlPage(HWND page, HDC dc, const RECT*) {
    Erase(page, dc, [](HDC d) { DrawGroups(d); });
}
void EraseFramedPage(HWND page, HDC dc, const RECT*) {
    Erase(page, dc, [page](HDC d) { DrawFrame(page, d); });
}
// The two tails differ only in how the background is erased. The page procedures pass on what they
// do not handle themselves, so erasing reaches the functions above through these records.
constexpr window_tail kControlTail{window_kind::page, EraseControlPage};
constexpr window_tail kFramedTail{window_kind::page, EraseFramedPage};

} // namespace

void ptz_forget_bitmaps(void) {
    // Pointers handed out earlier by ptz_bitmap dangle after this, so nothing may draw with them
    // any more. The next request for a name loads it afresh.
    Pictures().clear();
}

Bitmap* ptz_bitmap(const char* name) {
    // The map is asked first and the layout only for a name not yet in it. A failed load is not
    // stored, so the next call tries again. A null name, a failed load and an entry without pixels
    // all come back as null, which DrawPicture and ptz_button accept.
    if (!name) return nullptr;
    auto& pictures = Pictures();
    auto it = pictures.find(name);
    if (it == pictures.end()) {
        Bitmap b{};
        if (!layout_bitmap(kPtzSection, name, &b)) return nullptr;
        it = pictures.emplace(name, b).first;
    }
    return it->second.bits ? &it->second : nullptr;
}

HWND ptz_button(HWND parent, const char* key, intptr_t id, DWORD style, const char* fg,
                const char* bg, const char* bgHover) {
    const ControlResource* r = layout_record(kPtzSection, key);
    if (!r) return HWND_INVALID;
    // Looked up before the button is made, because the picture is passed as the creation call's
    // extra data. A null fg gives a null picture, and the button is then returned without state
    // bitmaps.
    Bitmap* picture = ptz_bitmap(fg);
    const HWND b = CreateWindowEx("button", r->caption ? r->caption : "", style, 0, id, r->x, r->y,
                                  r->w, r->h, parent, reinterpret_cast<uintptr_t>(picture));
    if (b == HWND_INVALID || !picture) return b;
    // The same face goes into all three states; only state 2 gets the hover background.
    SetWindowStateBitmaps(b, picture, ptz_bitmap(bg), 1);
    SetWindowStateBitmaps(b, picture, ptz_bitmap(bgHover), 2);
    SetWindowStateBitmaps(b, picture, ptz_bitmap(bg), 3);
    return b;
}

void ptz_refresh_pages(HWND panel) {
    const HWND sheet = GetDlgItem(panel, kPageSheetId);
    // The panel may ask for a refresh before its sheet exists; there is nothing to do then.
    if (!IsWindow(sheet)) return;
    // The page numbers rely on the order of the panel's sheet: 1 is the one-touch page and 2 the
    // normal page. If the pages were put in another order, each refresh would look for its
    // controls on the wrong one.
    RefreshOneTouch(static_cast<HWND>(SendMessage(sheet, SHEET_GET_PAGE, 1, 0)));
    RefreshNormal(static_cast<HWND>(SendMessage(sheet, SHEET_GET_PAGE, 2, 0)));
}

LRESULT ptz_control_page_proc(HWND page, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_INIT_PAGE:
            CreateControlPage(page);
            return 0;
        case WMSG_COMMAND: {
            // The low word names the control and the high word what happened to it. Both are
            // tested, so that another notification from the auto button or the speed bar changes
            // nothing.
            const intptr_t id = LOWORD(wParam);
            const int code = HIWORD(wParam);
            if (id == kPtzAutoId && code == BUTTON_NOTE_PUSHED)
                ptzplay_toggle_channel_bit(kPtzSetAuto, ptzplay_channel());
            // The new position is read back from the bar and stored in the panel's state, where it
            // outlives the page.
            if (id == kPtzSpeedId && code == TRACKBAR_NOTE_CHANGED)
                ptz_set_speed(
                    static_cast<int>(SendDlgItemMessage(page, id, TRACKBAR_GET_POS, 0, 0)));
            return 0;
        }
        default:
            break;
    }
    return window_tail_proc(kControlTail, page, message, wParam, lParam);
}

LRESULT ptz_onetouch_page_proc(HWND page, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_INIT_PAGE:
            // The rows must exist before the refresh, which finds each button by its id.
            create_rows(page, kOneTouchTable);
            RefreshOneTouch(page);
            return 0;
        case WMSG_COMMAND:
            OneTouchCommand(page, LOWORD(wParam));
            return 0;
        default:
            break;
    }
    return window_tail_proc(kFramedTail, page, message, wParam, lParam);
}

LRESULT ptz_normal_page_proc(HWND page, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_INIT_PAGE:
            CreateNormalPage(page);
            return 0;
        case WMSG_COMMAND: {
            const intptr_t id = LOWORD(wParam);
            if (id == kPtzPresetCallId) CallPreset(page);
            if (id == kPtzPatrolCallId || id == kPtzPatrolStopId)
                SendDlgItemMessage(page, kPtzPatrolNoId, COMBO_GET_CUR_INDEX, 0, 0);
            if (id == kPtzPatternCallId || id == kPtzPatternStopId)
                SendDlgItemMessage(page, kPtzPatternNoId, COMBO_GET_CUR_INDEX, 0, 0);
            return 0;
        }
        default:
            break;
    }
    return window_tail_proc(kFramedTail, page, message, wParam, lParam);
}
