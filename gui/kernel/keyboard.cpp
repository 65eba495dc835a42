// Key translation in the console keyboard model of Linux: the modifier state
// picks a key map, the key's symbol gives bytes (UTF-8 characters, function
// strings, cursor sequences), dead keys combine through the accent table and
// the keypad enters characters by number while Alt is held.
#include <cstring>

#include "gui/kernel/keyboard_layout.h"
#include "ov/input.h"
#include "ov/keyboard.h"
#include "ov/window.h"

namespace {

constexpr uint8_t kEscapeByte = 0x1B;
// Diacritics of the dead keys by value.
constexpr uint8_t kDeadChars[] = {'`', '\'', '^', '~', '"', ','};
// Keypad characters by value.
constexpr char kPadChars[] = "0123456789+-*/\r,.?()";
// Cursor letters by value: down, left, right, up.
constexpr char kCursorLetters[] = "BDCA";

// Function strings the keypad gives with Num Lock off.
constexpr int kStringHome = 20;
constexpr int kStringInsert = 21;
constexpr int kStringDelete = 22;
constexpr int kStringEnd = 23;
constexpr int kStringPageUp = 24;
constexpr int kStringPageDown = 25;

// Special key values.
constexpr int kSpecialEnter = 1;
constexpr int kSpecialCompose = 14;

// Until SetKeyboardLayout fills this, maps is null and both translation functions produce no
// bytes. The tables are shared by the threads, unlike the state below.
KeyLayoutTables g_layout{};
// Each thread that runs a message loop translates its own keys: a dead key
// pending in one window's thread is nothing to another's.
thread_local KeyTranslationState g_state = FreshKeyTranslationState();

// A byte that no longer fits is dropped, so length never passes kTranslationOutput and readers may
// index output up to it.
void Put(KeyTranslationState* s, int byte) {
    if (s->length < kTranslationOutput) s->output[s->length++] = uint8_t(byte);
}

void PutString(KeyTranslationState* s, const char* text) {
    if (!text) return;
    for (; *text; ++text)
        Put(s, uint8_t(*text));
}

void PutFunctionString(const KeyLayoutTables& t, KeyTranslationState* s, int index) {
    if (t.functionStrings && index >= 0 && index < kFunctionStringCount)
        PutString(s, t.functionStrings[index]);
}

// Symbols that reach this lie below 0xF000, so three bytes are enough. For example 0xE9 becomes C3
// A9, and 0x20AC becomes E2 82 AC.
void PutUtf8(KeyTranslationState* s, unsigned int c) {
    if (c < 0x80) {
        Put(s, int(c));
    } else if (c < 0x800) {
        Put(s, int(0xC0 | (c >> 6)));
        Put(s, int(0x80 | (c & 0x3F)));
    } else {
        Put(s, int(0xE0 | (c >> 12)));
        Put(s, int(0x80 | ((c >> 6) & 0x3F)));
        Put(s, int(0x80 | (c & 0x3F)));
    }
}

// Gives the three bytes ESC [ letter; value 3 ends in A, the up key. Other values put nothing.
void PutCursor(KeyTranslationState* s, int value) {
    if (value < 0 || value > 3) return;
    Put(s, kEscapeByte);
    Put(s, '[');
    Put(s, kCursorLetters[value]);
}

// Each modifier adds its own power of two, so the sum stays below kKeyMapCount. Where the layout
// has map 1, Shift is taken as one modifier of weight 1; without it the left and right keys count
// apart as 16 and 32. Map 4 decides the same way for Ctrl. With both maps present, Shift and the
// right Alt give 1 + 2 = 3.
int MapIndex(const KeyLayoutTables& t, uint32_t status) {
    int index = 0;
    if (t.maps[1]) {
        if (status & KS_SHIFT) index = 1;
    } else {
        if (status & KS_LEFTSHIFT) index += 16;
        if (status & KS_RIGHTSHIFT) index += 32;
    }
    if (t.maps[4]) {
        if (status & KS_CTRL) index += 4;
    } else {
        if (status & KS_LEFTCTRL) index += 64;
        if (status & KS_RIGHTCTRL) index += 128;
    }
    if (status & KS_LEFTALT) index += 8;
    if (status & KS_RIGHTALT) index += 2;
    return index;
}

// The pending diacritic with c: the accent table's result, the diacritic
// itself for a space or a second diacritic of the same kind, else c with the
// diacritic appended before it.
int Combine(const KeyLayoutTables& t, KeyTranslationState* s, int c) {
    const int d = s->diacritic;
    // Cleared before the search, so no return path leaves the old diacritic pending; DeadKey
    // stores its new one afterwards.
    s->diacritic = 0;
    for (int i = 0; i < t.accentCount; ++i)
        if (t.accents[i].diacritic == d && t.accents[i].base == c) return t.accents[i].result;
    if (c == ' ' || c == d) return d;
    // With '^' pending and no accent entry for 'x', '^' is appended here and the caller appends
    // the returned 'x', which gives "^x".
    Put(s, d);
    return c;
}

// A second dead key is combined with the pending one and the result waits in its place. If the two
// have no entry and differ, the first goes to the output and the second stays pending.
void DeadKey(const KeyLayoutTables& t, KeyTranslationState* s, int diacritic) {
    if (s->diacritic) diacritic = Combine(t, s, diacritic);
    s->diacritic = diacritic;
}

void Keypad(const KeyLayoutTables& t, KeyTranslationState* s, int value) {
    // With Num Lock off the digits and the two separator keys act as editing or cursor keys. The
    // other values, such as 10 for '+', leave the switch and give their character below.
    if (!(s->status & KS_NUMLOCK)) {
        switch (value) {
            case 0:
                return PutFunctionString(t, s, kStringInsert);
            case 1:
                return PutFunctionString(t, s, kStringEnd);
            case 2:
                return PutCursor(s, 0);
            case 3:
                return PutFunctionString(t, s, kStringPageDown);
            case 4:
                return PutCursor(s, 1);
            case 5:
                Put(s, kEscapeByte);
                Put(s, '[');
                Put(s, 'G');
                return;
            case 6:
                return PutCursor(s, 2);
            case 7:
                return PutFunctionString(t, s, kStringHome);
            case 8:
                return PutCursor(s, 3);
            case 9:
                return PutFunctionString(t, s, kStringPageUp);
            case 15:
            case 16:
                return PutFunctionString(t, s, kStringDelete);
            default:
                break;
        }
    }
    // The 1 taken off keeps the string's closing nul out of range, so value 20 puts nothing.
    if (value >= 0 && value < int(sizeof kPadChars - 1)) Put(s, kPadChars[value]);
}

// Values 0 to 9 are decimal digits, and 10 to 25 are the hexadecimal digits 0 to 15. Decimal 6
// then 5 makes 65; values 14 then 11 make 0x41, the same character.
void NumericDigit(KeyTranslationState* s, int value) {
    const int base = value < 10 ? 10 : 16;
    const int digit = value < 10 ? value : value - 10;
    if (digit >= base) return;
    // Only the low byte is ever entered; the mask keeps long entries in range.
    s->numericEntry = s->numericEntry < 0 ? digit : (s->numericEntry * base + digit) & 0xFFFFFF;
}

bool IsDesktopTarget(HWND window) {
    return window && window == __ov_hwnd_desktop;
}

} // namespace

