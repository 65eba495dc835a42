// The PTZ panel dialog: its head row, tab heads and sheet, the channel
// chooser, the positioning modes that hide it behind the PTZ status window,
// keys, dragging by the caption and closing.
#include <algorithm>
#include <cstdlib>

#include "app/camera/camera_menu.h"
#include "app/camera/ptz_panel_internal.h"
#include "app/common/channel_names.h"
#include "app/common/control_rows.h"
#include "app/common/labelled_controls.h"
#include "app/common/layout.h"
#include "app/common/message_box.h"
#include "app/common/property_sheet.h"
#include "app/common/theme_colors.h"
#include "app/common/window_tail.h"
#include "app/core/display_state.h"
#include "app/core/live_view.h"
#include "app/core/login.h"
#include "app/core/seams.h"
#include "base/display_model.h"
#include "ov/bitmap.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/propsheet.h"
#include "ov/ctrl/static.h"
#include "ov/ctrl/trackbar.h"
#include "ov/cursor.h"
#include "ov/dc.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/msgbox.h"
#include "ov/paint.h"
#include "ov/preview.h"
#include "ov/sysres.h"
#include "ov/timer.h"
#include "ov/window.h"
#include "sim/device.h"

namespace {

constexpr DWORD kPanelStyle = WSTYLE_CAPTION | WSTYLE_EXTRA_CAPTION | WSTYLE_BORDER | WSTYLE_MINBOX;
constexpr DWORD kComboStyle =
    WSTYLE_CHILD | WSTYLE_VISIBLE | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;
constexpr DWORD kComboExStyle = WEXSTYLE_CORNER_TOP_RIGHT | WEXSTYLE_CORNER_BOTTOM_RIGHT;
constexpr DWORD kLabelStyle =
    WSTYLE_CHILD | WSTYLE_VISIBLE | STATIC_STYLE_NOTIFY | STATIC_TYPE_FRAMED_TEXT;
constexpr DWORD kSheetStyle = WSTYLE_VISIBLE | SHEET_STYLE_NO_TABS | SHEET_STYLE_SCROLL_TABS;
constexpr DWORD kPictureButtonStyle =
    WSTYLE_CHILD | WSTYLE_VISIBLE | BUTTON_STYLE_NOTIFY | BUTTON_TYPE_IMAGE;
constexpr DWORD kTextButtonStyle = WSTYLE_CHILD | WSTYLE_VISIBLE | BUTTON_STYLE_NOTIFY;
// In tenths of the channel row's width, so 4 gives the label 40 percent.
constexpr int kPanelLabelScale = 4;
// Channels the panel can steer.
constexpr int kLastPtzChannel = 16;

// One picture button of the head row: the layout key that places it, its control id, and the key
// of its picture.
struct HeadButton {
    const char* key;
    intptr_t id;
    const char* picture;
};
constexpr HeadButton kHeadButtons[] = {
    {"home", kPtzHomeId, "home_bmp"},    {"zoomin", kPtzZoomInPositionId, "zoomin_bmp"},
    {"lock", kPtzLockId, "lock_bmp"},    {"light", kPtzLightId, "light_bmp"},
    {"wiper", kPtzWiperId, "wiper_bmp"},
};
// The sheet has no tab row: buttons above it choose its pages.
constexpr control_row kTabHeads[] = {
    {"tab_head_control", BUTTON_CLASS_NAME, kPtzTabControlId, kTextButtonStyle},
    {"tab_head_onetouch", BUTTON_CLASS_NAME, kPtzTabOneTouchId, kTextButtonStyle},
    {"tab_head_normal", BUTTON_CLASS_NAME, kPtzTabNormalId, kTextButtonStyle},
};
constexpr row_table kTabHeadTable = row_table_of(kPtzSection, kTabHeads);
// Same order as kTabHeads, because the position of a head is used as the index of its page.
constexpr sheet_tab kTabs[] = {
    {"tab_ptzplay_control", ptz_control_page_proc},
    {"tab_ptzplay_onetouch", ptz_onetouch_page_proc},
    {"tab_ptzplay_normal", ptz_normal_page_proc},
};
// With sheet_start::none no page is chosen while the sheet is built, so CreateSheet has to select
// the first one itself.
constexpr property_sheet kSheet{.section = kPtzSection,
                                .key = "tab_ptzplay",
                                .style = kSheetStyle,
                                .at_key = true,
                                .start = sheet_start::none,
                                .untitled_when_missing = true};

constexpr control_row kSettingsRows[] = {
    {"comfig", BUTTON_CLASS_NAME, kPtzSettingsId, kTextButtonStyle}};
constexpr row_table kSettingsTable = row_table_of(kPtzSection, kSettingsRows);

// State of the one panel. A window of 0 means closed, a channel below 1 means none chosen yet.
// InitPanel resets everything but the owner, so a new field starts from its default at each
// opening.
struct Panel {
    HWND window = 0;
    HWND owner = 0; // the live view it was opened over
    int channel = -1;
    int positioning = kPtzPositionNone;
    // While true, Show and Hide do nothing, so messages that arrive during the settings dialog
    // can't bring the panel up over it.
    bool settingsOpen = false;
    // Tenths of a row's width given to its label, read by other files through ptz_label_scale.
    int labelScale = 3;
    // Dragging by the caption.
    bool dragging = false;
    // Cursor position at the press, the window's place at that moment, and the place it would take
    // now. Each move is measured from the first two, so rounding or clamping never adds up.
    POINT press{};
    RECT startRect{};
    RECT dragRect{};
};

Panel g_panel;

int Display() {
    return CurrentDisplayIndex;
}

// Counts analog and IP channels together; without the device's ability record it is 0, which makes
// ptzplay_set_channel refuse every channel.
int ChannelCount() {
    return g_dev_ability ? g_dev_ability->analog_channels + g_dev_ability->ip_channels : 0;
}
int IpChannels() {
    return g_dev_ability ? g_dev_ability->ip_channels : 0;
}

// Stricter than the range test in ptzplay_set_channel: the chooser asks this first, while other
// callers of that function are held only to the channel count.
bool Steerable(int channel) {
    return channel >= 1 && channel <= kLastPtzChannel &&
           channel <= IpChannels() + kChannelRangeSlack;
}

HWND LiveView() {
    return g_panel.owner;
}

// Takes x and width from the caller, since a row is split between label and control, but y, height
// and caption from the layout. A null caption becomes an empty string.
void Text(HWND parent, const ControlResource* r, const char* cls, DWORD style, DWORD exStyle,
          intptr_t id, int x, int w) {
    CreateWindowEx(cls, r->caption ? r->caption : "", style, exStyle, id, x, r->y, w, r->h, parent,
                   0);
}

void CreateChannelRow(HWND panel) {
    const ControlResource* r = layout_record(kPtzSection, "camera");
    if (!r) return;
    // With a row 200 wide and a scale of 4 the label takes 80 and the combo starts 80 further
    // right with the remaining 120. Taking the combo's width by subtraction leaves no gap from
    // integer division.
    const int label = r->w * g_panel.labelScale / 10;
    Text(panel, r, "static", kLabelStyle, 0, kPtzCameraLabelId, r->x, label);
    CreateWindowEx("combobox", "", kComboStyle, kComboExStyle, kPtzChannelComboId, r->x + label,
                   r->y, r->w - label, r->h, panel, 0);
}

void CreateHeadRow(HWND panel) {
    create_rows(panel, kSettingsTable);
    for (const HeadButton& b : kHeadButtons)
        ptz_button(panel, b.key, b.id, kPictureButtonStyle, b.picture, nullptr, nullptr);
}

// Disables the head of the chosen tab and enables the others, which both marks it and stops it
// being clicked again.
void SelectTab(HWND panel, int index) {
    for (int i = 0; i < kTabHeadTable.count; ++i)
        EnableWindow(GetDlgItem(panel, kTabHeads[i].id), i == index ? FALSE : TRUE);
    SendDlgItemMessage(panel, kPageSheetId, SHEET_SET_ACTIVE_INDEX, index, 0);
}

void CreateSheet(HWND panel) {
    for (const control_row& row : kTabHeads) {
        const HWND head = create_row(panel, kTabHeadTable, row);
        // The theme's text colour: the property-sheet background colour these
        // heads once took is as dark as the head itself. The open tab's head is
        // disabled and keeps the dimmed caption that marks it.
        if (head != HWND_INVALID)
            SetWindowElementColorEx(head, WEC_FC_CONTROL_NORMAL,
                                    theme_pixel(HDC_SCREEN, theme_color::text));
    }
    // Selects only when the sheet exists, as SelectTab sends it a message.
    if (build_property_sheet(panel, kSheet, kTabs) != HWND_INVALID) SelectTab(panel, 0);
}

// The combo index is the channel number itself, with no shift; ChannelChosen reads it back the
// same way.
void SelectChannelInCombo(HWND panel, int channel) {
    SendDlgItemMessage(panel, kPtzChannelComboId, COMBO_SET_CUR_INDEX, channel, 0);
}

// After a fresh InitPanel the channel is -1, so the first channel the user has a right to, as
// returned by the fill, becomes current. A channel already set is kept.
void FillChannels(HWND panel) {
    const int first = fill_channel_combo_by_right(panel, kPtzChannelComboId);
    if (g_panel.channel < 1) g_panel.channel = first;
    SelectChannelInCombo(panel, g_panel.channel);
}

// Falls back to 3 when the layout has no such record or its x is zero or negative, so the label
// never shrinks to nothing.
int ReloadLabelScale() {
    const ControlResource* r = layout_record("commons", "zaduv_ctrl_scale");
    return r && r->x > 0 ? r->x : 3;
}

void InitPanel(HWND panel) {
    set_preview_mode(Display(), PREVIEW_MODE_SELECTING);
    // The owner was stored by ptzplay_create before the dialog opened, and has to be carried over
    // the reset or LiveView would return 0.
    const HWND owner = g_panel.owner;
    g_panel = Panel{};
    g_panel.window = panel;
    g_panel.owner = owner;
    // Set before any control is made, because CreateChannelRow divides its row by it. The layout's
    // own scale replaces it only at the end of this function.
    g_panel.labelScale = kPanelLabelScale;
    ptz_forget_bitmaps();
    clear_ptz_drag_direction();
    CreateChannelRow(panel);
    CreateHeadRow(panel);
    CreateSheet(panel);
    // Comes before the page refresh, so that g_panel.channel is already a real choice when the
    // pages are refreshed.
    FillChannels(panel);
    ptz_refresh_pages(panel);
    // The settings button works only on a main output; on an auxiliary display it stays grey.
    EnableWindow(GetDlgItem(panel, kPtzSettingsId), IsAuxOutput(Display()) ? FALSE : TRUE);
    SendMessage(panel, kMsgPtzShowPanel, 0, 0);
    g_panel.labelScale = ReloadLabelScale();
}

void Box(HWND panel, const char* section, const char* key) {
    show_msg_box(panel, section, key, MSGBOX_ICON_INFO);
}

// The channel chooser: a channel the panel cannot steer is refused and the
// previous one comes back.
void ChannelChosen(HWND panel) {
    const int channel =
        static_cast<int>(SendDlgItemMessage(panel, kPtzChannelComboId, COMBO_GET_CUR_INDEX, 0, 0));
    if (Steerable(channel)) {
        ptzplay_set_channel(Display(), channel);
        return;
    }
    // Disabled for as long as the box is up, so no input reaches the panel while it is hidden. The
    // box is shown over the live view for the same reason.
    EnableWindow(panel, FALSE);
    SendMessage(panel, kMsgPtzHidePanel, 0, 0);
    Box(LiveView(), "commons", "chan_not_sup");
    EnableWindow(panel, TRUE);
    // g_panel.channel has not been changed on this path, so it still names the previous channel.
    SelectChannelInCombo(panel, g_panel.channel);
    SendMessage(panel, kMsgPtzShowPanel, 0, 0);
}

// Opens the PTZ settings and brings the panel back in step with what was changed there. When the
// panel was itself opened from the settings, it just closes and so returns to them. The right and
// channel checks come before hiding, so a refusal leaves the panel as it was.
void OpenSettings(HWND panel) {
    if (ptz_open_mode() == kPtzOpenedFromSettings) {
        SendMessage(panel, WMSG_CLOSE, 0, 0);
        return;
    }
    if (!check_user_right(kRightLocalParameters, g_panel.channel)) {
        Box(panel, "commons", "permission");
        return;
    }
    if (!has_available_channel(kChannelPtz)) {
        show_no_channel_box(panel);
        return;
    }
    // Speed and channel are noted now, to tell afterwards whether the settings dialog changed
    // them.
    const int speed = ptzplay_speed();
    const int channel = g_panel.channel;
    // Must be sent before settingsOpen is set, since Hide returns at once while the flag is true;
    // in the same way the flag is cleared before the show message below.
    SendMessage(panel, kMsgPtzHidePanel, 0, 0);
    // The PTZ page of the camera frame, opened on its own.
    g_panel.settingsOpen = true;
    if (const page_descriptor* page = menu_entry_page(kCameraArea, kCameraPtzItem);
        page && page->open_dialog)
        page->open_dialog(LiveView());
    g_panel.settingsOpen = false;
    InvalidateRect(LiveView(), nullptr, TRUE);
    SendMessage(panel, kMsgPtzShowPanel, 0, 0);
    if (ptzplay_speed() != speed) {
        // The speed trackbar sits on the sheet's first page, index 0, not on the panel, so the
        // page's window is fetched first.
        const HWND page =
            static_cast<HWND>(SendDlgItemMessage(panel, kPageSheetId, SHEET_GET_PAGE, 0, 0));
        SendDlgItemMessage(page, kPtzSpeedId, TRACKBAR_SET_POS, ptzplay_speed(), 0);
    }
    ptz_restore_saved_state();
    // Rebuilding the pages is needed only if the current channel changed meanwhile.
    if (g_panel.channel != channel) ptz_refresh_pages(panel);
}

// The panel stays open but hidden, and the mode remains set until ptzplay_end_positioning or Close
// clears it. The mode is stored before hiding, so code run by the hide message already sees it.
void StartPositioning(HWND panel, int mode) {
    clear_ptz_drag_direction();
    g_panel.positioning = mode;
    SendMessage(panel, kMsgPtzHidePanel, 0, 0);
    if (mode == kPtzPositionZoomIn) SetCursorEx(GetSystemCursor(IDC_ZOOM), FALSE);
}

// The control id is in the low word of wParam and the notification code in the high word. Picture
// buttons act on the push, text buttons on the click.
LRESULT Command(HWND panel, WPARAM wParam) {
    const intptr_t id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    switch (id) {
        case kPtzChannelComboId:
            if (code == COMBO_NOTE_CHANGED) ChannelChosen(panel);
            break;
        case kPtzSettingsId:
            if (code == BUTTON_NOTE_CLICKED) OpenSettings(panel);
            break;
        case kPtzZoomInPositionId:
            if (code == BUTTON_NOTE_PUSHED) StartPositioning(panel, kPtzPositionZoomIn);
            break;
        case kPtzLockId:
            if (code == BUTTON_NOTE_PUSHED) StartPositioning(panel, kPtzPositionLock);
            break;
        case kPtzLightId:
            if (code == BUTTON_NOTE_PUSHED)
                ptzplay_toggle_channel_bit(kPtzSetLight, g_panel.channel);
            break;
        case kPtzWiperId:
            if (code == BUTTON_NOTE_PUSHED)
                ptzplay_toggle_channel_bit(kPtzSetWiper, g_panel.channel);
            break;
        // The three ids must be consecutive in the order of the tabs, as the difference from the
        // first one is the page index.
        case kPtzTabControlId:
        case kPtzTabOneTouchId:
        case kPtzTabNormalId:
            if (code == BUTTON_NOTE_CLICKED)
                SelectTab(panel, static_cast<int>(id - kPtzTabControlId));
            break;
        default:
            break;
    }
    return 0;
}

// Panel and status window take turns: the status window is switched with 0 here and with 1 in
// Hide.
void Show(HWND panel) {
    if (g_panel.settingsOpen) return;
    ptzstatus_show(Display(), 0);
    ShowWindow(panel, SW_SHOW);
    SetActiveWindow(panel);
}

void Hide(HWND panel) {
    if (g_panel.settingsOpen) return;
    ShowWindow(panel, SW_HIDE);
    ptzstatus_show(Display(), 1);
    // The hidden panel must not keep the input, so the live view becomes active.
    SetActiveWindow(LiveView());
}

LRESULT Key(int key) {
    // The live view's digit keys choose a channel even while the panel is open.
    if (is_digit_key(key)) {
        preview_on_key(Display(), LiveView(), key);
        return 0;
    }
    // Any key that is not a digit abandons a channel number that was partly typed.
    digit_entry_reset(LiveView());
    return 0;
}

// ---- Dragging by the caption: the panel follows when the button comes up
// more than a threshold away, always inside the screen.
void StartDrag(HWND panel) {
    // Capture keeps the moves and the button release coming here even when the cursor leaves the
    // panel.
    SetCapture(panel);
    SetCursorEx(GetSystemCursor(IDC_MOVE), FALSE);
    GetCursorPos(&g_panel.press);
    GetWindowRect(panel, &g_panel.startRect);
    g_panel.dragRect = g_panel.startRect;
    g_panel.dragging = true;
}

// Only works out the target rectangle; the window itself moves in EndDrag.
void TrackDrag() {
    POINT now{};
    GetCursorPos(&now);
    int sw = 1024, sh = 768;
    GetScreenExtentEx(Display(), &sw, &sh);
    const RECT& s = g_panel.startRect;
    const int w = s.right - s.left, h = s.bottom - s.top;
    // On a screen 1024 wide, a panel 300 wide that starts at 600 and is dragged 200 right would
    // reach 800, and is held at 724. The inner max keeps the upper bound from going below 0 for a
    // panel larger than the screen, which std::clamp does not allow.
    const int x = std::clamp(s.left + now.x - g_panel.press.x, 0, std::max(0, sw - w));
    const int y = std::clamp(s.top + now.y - g_panel.press.y, 0, std::max(0, sh - h));
    g_panel.dragRect = RECT{x, y, x + w, y + h};
}

void EndDrag(HWND panel) {
    // Takes the release position into account, even if no move message came just before it.
    TrackDrag();
    g_panel.dragging = false;
    ReleaseCapture();
    SetCursorEx(GetDefaultCursor(), FALSE);
    const RECT& d = g_panel.dragRect;
    const RECT& s = g_panel.startRect;
    // Passing the threshold on one axis is enough, and then both coordinates are applied. A
    // smaller shift leaves the panel where it was, so a plain click on the caption doesn't nudge
    // it.
    if (std::abs(d.left - s.left) > kPtzPanelMoveThreshold ||
        std::abs(d.top - s.top) > kPtzPanelMoveThreshold)
        MoveWindow(panel, d.left, d.top, d.right - d.left, d.bottom - d.top, TRUE);
}

// Ends the dialog and gives the display back to the live view. The display and the open mode are
// read once at the top, because they are still needed after EndDialog.
void Close(HWND panel) {
    const int display = Display();
    const int mode = ptz_open_mode();
    if (mode == kPtzOpenedFromLiveView)
        revalidate_display_login(display, display_state_of(display).user_handle);
    set_preview_mode(display, PREVIEW_MODE_LIVE);
    g_panel.positioning = kPtzPositionNone;
    SetCursorEx(GetDefaultCursor(), FALSE);
    // Cleared before the status window closes, so get_ptz_panel_window and ptzplay_set_channel
    // already treat the panel as gone.
    g_panel.window = 0;
    KillTimer(panel, kDigitEntryTimer);
    EndDialog(panel, 0);
    ptzstatus_close(display);
    // When the panel came from the settings, the live view's quick menu flag is left alone and no
    // repaint is asked for.
    if (mode != kPtzOpenedFromSettings) {
        live_view_state_of(display).quick_menu_shown = 0;
        InvalidateRect(LiveView(), nullptr, TRUE);
    }
}

// Paints with the caller's DC if there is one, otherwise with its own, and releases only its own.
// Without a clip rectangle the whole client area is filled.
void EraseBackground(HWND panel, HDC given, const RECT* clip) {
    const HDC dc = given ? given : GetClientDC(panel);
    if (dc == HDC_INVALID) return;
    RECT rc;
    GetClientRect(panel, &rc);
    // The rectangle to erase comes in screen coordinates.
    if (clip) {
        rc = *clip;
        // Converts the two corners separately, as ScreenToClient takes one point at a time.
        ScreenToClient(panel, &rc.left, &rc.top);
        ScreenToClient(panel, &rc.right, &rc.bottom);
    }
    SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, theme_pixel(dc, theme_color::ptz_panel));
    FillBox(dc, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
    if (!given) ReleaseDC(dc);
}

constexpr window_tail kTail{window_kind::modal_dialog, EraseBackground};

// Messages that are not fully handled fall through to window_tail_proc, which also gets
// EraseBackground through kTail. A caption press outside HIT_CAPTION and mouse moves without a
// drag go that way.
LRESULT PanelProc(HWND panel, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_INIT_DIALOG:
            InitPanel(panel);
            return 1;
        case WMSG_COMMAND:
            return Command(panel, wParam);
        case kMsgPtzShowPanel:
            Show(panel);
            return 0;
        case kMsgPtzHidePanel:
            Hide(panel);
            return 0;
        case kMsgPtzThirdPositioning:
            StartPositioning(panel, kPtzPositionThird);
            return 0;
        case WMSG_KEY_DOWN:
            return Key(LOWORD(wParam));
        case WMSG_TIMER:
            if (static_cast<int>(wParam) == kDigitEntryTimer) {
                KillTimer(panel, kDigitEntryTimer);
                digit_entry_reset(panel);
            }
            return 0;
        case WMSG_NC_LBUTTON_DOWN:
            if (static_cast<int>(wParam) == HIT_CAPTION) {
                StartDrag(panel);
                return 0;
            }
            break;
        // Client and non-client forms are both taken, since a drag starts on the caption but may
        // go on over either area.
        case WMSG_MOUSE_MOVE:
        case WMSG_NC_MOUSE_MOVE:
            if (g_panel.dragging) {
                TrackDrag();
                return 0;
            }
            break;
        case WMSG_LBUTTON_UP:
        case WMSG_NC_LBUTTON_UP:
            if (g_panel.dragging) {
                EndDrag(panel);
                return 0;
            }
            break;
        case WMSG_CLOSE:
            Close(panel);
            return 0;
        default:
            break;
    }
    return window_tail_proc(kTail, panel, message, wParam, lParam);
}

} // namespace

