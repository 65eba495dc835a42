// The encoding page's snapshot tab: the timed and event capture pictures of
// each channel, on the settings model as it stands (every channel's edits
// kept until Apply, Copy through the copy-to-channels dialog).
#include <cstddef>
#include <iterator>

#include "app/common/control_rows.h"
#include "app/common/foot_buttons.h"
#include "app/common/message_box.h"
#include "app/core/display_state.h"
#include "app/record/encode_device.h"
#include "app/record/encode_lists.h"
#include "app/record/encodeset_page.h"
#include "base/display_model.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/static.h"
#include "ov/window.h"

namespace {

constexpr DWORD kShown = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kScaled = WEXSTYLE_SCALE_X | WEXSTYLE_SCALE_W;
constexpr DWORD kAlone = kScaled | WEXSTYLE_CORNER_TOP_LEFT | WEXSTYLE_CORNER_BOTTOM_LEFT |
                         WEXSTYLE_CORNER_TOP_RIGHT | WEXSTYLE_CORNER_BOTTOM_RIGHT;
constexpr DWORD kComboStyle = kShown | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;
constexpr DWORD kTitleStyle = kShown | STATIC_STYLE_NOTIFY | STATIC_TYPE_FRAMED_TEXT;
constexpr DWORD kValueStyle = kShown | STATIC_TYPE_EDIT_FRAMED_TEXT;
constexpr char kTypeSection[] = "typecfg";
// The four row titles take ids 18513 to 18516, counted up from this one, so the timing header's
// 18517 is the next free id.
constexpr intptr_t kTitleFirstId = 18513;
constexpr intptr_t kTimingHeaderId = 18517;
constexpr intptr_t kEventHeaderId = 18521;
// Turns a timing control's id into the id of its event twin. The event rows and Show both go
// through it, so the two columns stay one fixed offset apart.
constexpr intptr_t E(intptr_t id) {
    return id + kEncodePicEventOffset;
}

// Leaves the sixth member of control_row at its default. The channel combo needs it true, so its
// row is written out in full instead of using this helper.
constexpr control_row Row(const char* key, const char* cls, intptr_t id, DWORD style, DWORD ex,
                          row_options options = {}, row_binding bind = {}) {
    control_row r{key, cls, id, style, ex};
    r.options = options;
    r.bind = bind;
    return r;
}

constexpr row_options kQualities{pic_quality_options, kPicQualityRows, kTypeSection};
constexpr row_options kIntervals{interval_options, kIntervalRows, kTypeSection};

// Six combos are bound straight to fields of snapshot_params, three under timing and three under
// event, so no function here moves their values by hand. The quality and interval rows bring fixed
// option lists. The two resolution rows have empty options because their lists depend on the
// channel, and Show fills them. A new bound field must lie before edited in the struct, or Copy
// will not carry it.
const control_row kRows[] = {
    settings_apply_button("pic_apply"),
    settings_exit_button("pic_close"),
    control_row{"pic_camsel", COMBOBOX_CLASS_NAME, kEncodePicChannelId, kComboStyle,
                COMBO_EX_FILTER | kAlone, true},
    Row("type_title", STATIC_CLASS_NAME, kTitleFirstId, kTitleStyle,
        kScaled | WEXSTYLE_CORNER_TOP_LEFT),
    Row("picres_title", STATIC_CLASS_NAME, kTitleFirstId + 1, kTitleStyle, kScaled),
    Row("picquality_title", STATIC_CLASS_NAME, kTitleFirstId + 2, kTitleStyle, kScaled),
    Row("interval_title", STATIC_CLASS_NAME, kTitleFirstId + 3, kTitleStyle,
        kScaled | WEXSTYLE_CORNER_BOTTOM_LEFT),
    Row("type_normal", STATIC_CLASS_NAME, kTimingHeaderId, kValueStyle, kScaled),
    Row("picres_normal", COMBOBOX_CLASS_NAME, kEncodePicResolutionId, kComboStyle, kScaled, {},
        ROW_FIELD(snapshot_params, timing.resolution, row_value::choice)),
    Row("picquality_normal", COMBOBOX_CLASS_NAME, kEncodePicQualityId, kComboStyle, kScaled,
        kQualities, ROW_FIELD(snapshot_params, timing.quality, row_value::choice)),
    Row("interval_normal", COMBOBOX_CLASS_NAME, kEncodePicIntervalId, kComboStyle, kScaled,
        kIntervals, ROW_FIELD(snapshot_params, timing.interval, row_value::choice)),
    Row("type_event", STATIC_CLASS_NAME, kEventHeaderId, kValueStyle,
        kScaled | WEXSTYLE_CORNER_TOP_RIGHT),
    Row("picres_event", COMBOBOX_CLASS_NAME, E(kEncodePicResolutionId), kComboStyle, kScaled, {},
        ROW_FIELD(snapshot_params, event.resolution, row_value::choice)),
    Row("picquality_event", COMBOBOX_CLASS_NAME, E(kEncodePicQualityId), kComboStyle, kScaled,
        kQualities, ROW_FIELD(snapshot_params, event.quality, row_value::choice)),
    Row("interval_event", COMBOBOX_CLASS_NAME, E(kEncodePicIntervalId), kComboStyle,
        kScaled | WEXSTYLE_CORNER_BOTTOM_RIGHT, kIntervals,
        ROW_FIELD(snapshot_params, event.interval, row_value::choice)),
    foot_button("pic_copy", kPageCopyId, kFootButtonStyle, kFootScaleExStyle),
};
constexpr row_table kTable = row_table_of(kEncodesetSection, kRows);

// Copy carries both captures' settings, never the edited word.
constexpr record_bytes kCopied[] = {{0, offsetof(snapshot_params, edited)}};

// Load and Save both run this immediately before they use encode_recorder(); keep that order in
// any new recorder call.
void Refresh() {
    get_display_context(CurrentDisplayIndex);
}

// Fills the caller's record in place and hands back the recorder's code. The cast relies on
// record_size in the part below being the size of snapshot_params.
int Load(settings_page&, int channel, void* record) {
    Refresh();
    return encode_recorder().read_snapshot(channel, static_cast<snapshot_params*>(record));
}

// The picture resolutions are the channel's.
void Show(settings_page& page) {
    // Both columns are refilled for page.channel, so a list built for the previous channel does
    // not stay behind in either of them.
    for (intptr_t id : {kEncodePicResolutionId, E(kEncodePicResolutionId)})
        encodeset_pic_fill_resolutions(page.page, id, page.channel);
}

// Sets the mark without comparing anything with what was read, so a collected record counts as
// edited even if its values are the same as before.
void Collect(settings_page& page) {
    page.record_as<snapshot_params>().edited = 1;
}

// The flag in the last parameter is not used: the whole record is written for the one channel
// whichever way the save was started.
int Save(settings_page&, int channel, const void* record, bool) {
    Refresh();
    return encode_recorder().write_snapshot(channel, static_cast<const snapshot_params*>(record));
}

// The code is ignored, so every failed save shows the same message.
void Report(settings_page& page, int) {
    show_msg_box(page.page, "commons", "savefailed", kMsgBoxError);
}

} // namespace

// Load can return an error here, which is why this part supplies first_load_failed; the sub-stream
// part, whose Load returns 0 whatever happens, leaves it out. There is no check or on_message
// either, so choosing another channel runs no code of this tab's own before the model acts.
const settings_part encodeset_pic_part{
    .record_size = sizeof(snapshot_params),
    .sheet_key = "tab_encodeset",
    .tab_key = "tab_encodeset_snapshot",
    .rows = kTable,
    .channel_combo = kEncodePicChannelId,
    .channel_kind = -1,
    .cache_slots = kChannelCacheSlots,
    .read_failed_key = "getrecordhint",
    .copy_mode = 1,
    .copy_fields = kCopied,
    .copy_field_count = std::size(kCopied),
    .load = Load,
    .show = Show,
    .collect = Collect,
    .save = Save,
    .report = Report,
    .first_load_failed = encodeset_first_load_failed,
};
