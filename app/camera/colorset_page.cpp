/*
 * Defines the image page as a table of control rows plus a set of callbacks, tied together in
 * kPart for the shared settings model to run. When a channel is shown, ShowChannel reads its image
 * ability into colorset_state, and the ranges, row packing and visibility that follow all work
 * from that copy, so the read has to come first. Edits go through OnCommand, which keeps a row's
 * slider and spin field equal and reacts to mode changes using the values in the record. Two looks
 * share the code, labelled sliders on the main outputs and icon buttons on the auxiliary ones;
 * Groups and Create make the same test to choose between them and must stay in step.
 */
#include "app/camera/colorset_page.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <tuple>

#include "app/camera/channel_records.h"
#include "app/camera/colorset_rows.h"
#include "app/common/control_rows.h"
#include "app/common/foot_buttons.h"
#include "app/common/labelled_controls.h"
#include "app/common/layout.h"
#include "app/common/option_tables.h"
#include "app/core/colour_panel.h"
#include "app/core/display_state.h"
#include "app/core/login.h"
#include "app/core/settings_page.h"
#include "base/display_model.h"
#include "ov/bitmap.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/static.h"
#include "ov/ctrl/trackbar.h"
#include "ov/dc.h"
#include "ov/framedraw.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/sysres.h"
#include "ov/window.h"
#include "sim/device.h"