KeyTranslationState FreshKeyTranslationState() {
    KeyTranslationState s;
    memset(&s, 0, sizeof s);
    // Zero is a valid entry, so clearing the memory is not enough to say that no entry is under
    // way.
    s.numericEntry = -1;
    return s;
}

// Picks the map by the modifiers, reads the key's symbol and acts on its type. Bytes are appended,
// so the caller must empty the output between keys, while the dead key, compose flag and numeric
// entry are meant to survive.
void TranslateKeyDown(const KeyLayoutTables& t, KeyTranslationState* s, int scancode,
                      uint32_t status) {
    if (!t.maps || scancode < 0 || scancode >= kKeysPerMap) return;
    s->status = status;
    const int index = MapIndex(t, status);
    const uint16_t* map = t.maps[index];
    if (!map) return;
    unsigned int symbol = map[scancode];
    if (symbol < 0xF000) return PutUtf8(s, symbol);
    // For example 0xFB61 splits into type 11, kTypeLetter, and the value 0x61, 'a'.
    int type = int(symbol >> 8) - 0xF0;
    if (type == kTypeLetter) {
        type = kTypeLatin;
        // Caps Lock takes the letter from the map with Shift toggled.
        if ((status & KS_CAPSLOCK) && t.maps[index ^ 1]) {
            // Bit 0 of the index is Shift, so Caps Lock alone turns map 0 into 1, and with Shift
            // held 1 into 0. The value must be taken from the symbol after this step.
            symbol = t.maps[index ^ 1][scancode];
            if (symbol < 0xF000) return PutUtf8(s, symbol);
        }
    }
    const int value = int(symbol & 0xFF);
    s->keyType = type;
    switch (type) {
        case kTypeLatin:
            if (s->diacritic) {
                // Combine runs before the outer Put, so a diacritic it appends comes ahead of the
                // character.
                Put(s, Combine(t, s, value));
            } else if (s->compose) {
                // After Compose the first character is held back as a diacritic and the second one
                // combines with it.
                s->compose = false;
                s->diacritic = value;
            } else {
                Put(s, value);
            }
            break;
        case kTypeFunction:
            PutFunctionString(t, s, value);
            break;
        case kTypeSpecial:
            if (value == kSpecialEnter) {
                // A dead key still waiting is written out before the carriage return instead of
                // carrying over to the next line.
                if (s->diacritic) Put(s, s->diacritic);
                s->diacritic = 0;
                Put(s, '\r');
            } else if (value == kSpecialCompose) {
                s->compose = true;
            }
            break;
        case kTypeKeypad:
            Keypad(t, s, value);
            break;
        case kTypeDead:
            if (value < int(sizeof kDeadChars)) DeadKey(t, s, kDeadChars[value]);
            break;
        case kTypeDeadOwnChar:
            DeadKey(t, s, value);
            break;
        case kTypeCursor:
            PutCursor(s, value);
            break;
        case kTypeMeta:
            Put(s, value | 0x80);
            break;
        case kTypeNumericEntry:
            NumericDigit(s, value);
            break;
        default:
            break;
    }
}

