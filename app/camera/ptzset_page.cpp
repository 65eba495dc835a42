/*
 * Lets the user set up pan-tilt-zoom for one channel, as a menu page or as a modal dialog. Both
 * forms build the same property sheet, whose one tab loads the state, creates the controls, fills
 * the channel list and refreshes itself, in that order. Commands go through OnCommand to small
 * functions that share g_state, which holds the windows, channel, speed and pictures. The form
 * must be set before the sheet is built, because the starting channel and speed depend on it. The
 * menu form can also hide itself, run the live PTZ panel and take over the speed chosen there.
 */
#include "app/camera/ptzset_page.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "app/camera/camera_device.h"
#include "app/camera/camera_menu.h"
#include "app/camera/ptz_panel.h"
#include "app/camera/ptzset_serial.h"
#include "app/common/channel_names.h"
#include "app/common/control_rows.h"
#include "app/common/foot_buttons.h"
#include "app/common/labelled_controls.h"
#include "app/common/layout.h"
#include "app/common/message_box.h"
#include "app/common/modal_dialog.h"
#include "app/common/page_background.h"
#include "app/common/property_sheet.h"
#include "app/common/rights.h"
#include "app/common/window_tail.h"
#include "app/core/display_state.h"
#include "app/core/login.h"
#include "app/core/quick_menu.h"
#include "app/core/riskpasswd_dialog.h"
#include "app/core/status_windows.h"
#include "app/core/menu_frame.h"
#include "app/core/video_area.h"
#include "base/display_model.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/edit.h"
#include "ov/ctrl/propsheet.h"
#include "ov/ctrl/static.h"
#include "ov/ctrl/trackbar.h"
#include "ov/cursor.h"
#include "ov/dc.h"
#include "ov/dialog.h"
#include "ov/framedraw.h"
#include "ov/input.h"
#include "ov/keyboard.h"
#include "ov/preview.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/resource.h"
#include "ov/sysres.h"
#include "ov/window.h"

