// The quick menu's window: its buttons and bitmaps, what each button checks
// and does, its grip drag, painting, keys and mouse. Placing, showing and
// enabling it for the focus channel is the live view's (live_view_panes.cpp).
#include "app/core/quick_menu.h"

#include <cstdio>
#include <cstring>
#include <algorithm>

#include "app/common/captions.h"
#include "app/common/channel_names.h"
#include "app/common/layout.h"
#include "app/common/message_box.h"
#include "app/common/rights.h"
#include "app/common/vca_errors.h"
#include "app/common/window_tail.h"
#include "app/core/colour_panel.h"
#include "app/core/display_state.h"
#include "app/core/face_view.h"
#include "app/core/live_view.h"
#include "app/core/live_view_panes.h"
#include "app/core/login.h"
#include "app/core/playback_hooks.h"
#include "app/core/preview_strategy.h"
#include "app/core/seams.h"
#include "app/core/stream_info.h"
#include "base/big_bit.h"
#include "base/display_model.h"
#include "base/format_check.h"
#include "ov/bitmap.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/static.h"
#include "ov/ctrl/trackbar.h"
#include "ov/cursor.h"
#include "ov/dc.h"
#include "ov/dialog.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/msgbox.h"
#include "ov/paint.h"
#include "ov/preview.h"
#include "ov/resource.h"
#include "ov/timer.h"
#include "ov/video.h"
#include "ov/window.h"
#include "sim/device.h"

