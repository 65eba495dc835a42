// Keyboard layouts: key maps per modifier combination, function-key strings
// and the accent table, in the console keyboard model of Linux.
#pragma once

#include <cstdint>

constexpr int kKeyMapCount = 256;
constexpr int kKeysPerMap = 128;
constexpr int kFunctionStringCount = 256;

// Key symbols: below 0xF000 a Unicode code point; otherwise the high byte is
// 0xF0 + the key type and the low byte the value.
enum KeyType {
    kTypeLatin = 0,
    kTypeFunction = 1,
    kTypeSpecial = 2,
    kTypeKeypad = 3,
    kTypeDead = 4,
    kTypeConsole = 5,
    kTypeCursor = 6,
    kTypeModifier = 7,
    kTypeMeta = 8,
    kTypeNumericEntry = 9,
    kTypeLock = 10,
    kTypeLetter = 11,
    kTypeStickyModifier = 12,
    kTypeDeadOwnChar = 13,
};

struct AccentEntry {
    uint8_t diacritic;
    uint8_t base;
    uint8_t result;
};

struct KeyLayoutTables {
    const uint16_t* const* maps; // kKeyMapCount entries, null where none
    const AccentEntry* accents;
    int accentCount;
    const char* const* functionStrings; // kFunctionStringCount entries
};

// The "default" layout: the Linux console's default keymap (generated at
// build time from the system's console keymap data).
void DefaultKeymapDescriptor(KeyLayoutTables* tables);

// What a translation carries from one key to the next.
struct KeyTranslationState {
    int modes;         // alternative console outputs; never set here
    uint32_t status;   // status word of the current key
    uint32_t previous; // status word of the previous key
    int numericEntry;  // character entered on the keypad so far, -1 none
    int diacritic;     // pending dead key, 0 none
    bool compose;      // the next character becomes a diacritic
    int keyType;       // type of the current key's symbol
    uint8_t output[51];
    int length;
};
constexpr int kTranslationOutput = 51;

// A cleared state (no numeric entry).
KeyTranslationState FreshKeyTranslationState();
// Appends the bytes of a key down (scancode below 128) to state->output.
void TranslateKeyDown(const KeyLayoutTables& tables, KeyTranslationState* state, int scancode,
                      uint32_t status);
// A key up (or long press) with this status word: a modifier that changed
// the status ends a numeric entry, whose byte is appended.
void TranslateKeyRelease(const KeyLayoutTables& tables, KeyTranslationState* state, int scancode,
                         uint32_t status);
