// The colour panel's window: its rows by the channel's colour ability, the
// sliders and spin boxes that store on their notifications, the colour and
// defogging modes, the per-channel cache written on OK and on close, and
// the caption drag.
#include "app/core/colour_panel.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "app/common/captions.h"
#include "app/common/dialog_background.h"
#include "app/common/channel_cache.h"
#include "app/common/foot_buttons.h"
#include "app/common/labelled_controls.h"
#include "app/common/layout.h"
#include "app/common/message_box.h"
#include "app/common/window_tail.h"
#include "app/core/camera_hooks.h"
#include "app/core/display_state.h"
#include "app/core/live_view.h"
#include "app/core/live_view_panes.h"
#include "app/core/live_view_popups.h"
#include "app/core/login.h"
#include "app/core/window_drag.h"
#include "base/display_model.h"
#include "ov/bitmap.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/static.h"
#include "ov/ctrl/trackbar.h"
#include "ov/dc.h"
#include "ov/dialog.h"
#include "ov/framedraw.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/preview.h"
#include "ov/resource.h"
#include "ov/window.h"
#include "sim/device.h"

namespace {

constexpr DWORD kPanelStyle =
    WSTYLE_CAPTION | WSTYLE_EXTRA_CAPTION | WSTYLE_VISIBLE | WSTYLE_BORDER;
constexpr DWORD kIconStyle =
    WSTYLE_CHILD | WSTYLE_VISIBLE | BUTTON_LAYOUT_IMAGE_ONLY | BUTTON_TYPE_IMAGE;
constexpr DWORD kSliderStyle = WSTYLE_CHILD | WSTYLE_VISIBLE | TRACKBAR_STYLE_NOTIFY;
constexpr DWORD kSpinStyle =
    WSTYLE_CHILD | WSTYLE_VISIBLE | COMBO_STYLE_PLAIN_BKGND | COMBO_STYLE_NOTIFY | COMBO_MODE_SPIN;
constexpr DWORD kDropStyle =
    WSTYLE_CHILD | WSTYLE_VISIBLE | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;
constexpr DWORD kTitleStyle =
    WSTYLE_CHILD | WSTYLE_VISIBLE | STATIC_STYLE_NOTIFY | STATIC_TYPE_FRAMED_TEXT;
constexpr DWORD kFrameFlags = 0x90011;
constexpr uint8_t kFootGrey = 34;

// One adjustment row: its ability entry, record byte, controls and icon.
struct Row {
    // An index into g_panel.ability, while byte is an index into g_panel.image. The two number the
    // adjustments differently (hue is ability entry 4 but record byte 6), so a row needs both.
    int ability;
    int byte;
    const char* icon_key;
    const char* slider_key;
    const char* spin_key;
    // The first of three consecutive ids: SliderId and SpinId add 1 and 2, so a new row must leave
    // both of those free.
    intptr_t icon_id;
    bool wide_spin;
    const char* bitmap;
};
constexpr int kRowCount = 7; // the six rows, then the defogging level
// Also the bound of the loops over the six ordinary rows, so the defogging row must stay last in
// kRows.
constexpr int kDefogRow = 6;
// The order matters: CreateControls walks the rows from the first and moves each one up by the
// icon heights of the unsupported rows before it. Row i also uses g_panel.icons[i].
constexpr Row kRows[kRowCount] = {
    {kAbilityBrightness, kColorBrightness, "brightnesspos", "brightness", "brightness_spin", 12545,
     false, "leftcolorset_brightness_bmp"},
    {kAbilityContrast, kColorContrast, "contrastpos", "contrast", "contrast_spin", 12548, false,
     "leftcolorset_contrast_bmp"},
    {kAbilitySaturation, kColorSaturation, "saturationpos", "saturation", "saturation_spin", 12551,
     false, "leftcolorset_saturation_bmp"},
    {kAbilityHue, kColorHue, "chromapos", "chroma", "chroma_spin", 12554, false,
     "leftcolorset_chroma_bmp"},
    {kAbilitySharpness, kColorSharpness, "sharpnesspos", "sharpness", "sharpness_spin", 12557,
     false, "leftcolorset_sharpness_bmp"},
    {kAbilityDenoising, kColorDenoising, "denoisingpos", "denoising", "denoising_spin", 12560, true,
     "leftcolorset_denoising_bmp"},
    {kAbilityDefogging, kColorDefogLevel, "defogging_btn", "defogging", "defogging_spin", 12565,
     true, "leftcolorset_defogging_bmp"},
};
// Brightness has icon 12545, slider 12546 and spin box 12547; the defogging row's 12565 gives
// 12566 and 12567, the same ids as kIdDefogSlider and kIdDefogSpin.
intptr_t SliderId(const Row& r) {
    return r.icon_id + 1;
}
intptr_t SpinId(const Row& r) {
    return r.icon_id + 2;
}

// One combo item: key finds its caption under "typecfg", and value travels with the text in
// COMBO_ADD_STRING.
struct option_row {
    const char* key;
    int value;
};
constexpr option_row kColorModes[] = {
    {"standard", 0}, {"indoor", 1}, {"night", 2}, {"outdoor", 3}, {"custom", kColorModeCustom},
};
constexpr option_row kDefogModes[] = {
    {"defogging_mode_auto", 0}, {"defogging_mode_open", 1}, {"defogging_mode_close", 2}};

// The state of the open panel. A control's edit changes image first, StoreCurrent passes it on to
// the cache, and WriteChanged hands the changed slots to the device. InitState and CreateControls
// set it up again at each opening.
struct Panel {
    uint8_t image[kImageParamsSize]{}; // the first kColorParamsSize are the colour parameters
    color_ability_entry ability[kColorAbilityEntries]{};
    Bitmap icons[kRowCount]{};
    // Where EraseBackground draws the frame round the six rows, in client coordinates, shortened
    // for the rows the channel lacks.
    RECT colour_frame{0, 0, 0, 0};
    RECT defog_frame{0, 0, 0, 0};
    window_drag_state drag;
    // The channels' edits while the panel is open.
    std::unique_ptr<channel_edit_cache> cache;
    // A close is under way (it may wait in its box while another arrives).
    bool closing = false;
};

Panel g_panel;
// At 1 a reset also touches defogging. The Default button sets it, a colour-mode choice clears it
// and reset_color_params reads it. It lies outside Panel, so opening the panel does not change it.
int g_reset_defog = 0;
const colour_panel_device* g_device = nullptr;

// Read afresh at each call; code that must stay with one display, such as Close, keeps its own
// copy.
int Display() {
    return CurrentDisplayIndex;
}
// Channels count from 1; InitState takes 0 or less as no channel.
int FocusChannel() {
    return get_selected_channel(Display());
}
// Without a device ability this is 0, so the loop over channels in OnCopy does nothing and the
// colour-mode combo gets no items.
int ChannelCount() {
    return g_dev_ability ? g_dev_ability->analog_channels + g_dev_ability->ip_channels : 0;
}

const char* TypeCaption(const char* key) {
    return find_caption("typecfg", key);
}

// Nothing but the value 1 counts. A zeroed table, from a missing device or no focus channel,
// therefore supports nothing and the panel shows no rows.
bool Supported(int entry) {
    return g_panel.ability[entry].supported == 1;
}

// The cache exists between InitState and Close, hence the null test here and in StoreCurrent and
// WriteChanged.
void ClearCache() {
    if (g_panel.cache) g_panel.cache->clear_channels(ChannelCount());
}

// The current colour parameters into channel's slot, marked changed.
void StoreCurrent(int channel) {
    // The cache was made with slots of kColorParamsSize, so only the first 172 bytes of image
    // concern it.
    if (g_panel.cache) g_panel.cache->store(channel, g_panel.image, nullptr, true);
}

// Every changed channel, in ascending order; a channel the recorder refuses
// stays changed. 0, or the first refusal.
int WriteChanged() {
    if (!g_panel.cache) return 0;
    return g_panel.cache
        ->write_modified(0, nullptr, nullptr, false, ChannelCount(),
                         [](int channel, const void* params, const void*, bool) {
                             get_display_context(Display());
                             // Without a writer each channel counts as accepted, so OK and close
                             // go through with no box.
                             if (!g_device || !g_device->write_params) return 0;
                             return g_device->write_params(channel,
                                                           static_cast<const uint8_t*>(params));
                         })
        .code;
}

void ReportRefusal(HWND panel, int code) {
    if (code != 0) show_code_msg_box(panel, "commons", "savefailed_code", code);
}

// Both buffers start as zeros, so a missing reader gives zero values and no supported rows rather
// than leftover stack bytes. The copies must fit the records: 12 + 3440 = 3452 of 3456 bytes, and
// 8 + 9 * 8 = 80 of 84.
void ReadChannel(int channel) {
    uint8_t record[kImageRecordSize] = {};
    if (g_device && g_device->read_image) g_device->read_image(channel, record);
    std::memcpy(g_panel.image, record + kImageParamsOffset, kImageParamsSize);
    uint8_t ability[kAbilityRecordSize] = {};
    if (g_device && g_device->read_ability) g_device->read_ability(channel, ability);
    std::memcpy(g_panel.ability, ability + kAbilityOffset, sizeof g_panel.ability);
}

// Must run before CreateControls and FillControls: it loads the icons whose addresses the buttons
// are given, and the ability and values that decide which rows exist and what they show.
void InitState(HWND panel) {
    set_preview_popup_window(PREVIEW_MODE_COLOR_PANEL, panel);
    set_preview_mode(Display(), PREVIEW_MODE_COLOR_PANEL);
    for (int i = 0; i < kRowCount; ++i)
        layout_bitmap(kColourPanelSection, kRows[i].bitmap, &g_panel.icons[i]);
    g_panel.drag.armed = g_panel.drag.moved = 0;
    g_panel.closing = false;
    g_panel.cache = std::make_unique<channel_edit_cache>(kColorParamsSize);
    ClearCache();
    const int c = FocusChannel();
    // Without a focus channel nothing is read, and the previous panel's values would otherwise
    // remain.
    std::fill(std::begin(g_panel.image), std::end(g_panel.image), uint8_t{0});
    if (c > 0) {
        get_display_context(Display());
        ReadChannel(c);
        // The values just read are marked changed from the start, so the focus channel is written
        // at close even when no control was touched.
        StoreCurrent(c);
    } else {
        std::fill(std::begin(g_panel.ability), std::end(g_panel.ability), color_ability_entry{});
    }
}

// ---- Controls.

void CreateAt(HWND panel, const char* cls, const char* key, DWORD style, DWORD exStyle, intptr_t id,
              int lift, uintptr_t data = 0) {
    // A key missing from the layout leaves the control out, so code that needs the window later
    // tests it with IsWindow.
    const ControlResource* r = layout_record(kColourPanelSection, key);
    if (!r) return;
    // The layout's caption is kept out of a combo's own text.
    const char* caption = std::strcmp(cls, COMBOBOX_CLASS_NAME) == 0 ? "" : r->caption;
    // lift raises the control: a layout y of 200 with a lift of 40 puts it at 160.
    const HWND h = CreateWindowEx(cls, caption, style, exStyle, id, r->x, r->y - lift, r->w, r->h,
                                  panel, data);
    // data is the address of a Bitmap here; the icon buttons are the ones that pass it.
    if (h != HWND_INVALID && data)
        SetWindowStateBitmaps(h, reinterpret_cast<Bitmap*>(data), nullptr, 1);
}

// The three controls take the same lift, so they stay level with each other. g_panel is static, so
// the icon's address stays valid as long as the button.
void CreateRow(HWND panel, int i, int lift) {
    const Row& r = kRows[i];
    DWORD spin = kSpinStyle;
    if (g_dev_ability && g_dev_ability->ui_variant) spin |= COMBO_STYLE_ARROWS_SIDES;
    CreateAt(panel, BUTTON_CLASS_NAME, r.icon_key, kIconStyle, 0, r.icon_id, lift,
             reinterpret_cast<uintptr_t>(&g_panel.icons[i]));
    CreateAt(panel, TRACKBAR_CLASS_NAME, r.slider_key, kSliderStyle, WEXSTYLE_TRANSPARENT,
             SliderId(r), lift);
    CreateAt(panel, COMBOBOX_CLASS_NAME, r.spin_key, spin, 0, SpinId(r), lift);
}

// The top edge stays and the bottom comes up by lift: y 60 and height 240 with a lift of 40 span
// 60 to 260. A missing key gives an empty rectangle.
RECT FrameOf(const char* key, int lift) {
    const ControlResource* r = layout_record(kColourPanelSection, key);
    if (!r) return RECT{0, 0, 0, 0};
    return RECT{r->x, r->y, r->x + r->w, r->y + r->h - lift};
}

// The layout gives x and the size, but y is measured up from bottom, so the button keeps its
// distance from the foot whatever the window's height.
void CreateFootButton(HWND panel, const char* key, intptr_t id, int bottom) {
    const ControlResource* r = layout_record(kColourPanelSection, key);
    if (!r) return;
    CreateWindowEx(BUTTON_CLASS_NAME, r->caption, kFootButtonStyle, 0, id, r->x,
                   bottom - foot_inset(Display()), r->w, r->h, panel, 0);
}

void CreateControls(HWND panel) {
    if (const ControlResource* r = layout_record(kColourPanelSection, "colormode"))
        create_labelled_control(COMBOBOX_CLASS_NAME, r->caption, kDropStyle, 0, kIdColorMode, r->x,
                                r->y, r->w, r->h, panel, 0);
    // Grows by the icon height of each unsupported row. Without saturation, and with its icon 32
    // high, hue, sharpness and denoising each move up 32 and the colour frame loses 32.
    int lift = 0;
    for (int i = 0; i < kDefogRow; ++i) {
        if (Supported(kRows[i].ability)) {
            CreateRow(panel, i, lift);
        } else if (const ControlResource* icon =
                       layout_record(kColourPanelSection, kRows[i].icon_key)) {
            lift += icon->h;
        }
    }
    // Has to follow the loop, since the frame needs the total lift.
    g_panel.colour_frame = FrameOf("colorset_rect", lift);
    if (Supported(kAbilityDefogging)) {
        CreateAt(panel, STATIC_CLASS_NAME, "defogging_title", kTitleStyle, 0, kIdDefogTitle, 0);
        CreateAt(panel, COMBOBOX_CLASS_NAME, "defogging_mode", kDropStyle, 0, kIdDefogMode, 0);
        CreateRow(panel, kDefogRow, 0);
        g_panel.defog_frame = FrameOf("colorset_rect_defogging", lift);
    } else {
        g_panel.defog_frame = RECT{0, 0, 0, 0};
    }
    RECT client{0, 0, 0, 0};
    GetClientRect(panel, &client);
    // Channel 16 still gets Default and Copy; channel 17 gets OK alone.
    if (FocusChannel() <= kColourPresetChannels) {
        CreateFootButton(panel, "default", kIdColorDefault, client.bottom);
        CreateFootButton(panel, "copy", kIdColorCopy, client.bottom);
    }
    CreateFootButton(panel, "ok", kIdColorOk, client.bottom);
    const HWND ok = GetDlgItem(panel, kIdColorOk);
    if (IsWindow(ok)) SetFocusChild(ok);
}

// ---- Values.

void SetRanges(HWND panel) {
    // Unsupported rows have no controls to set. The ability entry stores maximum before minimum,
    // while the range messages take the minimum first.
    for (const Row& r : kRows) {
        if (!Supported(r.ability)) continue;
        const color_ability_entry& e = g_panel.ability[r.ability];
        SendDlgItemMessage(panel, SliderId(r), TRACKBAR_SET_RANGE, e.minimum, e.maximum);
        SendDlgItemMessage(panel, SpinId(r), COMBO_SPIN_SET_RANGE, e.minimum, e.maximum);
        SendDlgItemMessage(panel, SpinId(r), COMBO_SPIN_SET_FORMAT, e.spin_format, 0);
    }
}

// Both controls take their value from the same record byte, so image must be up to date before the
// call.
void ShowRowValue(HWND panel, const Row& r) {
    const uint8_t v = g_panel.image[r.byte];
    SendDlgItemMessage(panel, SliderId(r), TRACKBAR_SET_POS, v, 0);
    SendDlgItemMessage(panel, SpinId(r), COMBO_SPIN_SET_VALUE, v, 0);
}

// Only mode 1 shows the level's icon, slider and spin box; 0 and 2 hide them. The record's mode
// byte must be set before the call: the erase requested at the end runs EraseBackground, which
// reads that byte, not mode, to decide on the frame.
void ShowDefogLevel(HWND panel, int mode) {
    const int show = mode == kDefogModeOpen ? SW_SHOWNORMAL : SW_HIDE;
    for (intptr_t id : {static_cast<intptr_t>(kIdDefogIcon), static_cast<intptr_t>(kIdDefogSlider),
                        static_cast<intptr_t>(kIdDefogSpin)}) {
        const HWND h = GetDlgItem(panel, id);
        if (!IsWindow(h)) continue;
        ShowWindow(h, show);
    }
    InvalidateRect(panel, &g_panel.defog_frame, TRUE);
}

// Copies image to the controls, except the colour-mode combo, which FillControls sets. The
// defogging level is sent only in mode 1, when its controls are visible; OnCommand sends it when
// the user switches to that mode.
void ShowValues(HWND panel) {
    for (int i = 0; i < kDefogRow; ++i)
        if (Supported(kRows[i].ability)) ShowRowValue(panel, kRows[i]);
    if (!Supported(kAbilityDefogging)) return;
    const int mode = g_panel.image[kColorDefogMode];
    SendDlgItemMessage(panel, kIdDefogMode, COMBO_SET_CUR_INDEX, static_cast<WPARAM>(mode), 0);
    ShowDefogLevel(panel, mode);
    if (mode == kDefogModeOpen) ShowRowValue(panel, kRows[kDefogRow]);
}

// The combos need their items before one can be selected, and the ranges go in before the values
// so that each value meets its channel's own limits.
void FillControls(HWND panel) {
    leftcolorset_fill_colormode(panel, FocusChannel(), kIdColorMode);
    SendDlgItemMessage(panel, kIdColorMode, COMBO_SET_CUR_INDEX, g_panel.image[kColorMode], 0);
    if (Supported(kAbilityDefogging)) leftcolorset_fill_defogging(panel, kIdDefogMode);
    SetRanges(panel);
    ShowValues(panel);
}

// The current item's value; missing when the combo is.
int ComboValue(HWND panel, intptr_t id, int missing) {
    const HWND h = GetDlgItem(panel, id);
    return IsWindow(h) ? static_cast<int>(SendMessage(h, COMBO_GET_CUR_INDEX, 0, 0)) : missing;
}

// Sends a query without parameters; -1 stands for a missing control.
int ReadControl(HWND panel, intptr_t id, int message) {
    const HWND h = GetDlgItem(panel, id);
    return IsWindow(h) ? static_cast<int>(SendMessage(h, message, 0, 0)) : -1;
}

// Keeps the spin box in step with the slider. During a drag the number follows the knob while the
// record keeps its old value.
void OnSlider(HWND panel, const Row& r, int code) {
    if (code == TRACKBAR_NOTE_CHANGED) return;
    const int v = ReadControl(panel, SliderId(r), TRACKBAR_GET_POS);
    SendDlgItemMessage(panel, SpinId(r), COMBO_SPIN_SET_VALUE, static_cast<WPARAM>(v), 0);
    // A drag stores only when the button comes up; a key step at once.
    if (code == TRACKBAR_NOTE_RELEASED || code == TRACKBAR_NOTE_STEPPED)
        g_panel.image[r.byte] = static_cast<uint8_t>(v & 0xFF);
}

// The counterpart of OnSlider, except that each accepted code stores at once. Nothing reaches the
// recorder here; the byte waits in image until OK, Copy or a close picks it up.
void OnSpin(HWND panel, const Row& r, int code) {
    if (code != COMBO_NOTE_EDIT_CHANGED && code != COMBO_NOTE_CLICKED &&
        code != COMBO_NOTE_SPIN_KEY)
        return;
    const int v = ReadControl(panel, SpinId(r), COMBO_SPIN_GET_VALUE);
    SendDlgItemMessage(panel, SliderId(r), TRACKBAR_SET_POS, static_cast<WPARAM>(v), 0);
    g_panel.image[r.byte] = static_cast<uint8_t>(v & 0xFF);
}

// The reset changes image alone, so the controls are refreshed from it afterwards.
void ApplyMode(HWND panel, int mode) {
    reset_color_params(mode, g_panel.image);
    ShowValues(panel);
}

// The copy dialog lies over the hidden panel; the chosen channels take the
// current parameters, and the panel shows again where the dialog was last.
void OnCopy(HWND panel) {
    ShowWindow(panel, SW_HIDE);
    big_bit chosen{};
    RECT last{0, 0, 0, 0};
    // The copy dialog leaves last alone when it never opens; the panel's own place then serves for
    // the move below, where an empty rectangle would shrink it to nothing.
    GetWindowRect(panel, &last);
    area_camera().copy_image_settings(panel, FocusChannel(), &chosen, &last);
    // Bit 0 stands for channel 1, so channel 5 tests bit 4. This fills cache slots only; the
    // recorder gets them at OK or close.
    for (int c = 1; c <= ChannelCount(); ++c)
        if (big_bit_check(&chosen, static_cast<uint32_t>(c - 1))) StoreCurrent(c);
    MoveWindow(panel, last.left, last.top, last.right - last.left, last.bottom - last.top, TRUE);
    ShowWindow(panel, SW_SHOWNORMAL);
    SetActiveWindow(panel);
}

// A refusal keeps the panel open with the refused channels' edits, for
// another OK.
void OnOk(HWND panel) {
    // The latest edits are still only in image; without this the slot would be written with older
    // values.
    StoreCurrent(FocusChannel());
    if (const int refused = WriteChanged(); refused != 0) {
        ReportRefusal(panel, refused);
        return;
    }
    // Close stores and writes the focus channel once more; clearing first keeps the copied
    // channels out of that second pass.
    ClearCache();
    SendMessage(panel, WMSG_CLOSE, 0, 0);
}

// The user's close tells of a refusal before the panel goes; closing every
// window does not stop for a box.
void Close(HWND panel, LPARAM why) {
    // A second close, sent while the refusal box waits, ends here. The flag stays set until
    // InitState clears it for the next panel.
    if (g_panel.closing) return;
    g_panel.closing = true;
    // Taken before the write and its box, during which the current display may change; the preview
    // mode and quick menu below belong to this one.
    const int d = Display();
    StoreCurrent(FocusChannel());
    // The write happens for either kind of close and only the box depends on why. Unlike in OnOk,
    // a refusal does not stop the closing.
    if (const int refused = WriteChanged(); why != CLOSE_ALL_CODE) ReportRefusal(panel, refused);
    // Any refused edits go with the cache, and later calls of StoreCurrent or WriteChanged do
    // nothing.
    g_panel.cache.reset();
    revalidate_display_login(CurrentDisplayIndex, display_state_of(d).user_handle);
    set_preview_popup_window(PREVIEW_MODE_COLOR_PANEL, HWND_INVALID);
    set_preview_mode(d, PREVIEW_MODE_LIVE);
    EndDialog(panel, 0);
    set_quick_menu_shown(0, d);
    InvalidateRect(GetPreviewWindow(CurrentDisplayIndex), nullptr, TRUE);
}

// False means not handled, and leftcolorset_proc then passes the command on to window_tail_proc.
bool OnCommand(HWND panel, int id, int code) {
    switch (id) {
        case kIdColorOk:
            OnOk(panel);
            return true;
        case kIdColorCopy:
            OnCopy(panel);
            return true;
        case kIdColorMode:
            if (code != COMBO_NOTE_CHANGED) return false;
            // Cleared before ApplyMode, because the reset reads it: choosing a mode leaves the
            // defogging mode as it is.
            g_reset_defog = 0;
            ApplyMode(panel, ComboValue(panel, kIdColorMode, kColorModeCustom));
            return true;
        case kIdDefogMode: {
            if (code != COMBO_NOTE_CHANGED) return false;
            const int mode = ComboValue(panel, kIdDefogMode, kColorModeCustom);
            g_panel.image[kColorDefogMode] = static_cast<uint8_t>(mode);
            ShowDefogLevel(panel, mode);
            if (mode == kDefogModeOpen) ShowRowValue(panel, kRows[kDefogRow]);
            return true;
        }
        case kIdColorDefault:
            // Default applies the current colour mode again, this time with the defogging mode
            // included.
            g_reset_defog = 1;
            ApplyMode(panel, g_panel.image[kColorMode]);
            return true;
        default:
            break;
    }
    // What remains are the rows' controls: 12549 is the contrast icon's 12548 plus 1, so it goes
    // to OnSlider. An icon's own id matches neither test and ends as not handled.
    for (const Row& r : kRows) {
        if (id == SliderId(r)) {
            OnSlider(panel, r, code);
            return true;
        }
        if (id == SpinId(r)) {
            OnSpin(panel, r, code);
            return true;
        }
    }
    return false;
}

// ---- Painting and the mouse.

void EraseBackground(HWND panel, HDC given, const RECT* rc) {
    const dialog_paint_dc paint(panel, given, rc);
    if (!paint.ok()) return;
    const HDC dc = paint.dc();
    const RECT& c = paint.client();
    const int w = c.right - c.left, h = c.bottom - c.top;
    // Grey covers the whole client area first; the menu colour then covers all but the last
    // kFootBandHeight lines, which leaves the grey foot band.
    SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, RGB2Pixel(dc, kFootGrey, kFootGrey, kFootGrey));
    FillBox(dc, c.left, c.top, w, h);
    SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, static_cast<uint32_t>(SystemInfo.menu_bkcolor));
    FillBox(dc, c.left, c.top, w, h - kFootBandHeight);
    DrawEditFrame(dc, kFrameFlags, 0, &g_panel.colour_frame, 0, TRUE, 0);
    // The same mode test as in ShowDefogLevel, so the frame and the controls inside it come and go
    // together.
    if (Supported(kAbilityDefogging) && g_panel.image[kColorDefogMode] == kDefogModeOpen)
        DrawEditFrame(dc, kFrameFlags, 0, &g_panel.defog_frame, 0, TRUE, 0);
}

