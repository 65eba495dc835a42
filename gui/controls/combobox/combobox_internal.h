// What the combo box's procedure, its item, key, spin and paint parts share.
#pragma once

#include <array>
#include <cstdint>

#include "gui/controls/common/control_class.h"
#include "ov/bitmap.h"
#include "ov/ctrl/combobox.h"

// Child ids.
constexpr int kComboEditId = 100;
constexpr int kComboListId = 101;

// ComboState::state bits.
constexpr uint16_t kComboFocused = 0x10;
constexpr uint16_t kComboDropped = 0x20;
constexpr uint16_t kComboFirstLit = 0x40;
constexpr uint16_t kComboSecondLit = 0x80;
constexpr uint16_t kComboButtonLit = 0x100;

// A spin format is printed into and read from buffers of this size.
constexpr int kComboNumberBytes = 50;
// Item and field texts are compared through buffers of this size.
constexpr int kComboTextBytes = 128;
// The filter field's text kept while the soft keyboard types a new one.
constexpr size_t kComboFilterBytes = 256;

struct ComboState {
    uint16_t state;
    HWND edit;
    HWND list;     // 0 when the mode has none
    HWND calendar; // the date field's drop-down; 0 in other modes
    HWND spinner;  // the time field's drop-down; 0 in other modes
    RECT timeDrop; // where the spinner drops, client coordinates
    RECT first;
    RECT second;
    RECT drop;      // client coordinates
    int listHeight; // -1: no list box
    int itemCount;
    int spinMin, spinMax;
    int step, pageStep;
    // Bounded copy of the number format; empty when none is usable.
    std::array<char, 32> format;
    // The filter field's text from before the list opened, given back when
    // the list closes without a choice.
    std::array<char, kComboFilterBytes> filterText;
    bool filterSaved;
};

extern const ControlClassDescriptor kComboBoxClass;

inline unsigned ComboMode(HWND window) {
    return GetWindowStyle(window) & COMBO_MODE_MASK;
}

// The shared dialog code.
void SetComboDlgCode(int code);
int ComboDlgCode();

// The notification, sent always or only with COMBO_STYLE_NOTIFY.
void ComboNotify(HWND window, int code, bool always = false);

LRESULT ComboPassOn(HWND window, int message, WPARAM wParam, LPARAM lParam);

// Item height of the drop-down list (at least 40).
int ComboItemHeight(HWND window);
bool ComboOnAuxOutput();

// Item messages and drop-down sizing (modes other than 1 and 4).
LRESULT ComboBoxListMsgProc(HWND window, ComboState* s, int message, WPARAM wParam, LPARAM lParam);
// Shows item `index`'s text in the field.
void ComboShowItem(ComboState* s, int index);
// The position of the item whose text equals the field's, or -1.
int ComboMatchField(HWND window, const ComboState* s);

// The drop-down list of mode 3. A list already placed is not moved back to
// the drop rectangle; `keyboardAt` (a press in client coordinates) also opens
// the soft keyboard of the typing variants.
void ComboOpenList(HWND window, ComboState* s, bool focusList, bool placed = false,
                   const LPARAM* keyboardAt = nullptr);
void ComboCloseList(HWND window, ComboState* s, int closeCode, bool always);

// The typing variants of mode 3: COMBO_EX_FILTER, with or without the grid.
bool ComboIsFilter(HWND window);
bool ComboIsGrid(HWND window);
// Places the list clear of the soft keyboard before it opens.
void ComboPlaceFilterList(HWND window, ComboState* s, bool onField);
void ComboOpenSoftKeyboard(HWND window, ComboState* s, LPARAM pressAt);
void ComboCloseSoftKeyboard(const ComboState* s);
// Every item shown again.
void ComboFilterShowAll(const ComboState* s);
// A close without a choice: the saved text back, every item shown.
void ComboFilterCancel(HWND window, ComboState* s);
// The list narrowed to the items containing the field's text.
void ComboFilterTyped(HWND window, ComboState* s);

// Keys of mode 3 (the others pass on).
LRESULT ComboDropDownKey(HWND window, ComboState* s, int key, LPARAM lParam);

// Spin modes.
void LayoutSpinArrows(HWND window, ComboState* s, const RECT& client, RECT* edit);
LRESULT ComboSpinStep(HWND window, ComboState* s, bool down, bool page);
LRESULT ComboSpinMsgProc(HWND window, ComboState* s, int message, WPARAM wParam, LPARAM lParam);
LRESULT ComboSpinKey(HWND window, ComboState* s, int key);
void InstallDigitFilter(HWND edit);
bool ComboFormatUsable(const char* format);

// Typing into date and time fields (modes 4 and 6).
struct ComboTypedField {
    // Esc while not typing: true when it closed the field's drop-down.
    bool (*escapeDropped)(HWND window, ComboState* s);
    void (*startTyping)(HWND window, ComboState* s, LPARAM lParam);
    void (*endTyping)(HWND window, ComboState* s);
    // Up (forward) or Down on the part under the caret.
    void (*step)(HWND window, ComboState* s, bool up);
};
bool ComboIsTyping(const ComboState* s);
// Notification 1, the edit writable for digits up to limit, the field keys
// taken and the caret at the end.
void ComboBeginTyping(HWND window, ComboState* s, LPARAM lParam, int limit, bool notifyAlways);
// The edit read-only again and the keys given back.
void ComboFinishTyping(ComboState* s);
LRESULT ComboTypedFieldKey(HWND window, ComboState* s, int key, LPARAM lParam,
                           const ComboTypedField& field);

// Date fields (mode 4).
void ComboDateCreate(HWND window, ComboState* s);
RECT ComboDateDrop(const ComboState* s, int w, int h);
void ComboDatePress(HWND window, ComboState* s);
void ComboDateKillFocus(HWND window, ComboState* s);
void ComboDateCommand(HWND window, ComboState* s, int code);
LRESULT ComboDateKey(HWND window, ComboState* s, int key, LPARAM lParam);
LRESULT ComboBoxDateMsgProc(HWND window, ComboState* s, int message, WPARAM wParam, LPARAM lParam);

// Time fields (mode 6).
void ComboTimeCreate(HWND window, ComboState* s);
RECT ComboTimeDrop(HWND window, int w, int h);
void ComboTimePress(ComboState* s);
void ComboTimeKillFocus(ComboState* s);
LRESULT ComboTimeKey(HWND window, ComboState* s, int key, LPARAM lParam);
// The field messages answer 0 without a spinner; false for other messages.
bool ComboTimeFieldMsg(HWND window, ComboState* s, int message, WPARAM wParam, LPARAM lParam,
                       LRESULT* result);

// Painting.
Bitmap* ComboPicture(HWND window);
void PaintComboBox(HWND window, HDC dc, const ComboState& s);
void RepaintComboParts(HWND window, const ComboState& s);
