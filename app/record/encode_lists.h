// What fills the encoding page's combos: the four small option tables, the
// device's resolution, frame-rate, bit-rate and picture lists, the bit-rate
// word with its custom form, each column's memory of the bit-rate choice and
// the bit-rate range text.
#pragma once

#include <cstdint>

#include "app/common/option_tables.h"
#include "app/record/encode_records.h"
#include "ov/types.h"

constexpr const char* kEncodesetSection = "encodeset";

// ---- Control ids of the record tab; a column's control is the continuous
// column's id plus the column's offset.
constexpr intptr_t kEncodeChannelId = 18432;
constexpr intptr_t kEncodeTitleFirstId = 18433;
constexpr intptr_t kEncodeHeaderId = 18442;
constexpr intptr_t kEncodeStreamTypeId = 18443;
constexpr intptr_t kEncodeResolutionId = 18444;
constexpr intptr_t kEncodeRateTypeId = 18445;
constexpr intptr_t kEncodeQualityId = 18446;
constexpr intptr_t kEncodeFrameRateId = 18447;
constexpr intptr_t kEncodeRateModeId = 18448;
constexpr intptr_t kEncodeBitRateId = 18449;
constexpr intptr_t kEncodeRangeId = 18450;
constexpr intptr_t kEncodeWd1Id = 18460;
constexpr intptr_t kEncodeMoreId = 18464;
constexpr intptr_t kEncodeSmart264Id = 18465;
constexpr intptr_t kEncodeCustomContinuousId = 18494;
constexpr intptr_t kEncodeCustomEventId = 18495;
constexpr intptr_t kEncodeCustomSubId = 18511;
// The sub-stream tab and the snapshot tab.
constexpr intptr_t kEncodeSubChannelId = 18496;
constexpr intptr_t kEncodePicChannelId = 18512;
constexpr intptr_t kEncodePicResolutionId = 18518;
constexpr intptr_t kEncodePicQualityId = 18519;
constexpr intptr_t kEncodePicIntervalId = 18520;
constexpr intptr_t kEncodePicEventOffset = 4;

// ---- Columns: the continuous and event main streams and the sub-stream.
enum encode_column : int {
    kColumnContinuous = 1,
    kColumnSub = 2,
    kColumnEvent = 3,
};
constexpr int kEventColumnOffset = 9;
constexpr int kSubColumnOffset = 54;
int encodeset_column_offset(int column);
intptr_t encodeset_custom_edit(int column);
// 0, 1, 2 for the continuous, event and sub-stream column; -1 otherwise.
int encodeset_column_index(int column);
// The column a control belongs to: 1, 3 or 2, -1 for none.
extern "C" int encodeset_column_of_control(intptr_t id);

// ---- Option tables.
constexpr int kStreamTypeRows = 2;
constexpr int kRateTypeRows = 2;
constexpr int kQualityRows = 6;
constexpr int kRateModeRows = 2;
constexpr int kPicQualityRows = 3;
constexpr int kIntervalRows = 10;
extern const option_entry stream_type_options[kStreamTypeRows];
extern const option_entry rate_type_options[kRateTypeRows];
extern const option_entry quality_options[kQualityRows];
extern const option_entry rate_mode_options[kRateModeRows];
extern const option_entry pic_quality_options[kPicQualityRows];
extern const option_entry interval_options[kIntervalRows];
constexpr int kRateTypeConstant = 1;
constexpr int kStreamTypeVideo = 1;
// The bit-rate row a fresh column falls back to ("1792").
constexpr int kBitRateFallback = 22;
// The largest rate a custom word keeps.
constexpr uint32_t kCustomBitRateMax = 0x1FFFF;

// ---- The bit-rate word.
uint32_t encodeset_custom_bitrate_word(uint32_t kbps);
uint32_t encodeset_custom_bitrate_kbps(uint32_t word);
bool encodeset_is_custom_bitrate(uint32_t word);

// ---- The page-wide state of the encoding page (one page is open at most).
struct bitrate_memory_slot {
    int32_t list_value;
    int32_t custom_kbps;
    int32_t valid;
};
static_assert(sizeof(bitrate_memory_slot) == 12);
constexpr int kEncodeChannels = 96;
struct encode_page_state {
    // A column's bit rate is typed in (1), by column index.
    int custom[3];
    bitrate_memory_slot slots[3][kEncodeChannels];
    event_field_flags flags[kEncodeChannels];
};
encode_page_state& encodeset_state();
// Custom flags and the memory slots of channels 1 .. channels zeroed.
void encodeset_init_state(int channels);
// The memory slot of a column and channel; null outside 1 .. 96.
bitrate_memory_slot* encodeset_slot(int column, int channel);

// ---- Fills: each empties its combo first; a missing combo is left alone.
void encodeset_fill_streamtypes(HWND page, intptr_t id, int channel, int column);
void encodeset_fill_ratetypes(HWND page, intptr_t id, int channel, int column);
void encodeset_fill_qualities(HWND page, intptr_t id);
void encodeset_fill_resolutions(HWND page, intptr_t id, int channel, int column, bool wd1);
void encodeset_fill_framerates(HWND page, intptr_t id, int channel, int column);
void encodeset_fill_ratemodes(HWND page, intptr_t id, int channel, int column);
void encodeset_fill_bitrates(HWND page, intptr_t id, int channel, int column);
void encodeset_pic_fill_resolutions(HWND page, intptr_t id, int channel);
void encodeset_pic_fill_qualities(HWND page, intptr_t id);
void encodeset_pic_fill_intervals(HWND page, intptr_t id);

// The custom range the device gives a column: false when it gives none.
bool encodeset_custom_range(int channel, int column, int32_t* minimum, int32_t* maximum);
// The column's range text "min~max(Kbps)".
void encodeset_show_bitrate_range(HWND page, int channel, int column);
// The column's bit rate goes to typing (enter) or back to the list (leave).
void encodeset_enter_custom_bitrate(HWND page, int channel, int column);
void encodeset_leave_custom_bitrate(HWND page, int channel, int column);

// A combo's current value; -1 (as a missing control) when it has none.
int encodeset_combo_value(HWND page, intptr_t id);
void encodeset_combo_select(HWND page, intptr_t id, int value);
// A control's text read as a number (0 when it does not start with a digit).
int encodeset_text_number(HWND page, intptr_t id, int limit);
