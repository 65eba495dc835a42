/*
 * Fills the encoding page's combos from fixed tables and from the recorder's capability lists, and
 * converts between what the controls show and what the records store. Each fill empties its combo,
 * asks encode_recorder() where the choice depends on the device, and adds items under their stored
 * value. A column number leads to control ids through an offset and to the page-wide state through
 * an index. That state remembers, per column and channel, the list choice and the typed rate, so
 * enter and leave can switch between them; encodeset_init_state should run before a page relies on
 * it.
 */
#include "app/record/encode_lists.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "app/common/captions.h"
#include "app/core/display_state.h"
#include "app/record/encode_device.h"
#include "ov/ctrl/combobox.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/window.h"

// Each row pairs a caption key with the value the combo item carries. The header fixes the row
// counts: a surplus row fails to compile, but a missing one is silently zero-filled, so change the
// count together with the rows.
const option_entry stream_type_options[kStreamTypeRows] = {{"videostream", 1}, {"comstream", 3}};
const option_entry rate_type_options[kRateTypeRows] = {{"unstablerate", 0}, {"constrate", 1}};
const option_entry quality_options[kQualityRows] = {
    {"excellent", 0}, {"verygood", 1}, {"good", 2}, {"common", 3}, {"bad", 4}, {"verybad", 5}};
const option_entry rate_mode_options[kRateModeRows] = {{"maxratemode_general", 0},
                                                       {"maxratemode_custom", 1}};
// Here the larger number is the better picture, the reverse of quality_options.
const option_entry pic_quality_options[kPicQualityRows] = {
    {"quality_high", 80}, {"quality_middle", 60}, {"quality_low", 40}};
// The values are seconds: interval_10m is 600 and interval_24h is 86400.
const option_entry interval_options[kIntervalRows] = {
    {"interval_1", 1},       {"interval_2", 2},       {"interval_3", 3},      {"interval_4", 4},
    {"interval_5", 5},       {"interval_10m", 600},   {"interval_30m", 1800}, {"interval_1h", 3600},
    {"interval_12h", 43200}, {"interval_24h", 86400},
};

namespace {

constexpr char kTypeSection[] = "typecfg";
// The PAL standard, which names WD1 with its 576 lines.
constexpr int kStandardPal = 2;
// A device list is usable with these flag words.
constexpr uint32_t kListUsable = 0;
// Bit-rate lists use the flag the other way round from the rest: 1 means usable here, 0 there. The
// two constants are not interchangeable.
constexpr uint32_t kBitRateListUsable = 1;
// The text limits leave out the terminator, so buffers are declared one longer.
constexpr int kModeTextMax = 127;
constexpr int kRangeTextMax = 31;
constexpr int kCustomTextMax = 63;
constexpr int kCustomReadMax = 64;
constexpr int kNameMax = SIM_CAPABILITY_NAME_SIZE;

encode_page_state g_state{};

// A missing control can appear as null or as HWND_INVALID, so both are ruled out before IsWindow
// is asked.
bool Valid(HWND w) {
    return w && w != HWND_INVALID && IsWindow(w);
}

// The combo, emptied; HWND_INVALID when the page lacks it.
HWND Emptied(HWND page, intptr_t id) {
    const HWND combo = GetDlgItem(page, id);
    if (!Valid(combo)) return HWND_INVALID;
    SendMessage(combo, COMBO_RESET_ITEMS, 0, 0);
    return combo;
}

void Add(HWND combo, int value, const char* text) {
    SendMessage(combo, COMBO_ADD_STRING, static_cast<WPARAM>(value),
                reinterpret_cast<LPARAM>(text));
}

// The fourth word of a type ability answer: whether the row is offered.
uint32_t Offered(const uint8_t (&answer)[SIM_TYPE_ABILITY_SIZE]) {
    uint32_t word = 0;
    std::memcpy(&word, answer + 12, sizeof word);
    return word;
}

// The caption is looked up first, so the device is not asked about a row that could not be shown
// anyway.
template <typename Read>
void FillOffered(HWND page, intptr_t id, const option_entry* rows, int count, Read offered) {
    const HWND combo = Emptied(page, id);
    if (combo == HWND_INVALID) return;
    for (int i = 0; i < count; ++i) {
        const char* caption = find_caption(kEncodesetSection, rows[i].key);
        if (caption && offered(rows[i].value)) Add(combo, rows[i].value, caption);
    }
}

// A device name, terminated.
void Name(const capability_item& item, char (&out)[kNameMax + 1]) {
    // A device name may fill all its bytes without a terminator, hence the extra byte in out.
    std::memcpy(out, item.name, kNameMax);
    out[kNameMax] = '\0';
}

template <typename List> void AddItems(HWND combo, const List& list) {
    for (const capability_item& item : list.items) {
        // An unused entry is skipped and does not end the list, so entries after a gap are still
        // added.
        if (item.id == SIM_CAPABILITY_NONE) continue;
        char name[kNameMax + 1];
        Name(item, name);
        Add(combo, item.id, name);
    }
}

void FillCaptioned(HWND page, intptr_t id, const char* section, const option_entry* rows,
                   int count) {
    const HWND combo = Emptied(page, id);
    if (combo == HWND_INVALID) return;
    for (int i = 0; i < count; ++i)
        if (const char* caption = find_caption(section, rows[i].key))
            Add(combo, rows[i].value, caption);
}

} // namespace