namespace {

constexpr DWORD kBarStyle = WSTYLE_VISIBLE;
constexpr DWORD kBarExStyle = WEXSTYLE_NO_CLOSE_BOX | WEXSTYLE_TRANSPARENT;
constexpr DWORD kButtonStyle = WSTYLE_CHILD | WSTYLE_VISIBLE | BUTTON_STYLE_NOTIFY |
                               BUTTON_LAYOUT_IMAGE_ONLY | BUTTON_TYPE_IMAGE;
constexpr DWORD kVolumeStyle = WSTYLE_CHILD | WSTYLE_VISIBLE | TRACKBAR_STYLE_NOTIFY;
constexpr DWORD kInfoStyle = WSTYLE_CHILD | WSTYLE_VISIBLE | STATIC_STYLE_HILITE |
                             STATIC_STYLE_NOTIFY | STATIC_TYPE_EDIT_FRAMED_TEXT;
constexpr int kVolumeMin = 1;
constexpr int kVolumeMax = 5;
constexpr int kFramePixel = 14;
// Compared with both the selected channel and the focus pane's channel; the handlers that test for
// it do nothing on such a pane.
constexpr int kNoChannel = -2;
// The recorder has no request that turns face detection on: enabling it
// answers as a refused settings write.
constexpr int32_t kFaceEnableResult = kVcaSaveFailed;

// The channel is ignored: the recorder's one record answers for whichever channel is asked about.
int RecorderFaceSettings(int, void* record) {
    return sim_get_event_cfg_kind1(record);
}
// Never null, so FaceDetectionOn calls it untested; set_face_settings_source turns a null source
// back into this default.
face_settings_source g_face_settings = RecorderFaceSettings;

// Which displays, and which recorders, have a slot's button.
enum class Has { never, always, main_only, snapshot, ip_channels };

// A row's index is its slot number: the button's id is kQuickSlotFirst plus the index, and the
// normal and disabled pictures in g_bitmaps use the same index.
struct Slot {
    const char* key;
    const char* normal;
    const char* disabled;
    Has has;
};
// The order is fixed. CreateButtons tests for slots 1, 3 and 10 by number and kAlternates refers
// to slots 0, 1 and 3, so a row inserted in the middle would shift ids, alternates, the slider and
// the stream line alike.
constexpr Slot kSlots[kQuickSlotCount] = {
    {"fullscreen", "leftclick_fullscreen_bmp", "leftclick_fullscreen_dis_bmp", Has::never},
    {"startrec", "leftclick_record_bmp", "leftclick_record_dis_bmp", Has::always},
    {"playback5m", "leftclick_playback5m_bmp", "leftclick_playback5m_dis_bmp", Has::main_only},
    {"opensound", "leftclick_nosound_bmp", "leftclick_nosound_dis_bmp", Has::main_only},
    {"snapshot", "leftclick_snapshot_bmp", "leftclick_snapshot_dis_bmp", Has::snapshot},
    {"ptzctrl", "leftclick_ptz_bmp", "leftclick_ptz_dis_bmp", Has::always},
    {"digitzoom", "leftclick_zoomin_bmp", "leftclick_zoomin_dis_bmp", Has::main_only},
    {"colorset", "leftclick_picture_bmp", "leftclick_picture_dis_bmp", Has::always},
    {"facedetect", "leftclick_face_bmp", "leftclick_face_dis_bmp", Has::main_only},
    {"previewstrategy", "leftclick_previewstrategy_bmp", "leftclick_previewstrategy_dis_bmp",
     Has::ip_channels},
    {"ipcinfo", "leftclick_ipcinfo_bmp", "leftclick_ipcinfo_dis_bmp", Has::ip_channels},
    {"hideleft", "leftclick_hide_bmp", "leftclick_hide_dis_bmp", Has::always},
};

// The alternates: comeback (slot 0's, never created), stop recording (slot
// 1's) and sound off (slot 3's).
struct Alternate {
    const char* key;
    int id;
    int slot;
    const char* normal;
    const char* disabled;
};
// CreateButtons picks rows 1 and 2 by index, and the alt arrays of g_bitmaps run parallel to this
// table.
constexpr Alternate kAlternates[] = {
    {"comeback", kQuickComeBack, 0, "leftclick_comeback_bmp", "leftclick_comeback_dis_bmp"},
    {"stoprec", kQuickStopRec, 1, "leftclick_recording_bmp", "leftclick_recording_dis_bmp"},
    {"closesound", kQuickCloseSound, 3, "leftclick_sound_bmp", "leftclick_sound_dis_bmp"},
};
constexpr int kAlternateCount = sizeof kAlternates / sizeof kAlternates[0];

struct Bitmaps {
    Bitmap normal[kQuickSlotCount]{};
    Bitmap disabled[kQuickSlotCount]{};
    Bitmap alt_normal[kAlternateCount]{};
    Bitmap alt_disabled[kAlternateCount]{};
    Bitmap bar{};
    Bitmap hover{};
};

// The buttons are given the addresses of these members, so the object has to outlive them;
// leftmenu_load_pictures loads again into the same places.
Bitmaps g_bitmaps;
window_drag_state g_drag;
// Carries the display from leftmenu_open to the set-up message, which does not bring it along; it
// need not be the current display.
int g_opening_display = 0;
// Set by a double click below the button row and used up by the next release there, which
// dismisses the bar.
int g_double_click = 0;

void Load(const char* name, Bitmap* out) {
    layout_bitmap(kQuickMenuSection, name, out);
}

int Width(const Bitmap& b) {
    return static_cast<int>(b.width);
}
int Height(const Bitmap& b) {
    return static_cast<int>(b.height);
}

bool HasIpChannels() {
    return g_dev_ability && g_dev_ability->ip_channels != 0;
}

// Both the bar's width in leftmenu_open and the buttons made in CreateButtons follow this answer,
// so a new rule belongs here and not in either caller. While g_dev_ability is null, the slots that
// depend on the recorder's abilities count as absent.
bool Created(const Slot& slot, int display) {
    switch (slot.has) {
        case Has::never:
            return false;
        case Has::always:
            return true;
        case Has::main_only:
            return display == MainDisplayIndex;
        case Has::snapshot:
            return g_dev_ability && (g_dev_ability->features1 & SIM_FEATURE_PICTURES);
        case Has::ip_channels:
            return HasIpChannels();
    }
    return false;
}

int Display() {
    return CurrentDisplayIndex;
}
HWND Live() {
    return GetPreviewWindow(Display());
}
int FocusChannel() {
    return get_selected_channel(Display());
}

void HideBar() {
    hide_quick_menu(Live());
}
void ShowBar() {
    show_quick_menu(Live(), 1);
}

// A box over the bar: the bar goes and the live view takes no input while
// the box is up.
template <typename F> void Report(F box) {
    HideBar();
    const HWND live = Live();
    EnableWindow(live, FALSE);
    // The live view is enabled as soon as this returns, so box has to block until the user has
    // answered.
    box();
    EnableWindow(live, TRUE);
    ShowBar();
}

// Nobody logged in: the login first. shown 0 places the bar without showing it.
bool LoginStep(HWND quick, int shown) {
    // With a login already in place the bar is left just as it is, whatever shown says.
    if (!is_logged_out()) return true;
    HideBar();
    const HWND live = Live();
    EnableWindow(live, FALSE);
    const int ok = ensure_login(quick);
    EnableWindow(live, TRUE);
    // A failed or cancelled login brings the bar back in view, and the false answer stops the
    // calling handler.
    if (!ok) {
        ShowBar();
        return false;
    }
    // OnRecord and OnSnapshot pass 1 because they go on with the bar in view; the handlers that
    // open something else pass 0, so the bar does not flash up in between.
    show_quick_menu(live, shown);
    return true;
}

bool RightStep(HWND quick, uint32_t right) {
    // The right is checked for the focus channel and the user now logged in, so this has to follow
    // LoginStep. The handlers join the two with ||, which skips this check when the login fails. A
    // refusal is reported here, and callers just return.
    if (check_user_right(static_cast<int>(right), FocusChannel())) return true;
    Report([quick] { show_no_permission_box(quick); });
    return false;
}

void RevalidateLogin() {
    const int display = Display();
    revalidate_display_login(display, display_state_of(display).user_handle);
}

// The bar goes and forgets a drag, as Esc, Hide and close leave it.
void Dismiss() {
    HideBar();
    ReleaseCapture();
    // OnLeftUp and OnMouseMove both test armed; left set, it would make the next release on the
    // bar count as the end of a drag.
    g_drag.armed = 0;
    RevalidateLogin();
}

// The button that shares a place with id (0: none).
int PartnerOf(int id) {
    // Works in both directions: kQuickStopRec gives the button of slot 1, and that button's id
    // gives kQuickStopRec. An id in neither column gives 0.
    for (const Alternate& a : kAlternates) {
        if (a.id == id) return kQuickSlotFirst + a.slot;
        if (kQuickSlotFirst + a.slot == id) return a.id;
    }
    return 0;
}

void SetShown(HWND quick, int id, bool shown) {
    const HWND h = GetDlgItem(quick, id);
    // Controls that were not created for this display are passed over, so callers may name an id
    // without checking its slot first.
    if (!IsWindow(h)) return;
    ShowWindow(h, shown ? SW_SHOWNORMAL : SW_HIDE);
    // The bar's background erased where the hidden one was: the button in
    // the same place draws itself again.
    const int other = shown ? 0 : PartnerOf(id);
    const HWND partner = other ? GetDlgItem(quick, other) : HWND_INVALID;
    // A partner that is hidden itself is left alone.
    if (IsWindow(partner) && IsWindowVisible(partner)) InvalidateRect(partner, nullptr, TRUE);
}

void OnRecord(HWND quick, int id) {
    const int channel = FocusChannel();
    if (channel == kNoChannel) return;
    if (!LoginStep(quick, 1) || !RightStep(quick, kRightLocalRecord)) return;
    // The start button is shown before the stop button is hidden. Hiding looks for a visible
    // partner to redraw, and in the opposite order the start button would still be hidden at that
    // moment and be passed over.
    if (id == kQuickStopRec) {
        SetShown(quick, kQuickStartRec, true);
        SetShown(quick, kQuickStopRec, false);
        return;
    }
    // The simulated recorder starts no recording: the start always ends
    // with the message naming the channel.
    big_bit set;
    big_bit_zero(&set);
    // Channels count from 1 and bits from 0, so channel 5 sets bit 4. A channel below 1 leaves the
    // set empty.
    if (channel >= 1) big_bit_set(&set, static_cast<uint32_t>(channel - 1));
    char channels[32] = {};
    format_channel_list(channels, sizeof channels, set);
    char text[128] = {};
    const char* format = find_caption("manualrecord", "manualrecord_err_chan");
    // The caption itself is the format, and "s" states that it takes one string. A missing caption
    // becomes an empty format instead of a null pointer.
    FormatChecked(text, sizeof text, format ? format : "", "s", channels);
    // Capturing text by reference works because Report calls the box before it returns, while the
    // array still exists.
    Report([quick, &text] { show_msg_box_text(quick, text, MSGBOX_ICON_INFO); });
}

void OnSound(HWND quick) {
    if (FocusChannel() == kNoChannel) return;
    get_display_context(Display());
    Report([quick] { show_msg_box(quick, kQuickMenuSection, "op_voice_err", MSGBOX_ICON_INFO); });
}

void OnSnapshot(HWND quick) {
    // A snapshot asks for the same right as a recording, kRightLocalRecord.
    if (!LoginStep(quick, 1) || !RightStep(quick, kRightLocalRecord)) return;
    char name[kChannelShortNameSize] = {};
    format_channel_short_name(FocusChannel(), name);
    char text[128] = {};
    const char* format = find_caption("manualsnapshot", "manualsnapshot_err_chan");
    FormatChecked(text, sizeof text, format ? format : "", "s", name);
    Report([quick, &text] { show_msg_box_text(quick, text, MSGBOX_ICON_INFO); });
}

void OnPtz(HWND quick) {
    if (!LoginStep(quick, 0) || !RightStep(quick, kRightLocalPtz)) return;
    HideBar();
    const int display = Display();
    // Set before the panel opens, so that the panel starts with the display already out of live
    // mode.
    set_preview_mode(display, PREVIEW_MODE_SELECTING);
    open_ptz_panel(display, quick);
}

void OnDigitalZoom(HWND quick) {
    HideBar();
    ReleaseCapture();
    // The capture and the drag are dropped before the zoom starts, so a button release that
    // follows is not taken as the end of a bar drag.
    g_drag.armed = 0;
    const int display = Display();
    // Anything but 0 means the zoom did not start. This branch does by hand what Report does,
    // because end_preview_zoom has to run after the box and before the live view takes input
    // again.
    if (start_digital_zoom(display) != 0) {
        const HWND live = Live();
        EnableWindow(live, FALSE);
        show_msg_box(quick, kQuickMenuSection, "zoomin_err", MSGBOX_ICON_ERROR);
        end_preview_zoom(display, live);
        EnableWindow(live, TRUE);
        ShowBar();
        return;
    }
    RevalidateLogin();
    // The extra window for leaving the zoom is made only on recorders whose abilities set
    // ui_variant.
    if (g_dev_ability && g_dev_ability->ui_variant) zoomexit_create(display, Live());
}

void OnColour(HWND quick) {
    if (!LoginStep(quick, 0) || !RightStep(quick, kRightLocalParameters)) return;
    HideBar();
    set_preview_mode(Display(), PREVIEW_MODE_COLOR_PANEL);
    // With a panel already open only the opening is skipped; the bar has gone and the mode has
    // been set all the same.
    if (colour_panel_window() == HWND_INVALID) leftcolorset_open(Live());
}

bool FaceDetectionOn(int channel) {
    // Starts as zeros, and only a first byte of 1 means on, so a source that writes nothing into
    // the record reads as off.
    uint8_t record[SIM_EVENT_CFG_KIND1_SIZE] = {};
    g_face_settings(channel, record);
    return record[0] == 1;
}

// Face detection is off on the channel: asks to turn it on, which the
// recorder refuses. The bar comes back either way.
void OfferFaceDetection(HWND quick) {
    HideBar();
    const HWND live = Live();
    EnableWindow(live, FALSE);
    const int answer = ask_yes_no(quick, "preview", "facedetecthint");
    EnableWindow(live, TRUE);
    // Closing the question without an answer counts as no, since only an explicit yes goes on.
    if (answer != MSGBOX_RESULT_YES) {
        ShowBar();
        return;
    }
    // The bar is still hidden here. Both ways on bring it back: a refused right through the Report
    // inside RightStep, a granted one through the Report below.
    if (!RightStep(quick, kRightLocalParameters)) return;
    get_display_context(Display());
    Report([quick] { show_vca_error(quick, kFaceEnableResult, kVcaCallerFaceDetection); });
}

void OnFaceDetect(HWND quick) {
    if (!LoginStep(quick, 0)) return;
    const int channel = FocusChannel();
    // Settings are read only for channels 1 to kFaceSettingsChannels. Any other value, a pane
    // without a channel included, goes straight to the face window without the question.
    if (channel >= 1 && channel <= kFaceSettingsChannels && !FaceDetectionOn(channel)) {
        OfferFaceDetection(quick);
        return;
    }
    HideBar();
    facedetect_create(Live());
}

void OnStrategy(HWND quick) {
    if (!LoginStep(quick, 0) || !RightStep(quick, kRightLocalParameters)) return;
    HideBar();
    set_preview_mode(Display(), PREVIEW_MODE_STRATEGY);
    // One pop-up at a time.
    if (previewstrategy_window() == HWND_INVALID) previewstrategy_open(Live());
}

void OnInstantPlayback(HWND quick) {
    if (!LoginStep(quick, 0) || !RightStep(quick, kRightLocalPlayback)) return;
    // Disabled and not hidden, because the playback shows its messages over this window.
    EnableWindow(quick, FALSE);
    area_playback().instant_open(Display(), FocusChannel(), quick);
    // The bar may be gone by the time the call returns, so the handle is tested before it is used
    // again.
    if (IsWindow(quick)) EnableWindow(quick, TRUE);
}

void OnInformation(HWND quick) {
    // The text is requested before the line is shown, so the line does not come up with what it
    // held last time.
    stream_info_text(Display(), quick, FocusChannel(), 1);
    leftmenu_show_extras(quick, 0, 1);
    // The pointer can come back to the button while the timer still runs; the period is then
    // started afresh instead of a second timer being set.
    if (IsTimerInstalled(quick, kQuickMenuTimer))
        ResetTimer(quick, kQuickMenuTimer, kEscSwitchInterval);
    else
        SetTimer(quick, kQuickMenuTimer, kEscSwitchInterval);
}

void OnHide() {
    // In any other preview mode the click is ignored, the same condition that OnKey sets for Esc.
    if (get_preview_mode(Display()) != PREVIEW_MODE_LIVE) return;
    Dismiss();
}

// The information button has no case here: OnCommand drops its click and acts when the pointer
// arrives on it.
void OnClick(HWND quick, int id) {
    switch (id) {
        case kQuickStartRec:
        case kQuickStopRec:
            OnRecord(quick, id);
            break;
        case kQuickPlayback5m:
            OnInstantPlayback(quick);
            break;
        case kQuickOpenSound:
        case kQuickCloseSound:
            OnSound(quick);
            break;
        case kQuickSnapshot:
            OnSnapshot(quick);
            break;
        case kQuickPtz:
            OnPtz(quick);
            break;
        case kQuickDigitZoom:
            OnDigitalZoom(quick);
            break;
        case kQuickColor:
            OnColour(quick);
            break;
        case kQuickFaceDetect:
            OnFaceDetect(quick);
            break;
        case kQuickStrategy:
            OnStrategy(quick);
            break;
        case kQuickHide:
            OnHide();
            break;
        default:
            break;
    }
}

void OnCommand(HWND quick, int id, int code) {
    // The slider and the stream line are told apart by id before any button code is looked at,
    // since a notification code has a meaning only within its own control class. Each hides when
    // it is left, but the bar keeps its height until leftmenu_show_extras next runs.
    if (id == kQuickVolume) {
        if (code == TRACKBAR_NOTE_KILL_FOCUS) SetShown(quick, kQuickVolume, false);
        return;
    }
    if (id == kQuickInfoLine) {
        if (code == STATIC_NOTE_LEAVE) SetShown(quick, kQuickInfoLine, false);
        return;
    }
    if (code == BUTTON_NOTE_SETFOCUS) {
        // The pointer on a button: the sound buttons offer the volume, the
        // information button the stream line, every other one neither.
        if (id == kQuickOpenSound || id == kQuickCloseSound)
            leftmenu_show_extras(quick, 1, 0);
        else if (id == kQuickIpcInfo)
            OnInformation(quick);
        else
            leftmenu_show_extras(quick, 0, 0);
        return;
    }
    if (code == BUTTON_NOTE_CLICKED && id != kQuickIpcInfo) OnClick(quick, id);
}

// ---- Creation.

void LoadBitmaps(HWND quick) {
    // The handle goes to the display the bar was opened for, not to the current one.
    if (display_state* s = exact_display_state(g_opening_display)) s->quick_menu_window = quick;
    leftmenu_load_pictures();
    // A new bar starts without a drag or a pending double click, whatever the previous one left
    // behind.
    g_drag.armed = g_drag.moved = 0;
    g_double_click = 0;
}

// The button's size comes from its picture, not from the layout record, and it sits at the top
// edge of the bar. Both bitmaps must stay valid as long as the button, which is given their
// addresses.
HWND CreateButton(HWND quick, const char* caption, int id, int x, Bitmap* normal,
                  Bitmap* disabled) {
    const HWND button =
        CreateWindowEx(BUTTON_CLASS_NAME, caption, kButtonStyle, 0, id, x, 0, Width(*normal),
                       Height(*normal), quick, reinterpret_cast<uintptr_t>(normal));
    if (button == HWND_INVALID) return button;
    // State 1 takes the normal picture, state 2 the same picture with the hover one, and state 3
    // the disabled one.
    SetWindowStateBitmaps(button, normal, nullptr, 1);
    // SetWindowStateBitmaps refuses (and says so) a hover smaller than the picture.
    SetWindowStateBitmaps(button, normal, &g_bitmaps.hover, 2);
    SetWindowStateBitmaps(button, disabled, nullptr, 3);
    return button;
}

void CreateAlternate(HWND quick, int index, int x) {
    const Alternate& a = kAlternates[index];
    // Without a layout record there is no alternate, and SetShown later passes over its id.
    if (const ControlResource* r = layout_record(kQuickMenuSection, a.key))
        CreateButton(quick, r->caption, a.id, x, &g_bitmaps.alt_normal[index],
                     &g_bitmaps.alt_disabled[index]);
}

void CreateButtons(HWND quick, int display) {
    RECT client{0, 0, 0, 0};
    GetClientRect(quick, &client);
    // Buttons start to the right of the grip, which is the left third of the bar's picture: a
    // picture 30 wide keeps 0 to 9 for the grip and puts the first button at 10.
    const int margin = Width(g_bitmaps.bar) / 3;
    int skipped = 0;
    for (int i = 0; i < kQuickSlotCount; ++i) {
        const ControlResource* r = layout_record(kQuickMenuSection, kSlots[i].key);
        if (!Created(kSlots[i], display) || !r) {
            ++skipped;
            continue;
        }
        // Skipped slots close up. Away from the main display slots 0, 2 and 3 are skipped, so the
        // snapshot button, slot 4, gets place 4 - 3 = 1, next to the record button. The place is
        // multiplied by this picture's own width, so the row relies on all button pictures being
        // equally wide.
        const int x = client.left + (i - skipped) * Width(g_bitmaps.normal[i]) + margin;
        // The alternate goes first, under its slot's button: a hidden window
        // above a shown one at the same place would clip its painting.
        if (i == 1) CreateAlternate(quick, 1, x);
        if (i == 3) CreateAlternate(quick, 2, x);
        CreateButton(quick, r->caption, kQuickSlotFirst + i, x, &g_bitmaps.normal[i],
                     &g_bitmaps.disabled[i]);
        // The slider opens under the sound button: its x is the button's, while its y and size
        // come from the layout.
        if (i == 3) {
            if (const ControlResource* v = layout_record(kQuickMenuSection, "volume"))
                CreateWindowEx(TRACKBAR_CLASS_NAME, "", kVolumeStyle, WEXSTYLE_TRANSPARENT,
                               kQuickVolume, x, v->y, v->w, v->h, quick, 0);
        }
        // The stream line takes the full width of this display's bar, which can be narrower than
        // the layout's.
        if (i == 10) {
            if (const ControlResource* l = layout_record(kQuickMenuSection, "leftinfo"))
                CreateWindowEx(STATIC_CLASS_NAME, "", kInfoStyle, 0, kQuickInfoLine, l->x, l->y,
                               client.right - client.left, l->h, quick, 0);
        }
    }
}

void ResetExtras(HWND quick) {
    // Each pair starts with the slot's own button showing. The comeback id is listed although it
    // has no control, and SetShown ignores it.
    for (int id : {static_cast<int>(kQuickComeBack), static_cast<int>(kQuickStopRec),
                   static_cast<int>(kQuickCloseSound)})
        SetShown(quick, id, false);
    SendDlgItemMessage(quick, kQuickVolume, TRACKBAR_SET_RANGE, kVolumeMin, kVolumeMax);
    SendDlgItemMessage(quick, kQuickVolume, TRACKBAR_SET_POS, kVolumeMin, 0);
    // Besides hiding the slider and the line, this brings the bar down from its layout height to
    // the bare button row.
    leftmenu_show_extras(quick, 0, 0);
}

// ---- Mouse.

int RowHeight() {
    return Height(g_bitmaps.bar);
}

bool Visible(HWND quick, int id) {
    const HWND h = GetDlgItem(quick, id);
    return IsWindow(h) && IsWindowVisible(h);
}

// The volume slider's rectangle in the bar's client coordinates.
RECT SliderRect(HWND quick) {
    // Each caller checks first that the slider is visible, so the control is known to exist here.
    RECT r{0, 0, 0, 0};
    GetWindowRect(GetDlgItem(quick, kQuickVolume), &r);
    return r;
}

// Below the button row and not on a shown volume slider (client point).
bool InLowerArea(HWND quick, int x, int y) {
    RECT client{0, 0, 0, 0};
    GetClientRect(quick, &client);
    // Right and bottom edges are exclusive, and the row's last line still belongs to the buttons:
    // with a row 40 high, y 39 is on the row and y 40 below it. A bar shrunk to its row has no
    // lower area, so the answer is then false for every point.
    if (x < client.left || x >= client.right || y < client.top + RowHeight() || y >= client.bottom)
        return false;
    if (!Visible(quick, kQuickVolume)) return true;
    const RECT s = SliderRect(quick);
    return !(x >= s.left && x < s.right && y >= s.top && y < s.bottom);
}

bool InGrip(int x, int y) {
    return x >= 0 && x < Width(g_bitmaps.bar) / 3 && y >= 0 && y < RowHeight();
}

int X(LPARAM p) {
    // Read as signed, so that a point left of the window stays negative: 0xFFFB is -5 and not
    // 65531, which would pass for a point far to the right.
    return static_cast<int16_t>(LOWORD(p));
}
int Y(LPARAM p) {
    return static_cast<int16_t>(HIWORD(p));
}

void OnRightUp(HWND quick, WPARAM wParam, LPARAM lParam) {
    if (Visible(quick, kQuickInfoLine) || !InLowerArea(quick, X(lParam), Y(lParam))) return;
    int x = X(lParam), y = Y(lParam);
    // The band covers part of the live view, so a right click on it is handed on there, in screen
    // coordinates because the two windows have different origins.
    ClientToScreen(quick, &x, &y);
    SendNotifyMessage(Live(), WMSG_RBUTTON_UP, wParam, MAKELONG(x, y));
}

void OnDoubleClick(HWND quick, LPARAM lParam) {
    if (Visible(quick, kQuickInfoLine) || !InLowerArea(quick, X(lParam), Y(lParam))) return;
    // Only noted here; the bar goes at the release that follows, in OnLeftUp.
    if (get_focus_pane_channel(Display()) != kNoChannel) g_double_click = 1;
}

void OnLeftUp(HWND quick, LPARAM lParam) {
    // While the bar holds the capture the point is in screen coordinates.
    int x = X(lParam), y = Y(lParam);
    // An armed drag is finished before any area test, as those tests expect client coordinates and
    // would misjudge this point.
    if (g_drag.armed) {
        drag_on_release(quick, g_drag, lParam);
        return;
    }
    if (!Visible(quick, kQuickInfoLine) && InLowerArea(quick, x, y)) {
        if (g_double_click) {
            if (FocusChannel() != kNoChannel) Dismiss();
            // Cleared even when the focus pane has no channel and the bar stays, so that a later
            // single click is not taken for this double click.
            g_double_click = 0;
        }
        return;
    }
    drag_on_release(quick, g_drag, lParam);
}

void OnMouseMove(HWND quick, LPARAM lParam) {
    // Over the grip the slider and the stream line are put away, so the bar is down to its row
    // before a drag can start. During a drag this is skipped, as the point is then not a client
    // one.
    if (!g_drag.armed && InGrip(X(lParam), Y(lParam))) {
        SetCursorEx(GetSystemCursor(IDC_MOVE), FALSE);
        leftmenu_show_extras(quick, 0, 0);
    }
    drag_on_move(quick, g_drag, lParam);
}

void OnKey(int key) {
    if (key != SCANCODE_ESCAPE || get_preview_mode(Display()) != PREVIEW_MODE_LIVE) return;
    Dismiss();
    // The pointer may still carry the move cursor that the grip gave it.
    SetCursorEx(GetSystemCursor(IDC_ARROW), FALSE);
}

// ---- Painting.

void EraseBackground(HWND quick, HDC dc, const RECT* rc) {
    // A context fetched here has to be released at the end; one passed in stays the caller's.
    const bool own = dc == 0;
    if (own) dc = GetClientDC(quick);
    if (rc) {
        // rc is in screen coordinates and is converted in a copy, which leaves the caller's
        // rectangle unchanged.
        RECT clip = *rc;
        ScreenToClient(quick, &clip.left, &clip.top);
        ScreenToClient(quick, &clip.right, &clip.bottom);
        IncludeClipRect(dc, &clip);
    }
    RECT client{0, 0, 0, 0};
    GetClientRect(quick, &client);
    const int width = client.right - client.left, row = RowHeight();
    // The same third of the picture serves as the grip in InGrip and as the margin in
    // CreateButtons; the three have to change together.
    const int cap = Width(g_bitmaps.bar) / 3;
    // The band of the slider or the stream line below the row.
    if (client.bottom - client.top > row)
        FillBoxWithBitampCombineEx(dc, client.left, client.top + row, width,
                                   client.bottom - client.top - row, &g_bitmaps.bar, cap, cap, 0,
                                   0);
    FillBoxWithBitampCombineEx(dc, client.left, client.top, width, row, &g_bitmaps.bar, cap, cap, 0,
                               0);
    // The slider is a transparent control, so its ground is painted here, after the band it lies
    // on.
    if (Visible(quick, kQuickVolume)) {
        const RECT s = SliderRect(quick);
        const int h = s.bottom - s.top;
        FillBoxWithBitampCombineEx(dc, s.left, s.top, s.right - s.left, h, &g_bitmaps.bar, cap, cap,
                                   0, 0);
    }
    if (own) ReleaseDC(dc);
}

void Paint(HWND quick) {
    const HDC dc = BeginPaint(quick);
    const int display = Display();
    // The outline drawn here continues the pane's frame across the band, which would otherwise
    // interrupt it. With the stream line showing there is nothing to draw, because the line fills
    // the band.
    if (!Visible(quick, kQuickInfoLine) && live_view_state_of(display).quick_menu_shown) {
        RECT pane{0, 0, 0, 0};
        compute_left_menu_rect(&pane, nullptr);
        ScreenToClient(quick, &pane.left, &pane.top);
        ScreenToClient(quick, &pane.right, &pane.bottom);
        RECT client{0, 0, 0, 0};
        GetClientRect(quick, &client);
        RECT lower = client;
        lower.top += RowHeight();
        // Clipping keeps the outline off the button row and, through the exclusion below, off the
        // slider.
        SelectClipRect(dc, &lower);
        if (Visible(quick, kQuickVolume)) {
            const RECT s = SliderRect(quick);
            ExcludeClipRect(dc, &s);
        }
        if (pane.left < client.right && pane.right > client.left && pane.top < client.bottom &&
            pane.bottom > client.top) {
            SetDCAttr(dc, DC_ATTR_PEN_COLOR, SysPixelIndex[kFramePixel]);
            // A rectangle's right and bottom lie just outside it, so one is taken off each: a pane
            // that ends at 100 gets its line at 99.
            Rectangle2(dc, pane.left, pane.top, pane.right - 1, pane.bottom - 1);
        }
    }
    // Reached whether or not anything was drawn, so that each BeginPaint is matched.
    EndPaint(quick, dc);
}

} // namespace