namespace {

constexpr DWORD kShown = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kScaled = WEXSTYLE_SCALE_X | WEXSTYLE_SCALE_W;
// All four corners, for a control that is not joined to a neighbour.
constexpr DWORD kAlone = kScaled | WEXSTYLE_CORNER_TOP_LEFT | WEXSTYLE_CORNER_BOTTOM_LEFT |
                         WEXSTYLE_CORNER_TOP_RIGHT | WEXSTYLE_CORNER_BOTTOM_RIGHT;
constexpr DWORD kComboStyle = kShown | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;
constexpr DWORD kButtonStyle = kShown | BUTTON_STYLE_AUTOSIZE;
constexpr DWORD kDigitsStyle = kShown | EDIT_STYLE_DIGITS;
constexpr DWORD kGroupStyle = kShown | STATIC_TYPE_LEFT;
constexpr DWORD kStripStyle = kShown | STATIC_TYPE_CENTER;
constexpr DWORD kPadStyle = kShown | BUTTON_STYLE_NOTIFY | BUTTON_TYPE_IMAGE;
constexpr DWORD kSpeedStyle = kShown | TRACKBAR_STYLE_NOTIFY;
constexpr DWORD kSheetStyle = WSTYLE_VISIBLE | SHEET_STYLE_SCROLL_TABS;
// The speed the menu form starts with; the dialog form takes the live panel's speed instead.
constexpr int kMenuSpeed = 4;
constexpr int kMinSpeed = 1;
constexpr int kMaxSpeed = 7;
// Presets the simulated recorder keeps: none, so no number passes.
constexpr int kPresetLimit = -1;
constexpr int kPresetDigits = 3;
constexpr int kPresetText = 64;
// Bound of the display index into ptz_entry_flag, tested before each access.
constexpr int kDisplays = 4;
constexpr int kChannelKindPtz = 3;
constexpr DWORD kViewFrameCorners = WEXSTYLE_CORNER_TOP_LEFT | WEXSTYLE_CORNER_BOTTOM_LEFT |
                                    WEXSTYLE_CORNER_TOP_RIGHT | WEXSTYLE_CORNER_BOTTOM_RIGHT;

// Labelled and Plain differ in the last value: true here, left at its default in Plain. Plain also
// goes without the corner flags.
constexpr control_row Labelled(const char* key, const char* cls, intptr_t id, DWORD style,
                               DWORD ex = kAlone) {
    return control_row{key, cls, id, style, ex, true};
}
constexpr control_row Plain(const char* key, const char* cls, intptr_t id, DWORD style) {
    return control_row{key, cls, id, style, kScaled};
}

// In the order the arrow keys walk.
const control_row kRows[] = {
    foot_button("ptz", kPtzsetLiveId, kFootButtonStyle),
    foot_button("back", kPtzsetBackId, kFootButtonStyle),
    Labelled("ptzcamera", COMBOBOX_CLASS_NAME, kPtzsetChannelId, kComboStyle,
             COMBO_EX_FILTER | kAlone),
    Labelled("preset_no", EDIT_CLASS_NAME, kPtzsetPresetNoId, kDigitsStyle),
    Plain("preset_set", BUTTON_CLASS_NAME, kPtzsetPresetSetId, kButtonStyle),
    Plain("preset_clear", BUTTON_CLASS_NAME, kPtzsetPresetClearId, kButtonStyle),
    Plain("preset_clearall", BUTTON_CLASS_NAME, kPtzsetPresetClearAllId, kButtonStyle),
    Plain("preset_call", BUTTON_CLASS_NAME, kPtzsetPresetCallId, kButtonStyle),
    Labelled("patrol_no", COMBOBOX_CLASS_NAME, kPtzsetPatrolNoId, kComboStyle),
    Plain("patrol_set", BUTTON_CLASS_NAME, kPtzsetPatrolSetId, kButtonStyle),
    Plain("patrol_clear", BUTTON_CLASS_NAME, kPtzsetPatrolClearId, kButtonStyle),
    Plain("patrol_clearall", BUTTON_CLASS_NAME, kPtzsetPatrolClearAllId, kButtonStyle),
    Plain("patrol_call", BUTTON_CLASS_NAME, kPtzsetPatrolCallId, kButtonStyle),
    Labelled("pattern_no", COMBOBOX_CLASS_NAME, kPtzsetPatternNoId, kComboStyle),
    Plain("pattern_start", BUTTON_CLASS_NAME, kPtzsetPatternStartId, kButtonStyle),
    Plain("pattern_stop", BUTTON_CLASS_NAME, kPtzsetPatternStopId, kButtonStyle),
    Plain("pattern_clearall", BUTTON_CLASS_NAME, kPtzsetPatternClearAllId, kButtonStyle),
    Plain("area_scan", STATIC_CLASS_NAME, kPtzsetScanLabelId, kGroupStyle),
    Plain("area_left", BUTTON_CLASS_NAME, kPtzsetScanLeftId, kButtonStyle),
    Plain("area_right", BUTTON_CLASS_NAME, kPtzsetScanRightId, kButtonStyle),
    Plain("485set", BUTTON_CLASS_NAME, kPtzsetSerialId, kButtonStyle),
};
constexpr row_table kTable = row_table_of(kPtzsetSection, kRows);
// The control area (the strips, the pad and the speed row) is placed by the
// page itself: at its design place moved by the area's offset.
constexpr const char* kStripKeys[] = {"zoom", "focus", "iris"};
// The labels of the rows up to the channel combo on a small main output.
constexpr int kSmallOutputShare = 3;

// The pad, zoom, focus and iris buttons: their face and background.
struct PadButton {
    const char* key;
    intptr_t id;
    const char* face;
    const char* bg;
    const char* hover;
};
// Each picture named here must also stand in kPictures, since Picture() searches that list alone
// and gives null for another name. A button whose face is missing gets no backgrounds either.
constexpr PadButton kPad[] = {
    {"lefttop", 256, "lefttop_bmp", "direction_bg", "direction_bg_hover"},
    {"top", 257, "top_bmp", "direction_bg", "direction_bg_hover"},
    {"righttop", 258, "righttop_bmp", "direction_bg", "direction_bg_hover"},
    {"zoomadd", 259, "zoomadd_bmp", "left_bg", "left_bg_hover"},
    {"zoomduce", 261, "zoomduce_bmp", "right_bg", "right_bg_hover"},
    {"left", 262, "left_bmp", "direction_bg", "direction_bg_hover"},
    {"auto", kPtzsetAutoId, "auto_bmp", "direction_bg", "direction_bg_hover"},
    {"right", 264, "right_bmp", "direction_bg", "direction_bg_hover"},
    {"focusadd", 265, "focusadd_bmp", "left_bg", "left_bg_hover"},
    {"focusduce", 267, "focusduce_bmp", "right_bg", "right_bg_hover"},
    {"leftbottom", 268, "leftbottom_bmp", "direction_bg", "direction_bg_hover"},
    {"bottom", 269, "bottom_bmp", "direction_bg", "direction_bg_hover"},
    {"rightbottom", 270, "rightbottom_bmp", "direction_bg", "direction_bg_hover"},
    {"irisadd", 271, "irisadd_bmp", "left_bg", "left_bg_hover"},
    {"irisduce", 273, "irisduce_bmp", "right_bg", "right_bg_hover"},
};
// Every picture the page loads when it starts.
constexpr const char* kPictures[] = {
    "direction_bg",    "direction_bg_hover", "left_bg",        "left_bg_hover",
    "middle_bg",       "middle_bg_hover",    "right_bg",       "right_bg_hover",
    "ptzset_bg",       "ptzset_bg_hover",    "lefttop_bmp",    "top_bmp",
    "righttop_bmp",    "zoomadd_bmp",        "zoom_bmp",       "zoomduce_bmp",
    "left_bmp",        "auto_bmp",           "right_bmp",      "focusadd_bmp",
    "focus_bmp",       "focusduce_bmp",      "leftbottom_bmp", "bottom_bmp",
    "rightbottom_bmp", "irisadd_bmp",        "iris_bmp",       "irisduce_bmp",
};
// Sizes the picture array in the state, so a name added to the list gets its slot by itself.
constexpr int kPictureCount = static_cast<int>(std::size(kPictures));
// Runs parallel to kStripKeys: 512 is zoom, 513 focus and 514 iris. Erase finds the labels by the
// same ids when it paints the strip picture.
constexpr intptr_t kStripIds[] = {512, 513, 514};

// One instance serves both forms and is not reset when the window closes, so the channel and speed
// can still be asked for afterwards. Only the two window handles are dropped then.
struct ptzset_state {
    // True for the menu page, false for the dialog. InitState, FillChannels and Refresh branch on
    // it, so CreatePage and OpenDialog set it before the sheet is built.
    bool menu_form = true;
    HWND window = HWND_INVALID; // the page or the dialog
    // The sheet's page and parent of the controls; Item() looks every control up in it.
    HWND tab = HWND_INVALID;
    // Counted from 1. SelectChannel and HasBuffer refuse a value outside 1 to
    // ptzset_channel_count().
    int channel = 0;
    int speed = kMenuSpeed;
    // Empty until InitState fills it in; Paint publishes it only when it has a width.
    RECT video{0, 0, 0, 0};
    // Slot i belongs to kPictures[i]; a slot without pixels counts as missing.
    Bitmap pictures[kPictureCount]{};
};

ptzset_state g_state;

int Display() {
    return CurrentDisplayIndex;
}

// Searches the list by name. A name that is not listed and a picture that did not load look the
// same to the caller: both give null.
Bitmap* Picture(const char* name) {
    for (int i = 0; i < kPictureCount; ++i)
        if (std::strcmp(kPictures[i], name) == 0)
            return g_state.pictures[i].bits ? &g_state.pictures[i] : nullptr;
    return nullptr;
}

// Turns any missing control into HWND_INVALID, so that callers have one value to test.
HWND Item(intptr_t id) {
    const HWND h = GetDlgItem(g_state.tab, id);
    return IsWindow(h) ? h : HWND_INVALID;
}

void Enable(intptr_t id, bool on) {
    // A control that was not created is skipped, which lets ResetOperations run over whole ranges
    // of ids without asking which of them exist.
    if (Item(id) != HWND_INVALID) SendMessage(Item(id), WMSG_ENABLE, on ? 1 : 0, 0);
}

void Cursor(int index) {
    SetCursorEx(GetSystemCursor(index), FALSE);
}

// ---- Building.

// A background narrower or lower than the face is refused by the toolkit,
// which says so; the button then has none.
void MakePadButton(HWND tab, const PadButton& p, POINT offset) {
    const ControlResource* r = layout_record(kPtzsetSection, p.key);
    if (!r) return;
    Bitmap* face = Picture(p.face);
    // The button keeps its designed size; only its place moves by the area's offset, the same one
    // the strips and the speed row get.
    const HWND b = CreateWindowEx(BUTTON_CLASS_NAME, r->caption ? r->caption : "", kPadStyle, 0,
                                  p.id, r->x + offset.x, r->y + offset.y, r->w, r->h, tab,
                                  reinterpret_cast<uintptr_t>(face));
    // The backgrounds are set together with the face, so a button without a face is left as
    // created.
    if (b == HWND_INVALID || !face) return;
    SetWindowStateBitmaps(b, face, Picture(p.bg), BUTTON_IMAGES_NORMAL);
    SetWindowStateBitmaps(b, face, Picture(p.hover), BUTTON_IMAGES_HILITE);
    SetWindowStateBitmaps(b, face, Picture(p.bg), BUTTON_IMAGES_DISABLED);
}

void InitState(HWND tab) {
    for (int i = 0; i < kPictureCount; ++i)
        layout_bitmap(kPtzsetSection, kPictures[i], &g_state.pictures[i]);
    g_state.video = page_video_view(kPtzsetSection, "viewpos", Display());
    // In the menu form the auto bits stay empty after this. In the dialog form the loop below
    // overwrites them with the live panel's.
    ptzset_clear_auto();
    if (g_state.menu_form) {
        g_state.speed = kMenuSpeed;
    } else {
        // The dialog carries on where the live panel stands, with its speed and its auto bits,
        // while the menu form starts afresh at speed 4. ptzplay_channel_bit answers false for a
        // channel outside its own range, so the loop needs no check of its own.
        g_state.speed = ptzplay_speed();
        for (int c = 1; c <= kPtzChannelBits; ++c)
            ptzset_set_auto(c, ptzplay_channel_bit(kPtzSetAuto, c));
    }
}

// On a small main output the channel row's label takes three tenths, the
// rows after it the small output's share.
int LabelShare(HWND, const control_row& row) {
    // Zero means no share of its own: CreateSpeedRow then uses the plain labelled control. The
    // window parameter is not needed here, but the function is also handed to create_rows, which
    // sets the signature.
    if (!IsAuxOutput(MainDisplayIndex)) return 0;
    return row.id == kPtzsetChannelId ? kSmallOutputShare : small_output_label_share();
}

// The zoom, focus and iris labels: as wide as the widest of their captions
// (never narrower than designed), cut so that the strip picture beside them
// stays inside the control frame. The width they grew by.
int CreateStrips(HWND tab, POINT offset) {
    // Two passes are needed. The common width is known only after the last caption has been
    // measured, so the labels are first made at their designed width and resized in the second
    // loop.
    HWND labels[std::size(kStripKeys)] = {};
    int widest = 0;
    for (size_t i = 0; i < std::size(kStripKeys); ++i) {
        const ControlResource* r = layout_record(kPtzsetSection, kStripKeys[i]);
        if (!r) continue;
        labels[i] =
            CreateWindowEx(STATIC_CLASS_NAME, r->caption ? r->caption : "", kStripStyle, 0,
                           kStripIds[i], r->x + offset.x, r->y + offset.y, r->w, r->h, tab, 0);
        if (labels[i] == HWND_INVALID) continue;
        // Stays zero for a label without a caption, which then has no say in the common width.
        SIZE extent{0, 0};
        if (r->caption)
            ControlTextExtent(labels[i], r->caption, static_cast<int>(std::strlen(r->caption)),
                              &extent);
        widest = std::max(widest, static_cast<int>(extent.cx));
    }
    // INT_MAX stands for no frame: without a frame record the widths are not cut.
    int frameRight = INT_MAX;
    if (const ControlResource* f = layout_record(kPtzsetSection, "ctrlbtn_rect")) {
        int fx = f->x, fw = f->w;
        // Only the horizontal part is scaled, because just the frame's right edge is wanted.
        ScaleDesignX(&fx, &fw, Display());
        frameRight = fx + fw;
    }
    const Bitmap* strip = Picture("middle_bg");
    const int stripWidth = strip ? static_cast<int>(strip->width) : 0;
    int extra = 0;
    for (size_t i = 0; i < std::size(kStripKeys); ++i) {
        const ControlResource* r = layout_record(kPtzsetSection, kStripKeys[i]);
        if (!r || labels[i] == HWND_INVALID) continue;
        const int left = r->x + offset.x;
        // With captions 60, 85 and 70 wide and labels designed at 72, each label becomes 85 wide
        // as long as the frame leaves room for it and the strip picture.
        const int width = ptzset_strip_width(widest, r->w, left, stripWidth, frameRight);
        MoveWindow(labels[i], left, r->y + offset.y, width, r->h, FALSE);
        // Only the zoom label's growth is passed on: 85 - 72 = 13 in the example above. It is
        // negative when the frame cut the label below its designed width, and 0 when there is no
        // zoom label.
        if (i == 0) extra = width - r->w;
    }
    return extra;
}

// The speed label and bar: their designed row, wider by what the zoom label
// grew.
void CreateSpeedRow(HWND tab, POINT offset, int extra) {
    const ControlResource* r = layout_record(kPtzsetSection, "ptzspeed");
    if (!r) return;
    // Not a row of the table; it is put together here so that LabelShare can judge it like one. As
    // it is not the channel row, it gets the small output's share there.
    const control_row row =
        Labelled("ptzspeed", TRACKBAR_CLASS_NAME, kPtzsetSpeedId, kSpeedStyle, kViewFrameCorners);
    const int share = LabelShare(tab, row);
    const char* caption = r->caption ? r->caption : "";
    // A row designed at 200 becomes 213 with 13 extra. The growth can be negative, so the width is
    // held at 0 or above.
    const int width = std::max(0, r->w + extra);
    if (share > 0)
        create_labelled_control_share(row.class_name, caption, row.style, row.ex_style, row.id,
                                      r->x + offset.x, r->y + offset.y, width, r->h, tab, 0, share);
    else
        create_labelled_control(row.class_name, caption, row.style, row.ex_style, row.id,
                                r->x + offset.x, r->y + offset.y, width, r->h, tab, 0);
}

void CreateControls(HWND tab) {
    // The table's rows are made first, then the strips, whose growth the speed row needs, so
    // CreateSpeedRow has to come after CreateStrips. The offset is computed once and moves the
    // strips, the pad and the speed row together.
    row_creation how;
    how.label_share = LabelShare;
    create_rows(tab, kTable, how);
    // Keeps a typed number at three digits, well within the buffer PresetPasses reads it into.
    SendMessage(Item(kPtzsetPresetNoId), EDIT_LIMIT_TEXT, kPresetDigits, 0);
    const POINT offset = ptzset_control_offset(Display());
    const int extra = CreateStrips(tab, offset);
    for (const PadButton& p : kPad)
        MakePadButton(tab, p, offset);
    CreateSpeedRow(tab, offset, extra);
}

// Presets, patrols and patterns need the device: every operation stays off
// once a channel is chosen; the linear scan follows the head's capability.
void ResetOperations(int channel) {
    if (Item(kPtzsetPresetNoId) != HWND_INVALID) {
        // The field is switched on, emptied and then handed to enable_labelled_control with 0. The
        // two combos below go through the same steps: on, emptied, off.
        Enable(kPtzsetPresetNoId, true);
        SetWindowText(Item(kPtzsetPresetNoId), "");
        enable_labelled_control(g_state.tab, kPtzsetPresetNoId, 0);
    }
    // This loop and the two like it below walk from the first id of a group to the last. An id
    // added inside such a range is switched off along with it.
    for (intptr_t id = kPtzsetPresetSetId; id <= kPtzsetPresetCallId; ++id)
        Enable(id, false);
    for (intptr_t combo : {intptr_t{kPtzsetPatrolNoId}, intptr_t{kPtzsetPatternNoId}}) {
        if (Item(combo) == HWND_INVALID) continue;
        Enable(combo, true);
        SendMessage(Item(combo), COMBO_RESET_ITEMS, 0, 0);
        Enable(combo, false);
    }
    for (intptr_t id = kPtzsetPatrolSetId; id <= kPtzsetPatrolCallId; ++id)
        Enable(id, false);
    for (intptr_t id = kPtzsetPatternStartId; id <= kPtzsetPatternClearAllId; ++id)
        Enable(id, false);
    // Starts out zeroed, so if the device fills nothing in, the scan buttons end up off.
    ptz_capability capability{};
    get_display_context(Display());
    camera_pages_device().read_ptz_capability(channel, &capability);
    const bool scan = (capability.functions & SIM_PTZ_LINEAR_SCAN) != 0;
    Enable(kPtzsetScanLeftId, scan);
    Enable(kPtzsetScanRightId, scan);
}

void SelectChannel(int channel) {
    // A channel outside the range, such as 0 when there is none to choose, leaves the controls as
    // they are. The channel is not stored here; callers keep g_state.channel up to date
    // themselves.
    if (channel < 1 || channel > ptzset_channel_count()) return;
    ResetOperations(channel);
}

void FillChannels(HWND tab) {
    g_state.channel = fill_channel_combo_by_right(tab, kPtzsetChannelId);
    // The dialog form prefers the channel the live panel is on, provided that one is chosen there
    // and a channel of the PTZ kind is available. Otherwise the channel picked while the combo was
    // filled stays.
    if (!g_state.menu_form && has_available_channel(kChannelKindPtz) && ptzplay_channel() > 0)
        g_state.channel = ptzplay_channel();
    // The channel number itself serves as the combo index, with no shift by one; ChangeChannel
    // reads it back the same way.
    SendMessage(Item(kPtzsetChannelId), COMBO_SET_CUR_INDEX, static_cast<WPARAM>(g_state.channel),
                0);
    // Set before Refresh sends the position, so that the bar already has its 1 to 7 scale.
    SendMessage(Item(kPtzsetSpeedId), TRACKBAR_SET_RANGE, kMinSpeed, kMaxSpeed);
}

void Refresh() {
    // Runs when the tab starts and again when the live panel has closed. The button that leads to
    // the live panel is shown in the menu form only.
    SelectChannel(g_state.channel);
    SendMessage(Item(kPtzsetSpeedId), TRACKBAR_SET_POS, static_cast<WPARAM>(g_state.speed), 0);
    if (Item(kPtzsetLiveId) != HWND_INVALID)
        ShowWindow(Item(kPtzsetLiveId), g_state.menu_form ? SW_SHOW : SW_HIDE);
}

// ---- Commands.

void ChangeChannel(int code) {
    if (code != COMBO_NOTE_CHANGED) return;
    const int chosen =
        static_cast<int>(SendMessage(Item(kPtzsetChannelId), COMBO_GET_CUR_INDEX, 0, 0));
    // The check is given both the chosen and the old channel, so g_state.channel may change only
    // after it. When the choice is refused, the page goes on working with the old channel.
    if (!check_channel_supported(g_state.tab, kPtzsetChannelId, chosen, g_state.channel,
                                 kChannelKindPtz))
        return;
    g_state.channel = chosen;
    SelectChannel(chosen);
}

// A preset number in 1 .. the recorder's limit passes; none does here, and
// the range box stays away for an empty range: the field takes the focus.
bool PresetPasses() {
    char text[kPresetText] = {};
    GetWindowText(Item(kPtzsetPresetNoId), text, sizeof text);
    // An empty field reads as 0 and fails the lower bound like any other number below 1.
    const int n = std::atoi(text);
    if (n >= 1 && n <= kPresetLimit) return true;
    // An empty range (no preset at all) has nothing to tell.
    if (kPresetLimit >= 1)
        show_range_error_box(g_state.tab, kPtzsetSection, "preset_no", 1,
                             static_cast<uint32_t>(kPresetLimit));
    if (Item(kPtzsetPresetNoId) != HWND_INVALID) SetFocusChild(Item(kPtzsetPresetNoId));
    return false;
}

void Busy() {
    Cursor(IDC_WAIT);
    Cursor(IDC_ARROW);
}

void AskThenBusy(const char* key) {
    // The key names the question in the page's layout section; any answer other than yes ends the
    // step.
    if (ask_yes_no(g_state.tab, kPtzsetSection, key) == MSGBOX_RESULT_YES) Busy();
}

bool HasBuffer() {
    // The range is tested first, so the buffer is asked for only with a channel that exists. With
    // 16 analog and 8 IP channels, 24 goes on to the buffer test and 25 stops here.
    return g_state.channel >= 1 && g_state.channel <= ptzset_channel_count() &&
           ptzset_channel_buffer(g_state.channel);
}

void PatrolClear() {
    if (!HasBuffer()) return;
    // The wait cursor is put up only after the buffer test, whose early return would otherwise
    // leave it on screen. A return added between here and the last line would do the same.
    Cursor(IDC_WAIT);
    const int n = static_cast<int>(SendMessage(Item(kPtzsetPatrolNoId), COMBO_GET_CUR_INDEX, 0, 0));
    ptzset_clear_patrol(g_state.channel, n);
    Cursor(IDC_ARROW);
}

HWND Frame() {
    // The camera menu's frame around the page. It need not exist, so the callers test it with
    // IsWindow before they use it.
    return cameramenu_state.frame;
}

void OpenSerial() {
    ptz_serial_config before{}, after{};
    get_display_context(Display());
    // Read before and after the dialog so that the two can be compared: the operations are reset
    // only when the protocol has changed, and other serial settings leave the page as it is.
    camera_pages_device().read_serial(g_state.channel, &before);
    const HWND frame = Frame();
    // Keeps the menu around the page from taking input while the serial dialog is up; it is
    // enabled again as soon as the dialog returns.
    if (IsWindow(frame)) EnableWindow(frame, FALSE);
    ptzset_serial_create(g_state.tab, g_state.channel);
    if (IsWindow(frame)) EnableWindow(frame, TRUE);
    camera_pages_device().read_serial(g_state.channel, &after);
    if (before.protocol != after.protocol) ResetOperations(g_state.channel);
}

// Who is logged in: a missing user record sends the user through the
// risky-password dialog first.
int (*g_userRecordMissing)() = is_user_record_missing;

// Nobody logged in: the login; a user without a record: the risky-password
// dialog, whose close-all ends the step. True when the step may go on.
bool LoggedIn() {
    // When nobody is logged in the login alone decides, and the question about the user record is
    // not asked in this call.
    if (is_logged_out()) return ensure_login(g_state.window) != 0;
    // The query runs first, so the dialog opens only for a missing record. Any result other than
    // close-all lets the step go on.
    return !(g_userRecordMissing() &&
             riskpasswd_open(g_state.window, kRiskWeakUserPassword) == CLOSE_ALL_CODE);
}

// The live-view PTZ panel in place of the page, then back.
void OpenLiveControl() {
    // Read once, so that the calls below which take it mean the same display even if the current
    // one changes while the panel runs.
    const int display = Display();
    if (!LoggedIn()) return;
    // Checked for the chosen channel before anything is hidden, so a refusal leaves the page on
    // screen with its message.
    if (!check_user_right(kRightLocalPtz, g_state.channel)) {
        show_msg_box(g_state.tab, "commons", "permission", kMsgBoxInfo);
        return;
    }
    const HWND frame = Frame();
    ShowWindow(g_state.window, SW_HIDE);
    if (IsWindow(frame)) ShowWindow(frame, SW_HIDE);
    set_preview_mode(display, PREVIEW_MODE_SELECTING);
    // Mode and channel must be in place before ptzplay_create. The panel's control page reads the
    // mode while it is built and, opened from here, restores the saved auto set instead of setting
    // the speed back to 4.
    ptzplay_set_open_mode(display, kPtzOpenedFromSettings);
    ptzplay_set_channel(display, g_state.channel);
    // The panel runs over the display's quick menu, made (and hidden at
    // once) when the live view has not made it yet.
    const HWND preview = GetPreviewWindow(display);
    if (!IsWindow(get_left_menu_window(display))) {
        const HWND quick = leftmenu_open(preview, display);
        if (IsWindow(quick)) ShowWindow(quick, SW_HIDE);
    }
    // Asked for again, because opening the quick menu above may have failed. Without one, the
    // window hosting the frame carries the panel, or the page's own host when there is no frame.
    const HWND quick = get_left_menu_window(display);
    const HWND host =
        IsWindow(quick) ? quick : GetHosting(IsWindow(frame) ? frame : g_state.window);
    // The preview takes input only while the panel is up. ptzplay_create comes back when the panel
    // has closed, and the lines after it undo the steps before it.
    if (IsWindow(preview)) EnableWindow(preview, TRUE);
    ptzstatus_create(display, preview);
    ptzplay_create(host);
    if (IsWindow(preview)) EnableWindow(preview, FALSE);
    if (IsWindow(frame)) ShowWindow(frame, SW_SHOW);
    ShowWindow(g_state.window, SW_SHOW);
    Refresh();
    // Refresh has just put the page's old speed on the bar. If the panel was left at another one,
    // say 6 instead of 4, it is taken over here and the bar moves to 6.
    if (ptzplay_speed() != g_state.speed) {
        g_state.speed = ptzplay_speed();
        SendMessage(Item(kPtzsetSpeedId), TRACKBAR_SET_POS, static_cast<WPARAM>(g_state.speed), 0);
    }
    // Saves the auto set as the panel left it, so that the next opening from this page can restore
    // it. Copied before the panel ran, it would miss what was changed there.
    ptzplay_copy_state();
}

void Back() {
    // The same message that Escape and the right button send in the dialog form, so leaving by
    // this button goes through the same cleanup.
    SendNotifyMessage(g_state.window, WMSG_CLOSE, 0, 0);
}

void ControlNotify(intptr_t id, int code) {
    if (id == kPtzsetAutoId && code == BUTTON_NOTE_PUSHED) ptzset_toggle_auto(g_state.channel);
    // The position goes into g_state only; the live panel's own speed is not changed by this bar.
    if (id == kPtzsetSpeedId && code == TRACKBAR_NOTE_CHANGED)
        g_state.speed = static_cast<int>(SendMessage(Item(id), TRACKBAR_GET_POS, 0, 0));
}

void OnCommand(intptr_t id, int code) {
    switch (id) {
        case kPtzsetChannelId:
            ChangeChannel(code);
            return;
        case kPtzsetPresetSetId:
        case kPtzsetPresetCallId:
            PresetPasses();
            return;
        case kPtzsetPresetClearId:
            if (PresetPasses()) Busy();
            return;
        case kPtzsetPresetClearAllId:
            AskThenBusy("preset_delete_all");
            return;
        case kPtzsetPatrolSetId:
            // The patrol steps ask for the channel's work buffer first and do nothing without one.
            if (HasBuffer())
                show_msg_box(g_state.tab, kPtzsetSection, "keypoint_limit", kMsgBoxInfo);
            return;
        case kPtzsetPatrolClearId:
            PatrolClear();
            return;
        case kPtzsetPatrolClearAllId:
            if (HasBuffer()) AskThenBusy("patrol_delete_all");
            return;
        case kPtzsetPatternClearAllId:
            AskThenBusy("pattern_delete_all");
            return;
        case kPtzsetSerialId:
            OpenSerial();
            return;
        case kPtzsetLiveId:
            OpenLiveControl();
            return;
        case kPtzsetBackId:
            Back();
            return;
        default:
            // The pad, the auto button and the speed bar share one range of ids. ControlNotify
            // needs the notification code as well, since only certain events of these controls
            // count.
            if (id >= kPtzsetPadFirstId && id <= kPtzsetSpeedId) ControlNotify(id, code);
            return;
    }
}

// ---- Painting.

void FrameKey(HDC dc, const char* key, bool scaleY) {
    const ControlResource* r = layout_record(kPtzsetSection, key);
    if (!r) return;
    int x = r->x, w = r->w, y = r->y, h = r->h;
    ScaleDesignX(&x, &w, Display());
    if (scaleY) {
        // The scaling call is given a throwaway position, so y stays as the layout has it and only
        // the height changes. Without scaleY the height stays as designed too, while x and width
        // are scaled in either case.
        int y0 = 0;
        ScaleDesignY(&y0, &h, Display());
    }
    const RECT frame{x, y, x + w, y + h};
    DrawEditFrame(dc, kViewFrameCorners, 0, &frame, 0, TRUE,
                  WinElementColors[WEC_BKC_CONTROL_NORMAL]);
}

void Erase(HWND tab, HDC given, const RECT* clip) {
    // A DC that came with the message stays with its owner; only one fetched here is released at
    // the end.
    const HDC dc = given ? given : GetClientDC(tab);
    if (dc == HDC_INVALID) return;
    // The order matters: the background covers the whole client area, so the frames and the strip
    // pictures have to be drawn after it.
    paint_background(tab, dc, clip, std::nullopt, erase_rect::client);
    FrameKey(dc, "viewbg", true);
    FrameKey(dc, "presets_rect", false);
    FrameKey(dc, "ctrlbtn_rect", true);
    if (Bitmap* strip = Picture("middle_bg")) {
        // The labels' rectangles are read anew on each erase, so the picture follows the widths
        // CreateStrips gave them. A label that was not created is passed over.
        for (intptr_t id : kStripIds) {
            const HWND label = Item(id);
            if (label == HWND_INVALID) continue;
            RECT rc{}; // a control's rectangle is in the tab's client coordinates
            GetWindowRect(label, &rc);
            FillBoxWithBitmapEx(dc, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, strip,
                                0);
        }
    }
    if (!given) ReleaseDC(dc);
}

void Paint(HWND tab) {
    const HDC dc = BeginPaint(tab);
    // A rectangle without width is not published; the paint cycle is still begun and ended, so the
    // message is dealt with either way.
    if (g_state.video.right > g_state.video.left) publish_video_area(tab, dc, g_state.video);
    EndPaint(tab, dc);
}

constexpr window_tail kTabTail{window_kind::page, nullptr, nullptr, false, true};

LRESULT PtzTabProc(HWND tab, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_INIT_PAGE:
            // Has to come first, because Item() looks in this window. After it the pictures are
            // loaded before the buttons that show them are made, and the channel is settled before
            // Refresh selects it.
            g_state.tab = tab;
            InitState(tab);
            CreateControls(tab);
            FillChannels(tab);
            Refresh();
            break;
        case WMSG_ERASE_BACKGROUND:
            Erase(tab, reinterpret_cast<HDC>(wParam), reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WMSG_PAINT:
            Paint(tab);
            return 0;
        case WMSG_COMMAND:
            OnCommand(LOWORD(wParam), HIWORD(wParam));
            break;
        case WMSG_DESTROY:
            // The comparison keeps a late destroy of an earlier tab from wiping the handle of the
            // current one.
            if (g_state.tab == tab) g_state.tab = HWND_INVALID;
            break;
        default:
            break;
    }
    return window_tail_proc(kTabTail, tab, message, wParam, lParam);
}

void BuildSheet(HWND window) {
    // Stored before the sheet is built, so that the tab's code finds its owner from the start.
    g_state.window = window;
    const property_sheet sheet{kPtzsetSection, "tab_ptzset", kSheetStyle};
    const sheet_tab tabs[] = {{"tab_ptzset_ptz", PtzTabProc}};
    build_property_sheet(window, sheet, tabs);
}

// ---- The menu form.

void CreatePage(HWND window) {
    g_state.menu_form = true;
    reset_video_area();
    BuildSheet(window);
}

bool PageMessage(HWND window, int message, WPARAM, LPARAM, LRESULT*) {
    if (message == WMSG_DESTROY) {
        reset_video_area();
        // Dropped only while it is still this window's handle; a page that has since taken its
        // place keeps its own.
        if (g_state.window == window) g_state.window = HWND_INVALID;
    }
    return false;
}

// ---- The dialog form.

constexpr window_tail kDialogTail{window_kind::modal_dialog, paint_page_background};

LRESULT DialogProc(HWND dialog, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_INIT_DIALOG:
            BuildSheet(dialog);
            break;
        case WMSG_KEY_DOWN:
            // Escape is used up here; other keys go on to the common dialog handling.
            if (wParam == SCANCODE_ESCAPE) {
                SendNotifyMessage(dialog, WMSG_CLOSE, 0, 0);
                return 0;
            }
            break;
        case WMSG_RBUTTON_UP:
            // A right click closes the dialog on the main display only, but it is used up on every
            // display.
            if (Display() == MainDisplayIndex) SendNotifyMessage(dialog, WMSG_CLOSE, 0, 0);
            return 0;
        case WMSG_CLOSE:
            reset_video_area();
            // Forgotten before the common handling below ends the dialog, so g_state does not go
            // on naming a closed window. The break matters: that handling still has to see the
            // message.
            g_state.window = HWND_INVALID;
            break;
        default:
            break;
    }
    return window_tail_proc(kDialogTail, dialog, message, wParam, lParam);
}

