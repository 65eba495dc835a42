// Option tables: rows pairing a language key (or, for a few tables, the shown
// text itself) with the device's code for an enumerated setting, and the
// routines that turn a code into its caption and fill combo boxes with them.
// A code missing from its table is shown in one fixed fallback form.
#pragma once

#include <cstdint>

#include "ov/types.h"

struct option_entry {
    char key[64];
    int32_t value;
};
static_assert(sizeof(option_entry) == 68);

// Rows of the playback tables that lookup_playback_option_caption reads.
constexpr int kPlaybackOptionRows = 6;
// The caption buffers of the routines, in characters.
constexpr int kOptionItemTextMax = 127;
constexpr int kInitModeTextMax = 63;
constexpr int kOptionBoxTextMax = 255;
constexpr int kPlaybackOptionTextSize = 256;
// A custom bit rate: the top bit set, the rate in Kbps in bits 10..26.
constexpr uint32_t kCustomBitRateFlag = 0x80000000u;
constexpr int kCustomBitRateShift = 10;
constexpr uint32_t kCustomBitRateMask = 0x1FFFFu;

// Initialisation modes (section "typecfg"), flag bit n offering value n.
constexpr int kInitModeRows = 3;
extern const option_entry init_mode_options[kInitModeRows];
// Record types (section "typecfg"), "recordall" for all of them.
constexpr int kRecordTypeRows = 9;
extern const option_entry record_type_options[kRecordTypeRows];
// Encoding bit rates: the key is the rate in Kbps, shown as it stands.
constexpr int kBitRateRows = 26;
extern const option_entry bitrate_options[kBitRateRows];

// Empties the combo box and adds the rows that offered() keeps (every row for
// a null offered) and whose key has a caption under section; a missing combo
// box is left alone.
void fill_offered_option_combo(HWND parent, intptr_t id, const char* section,
                               const option_entry* table, int rows, bool (*offered)(int32_t value));

// Where the language index of the last language change comes from: the
// application core gives it at start-up (none, -1, until then).
using language_change_source = int (*)(void);
void set_language_change_source(language_change_source source);

extern "C" {

// The caption of the row with value under section, cut to size - 1 and
// terminated: 0 (empty when the key is missing), or -1 with the fallback text
// when no row has the value. -1 without writing for a null text or size < 1.
int lookup_option_caption(const char* section, const option_entry* table, int rows, int32_t value,
                          char* text, int size);
// The same with the row's key itself as the text.
int format_option_key(const option_entry* table, int rows, int32_t value, char* text, int size);
// A playback table's caption from the display's own layout (main or
// auxiliary output); empty and -1 for any other display.
int lookup_playback_option_caption(int display, const option_entry* table, int32_t value,
                                   char* text);
// Appends one item per row (value, caption); the first row's value, or -1
// without touching the combo box for a null section or rows < 1.
int fill_option_combo(HWND parent, intptr_t id, const option_entry* table, int rows,
                      const char* section);
// Empties the combo box and adds the initialisation modes whose flag bit is set.
void fill_init_mode_combo(HWND parent, intptr_t id, uint32_t flags);
// The rate of an encoding bit-rate code: 1 for a custom rate, else 0.
int format_bitrate_option(uint32_t code, char* text, int size);
}
