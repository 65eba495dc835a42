// The encoding page's sub-stream tab: one column of the record tab's kind
// (column 2) per channel. It stands on the settings model as the record tab
// does: choosing another channel saves the current one at once and stays on
// it when the save fails; every failed save has the column rules' reporter.
#include <cstddef>
#include <cstdio>
#include <iterator>

#include "app/common/captions.h"
#include "app/common/channel_names.h"
#include "app/common/control_rows.h"
#include "app/common/foot_buttons.h"
#include "app/common/labelled_controls.h"
#include "app/common/message_box.h"
#include "app/core/display_state.h"
#include "app/record/encode_columns.h"
#include "app/record/encode_device.h"
#include "app/record/encodeset_page.h"
#include "base/format_check.h"
#include "base/display_model.h"
#include "ov/control.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/edit.h"
#include "ov/ctrl/static.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/window.h"
#include "sim/device.h"

namespace {

constexpr DWORD kShown = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kScaled = WEXSTYLE_SCALE_X | WEXSTYLE_SCALE_W;
constexpr DWORD kAlone = kScaled | WEXSTYLE_CORNER_TOP_LEFT | WEXSTYLE_CORNER_BOTTOM_LEFT |
                         WEXSTYLE_CORNER_TOP_RIGHT | WEXSTYLE_CORNER_BOTTOM_RIGHT;
constexpr DWORD kComboStyle = kShown | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;
constexpr DWORD kValueStyle = kShown | STATIC_TYPE_EDIT_FRAMED_TEXT;
// Lacks WSTYLE_VISIBLE, unlike the other styles here, so the custom rate edit starts hidden. It
// accepts digits alone.
constexpr DWORD kCustomStyle = WSTYLE_CHILD | EDIT_STYLE_DIGITS;
// Eight digits give at most 99999999, which still fits a 32-bit int.
constexpr int kCustomTextLimit = 8;
// The channel kind of the sub-stream's channel checks.
constexpr int kSubChannelKind = 10;
// Counts characters without the terminator; ShowHints adds one for it, which makes a 32-byte
// buffer.
constexpr int kHintMax = 31;
// The bits of a channel set.
constexpr int kSetBits = 256;

// Maps a control id of the continuous column to the sub-stream column. The custom rate edit has an
// id of its own, kEncodeCustomSubId, and must not go through it.
constexpr intptr_t S(intptr_t continuous) {
    return continuous + kSubColumnOffset;
}

// The final true gives the row a label of its own, whose id is the control's id plus
// kLabelIdOffset. ShowHints relies on that to find the labels.
constexpr control_row Labelled(const char* key, const char* cls, intptr_t id, DWORD style,
                               DWORD ex) {
    return control_row{key, cls, id, style, ex, true};
}

// The bit-rate combo and the custom rate edit share the key sub_ratelimit, so they take the same
// layout entry. The edit is created hidden to keep the two from showing together at the start.
const control_row kRows[] = {
    settings_apply_button("sub_apply"),
    settings_exit_button("sub_close"),
    Labelled("sub_camsel", COMBOBOX_CLASS_NAME, kEncodeSubChannelId, kComboStyle,
             COMBO_EX_FILTER | kAlone),
    Labelled("sub_streamtype", COMBOBOX_CLASS_NAME, S(kEncodeStreamTypeId), kComboStyle,
             kScaled | WEXSTYLE_CORNER_TOP_LEFT | WEXSTYLE_CORNER_TOP_RIGHT),
    Labelled("sub_recordres", COMBOBOX_CLASS_NAME, S(kEncodeResolutionId), kComboStyle, kScaled),
    Labelled("sub_ratetype", COMBOBOX_CLASS_NAME, S(kEncodeRateTypeId), kComboStyle, kScaled),
    Labelled("sub_quality", COMBOBOX_CLASS_NAME, S(kEncodeQualityId), kComboStyle, kScaled),
    Labelled("sub_framerate", COMBOBOX_CLASS_NAME, S(kEncodeFrameRateId), kComboStyle, kScaled),
    Labelled("sub_ratemode", COMBOBOX_CLASS_NAME, S(kEncodeRateModeId), kComboStyle, kScaled),
    Labelled("sub_ratelimit", COMBOBOX_CLASS_NAME, S(kEncodeBitRateId), kComboStyle, kScaled),
    Labelled("sub_ratelimit", EDIT_CLASS_NAME, kEncodeCustomSubId, kCustomStyle, kScaled),
    Labelled("sub_raterange", STATIC_CLASS_NAME, S(kEncodeRangeId), kValueStyle,
             kScaled | WEXSTYLE_CORNER_BOTTOM_LEFT | WEXSTYLE_CORNER_BOTTOM_RIGHT),
    foot_button("sub_copy", kPageCopyId, kFootButtonStyle, kFootScaleExStyle),
};
constexpr row_table kTable = row_table_of(kEncodesetSection, kRows);

// The two offsets are added because sub lies inside set, which lies inside the entry. The range
// covers exactly one compression_params, so a copy leaves the main streams and the record
// parameters of the target alone.
constexpr record_bytes kCopied[] = {
    {offsetof(encode_cache_entry, set) + offsetof(compression_set, sub),
     sizeof(compression_params)}};

// The save writes the channel's whole compression set and record
// parameters, which the record tab writes too: this tab owns the sub-stream.
constexpr record_bytes kOwned[] = {kCopied[0]};

// Returns a reference into the page's own record, so what Collect writes through it is what the
// save later sends.
encode_cache_entry& Entry(settings_page& page) {
    return page.record_as<encode_cache_entry>();
}

// Built afresh for each call because it holds the channel by value: one kept across a channel
// change would still name the old channel.
encode_tab Tab(settings_page& page) {
    return encode_tab{page.page, page.channel, &Entry(page)};
}

void Refresh() {
    get_display_context(CurrentDisplayIndex);
}

// The read's own code is dropped. Since supported starts at 0, a read that fails without filling
// it counts as no sub-stream.
bool Supported(int channel) {
    int32_t supported = 0;
    Refresh();
    encode_recorder().read_sub_support(channel, &supported);
    return supported != 0;
}

// Channels count from 1, and both limits apply: the page's channel count and the size given by
// kEncodeChannels.
bool InRange(int channel) {
    return channel >= 1 && channel <= settings_page_channels() && channel <= kEncodeChannels;
}

// A channel with a name reads as its short name in brackets and then the name. Without one it is
// the fallback caption and number, so the third IP channel after 16 analog ones is channel 19 but
// is shown with number 3. The array reference keeps sizeof text at 128, and longer text is cut.
void ItemText(int channel, const char* fallbackKey, int number, char (&text)[128]) {
    char shortName[kChannelShortNameSize] = {};
    format_channel_short_name(channel, shortName);
    char name[96] = {};
    if (format_channel_name(channel, name, sizeof name) == 0) {
        std::snprintf(text, sizeof text, "[%s] %s", shortName, name);
    } else {
        // The caption may be missing; an empty string stands in, as passing null to %s is
        // undefined.
        const char* fallback = find_caption("commons", fallbackKey);
        std::snprintf(text, sizeof text, "%s %d", fallback ? fallback : "", number);
    }
}

// The analog channels, then the IP channels the recorder has; the first
// analog channel, else the first IP channel up to 16 with a sub-stream.
int FillChannels(settings_page& page) {
    // Returns the channel to show first, or -1 when the combo is missing or no channel qualifies.
    // The list may still hold IP channels in the second case.
    const HWND combo = page.item(kEncodeSubChannelId);
    if (combo == HWND_INVALID) return -1;
    SendMessage(combo, COMBO_RESET_ITEMS, 0, 0);
    const int analog = g_dev_ability ? g_dev_ability->analog_channels : 0;
    const int ips = g_dev_ability ? g_dev_ability->ip_channels : 0;
    int first = -1;
    char text[128];
    for (int i = 1; i <= analog; ++i) {
        ItemText(i, "all_analog", i, text);
        SendMessage(combo, COMBO_ADD_STRING, static_cast<WPARAM>(i),
                    reinterpret_cast<LPARAM>(text));
        if (first < 0) first = i;
    }
    // Starts empty because the read's code is not looked at: if the read fills nothing, no IP
    // channel is listed.
    big_bit set{};
    Refresh();
    encode_recorder().read_ip_channels(&set);
    for (int j = 0; j < kSetBits; ++j) {
        if (!big_bit_check(&set, static_cast<uint32_t>(j))) continue;
        // Bit 0 is the first IP channel and follows the last analog one: with 16 analog channels,
        // bit 2 gives channel 19.
        const int n = analog + 1 + j;
        ItemText(n, "all_ipc", j + 1, text);
        SendMessage(combo, COMBO_ADD_STRING_FLAGGED, static_cast<WPARAM>(n),
                    reinterpret_cast<LPARAM>(text));
        // With analog channels present, first is already set and this is skipped. Supported stands
        // last because it asks the recorder, so it runs just for candidates that pass the cheaper
        // tests, and no more once one is found. With no analog channels, bits 0 and 3 set and a
        // sub-stream on channel 4 alone, the result is 4.
        if (first < 0 && n <= kWd1LastChannel && n <= ips + 64 && Supported(n)) first = n;
    }
    return first;
}

// The labels of the resolution and bit-rate rows name the stream's limits.
void ShowHints(settings_page& page) {
    // A label id of 0 means there is no second label. The rate hint names two, since the combo and
    // the custom edit each have their own.
    const struct {
        const char* key;
        const char* limit;
        intptr_t labels[2];
    } hints[] = {{"sub_recordres", "720P", {S(kEncodeResolutionId) + kLabelIdOffset, 0}},
                 {"sub_ratelimit",
                  "2M",
                  {S(kEncodeBitRateId) + kLabelIdOffset, kEncodeCustomSubId + kLabelIdOffset}}};
    for (const auto& hint : hints) {
        const char* format = find_caption(kEncodesetSection, hint.key);
        // Without a caption the label keeps the text it has.
        if (!format) continue;
        char text[kHintMax + 1];
        // The format string comes from the caption table, not from this code, so it goes through
        // FormatChecked with "s" for the one string argument.
        FormatChecked(text, sizeof text, format, "s", hint.limit);
        for (intptr_t id : hint.labels)
            if (id && page.item(id) != HWND_INVALID) SetWindowText(page.item(id), text);
    }
}

// Reads the compression set alone and returns 0 whatever the read answers; e.params is not filled.
// A record from here is therefore fit for showing, while Reread supplies the rest before a write.
int Load(settings_page&, int channel, void* record) {
    auto& e = *static_cast<encode_cache_entry*>(record);
    const encode_device& d = encode_recorder();
    Refresh();
    d.read_sub_compression(channel, &e.set);
    return 0;
}

// The save's fresh read: both of what it writes, each read checked (the
// load shows a channel whatever its reads answer).
int Reread(settings_page&, int channel, void* record) {
    auto& e = *static_cast<encode_cache_entry*>(record);
    const encode_device& d = encode_recorder();
    Refresh();
    // The first failure ends the reread with its code, so the parameters are not asked for when
    // the set could not be read.
    if (const int code = d.read_sub_compression(channel, &e.set); code != 0) return code;
    Refresh();
    return d.read_record_params(channel, &e.params);
}

// Clears the note OnMessage left in saved first. This is the point where the new channel is on
// screen, so the old channel's slot is no longer needed.
void Show(settings_page& page) {
    encodeset_forget_saved(page);
    ShowHints(page);
    encodeset_show_column(Tab(page), kColumnSub);
}

// Out of range, neither the record nor its mark changes. In range but without a sub-stream, the
// entry is marked edited while set.sub keeps its loaded values, so controls that mean nothing for
// that channel do not get into it.
void Collect(settings_page& page) {
    if (!InRange(page.channel)) return;
    encode_cache_entry& e = Entry(page);
    if (Supported(page.channel)) encodeset_collect_column(Tab(page), kColumnSub, e.set.sub);
    e.edited = 1;
}

// Both structures go out whole, including parts this tab does not show. They must hold the
// recorder's current values, which is what Reread and kOwned provide for.
int Save(settings_page&, int channel, const void* record, bool) {
    const auto& e = *static_cast<const encode_cache_entry*>(record);
    Refresh();
    return encode_recorder().write_compression(channel, &e.set, &e.params);
}

// A nonzero result stops the save; OnMessage runs this before Collect, so a bad custom rate does
// not reach the record.
int Check(settings_page& page, bool) {
    return encodeset_check_custom_rate(Tab(page), kColumnSub);
}

void Report(settings_page& page, int code) {
    encodeset_save_error(Tab(page), code);
}

// A channel without a sub-stream is not chosen; otherwise the current
// channel is saved first, and the model moves on only after a success.
bool OnMessage(settings_page& page, int message, WPARAM wParam, LPARAM, LRESULT* result) {
    // Returning true ends the handling here, and the channel stays as it is. Returning false lets
    // the model go on with the message, which for a new channel means moving to it.
    if (message != WMSG_COMMAND || LOWORD(wParam) != kEncodeSubChannelId ||
        HIWORD(wParam) != COMBO_NOTE_CHANGED)
        return false;
    *result = 0;
    const int chosen = encodeset_combo_value(page.page, kEncodeSubChannelId);
    if (!check_channel_supported(page.page, kEncodeSubChannelId, chosen, page.channel,
                                 kSubChannelKind))
        return true;
    // Choosing the current channel again needs no save, so the message goes on untouched.
    if (chosen == page.channel) return false;
    if (!Supported(chosen)) {
        show_msg_box(page.page, "commons", "chan_not_sup", kMsgBoxInfo);
        // The combo already shows the new choice by now, so it has to be set back to match the
        // channel the page still holds.
        encodeset_combo_select(page.page, kEncodeSubChannelId, page.channel);
        return true;
    }
    // Check, collect and save run in this order, and all of them work on page.channel, the channel
    // being left. Moving from 2 to 5 writes channel 2; channel 5 is not touched until the model
    // loads it.
    int code = Check(page, false);
    if (code == 0) {
        Collect(page);
        code = settings_page_save(page, page.channel, page.record.data(), page.as_read.data(),
                                  page.read);
    }
    if (code != 0) {
        settings_page_report(page, code);
        encodeset_combo_select(page.page, kEncodeSubChannelId, page.channel);
        return true;
    }
    // Set after the save succeeded, and before the model moves on and calls Show, which uses it.
    // The cast holds because make_state creates an encode_stream_tab for this part.
    static_cast<encode_stream_tab&>(page).saved = page.channel;
    return false;
}

// The rate type is handled here: quality is enabled for every type but constant. Other controls go
// to the shared column handler, and the page counts as edited if that returns true.
void OnCommand(settings_page& page, intptr_t id, int code) {
    if (id == S(kEncodeRateTypeId) && code == COMBO_NOTE_CHANGED) {
        const int v = encodeset_combo_value(page.page, id);
        enable_labelled_control(page.page, S(kEncodeQualityId), v != kRateTypeConstant ? 1 : 0);
        settings_page_edited(page);
    } else if (encodeset_on_column_change(Tab(page), id, code)) {
        settings_page_edited(page);
    }
}

void Create(settings_page& page) {
    SendMessage(page.item(kEncodeCustomSubId), EDIT_LIMIT_TEXT, kCustomTextLimit, 0);
}

} // namespace

