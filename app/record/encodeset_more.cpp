// The additional record settings of a channel (the encoding page's More):
// pre-record and post-record times, expiry, redundant recording, audio and
// the recorded stream. The dialog edits a working copy of the channel's
// record parameters and gives it to the cache entry on OK; the page saves
// it with the channel.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/common/captions.h"
#include "app/common/control_rows.h"
#include "app/common/foot_buttons.h"
#include "app/common/labelled_controls.h"
#include "app/common/message_box.h"
#include "app/common/modal_dialog.h"
#include "app/common/page_background.h"
#include "app/common/text_checks.h"
#include "app/common/window_state.h"
#include "app/common/window_tail.h"
#include "app/core/display_state.h"
#include "app/core/settings_page.h"
#include "app/record/encode_device.h"
#include "app/record/encode_lists.h"
#include "app/record/encodeset_page.h"
#include "base/format_check.h"
#include "base/display_model.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/edit.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/window.h"
#include "sim/device.h"

namespace {

// Runs one modal dialog over a private copy of a channel's record parameters.
// encodeset_more_create fills a more_state on its stack, and Proc finds it again through
// window_state, builds the controls, loads them and routes the commands. OK collects the controls
// into the copy and, when nothing is refused, hands the copy to the cache entry and raises the
// caller's changed word; Close leaves both alone. The recorder is read here but not written.
// Whether it offers redundancy is read before the dialog runs, because the layout, the loading and
// the collecting all depend on it.
constexpr char kSection[] = "encodeset_more";
constexpr char kTypeSection[] = "typecfg";
constexpr intptr_t kPreRecordId = 18464;
constexpr intptr_t kPostRecordId = 18465;
constexpr intptr_t kDaysId = 18466;
constexpr intptr_t kRedundantId = 18467;
constexpr intptr_t kAudioId = 18468;
constexpr intptr_t kStreamId = 18469;
// Four digits let a value such as 9999 be typed, so the edit itself does not hold the 750 day
// limit; Collect does.
constexpr int kDaysLimit = 4;
constexpr int kDaysReadMax = 256;

constexpr DWORD kShown = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kComboStyle = kShown | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;
constexpr DWORD kCheckStyle = kShown | BUTTON_STYLE_EDIT_FRAME | BUTTON_TYPE_AUTO_CHECKBOX;
constexpr DWORD kDaysStyle = kShown | EDIT_STYLE_DIGITS;
constexpr DWORD kTopLeft = WEXSTYLE_CORNER_TOP_LEFT;
constexpr DWORD kBottomLeft = WEXSTYLE_CORNER_BOTTOM_LEFT;
constexpr DWORD kTopRight = WEXSTYLE_CORNER_TOP_RIGHT;
constexpr DWORD kBottomRight = WEXSTYLE_CORNER_BOTTOM_RIGHT;
// All four corners, for a row that forms a group of its own.
constexpr DWORD kOneRow = kTopLeft | kBottomLeft | kTopRight | kBottomRight;

// The number is what the record stores, not the seconds in the key: "preplay_10" is stored as 2.
// The same holds for the post-record table below.
const option_entry kPreRecord[] = {
    {"preplay_0", 0},  {"preplay_5", 1},  {"preplay_10", 2}, {"preplay_15", 3},
    {"preplay_20", 4}, {"preplay_25", 5}, {"preplay_30", 6}, {"preplay_max", 7},
};
const option_entry kPostRecord[] = {
    {"delay_value_5", 0},   {"delay_value_10", 1},  {"delay_value_30", 2},  {"delay_value_60", 3},
    {"delay_value_120", 4}, {"delay_value_300", 5}, {"delay_value_600", 6},
};
const option_entry kStreams[] = {{"rec_stream_main", 0}, {"rec_stream_sub", 1}};

// The rows above the redundancy row, the redundancy row and the rows below,
// which move up by its height when it is not offered.
constexpr uint32_t kTop = 0x1;
constexpr uint32_t kRedundancy = 0x2;
constexpr uint32_t kBelow = 0x4;
// The days row above the redundancy row, or closing the group without it.
constexpr uint32_t kDaysOpen = 0x8;
constexpr uint32_t kDaysLast = 0x10;

constexpr control_row Labelled(const char* key, const char* cls, intptr_t id, DWORD style, DWORD ex,
                               uint32_t groups, row_options options = {}) {
    control_row r{key, cls, id, style, ex, true, options};
    r.groups = groups;
    return r;
}

// The foot buttons join the first pass of CreateControls, which runs with or without the
// redundancy row and carries no shift.
constexpr control_row Foot(const char* key, intptr_t id) {
    control_row r = foot_button(key, id);
    r.groups = kTop;
    return r;
}

// The days and redundant controls each have two rows under one id, differing in their corners or
// their label. CreateControls makes one of each pair at most, so that a lookup by id stays
// unambiguous. The counts 8 and 7 must follow the lengths of the option tables.
const control_row kRows[] = {
    Foot("ok", DIALOG_ID_OK),
    Foot("close", DIALOG_ID_CANCEL),
    Labelled("pretime", COMBOBOX_CLASS_NAME, kPreRecordId, kComboStyle, kTopLeft | kTopRight, kTop,
             {kPreRecord, 8, kTypeSection}),
    Labelled("posttime", COMBOBOX_CLASS_NAME, kPostRecordId, kComboStyle, 0, kTop,
             {kPostRecord, 7, kTypeSection}),
    Labelled("days", EDIT_CLASS_NAME, kDaysId, kDaysStyle, 0, kDaysOpen),
    Labelled("days", EDIT_CLASS_NAME, kDaysId, kDaysStyle, kBottomLeft | kBottomRight, kDaysLast),
    Labelled("redundant", BUTTON_CLASS_NAME, kRedundantId, kCheckStyle, kBottomLeft | kBottomRight,
             kRedundancy),
    Labelled("redundant_nopic", BUTTON_CLASS_NAME, kRedundantId, kCheckStyle,
             kBottomLeft | kBottomRight, kRedundancy),
    Labelled("audiorecord", BUTTON_CLASS_NAME, kAudioId, kCheckStyle, kOneRow, kBelow),
    Labelled("recstream", COMBOBOX_CLASS_NAME, kStreamId, kComboStyle, kOneRow, kBelow),
};
constexpr row_table kTable = row_table_of(kSection, kRows);

// The state of one run of the dialog. The host is the page whose combos BothVideoOnly reads; entry
// and changed belong to the caller and must outlive the run. Until OK is accepted, edits reach
// working alone.
struct more_state {
    HWND host;
    int channel;
    encode_cache_entry* entry;
    int* changed;
    record_params working;
    bool redundancy;
};

// Declared ahead because kDialog needs its address, while the body below needs kTail.
LRESULT Proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam);
constexpr window_tail kTail{window_kind::modal_dialog, paint_page_background};
constexpr modal_dialog kDialog{kSection, "win_moreset", Proc};

