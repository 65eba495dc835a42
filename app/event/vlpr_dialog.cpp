/*
 * Runs a modal dialog whose three tabs edit the plate record in vca_records: the current scene,
 * the picture with its overlay, and the monitor texts. Each tab creates and fills its controls on
 * WMSG_INIT_PAGE, and OK or Apply collects that tab alone back into the record through
 * OnFootButton. The tabs share one vlpr_state held by the dialog, which carries the overlay order
 * being edited and the lane count from before. On closing, that count is compared with the record;
 * a change resets the scene and is handed on as the dialog's result.
 */
#include "app/event/vlpr_dialog.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/common/captions.h"
#include "app/common/control_rows.h"
#include "app/common/foot_buttons.h"
#include "app/common/labelled_controls.h"
#include "app/common/layout.h"
#include "app/common/message_box.h"
#include "app/common/modal_dialog.h"
#include "app/common/overlay.h"
#include "app/common/page_background.h"
#include "app/common/page_helpers.h"
#include "app/common/property_sheet.h"
#include "app/common/result_paging.h"
#include "app/common/window_state.h"
#include "app/common/window_tail.h"
#include "app/core/display_state.h"
#include "app/event/overlay_order.h"
#include "app/event/vca_geometry.h"
#include "app/event/vca_records.h"
#include "base/display_model.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/edit.h"
#include "ov/ctrl/propsheet.h"
#include "ov/ctrl/static.h"
#include "ov/ctrl/trackbar.h"
#include "ov/dc.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/window.h"

// Position and value have separate jobs. Position i belongs to the box with id kVlprFirstItemId +
// i, so the order must match the item rows of kOverlayRows. The value is the code kept in the
// overlay order and, less one, the item's bit in the ability mask: plate_no is box 3, code 10 and
// bit 9.
const option_entry vlpr_overlay_items[kVlprOverlayItems] = {
    {"monitor_no", 27},  {"monitor_info", 18},  {"device_no", 3},     {"plate_no", 10},
    {"capture_time", 8}, {"body_color", 11},    {"vehicle_type", 12}, {"vehicle_brand", 13},
    {"ol_scene_no", 31}, {"ol_scene_name", 32},
};

// The record stores an entry's position in the filled list, not the value given here, so moving
// rows changes what a stored province means. In this dialog the value only decides that area_all,
// with 0, is left out.
const option_entry vlpr_province_options[kVlprProvinces] = {
    {"area_all", 0},        {"area_aomen", 1},         {"area_sichuan", 26},   {"area_hubei", 13},
    {"area_gansu", 5},      {"area_guangxi", 7},       {"area_guizhou", 8},    {"area_jiangxi", 17},
    {"area_xianggang", 30}, {"area_heilongjiang", 12}, {"area_shanghai", 25},  {"area_beijing", 2},
    {"area_hebei", 10},     {"area_jilin", 15},        {"area_shaanxi", 24},   {"area_tianjin", 28},
    {"area_liaoning", 18},  {"area_shandong", 22},     {"area_neimenggu", 19}, {"area_fujian", 4},
    {"area_ningxia", 20},   {"area_hainan", 9},        {"area_qinghai", 21},   {"area_jiangsu", 16},
    {"area_shanxi", 23},    {"area_taiwan", 27},       {"area_anhui", 34},     {"area_hunan", 14},
    {"area_xinjiang", 31},  {"area_chongqing", 3},     {"area_guangdong", 6},  {"area_yunnan", 32},
    {"area_henan", 11},     {"area_xizang", 29},       {"area_zhejiang", 33},
};

void vlprset_order_add(uint8_t (&order)[kVlprOrderBytes], uint8_t code) {
    // A code already listed keeps its place. Code 0 stands for a free slot, so it cannot be added
    // as an item.
    if (std::find(std::begin(order), std::end(order), code) != std::end(order)) return;
    int last = -1;
    // The search stops one byte short of the end, which keeps last + 1 inside the array; once the
    // list is that long, a new code goes into the final byte. Adding 10 to 27, 3, 0 gives 27, 3,
    // 10.
    for (int i = 0; i < kVlprOrderBytes - 1; ++i)
        if (order[i] != 0) last = i;
    order[last + 1] = code;
}

void vlprset_order_remove(uint8_t (&order)[kVlprOrderBytes], uint8_t code) {
    uint8_t* at = std::find(std::begin(order), std::end(order), code);
    if (at == std::end(order)) return;
    // Closes the gap by moving the rest one place left, then frees the last slot: taking 3 out of
    // 27, 3, 10 leaves 27, 10, 0. The ranges overlap, which std::copy allows because the target
    // begins before the source.
    std::copy(at + 1, std::end(order), at);
    order[kVlprOrderBytes - 1] = 0;
}

