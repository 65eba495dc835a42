// The encoding page and its record tab. The record tab stands on the
// settings model with these differences: a channel's cache entry keeps its
// compression set, while its record parameters, WD1 and Smart264 flags are
// read again at each showing; choosing another channel saves the current
// one at once and stays on it when the save fails; every failed save has the
// column rules' reporter.
#include "app/record/encodeset_page.h"

#include <cstddef>
#include <cstring>
#include <iterator>

#include "app/common/channel_names.h"
#include "app/common/control_rows.h"
#include "app/common/foot_buttons.h"
#include "app/common/labelled_controls.h"
#include "app/common/message_box.h"
#include "app/core/display_state.h"
#include "app/record/encode_columns.h"
#include "app/record/encode_device.h"
#include "base/display_model.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/edit.h"
#include "ov/ctrl/static.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/window.h"
#include "sim/device.h"

namespace {

// Supplies the record tab as a table of callbacks for the settings model: Create prepares the
// shared state, Load fills a channel's cache entry, Show draws it, and Check, Collect and Save
// take it back to the recorder. Edits come through OnCommand, which marks the page edited, while a
// newly chosen channel is caught in OnMessage and first saves the one being left. The entry's
// compression set stays cached between showings, but the rest is read again by ReadAfresh. The
// event field flags live outside the entry, in encodeset_state, one set per channel.
constexpr DWORD kShown = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kScaled = WEXSTYLE_SCALE_X | WEXSTYLE_SCALE_W;
constexpr DWORD kTopLeft = WEXSTYLE_CORNER_TOP_LEFT;
constexpr DWORD kBottomLeft = WEXSTYLE_CORNER_BOTTOM_LEFT;
constexpr DWORD kTopRight = WEXSTYLE_CORNER_TOP_RIGHT;
constexpr DWORD kBottomRight = WEXSTYLE_CORNER_BOTTOM_RIGHT;
constexpr DWORD kAlone = kScaled | kTopLeft | kBottomLeft | kTopRight | kBottomRight;
constexpr DWORD kComboStyle = kShown | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;
constexpr DWORD kCheckStyle = kShown | BUTTON_STYLE_EDIT_FRAME | BUTTON_TYPE_AUTO_CHECKBOX;
constexpr DWORD kTitleStyle = kShown | STATIC_STYLE_NOTIFY | STATIC_TYPE_FRAMED_TEXT;
constexpr DWORD kValueStyle = kShown | STATIC_TYPE_EDIT_FRAMED_TEXT;
// The typed-rate edits share the bit-rate combos' places, hidden until typed.
constexpr DWORD kCustomStyle = WSTYLE_CHILD | EDIT_STYLE_DIGITS;
constexpr DWORD kButtonStyle = kShown;
// Eight digits give at most 99999999, which fits the 32-bit rate word.
constexpr int kCustomTextLimit = 8;
// Every channel of the record tab, as fill_channel_combo counts them.
constexpr int kAnyChannel = -1;

constexpr control_row Row(const char* key, const char* cls, intptr_t id, DWORD style, DWORD ex) {
    return control_row{key, cls, id, style, ex};
}
constexpr control_row Labelled(const char* key, const char* cls, intptr_t id, DWORD style,
                               DWORD ex) {
    return control_row{key, cls, id, style, ex, true};
}

// Turns a continuous column's control id into the event column's. The typed-rate edits have two
// ids of their own and do not go through it.
constexpr intptr_t E(intptr_t id) {
    return id + kEventColumnOffset;
}

// In the order the arrow keys walk.
const control_row kRows[] = {
    settings_apply_button("record_apply"),
    settings_exit_button("record_close"),
    Labelled("record_camsel", COMBOBOX_CLASS_NAME, kEncodeChannelId, kComboStyle,
             COMBO_EX_FILTER | kAlone),
    Row("videoparam_title", STATIC_CLASS_NAME, kEncodeTitleFirstId, kTitleStyle,
        kScaled | kTopLeft),
    Row("streamtype_title", STATIC_CLASS_NAME, kEncodeTitleFirstId + 1, kTitleStyle, kScaled),
    Row("recordres_title", STATIC_CLASS_NAME, kEncodeTitleFirstId + 2, kTitleStyle, kScaled),
    Row("ratetype_title", STATIC_CLASS_NAME, kEncodeTitleFirstId + 3, kTitleStyle, kScaled),
    Row("quality_title", STATIC_CLASS_NAME, kEncodeTitleFirstId + 4, kTitleStyle, kScaled),
    Row("framerate_title", STATIC_CLASS_NAME, kEncodeTitleFirstId + 5, kTitleStyle, kScaled),
    Row("ratemode_title", STATIC_CLASS_NAME, kEncodeTitleFirstId + 6, kTitleStyle, kScaled),
    Row("ratelimit_title", STATIC_CLASS_NAME, kEncodeTitleFirstId + 7, kTitleStyle, kScaled),
    Row("raterange_title", STATIC_CLASS_NAME, kEncodeTitleFirstId + 8, kTitleStyle,
        kScaled | kBottomLeft),
    Row("videoparam_normal", STATIC_CLASS_NAME, kEncodeHeaderId, kValueStyle, kScaled),
    Row("streamtype_normal", COMBOBOX_CLASS_NAME, kEncodeStreamTypeId, kComboStyle, kScaled),
    Row("recordres_normal", COMBOBOX_CLASS_NAME, kEncodeResolutionId, kComboStyle, kScaled),
    Row("ratetype_normal", COMBOBOX_CLASS_NAME, kEncodeRateTypeId, kComboStyle, kScaled),
    Row("quality_normal", COMBOBOX_CLASS_NAME, kEncodeQualityId, kComboStyle, kScaled),
    Row("framerate_normal", COMBOBOX_CLASS_NAME, kEncodeFrameRateId, kComboStyle, kScaled),
    Row("ratemode_normal", COMBOBOX_CLASS_NAME, kEncodeRateModeId, kComboStyle, kScaled),
    Row("ratelimit_normal", COMBOBOX_CLASS_NAME, kEncodeBitRateId, kComboStyle, kScaled),
    Row("ratelimit_normal", EDIT_CLASS_NAME, kEncodeCustomContinuousId, kCustomStyle, kScaled),
    Row("raterange_normal", STATIC_CLASS_NAME, kEncodeRangeId, kValueStyle, kScaled),
    Row("videoparam_event", STATIC_CLASS_NAME, E(kEncodeHeaderId), kValueStyle,
        kScaled | kTopRight),
    Row("streamtype_event", COMBOBOX_CLASS_NAME, E(kEncodeStreamTypeId), kComboStyle, kScaled),
    Row("recordres_event", COMBOBOX_CLASS_NAME, E(kEncodeResolutionId), kComboStyle, kScaled),
    Row("ratetype_event", COMBOBOX_CLASS_NAME, E(kEncodeRateTypeId), kComboStyle, kScaled),
    Row("quality_event", COMBOBOX_CLASS_NAME, E(kEncodeQualityId), kComboStyle, kScaled),
    Row("framerate_event", COMBOBOX_CLASS_NAME, E(kEncodeFrameRateId), kComboStyle, kScaled),
    Row("ratemode_event", COMBOBOX_CLASS_NAME, E(kEncodeRateModeId), kComboStyle, kScaled),
    Row("ratelimit_event", COMBOBOX_CLASS_NAME, E(kEncodeBitRateId), kComboStyle, kScaled),
    Row("ratelimit_event", EDIT_CLASS_NAME, kEncodeCustomEventId, kCustomStyle, kScaled),
    Row("raterange_event", STATIC_CLASS_NAME, E(kEncodeRangeId), kValueStyle,
        kScaled | kBottomRight),
    Labelled("enable_wd1", BUTTON_CLASS_NAME, kEncodeWd1Id, kCheckStyle, kAlone),
    Labelled("enable_smart264", BUTTON_CLASS_NAME, kEncodeSmart264Id, kCheckStyle, kAlone),
    Row("more_settings", BUTTON_CLASS_NAME, kEncodeMoreId, kButtonStyle, kScaled),
    foot_button("record_copy", kPageCopyId, kFootButtonStyle, kFootScaleExStyle),
};
constexpr row_table kTable = row_table_of(kEncodesetSection, kRows);

// Copy carries the compression set.
constexpr record_bytes kCopied[] = {{offsetof(encode_cache_entry, set), sizeof(compression_set)}};

// What the save writes is the channel's whole compression set and record
// parameters, which the sub-stream tab writes too: this tab owns the two
// main streams and the fields More edits.
constexpr size_t kSet = offsetof(encode_cache_entry, set);
constexpr size_t kParams = offsetof(encode_cache_entry, params);
// Byte ranges within the cache entry. In the record parameters, 480 up to 492 is 12 bytes and
// covers post-record, pre-record and expiry; 493 up to 495 is 2 bytes, redundancy and audio; the
// recorded stream is the single byte at 499. kParams adds 72 to each. A field newly edited by More
// must be added here too.
constexpr record_bytes kOwned[] = {
    {kSet + offsetof(compression_set, continuous), sizeof(compression_params)},
    {kSet + offsetof(compression_set, event), sizeof(compression_params)},
    {kParams + offsetof(record_params, post_record),
     offsetof(record_params, carried_492) - offsetof(record_params, post_record)},
    {kParams + offsetof(record_params, redundancy),
     offsetof(record_params, carried_495) - offsetof(record_params, redundancy)},
    {kParams + offsetof(record_params, record_stream), 1},
};

encode_cache_entry& Entry(settings_page& page) {
    return page.record_as<encode_cache_entry>();
}

// Built anew for each use, because it holds the channel number by value and points into the page's
// current record.
encode_tab Tab(settings_page& page) {
    return encode_tab{page.page, page.channel, &Entry(page)};
}

// Channel 0 is never valid, which lets it stand for "none" in the saved field. The upper bounds
// also cover the flags array, indexed by channel minus one.
bool InRange(int channel) {
    return channel >= 1 && channel <= settings_page_channels() && channel <= kEncodeChannels;
}

void Refresh() {
    get_display_context(CurrentDisplayIndex);
}

// What is read at every showing of a channel.
void ReadAfresh(int channel, encode_cache_entry& e) {
    // The results of these reads go nowhere: Load succeeds or fails by the compression set alone.
    const encode_device& d = encode_recorder();
    Refresh();
    d.read_record_params(channel, &e.params);
    Refresh();
    d.read_wd1(channel, &e.wd1);
    Refresh();
    d.read_smart264(channel, &e.smart264);
}

// Asks the recorder which main streams the channel has and packs the answer into bits: continuous
// alone gives 1, event alone 2, both 3. Show and Collect each ask again, so the kind follows the
// recorder rather than the cache.
void UpdateKind(int channel, encode_cache_entry& e) {
    int32_t continuous = 0, event = 0;
    Refresh();
    encode_recorder().read_stream_kind_flags(channel, &continuous, &event);
    e.stream_kind = (continuous ? kStreamKindContinuous : 0u) | (event ? kStreamKindEvent : 0u);
}

int Load(settings_page&, int channel, void* record) {
    auto& e = *static_cast<encode_cache_entry*>(record);
    Refresh();
    // The compression set comes first, since a channel whose set cannot be read is reported as
    // failed and the other reads are skipped.
    if (const int code = encode_recorder().read_compression(channel, &e.set); code != 0)
        return code;
    ReadAfresh(channel, e);
    return 0;
}

// The save's fresh read: both of what it writes, each read checked.
int Reread(settings_page&, int channel, void* record) {
    // Fills the two members Save sends. WD1 and Smart264 are left out because Save does not write
    // them.
    auto& e = *static_cast<encode_cache_entry*>(record);
    const encode_device& d = encode_recorder();
    Refresh();
    if (const int code = d.read_compression(channel, &e.set); code != 0) return code;
    Refresh();
    return d.read_record_params(channel, &e.params);
}

void ShowCheckboxes(settings_page& page) {
    const int c = page.channel;
    if (!InRange(c)) return;
    encode_cache_entry& e = Entry(page);
    // WD1 is offered per channel, so its box comes and goes with the selection, while the Smart264
    // box is set for any channel in range.
    const bool wd1 = encode_recorder().wd1_enabled(c) != 0;
    show_labelled_control(page.page, kEncodeWd1Id, wd1 ? SW_SHOWNORMAL : SW_HIDE);
    if (wd1) SendMessage(page.item(kEncodeWd1Id), BUTTON_SET_CHECK, e.wd1 ? 1 : 0, 0);
    SendMessage(page.item(kEncodeSmart264Id), BUTTON_SET_CHECK, e.smart264 ? 1 : 0, 0);
}

// Redraws both columns for the channel's stream kind. A column without a stream still shows its
// values but is disabled; with no stream at all both are blank. The values must go in before the
// flags and the Smart264 lock narrow what can be edited.
void ShowColumns(settings_page& page) {
    const int c = page.channel;
    if (!InRange(c)) return;
    encode_cache_entry& e = Entry(page);
    const encode_tab tab = Tab(page);
    // Load does not fill in the stream kind, so it has to be set before the branches below test
    // it.
    UpdateKind(c, e);
    if (e.stream_kind == kStreamKindNone) {
        // Each column is opened, emptied and closed again, so that the previous channel's values
        // do not stay on screen.
        for (int column : {kColumnContinuous, kColumnEvent}) {
            encodeset_enable_column(page.page, column, true);
            encodeset_clear_column(page.page, column);
            encodeset_enable_column(page.page, column, false);
        }
        return;
    }
    encodeset_enable_column(page.page, kColumnContinuous, true);
    encodeset_show_column(tab, kColumnContinuous);
    if (e.stream_kind == kStreamKindEvent)
        encodeset_enable_column(page.page, kColumnContinuous, false);
    enable_labelled_control(page.page, kEncodeSmart264Id, 1);
    // With Smart264 on, allow is false and the lock restricts the columns; with it off, allow is
    // true.
    const bool allow = e.smart264 == 0;
    encodeset_apply_smart264_lock(tab, kColumnContinuous, allow);
    encodeset_enable_column(page.page, kColumnEvent, true);
    encodeset_show_column(tab, kColumnEvent);
    // The event flags matter only for a column that can be edited, so a channel with just the
    // continuous stream stops here.
    if (e.stream_kind == kStreamKindContinuous) {
        encodeset_enable_column(page.page, kColumnEvent, false);
        return;
    }
    // The array counts from 0: channel 1 uses flags[0].
    event_field_flags& flags = encodeset_state().flags[c - 1];
    // Cleared before the read, so that if nothing is filled in, each event field follows the
    // continuous column instead of keeping an older flag.
    flags = event_field_flags{};
    Refresh();
    encode_recorder().read_event_field_flags(c, &flags);
    // The flags first settle which event fields stand on their own; the Smart264 lock is then laid
    // over that result.
    encodeset_apply_event_flags(tab);
    encodeset_apply_smart264_lock(tab, kColumnEvent, allow);
}

void Show(settings_page& page) {
    encodeset_forget_saved(page);
    // A channel taken from the cache has not just been through Load, so its parameters and check
    // boxes are brought up to date here. This must come before both drawing steps, which use the
    // Smart264 and WD1 values.
    if (InRange(page.channel)) ReadAfresh(page.channel, Entry(page));
    ShowColumns(page);
    ShowCheckboxes(page);
}

// Takes the columns into the entry's compression set. The record parameters need no collecting,
// because More has already put its accepted values into the entry.
void Collect(settings_page& page) {
    const int c = page.channel;
    if (!InRange(c)) return;
    encode_cache_entry& e = Entry(page);
    const encode_tab tab = Tab(page);
    e.edited = 1;
    // The kind decides which columns are read, so it is refreshed before the switch.
    UpdateKind(c, e);
    switch (e.stream_kind) {
        case kStreamKindContinuous:
            encodeset_collect_column(tab, kColumnContinuous, e.set.continuous);
            // The event column is disabled here, so its stream is given the continuous settings
            // and both are saved alike.
            e.set.event = e.set.continuous;
            break;
        case kStreamKindEvent:
            encodeset_collect_column(tab, kColumnEvent, e.set.event);
            // The mirror case: the event column is the one that can be edited, and the continuous
            // stream copies it.
            e.set.continuous = e.set.event;
            break;
        case kStreamKindBoth:
            encodeset_collect_column(tab, kColumnContinuous, e.set.continuous);
            encodeset_collect_column(tab, kColumnEvent, e.set.event);
            break;
        // With no main stream the columns are blank, and the stored set is left as it is.
        default:
            break;
    }
}

// Writes the whole set and all the parameters in one call, including bytes the sub-stream tab
// owns. The record handed in must therefore carry current values for those bytes, which is what
// Reread and kOwned are for.
int Save(settings_page&, int channel, const void* record, bool) {
    const auto& e = *static_cast<const encode_cache_entry*>(record);
    Refresh();
    return encode_recorder().write_compression(channel, &e.set, &e.params);
}

// A typed rate the page may not store is refused before any save.
int Check(settings_page& page, bool) {
    const encode_tab tab = Tab(page);
    // The first refused column ends the check, and its code is the one reported.
    for (int column : {kColumnContinuous, kColumnEvent})
        if (const int code = encodeset_check_custom_rate(tab, column)) return code;
    return 0;
}

void Report(settings_page& page, int code) {
    encodeset_save_error(Tab(page), code);
}

// Another channel chosen: the current one is saved first; the model moves
// on only when the save succeeded.
bool ChangeChannel(settings_page& page) {
    // Returning true means the message is dealt with and the page stays where it is; false lets
    // the model go on to the chosen channel.
    const int chosen = encodeset_combo_value(page.page, kEncodeChannelId);
    if (!check_channel_supported(page.page, kEncodeChannelId, chosen, page.channel, kAnyChannel))
        return true;
    // Choosing the current channel again needs no save.
    if (chosen == page.channel) return false;
    // The typed rates are checked before Collect, so a refused one does not get into the entry.
    int code = Check(page, false);
    if (code == 0) {
        Collect(page);
        // The bytes as they were read go along with the edited record, so the save has both to
        // work from.
        code = settings_page_save(page, page.channel, page.record.data(), page.as_read.data(),
                                  page.read);
    }
    if (code != 0) {
        settings_page_report(page, code);
        // The combo already shows the new choice, so it is put back to the channel that is still
        // open.
        encodeset_combo_select(page.page, kEncodeChannelId, page.channel);
        return true;
    }
    // Remembers the channel just left so that the next Show drops its cache slot. Going from 3 to
    // 5 sets this to 3; showing 5 clears slot 3, and channel 3 is read from the recorder when it
    // is chosen again.
    static_cast<encode_stream_tab&>(page).saved = page.channel;
    return false;
}

bool OnMessage(settings_page& page, int message, WPARAM wParam, LPARAM, LRESULT* result) {
    if (message != WMSG_COMMAND || LOWORD(wParam) != kEncodeChannelId ||
        HIWORD(wParam) != COMBO_NOTE_CHANGED)
        return false;
    *result = 0;
    // The result is preset to 0 for the case where the change is handled here; on false the model
    // treats the message itself.
    return ChangeChannel(page);
}

void OpenMore(settings_page& page) {
    // The frame is disabled while More runs and enabled afterwards, on the condition tested once
    // up front, so the two calls stay paired.
    const HWND frame = page.frame();
    const bool framed = frame != HWND_INVALID && IsWindow(frame);
    if (framed) EnableWindow(frame, FALSE);
    // The dialog writes this word only when OK is accepted, so it has to start at 0.
    int changed = 0;
    // More gets the page's live entry: accepted values land in the current record and wait there
    // for the page's save.
    encodeset_more_create(page.page, page.channel, &Entry(page), &changed);
    if (framed) EnableWindow(frame, TRUE);
    // A cancelled dialog does not mark the page edited.
    if (changed == 1) settings_page_edited(page);
}

void OnCommand(settings_page& page, intptr_t id, int code) {
    const encode_tab tab = Tab(page);
    if (id == kEncodeWd1Id || id == kEncodeSmart264Id) {
        // The box is an automatic one that toggles itself before it notifies, so this reads the
        // new state.
        const bool checked = SendMessage(page.item(id), BUTTON_GET_CHECK, 0, 0) == 1;
        if (id == kEncodeWd1Id)
            encodeset_on_wd1(tab, checked);
        else
            encodeset_on_smart264(tab, checked);
        settings_page_edited(page);
    } else if (id == kEncodeMoreId) {
        OpenMore(page);
    } else if (encodeset_on_column_change(tab, id, code)) {
        // The column rules tell whether the command really changed something; focus moves and the
        // like must not mark the page edited.
        settings_page_edited(page);
    }
}

void Create(settings_page& page) {
    const int channels = settings_page_channels();
    // Must come first, as the flags cleared below are part of this state.
    encodeset_init_state(channels);
    // Counts from 0, so index c belongs to channel c + 1. The second bound keeps a recorder with
    // more channels than the page supports inside the array.
    for (int c = 0; c < channels && c < kEncodeChannels; ++c)
        encodeset_state().flags[c] = event_field_flags{};
    for (intptr_t id : {kEncodeCustomContinuousId, kEncodeCustomEventId})
        SendMessage(page.item(id), EDIT_LIMIT_TEXT, kCustomTextLimit, 0);
}

bool SubOffered(HWND) {
    return encodeset_has_sub_stream();
}
bool SnapshotOffered(HWND) {
    return encodeset_has_snapshot_tab();
}

// In the order of encodeset_tabs, and the two must stay in step. The first place is null because
// the record tab's part is the one that holds this table.
const settings_part* const kTabParts[kEncodesetTabs] = {nullptr, &encodeset_sub_part,
                                                        &encodeset_pic_part};

} // namespace