// Over one of the rows' layout rectangles (screen point).
bool OverARow(HWND panel, LPARAM p) {
    // The casts keep the sign: a low word of 0xFFF6 is -10, not 65526.
    int x = static_cast<int16_t>(LOWORD(p)), y = static_cast<int16_t>(HIWORD(p));
    ScreenToClient(panel, &x, &y);
    for (const Row& r : kRows)
        for (const char* key : {r.icon_key, r.slider_key, r.spin_key})
            if (const ControlResource* c = layout_record(kColourPanelSection, key))
                if (x >= c->x && x < c->x + c->w && y >= c->y && y < c->y + c->h) return true;
    return false;
}

// The press arrives in screen coordinates, while drag_on_press is given client coordinates.
void StartCaptionDrag(HWND panel, LPARAM p) {
    int x = static_cast<int16_t>(LOWORD(p)), y = static_cast<int16_t>(HIWORD(p));
    ScreenToClient(panel, &x, &y);
    drag_on_press(panel, g_panel.drag, MAKELONG(x, y));
}

} // namespace

void set_colour_panel_device(const colour_panel_device* device) {
    g_device = device;
}

// The live buffer, not a copy: a value written through it goes into the cache at the next store,
// but the controls do not show it until they are refreshed.
uint8_t* colour_panel_params() {
    return g_panel.image;
}