bool Valid(HWND w) {
    return w && w != HWND_INVALID && IsWindow(w);
}

// Channels count from 1 and must fit both the recorder's own number and the page's fixed maximum.
bool InRange(int channel) {
    return channel >= 1 && channel <= settings_page_channels() && channel <= kEncodeChannels;
}

void Check(HWND dialog, intptr_t id, bool on) {
    const HWND box = GetDlgItem(dialog, id);
    if (Valid(box)) SendMessage(box, BUTTON_SET_CHECK, on ? 1 : 0, 0);
}

// A missing box reads as unchecked, so a caller must know that the box was created before it
// stores the answer.
bool Checked(HWND dialog, intptr_t id) {
    const HWND box = GetDlgItem(dialog, id);
    return Valid(box) && SendMessage(box, BUTTON_GET_CHECK, 0, 0) == 1;
}

// Picks which of the two redundant rows is built. Without an ability record the label is the one
// for a device without pictures.
const char* RedundancyKey() {
    const bool pictures = g_dev_ability && (g_dev_ability->features1 & SIM_FEATURE_PICTURES);
    return pictures ? "redundant" : "redundant_nopic";
}

// Builds in three passes: the rows above, the redundancy row if offered, then the rows below. The
// first pass also picks the days row that closes the group when no redundancy row follows it.
void CreateControls(HWND dialog, more_state& s) {
    row_creation how;
    how.groups = kTop | (s.redundancy ? kDaysOpen : kDaysLast);
    create_rows(dialog, kTable, how);
    int shift = 0;
    if (s.redundancy) {
        // Both redundancy rows carry the same group, so a pass by group would create two controls
        // with one id; the key singles out one.
        for (const control_row& row : kRows)
            if (row.groups == kRedundancy && std::strcmp(row.key, RedundancyKey()) == 0)
                create_row(dialog, kTable, row);
    } else if (const ControlResource* r = layout_record(kSection, "redundant")) {
        // The rows below rise by the height of the absent row: a height of 40 gives a shift of
        // -40. Without a layout record the shift stays 0.
        shift = -r->h;
    }
    how.groups = kBelow;
    how.shift = shift;
    create_rows(dialog, kTable, how);
}