// A reference to the bar's own state and not a copy: what a caller changes takes effect on the
// drag in progress.
window_drag_state& quick_menu_drag() {
    return g_drag;
}

void set_face_settings_source(face_settings_source source) {
    g_face_settings = source ? source : RecorderFaceSettings;
}

void reset_quick_menu_state() {
    // Only the pointer's state is reset; the pictures, the opening display and the face settings
    // source stay as they are.
    g_drag = window_drag_state{};
    g_double_click = 0;
    set_drag_button_held(0);
}

extern "C" {

HWND leftmenu_open(HWND parent, int display) {
    int width = 0, height = 0;
    GetScreenExtentEx(display, &width, &height);
    int removed = 0;
    // Slot 0 is created on no display and is left out, so its picture's width is not taken off the
    // bar.
    for (int i = 1; i < kQuickSlotCount; ++i) {
        if (Created(kSlots[i], display)) continue;
        Bitmap b{};
        if (layout_bitmap(kQuickMenuSection, kSlots[i].normal, &b)) removed += Width(b);
    }
    // Set before the window is created, because the set-up message reads it to choose the buttons.
    g_opening_display = display;
    DialogTemplate t{};
    t.dwStyle = kBarStyle;
    t.dwExStyle = kBarExStyle;
    t.caption = "";
    if (const ControlResource* r = layout_record(kQuickMenuSection, "leftmenu_rect")) {
        t.caption = r->caption;
        t.x = (width - removed - r->w) / 2;
        // Two bar heights up from the bottom leaves one free below the bar: on a screen 720 high,
        // a bar of 60 starts at 600 and ends at 660.
        t.y = height - 2 * r->h;
        // The bar narrows by the pictures of the buttons this display lacks: a layout width of 600
        // with two missing buttons of 40 gives 520.
        t.w = r->w - removed;
        t.h = r->h;
    }
    return CreateMainWindowIndirectParam(&t, parent, leftmenu_proc, 0);
}

void leftmenu_show_extras(HWND quick, int volume, int information) {
    if (!IsWindow(quick)) return;
    // Over the live view the bar is only its row; it grows by the band of
    // the slider or the stream line while one shows, so that no empty band
    // hides the picture.
    int band = 0;
    // The band reaches from the end of the row to the control's lower edge: with a row of 40, a
    // slider at y 44 and 20 high needs 24.
    if (volume)
        if (const ControlResource* r = layout_record(kQuickMenuSection, "volume"))
            band = r->y + r->h - RowHeight();
    // With both requested, the deeper of the two decides.
    if (information)
        if (const ControlResource* r = layout_record(kQuickMenuSection, "leftinfo"))
            band = std::max(band, r->y + r->h - RowHeight());
    RECT rc{0, 0, 0, 0};
    GetWindowRect(quick, &rc);
    const int height = RowHeight() + band;
    // The top edge stays where it is, so the bar grows downwards. An unchanged height skips the
    // move, which matters because pointer movement calls this often.
    if (rc.bottom - rc.top != height)
        MoveWindow(quick, rc.left, rc.top, rc.right - rc.left, height, TRUE);
    // Switched after the resize, so a control that appears already has its room on the bar.
    SetShown(quick, kQuickVolume, volume != 0);
    SetShown(quick, kQuickInfoLine, information != 0);
}

void leftmenu_refresh_captions(HWND quick) {
    if (!IsWindow(quick)) return;
    for (int i = 0; i < kQuickSlotCount; ++i)
        if (const ControlResource* r = layout_record(kQuickMenuSection, kSlots[i].key))
            SetDlgItemText(quick, kQuickSlotFirst + i, r->caption);
    // The hidden half of a pair is refreshed as well, so a later swap does not bring up an old
    // caption.
    for (const Alternate& a : kAlternates)
        if (const ControlResource* r = layout_record(kQuickMenuSection, a.key))
            SetDlgItemText(quick, a.id, r->caption);
}

void leftmenu_load_pictures(void) {
    for (int i = 0; i < kQuickSlotCount; ++i) {
        Load(kSlots[i].normal, &g_bitmaps.normal[i]);
        Load(kSlots[i].disabled, &g_bitmaps.disabled[i]);
    }
    for (int i = 0; i < kAlternateCount; ++i) {
        Load(kAlternates[i].normal, &g_bitmaps.alt_normal[i]);
        Load(kAlternates[i].disabled, &g_bitmaps.alt_disabled[i]);
    }
    Load("leftclick_bg_bmp", &g_bitmaps.bar);
    Load("leftclick_bghover_bmp", &g_bitmaps.hover);
}

void leftmenu_clear_capture(HWND) {
    // Drops the flag alone and leaves the mouse capture itself to the caller. The window argument
    // is not needed, as there is one drag state for all bars.
    g_drag.armed = 0;
}

namespace {

constexpr window_tail kTail{window_kind::main_window, EraseBackground};

} // namespace

LRESULT leftmenu_proc(HWND quick, int message, WPARAM wParam, LPARAM lParam) {
    // Cases that break go on to window_tail_proc as well, so their handlers add to the common
    // behaviour; those that return 0 end the message here.
    switch (message) {
        case WMSG_INIT_DIALOG:
            // The order matters: the pictures give the buttons their sizes, and the controls must
            // exist before ResetExtras can hide some of them.
            LoadBitmaps(quick);
            CreateButtons(quick, g_opening_display);
            ResetExtras(quick);
            return 0;
        case WMSG_LBUTTON_DOWN:
            if (InGrip(X(lParam), Y(lParam))) drag_on_press(quick, g_drag, lParam);
            break;
        case WMSG_LBUTTON_UP:
            OnLeftUp(quick, lParam);
            break;
        case WMSG_LBUTTON_DBLCLK:
            OnDoubleClick(quick, lParam);
            break;
        case WMSG_MOUSE_MOVE:
            OnMouseMove(quick, lParam);
            break;
        case WMSG_RBUTTON_UP:
            OnRightUp(quick, wParam, lParam);
            return 0;
        case WMSG_KEY_DOWN:
            OnKey(static_cast<int>(wParam));
            return 0;
        case WMSG_MOUSE_HOVER:
            if (wParam == 0) leftmenu_show_extras(quick, 0, 0);
            break;
        case WMSG_IDLE:
            if (wParam == 0 || wParam == 1) drag_on_idle(quick, g_drag);
            break;
        case WMSG_IDLE_20S:
            preview_on_desktop_idle(Live(), static_cast<int>(wParam));
            break;
        case WMSG_TIMER:
            // A tick while the line is hidden does nothing, so hiding the line does not have to
            // stop the timer.
            if (static_cast<int>(wParam) == kQuickMenuTimer && Visible(quick, kQuickInfoLine))
                stream_info_text(Display(), quick, FocusChannel(), 0);
            break;
        case WMSG_COMMAND:
            OnCommand(quick, LOWORD(wParam), HIWORD(wParam));
            break;
        case WMSG_PAINT:
            Paint(quick);
            return 0;
        case WMSG_CLOSE:
            // A close is treated as a dismissal like Esc or Hide, and the message does not reach
            // window_tail_proc.
            Dismiss();
            return 0;
        default:
            break;
    }
    return window_tail_proc(kTail, quick, message, wParam, lParam);
}

} // extern "C"
