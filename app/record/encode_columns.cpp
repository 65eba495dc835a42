/*
 * Keeps the continuous, event and sub columns of the encoding page in step with the cached channel
 * entry. encodeset_show_column fills each list, then selects the record's value in it;
 * encodeset_collect_column reads the choices back into a record. In between, control notices
 * refill the lists that depend on the resolution and carry a choice into the other column, as the
 * stream kind and the event field flags decide. Whether a column types its bit rate or picks it
 * from the combo lives in the shared encodeset_state(), so a column must be shown before its rate
 * is locked, collected or checked. Failed checks come back as save codes, which
 * encodeset_save_error turns into a message and a focus.
 */
#include "app/record/encode_columns.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <type_traits>

#include "app/common/captions.h"
#include "app/common/message_box.h"
#include "app/common/option_tables.h"
#include "app/record/encode_device.h"
#include "base/format_check.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/edit.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/window.h"

namespace {

// Text lengths without the terminating zero: the buffers are declared one byte larger.
constexpr int kCustomTextMax = 16;
constexpr int kLimitsTextMax = 127;
constexpr int kBitRateTextMax = 63;

// Covers a null handle, the invalid marker and a handle whose window is gone. The helpers below
// test with it, so an id the page does not have is skipped silently.
bool Valid(HWND w) {
    return w && w != HWND_INVALID && IsWindow(w);
}

void Enable(HWND page, intptr_t id, bool on) {
    const HWND w = GetDlgItem(page, id);
    if (Valid(w)) SendMessage(w, WMSG_ENABLE, on ? 1 : 0, 0);
}

void Show(HWND page, intptr_t id, bool on) {
    const HWND w = GetDlgItem(page, id);
    if (Valid(w)) ShowWindow(w, on ? SW_SHOW : SW_HIDE);
}

void SetText(HWND page, intptr_t id, const char* text) {
    const HWND w = GetDlgItem(page, id);
    if (Valid(w)) SetWindowText(w, text);
}

// The buffer is emptied first, so a missing control yields an empty string and not uninitialised
// bytes. The size counts the terminating zero and must be at least 1.
void GetText(HWND page, intptr_t id, char* text, int size) {
    text[0] = '\0';
    const HWND w = GetDlgItem(page, id);
    if (Valid(w)) GetWindowText(w, text, size);
}

// Returns a reference into the shared state: an assignment through it changes which input
// BitRateInput picks from then on. The column must be one that encodeset_column_index knows, as
// the index is not tested here.
int& Custom(int column) {
    return encodeset_state().custom[encodeset_column_index(column)];
}

// Channels count from 1 and the array from 0, so channel 1 reads flags[0]. A channel outside the
// range gets a record of zeros, which reads as no field flag set.
const event_field_flags& Flags(int channel) {
    static const event_field_flags kNone{};
    if (channel < 1 || channel > kEncodeChannels) return kNone;
    return encodeset_state().flags[channel - 1];
}

// A set flag means that the event column has its own value for the field: its control may be
// enabled, and with both stream kinds the continuous column no longer carries into it.
bool Flag(const encode_tab& tab, int field) {
    return Flags(tab.channel).flag[field] != 0;
}

// A row has the same id in each column apart from the column's offset. encodeset_on_column_change
// subtracts that offset again to find the row.
intptr_t Id(intptr_t continuous, int column) {
    return continuous + encodeset_column_offset(column);
}

// The bit-rate input a column shows: its typed-rate edit or its combo.
intptr_t BitRateInput(int column) {
    return Custom(column) ? encodeset_custom_edit(column) : Id(kEncodeBitRateId, column);
}

// The column a change goes on to, by the channel's stream kind and the
// event field flag of the field; 0 for none.
int MirrorTarget(const encode_tab& tab, int column, int field) {
    // Without an entry the kind is none, which leads to no target.
    const uint32_t kind = tab.entry ? tab.entry->stream_kind : kStreamKindNone;
    if (column == kColumnSub) return 0;
    // With a single stream kind the two columns mirror each other in both directions, whatever the
    // flags say.
    if (kind == kStreamKindContinuous || kind == kStreamKindEvent)
        return column == kColumnContinuous ? kColumnEvent : kColumnContinuous;
    // With both kinds, values go only from continuous to event, and only for a field whose flag is
    // clear. A change in the event column then stays there.
    if (kind == kStreamKindBoth && column == kColumnContinuous && !Flag(tab, field))
        return kColumnEvent;
    return 0;
}

// A carried value: the target is enabled for the choice and locked again.
void Carry(HWND page, intptr_t id, int value) {
    Enable(page, id, true);
    encodeset_combo_select(page, id, value);
    Enable(page, id, false);
}

// The bit rates are not filled here, because Refill must first know whether the column types its
// rate.
void FillAll(const encode_tab& tab, int column) {
    const int c = tab.channel;
    encodeset_fill_framerates(tab.page, Id(kEncodeFrameRateId, column), c, column);
    encodeset_fill_ratemodes(tab.page, Id(kEncodeRateModeId, column), c, column);
}

// Steps 2 to 5 of a resolution change in a column: the lists that depend on
// the resolution filled again, the choices kept; the typed text when the
// column types its rate.
void Refill(const encode_tab& tab, int column, int frameRate, int custom, int limit,
            const char* customText) {
    const HWND page = tab.page;
    // The earlier choices arrive as arguments because the callers read them before the lists are
    // filled again.
    FillAll(tab, column);
    encodeset_combo_select(page, Id(kEncodeFrameRateId, column), frameRate);
    encodeset_combo_select(page, Id(kEncodeRateModeId, column), custom);
    // The mode now chosen decides; a list without a current item (-1)
    // counts as custom.
    custom = encodeset_combo_value(page, Id(kEncodeRateModeId, column)) != 0;
    // Stored before the inputs are switched, so that later locking, collecting and checking follow
    // the mode the list really shows and not the one asked for.
    Custom(column) = custom;
    // The combo is shown for filling even in custom mode; encodeset_show_bitrate_input then hides
    // it again if the rate is typed.
    Show(page, Id(kEncodeBitRateId, column), true);
    encodeset_fill_bitrates(page, Id(kEncodeBitRateId, column), tab.channel, column);
    encodeset_show_bitrate_input(page, column, custom != 0);
    if (custom)
        SetText(page, encodeset_custom_edit(column), customText);
    else
        encodeset_combo_select(page, Id(kEncodeBitRateId, column), limit);
    encodeset_show_bitrate_range(page, tab.channel, column);
}

// The typed text is rebuilt from the record's bit rate, while the frame rate and the listed rate
// come from the controls. Without an entry the text stays empty.
void RefreshResolution(const encode_tab& tab, int column) {
    const HWND page = tab.page;
    const int frameRate = encodeset_combo_value(page, Id(kEncodeFrameRateId, column));
    const int limit = encodeset_combo_value(page, Id(kEncodeBitRateId, column));
    char text[kBitRateTextMax + 1] = "";
    if (tab.entry)
        format_bitrate_option(encodeset_column_record(*tab.entry, column).bit_rate, text,
                              sizeof text);
    Refill(tab, column, frameRate, Custom(column), limit, text);
}

// A resolution carried into the target column, which then follows it.
void CarryResolution(const encode_tab& tab, int from, int to, int value) {
    const HWND page = tab.page;
    Carry(page, Id(kEncodeResolutionId, to), value);
    char text[kCustomTextMax + 1];
    // The text, frame rate, mode and listed rate are all taken from the source column, so that
    // column must already have been refreshed for its new resolution.
    GetText(page, encodeset_custom_edit(from), text, sizeof text);
    Refill(tab, to, encodeset_combo_value(page, Id(kEncodeFrameRateId, from)), Custom(from),
           encodeset_combo_value(page, Id(kEncodeBitRateId, from)), text);
    const uint32_t kind = tab.entry ? tab.entry->stream_kind : kStreamKindNone;
    const bool smart = tab.entry && tab.entry->smart264;
    // The refill does not settle what the user may change, so the locks are set again. With both
    // kinds, the event column's flags decide, and smart264 also locks the rate rows. For example,
    // with both flags set and smart264 on, the frame rate and range stay enabled while the mode
    // and the rate input are locked.
    const bool rate = kind == kStreamKindBoth && Flag(tab, kFieldBitRate) && !smart;
    const bool frame = kind == kStreamKindBoth && Flag(tab, kFieldFrameRate);
    Enable(page, Id(kEncodeFrameRateId, to), frame);
    Enable(page, Id(kEncodeRangeId, to), frame);
    Enable(page, Id(kEncodeRateModeId, to), rate);
    Enable(page, BitRateInput(to), rate);
    // With any other kind the target only follows, so its rows are locked from stream type to
    // range, along with the typed-rate edit. The loop needs these row ids to be consecutive.
    if (kind != kStreamKindBoth) {
        for (intptr_t id = kEncodeStreamTypeId; id <= kEncodeRangeId; ++id)
            Enable(page, Id(id, to), false);
        Enable(page, encodeset_custom_edit(to), false);
    }
}

// The maximum-rate mode of a column switched to m.
void SwitchMode(const encode_tab& tab, int column, int mode) {
    // Any value but 0 counts as custom, including the -1 of a list without a current item.
    Custom(column) = mode != 0;
    encodeset_show_bitrate_input(tab.page, column, mode != 0);
    if (mode != 0)
        encodeset_enter_custom_bitrate(tab.page, tab.channel, column);
    else
        encodeset_leave_custom_bitrate(tab.page, tab.channel, column);
}

// Asks the recorder for the limits of the resolution now selected in the column, which may differ
// from the stored one. If the recorder refuses, the general failure message is shown instead.
void ShowLimits(const encode_tab& tab, int column) {
    int32_t lower = 0, upper = 0;
    const int resolution = encodeset_combo_value(tab.page, Id(kEncodeResolutionId, column));
    if (encode_recorder().read_bitrate_limits(tab.channel, column, resolution, &lower, &upper) !=
        0) {
        show_msg_box(tab.page, "commons", "savefailed", kMsgBoxError);
    } else {
        const char* format = find_caption("commons", "save_bitrate_over");
        char text[kLimitsTextMax + 1] = "";
        if (format) {
            // In a right-to-left language the two numbers swap places: limits of 32 and 4096 are
            // passed to the format as 4096, 32.
            const bool rtl = is_rtl_text_language();
            FormatChecked(text, sizeof text, format, "dd", static_cast<int>(rtl ? upper : lower),
                          static_cast<int>(rtl ? lower : upper));
        }
        show_msg_box_text(tab.page, text, kMsgBoxInfo);
    }
    // The focus goes to whichever rate input the column shows, after the failure message as well
    // as after the limits.
    const HWND focus = GetDlgItem(tab.page, BitRateInput(column));
    if (Valid(focus)) SetFocusChild(focus);
}

void Focus(HWND page, intptr_t id) {
    const HWND w = GetDlgItem(page, id);
    if (Valid(w)) SetFocusChild(w);
}

} // namespace

