// Option tables and their captions.
#include "app/common/option_tables.h"

#include <cstdio>
#include <cstring>

#include "app/common/captions.h"
#include "app/common/layout.h"
#include "base/display_model.h"
#include "ov/ctrl/combobox.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/resource.h"
#include "ov/window.h"
#include "sim/device.h"

// The values double as bit numbers: fill_init_mode_combo tests bit 0, 1 or 2 of its flags and
// looks the row up by that number.
const option_entry init_mode_options[kInitModeRows] = {
    {"task_init_fast", 0},
    {"task_init_fore", 1},
    {"task_init_back", 2},
};

// The values have gaps (6, then 9, then 255), so a row must be found by value and not by index.
const option_entry record_type_options[kRecordTypeRows] = {
    {"recordtype_time", 0},        {"recordtype_motion", 1},       {"recordtype_alarm", 2},
    {"recordtype_motionalarm", 3}, {"recordtype_motion_alarm", 4}, {"recordtype_command", 5},
    {"recordtype_manual", 6},      {"recordtype_event", 9},        {"recordall", 255},
};

// The keys are the texts to show; format_bitrate_option copies them without a caption lookup.
const option_entry bitrate_options[kBitRateRows] = {
    {"32", 2},    {"48", 3},     {"64", 4},    {"80", 5},    {"96", 6},    {"128", 7},
    {"160", 8},   {"192", 9},    {"224", 10},  {"256", 11},  {"320", 12},  {"384", 13},
    {"448", 14},  {"512", 15},   {"640", 16},  {"768", 17},  {"896", 18},  {"1024", 19},
    {"1280", 20}, {"1536", 21},  {"1792", 22}, {"2048", 23}, {"3072", 24}, {"4096", 25},
    {"8192", 26}, {"16384", 27},
};

namespace {

// Matches no language number tested here, so fill_option_combo leaves the lead bytes alone until a
// source is set.
int NoLanguageChange() {
    return -1;
}
language_change_source g_language_change = NoLanguageChange;

constexpr char kInitModeSection[] = "typecfg";
// The language whose captions come with a lead byte pair its fonts lack.
constexpr int kLanguageWithOldLeadBytes = 4;

// The first row wins when a value occurs twice. A null table counts as a value not found, which
// gives the caller the fallback text.
const option_entry* FindRow(const option_entry* table, int rows, int32_t value) {
    if (!table) return nullptr;
    for (int i = 0; i < rows; ++i)
        if (table[i].value == value) return &table[i];
    return nullptr;
}

// "Unknown Type Value: 7", or "7 :Value Type Unknown" in right-to-left languages.
void WriteFallback(int32_t value, char* text, int size) {
    if (is_rtl_text_language())
        snprintf(text, static_cast<size_t>(size), "%d :%s", static_cast<int>(value),
                 "Value Type Unknown");
    else
        snprintf(text, static_cast<size_t>(size), "%s: %d", "Unknown Type Value",
                 static_cast<int>(value));
}

// The row's key (copied, or looked up by lookup) or the fallback; the result of the routines.
template <typename Lookup>
int WriteOption(const option_entry* table, int rows, int32_t value, char* text, int size,
                Lookup lookup) {
    // This -1 leaves the buffer untouched, while the -1 for an unknown value comes with the
    // fallback text.
    if (!text || size < 1) return -1;
    text[0] = '\0';
    const option_entry* row = FindRow(table, rows, value);
    if (!row) {
        WriteFallback(value, text, size);
        return -1;
    }
    // The key may fill all 64 bytes without a terminator.
    char key[sizeof row->key + 1] = {};
    memcpy(key, row->key, sizeof row->key);
    const char* shown = lookup(key);
    // A known row without a caption gives an empty text and still returns 0; the fallback is for
    // unknown values only. Longer captions are cut to size - 1 characters.
    snprintf(text, static_cast<size_t>(size), "%s", shown ? shown : "");
    return 0;
}

void AddItem(HWND combo, int32_t value, const char* text) {
    SendMessage(combo, COMBO_ADD_STRING, static_cast<WPARAM>(value),
                reinterpret_cast<LPARAM>(text));
}

} // namespace

