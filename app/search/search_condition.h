// The condition of a record-file search, as the general search page builds
// it and the searching window's worker reads it, and the option rows of its
// record-type and file-status fields.
#pragma once

#include <cstddef>
#include <cstdint>

#include "app/common/option_tables.h"
#include "base/big_bit.h"
#include "ov/types.h"

// Channels a condition can name.
constexpr int kSearchConditionChannels = 64;
// Record type and file status that match everything.
constexpr uint8_t kRecordTypeAll = 255;
constexpr uint8_t kFileStatusAll = 255;
constexpr int32_t kFileStatusInvalid = 2;

// The bytes the recorder's search interface takes: zero-filled, fields in
// this order, the rest of the 448 bytes reserved.
struct search_condition {
    int32_t selected[kSearchConditionChannels]; // 1 for channel i + 1 chosen
    int32_t user;                               // login handle of the display
    uint8_t record_type;
    uint8_t file_status;
    int64_t start;
    int64_t end;
    int32_t reserved1;
    int32_t record_mode;
    int32_t reserved2;
    int32_t reserved3;
    uint8_t rest[448 - 296];
};
static_assert(sizeof(search_condition) == 448);
static_assert(offsetof(search_condition, user) == 256);
static_assert(offsetof(search_condition, record_type) == 260);
static_assert(offsetof(search_condition, file_status) == 261);
static_assert(offsetof(search_condition, start) == 264);
static_assert(offsetof(search_condition, end) == 272);
static_assert(offsetof(search_condition, record_mode) == 284);
static_assert(offsetof(search_condition, reserved3) == 292);

// Option rows; captions from section "typecfg" (the record types are
// app/common's record_type_options).
constexpr int kFileStatusRows = 4;
constexpr int kRecordModeRows = 2;
extern const option_entry file_status_options[kFileStatusRows];
extern const option_entry record_mode_options[kRecordModeRows];

// What the last search of a display filtered on (the playback screen and
// the side bar read it back); -1 until a search set it.
struct search_filters {
    int32_t record_type = -1;
    int32_t file_status = -1;
};
search_filters& search_filters_of(int display);

// The one current record-file search condition (not one per display): the
// general search page writes it, the searching worker reads it on the main
// thread's behalf before it starts.
search_condition& current_search_condition();

// Whether the recorder offers the record-mode field (byte 168, bit 0x40).
bool search_has_record_mode();

// Fills the display's search state and a condition from what the page
// chose: channels as bits (analog i at i, IP k at analog + k), the combo
// values (-1 for a missing combo box), the time range.
struct search_choice {
    big_bit channels{};
    int32_t record_mode = 0;
    int32_t record_type = -1;
    int32_t file_status = -1;
    int64_t start = 0;
    int64_t end = 0;
};
void build_search_condition(int display, const search_choice& choice, search_condition* out);