// The result refers into the cache entry, so writing to it changes the cached settings. Any column
// other than event and sub gets the continuous record.
compression_params& encodeset_column_record(encode_cache_entry& entry, int column) {
    switch (column) {
        case kColumnEvent:
            return entry.set.event;
        case kColumnSub:
            return entry.set.sub;
        default:
            return entry.set.continuous;
    }
}

void encodeset_show_column(const encode_tab& tab, int column) {
    if (!tab.entry || tab.channel < 1 || encodeset_column_index(column) < 0) return;
    const HWND page = tab.page;
    const int c = tab.channel;
    compression_params& r = encodeset_column_record(*tab.entry, column);
    // Above this channel the event column takes over the continuous stream type. r is a reference,
    // so the cached event record changes too and not just the display.
    if (column == kColumnEvent && c > kWd1LastChannel)
        r.stream_type = tab.entry->set.continuous.stream_type;
    encodeset_fill_streamtypes(page, Id(kEncodeStreamTypeId, column), c, column);
    encodeset_combo_select(page, Id(kEncodeStreamTypeId, column), r.stream_type);
    // The sub column is never offered WD1, whatever the entry says.
    const bool wd1 = column != kColumnSub && tab.entry->wd1 != 0;
    encodeset_fill_resolutions(page, Id(kEncodeResolutionId, column), c, column, wd1);
    encodeset_combo_select(page, Id(kEncodeResolutionId, column), r.resolution);
    encodeset_fill_ratetypes(page, Id(kEncodeRateTypeId, column), c, column);
    encodeset_combo_select(page, Id(kEncodeRateTypeId, column), r.rate_type);
    // The quality combo is enabled for the fill and the choice, and only a constant rate type
    // locks it again here. A lock set earlier is lost, so locks from the event flags have to be
    // applied after the column is shown.
    Enable(page, Id(kEncodeQualityId, column), true);
    encodeset_fill_qualities(page, Id(kEncodeQualityId, column));
    encodeset_combo_select(page, Id(kEncodeQualityId, column), r.quality);
    if (r.rate_type == kRateTypeConstant) Enable(page, Id(kEncodeQualityId, column), false);
    encodeset_fill_framerates(page, Id(kEncodeFrameRateId, column), c, column);
    encodeset_combo_select(page, Id(kEncodeFrameRateId, column), static_cast<int>(r.frame_rate));
    char text[kBitRateTextMax + 1];
    // One call gives both the text for the edit and the mode: a result other than 0 means that the
    // rate is typed and not picked from the list.
    const int custom = format_bitrate_option(r.bit_rate, text, sizeof text);
    Custom(column) = custom;
    encodeset_fill_ratemodes(page, Id(kEncodeRateModeId, column), c, column);
    encodeset_combo_select(page, Id(kEncodeRateModeId, column), custom);
    Show(page, Id(kEncodeBitRateId, column), true);
    encodeset_fill_bitrates(page, Id(kEncodeBitRateId, column), c, column);
    encodeset_show_bitrate_input(page, column, custom != 0);
    if (custom)
        SetText(page, encodeset_custom_edit(column), text);
    else
        encodeset_combo_select(page, Id(kEncodeBitRateId, column), static_cast<int>(r.bit_rate));
    encodeset_show_bitrate_range(page, c, column);
}