// Added to a continuous column's control id: the event frame rate is 18447 + 9 = 18456, the
// sub-stream resolution 18444 + 54 = 18498. An unknown column gets 0 and so lands on the
// continuous controls; check it with encodeset_column_index first where that matters.
int encodeset_column_offset(int column) {
    return column == kColumnEvent ? kEventColumnOffset
           : column == kColumnSub ? kSubColumnOffset
                                  : 0;
}

// The typed-rate edits do not follow the column offsets, so their ids are mapped one by one.
intptr_t encodeset_custom_edit(int column) {
    return column == kColumnEvent ? kEncodeCustomEventId
           : column == kColumnSub ? kEncodeCustomSubId
                                  : kEncodeCustomContinuousId;
}

// The index differs from the column number: event is column 3 but index 1, sub-stream column 2 but
// index 2. Arrays in the page state must be addressed through this function.
int encodeset_column_index(int column) {
    switch (column) {
        case kColumnContinuous:
            return 0;
        case kColumnEvent:
            return 1;
        case kColumnSub:
            return 2;
        default:
            return -1;
    }
}

// A column spans the eight ids from stream type to range text, 18443 to 18450 for continuous and
// 18452 to 18459 for event, plus its separate edit. The header at 18442 and the WD1 box at 18460
// therefore belong to no column.
extern "C" int encodeset_column_of_control(intptr_t id) {
    for (int column : {kColumnContinuous, kColumnEvent, kColumnSub}) {
        const intptr_t first = kEncodeStreamTypeId + encodeset_column_offset(column);
        if ((id >= first && id <= first + (kEncodeRangeId - kEncodeStreamTypeId)) ||
            id == encodeset_custom_edit(column))
            return column;
    }
    return -1;
}

// The OR sets bit 21 and those above it; the shift moves bit 21 to bit 31 and pushes the rest out.
// So 1792 (0x700) becomes 0xFFE00700 and then 0x801C0000.
uint32_t encodeset_custom_bitrate_word(uint32_t kbps) {
    // Bit 31 set and the rate's low 21 bits from bit 10 on.
    return (kbps | 0xFFE00000u) << kCustomBitRateShift;
}

// Undoes the packing: 0x801C0000 shifted down is 0x200700, and the mask removes the flag bit to
// leave 0x700, or 1792. The result means a rate only if encodeset_is_custom_bitrate holds for the
// word.
uint32_t encodeset_custom_bitrate_kbps(uint32_t word) {
    return (word >> kCustomBitRateShift) & kCustomBitRateMask;
}

bool encodeset_is_custom_bitrate(uint32_t word) {
    return (word & kCustomBitRateFlag) != 0;
}

encode_page_state& encodeset_state() {
    return g_state;
}

// Slots above the given channel count, and the event field flags, keep their contents. A count
// over 96 is cut to 96, which keeps the loop inside the tables. Clearing valid makes the next
// enter take its text from the list again.
void encodeset_init_state(int channels) {
    for (int& c : g_state.custom)
        c = 0;
    const int n = channels < kEncodeChannels ? channels : kEncodeChannels;
    for (auto& table : g_state.slots)
        for (int c = 0; c < n; ++c)
            table[c] = bitrate_memory_slot{};
}

// Channels count from 1 and the array from 0, so channel 96 is the last entry. The pointer leads
// into the page state, so the caller must not free it.
bitrate_memory_slot* encodeset_slot(int column, int channel) {
    const int index = encodeset_column_index(column);
    if (index < 0 || channel < 1 || channel > kEncodeChannels) return nullptr;
    return &g_state.slots[index][channel - 1];
}

void encodeset_fill_streamtypes(HWND page, intptr_t id, int channel, int column) {
    FillOffered(page, id, stream_type_options, kStreamTypeRows, [&](int value) {
        uint8_t answer[SIM_TYPE_ABILITY_SIZE] = {};
        encode_recorder().read_stream_type_ability(channel, value, answer);
        // Only the value 1 offers a stream type, whereas a rate type is offered by any nonzero
        // word. The answer starts zeroed, so a request that writes nothing offers no row.
        return Offered(answer) == 1;
    });
    (void)column;
}

