/*
 * Supplies the rows, callbacks and copy ranges that a shared settings page needs to edit the video
 * loss event of one channel. Loading and saving move one videoloss_page_record through two
 * recorder calls, one for the configuration and one for the holiday row. The enable box is bound
 * to its field in the row table, while the linkage button opens a dialog that works directly on
 * the page's record. kPart ties these together, and videolossset_page hands it to the menu.
 */
#include "app/event/videoloss_page.h"

#include "app/common/channel_names.h"
#include "app/common/control_rows.h"
#include "app/common/foot_buttons.h"
#include "app/common/labelled_controls.h"
#include "app/common/linkage_parts.h"
#include "app/core/event_hooks.h"
#include "app/core/display_state.h"
#include "app/core/settings_page.h"
#include "app/event/event_sources.h"
#include "app/common/linkage_button.h"
#include "base/display_model.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/paint.h"
#include "ov/window.h"

namespace {

constexpr DWORD kShown = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kScaled = WEXSTYLE_SCALE_X | WEXSTYLE_SCALE_W;
constexpr DWORD kTop = WEXSTYLE_CORNER_TOP_LEFT | WEXSTYLE_CORNER_TOP_RIGHT;
constexpr DWORD kBottom = WEXSTYLE_CORNER_BOTTOM_LEFT | WEXSTYLE_CORNER_BOTTOM_RIGHT;
constexpr DWORD kComboStyle = kShown | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;
constexpr DWORD kCheckStyle = kShown | BUTTON_STYLE_EDIT_FRAME | BUTTON_TYPE_AUTO_CHECKBOX;
constexpr DWORD kPictureStyle =
    kShown | BUTTON_STYLE_EDIT_FRAME | BUTTON_SUB_IMAGE_LEFT | BUTTON_TYPE_IMAGE;

constexpr control_row Labelled(const char* key, const char* cls, intptr_t id, DWORD style, DWORD ex,
                               row_binding bind = {}) {
    control_row r{key, cls, id, style, ex, true};
    r.bind = bind;
    return r;
}

// Only the enable row is bound to a record field; the channel list is named in kPart instead, and
// the linkage button acts through OnCommand. The corner styles make two boxes: the channel list
// alone, then enable and linkage together.
const control_row kRows[] = {
    settings_apply_button("base_apply"),
    settings_exit_button("base_close"),
    Labelled("camsel", COMBOBOX_CLASS_NAME, kVideolossChannelId, kComboStyle,
             COMBO_EX_FILTER | kScaled | kTop | kBottom),
    Labelled("lossen", BUTTON_CLASS_NAME, kVideolossEnableId, kCheckStyle, kScaled | kTop,
             ROW_FIELD(videoloss_page_record, config.enable, row_value::check)),
    Labelled("handle", BUTTON_CLASS_NAME, kVideolossLinkageId, kPictureStyle, kScaled | kBottom),
    foot_button("base_copy", kPageCopyId, kFootButtonStyle, kFootScaleExStyle),
};

// Copy carries the event settings (enable, linkage, schedule) and the
// holiday row; the rest of a target's record stays its own.
constexpr record_bytes kEventFields[] = {
    {offsetof(videoloss_page_record, config.enable),
     offsetof(videoloss_record, carried496) - offsetof(videoloss_record, enable)},
    {offsetof(videoloss_page_record, holiday), sizeof(holiday_arming_day)},
};

struct videoloss_state : settings_page {
    linkage_button_pictures pictures;
};

// The cast holds because MakeState is the page's make_state and creates a videoloss_state.
videoloss_state& State(settings_page& page) {
    return static_cast<videoloss_state&>(page);
}

int videolossset_load(settings_page&, int channel, void* record) {
    auto& r = *static_cast<videoloss_page_record*>(record);
    get_display_context(CurrentDisplayIndex);
    if (const int code = event_settings().read_videoloss(channel, &r.config); code != 0)
        return code;
    // The holiday row takes a call of its own. Only the configuration read above decides whether
    // the load succeeded.
    event_settings().read_videoloss_holiday(channel, &r.holiday);
    return 0;
}

// Both writes are made; the first refusal is the save's answer.
int videolossset_save(settings_page&, int channel, const void* record, bool) {
    const auto& r = *static_cast<const videoloss_page_record*>(record);
    get_display_context(CurrentDisplayIndex);
    const int code = event_settings().write_videoloss(channel, &r.config);
    const int holiday = event_settings().write_videoloss_holiday(channel, &r.holiday);
    // With answers 0 and 5 the save returns 5, with 3 and 5 it returns 3, and 0 means both were
    // accepted.
    return code != 0 ? code : holiday;
}

// Gives the linkage button the address of its picture and the other rows 0. The address points
// into the page's state, so the state must outlive the button.
uintptr_t RowData(HWND tab, const control_row& row) {
    settings_page* page = settings_page_of(tab);
    if (!page || row.id != kVideolossLinkageId) return 0;
    return reinterpret_cast<uintptr_t>(&State(*page).pictures.picture);
}

void Create(settings_page& page) {
    set_linkage_button_pictures(page.item(kVideolossLinkageId), &State(page).pictures);
}

// The linkage dialog edits the record's linkage and schedule in place, with
// the frame disabled around it; back from it, Cancel or not, the page has
// edits to apply.
void videolossset_open_linkage(settings_page& page) {
    // The parts point into the page's own record, so the dialog's edits need no copying back.
    auto& r = page.record_as<videoloss_page_record>();
    linkage_parts parts;
    parts.linkage = &r.config.linkage;
    parts.week = r.config.schedule;
    parts.holiday = &r.holiday;
    const HWND frame = page.frame();
    if (IsWindow(frame)) EnableWindow(frame, FALSE);
    area_event().open_linkage(page.page, kLinkageVideoLoss, parts);
    if (IsWindow(frame)) EnableWindow(frame, TRUE);
    settings_page_edited(page);
}

void OnCommand(settings_page& page, intptr_t id, int code) {
    if (id == kVideolossLinkageId && code == BUTTON_NOTE_CLICKED) videolossset_open_linkage(page);
}

// The pictures are loaded before the state is returned, so RowData and Create find them in place.
settings_page* MakeState() {
    auto* s = new videoloss_state();
    load_linkage_button_pictures(kVideolossSection, &s->pictures);
    return s;
}

const settings_part kPart{
    .record_size = sizeof(videoloss_page_record),
    .sheet_key = "tab_videolossset",
    .tab_key = "tab_videolossset_base",
    .rows = row_table_of(kVideolossSection, kRows),
    .row_data = RowData,
    .view_key = "viewpos",
    .view_frame_key = "viewbg",
    .channel_combo = kVideolossChannelId,
    .channel_kind = kChannelKindNone,
    .cache_slots = kChannelCacheSlots,
    .copy_mode = 1,
    .copy_fields = kEventFields,
    .copy_field_count = std::size(kEventFields),
    .make_state = MakeState,
    .create = Create,
    .load = videolossset_load,
    .save = videolossset_save,
    .on_command = OnCommand,
};

} // namespace

// Declared extern in the header, which gives this const object the external linkage other sources
// need to refer to it.
const page_descriptor videolossset_page{
    .section = kVideolossSection,
    .window_key = "win_videolossset",
    .create = settings_page_create,
    .settings = &kPart,
};