void encodeset_collect_column(const encode_tab& tab, int column, compression_params& record) {
    const HWND page = tab.page;
    // A combo without a current item keeps the stored value.
    const auto take = [&](intptr_t id, auto& field) {
        const int v = encodeset_combo_value(page, Id(id, column));
        // The cast goes to the field's own type, so one lambda serves fields of different types.
        if (v >= 0) field = static_cast<std::remove_reference_t<decltype(field)>>(v);
    };
    take(kEncodeStreamTypeId, record.stream_type);
    take(kEncodeResolutionId, record.resolution);
    take(kEncodeRateTypeId, record.rate_type);
    take(kEncodeQualityId, record.quality);
    take(kEncodeFrameRateId, record.frame_rate);
    // A typed rate is converted to the record's form for custom rates. Its range is not tested
    // here; encodeset_check_custom_rate does that.
    if (Custom(column)) {
        const int kbps = encodeset_text_number(page, encodeset_custom_edit(column), kCustomTextMax);
        record.bit_rate = encodeset_custom_bitrate_word(static_cast<uint32_t>(kbps));
    } else {
        take(kEncodeBitRateId, record.bit_rate);
    }
}

// Runs from the header row to the range. For the continuous and event columns both the combo and
// the typed-rate edit are switched, so the hidden one is in the same state when a mode change
// brings it up.
void encodeset_enable_column(HWND page, int column, bool enable) {
    for (intptr_t id = kEncodeHeaderId; id <= kEncodeRangeId; ++id)
        Enable(page, Id(id, column), enable);
    if (column != kColumnSub) Enable(page, encodeset_custom_edit(column), enable);
}

