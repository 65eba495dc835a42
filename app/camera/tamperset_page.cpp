/*
 * Edits one channel's tamper settings by plugging a table of controls and a set of callbacks into
 * the shared settings page, and hands the picture area to the shared area editor. Load fills a
 * packed record from two device reads; the bound rows, the area editor and the linkage dialog then
 * work on that one record, and Save sends it back. The record is addressed by byte offsets from
 * its start, so the channel configuration must stay its first member. The callbacks find the
 * editor, its pictures and the record through the page state that MakeState allocates.
 */
#include "app/camera/tamperset_page.h"

#include <cstring>

#include "app/camera/area_page.h"
#include "app/camera/camera_device.h"
#include "app/camera/channel_records.h"
#include "app/common/channel_names.h"
#include "app/common/control_rows.h"
#include "app/common/foot_buttons.h"
#include "app/common/labelled_controls.h"
#include "app/common/layout.h"
#include "app/common/linkage_parts.h"
#include "app/core/display_state.h"
#include "app/core/event_hooks.h"
#include "app/core/login.h"
#include "base/display_model.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/trackbar.h"
#include "ov/cursor.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/sysres.h"
#include "ov/window.h"

namespace {

constexpr DWORD kShown = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kScaled = WEXSTYLE_SCALE_X | WEXSTYLE_SCALE_W;
// The enable row takes the top corners and the sensitivity row the bottom ones, with the linkage
// row between them taking neither, so the three form one block. The channel box takes both and
// stands alone.
constexpr DWORD kTop = WEXSTYLE_CORNER_TOP_LEFT | WEXSTYLE_CORNER_TOP_RIGHT;
constexpr DWORD kBottom = WEXSTYLE_CORNER_BOTTOM_LEFT | WEXSTYLE_CORNER_BOTTOM_RIGHT;
constexpr DWORD kComboStyle = kShown | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;
constexpr DWORD kCheckStyle = kShown | BUTTON_STYLE_EDIT_FRAME | BUTTON_TYPE_AUTO_CHECKBOX;
constexpr DWORD kPictureStyle =
    kShown | BUTTON_STYLE_EDIT_FRAME | BUTTON_SUB_IMAGE_LEFT | BUTTON_TYPE_IMAGE;
constexpr DWORD kTrackStyle =
    kShown | TRACKBAR_STYLE_FRAMED | TRACKBAR_STYLE_TICKS | TRACKBAR_STYLE_NOTIFY;
constexpr DWORD kButtonStyle = kShown | BUTTON_STYLE_AUTOSIZE;
// The grid buttons show only in the grid mode.
constexpr DWORD kGridButtonStyle = WSTYLE_CHILD | BUTTON_STYLE_AUTOSIZE;
// The rows made only when the recorder lets the page edit its area.
constexpr uint32_t kEditorRows = 0x2;
// The trackbar shows the sensitivity 1..3 as 0..2.
constexpr int kSensitivityTop = 2;
// The sensitivity is edited as its knob is dragged (a press moves it too)
// and stepped, not first when the knob is let go.
constexpr uint32_t kSensitivityEdits = 1u << TRACKBAR_NOTE_DRAGGED | 1u << TRACKBAR_NOTE_STEPPED;
constexpr int kCursorArrow = 0;

// A row given no binding is not tied to a record field: the channel box is named in kPart as the
// channel combo, and the linkage button is handled in OnCommand.
constexpr control_row Labelled(const char* key, const char* cls, intptr_t id, DWORD style, DWORD ex,
                               row_binding bind = {}) {
    control_row r{key, cls, id, style, ex, true};
    r.bind = bind;
    return r;
}

// The group bit is what lets Groups leave these buttons out when the area cannot be edited.
constexpr control_row EditorButton(const char* key, intptr_t id, DWORD style) {
    control_row r{key, BUTTON_CLASS_NAME, id, style, kScaled};
    r.groups = kEditorRows;
    return r;
}

// Copied byte by byte because the record arrives as an untyped pointer plus an offset; this needs
// neither alignment nor a matching type at that address.
uint16_t Word(const void* record, size_t offset) {
    uint16_t v;
    std::memcpy(&v, static_cast<const uint8_t*>(record) + offset, sizeof v);
    return v;
}
void SetWord(void* record, size_t offset, uint16_t v) {
    std::memcpy(static_cast<uint8_t*>(record) + offset, &v, sizeof v);
}

// Stored 3 gives position 2 and stored 1 gives 0. A stored 0, which is outside 1..3, also gives 0
// rather than -1.
int64_t GetSensitivity(const void* record) {
    const int v = Word(record, kTamperSensitivityOffset);
    return v > 0 ? v - 1 : 0;
}
// The inverse of GetSensitivity: position 2 is stored as 3. A record that held 0 therefore becomes
// 1 once the position is written back.
void SetSensitivity(void* record, int64_t position) {
    SetWord(record, kTamperSensitivityOffset, static_cast<uint16_t>(position + 1));
}

const control_row kRows[] = {
    settings_apply_button("base_apply"),
    settings_exit_button("base_close"),
    Labelled("camsel", COMBOBOX_CLASS_NAME, kTamperChannelId, kComboStyle,
             COMBO_EX_FILTER | kScaled | kTop | kBottom),
    Labelled(
        "tamperen", BUTTON_CLASS_NAME, kTamperEnableId, kCheckStyle, kScaled | kTop,
        row_codes(row_binding{row_value::check, kTamperEnableOffset, 2, false}, kEveryRowCode)),
    Labelled("handle", BUTTON_CLASS_NAME, kTamperLinkageId, kPictureStyle, kScaled),
    Labelled("sens", TRACKBAR_CLASS_NAME, kTamperSensitivityId, kTrackStyle, kScaled | kBottom,
             row_codes(row_accessors(row_value::position, GetSensitivity, SetSensitivity),
                       kSensitivityEdits)),
    EditorButton("fullscr", kTamperFillId, kGridButtonStyle),
    EditorButton("clearall", kTamperClearId, kGridButtonStyle),
    EditorButton("clearallarea", kTamperAreaId, kButtonStyle),
    foot_button("base_copy", kPageCopyId, kFootButtonStyle, kFootScaleExStyle),
};

// Copy carries the tamper settings (enable, sensitivity, area, linkage and
// seven schedule rows) and the eighth row; the rest of a target's record
// stays its own.
constexpr record_bytes kTamperFields[] = {
    {kTamperEnableOffset, kTamperFieldsEnd - kTamperEnableOffset},
    {offsetof(tamper_page_record, eighth), sizeof(holiday_arming_day)},
};

// The offset counts from the start of the channel record. The ids must match those in kRows, since
// the editor knows its buttons, channel box and enable box by these numbers alone.
const area_editor_page kEditor{
    .section = kTampersetSection,
    .max_rectangles = 1,
    .union_offset = kTamperAreaOffset,
    .colours = {SYSPIXEL_YELLOW, SYSPIXEL_YELLOW, SYSPIXEL_YELLOW, SYSPIXEL_YELLOW},
    .fill_id = kTamperFillId,
    .clear_id = kTamperClearId,
    .area_id = kTamperAreaId,
    .zone_first_id = 0,
    .combo_id = kTamperChannelId,
    .enable_id = kTamperEnableId,
    .needs_feature = true,
};

// The view is valid because kPart gives this struct's size as the record size; change the two
// together.
tamper_page_record& Record(settings_page& page) {
    return page.record_as<tamper_page_record>();
}

uint8_t* Union(settings_page& page) {
    return area_union_of(page, page.record.data());
}

// A failed configuration read ends the load with its code, before the eighth row is touched. Once
// the configuration is read the load counts as successful, whatever comes of reading the eighth
// row.
int Load(settings_page&, int channel, void* record) {
    auto& r = *static_cast<tamper_page_record*>(record);
    get_display_context(CurrentDisplayIndex);
    if (const int code = channel_records().read_config(channel, &r.config); code != 0) return code;
    get_display_context(CurrentDisplayIndex);
    camera_pages_device().read_tamper_row(channel, &r.eighth);
    return 0;
}

// The channel shown takes three writes, every other modified channel one.
int Save(settings_page& page, int channel, const void* record, bool) {
    const auto& r = *static_cast<const tamper_page_record*>(record);
    const camera_page_device& device = camera_pages_device();
    get_display_context(CurrentDisplayIndex);
    // For a channel other than the one shown, this write's code is the whole result.
    int first = device.write_tamper(channel, kTamperWriteSettings, &r.config, &r.eighth);
    if (channel != page.channel) return first;
    // Both remaining parts are written even if an earlier write failed, and the first non-zero
    // code is kept: codes 0, 5 and 7 return 5.
    for (int part : {kTamperWriteLinkage, kTamperWriteHoliday}) {
        const int code = device.write_tamper(channel, part, &r.config, &r.eighth);
        if (first == 0) first = code;
    }
    return first;
}

// Also runs when the first load fails, so it must cope with a record that Load did not fill.
void ShowChannel(settings_page& page) {
    area_page_show(page, Union(page));
}

void Collect(settings_page& page) {
    area_page_collect(page, Union(page));
}

// The stored regions are shown as the save left them (snapped to cells).
void Saved(settings_page& page) {
    ShowChannel(page);
}

// Without an active editor the mask is every bit but 0x2, which drops the three area buttons and
// keeps the other rows.
uint32_t Groups(const settings_page&) {
    return area_page_active(kEditor) ? kAllRowGroups : ~kEditorRows;
}

// Hands the linkage button the address of a picture held in the page state, not a copy, so the
// state must outlive the button's use of it. Other rows, or a tab with no page, get 0.
uintptr_t RowData(HWND tab, const control_row& row) {
    settings_page* page = settings_page_of(tab);
    if (!page || row.id != kTamperLinkageId) return 0;
    return reinterpret_cast<uintptr_t>(&area_state(*page).pictures.picture);
}

void Create(settings_page& page) {
    set_linkage_button_pictures(page.item(kTamperLinkageId), &area_state(page).pictures);
    // The range 0 to 2 must agree with the shift by one in GetSensitivity and SetSensitivity.
    SendMessage(page.item(kTamperSensitivityId), TRACKBAR_SET_RANGE, 0, kSensitivityTop);
    area_page_create(page);
}

// The linkage dialog edits the record's linkage and seven schedule rows in
// place and the eighth row beside them, with the frame disabled around it.
void OpenLinkage(settings_page& page) {
    tamper_page_record& r = Record(page);
    uint8_t* bytes = reinterpret_cast<uint8_t*>(&r.config);
    linkage_parts parts;
    // The parts point into the page's own record, so nothing is copied back after the dialog. The
    // linkage takes bytes 2372 to 2443 and the seven schedule rows 2444 to 2667, 32 bytes each.
    parts.linkage = reinterpret_cast<linkage_record*>(bytes + kTamperLinkageOffset);
    parts.week =
        reinterpret_cast<arming_segment(*)[SIM_ARMING_DAY_SEGMENTS]>(bytes + kTamperScheduleOffset);
    parts.holiday = &r.eighth;
    const HWND frame = page.frame();
    if (IsWindow(frame)) EnableWindow(frame, FALSE);
    area_event().open_linkage(page.page, kLinkageTamper, parts);
    // The frame is checked again because it may have gone while the dialog was open.
    if (IsWindow(frame)) EnableWindow(frame, TRUE);
    // Reported on every return from the dialog, as its outcome is not looked at; closing it
    // without a change counts as an edit too.
    settings_page_edited(page);
}

// Clicks on anything but the linkage button go to the area editor, which gets the area bytes to
// work on.
void OnCommand(settings_page& page, intptr_t id, int code) {
    if (code != BUTTON_NOTE_CLICKED) return;
    if (id == kTamperLinkageId) {
        OpenLinkage(page);
        return;
    }
    area_page_command(page, id, Union(page));
}

// The editor sees the message, but false is returned regardless and the result is left unset.
bool OnMessage(settings_page& page, int message, WPARAM wParam, LPARAM lParam, LRESULT*) {
    area_page_message(page, message, wParam, lParam);
    return false;
}

void Paint(settings_page& page, HDC dc) {
    area_page_paint(page, dc);
}

// The editor is stopped before the arrow cursor is set. When the channel is kept, kPart calls
// area_page_stop alone, leaving the cursor as it is.
void Leave(settings_page& page) {
    area_page_stop(page);
    SetCursorEx(GetSystemCursor(kCursorArrow), FALSE);
}

// The caller receives the new state as a plain settings page; area_state gets back to the editor
// part. The pictures are loaded here so that RowData and Create find them ready.
settings_page* MakeState() {
    auto* s = new area_page_state(kEditor);
    load_linkage_button_pictures(kTampersetSection, &s->pictures);
    return s;
}

const settings_part kPart{
    .record_size = sizeof(tamper_page_record),
    .sheet_key = "tab_videotamperset",
    .tab_key = "tab_videotamperset_base",
    .rows = row_table_of(kTampersetSection, kRows),
    .groups = Groups,
    .row_data = RowData,
    .label_share = area_page_label_share,
    .view_key = "viewpos",
    .view_frame_key = "viewbg",
    .channel_combo = kTamperChannelId,
    .channel_kind = kChannelTamper,
    .cache_slots = kChannelCacheSlots,
    .copy_mode = 1,
    .copy_fields = kTamperFields,
    .copy_field_count = std::size(kTamperFields),
    .make_state = MakeState,
    .create = Create,
    .load = Load,
    .show = ShowChannel,
    .collect = Collect,
    .save = Save,
    .on_command = OnCommand,
    .on_message = OnMessage,
    .paint = Paint,
    .channel_kept = area_page_stop,
    .first_load_failed = ShowChannel,
    .saved = Saved,
    .leave = Leave,
};

} // namespace

// The header's extern declaration gives this const object external linkage; without it, other
// sources could not link to the page.
const page_descriptor videotamperset_page{
    .section = kTampersetSection,
    .window_key = "win_videotamperset",
    .create = settings_page_create,
    .on_message = area_page_window_message,
    .settings = &kPart,
};
