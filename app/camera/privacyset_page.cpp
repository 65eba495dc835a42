/*
 * Defines the privacy mask page as a table of rows and callbacks that the settings page runs. A
 * channel's record is loaded from the device into page.record, and the zone bytes inside it go to
 * the area editor, which draws them, takes the mouse and button input and writes the zones back on
 * collect. Saving then sends the record to the device. The editor's working state and the zone
 * bitmaps live in one area_page_state made for the page. The rows, the editor description and the
 * zone pictures must agree on control ids and zone order.
 */
#include "app/camera/privacyset_page.h"

#include "app/camera/area_page.h"
#include "app/camera/camera_device.h"
#include "app/camera/channel_records.h"
#include "app/common/channel_names.h"
#include "app/common/control_rows.h"
#include "app/common/foot_buttons.h"
#include "app/common/labelled_controls.h"
#include "app/common/layout.h"
#include "app/core/display_state.h"
#include "app/core/login.h"
#include "base/display_model.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/cursor.h"
#include "ov/sysres.h"
#include "ov/window.h"

namespace {

constexpr DWORD kShown = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kScaled = WEXSTYLE_SCALE_X | WEXSTYLE_SCALE_W;
constexpr DWORD kTop = WEXSTYLE_CORNER_TOP_LEFT | WEXSTYLE_CORNER_TOP_RIGHT;
constexpr DWORD kBottom = WEXSTYLE_CORNER_BOTTOM_LEFT | WEXSTYLE_CORNER_BOTTOM_RIGHT;
constexpr DWORD kComboStyle = kShown | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;
constexpr DWORD kCheckStyle = kShown | BUTTON_STYLE_EDIT_FRAME | BUTTON_TYPE_AUTO_CHECKBOX;
// The editor's buttons show as the channel's mode says.
constexpr DWORD kHiddenButtonStyle = WSTYLE_CHILD | BUTTON_STYLE_AUTOSIZE;
// A zone button shows its zone's colour left of its caption.
constexpr DWORD kZoneStyle =
    WSTYLE_CHILD | BUTTON_STYLE_AUTOSIZE | BUTTON_LAYOUT_IMAGE_LEFT | BUTTON_TYPE_BITMAP_PUSH;
constexpr int kCursorArrow = 0;
// The blue entry of SysPixelIndex.
constexpr int kSysPixelBlue = 9;

// The row_binding default leaves a row unbound, as the channel combo is; the enable check box
// passes one, so its value is tied to the record's u32 at kPrivacyEnableOffset.
constexpr control_row Labelled(const char* key, const char* cls, intptr_t id, DWORD style, DWORD ex,
                               row_binding bind = {}) {
    control_row r{key, cls, id, style, ex, true};
    r.bind = bind;
    return r;
}

constexpr control_row Plain(const char* key, intptr_t id, DWORD style) {
    return control_row{key, BUTTON_CLASS_NAME, id, style, kScaled};
}

// The four zone buttons need consecutive ids from kPrivacyZone1Id, because RowData turns an id
// into a zone index by subtraction.
const control_row kRows[] = {
    settings_apply_button("base_apply"),
    settings_exit_button("base_close"),
    Labelled("camsel", COMBOBOX_CLASS_NAME, kPrivacyChannelId, kComboStyle,
             COMBO_EX_FILTER | kScaled | kTop),
    Labelled(
        "privacyen", BUTTON_CLASS_NAME, kPrivacyEnableId, kCheckStyle, kScaled | kBottom,
        row_codes(row_binding{row_value::check, kPrivacyEnableOffset, 4, false}, kEveryRowCode)),
    Plain("fullscr", kPrivacyFillId, kHiddenButtonStyle),
    Plain("clearall", kPrivacyClearId, kHiddenButtonStyle),
    Plain("clearallarea", kPrivacyClearZonesId, kHiddenButtonStyle),
    Plain("clearzone1", kPrivacyZone1Id, kZoneStyle),
    Plain("clearzone2", kPrivacyZone1Id + 1, kZoneStyle),
    Plain("clearzone3", kPrivacyZone1Id + 2, kZoneStyle),
    Plain("clearzone4", kPrivacyZone1Id + 3, kZoneStyle),
    foot_button("base_copy", kPageCopyId, kFootButtonStyle, kFootScaleExStyle),
};

// Indexed by zone: entry 0 belongs to clearzone1 and entry 3 to clearzone4.
const char* const kZonePictures[kAreaMaxRectangles] = {"yellow_bmp", "green_bmp", "blue_bmp",
                                                       "magenta_bmp"};

// Copy carries the masking switch and the zones.
constexpr record_bytes kPrivacyFields[] = {
    {kPrivacyEnableOffset, kPrivacyFieldsEnd - kPrivacyEnableOffset}};

// The ids here must be those used in kRows, since the editor finds the page's controls by them.
const area_editor_page kEditor{
    .section = kPrivacysetSection,
    .max_rectangles = kAreaMaxRectangles,
    .union_offset = kPrivacyAreaOffset,
    .colours = {SYSPIXEL_YELLOW, SYSPIXEL_GREEN, kSysPixelBlue, SYSPIXEL_LIGHT_GRAY},
    .fill_id = kPrivacyFillId,
    .clear_id = kPrivacyClearId,
    .area_id = kPrivacyClearZonesId,
    .zone_first_id = kPrivacyZone1Id,
    .combo_id = kPrivacyChannelId,
    .enable_id = kPrivacyEnableId,
    .needs_feature = false,
};

// The result is worked out from page.record at each call, so show, collect and commands all act on
// the record being edited.
uint8_t* Union(settings_page& page) {
    return area_union_of(page, page.record.data());
}

// The cast holds because kPart sets record_size to sizeof(channel_config); change both together.
int Load(settings_page&, int channel, void* record) {
    get_display_context(CurrentDisplayIndex);
    return channel_records().read_config(channel, static_cast<channel_config*>(record));
}

// The channel shown takes two writes, every other modified channel one.
int Save(settings_page& page, int channel, const void* record, bool) {
    const auto* r = static_cast<const channel_config*>(record);
    get_display_context(CurrentDisplayIndex);
    int first = camera_pages_device().write_privacy(channel, r);
    if (channel != page.channel) return first;
    const int second = camera_pages_device().write_privacy(channel, r);
    // The second write runs even when the first fails, and the first nonzero result wins: results
    // 0 and -1 give -1, while -1 and 0 also give -1.
    return first != 0 ? first : second;
}

void ShowChannel(settings_page& page) {
    area_page_show(page, Union(page));
}

void Collect(settings_page& page) {
    area_page_collect(page, Union(page));
}

// Gives a zone button the address of its bitmap slot: id 19239 is index 2, the blue picture. Other
// rows get 0.
uintptr_t RowData(HWND tab, const control_row& row) {
    settings_page* page = settings_page_of(tab);
    if (!page || row.id < kPrivacyZone1Id || row.id >= kPrivacyZone1Id + kAreaMaxRectangles)
        return 0;
    // The address points into the page's state and is good only while that state lives.
    return reinterpret_cast<uintptr_t>(&area_state(*page).zone_pictures[row.id - kPrivacyZone1Id]);
}

// The check for a click keeps the combo's change notes away from the editor.
void OnCommand(settings_page& page, intptr_t id, int code) {
    if (code == BUTTON_NOTE_CLICKED) area_page_command(page, id, Union(page));
}

// The editor sees each message passed in, but the answer stays false and the result pointer is
// left untouched.
bool OnMessage(settings_page& page, int message, WPARAM wParam, LPARAM lParam, LRESULT*) {
    area_page_message(page, message, wParam, lParam);
    return false;
}

void Paint(settings_page& page, HDC dc) {
    area_page_paint(page, dc);
}

// A resize cursor shown over a zone goes with the page.
void Leave(settings_page& page) {
    // The editor stops first, so the arrow set next is the last cursor this function leaves.
    area_page_stop(page);
    SetCursorEx(GetSystemCursor(kCursorArrow), FALSE);
}

// The state is allocated here and handed over as a raw pointer; this file keeps no copy and does
// not delete it.
settings_page* MakeState() {
    auto* s = new area_page_state(kEditor);
    for (int i = 0; i < kAreaMaxRectangles; ++i)
        layout_bitmap(kPrivacysetSection, kZonePictures[i], &s->zone_pictures[i]);
    return s;
}

// The single copied range runs from 2668 to 3440, 772 bytes: the 4-byte switch and the 768-byte
// zone union. A field added outside it would not be copied.
const settings_part kPart{
    .record_size = sizeof(channel_config),
    .sheet_key = "tab_privacyset",
    .tab_key = "tab_privacyset_base",
    .rows = row_table_of(kPrivacysetSection, kRows),
    .row_data = RowData,
    .label_share = area_page_label_share,
    .view_key = "viewpos",
    .view_frame_key = "viewbg",
    .channel_combo = kPrivacyChannelId,
    .channel_kind = kChannelPrivacy,
    .cache_slots = kChannelCacheSlots,
    .copy_mode = 1,
    .copy_fields = kPrivacyFields,
    .copy_field_count = std::size(kPrivacyFields),
    .make_state = MakeState,
    .create = area_page_create,
    .load = Load,
    .show = ShowChannel,
    .collect = Collect,
    .save = Save,
    .on_command = OnCommand,
    .on_message = OnMessage,
    .paint = Paint,
    .channel_kept = area_page_stop,
    .first_load_failed = ShowChannel,
    .saved = ShowChannel,
    .leave = Leave,
};

} // namespace

// Window messages enter through the area editor's own handler here, while kPart's on_message is a
// separate hook at page level.
const page_descriptor privacyset_page{
    .section = kPrivacysetSection,
    .window_key = "win_privacyset",
    .create = settings_page_create,
    .on_message = area_page_window_message,
    .settings = &kPart,
};