// Puts the combo back in place of the edit and empties the lists and the range text. The stored
// custom mode is not reset; it stays until the column is shown again or its mode changes.
void encodeset_clear_column(HWND page, int column) {
    if (column == kColumnSub) return;
    Show(page, encodeset_custom_edit(column), false);
    Show(page, Id(kEncodeBitRateId, column), true);
    for (intptr_t id = kEncodeStreamTypeId; id <= kEncodeBitRateId; ++id) {
        const HWND combo = GetDlgItem(page, Id(id, column));
        if (Valid(combo)) SendMessage(combo, COMBO_RESET_ITEMS, 0, 0);
    }
    SetText(page, Id(kEncodeRangeId, column), "");
}

// Exactly one of the two inputs is visible afterwards. The stored mode is left alone, so callers
// set Custom themselves.
void encodeset_show_bitrate_input(HWND page, int column, bool custom) {
    Show(page, Id(kEncodeBitRateId, column), !custom);
    Show(page, encodeset_custom_edit(column), custom);
}

// Enables the event column's controls field by field. The column must have been shown for this
// channel first, since BitRateInput relies on the stored mode.
void encodeset_apply_event_flags(const encode_tab& tab) {
    const HWND page = tab.page;
    const int e = kColumnEvent;
    Enable(page, Id(kEncodeStreamTypeId, e), Flag(tab, kFieldStreamType));
    Enable(page, Id(kEncodeResolutionId, e), Flag(tab, kFieldResolution));
    Enable(page, Id(kEncodeRateTypeId, e), Flag(tab, kFieldRateType));
    Enable(page, Id(kEncodeQualityId, e), Flag(tab, kFieldQuality));
    // A constant rate type locks the quality even where its flag is set.
    if (tab.entry && tab.entry->set.event.rate_type == kRateTypeConstant)
        Enable(page, Id(kEncodeQualityId, e), false);
    Enable(page, Id(kEncodeRateModeId, e), Flag(tab, kFieldBitRate));
    Enable(page, BitRateInput(e), Flag(tab, kFieldBitRate));
    Enable(page, Id(kEncodeFrameRateId, e), Flag(tab, kFieldFrameRate));
    // The range row has no flag of its own and follows the frame rate's.
    Enable(page, Id(kEncodeRangeId, e), Flag(tab, kFieldFrameRate));
}