void encodeset_fill_ratetypes(HWND page, intptr_t id, int channel, int column) {
    FillOffered(page, id, rate_type_options, kRateTypeRows, [&](int value) {
        uint8_t answer[SIM_TYPE_ABILITY_SIZE] = {};
        encode_recorder().read_rate_type_ability(channel, value, answer);
        return Offered(answer) != 0;
    });
    (void)column;
}

void encodeset_fill_qualities(HWND page, intptr_t id) {
    FillCaptioned(page, id, kEncodesetSection, quality_options, kQualityRows);
}

// WD1 can come from two places: a row added here when the box is on and the channel has it
// enabled, and the device's own entry. Channels above kWd1LastChannel never get the added row but
// keep the device's entry; lower ones keep that entry only if wd1_listed agrees. An unusable list
// leaves the combo empty, without the added row too.
void encodeset_fill_resolutions(HWND page, intptr_t id, int channel, int column, bool wd1) {
    const HWND combo = Emptied(page, id);
    if (combo == HWND_INVALID) return;
    capability_list list{};
    encode_recorder().read_resolutions(channel, column, &list);
    if (list.flag != kListUsable) return;
    const bool low = channel <= kWd1LastChannel;
    if (low && wd1 && encode_recorder().wd1_enabled(channel) != 0)
        Add(combo, kResolutionWd1,
            is_video_standard(kStandardPal) ? "960*576(WD1)" : "960*480(WD1)");
    const bool listed = !low || encode_recorder().wd1_listed(channel) != 0;
    for (const capability_item& item : list.items) {
        if (item.id == SIM_CAPABILITY_NONE || (item.id == kResolutionWd1 && !listed)) continue;
        char name[kNameMax + 1];
        Name(item, name);
        Add(combo, item.id, name);
    }
}

void encodeset_fill_framerates(HWND page, intptr_t id, int channel, int column) {
    const HWND combo = Emptied(page, id);
    if (combo == HWND_INVALID) return;
    rate_capability_list list{};
    encode_recorder().read_frame_rates(channel, column, &list);
    if (list.flag != kListUsable) return;
    for (const capability_item& item : list.items) {
        if (item.id == SIM_CAPABILITY_NONE) continue;
        // Id 0 stands for the full rate and shows the translated caption instead of the device's
        // name; without a caption the row is left out.
        if (item.id == 0) {
            if (const char* full = find_caption(kEncodesetSection, "frame_full"))
                Add(combo, 0, full);
            continue;
        }
        char name[kNameMax + 1];
        Name(item, name);
        Add(combo, item.id, name);
    }
}

// Both pointers must be valid, as they are written even when the result is false. Go by the return
// value, not by the numbers.
bool encodeset_custom_range(int channel, int column, int32_t* minimum, int32_t* maximum) {
    uint8_t answer[SIM_CUSTOM_BITRATE_RANGE_SIZE] = {};
    encode_recorder().read_custom_range(channel, column, answer);
    int32_t valid = 0;
    std::memcpy(minimum, answer + 12, sizeof *minimum);
    std::memcpy(maximum, answer + 16, sizeof *maximum);
    std::memcpy(&valid, answer + 20, sizeof valid);
    return valid == 1;
}

// The two rows are independent: the general one needs a usable bit-rate list, read here just for
// its flag, and the custom one needs a valid range. A range of 32 to 8192 is appended to the
// caption as "(32-8192)".
void encodeset_fill_ratemodes(HWND page, intptr_t id, int channel, int column) {
    const HWND combo = Emptied(page, id);
    if (combo == HWND_INVALID) return;
    rate_capability_list list{};
    encode_recorder().read_bit_rates(channel, column, &list);
    if (list.flag == kBitRateListUsable)
        if (const char* general = find_caption(kEncodesetSection, rate_mode_options[0].key))
            Add(combo, rate_mode_options[0].value, general);
    int32_t minimum = 0, maximum = 0;
    if (!encodeset_custom_range(channel, column, &minimum, &maximum)) return;
    const char* custom = find_caption(kEncodesetSection, rate_mode_options[1].key);
    if (!custom) return;
    char text[kModeTextMax + 1];
    std::snprintf(text, sizeof text, "%s(%d-%d)", custom, static_cast<int>(minimum),
                  static_cast<int>(maximum));
    Add(combo, rate_mode_options[1].value, text);
}

void encodeset_fill_bitrates(HWND page, intptr_t id, int channel, int column) {
    const HWND combo = Emptied(page, id);
    if (combo == HWND_INVALID) return;
    rate_capability_list list{};
    encode_recorder().read_bit_rates(channel, column, &list);
    if (list.flag == kBitRateListUsable) AddItems(combo, list);
}