namespace {

constexpr DWORD kChild = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kNumberStyle = kChild | STATIC_STYLE_NOTIFY | STATIC_TYPE_EDIT_FRAMED_TEXT;
constexpr DWORD kEditStyle = kChild;
constexpr DWORD kListStyle = kChild | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;
constexpr DWORD kColourStyle = kListStyle | COMBO_STYLE_GRID;
constexpr DWORD kRadioStyle = kChild | BUTTON_STYLE_EDIT_FRAME | BUTTON_TYPE_AUTO_RADIO;
constexpr DWORD kCheckStyle =
    kChild | BUTTON_STYLE_EDIT_FRAME | BUTTON_SUB_CAPTION | BUTTON_TYPE_AUTO_CHECKBOX;
constexpr DWORD kItemStyle = kChild | BUTTON_TYPE_AUTO_CHECKBOX;
constexpr DWORD kTrackStyle = kChild | TRACKBAR_STYLE_FRAMED | TRACKBAR_STYLE_NOTIFY;
constexpr DWORD kSpinStyle = kChild | COMBO_STYLE_NOTIFY | COMBO_MODE_SPIN;
constexpr DWORD kTipStyle = kChild | STATIC_STYLE_MULTILINE;
// Apply starts disabled, and enable_apply_button turns it on when something is edited.
constexpr DWORD kApplyStyle = kFootButtonStyle | WSTYLE_DISABLED;
constexpr DWORD kTop = WEXSTYLE_CORNER_TOP_LEFT | WEXSTYLE_CORNER_TOP_RIGHT;
constexpr DWORD kBottom = WEXSTYLE_CORNER_BOTTOM_LEFT | WEXSTYLE_CORNER_BOTTOM_RIGHT;
constexpr DWORD kLeft = WEXSTYLE_CORNER_TOP_LEFT | WEXSTYLE_CORNER_BOTTOM_LEFT;
constexpr DWORD kRight = WEXSTYLE_CORNER_TOP_RIGHT | WEXSTYLE_CORNER_BOTTOM_RIGHT;
// The dialog's own label share (tenths of a row): the pages' share is left
// as it is.
constexpr int kLabelShare = 4;
constexpr int kNameBytes = 32;
constexpr int kMonitorBytes = 48;
constexpr int kSizeDigits = 4;
// Larger than both kinds of text field, so a buffer of this size serves the scene name and the
// monitor texts as well as the size.
constexpr int kSizeTextMax = 64;
// The overlay colours and the extra entry of a stored colour that is none
// of them.
constexpr int kPaletteColours = 112;
constexpr int kStoredColourEntry = kPaletteColours;
// The ability words the page reads.
constexpr int kWordSceneRows = 0;
constexpr int kWordProvinceScenes = 1;
constexpr int kWordLanesLow = 2;
constexpr int kWordLanesHigh = 3;
constexpr int kWordPictureKinds = 7;
constexpr int kWordSizeLow = 8;
constexpr int kWordSizeHigh = 9;
constexpr int kWordQualityLow = 10;
constexpr int kWordQualityHigh = 11;
constexpr int kWordDeviceLimit = 16;
constexpr int kWordPointLimit = 18;
constexpr int kWordNameLimit = 20;
constexpr int kWordItemMask = 24;
constexpr int kWordNoVehicleItems = 27;
// The vehicle items (capture time to brand), off when word 27 is 1.
constexpr int kFirstVehicleItem = 4;
// These four sit next to each other in vlpr_overlay_items, at indices 4 to 7, and have to stay so.
constexpr int kVehicleItems = 4;

// Made by vlprset_create and shared by the dialog and its three tabs for as long as the dialog
// runs.
struct vlpr_state {
    // The current scene's lane byte when the base tab was made.
    uint8_t saved_lanes = 0;
    // The picture tab's overlay order, stored on its OK or Apply.
    uint8_t order[kVlprOrderBytes]{};
};

vlpr_state* StateOf(HWND tab) {
    return window_state<vlpr_state>(sheet_tab_owner(tab));
}

vca_plate_record& Plate() {
    return vca_records.plate;
}

vca_plate_parameters& Parameters() {
    return vca_records.plate.parameters;
}

uint32_t Word(int n) {
    return vca_current_ability.word[n];
}

// The current scene can lie outside the scene array, so each use of it as an index is guarded by
// this test.
bool SceneValid() {
    return vca_current_scene >= 0 && vca_current_scene < kVcaScenes;
}

// One ability word holds two answers: the upper 16 bits for choosing by quality, the lower 16 for
// choosing by size. 0x00010001 offers both, 0x00010000 quality alone.
bool QualitySupported() {
    return (Word(kWordPictureKinds) >> 16) == 1;
}

bool SizeSupported() {
    return (Word(kWordPictureKinds) & 0xFFFFu) == 1;
}

HWND Item(HWND tab, intptr_t id) {
    return GetDlgItem(tab, id);
}

void Enable(HWND tab, intptr_t id, bool on) {
    // Some controls exist only when the ability or the layout provides them, so a missing one is
    // passed over.
    const HWND w = Item(tab, id);
    if (IsWindow(w)) SendMessage(w, WMSG_ENABLE, on ? 1 : 0, 0);
}

bool Checked(HWND tab, intptr_t id) {
    return SendMessage(Item(tab, id), BUTTON_GET_CHECK, 0, 0) == BUTTON_CHECKED;
}

void Check(HWND tab, intptr_t id, bool on) {
    SendMessage(Item(tab, id), BUTTON_SET_CHECK, on ? BUTTON_CHECKED : BUTTON_UNCHECKED, 0);
}

void DisableApply(HWND tab) {
    Enable(tab, kPageApplyId, false);
}

// A text field's bytes as a terminated string: at most size bytes of it.
void SetBoundedText(HWND tab, intptr_t id, const char* field, size_t size, int limit) {
    // A full field carries no terminator, so it cannot be handed on as a string directly. The
    // buffer has room for the widest field, 48 bytes, plus the terminator; a scene name of 32
    // bytes ends at text[32].
    char text[kMonitorBytes + 1] = {};
    std::memcpy(text, field, std::min(size, sizeof text - 1));
    text[std::min(size, sizeof text - 1)] = '\0';
    SendMessage(Item(tab, id), EDIT_LIMIT_TEXT, static_cast<WPARAM>(limit), 0);
    SetDlgItemText(tab, id, text);
}

// The edit's text, at most limit characters, into a zero-filled field.
void ReadBoundedText(HWND tab, intptr_t id, char* field, size_t size, size_t limit) {
    char text[kSizeTextMax + 1] = {};
    GetDlgItemText(tab, id, text, sizeof text);
    std::memset(field, 0, size);
    // Text that reaches the full size is stored without a terminator, which SetBoundedText allows
    // for. Clearing the field first keeps the end of a longer old text from surviving behind a
    // shorter new one.
    std::memcpy(field, text, std::min({std::strlen(text), size, limit}));
}

int ShareOf(HWND, const control_row&) {
    return kLabelShare;
}

constexpr control_row Labelled(const char* key, const char* cls, intptr_t id, DWORD style,
                               DWORD ex = 0) {
    return control_row{key, cls, id, style, ex, true};
}

constexpr control_row Plain(const char* key, const char* cls, intptr_t id, DWORD style,
                            DWORD ex = 0) {
    return control_row{key, cls, id, style, ex};
}

// ---- The base tab: the scene.

constexpr control_row kBaseRows[] = {
    foot_button("base_ok", DIALOG_ID_OK),
    foot_button("base_cancel", DIALOG_ID_CANCEL),
    Labelled("ruleno", STATIC_CLASS_NAME, kVlprRuleNumberId, kNumberStyle, kTop),
    Labelled("scene_no", STATIC_CLASS_NAME, kVlprSceneNumberId, kNumberStyle),
    Labelled("scene_name", EDIT_CLASS_NAME, kVlprSceneNameId, kEditStyle),
    Labelled("lanenum", COMBOBOX_CLASS_NAME, kVlprLanesId, kListStyle, kBottom),
    Labelled("province", COMBOBOX_CLASS_NAME, kVlprProvinceId, kListStyle, kBottom),
    foot_button("base_apply", kPageApplyId, kApplyStyle),
};
const row_table kBaseTable = row_table_of(kVlprSection, kBaseRows);

void vlprset_fill_lane_combo(HWND tab) {
    const HWND list = Item(tab, kVlprLanesId);
    if (!IsWindow(list)) return;
    SendMessage(list, COMBO_RESET_ITEMS, 0, 0);
    // The number of lanes is both the entry's value and its text, so with limits 1 and 4 the list
    // offers 1 to 4. Limits in the wrong order give an empty list.
    const uint32_t low = Word(kWordLanesLow), high = Word(kWordLanesHigh);
    // Never more entries than a scene has lanes: a wild maximum would
    // otherwise never end the list.
    for (uint32_t v = low; v <= high && v <= kVcaLanes; ++v) {
        char text[16];
        std::snprintf(text, sizeof text, "%u", v);
        SendMessage(list, COMBO_ADD_STRING, v, reinterpret_cast<LPARAM>(text));
    }
}

// The provinces with a code and a caption, in table order; an entry's
// value is its position, which the record stores.
void vlprset_fill_province_combo(HWND tab) {
    const HWND list = Item(tab, kVlprProvinceId);
    if (!IsWindow(list)) return;
    SendMessage(list, COMBO_RESET_ITEMS, 0, 0);
    // Counts only the entries added, so a skipped row does not use up a number: area_all is passed
    // over and area_aomen, if it has a caption, becomes 0.
    WPARAM position = 0;
    for (const option_entry& row : vlpr_province_options) {
        const char* text = find_caption("typecfg", row.key);
        if (row.value == 0 || !text) continue;
        SendMessage(list, COMBO_ADD_STRING, position++, reinterpret_cast<LPARAM>(text));
    }
}

void vlprset_base_fill(HWND tab) {
    if (!SceneValid()) return;
    const vca_plate_scene& scene = Plate().scene[vca_current_scene];
    char text[96];
    std::snprintf(text, sizeof text, "%d", vca_current_rule + 1);
    SetDlgItemText(tab, kVlprRuleNumberId, text);
    if (const char* hint = find_caption("vcadetectionset", "vlpr_scene_hint")) {
        std::snprintf(text, sizeof text, "%s %d", hint, vca_current_scene + 1);
        SetDlgItemText(tab, kVlprSceneNumberId, text);
    }
    SetBoundedText(tab, kVlprSceneNameId, scene.name, sizeof scene.name, kNameBytes);
    // This word governs the scene name both ways: it enables the edit here and lets
    // vlprset_base_collect store it.
    const bool named = Word(kWordSceneRows) != 0;
    enable_labelled_control(tab, kVlprSceneNumberId, named ? 1 : 0);
    enable_labelled_control(tab, kVlprSceneNameId, named ? 1 : 0);
    vlprset_fill_lane_combo(tab);
    SendMessage(Item(tab, kVlprLanesId), COMBO_SET_CUR_INDEX, scene.lanes, 0);
    if (is_plate_extra_option_enabled()) {
        vlprset_fill_province_combo(tab);
        SendMessage(Item(tab, kVlprProvinceId), COMBO_SET_CUR_INDEX, scene.province, 0);
    }
    SetFocusChild(Item(tab, DIALOG_ID_CANCEL));
}

int vlprset_base_collect(HWND tab) {
    // The -1 tells OnFootButton to keep the dialog open and Apply as it is.
    if (!SceneValid()) return -1;
    vca_plate_scene& scene = Plate().scene[vca_current_scene];
    if (Word(kWordSceneRows) != 0)
        ReadBoundedText(tab, kVlprSceneNameId, scene.name, sizeof scene.name, kNameBytes);
    const HWND lanes = Item(tab, kVlprLanesId);
    if (IsWindow(lanes)) {
        const LRESULT v = SendMessage(lanes, COMBO_GET_CUR_INDEX, 0, 0);
        // A negative answer is no usable entry, and the stored lane count then stays.
        if (v >= 0) scene.lanes = static_cast<uint8_t>(v);
    }
    const HWND province = Item(tab, kVlprProvinceId);
    if (is_plate_extra_option_enabled() && IsWindow(province)) {
        const LRESULT v = SendMessage(province, COMBO_GET_CUR_INDEX, 0, 0);
        // The province is common to the scenes that take it.
        const int scenes = std::min<int>(Word(kWordProvinceScenes) & 0xFFu, kVcaScenes);
        // The scene count is the low byte of the word, capped at the size of the array. A word of
        // 0x0102 gives 2, so scenes 0 and 1 receive the same province whichever scene is current.
        if (v >= 0)
            for (int i = 0; i < scenes; ++i)
                Plate().scene[i].province = static_cast<uint8_t>(v);
    }
    return 0;
}

// The rows stand in one framed box: the lane row closes it unless the
// province row follows.
void vlprset_base_create(HWND tab) {
    const bool province = is_plate_extra_option_enabled() != 0;
    // Each row is a copy, so dropping the bottom corners of the lane row leaves the constant table
    // alone.
    for (control_row row : kBaseRows) {
        if (row.id == kVlprProvinceId && !province) continue;
        if (row.id == kVlprLanesId && province) row.ex_style &= ~kBottom;
        create_row(tab, kBaseTable, row, 0, -1, 0, row.labelled ? kLabelShare : 0);
    }
}

void vlprset_base_init(HWND tab, vlpr_state& s) {
    // Taken before the tab has any controls, hence before its OK or Apply can change the lanes;
    // vlprset_on_close compares against it.
    if (SceneValid()) s.saved_lanes = Plate().scene[vca_current_scene].lanes;
    vlprset_base_create(tab);
    vlprset_base_fill(tab);
}

// ---- The picture tab: quality or size, the overlay and its items.

constexpr control_row kOverlayRows[] = {
    Labelled("overlay", BUTTON_CLASS_NAME, kVlprOverlayId, kCheckStyle, kTop),
    Labelled("fcolor", COMBOBOX_CLASS_NAME, kVlprFontColourId, kColourStyle, COMBO_EX_SWATCH),
    Labelled("bgcolor", COMBOBOX_CLASS_NAME, kVlprBackColourId, kColourStyle,
             COMBO_EX_SWATCH | kBottom),
    Plain("overlay_tip", STATIC_CLASS_NAME, 0, kTipStyle, WEXSTYLE_TRANSPARENT),
    Plain("monitor_no", BUTTON_CLASS_NAME, kVlprFirstItemId + 0, kItemStyle),
    Plain("monitor_info", BUTTON_CLASS_NAME, kVlprFirstItemId + 1, kItemStyle),
    Plain("device_no", BUTTON_CLASS_NAME, kVlprFirstItemId + 2, kItemStyle),
    Plain("plate_no", BUTTON_CLASS_NAME, kVlprFirstItemId + 3, kItemStyle),
    Plain("capture_time", BUTTON_CLASS_NAME, kVlprFirstItemId + 4, kItemStyle),
    Plain("body_color", BUTTON_CLASS_NAME, kVlprFirstItemId + 5, kItemStyle),
    Plain("vehicle_type", BUTTON_CLASS_NAME, kVlprFirstItemId + 6, kItemStyle),
    Plain("vehicle_brand", BUTTON_CLASS_NAME, kVlprFirstItemId + 7, kItemStyle),
    Plain("ol_scene_no", BUTTON_CLASS_NAME, kVlprFirstItemId + 8, kItemStyle),
    Plain("ol_scene_name", BUTTON_CLASS_NAME, kVlprFirstItemId + 9, kItemStyle),
    Plain("overlay_order", BUTTON_CLASS_NAME, kVlprOrderId, kFootButtonStyle),
};
const row_table kOverlayTable = row_table_of(kVlprSection, kOverlayRows);

constexpr control_row kPictureFoot[] = {
    foot_button("pic_ok", DIALOG_ID_OK),
    foot_button("pic_cancel", DIALOG_ID_CANCEL),
    foot_button("pic_apply", kPageApplyId, kApplyStyle),
};
const row_table kPictureFootTable = row_table_of(kVlprSection, kPictureFoot);

// A mode row: the radio at the label's place, the control beside it.
HWND CreateModeRow(HWND tab, const ControlResource* r, int shift, intptr_t radioId, DWORD radioEx,
                   const char* cls, intptr_t id, DWORD style, DWORD ex, int narrower) {
    // The radio takes four tenths of the row and the control the rest less narrower, the room kept
    // for a spin field: a row of 500 with narrower 80 gives 200 and 220.
    const int label = r->w * kLabelShare / 10;
    CreateWindowEx(BUTTON_CLASS_NAME, r->caption ? r->caption : "", kRadioStyle, radioEx, radioId,
                   r->x, r->y + shift, label, r->h, tab, 0);
    return CreateWindowEx(cls, "", style, ex, id, r->x + label, r->y + shift,
                          r->w - label - narrower, r->h, tab, 0);
}

void vlprset_pic_create(HWND tab) {
    create_row(tab, kPictureFootTable, kPictureFoot[0]);
    create_row(tab, kPictureFootTable, kPictureFoot[1]);
    // Grows more negative for each mode row that is not offered, so that what follows moves up
    // into its place. With rows 40 high, a missing quality row shifts the size row and the overlay
    // by -40, and with both missing the overlay moves by -80.
    int shift = 0;
    const ControlResource* quality = layout_record(kVlprSection, "picquality");
    const ControlResource* size = layout_record(kVlprSection, "picsize");
    // The two mode rows share one box; a row alone is boxed by itself.
    const bool both = QualitySupported() && SizeSupported();
    if (QualitySupported()) {
        if (quality) {
            // The quality row comes first when it is there, so its spin field needs no shift; the
            // field's width is taken off the trackbar.
            const ControlResource* spin = layout_record(kVlprSection, "picquality_spin");
            CreateModeRow(tab, quality, 0, kVlprQualityModeId,
                          both ? WEXSTYLE_CORNER_TOP_LEFT : kLeft, TRACKBAR_CLASS_NAME,
                          kVlprQualityId, kTrackStyle, 0, spin ? spin->w : 0);
            if (spin) {
                DWORD style = kSpinStyle;
                if (g_dev_ability && g_dev_ability->ui_variant != 0)
                    style |= COMBO_STYLE_ARROWS_SIDES;
                CreateWindowEx(COMBOBOX_CLASS_NAME, "", style,
                               both ? WEXSTYLE_CORNER_TOP_RIGHT : kRight, kVlprQualitySpinId,
                               spin->x, spin->y, spin->w, spin->h, tab, 0);
            }
        }
    } else if (quality) {
        shift -= quality->h;
    }
    if (SizeSupported()) {
        if (size)
            CreateModeRow(tab, size, shift, kVlprSizeModeId,
                          both ? WEXSTYLE_CORNER_BOTTOM_LEFT : kLeft, EDIT_CLASS_NAME, kVlprSizeId,
                          kChild | EDIT_STYLE_DIGITS, both ? WEXSTYLE_CORNER_BOTTOM_RIGHT : kRight,
                          0);
    } else if (size) {
        shift -= size->h;
    }
    row_creation how;
    how.shift = shift;
    how.label_share = ShareOf;
    create_rows(tab, kOverlayTable, how);
    create_row(tab, kPictureFootTable, kPictureFoot[2]);
}

// The overlay's colour lists, items and order button go with its box; the
// items then as the ability allows.
void vlprset_on_overlay(HWND tab, bool on) {
    enable_labelled_control(tab, kVlprFontColourId, on ? 1 : 0);
    enable_labelled_control(tab, kVlprBackColourId, on ? 1 : 0);
    for (int i = 0; i < kVlprOverlayItems; ++i)
        Enable(tab, kVlprFirstItemId + i, on);
    Enable(tab, kVlprOrderId, on);
    // With the overlay off, the items are already disabled. Otherwise all were just enabled, and
    // the two passes below take back those the ability rules out, so they have to come last.
    if (!on) return;
    if (Word(kWordNoVehicleItems) == 1)
        for (int i = kFirstVehicleItem; i < kFirstVehicleItem + kVehicleItems; ++i)
            Enable(tab, kVlprFirstItemId + i, false);
    for (int i = 0; i < kVlprOverlayItems; ++i) {
        // Codes count from 1 and bits from 0: code 27 tests bit 26, and code 32 tests bit 31,
        // which needs the unsigned constant. A code of 0 would make the shift invalid.
        const uint32_t bit = 1u << (vlpr_overlay_items[i].value - 1);
        if ((Word(kWordItemMask) & bit) == 0) Enable(tab, kVlprFirstItemId + i, false);
    }
}

// The 112 colours, and the stored colour as entry 112 when it is none of
// them.
void vlprset_fill_colour_combo(HWND tab, intptr_t id, uint32_t stored) {
    const HWND list = Item(tab, id);
    if (!IsWindow(list)) return;
    SendMessage(list, COMBO_RESET_ITEMS, 0, 0);
    // Splits a 0xRRGGBB number into its three bytes and turns them into the screen's pixel value.
    // The casts drop what lies above each byte, so a top byte in the stored colour has no effect.
    const auto pixel = [](uint32_t rgb) {
        return static_cast<LPARAM>(RGB2Pixel(HDC_SCREEN, static_cast<uint8_t>(rgb >> 16),
                                             static_cast<uint8_t>(rgb >> 8),
                                             static_cast<uint8_t>(rgb)));
    };
    for (int i = 0; i < kPaletteColours; ++i)
        SendMessage(list, COMBO_ADD_STRING, static_cast<WPARAM>(i),
                    pixel(static_cast<uint32_t>(get_palette_color_rgb(i))));
    int current = find_palette_color_index(stored & 0xFFFFFFu);
    if (current < 0) {
        // Without this extra entry the list could not show a stored colour from outside the
        // palette. CollectColour recognises the entry and leaves the record alone.
        SendMessage(list, COMBO_ADD_STRING, kStoredColourEntry, pixel(stored));
        current = kStoredColourEntry;
    }
    SendMessage(list, COMBO_SET_CUR_INDEX, static_cast<WPARAM>(current), 0);
}

// Sets both radios and enables only the controls of the chosen way, so one call settles the whole
// pair of rows.
void SetQualityMode(HWND tab, bool quality) {
    Check(tab, kVlprQualityModeId, quality);
    Check(tab, kVlprSizeModeId, !quality);
    Enable(tab, kVlprQualityId, quality);
    Enable(tab, kVlprQualitySpinId, quality);
    Enable(tab, kVlprSizeId, !quality);
}

// The format must take a string and two unsigned numbers in that order. A caption Q with limits 1
// and 100 under %s[%u-%u] becomes Q[1-100]; a missing caption leaves just the brackets.
void SetModeCaption(HWND tab, intptr_t id, const char* key, const char* format, uint32_t low,
                    uint32_t high) {
    const char* caption = find_caption(kVlprSection, key);
    char text[128];
    std::snprintf(text, sizeof text, format, caption ? caption : "", low, high);
    const HWND w = Item(tab, id);
    if (IsWindow(w)) SetWindowCaption(w, text);
}

void ShowItemBoxes(HWND tab, const uint8_t (&order)[kVlprOrderBytes]) {
    // A box is checked exactly when its code occurs in the order, so the order is the one source
    // for which items are shown.
    for (int i = 0; i < kVlprOverlayItems; ++i) {
        const auto code = static_cast<uint8_t>(vlpr_overlay_items[i].value);
        Check(tab, kVlprFirstItemId + i,
              std::find(std::begin(order), std::end(order), code) != std::end(order));
    }
}

void vlprset_pic_fill(HWND tab, vlpr_state& s) {
    const vca_plate_parameters& p = Parameters();
    // Mode 0 is by quality and mode 1, as vlprset_pic_collect stores it, by size.
    SetQualityMode(tab, p.picture_mode == 0);
    SetModeCaption(tab, kVlprQualityModeId, "picquality", "%s[%u-%u]", Word(kWordQualityLow),
                   Word(kWordQualityHigh));
    const WPARAM low = Word(kWordQualityLow);
    const LPARAM high = static_cast<LPARAM>(Word(kWordQualityHigh));
    SendMessage(Item(tab, kVlprQualityId), TRACKBAR_SET_RANGE, low, high);
    SendMessage(Item(tab, kVlprQualityId), TRACKBAR_SET_POS, p.quality, 0);
    SendMessage(Item(tab, kVlprQualitySpinId), COMBO_SPIN_SET_RANGE, low, high);
    SendMessage(Item(tab, kVlprQualitySpinId), COMBO_SPIN_SET_VALUE, p.quality, 0);
    SetModeCaption(tab, kVlprSizeModeId, "picsize", "%s[%u-%uk]", Word(kWordSizeLow),
                   Word(kWordSizeHigh));
    char text[16];
    std::snprintf(text, sizeof text, "%u", p.size_limit);
    SendMessage(Item(tab, kVlprSizeId), EDIT_LIMIT_TEXT, kSizeDigits, 0);
    SetDlgItemText(tab, kVlprSizeId, text);
    Check(tab, kVlprOverlayId, p.overlay != 0);
    vlprset_on_overlay(tab, p.overlay != 0);
    vlprset_fill_colour_combo(tab, kVlprFontColourId, p.font_colour);
    vlprset_fill_colour_combo(tab, kVlprBackColourId, p.back_colour);
    // The tab works on this copy. Box clicks and the order dialog change only s.order, and the
    // record gets it back in vlprset_pic_collect.
    std::memcpy(s.order, p.order, sizeof s.order);
    ShowItemBoxes(tab, s.order);
    SetFocusChild(Item(tab, DIALOG_ID_CANCEL));
}

// A colour list's entry into the stored colour: a palette entry (black
// too) replaces it, the stored colour's own entry keeps it.
void CollectColour(HWND tab, intptr_t id, uint32_t* stored) {
    const HWND list = Item(tab, id);
    if (!IsWindow(list)) return;
    const LRESULT entry = SendMessage(list, COMBO_GET_CUR_INDEX, 0, 0);
    // This covers a negative answer and entry 112, the stored colour itself; in both cases the
    // record keeps its value.
    if (entry < 0 || entry >= kPaletteColours) return;
    const int32_t rgb = get_palette_color_rgb(static_cast<int>(entry));
    if (rgb >= 0) *stored = static_cast<uint32_t>(rgb);
}

// Nothing of the tab is stored unless all of it can be. Without a mode row
// that can be chosen (a recorder that offers neither way) the picture's
// mode, quality and size stay as they are.
int vlprset_pic_collect(HWND tab, const vlpr_state& s) {
    vca_plate_parameters& p = Parameters();
    const bool quality = SendMessage(Item(tab, kVlprQualityModeId), BUTTON_GET_CHECK, 0, 0) == 1;
    // Judged by the edit's window as well, since the size row is made only when the ability offers
    // it.
    const bool bySize = !quality && IsWindow(Item(tab, kVlprSizeId));
    uint32_t size = p.size_limit;
    if (bySize) {
        char text[kSizeTextMax + 1] = {};
        GetDlgItemText(tab, kVlprSizeId, text, sizeof text);
        // strtoul gives 0 for an empty text and stops at the first character that is no digit; the
        // result still has to pass the range test.
        size = static_cast<uint32_t>(std::strtoul(text, nullptr, 10));
        // Tested before the first write to the record, so a refused size leaves all of the tab
        // unstored and the dialog open.
        if (size < Word(kWordSizeLow) || size > Word(kWordSizeHigh)) {
            show_range_error_box(tab, kVlprSection, "picsize", Word(kWordSizeLow),
                                 Word(kWordSizeHigh));
            return -1;
        }
    }
    if (quality) {
        p.picture_mode = 0;
        p.quality =
            static_cast<uint8_t>(SendMessage(Item(tab, kVlprQualityId), TRACKBAR_GET_POS, 0, 0));
    } else if (bySize) {
        p.picture_mode = 1;
        p.size_limit = size;
    }
    p.overlay = Checked(tab, kVlprOverlayId) ? 1 : 0;
    CollectColour(tab, kVlprFontColourId, &p.font_colour);
    CollectColour(tab, kVlprBackColourId, &p.back_colour);
    std::memcpy(p.order, s.order, sizeof p.order);
    return 0;
}

void vlprset_on_overlay_item(HWND tab, vlpr_state& s, intptr_t id) {
    // The id's distance from the first box is the index into the item table: kVlprFirstItemId + 3
    // gives plate_no and code 10. The caller has checked that the id lies within the item boxes.
    const auto code = static_cast<uint8_t>(vlpr_overlay_items[id - kVlprFirstItemId].value);
    // A newly checked item goes to the end of the order, so unchecking and checking it again moves
    // it there.
    if (Checked(tab, id))
        vlprset_order_add(s.order, code);
    else
        vlprset_order_remove(s.order, code);
    enable_apply_button(tab);
}

// The order dialog reorders the tab's list; a changed order waits for the
// tab's OK or Apply like the item boxes' changes.
void vlprset_open_overlay_order(HWND tab, vlpr_state& s) {
    uint8_t before[kVlprOrderBytes];
    // The order dialog works on s.order in place, so a copy from before is needed to tell whether
    // anything changed.
    std::memcpy(before, s.order, sizeof before);
    overlayorder_create(tab, s.order);
    if (std::memcmp(before, s.order, sizeof before) != 0) enable_apply_button(tab);
}

// ---- The monitor tab.

constexpr control_row kMonitorRows[] = {
    foot_button("monitor_ok", DIALOG_ID_OK),
    foot_button("monitor_cancel", DIALOG_ID_CANCEL),
    Labelled("m_device_no", EDIT_CLASS_NAME, kVlprMonitorDeviceId, kEditStyle, kTop),
    Labelled("m_monitor_no", EDIT_CLASS_NAME, kVlprMonitorPointId, kEditStyle),
    Labelled("m_monitor_name", EDIT_CLASS_NAME, kVlprMonitorNameId, kEditStyle, kBottom),
    foot_button("monitor_apply", kPageApplyId, kApplyStyle),
};
const row_table kMonitorTable = row_table_of(kVlprSection, kMonitorRows);

// The monitor texts: field, edit and the word of its length limit.
struct monitor_text {
    // A function and not a pointer to the text, so the field's address is asked for at each use;
    // the captureless lambdas below convert to it.
    char* (*field)();
    intptr_t id;
    int word;
};
// One table drives both filling and collecting, so a text added here is handled in both
// directions; its edit also needs a row in kMonitorRows.
const monitor_text kMonitorTexts[] = {
    {[] { return Parameters().device_number; }, kVlprMonitorDeviceId, kWordDeviceLimit},
    {[] { return Parameters().monitor_point; }, kVlprMonitorPointId, kWordPointLimit},
    {[] { return Parameters().monitor_name; }, kVlprMonitorNameId, kWordNameLimit},
};

int MonitorLimit(int word) {
    // Capped while still unsigned: a huge word becomes 48 and not a negative int, and no limit
    // exceeds the field.
    return static_cast<int>(std::min<uint32_t>(Word(word), kMonitorBytes));
}

void vlprset_monitor_create(HWND tab) {
    row_creation how;
    how.label_share = ShareOf;
    create_rows(tab, kMonitorTable, how);
}

void vlprset_monitor_fill(HWND tab) {
    for (const monitor_text& t : kMonitorTexts)
        SetBoundedText(tab, t.id, t.field(), kMonitorBytes, MonitorLimit(t.word));
    SetFocusChild(Item(tab, DIALOG_ID_CANCEL));
}

// There is nothing to refuse here, since ReadBoundedText cuts overlong texts, so the answer is 0
// each time.
int vlprset_monitor_collect(HWND tab) {
    for (const monitor_text& t : kMonitorTexts)
        ReadBoundedText(tab, t.id, t.field(), kMonitorBytes,
                        static_cast<size_t>(MonitorLimit(t.word)));
    return 0;
}

// ---- The tabs' procedures.

// Every tab paints as the linkage dialog's tabs do.
constexpr window_tail kTabTail{window_kind::page, ipcadvset_paint_background};

// OK, Apply and Cancel alike on every tab: OK and Apply store the tab.
bool OnFootButton(HWND tab, intptr_t id, int (*collect)(HWND tab, vlpr_state& s), vlpr_state& s) {
    // A collect that returns anything but 0 has refused: Apply stays as it was and the dialog
    // open, so the input can be corrected. True tells the page procedure that the command is dealt
    // with.
    if (id == kPageApplyId) {
        if (collect(tab, s) == 0) DisableApply(tab);
        return true;
    }
    if (id == DIALOG_ID_OK) {
        if (collect(tab, s) == 0) {
            DisableApply(tab);
            // Closing goes through the dialog's WMSG_CLOSE, where the lane count is compared. Only
            // this tab has been collected; edits still waiting on the other tabs are not stored.
            SendMessage(sheet_tab_owner(tab), WMSG_CLOSE, 0, 0);
        }
        return true;
    }
    if (id == DIALOG_ID_CANCEL) {
        close_host_window(tab);
        return true;
    }
    return false;
}

LRESULT vlprset_base_page_proc(HWND tab, int message, WPARAM wParam, LPARAM lParam) {
    vlpr_state* s = StateOf(tab);
    if (s) switch (message) {
            case WMSG_INIT_PAGE:
                vlprset_base_init(tab, *s);
                break;
            case WMSG_COMMAND: {
                const intptr_t id = LOWORD(wParam);
                if (OnFootButton(
                        tab, id, [](HWND t, vlpr_state&) { return vlprset_base_collect(t); }, *s))
                    return 0;
                if ((id == kVlprLanesId || id == kVlprProvinceId) &&
                    HIWORD(wParam) == COMBO_NOTE_CHANGED)
                    enable_apply_button(tab);
                break;
            }
            default:
                break;
        }
    return window_tail_proc(kTabTail, tab, message, wParam, lParam);
}

void OnPictureCommand(HWND tab, vlpr_state& s, intptr_t id, int code) {
    if (id == kVlprQualityModeId || id == kVlprSizeModeId) {
        // Only the radio that ends up checked switches the mode; a notice from one left unchecked
        // changes nothing.
        if (code != BUTTON_NOTE_CLICKED || !Checked(tab, id)) return;
        SetQualityMode(tab, id == kVlprQualityModeId);
        enable_apply_button(tab);
    } else if (id == kVlprQualityId) {
        // Only a change carries the position to the spin field, while dragging and stepping also
        // count as edits for Apply.
        if (code == TRACKBAR_NOTE_CHANGED) {
            const LRESULT pos = SendMessage(Item(tab, id), TRACKBAR_GET_POS, 0, 0);
            SendMessage(Item(tab, kVlprQualitySpinId), COMBO_SPIN_SET_VALUE,
                        static_cast<WPARAM>(pos), 0);
        }
        if (code == TRACKBAR_NOTE_CHANGED || code == TRACKBAR_NOTE_DRAGGED ||
            code == TRACKBAR_NOTE_STEPPED)
            enable_apply_button(tab);
    } else if (id == kVlprQualitySpinId) {
        if (code != COMBO_NOTE_CHANGED && code != COMBO_NOTE_EDIT_CHANGED) return;
        const LRESULT v = SendMessage(Item(tab, id), COMBO_SPIN_GET_VALUE, 0, 0);
        // The trackbar is what vlprset_pic_collect reads, so a value entered in the spin field
        // must be copied there to be stored.
        SendMessage(Item(tab, kVlprQualityId), TRACKBAR_SET_POS, static_cast<WPARAM>(v), 0);
        enable_apply_button(tab);
    } else if (id == kVlprOverlayId) {
        if (code != BUTTON_NOTE_CLICKED) return;
        vlprset_on_overlay(tab, Checked(tab, id));
        enable_apply_button(tab);
    } else if (id >= kVlprFirstItemId && id < kVlprFirstItemId + kVlprOverlayItems) {
        if (code == BUTTON_NOTE_CLICKED) vlprset_on_overlay_item(tab, s, id);
    } else if (id == kVlprOrderId) {
        vlprset_open_overlay_order(tab, s);
    } else if ((id == kVlprSizeId && code == EDIT_NOTE_TYPED) ||
               ((id == kVlprFontColourId || id == kVlprBackColourId) &&
                code == COMBO_NOTE_CHANGED)) {
        enable_apply_button(tab);
    }
}

LRESULT vlprset_pic_page_proc(HWND tab, int message, WPARAM wParam, LPARAM lParam) {
    vlpr_state* s = StateOf(tab);
    if (s) switch (message) {
            case WMSG_INIT_PAGE:
                vlprset_pic_create(tab);
                vlprset_pic_fill(tab, *s);
                break;
            case WMSG_COMMAND: {
                const intptr_t id = LOWORD(wParam);
                if (OnFootButton(
                        tab, id, [](HWND t, vlpr_state& st) { return vlprset_pic_collect(t, st); },
                        *s))
                    return 0;
                OnPictureCommand(tab, *s, id, HIWORD(wParam));
                break;
            }
            default:
                break;
        }
    return window_tail_proc(kTabTail, tab, message, wParam, lParam);
}

LRESULT vlprset_monitor_page_proc(HWND tab, int message, WPARAM wParam, LPARAM lParam) {
    vlpr_state* s = StateOf(tab);
    if (s) switch (message) {
            case WMSG_INIT_PAGE:
                vlprset_monitor_create(tab);
                vlprset_monitor_fill(tab);
                break;
            case WMSG_COMMAND: {
                const intptr_t id = LOWORD(wParam);
                if (OnFootButton(
                        tab, id, [](HWND t, vlpr_state&) { return vlprset_monitor_collect(t); },
                        *s))
                    return 0;
                // The range test relies on the ids of the three edits running from device to name
                // with no other control's id between them.
                if (id >= kVlprMonitorDeviceId && id <= kVlprMonitorNameId &&
                    HIWORD(wParam) == EDIT_NOTE_TYPED)
                    enable_apply_button(tab);
                break;
            }
            default:
                break;
        }
    return window_tail_proc(kTabTail, tab, message, wParam, lParam);
}

// ---- The dialog.

const sheet_tab kTabs[] = {
    {"tab_vlprset_base", vlprset_base_page_proc},
    {"tab_vlprset_pic", vlprset_pic_page_proc},
    {"tab_vlprset_monitor", vlprset_monitor_page_proc},
};
constexpr DWORD kSheetStyle = WSTYLE_VISIBLE | SHEET_STYLE_SCROLL_TABS;
constexpr property_sheet kSheet{kVlprSection, "tab_vlprset", kSheetStyle, true};

void vlprset_build_tabs(HWND dialog) {
    build_property_sheet(dialog, kSheet, kTabs);
}

// Whatever the way out, a changed lane count of the scene rebuilds it.
int vlprset_on_close(const vlpr_state& s) {
    if (!SceneValid()) return 0;
    // Reads the record, not the control, so only lanes stored by OK or Apply count. With 2 saved
    // and 3 stored the scene is reset to 3 lanes and the answer is 1; stored and then set back to
    // 2, it is 0.
    const uint8_t lanes = Plate().scene[vca_current_scene].lanes;
    if (lanes == s.saved_lanes) return 0;
    vcadetectionset_reset_scene(lanes);
    return 1;
}

constexpr window_tail kTail{window_kind::modal_dialog, searchresult_paint_background, nullptr,
                            true};

LRESULT vlprset_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam) {
    vlpr_state* s = window_state<vlpr_state>(dialog);
    if (s) switch (message) {
            case WMSG_INIT_DIALOG:
                vlprset_build_tabs(dialog);
                break;
            case WMSG_KEY_DOWN:
                // An answer of 0 ends the message here; any other passes the key on to the tail.
                if (switch_tab_by_key(dialog, static_cast<int>(wParam)) == 0) return 0;
                break;
            case WMSG_CLOSE:
                // The close message's own lParam gives way to the answer of vlprset_on_close,
                // which the tail receives and vlprset_create checks for as the dialog's result.
                return window_tail_proc(kTail, dialog, message, wParam, vlprset_on_close(*s));
            default:
                break;
        }
    return window_tail_proc(kTail, dialog, message, wParam, lParam);
}

constexpr modal_dialog kDialog{kVlprSection, "win_vlprset", vlprset_proc};

} // namespace

int vlprset_create(HWND host) {
    // The state lives here for the length of the modal call, so the tabs may keep using it until
    // the dialog is gone.
    vlpr_state state;
    return run_modal_dialog(kDialog, host, state) == 1 ? 1 : 0;
}