void encodeset_apply_smart264_lock(const encode_tab& tab, int column, bool allow) {
    const HWND page = tab.page;
    const uint32_t kind = tab.entry ? tab.entry->stream_kind : kStreamKindNone;
    if (column == kColumnContinuous) {
        // The typed-rate edit joins the list only while the column types its rate; a 0 entry is
        // skipped.
        const intptr_t ids[] = {kEncodeRateModeId, kEncodeBitRateId, kEncodeRangeId,
                                Custom(column) ? kEncodeCustomContinuousId : 0};
        for (intptr_t id : ids) {
            if (!id) continue;
            Enable(page, id, allow);
            // With the event kind the continuous rows stay locked, even when allow is true.
            if (kind == kStreamKindEvent) Enable(page, id, false);
        }
    } else if (column == kColumnEvent) {
        const intptr_t mode = Id(kEncodeRateModeId, column);
        const intptr_t range = Id(kEncodeRangeId, column);
        for (intptr_t id : {mode, Id(kEncodeBitRateId, column), range})
            Enable(page, id, allow);
        // These branches override what allow has just set. A continuous-only channel keeps the
        // event rows locked, smart264 locks them regardless of the flags, and otherwise the flags
        // decide. The entry's smart264 must therefore be up to date before the call.
        if (kind == kStreamKindContinuous) {
            for (intptr_t id : {mode, Id(kEncodeBitRateId, column), range})
                Enable(page, id, false);
        } else if (tab.entry && tab.entry->smart264) {
            for (intptr_t id : {mode, BitRateInput(column), range})
                Enable(page, id, false);
        } else {
            Enable(page, mode, Flag(tab, kFieldBitRate));
            Enable(page, BitRateInput(column), Flag(tab, kFieldBitRate));
            Enable(page, range, Flag(tab, kFieldFrameRate));
        }
    }
}