int& colour_reset_includes_defogging() {
    return g_reset_defog;
}

HWND colour_panel_window() {
    return preview_popup_window(PREVIEW_MODE_COLOR_PANEL);
}

// Replacing the Panel also frees its cache. The device table set earlier stays in use.
void reset_colour_panel() {
    g_panel = Panel{};
    g_reset_defog = 0;
}

extern "C" {

// Returns only after the dialog has ended, which Close brings about with EndDialog. Without the
// layout record the template keeps zero size and position.
int leftcolorset_open(HWND host) {
    DialogTemplate t{};
    t.dwStyle = kPanelStyle;
    t.caption = "";
    if (const ControlResource* r = layout_record(kColourPanelSection, "leftcolorset_rect")) {
        int width = 0, height = 0;
        GetScreenExtentEx(Display(), &width, &height);
        t.caption = r->caption;
        t.w = r->w;
        t.h = r->h;
        // The layout's x and y are margins from the right and bottom edges: on a screen 1920 wide,
        // an x of 10 and a width of 400 put the left edge at 1510.
        t.x = width - r->x - r->w;
        t.y = height - r->y - r->h;
    }
    return DialogBoxIndirectParam(&t, host, leftcolorset_proc, 0);
}

namespace {

// Goes to window_tail_proc with the messages the procedure does not finish itself, and supplies
// the background painter.
constexpr window_tail kTail{window_kind::modal_dialog, EraseBackground};

} // namespace

LRESULT leftcolorset_proc(HWND panel, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_INIT_DIALOG:
            InitState(panel);
            CreateControls(panel);
            FillControls(panel);
            return 0;
        case WMSG_LBUTTON_UP:
        case WMSG_NC_LBUTTON_UP:
            // The drag code sees the message first; break then still hands it to the tail.
            drag_on_release(panel, g_panel.drag, lParam);
            break;
        case WMSG_MOUSE_MOVE:
            drag_on_move(panel, g_panel.drag, lParam);
            break;
        case WMSG_WHEEL_A:
        case WMSG_WHEEL_B:
            // The wheel is swallowed over a row; elsewhere it goes on to the tail.
            if (OverARow(panel, lParam)) return 0;
            break;
        case WMSG_NC_LBUTTON_DOWN:
            if (static_cast<int>(wParam) == HIT_CAPTION) StartCaptionDrag(panel, lParam);
            break;
        case WMSG_NC_LBUTTON_DBLCLK:
            return 0;
        case WMSG_KEY_DOWN:
            // Escape takes the same path as any other close, and only while the display is still
            // in colour-panel mode. Other keys end here without effect.
            if (wParam == SCANCODE_ESCAPE &&
                get_preview_mode(Display()) == PREVIEW_MODE_COLOR_PANEL)
                SendMessage(panel, WMSG_CLOSE, 0, 0);
            return 0;
        case WMSG_CLOSE:
            Close(panel, lParam);
            return 0;
        case WMSG_COMMAND:
            if (OnCommand(panel, LOWORD(wParam), HIWORD(wParam))) return 0;
            break;
        case WMSG_IDLE:
            if (wParam == 0 || wParam == 1) drag_on_idle(panel, g_panel.drag);
            break;
        default:
            break;
    }
    return window_tail_proc(kTail, panel, message, wParam, lParam);
}