int ptz_label_scale(void) {
    return g_panel.labelScale;
}

int ptzplay_channel(void) {
    return g_panel.channel;
}

int ptzplay_positioning_mode(void) {
    return g_panel.positioning;
}

// Returns 1 if a positioning mode was active and is now ended, 0 if there was none. The range test
// relies on the mode values lying between kPtzPositionZoomIn and kPtzPositionThird. It does not
// show the panel again; the caller must see to that.
int ptzplay_end_positioning(void) {
    if (g_panel.positioning < kPtzPositionZoomIn || g_panel.positioning > kPtzPositionThird)
        return 0;
    g_panel.positioning = kPtzPositionNone;
    return 1;
}

extern "C" {

// Runs the panel modally, so it returns only after Close has ended the dialog.
int ptzplay_create(HWND parent) {
    DialogTemplate t{};
    t.dwStyle = kPanelStyle;
    t.caption = "";
    // Has to be set before the dialog starts, because InitPanel runs inside that call and keeps
    // only this field.
    g_panel.owner = parent;
    if (const ControlResource* r = layout_record(kPtzSection, "win_ptzplay")) {
        t.caption = r->caption ? r->caption : "";
        t.x = r->x;
        t.y = r->y;
        t.w = r->w;
        t.h = r->h;
    }
    return DialogBoxIndirectParam(&t, parent, PanelProc, 0);
}

// Makes a channel current, from the chooser or from outside. Returns -1 and changes nothing for a
// number outside 1 to ChannelCount. The combo and pages are updated only while the panel is open;
// the display context is refreshed either way.
int ptzplay_set_channel(int display, int channel) {
    if (channel < 1 || channel > ChannelCount()) return -1;
    g_panel.channel = channel;
    if (g_panel.window) {
        SelectChannelInCombo(g_panel.window, channel);
        ptz_refresh_pages(g_panel.window);
    }
    refresh_display_context(display);
    return 0;
}

void ptzplay_on_key(HWND panel, int key) {
    (void)panel;
    Key(key);
}

// Gives 0, not HWND_INVALID, when no panel is open. A panel hidden for positioning still counts as
// open.
HWND get_ptz_panel_window(void) {
    return g_panel.window;
}

} // extern "C"