// Returns true when the notice belonged to a column and was dealt with, and false for other
// controls or other notice codes, so the caller can go on with them.
bool encodeset_on_column_change(const encode_tab& tab, intptr_t id, int code) {
    const int column = encodeset_column_of_control(id);
    if (column < 0) return false;
    const HWND page = tab.page;
    // Brings the id back to its continuous counterpart, so one set of cases serves each column.
    const intptr_t row = id - encodeset_column_offset(column);
    if (id == encodeset_custom_edit(column)) {
        if (code != EDIT_NOTE_TYPED) return false;
        char text[kCustomTextMax + 1];
        GetText(page, id, text, sizeof text);
        const uint32_t kind = tab.entry ? tab.entry->stream_kind : kStreamKindNone;
        // With a single stream kind the typed text is copied to the other column's edit, whichever
        // of the two was typed in. With both kinds it goes only to the event edit, and only while
        // the bit-rate flag is clear.
        if (column != kColumnSub && (kind == kStreamKindContinuous || kind == kStreamKindEvent)) {
            SetText(
                page,
                encodeset_custom_edit(column == kColumnEvent ? kColumnContinuous : kColumnEvent),
                text);
        } else if (MirrorTarget(tab, column, kFieldBitRate) == kColumnEvent) {
            Enable(page, kEncodeCustomEventId, true);
            SetText(page, kEncodeCustomEventId, text);
            Enable(page, kEncodeCustomEventId, false);
        }
        return true;
    }
    if (code != COMBO_NOTE_CHANGED) return false;
    const int v = encodeset_combo_value(page, id);
    switch (row) {
        case kEncodeStreamTypeId:
            if (const int to = MirrorTarget(tab, column, kFieldStreamType))
                Carry(page, Id(row, to), v);
            return true;
        case kEncodeResolutionId:
            // The column's own lists must be refreshed first, because CarryResolution reads the
            // frame rate, mode and rate from them.
            RefreshResolution(tab, column);
            if (const int to = MirrorTarget(tab, column, kFieldResolution))
                CarryResolution(tab, column, to, v);
            return true;
        case kEncodeRateTypeId:
            Enable(page, Id(kEncodeQualityId, column), v != kRateTypeConstant);
            if (const int to = MirrorTarget(tab, column, kFieldRateType))
                Carry(page, Id(row, to), v);
            return true;
        case kEncodeQualityId:
        case kEncodeFrameRateId: {
            // The range shown is worked out again after a quality or frame rate change, and once
            // more for the target when the value is carried.
            encodeset_show_bitrate_range(page, tab.channel, column);
            const int field = row == kEncodeQualityId ? kFieldQuality : kFieldFrameRate;
            if (const int to = MirrorTarget(tab, column, field)) {
                Carry(page, Id(row, to), v);
                encodeset_show_bitrate_range(page, tab.channel, to);
            }
            return true;
        }
        case kEncodeRateModeId:
            // Carry only selects the mode in the target's list. The second SwitchMode is needed to
            // store it for that column and to swap its rate input.
            SwitchMode(tab, column, v);
            if (const int to = MirrorTarget(tab, column, kFieldBitRate)) {
                Carry(page, Id(row, to), v);
                SwitchMode(tab, to, v);
            }
            return true;
        case kEncodeBitRateId:
            if (const int to = MirrorTarget(tab, column, kFieldBitRate))
                Carry(page, Id(row, to), v);
            return true;
        default:
            return false;
    }
}

void encodeset_on_wd1(const encode_tab& tab, bool checked) {
    for (int column : {kColumnContinuous, kColumnEvent}) {
        const intptr_t id = Id(kEncodeResolutionId, column);
        // Read before the list is filled again, so the choice can be restored afterwards.
        const int was = encodeset_combo_value(tab.page, id);
        encodeset_fill_resolutions(tab.page, id, tab.channel, column, checked);
        // If WD1 was chosen and is now switched off, the first item of the list is taken instead.
        // The resolution has then changed, so the lists that depend on it are refreshed; in the
        // other cases the old choice is simply selected again.
        if (!checked && was == kResolutionWd1) {
            const HWND combo = GetDlgItem(tab.page, id);
            if (Valid(combo)) SendMessage(combo, COMBO_SET_CUR_SEL, 0, 0);
            RefreshResolution(tab, column);
        } else {
            encodeset_combo_select(tab.page, id, was);
        }
    }
}