extern "C" {

int lookup_option_caption(const char* section, const option_entry* table, int rows, int32_t value,
                          char* text, int size) {
    return WriteOption(table, rows, value, text, size,
                       [section](const char* key) { return find_caption(section, key); });
}

int format_option_key(const option_entry* table, int rows, int32_t value, char* text, int size) {
    return WriteOption(table, rows, value, text, size, [](const char* key) { return key; });
}

int lookup_playback_option_caption(int display, const option_entry* table, int32_t value,
                                   char* text) {
    if (!text) return -1;
    text[0] = '\0';
    // Should both indexes be equal, the main layout is used.
    const bool aux = display == AuxDisplayIndex && display != MainDisplayIndex;
    if (!aux && display != MainDisplayIndex) return -1;
    // No sizes are passed in, so the table must have kPlaybackOptionRows rows and the buffer
    // kPlaybackOptionTextSize bytes.
    return WriteOption(table, kPlaybackOptionRows, value, text, kPlaybackOptionTextSize,
                       [aux](const char* key) -> const char* {
                           const ControlResource* r = layout_record(
                               "playback", key, aux ? layout_source::aux : layout_source::main);
                           return r ? r->caption : nullptr;
                       });
}

int fill_option_combo(HWND parent, intptr_t id, const option_entry* table, int rows,
                      const char* section) {
    if (!section || !table || rows < 1) return -1;
    const HWND combo = GetDlgItem(parent, id);
    // Asked once per fill, so that all rows are treated alike.
    const bool oldLeadBytes = g_language_change() == kLanguageWithOldLeadBytes;
    for (int i = 0; i < rows; ++i) {
        char text[kOptionItemTextMax + 1];
        lookup_option_caption(section, table, rows, table[i].value, text, sizeof text);
        // An empty caption fails on its first byte, so the second is read only when there is one.
        if (oldLeadBytes && static_cast<unsigned char>(text[0]) == 0xFB &&
            static_cast<unsigned char>(text[1]) == 0xF2) {
            text[0] = static_cast<char>(0xEE);
            text[1] = static_cast<char>(0xD6);
        }
        // Rows are appended without a reset, so a caller that refills the combo must empty it
        // first.
        AddItem(combo, table[i].value, text);
    }
    // The first row's value, whatever the combo held before.
    return table[0].value;
}

void fill_init_mode_combo(HWND parent, intptr_t id, uint32_t flags) {
    const HWND combo = GetDlgItem(parent, id);
    SendMessage(combo, COMBO_RESET_ITEMS, 0, 0);
    for (int bit = 0; bit < kInitModeRows; ++bit) {
        // With flags 5, bits 0 and 2 are set, so the rows task_init_fast and task_init_back are
        // added and task_init_fore is skipped.
        if (!(flags & (1u << bit))) continue;
        char text[kInitModeTextMax + 1];
        lookup_option_caption(kInitModeSection, init_mode_options, kInitModeRows, bit, text,
                              sizeof text);
        AddItem(combo, bit, text);
    }
}

int format_bitrate_option(uint32_t code, char* text, int size) {
    if (!text || size < 1) return 0;
    text[0] = '\0';
    // A custom rate carries its number inside the code, so the table is not consulted.
    if (code & kCustomBitRateFlag) {
        snprintf(text, static_cast<size_t>(size), "%d",
                 static_cast<int>((code >> kCustomBitRateShift) & kCustomBitRateMask));
        return 1;
    }
    // Code 15 writes "512". An unknown code writes the fallback text, but its -1 is dropped: the
    // result tells only whether the rate was custom.
    format_option_key(bitrate_options, kBitRateRows, static_cast<int32_t>(code), text, size);
    return 0;
}

} // extern "C"

void fill_offered_option_combo(HWND parent, intptr_t id, const char* section,
                               const option_entry* table, int rows,
                               bool (*offered)(int32_t value)) {
    const HWND combo = GetDlgItem(parent, id);
    // Pages without this control are left alone.
    if (!IsWindow(combo)) return;
    SendMessage(combo, COMBO_RESET_ITEMS, 0, 0);
    if (!table) return;
    for (int i = 0; i < rows; ++i) {
        // A null filter lets every row through.
        if (offered && !offered(table[i].value)) continue;
        // Unlike fill_option_combo, a row without a caption is left out instead of being added
        // blank. The key is passed uncopied, so it needs its own terminator.
        const char* caption = find_caption(section, table[i].key);
        if (caption) AddItem(combo, table[i].value, caption);
    }
}

void set_language_change_source(language_change_source source) {
    // Null brings back the default, so the pointer is never null and fill_option_combo calls it
    // unchecked. Combos already filled keep their texts.
    g_language_change = source ? source : NoLanguageChange;
}