int OpenDialog(HWND owner) {
    const int display = Display();
    // Clears the mark that ptzset_opened_from_menu reports for this display. An index outside 0 to
    // 3 is skipped rather than used on the array.
    if (display >= 0 && display < kDisplays) ptz_entry_flag[display] = 0;
    g_state.menu_form = false;
    reset_video_area();
    const modal_dialog dialog{kPtzsetSection, "win_ptzplay_ptzset", DialogProc};
    int unused = 0;
    return run_modal_dialog(dialog, owner, unused);
}

} // namespace

POINT ptzset_control_offset(int display) {
    const ControlResource* r = layout_record(kPtzsetSection, "ctrl_btn_offset");
    // Without the record the control area stays at its designed place.
    if (!r) return POINT{0, 0};
    int x = r->x, w = r->w, y = r->y;
    ScaleDesignX(&x, &w, display);
    ScaleDesignY(&y, nullptr, display);
    // The shift is the scaled position plus what the width gained by scaling. A record at x 10
    // with width 100 that scales to 15 and 150 gives 15 + (150 - 100) = 65. Downwards only the
    // scaled position counts.
    return POINT{x + (w - r->w), y};
}

int ptzset_strip_width(int widest, int designed, int x, int stripWidth, int frameRight) {
    int width = std::max(widest, designed);
    // Label and strip picture must end within the frame. With widest 90, designed 72, x 100, strip
    // 60 and a frame edge at 240, 60 + 90 + 100 = 250 is too far, so the width becomes 240 - 100 -
    // 60 = 80. A frame edge at 150 would give -10, which is raised to 0.
    if (stripWidth + width + x > frameRight) width = std::max(0, frameRight - x - stripWidth);
    return width;
}

void set_ptzset_user_record_query(int (*query)()) {
    // A null query puts the built-in one back, so LoggedIn can call the pointer without testing
    // it.
    g_userRecordMissing = query ? query : is_user_record_missing;
}

int ptzset_opened_from_menu(int display) {
    // An index outside 0 to 3 is replaced by the current display. If that lies outside as well,
    // the answer is 0 and the array is not touched.
    if (display < 0 || display >= kDisplays) display = Display();
    if (display < 0 || display >= kDisplays) return 0;
    return ptz_entry_flag[display];
}

int ptzset_channel_count() {
    // Zero while there is no ability record, which makes SelectChannel and HasBuffer refuse every
    // channel.
    return g_dev_ability ? g_dev_ability->analog_channels + g_dev_ability->ip_channels : 0;
}

int ptzset_current_channel() {
    return g_state.channel;
}

int ptzset_speed() {
    return g_state.speed;
}

// The create and message entries serve the menu form, the last entry the dialog. Both ways end in
// BuildSheet, so a change to PtzTabProc affects the two forms alike.
const page_descriptor ptzset_page{
    .section = kPtzsetSection,
    .window_key = "win_ptzset",
    .create = CreatePage,
    .on_message = PageMessage,
    .open_dialog = OpenDialog,
};