void encodeset_on_smart264(const encode_tab& tab, bool checked) {
    // Written before the locks are applied, because the event column's lock reads smart264 from
    // the entry and not from the argument.
    if (tab.entry) tab.entry->smart264 = checked ? 1 : 0;
    encodeset_apply_smart264_lock(tab, kColumnContinuous, !checked);
    encodeset_apply_smart264_lock(tab, kColumnEvent, !checked);
}

// Returns 0 when there is nothing to object to, or else the column's own save code, which
// encodeset_save_error understands. Columns that pick their rate from the list are not checked.
int encodeset_check_custom_rate(const encode_tab& tab, int column) {
    if (encodeset_column_index(column) < 0 || !Custom(column)) return 0;
    const intptr_t edit = encodeset_custom_edit(column);
    const HWND w = GetDlgItem(tab.page, edit);
    // A disabled edit is passed over: the user cannot correct a value there.
    if (!Valid(w) || !IsWindowEnabled(w)) return 0;
    const int64_t kbps = encodeset_text_number(tab.page, edit, kCustomTextMax);
    int32_t minimum = 0, maximum = 0;
    const bool ranged = encodeset_custom_range(tab.channel, column, &minimum, &maximum);
    // The general bounds always apply, and the channel's range comes on top when there is one,
    // both ends included. With a range of 32 to 4096, a typed 31 is refused; without a range, only
    // 0 to kCustomBitRateMax counts.
    if (kbps >= 0 && kbps <= kCustomBitRateMax && (!ranged || (kbps >= minimum && kbps <= maximum)))
        return 0;
    return column == kColumnEvent ? kSaveEventBitRateOver
           : column == kColumnSub ? kSaveSubBitRateOver
                                  : kSaveBitRateOver;
}

void encodeset_save_error(const encode_tab& tab, int code) {
    const HWND page = tab.page;
    // Shows the message first and then moves the focus to the control to correct; an id of 0
    // leaves the focus alone.
    const auto info = [&](const char* key, intptr_t focus) {
        show_msg_box(page, "commons", key, kMsgBoxInfo);
        if (focus) Focus(page, focus);
    };
    switch (code) {
        case kSaveStreamFailed:
            info("save_stream_failed", 0);
            break;
        case kSaveNetWidthOver:
            info("save_netwidth_over", 0);
            break;
        case kSaveResolutionFailed:
            info("save_reso_failed", kEncodeResolutionId);
            break;
        case kSaveFrameFailed:
            info("save_frame_failed", kEncodeFrameRateId);
            break;
        // The bit-rate codes show the permitted limits in place of a fixed text, and ShowLimits
        // sets the focus itself.
        case kSaveBitRateOver:
            ShowLimits(tab, kColumnContinuous);
            break;
        case kSaveEventResolutionFailed:
            info("save_reso_failed", Id(kEncodeResolutionId, kColumnEvent));
            break;
        case kSaveEventFrameFailed:
            info("save_frame_failed", Id(kEncodeFrameRateId, kColumnEvent));
            break;
        case kSaveEventBitRateOver:
            ShowLimits(tab, kColumnEvent);
            break;
        case kSaveSubResolutionFailed:
            info("save_reso_failed", Id(kEncodeResolutionId, kColumnSub));
            break;
        case kSaveSubFrameFailed:
            info("save_frame_failed", Id(kEncodeFrameRateId, kColumnSub));
            break;
        case kSaveSubBitRateOver:
            ShowLimits(tab, kColumnSub);
            break;
        // A code without a case of its own gets the general failure message, as an error and
        // without a focus change.
        default:
            show_msg_box(page, "commons", "savefailed", kMsgBoxError);
            break;
    }
}