void encodeset_first_load_failed(settings_page& page) {
    show_msg_box(page.page, "commons", "getrecordhint", kMsgBoxError);
}

// The record tab carries no condition; the other two ask the device whether they are offered.
const sheet_tab encodeset_tabs[kEncodesetTabs] = {
    {nullptr, nullptr},
    {nullptr, nullptr, SubOffered},
    {nullptr, nullptr, SnapshotOffered},
};

// Copying and owning differ on purpose: a copy carries the whole 64-byte compression set,
// sub-stream included, but no record parameters, while the owned ranges leave the sub-stream out
// and take in the fields of More.
const settings_part encodeset_record_part{
    .record_size = sizeof(encode_cache_entry),
    .sheet_key = "tab_encodeset",
    .tab_key = "tab_encodeset_record",
    .tabs = encodeset_tabs,
    .tab_count = kEncodesetTabs,
    .tab_parts = kTabParts,
    .rows = kTable,
    .channel_combo = kEncodeChannelId,
    .channel_kind = kAnyChannel,
    .cache_slots = kChannelCacheSlots,
    .read_failed_key = "getrecordhint",
    .copy_mode = 1,
    .copy_fields = kCopied,
    .copy_field_count = std::size(kCopied),
    .owned_fields = kOwned,
    .owned_field_count = std::size(kOwned),
    .reread = Reread,
    .make_state = make_settings_state<encode_stream_tab>,
    .create = Create,
    .load = Load,
    .show = Show,
    .collect = Collect,
    .save = Save,
    .check = Check,
    .report = Report,
    .on_command = OnCommand,
    .on_message = OnMessage,
    .first_load_failed = encodeset_first_load_failed,
};

// Ties the page to the settings model through the record tab's part, which leads on to the other
// tabs by its tab_parts.
const page_descriptor encodeset_page{
    .section = kEncodesetSection,
    .window_key = "win_encodeset",
    .create = settings_page_create,
    .settings = &encodeset_record_part,
};

// Drops the cache slot of the channel that ChangeChannel last saved, then resets the mark so that
// later showings do not clear it again. The cast requires a page whose state was made as an
// encode_stream_tab, as make_state does for this tab.
void encodeset_forget_saved(settings_page& page) {
    auto& s = static_cast<encode_stream_tab&>(page);
    if (s.saved && page.cache) page.cache->clear(s.saved);
    s.saved = 0;
}

// Depends on the same feature bit that picks the redundancy label in More; without an ability
// record the tab is not offered.
bool encodeset_has_snapshot_tab() {
    return g_dev_ability && (g_dev_ability->features1 & SIM_FEATURE_PICTURES) != 0;
}