// make_state is required, as OnMessage casts the page to that type. reread and owned_fields belong
// together: the first brings the recorder's current entry, the second names the one range this tab
// may change in it.
const settings_part encodeset_sub_part{
    .record_size = sizeof(encode_cache_entry),
    .sheet_key = "tab_encodeset",
    .tab_key = "tab_encodeset_sub",
    .rows = kTable,
    .channel_combo = kEncodeSubChannelId,
    .channel_kind = kSubChannelKind,
    .cache_slots = kChannelCacheSlots,
    .read_failed_key = "getrecordhint",
    .copy_mode = 1,
    .fill_channels = FillChannels,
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
};

// Asks the recorder channel by channel and stops at the first hit, so the cost is highest when no
// channel has a sub-stream. Without device abilities the answer is false.
bool encodeset_has_sub_stream() {
    if (!g_dev_ability) return false;
    const int analog = g_dev_ability->analog_channels;
    for (int c = 1; c <= analog; ++c)
        if (Supported(c)) return true;
    big_bit set{};
    Refresh();
    encode_recorder().read_ip_channels(&set);
    // The bit test comes before Supported, so absent IP channels are not queried. The second bound
    // keeps j inside the set's 256 bits.
    for (int j = 0; j < g_dev_ability->ip_channels && j < kSetBits; ++j)
        if (big_bit_check(&set, static_cast<uint32_t>(j)) && Supported(analog + 1 + j)) return true;
    return false;
}