void encodeset_pic_fill_resolutions(HWND page, intptr_t id, int channel) {
    const HWND combo = Emptied(page, id);
    if (combo == HWND_INVALID) return;
    pic_capability_list list{};
    encode_recorder().read_pic_resolutions(channel, &list);
    if (list.flag == kListUsable) AddItems(combo, list);
}

void encodeset_pic_fill_qualities(HWND page, intptr_t id) {
    FillCaptioned(page, id, kTypeSection, pic_quality_options, kPicQualityRows);
}

void encodeset_pic_fill_intervals(HWND page, intptr_t id) {
    FillCaptioned(page, id, kTypeSection, interval_options, kIntervalRows);
}

// Despite the message's name, the number is handled as the value an item was added with, not as
// its row position. Negative results are folded into -1.
int encodeset_combo_value(HWND page, intptr_t id) {
    const HWND combo = GetDlgItem(page, id);
    if (!Valid(combo)) return -1;
    const LRESULT v = SendMessage(combo, COMBO_GET_CUR_INDEX, 0, 0);
    return v < 0 ? -1 : static_cast<int>(v);
}

void encodeset_combo_select(HWND page, intptr_t id, int value) {
    const HWND combo = GetDlgItem(page, id);
    if (Valid(combo)) SendMessage(combo, COMBO_SET_CUR_INDEX, static_cast<WPARAM>(value), 0);
}

int encodeset_text_number(HWND page, intptr_t id, int limit) {
    const HWND w = GetDlgItem(page, id);
    if (!Valid(w)) return 0;
    char text[kCustomReadMax + 1] = {};
    // One more than the limit is passed to leave room for the terminator, so a limit of 5 reads up
    // to five characters. Limits of 64 and over use the whole buffer.
    GetWindowText(w, text, limit < kCustomReadMax ? limit + 1 : kCustomReadMax + 1);
    return std::atoi(text);
}

void encodeset_show_bitrate_range(HWND page, int channel, int column) {
    // An unknown column would otherwise take offset 0 and overwrite the continuous column's text.
    if (channel < 1 || encodeset_column_index(column) < 0) return;
    const int o = encodeset_column_offset(column);
    int32_t minimum = 0, maximum = 0;
    if (encode_recorder().read_bitrate_range(
            channel, column, encodeset_combo_value(page, kEncodeResolutionId + o),
            encodeset_combo_value(page, kEncodeQualityId + o),
            encodeset_combo_value(page, kEncodeFrameRateId + o), &minimum, &maximum) != 0) {
        // A failed request shows "0~0(Kbps)" rather than a range that no longer fits the current
        // choices.
        minimum = maximum = 0;
    }
    char text[kRangeTextMax + 1];
    std::snprintf(text, sizeof text, "%d~%d(Kbps)", static_cast<int>(minimum),
                  static_cast<int>(maximum));
    const HWND range = GetDlgItem(page, kEncodeRangeId + o);
    if (Valid(range)) SetWindowText(range, text);
}

// The list choice is saved on every call, so that leave can restore it. The first time, the edit
// takes the list's text: value 22 gives "1792", also kept as custom_kbps. Later calls show the
// last typed rate instead. Neither enter nor leave sets the state's custom flag; that is up to the
// caller.
void encodeset_enter_custom_bitrate(HWND page, int channel, int column) {
    bitrate_memory_slot* slot = encodeset_slot(column, channel);
    if (!slot) return;
    slot->list_value =
        encodeset_combo_value(page, kEncodeBitRateId + encodeset_column_offset(column));
    char text[kCustomTextMax + 1];
    if (slot->valid) {
        std::snprintf(text, sizeof text, "%d", static_cast<int>(slot->custom_kbps));
    } else {
        slot->valid = 1;
        format_option_key(bitrate_options, kBitRateRows, slot->list_value, text, sizeof text);
        slot->custom_kbps = std::atoi(text);
    }
    const HWND edit = GetDlgItem(page, encodeset_custom_edit(column));
    if (Valid(edit)) SetWindowText(edit, text);
}

// The typed rate is stored before the list comes back, so the next enter shows it again; an empty
// edit is stored as 0. If enter never ran for this slot there is no list choice to restore, and
// the fallback row is selected.
void encodeset_leave_custom_bitrate(HWND page, int channel, int column) {
    bitrate_memory_slot* slot = encodeset_slot(column, channel);
    if (!slot) return;
    slot->custom_kbps = encodeset_text_number(page, encodeset_custom_edit(column), kCustomReadMax);
    if (!slot->valid) {
        slot->valid = 1;
        slot->list_value = kBitRateFallback;
    }
    encodeset_combo_select(page, kEncodeBitRateId + encodeset_column_offset(column),
                           slot->list_value);
}