void TranslateKeyRelease(const KeyLayoutTables& t, KeyTranslationState* s, int scancode,
                         uint32_t status) {
    if (t.maps && scancode >= 0 && scancode < kKeysPerMap) {
        const uint16_t* map = t.maps[MapIndex(t, status)];
        const unsigned int symbol = map ? map[scancode] : 0;
        const bool modifier = symbol >= 0xF000 && int(symbol >> 8) - 0xF0 == kTypeModifier;
        // Alt plus keypad digits: the character is entered when Alt goes up.
        if (modifier && status != s->previous && s->numericEntry >= 0) {
            // Only the low byte counts: an entry of 321 gives 321 - 256 = 65, 'A'.
            Put(s, s->numericEntry & 0xFF);
            s->numericEntry = -1;
        }
    }
    s->previous = status;
}

extern "C" int SetKeyboardLayout(const char* name) {
    if (!name || strcmp(name, "default") != 0) return 0;
    DefaultKeymapDescriptor(&g_layout);
    // The state is per thread, so this drops the pending dead key and numeric entry of the calling
    // thread alone.
    g_state = FreshKeyTranslationState();
    return 1;
}

// The result is 0 in every case; the translation reaches the window as notification messages. Only
// the output is emptied on each call, the rest of the state carries over.
extern "C" int TranslateMessage(const MessageRecord* msg) {
    g_state.length = 0;
    if (!msg || IsDesktopTarget(msg->hwnd) || msg->wParam >= WPARAM(kKeysPerMap)) return 0;
    const int scancode = int(msg->wParam);
    const uint32_t status = uint32_t(msg->lParam);
    switch (msg->message) {
        case WMSG_KEY_DOWN:
        case WMSG_SYS_KEY_DOWN:
            TranslateKeyDown(g_layout, &g_state, scancode, status);
            // TranslateKeyDown leaves previous alone, so it is recorded here for the next release
            // to compare with.
            g_state.previous = status;
            break;
        case WMSG_KEY_UP:
        case WMSG_SYS_KEY_UP:
        case WMSG_KEY_LONG_PRESS:
        case WMSG_KEY_ALWAYS_PRESS:
            TranslateKeyRelease(g_layout, &g_state, scancode, status);
            break;
        default:
            return 0;
    }
    // A single byte goes out as WMSG_CHAR. Longer output goes byte by byte with its position above
    // the low eight bits: C3 A9 is sent as 0x00C3 and 0x01A9. Empty output sends nothing.
    if (g_state.length == 1) {
        SendNotifyMessage(msg->hwnd, WMSG_CHAR, g_state.output[0], msg->lParam);
    } else {
        for (int i = 0; i < g_state.length; ++i)
            SendNotifyMessage(msg->hwnd, WMSG_KEY_SYMBOL, WPARAM(i) << 8 | g_state.output[i],
                              msg->lParam);
    }
    return 0;
}

extern "C" int TranslateKeyMsgToChar(int message, int scancode, DWORD status, char* out) {
    if ((message != WMSG_KEY_DOWN && message != WMSG_SYS_KEY_DOWN) || scancode < 0 ||
        scancode >= kKeysPerMap)
        return 0;
    // A fresh state keeps this query from using or consuming the thread's pending dead key. A dead
    // key itself yields no byte, so the answer is 0.
    KeyTranslationState s = FreshKeyTranslationState();
    TranslateKeyDown(g_layout, &s, scancode, status);
    if (s.length != 1) return 0;
    if (out) *out = char(s.output[0]);
    return 1;
}