// Whether the record tab shows video only in both main streams.
bool BothVideoOnly(HWND host) {
    // Reads the page's live combos rather than the cache entry, so a stream type chosen but not
    // yet saved already counts.
    return encodeset_combo_value(host, kEncodeStreamTypeId) == kStreamTypeVideo &&
           encodeset_combo_value(host, kEncodeStreamTypeId + kEventColumnOffset) ==
               kStreamTypeVideo;
}

// Fills the controls from the working copy, and may change that copy too: it clears audio when no
// stream can carry it.
void Load(HWND dialog, more_state& s) {
    if (!InRange(s.channel)) return;
    record_params& w = s.working;
    encodeset_combo_select(dialog, kPreRecordId, static_cast<int>(w.pre_record));
    encodeset_combo_select(dialog, kPostRecordId, static_cast<int>(w.post_record));
    if (const HWND days = GetDlgItem(dialog, kDaysId); Valid(days)) {
        SendMessage(days, EDIT_LIMIT_TEXT, kDaysLimit, 0);
        char text[16];
        std::snprintf(text, sizeof text, "%d", static_cast<int>(w.expiry));
        SetWindowText(days, text);
    }
    if (s.redundancy) Check(dialog, kRedundantId, w.redundancy != 0);
    // The audio box opens when the channel has a main stream and at least one column is not set to
    // video only.
    if (s.entry->stream_kind != kStreamKindNone && !BothVideoOnly(s.host)) {
        enable_labelled_control(dialog, kAudioId, 1);
        Check(dialog, kAudioId, w.audio != 0);
    } else {
        // No audio to record: the copy says so, and OK gives it to the entry.
        w.audio = 0;
        Check(dialog, kAudioId, false);
        enable_labelled_control(dialog, kAudioId, 0);
    }
    if (const HWND combo = GetDlgItem(dialog, kStreamId); Valid(combo)) {
        // The table gives this combo no options, so its items are built here from what the channel
        // supports.
        SendMessage(combo, COMBO_RESET_ITEMS, 0, 0);
        // Starting from 0 means that a read which fills in nothing leaves the main stream as the
        // one choice.
        int32_t sub = 0;
        get_display_context(CurrentDisplayIndex);
        encode_recorder().read_sub_support(s.channel, &sub);
        for (const option_entry& row : kStreams) {
            if (row.value == 1 && sub == 0) continue;
            if (const char* caption = find_caption(kTypeSection, row.key))
                SendMessage(combo, COMBO_ADD_STRING, static_cast<WPARAM>(row.value),
                            reinterpret_cast<LPARAM>(caption));
        }
        // Selecting has to wait until the items are in the list.
        encodeset_combo_select(dialog, kStreamId, w.record_stream);
    }
}

// The dialog into the working copy: 0, or -1 when the expiry is refused
// (its box shown, the focus on the days).
int Collect(HWND dialog, more_state& s) {
    // Load filled nothing for such a channel, so its blank controls must not be taken as settings.
    if (!InRange(s.channel)) return -1;
    record_params& w = s.working;
    // A negative combo value leaves the field as it was; stored unsigned, -1 would become
    // 4294967295.
    const auto take = [&](intptr_t id, uint32_t& field) {
        const int v = encodeset_combo_value(dialog, id);
        if (v >= 0) field = static_cast<uint32_t>(v);
    };
    take(kPreRecordId, w.pre_record);
    take(kPostRecordId, w.post_record);
    char text[kDaysReadMax + 1] = "";
    if (const HWND days = GetDlgItem(dialog, kDaysId); Valid(days))
        GetWindowText(days, text, sizeof text);
    // Empty or non-numeric text keeps the earlier expiry without a message.
    if (text[0] && is_all_digits(text)) {
        const long v = std::strtol(text, nullptr, 10);
        // An expiry left as it was skips the checks, so pressing OK with a stored 0 does not bring
        // up the notice again.
        if (v != static_cast<long>(w.expiry)) {
            // Zero is accepted and means no expiry. The box informs the user, and collecting goes
            // on.
            if (v == 0) {
                w.expiry = 0;
                show_msg_box(dialog, kEncodesetSection, "expiredtime", kMsgBoxInfo);
            } else if (v > kExpiryMaxDays) {
                char message[kMsgTextLongMax + 1] = "";
                // Without a caption the message stays empty, but the box is still shown and the
                // value still refused.
                if (const char* format = find_caption(kEncodesetSection, "exceedexpired"))
                    FormatChecked(message, sizeof message, format, "dd", 0, kExpiryMaxDays);
                show_msg_box_text(dialog, message, kMsgBoxInfo);
                if (const HWND days = GetDlgItem(dialog, kDaysId); Valid(days)) SetFocusChild(days);
                // The copy already holds the new pre-record and post-record values here. The entry
                // does not, and the next OK collects them all again.
                return -1;
            } else {
                w.expiry = static_cast<uint32_t>(v);
            }
        }
    }
    // Without the guard, a device that offers no redundancy would have its stored value
    // overwritten with 0, since the box does not exist.
    if (s.redundancy) w.redundancy = Checked(dialog, kRedundantId) ? 1 : 0;
    // Where Load closed the box it also unchecked it, so this stores 0 for a channel with no audio
    // to record.
    w.audio = Checked(dialog, kAudioId) ? 1 : 0;
    const int stream = encodeset_combo_value(dialog, kStreamId);
    if (stream >= 0) w.record_stream = static_cast<uint8_t>(stream);
    return 0;
}