namespace {

// Row groups: the main outputs' labelled rows, the auxiliary outputs' icon
// rows, and Default and Copy, which only a recorder with analog channels has.
constexpr uint32_t kLabelledRows = 0x1;
constexpr uint32_t kIconRows = 0x2;
// Between a row's icon and its slider.
constexpr int kIconGap = 2;
constexpr uint32_t kAnalogRows = 0x4;

constexpr DWORD kShown = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kScaled = WEXSTYLE_SCALE_X | WEXSTYLE_SCALE_W;
constexpr DWORD kTopLeft = WEXSTYLE_CORNER_TOP_LEFT;
constexpr DWORD kBottomLeft = WEXSTYLE_CORNER_BOTTOM_LEFT;
constexpr DWORD kTopRight = WEXSTYLE_CORNER_TOP_RIGHT;
constexpr DWORD kBottomRight = WEXSTYLE_CORNER_BOTTOM_RIGHT;
constexpr DWORD kFrameCorners = kTopLeft | kBottomLeft | kTopRight | kBottomRight;
constexpr DWORD kComboStyle = kShown | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;
constexpr DWORD kSpinStyle = kShown | COMBO_STYLE_NOTIFY | COMBO_MODE_SPIN;
constexpr DWORD kIconStyle = kShown | BUTTON_LAYOUT_IMAGE_ONLY | BUTTON_TYPE_IMAGE;
constexpr DWORD kTitleStyle = kShown | STATIC_STYLE_NOTIFY | STATIC_TYPE_FRAMED_TEXT;
// The Default button is enabled up to this channel: on channel 16 it can be pressed, on channel 17
// ShowChannel disables it.
constexpr int kChannelPresetLimit = 16;
// The defog_mode value at which the level row appears, with its frame on the auxiliary outputs;
// other values hide both.
constexpr int kDefogOpen = 1;

// One adjustment row: its keys, ability entry and record field.
struct adjustment {
    const char* icon_key;
    const char* key;
    const char* spin_key;
    const char* bitmap;
    // Index into image_ability::adjust. It is separate from the row number, so ability entries
    // must be looked up through this field.
    int ability;
    // The slider's binding; Spin copies it and changes only the kind of value, so both controls
    // edit one record field.
    row_binding bind;
};
// The index here is the row number from which the control ids are computed, so the order must
// match the ids in the header. Hue is entry 3: its icon is 19218 + 9 = 19227, its slider 19228 and
// its spin field 19229.
const std::array<adjustment, kColorsetAdjustments + 1> kAdjustments{{
    {"brightness_btn", "brightness", "brightness_spin", "colorset_brightness_bmp",
     IMAGE_ABILITY_BRIGHTNESS, ROW_FIELD(channel_config, brightness, row_value::position)},
    {"contrast_btn", "contrast", "contrast_spin", "colorset_contrast_bmp", IMAGE_ABILITY_CONTRAST,
     ROW_FIELD(channel_config, contrast, row_value::position)},
    {"saturation_btn", "saturation", "saturation_spin", "colorset_saturation_bmp",
     IMAGE_ABILITY_SATURATION, ROW_FIELD(channel_config, saturation, row_value::position)},
    {"hue_btn", "hue", "hue_spin", "colorset_chroma_bmp", IMAGE_ABILITY_HUE,
     ROW_FIELD(channel_config, hue, row_value::position)},
    {"sharpness_btn", "sharpness", "sharpness_spin", "colorset_sharpness_bmp",
     IMAGE_ABILITY_SHARPNESS, ROW_FIELD(channel_config, sharpness, row_value::position)},
    {"denoising_btn", "denoising", "denoising_spin", "colorset_denoising_bmp",
     IMAGE_ABILITY_DENOISING, ROW_FIELD(channel_config, denoising, row_value::position)},
    {"defogging_btn", "defogging", "defogging_spin", "colorset_defogging_bmp",
     IMAGE_ABILITY_DEFOG_LEVEL, ROW_FIELD(channel_config, defog_level, row_value::position)},
}};
// The defogging level sits just past the adjustments: loops up to and including kDefogRow cover
// it, loops below kColorsetAdjustments leave it out.
constexpr int kDefogRow = kColorsetAdjustments;

// Row 6 cannot follow the three-per-row formula: 19218 + 18 is 19236, the defogging title's id.
// The helper maps it to 19238 instead.
constexpr intptr_t IconId(int row) {
    return colorset_icon_id(row);
}
constexpr intptr_t SliderId(int row) {
    return colorset_slider_id(row);
}
constexpr intptr_t SpinId(int row) {
    return colorset_spin_id(row);
}

// The three controls of a row: the icon (auxiliary outputs), the slider
// (labelled on the main outputs; label corners ride on its extended style)
// and the spin field.
constexpr control_row Icon(int row) {
    control_row r{kAdjustments[row].icon_key, BUTTON_CLASS_NAME, IconId(row), kIconStyle};
    r.text = "";
    r.groups = kIconRows;
    return r;
}
constexpr control_row Slider(int row, bool labelled, DWORD labelCorners = 0) {
    // kRows lists each slider twice under one id, once for each look. The two differ in their
    // group, and Groups returns exactly one of those two bits.
    control_row r{kAdjustments[row].key,
                  TRACKBAR_CLASS_NAME,
                  SliderId(row),
                  labelled ? kShown | TRACKBAR_STYLE_FRAMED | TRACKBAR_STYLE_NOTIFY
                           : kShown | TRACKBAR_STYLE_NOTIFY,
                  labelled ? kScaled | labelCorners : WEXSTYLE_TRANSPARENT,
                  labelled};
    r.bind = kAdjustments[row].bind;
    r.text = "";
    r.groups = labelled ? kLabelledRows : kIconRows;
    return r;
}
constexpr control_row Spin(int row, DWORD corners) {
    control_row r{kAdjustments[row].spin_key, COMBOBOX_CLASS_NAME, SpinId(row), kSpinStyle,
                  kScaled | corners};
    // Taken from the slider's binding rather than written out again, so the two controls cannot
    // end up on different fields.
    row_binding spin = kAdjustments[row].bind;
    spin.value = row_value::spin;
    r.bind = spin;
    r.text = "";
    return r;
}
constexpr control_row Labelled(const char* key, intptr_t id, DWORD ex, row_binding bind) {
    control_row r{key, COMBOBOX_CLASS_NAME, id, kComboStyle, ex, true};
    r.bind = bind;
    return r;
}
constexpr control_row AnalogOnly(control_row r) {
    r.groups = kAnalogRows;
    return r;
}

// In the order the arrow keys walk: Apply, Exit, the rows, Default, Copy.
const control_row kRows[] = {
    settings_apply_button("base_apply"),
    settings_exit_button("base_close"),
    Labelled("camsel", kColorsetChannelId, COMBO_EX_FILTER | kScaled | kTopRight | kBottomRight,
             {}),
    Labelled("colormode", kColorsetModeId, kScaled | kTopRight | kBottomRight,
             ROW_FIELD(channel_config, colour_mode, row_value::choice)),
    Icon(0),
    Slider(0, false),
    Slider(0, true, kTopLeft),
    Spin(0, kTopRight),
    Icon(1),
    Slider(1, false),
    Slider(1, true),
    Spin(1, 0),
    Icon(2),
    Slider(2, false),
    Slider(2, true),
    Spin(2, 0),
    Icon(3),
    Slider(3, false),
    Slider(3, true),
    Spin(3, 0),
    Icon(4),
    Slider(4, false),
    Slider(4, true),
    Spin(4, 0),
    Icon(5),
    Slider(5, false),
    Slider(5, true, kBottomLeft),
    Spin(5, kBottomRight),
    {"defogging_title", STATIC_CLASS_NAME, kColorsetDefogTitleId, kTitleStyle,
     kScaled | kTopLeft | kBottomLeft},
    {"defogging_mode",
     COMBOBOX_CLASS_NAME,
     kColorsetDefogModeId,
     kComboStyle,
     kScaled | kTopRight | kBottomRight,
     false,
     {},
     ROW_FIELD(channel_config, defog_mode, row_value::choice)},
    Icon(kDefogRow),
    Slider(kDefogRow, false),
    Slider(kDefogRow, true, kBottomLeft),
    Spin(kDefogRow, kBottomRight),
    // Any notification of the rotate list is an edit; the mirror list's change only.
    Labelled("rotate", kColorsetRotateId, kScaled | kTopRight | kTopLeft,
             row_codes(ROW_FIELD(channel_config, rotate_mode, row_value::choice), kEveryRowCode)),
    Labelled("mirror", kColorsetMirrorId, kScaled | kBottomRight | kBottomLeft,
             ROW_FIELD(channel_config, mirror_mode, row_value::choice)),
    AnalogOnly(
        foot_button("base_default", kColorsetDefaultId, kFootButtonStyle, kFootScaleExStyle)),
    AnalogOnly(foot_button("base_copy", kPageCopyId, kFootButtonStyle, kFootScaleExStyle)),
};

// The rotate (corridor) and mirror modes the channel may offer.
const option_entry kRotateModes[] = {{"corridor_type_off", 1},
                                     {"corridor_type_90", 2},
                                     {"corridor_type_180", 4},
                                     {"corridor_type_270", 8}};
const option_entry kMirrorModes[] = {{"mirror_type_off", 1},
                                     {"mirror_type_leftright", 2},
                                     {"mirror_type_updown", 4},
                                     {"mirror_type_center", 8}};
// The length of both mode tables, passed along as their row count; a mode added to one table needs
// a matching change here and in the other.
constexpr int kModeRows = 4;
constexpr int kRotateCaptionSize = 128;
// Must not exceed kRotateCaptionSize, which sizes the one buffer FillModes uses for both lists.
constexpr int kMirrorCaptionSize = 64;

// Copy carries the image fields only: adjustments, modes, defogging,
// rotation and mirror.
constexpr record_bytes kImageFields[] = {
    {offsetof(channel_config, brightness), 4},
    {offsetof(channel_config, sharpness), 5},
    {offsetof(channel_config, rotate_mode), 2},
};

// Allocated by MakeState and reached through State. The ability and the frames belong to the
// channel last shown and are replaced by ShowChannel; the icon buttons are given the addresses of
// elements of icons, so that array has to stay in place while they exist.
struct colorset_state : settings_page {
    image_ability ability{};
    std::array<Bitmap, kColorsetAdjustments + 1> icons{};
    // Set by Create from the main display index; the arranging and painting code reads it instead
    // of testing the display again.
    bool labelled = true;
    // The auxiliary outputs' frames around the adjustments and defogging.
    RECT param_frame{0, 0, 0, 0};
    RECT defog_frame{0, 0, 0, 0};
};

colorset_state& State(settings_page& page) {
    // An unchecked downcast, valid because make_state in kPart creates a colorset_state for this
    // page.
    return static_cast<colorset_state&>(page);
}

channel_config& Record(settings_page& page) {
    return page.record_as<channel_config>();
}

bool Supported(const colorset_state& s, int row) {
    // Only the value 1 counts as supported; any other value hides the row.
    return s.ability.adjust[kAdjustments[row].ability].supported == 1;
}
bool DefogSupported(const colorset_state& s) {
    return Supported(s, kDefogRow);
}

int KeyHeight(const char* key) {
    const ControlResource* r = layout_record(kColorsetSection, key);
    // A key without a layout record counts as height 0, so hiding its row moves nothing below it.
    return r ? r->h : 0;
}

void Show(HWND h, bool show) {
    // The check lets callers name controls that the current look has not created, such as the
    // icons on the main outputs.
    if (IsWindow(h)) ShowWindow(h, show ? SW_SHOW : SW_HIDE);
}

// A control at its key's y less lift, shown; x and size as they are. The
// page is painted once the rows are arranged.
void Place(HWND page, intptr_t id, const char* key, int lift) {
    const HWND h = GetDlgItem(page, id);
    const ControlResource* r = layout_record(kColorsetSection, key);
    if (!IsWindow(h) || !r) return;
    RECT rc{};
    GetWindowRect(h, &rc);
    // Measured from the layout's fixed y and not from the current position, so showing one channel
    // after another does not add up the lifts: y 200 with lift 40 gives 160 however often it runs.
    if (rc.top != r->y - lift)
        MoveWindow(h, rc.left, r->y - lift, rc.right - rc.left, rc.bottom - rc.top, FALSE);
    // Needed even when the position is unchanged, because an earlier channel may have left the
    // control hidden.
    if (!IsWindowVisible(h)) ShowWindow(h, SW_SHOW);
}

// A row's controls placed lift higher (hide: hidden instead).
void PlaceRow(colorset_state& s, int row, int lift, bool hide) {
    const adjustment& a = kAdjustments[row];
    // Ids and keys are paired by index. On the main outputs the first control is the slider's
    // label, which has an id of its own but takes the slider's key, so that both land on the same
    // y.
    const intptr_t ids[] = {s.labelled ? SliderId(row) + kLabelIdOffset : IconId(row),
                            SliderId(row), SpinId(row)};
    const char* keys[] = {s.labelled ? a.key : a.icon_key, a.key, a.spin_key};
    for (int i = 0; i < 3; ++i) {
        // Hiding ignores lift, so a row that is not offered needs no meaningful value there.
        if (hide)
            Show(GetDlgItem(s.page, ids[i]), false);
        else
            Place(s.page, ids[i], keys[i], lift);
    }
}

void SetExStyle(HWND h, DWORD bits, bool on) {
    if (!IsWindow(h)) return;
    if (on)
        IncludeWindowExStyle(h, bits);
    else
        ExcludeWindowExStyle(h, bits);
}

RECT ScaledFrame(const char* key) {
    const ControlResource* r = layout_record(kColorsetSection, key);
    if (!r) return RECT{0, 0, 0, 0};
    int x = r->x, w = r->w;
    // Only x and width are scaled to the current display; y and height are used as laid out,
    // matching Place, which also takes y unscaled.
    ScaleDesignX(&x, &w, CurrentDisplayIndex);
    return RECT{x, r->y, x + w, r->y + r->h};
}

// The defogging level row shows only in mode "open".
void colorset_show_defog_level(colorset_state& s, int mode) {
    const bool open = mode == kDefogOpen;
    // The icon look has no corners to adjust here. Its frame is drawn by Erase according to the
    // mode, so the frame's area is invalidated to make it appear or disappear.
    if (!s.labelled) {
        for (intptr_t id : {kColorsetDefogIconId, kColorsetDefogSliderId, kColorsetDefogSpinId})
            Show(GetDlgItem(s.page, id), open);
        InvalidateRect(s.page, &s.defog_frame, TRUE);
        return;
    }
    const HWND title = GetDlgItem(s.page, kColorsetDefogTitleId);
    // Hidden while the corners and the level row change, and shown again as the last step. That
    // final show is unconditional, so this function may run only for a channel that offers
    // defogging.
    Show(title, false);
    // The title and the mode close the block unless the level row follows.
    SetExStyle(title, kBottomLeft, !open);
    SetExStyle(GetDlgItem(s.page, kColorsetDefogModeId), kBottomRight, !open);
    // The corner style has just changed on a control that stays visible, so it has to be
    // repainted.
    InvalidateRect(GetDlgItem(s.page, kColorsetDefogModeId), nullptr, TRUE);
    show_labelled_control(s.page, kColorsetDefogSliderId, open ? SW_SHOW : SW_HIDE);
    Show(GetDlgItem(s.page, kColorsetDefogSpinId), open);
    Show(title, true);
}

// The first and last offered adjustment rows round the block's corners.
void colorset_mark_row_ends(colorset_state& s, const colorset_packing& p) {
    for (int row = 0; row < kColorsetAdjustments; ++row) {
        const HWND label = GetDlgItem(s.page, SliderId(row) + kLabelIdOffset);
        const HWND spin = GetDlgItem(s.page, SpinId(row));
        // Both ends are cleared on every row first, since the previous channel may have had a
        // different first or last row.
        SetExStyle(label, kTopLeft | kBottomLeft, false);
        SetExStyle(spin, kTopRight | kBottomRight, false);
        if (row == p.first) {
            SetExStyle(label, kTopLeft, true);
            SetExStyle(spin, kTopRight, true);
        }
        // A separate test and not an else: when a single row is offered it is both first and last
        // and needs all four corners.
        if (row == p.last) {
            SetExStyle(label, kBottomLeft, true);
            SetExStyle(spin, kBottomRight, true);
        }
    }
}

// Offered rows packed: each moves up by the heights hidden above it.
void colorset_arrange_rows(colorset_state& s) {
    colorset_row_offer offer;
    colorset_row_heights heights;
    for (int row = 0; row < kColorsetAdjustments; ++row) {
        offer.adjust[row] = Supported(s, row);
        // The slider's key stands for the height of the whole row.
        heights.adjust[row] = KeyHeight(kAdjustments[row].key);
    }
    offer.defog = DefogSupported(s);
    offer.rotate = s.ability.rotate.supported == 1;
    offer.mirror = s.ability.mirror.supported == 1;
    heights.defog_title = KeyHeight("defogging_title");
    heights.defog_level = KeyHeight("defogging");
    heights.rotate = KeyHeight("rotate");
    // With 40-high rows and brightness and hue not offered, contrast and saturation move up 40,
    // sharpness and denoising 80, and adjust_hidden is 80.
    const colorset_packing p = pack_colorset_rows(offer, heights);
    if (s.labelled) colorset_mark_row_ends(s, p);
    for (int row = 0; row < kColorsetAdjustments; ++row)
        PlaceRow(s, row, p.lift[row], !offer.adjust[row]);
    // The defogging block lies below all the adjustments, so it rises by everything hidden among
    // them.
    const int lift = p.adjust_hidden;
    if (offer.defog) {
        Place(s.page, kColorsetDefogTitleId, "defogging_title", lift);
        Place(s.page, kColorsetDefogModeId, "defogging_mode", lift);
        // This shows all three controls of the level row, so colorset_show_defog_level has to come
        // after it to hide them again when the mode is not open.
        PlaceRow(s, kDefogRow, lift, false);
        colorset_show_defog_level(s, Record(s).defog_mode);
    } else {
        Show(GetDlgItem(s.page, kColorsetDefogTitleId), false);
        Show(GetDlgItem(s.page, kColorsetDefogModeId), false);
        PlaceRow(s, kDefogRow, 0, true);
    }
    if (!s.labelled) {
        // Read afresh from the layout on each pass, so the subtraction below always starts from
        // the full frame. The top stays and the bottom rises: a bottom of 500 with 80 hidden
        // becomes 420.
        s.param_frame = ScaledFrame("colorset_rect");
        s.param_frame.bottom -= p.adjust_hidden;
        s.defog_frame = ScaledFrame("colorset_rect_defogging");
        s.defog_frame.top -= p.defog_hidden;
    } else {
        for (const auto& [id, key, lifted] :
             {std::tuple{kColorsetRotateId, "rotate", p.defog_hidden},
              std::tuple{kColorsetMirrorId, "mirror", p.mirror_lift}}) {
            // A list that is not offered is skipped here, since Place would show it; ShowChannel
            // hides it together with its label afterwards.
            if (!(id == kColorsetRotateId ? offer.rotate : offer.mirror)) continue;
            // The label takes the list's key, so both move by the same amount. The mirror list
            // also gains the rotate list's height when that one is missing.
            Place(s.page, id + kLabelIdOffset, key, lifted);
            Place(s.page, id, key, lifted);
        }
    }
    // The moves were made without redrawing, so the whole page is repainted once here, frames
    // included.
    InvalidateRect(s.page, nullptr, TRUE);
}

void colorset_set_ranges(colorset_state& s) {
    for (int row = 0; row <= kDefogRow; ++row) {
        // Rows without support keep their earlier range; they are hidden, so it does not show.
        if (!Supported(s, row)) continue;
        const image_ability_entry& e = s.ability.adjust[kAdjustments[row].ability];
        SendDlgItemMessage(s.page, SliderId(row), TRACKBAR_SET_RANGE, e.minimum, e.maximum);
        SendDlgItemMessage(s.page, SpinId(row), COMBO_SPIN_SET_RANGE, e.minimum, e.maximum);
        SendDlgItemMessage(s.page, SpinId(row), COMBO_SPIN_SET_FORMAT, e.spin_format, 0);
    }
}

// A rotate or mirror list: every mode the page knows when the channel lists
// all, else the modes it lists, in its order.
void FillModes(colorset_state& s, intptr_t id, const option_entry* table, int captionSize,
               int (*read)(int, video_mode_list*)) {
    // Channels count from 1. Outside the range the function returns before the reset, leaving the
    // list as it was.
    if (s.channel < 1 || s.channel > settings_page_channels()) return;
    SendDlgItemMessage(s.page, id, COMBO_RESET_ITEMS, 0, 0);
    video_mode_list list{};
    get_display_context(CurrentDisplayIndex);
    read(s.channel, &list);
    // A nonzero list_all overrides the single entries, which are then not looked at.
    if (list.list_all != 0) {
        fill_option_combo(s.page, id, table, kModeRows, "typecfg");
        return;
    }
    char caption[kRotateCaptionSize];
    for (const video_mode_entry& e : list.entries) {
        // An empty entry is skipped and does not end the list, so modes after a gap are still
        // added.
        if (e.mode == SIM_VIDEO_MODE_NONE) continue;
        lookup_option_caption("typecfg", table, kModeRows, e.mode, caption, captionSize);
        SendDlgItemMessage(s.page, id, COMBO_ADD_STRING, static_cast<WPARAM>(e.mode),
                           reinterpret_cast<LPARAM>(caption));
    }
}

void colorset_fill_corridor(colorset_state& s) {
    FillModes(s, kColorsetRotateId, kRotateModes, kRotateCaptionSize,
              channel_records().read_corridor_modes);
}

void colorset_fill_mirror(colorset_state& s) {
    FillModes(s, kColorsetMirrorId, kMirrorModes, kMirrorCaptionSize,
              channel_records().read_mirror_modes);
}

// ---- The settings part.

int Load(settings_page&, int channel, void* record) {
    // The cast relies on record_size in kPart being the size of channel_config.
    get_display_context(CurrentDisplayIndex);
    return channel_records().read_config(channel, static_cast<channel_config*>(record));
}

// After a load: the channel's colour modes, its ability and what it offers.
void ShowChannel(settings_page& page) {
    colorset_state& s = State(page);
    leftcolorset_fill_colormode(s.page, s.channel, kColorsetModeId);
    // Starts zeroed, so if the read leaves it untouched no row counts as supported and the
    // adjustments are hidden.
    image_ability_reply reply{};
    get_display_context(CurrentDisplayIndex);
    channel_records().read_image_ability(s.channel, &reply);
    s.ability = reply.ability;
    colorset_set_ranges(s);
    // Has to follow the copy of the ability above, and comes before the two show_labelled_control
    // calls below, which have the last word on rotation and mirror.
    colorset_arrange_rows(s);
    colorset_fill_corridor(s);
    show_labelled_control(s.page, kColorsetRotateId,
                          s.ability.rotate.supported == 1 ? SW_SHOW : SW_HIDE);
    colorset_fill_mirror(s);
    show_labelled_control(s.page, kColorsetMirrorId,
                          s.ability.mirror.supported == 1 ? SW_SHOW : SW_HIDE);
    EnableWindow(GetDlgItem(s.page, kColorsetDefaultId), s.channel <= kChannelPresetLimit);
}

// Two writes a channel: the adjustments, then rotation and mirror.
int Save(settings_page&, int channel, const void* record, bool) {
    const auto* r = static_cast<const channel_config*>(record);
    get_display_context(CurrentDisplayIndex);
    // The second write is made even when the first returns nonzero. The first nonzero result is
    // returned, so 3 and 5 give 3, 0 and 5 give 5, and 0 means both returned 0.
    const int adjustments = channel_records().write_image(channel, SIM_IMAGE_PART_ADJUSTMENTS, r);
    const int modes = channel_records().write_image(channel, SIM_IMAGE_PART_VIDEO_MODES, r);
    return adjustments != 0 ? adjustments : modes;
}

// A colour mode's preset; Default's also resets defogging.
void colorset_apply_preset(colorset_state& s, int mode) {
    if (s.channel < 1 || s.channel > settings_page_channels()) return;
    // Works on the record's raw bytes, so it depends on the layout of channel_config; changing
    // that struct means checking this call as well.
    reset_color_params(mode, reinterpret_cast<uint8_t*>(&Record(s)));
    // The preset may have changed the defogging mode in the record, so the level row is brought
    // into line with it.
    if (DefogSupported(s)) colorset_show_defog_level(s, Record(s).defog_mode);
}

void colorset_on_default(settings_page& page) {
    // The flag keeps its value between calls, so both users of colorset_apply_preset set it just
    // before: 1 here, 0 for a change of colour mode.
    colour_reset_includes_defogging() = 1;
    colorset_apply_preset(State(page), Record(page).colour_mode);
}

// The slider and spin field of a row move together; the model stores the
// value (on release, a key step or a spin change) and enables Apply.
void OnCommand(settings_page& page, intptr_t id, int code) {
    colorset_state& s = State(page);
    for (int row = 0; row <= kDefogRow; ++row) {
        // TRACKBAR_NOTE_CHANGED is left out and matches no branch further down either; the other
        // slider notifications copy the position to the spin field at once.
        if (id == SliderId(row) && code != TRACKBAR_NOTE_CHANGED) {
            const LRESULT v = SendDlgItemMessage(s.page, id, TRACKBAR_GET_POS, 0, 0);
            SendDlgItemMessage(s.page, SpinId(row), COMBO_SPIN_SET_VALUE, static_cast<WPARAM>(v),
                               0);
            return;
        }
        // Typing, clicking and key steps each report with a code of their own; all three have to
        // move the slider.
        if (id == SpinId(row) && (code == COMBO_NOTE_EDIT_CHANGED || code == COMBO_NOTE_CLICKED ||
                                  code == COMBO_NOTE_SPIN_KEY)) {
            const LRESULT v = SendDlgItemMessage(s.page, id, COMBO_SPIN_GET_VALUE, 0, 0);
            SendDlgItemMessage(s.page, SliderId(row), TRACKBAR_SET_POS, static_cast<WPARAM>(v), 0);
            return;
        }
    }
    if (id == kColorsetModeId && code == COMBO_NOTE_CHANGED) {
        colour_reset_includes_defogging() = 0;
        // The new mode is read from the record and not from the list, which requires the model to
        // have stored the choice before it calls here.
        colorset_apply_preset(s, Record(s).colour_mode);
        // The preset wrote to the record behind the controls, so they have to be brought up to
        // date with it.
        settings_page_refresh(s);
    } else if (id == kColorsetDefogModeId && code == COMBO_NOTE_CHANGED) {
        colorset_show_defog_level(s, Record(s).defog_mode);
        settings_page_refresh(s);
    }
}

// The wheel over an adjustment row (at its laid-out place) is the row's.
bool colorset_hit_param_area(HWND page, LPARAM point) {
    // The coordinates are signed 16-bit halves: without the cast, 0xFFF6 would read as 65526
    // instead of -10.
    int x = static_cast<int16_t>(LOWORD(point)), y = static_cast<int16_t>(HIWORD(point));
    ScreenToClient(page, &x, &y);
    for (const adjustment& a : kAdjustments)
        for (const char* key : {a.icon_key, a.key, a.spin_key}) {
            // The keys of both looks are tested, whichever is in use, and a key without a layout
            // record is passed over.
            const ControlResource* r = layout_record(kColorsetSection, key);
            if (!r) continue;
            int rx = r->x, rw = r->w;
            ScaleDesignX(&rx, &rw, CurrentDisplayIndex);
            // The right and bottom edges are excluded: x 100 with width 50 covers 100 to 149.
            if (x >= rx && x < rx + rw && y >= r->y && y < r->y + r->h) return true;
        }
    return false;
}

bool OnMessage(settings_page& page, int message, WPARAM, LPARAM lParam, LRESULT* result) {
    if ((message == WMSG_WHEEL_A || message == WMSG_WHEEL_B) &&
        colorset_hit_param_area(page.page, lParam)) {
        *result = 0;
        return true;
    }
    return false;
}

// The auxiliary outputs frame the adjustments, and defogging while it is open.
void Erase(settings_page& page, HDC dc) {
    const colorset_state& s = State(page);
    if (s.labelled) return;
    DrawEditFrame(dc, kFrameCorners, 0, &s.param_frame, 0, TRUE,
                  WinElementColors[WEC_BKC_CONTROL_NORMAL]);
    // Tests the record's current mode, so invalidating defog_frame after a mode change is enough
    // to add or remove this frame.
    if (DefogSupported(s) && Record(page).defog_mode == kDefogOpen)
        DrawEditFrame(dc, kFrameCorners, 0, &s.defog_frame, 0, TRUE,
                      WinElementColors[WEC_BKC_CONTROL_NORMAL]);
}

// Leaving without Apply: the recorder drops what the current channel and
// every other edited channel showed.
void colorset_release_channels(settings_page& page) {
    get_display_context(CurrentDisplayIndex);
    // The current channel is restored whether or not it was edited; the loop then skips it to
    // avoid doing so twice. With channel 3 open and 2 and 5 edited, the order is 3, 2, 5.
    if (page.channel > 0) channel_records().restore_image(page.channel);
    for (int c = 1; c <= settings_page_channels(); ++c) {
        // Without a cache there is no record of edits, so only the current channel is restored.
        if (c == page.channel || !page.cache || !page.cache->modified(c)) continue;
        get_display_context(CurrentDisplayIndex);
        channel_records().restore_image(c);
    }
}

uint32_t Groups(const settings_page&) {
    // Tests the display itself because labelled in the state is not set until Create, which runs
    // when the controls chosen by these groups already exist.
    const bool labelled = MainDisplayIndex == 2 || MainDisplayIndex == 3;
    const bool analog = g_dev_ability && g_dev_ability->analog_channels > 0;
    // Exactly one look bit is set, plus the analog bit: a main output with analog channels gives
    // 0x1 | 0x4 = 0x5.
    return (labelled ? kLabelledRows : kIconRows) | (analog ? kAnalogRows : 0);
}

// The icons of the auxiliary outputs' rows.
uintptr_t RowIcon(HWND tab, const control_row& row) {
    settings_page* page = settings_page_of(tab);
    // The group alone is not enough, since the unlabelled sliders share it; the id comparison
    // below leaves them with 0.
    if (!page || row.groups != kIconRows) return 0;
    for (int r = 0; r <= kDefogRow; ++r)
        if (row.id == IconId(r)) return reinterpret_cast<uintptr_t>(&State(*page).icons[r]);
    return 0;
}

// Spin fields: arrows at their sides on one recorder variant, a plain
// background among the icons.
DWORD RowStyle(HWND, const control_row& row) {
    // The combo mode is a field and not a single flag, so it is masked before comparing; dropdown
    // lists and other classes get no extra bits.
    if (std::strcmp(row.class_name, COMBOBOX_CLASS_NAME) != 0 ||
        (row.style & COMBO_MODE_MASK) != COMBO_MODE_SPIN)
        return 0;
    DWORD bits = g_dev_ability && g_dev_ability->ui_variant ? COMBO_STYLE_ARROWS_SIDES : 0u;
    if (!(MainDisplayIndex == 2 || MainDisplayIndex == 3)) bits |= COMBO_STYLE_PLAIN_BKGND;
    return bits;
}

void Create(settings_page& page) {
    colorset_state& s = State(page);
    s.labelled = MainDisplayIndex == 2 || MainDisplayIndex == 3;
    for (int row = 0; row <= kDefogRow; ++row) {
        const HWND icon = GetDlgItem(s.page, IconId(row));
        // On the main outputs no icons exist, so the loop changes nothing there.
        if (!IsWindow(icon)) continue;
        SetWindowStateBitmaps(icon, &s.icons[row], nullptr, 1);
        // The icon stands where the main outputs' row starts with its label:
        // the slider starts beside it.
        const HWND slider = GetDlgItem(s.page, SliderId(row));
        RECT i{}, r{};
        GetWindowRect(icon, &i);
        GetWindowRect(slider, &r);
        const int left = i.right + kIconGap;
        // Moves only a slider that overlaps the icon and keeps some width. With the icon ending at
        // 140 and the slider spanning 100 to 400, it starts at 142 and is 258 wide, its right edge
        // unchanged.
        if (IsWindow(slider) && r.left < left && r.right > left)
            MoveWindow(slider, left, r.top, r.right - left, r.bottom - r.top, FALSE);
    }
    // Filled once for the page, unlike the colour, rotate and mirror lists, which ShowChannel
    // fills again for each channel.
    leftcolorset_fill_defogging(s.page, kColorsetDefogModeId);
}

settings_page* MakeState() {
    // Ownership passes to the caller. The bitmaps are loaded here so that they are ready when
    // RowIcon hands out their addresses.
    auto* s = new colorset_state();
    for (int row = 0; row <= kDefogRow; ++row)
        layout_bitmap(kColorsetSection, kAdjustments[row].bitmap, &s->icons[row]);
    return s;
}

// The casts in this file rest on this table: record_size has to fit the type used by Load, Save
// and Record, and make_state the type used by State.
const settings_part kPart{
    .record_size = sizeof(channel_config),
    .sheet_key = "tab_colorset",
    .tab_key = "tab_colorset_base",
    .rows = row_table_of(kColorsetSection, kRows),
    .groups = Groups,
    .row_data = RowIcon,
    .row_style = RowStyle,
    .default_id = kColorsetDefaultId,
    .view_key = "viewpos",
    .view_frame_key = "viewbg",
    .channel_combo = kColorsetChannelId,
    .channel_kind = kChannelColour,
    .cache_slots = kChannelCacheSlots,
    .copy_mode = 1,
    .copy_fields = kImageFields,
    .copy_field_count = std::size(kImageFields),
    .make_state = MakeState,
    .create = Create,
    .load = Load,
    .show = ShowChannel,
    .save = Save,
    .defaults = colorset_on_default,
    .on_command = OnCommand,
    .on_message = OnMessage,
    .erase = Erase,
    .leave = colorset_release_channels,
};

} // namespace

// A const object is local to its file by default; the extern declaration in the included header is
// what lets other files link to it.
const page_descriptor colorset_page{
    .section = kColorsetSection,
    .window_key = "win_colorset",
    .create = settings_page_create,
    .settings = &kPart,
};