void leftcolorset_fill_colormode(HWND parent, int channel, intptr_t id) {
    // Tested before the reset, so a channel out of range leaves the combo's present items in
    // place.
    if (channel < 1 || channel > ChannelCount()) return;
    SendDlgItemMessage(parent, id, COMBO_RESET_ITEMS, 0, 0);
    for (const option_row& o : kColorModes) {
        const bool custom = o.value == kColorModeCustom;
        // Keeps an item when both sides agree: channel 3 gets the four presets, channel 17 only
        // the custom mode.
        if (custom != (channel > kColourPresetChannels)) continue;
        if (const char* text = TypeCaption(o.key))
            SendDlgItemMessage(parent, id, COMBO_ADD_STRING, static_cast<WPARAM>(o.value),
                               reinterpret_cast<LPARAM>(text));
    }
}

// Expects a newly made combo: the items are added without emptying it first.
void leftcolorset_fill_defogging(HWND parent, intptr_t id) {
    for (const option_row& o : kDefogModes)
        if (const char* text = TypeCaption(o.key))
            SendDlgItemMessage(parent, id, COMBO_ADD_STRING, static_cast<WPARAM>(o.value),
                               reinterpret_cast<LPARAM>(text));
}

// Changes record alone; showing and storing the result is the caller's part. Mode 2 sets byte 38
// to 2 and bytes 4 to 7, 36 and 37 to 0.
void reset_color_params(int mode, uint8_t* record) {
    if (!record) return;
    record[kColorMode] = static_cast<uint8_t>(mode);
    // The recorder's presets are all 0 here: it offers no preset call.
    for (int byte : {kColorBrightness, kColorContrast, kColorSaturation, kColorHue, kColorSharpness,
                     kColorDenoising})
        record[byte] = 0;
    if (g_reset_defog == 1) {
        record[kColorDefogMode] = 0;
    }
}

} // extern "C"