void EnableOk(HWND dialog) {
    if (const HWND ok = GetDlgItem(dialog, DIALOG_ID_OK); Valid(ok))
        SendMessage(ok, WMSG_ENABLE, 1, 0);
}

void OnCommand(HWND dialog, more_state& s, intptr_t id, int code) {
    switch (id) {
        case DIALOG_ID_OK:
            // A refusal keeps the dialog open, with the entry and the changed word untouched.
            if (Collect(dialog, s) != 0) return;
            // The whole record is copied; the bytes the dialog does not edit came from this same
            // entry and go back unchanged.
            s.entry->params = s.working;
            *s.changed = 1;
            SendMessage(dialog, WMSG_CLOSE, 0, 0);
            break;
        case DIALOG_ID_CANCEL:
            SendMessage(dialog, WMSG_CLOSE, 0, 0);
            break;
        case kPreRecordId:
        case kPostRecordId:
        case kStreamId:
            // The combos send other notifications as well; a changed selection is what counts as
            // an edit.
            if (code == COMBO_NOTE_CHANGED) EnableOk(dialog);
            break;
        case kDaysId:
            if (code == EDIT_NOTE_TYPED) EnableOk(dialog);
            break;
        case kRedundantId:
        case kAudioId:
            EnableOk(dialog);
            break;
        default:
            break;
    }
}

LRESULT Proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam) {
    more_state* s = window_state<more_state>(dialog);
    // Messages can arrive before the state is attached to the window, and those get the shared
    // handling alone.
    if (!s) return window_tail_proc(kTail, dialog, message, wParam, lParam);
    switch (message) {
        case WMSG_INIT_DIALOG:
            // The controls must exist before Load, which looks them up by id.
            CreateControls(dialog, *s);
            Load(dialog, *s);
            if (const HWND close = GetDlgItem(dialog, DIALOG_ID_CANCEL); Valid(close))
                SetFocusChild(close);
            break;
        case WMSG_COMMAND:
            OnCommand(dialog, *s, LOWORD(wParam), HIWORD(wParam));
            // Both buttons are finished with here, a refused OK included, so they are not passed
            // on to the shared tail.
            if (LOWORD(wParam) == DIALOG_ID_CANCEL || LOWORD(wParam) == DIALOG_ID_OK) return 0;
            break;
        default:
            break;
    }
    return window_tail_proc(kTail, dialog, message, wParam, lParam);
}

} // namespace

// The return value is 0 in every case; the outcome is in changed, which is set to 1 on an accepted
// OK and otherwise not written, so the caller must clear it first.
int encodeset_more_create(HWND host, int channel, encode_cache_entry* entry, int* changed) {
    if (!entry || !changed) return 0;
    // The state can live on the stack because the modal run ends before this function returns.
    more_state state{host, channel, entry, changed, entry->params, false};
    int32_t offered = 0;
    get_display_context(CurrentDisplayIndex);
    encode_recorder().read_redundancy(&offered);
    state.redundancy = offered != 0;
    run_modal_dialog(kDialog, host, state);
    return 0;
}
