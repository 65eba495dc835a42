// The soft keyboard's records: the window data, the four keyboards with their
// key windows, the PinYin candidate view and stroke window, and the state the
// keyboards share. Everything here belongs to the soft keyboard's thread.
#pragma once

#include <string>
#include <vector>

#include "gui/ime/pinyin/ime_tables.h"
#include "gui/ime/softkbd/skb_layouts.h"
#include "ov/bitmap.h"
#include "ov/font.h"
#include "ov/types.h"

namespace skb {

// Key flags beside the kind.
constexpr int kKindMask = 0x3;
constexpr int kPressed = 0x4;
constexpr int kRepeating = 0x8;
constexpr int kFocused = 0x10;

// Actions of an input procedure.
enum Action {
    kActionNone = 0,
    kActionPost = 1,
    kActionString = 2,
    kActionImeString = 3,
    kActionSwitch = 4,
    kActionHide = 5,
};

// Output modes and the caps states.
constexpr int kOutputLanguage = 1;
constexpr int kOutputGb2312 = 2;
constexpr int kOutputBig5 = 3;
constexpr int kCapsUpper = 1;
constexpr int kCapsLower = 3;

// Status kinds of WMSG_SET_IME_STATUS / WMSG_GET_IME_STATUS.
constexpr int kStatusOutputMode = 3;
constexpr int kStatusConvert = 4;
constexpr int kStatusAlwaysOne = 5;
constexpr int kStatusVisible = 6;
constexpr int kStatusKeyboard = 7;
constexpr int kStatusCaps = 8;

constexpr int kCharDelete = 127;

// Pictures of the keyboard, under the resource tree.
constexpr char kPictureDir[] = "../guiRes/zaduvRes/sysres/skb/";

// A picture of the keyboard: its file is found when the keyboard is built,
// and decoded when it is first drawn, since most starts never show the
// keyboard.
struct SoftPicture {
    std::string path;
    Bitmap bitmap{};
    bool tried = false;
};

struct SoftKey : KeyData {
    int flags = 0;
    SoftPicture* mask = nullptr;
};

struct SoftKeyWindow {
    RECT area{};
    std::vector<SoftKey> keys;
    SoftPicture charMask;
    SoftPicture funcMask;
};

constexpr int kCandidateCells = 16;
constexpr int kCellText = 16;
constexpr int kPageSize = 32;

// Candidate view flags.
constexpr int kViewUpPressed = 0x1;
constexpr int kViewDownPressed = 0x2;
constexpr int kViewHighlight = 0x4;
constexpr int kViewCanPageUp = 0x10;
constexpr int kViewCanPageDown = 0x20;
constexpr int kViewRepaintAll = 0x40;

struct CandidateCell {
    RECT rc{};
    char text[kCellText] = {};
    int pos = 0;
};

struct CandidateView {
    RECT view{}, up{}, down{};
    char page[kPageSize + 1] = {};
    LogFont* font = nullptr;
    CandidateCell cells[kCandidateCells];
    int count = 0;
    int flags = 0;
    int paintedFlags = 0;
    // The arrows: enabled and disabled page up, enabled and disabled page down.
    SoftPicture arrows[4];
};

constexpr int kStrokeLetters = 20;

struct StrokeWindow {
    RECT rc{};
    char letters[kStrokeLetters + 1] = {};
    LogFont* font = nullptr;
};

struct KeyOutput {
    int action = kActionNone;
    int message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    std::string text;
};

struct SoftKeyboard;
using InputProc = int (*)(SoftKeyboard* kb, HWND window, int message, WPARAM wParam, LPARAM lParam);

// Input procedure types.
constexpr int kTypeNumPunct = 0;
constexpr int kTypePinyin = 1;
constexpr int kTypeEn = 2;

struct SoftKeyboard {
    int index = 0;
    int type = kTypeNumPunct;
    bool built = false;
    // PinYin and EN (EN with empty rectangles); none for NUM and punctuation.
    CandidateView* view = nullptr;
    StrokeWindow* stroke = nullptr;
    SoftKeyWindow keys;
    SoftPicture background;
    SoftPicture capsBackground;
    bool hasCapsBackground = false;
    ImeMethod* method = nullptr;
    KeyOutput out;
    InputProc input = nullptr;
};

struct SoftKeyboardData {
    SoftKeyboard* keyboard = nullptr;
    int visible = 0;
    int outputMode = kOutputLanguage;
    int convert = 1;
    int reserved = 0;
    HWND target = 0;
    int keyboardIndex = kLayoutEn;
    SoftKeyboard boards[kLayoutCount];
};

// The state the keyboards share; reset on every show, hide and switch.
enum class LookupOp { kNone, kTranslate, kContinue };
constexpr int kPageStack = 100;
constexpr int kFocusSlots = 7;

struct SharedState {
    char input[kStrokeLetters + 1] = {};
    LookupOp op = LookupOp::kNone;
    int pageFirst = 0;
    int nextFirst = -1;
    int stack[kPageStack] = {};
    int depth = 0;
    // The focused candidate of the view (-1 none) and the key the focus left
    // to enter the view.
    int focusCell = -1;
    int viewReturnKey = -1;
    int focus[kFocusSlots] = {-1, -1, -1, -1, -1, -1, -1};
    // The key pressed with the mouse and whether the button is held.
    int pressedKey = -1;
    bool buttonHeld = false;
    bool viewPressed = false;
    int pressedCell = -1;
    int pressedArrow = 0;
};

SharedState& Shared();
// ResetKeyboardState: the page state, stroke, caps (lower case), focus.
void ResetKeyboardState();
int CapsState();
void SetCapsState(int caps);

// The window's data (null when the window is not the soft keyboard).
SoftKeyboardData* KeyboardData(HWND window);
// 1 while the current language is the pinyin language.
bool PinyinLanguage();

// The point of a mouse message and the rectangle test of the keyboards
// (right and bottom exclusive).
inline int PointX(LPARAM lParam) {
    return int(int16_t(LOWORD(lParam)));
}
inline int PointY(LPARAM lParam) {
    return int(int16_t(HIWORD(lParam)));
}
inline bool InRect(const RECT& rc, int x, int y) {
    return x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom;
}

// ---- Key windows (softkbd_keys.cpp).
SoftKey* KeyAt(SoftKeyboard* kb, int index);
// Forgets the key pressed with the mouse; when the button came up over
// another key (or none) the pressed one is released without typing.
void DropPressedKey(SoftKeyboard* kb, HWND window, const SoftKey* releasedOn);
// The front-panel keys every keyboard answers alike: Esc hides, Enter clicks
// the focused key, the switch key asks for the next keyboard when the layout
// has switchCode. False for other keys.
bool CommonPanelKey(SoftKeyboard* kb, HWND window, int code, int switchCode, int* action);
int InitSoftKeyWindow(SoftKeyWindow* kw, Layout layout, const char* charFail, const char* funcFail);
void FreeSoftKeyWindow(SoftKeyWindow* kw);
SoftKey* HitTestSoftKey(SoftKeyWindow* kw, int x, int y, int* index);
SoftKey* FindSoftKey(SoftKeyWindow* kw, int code);
void PaintSoftKey(const SoftKey* key, HWND window);
void PaintKeyboardBackground(SoftKeyboard* kb, HWND window, HDC dc, const RECT* screenRect);
void EraseSoftKeyRect(HWND window, const RECT& rc);
void SetKeyFocus(SoftKeyboard* kb, HWND window, int index);
void MoveKeyFocus(SoftKeyboard* kb, HWND window, int arrow);
void TrackPointer(SoftKeyboard* kb, HWND window, int x, int y);
void ReleaseKeysOnLeave(SoftKeyboard* kb, HWND window);
void ClickKeyCentre(HWND window, const RECT& rc);
// False (and says so) when the picture's file cannot be read.
bool LoadPicture(SoftPicture* picture, const char* name);
// The picture, decoded at the first call; null when it cannot be.
const Bitmap* PictureBitmap(SoftPicture* picture);
void FreePicture(SoftPicture* picture);
void ResetKeyboard(SoftKeyboard* kb);
int NumPunctKeyProc(SoftKeyboard* kb, HWND window, int message, WPARAM wParam, LPARAM lParam);

// ---- PinYin and EN (softkbd_pinyin.cpp).
int InitPinyinKeyboard(SoftKeyboard* kb);
int InitEnKeyboard(SoftKeyboard* kb);
void FreeViewAndStroke(SoftKeyboard* kb);
int PinyinKeyProc(SoftKeyboard* kb, HWND window, int message, WPARAM wParam, LPARAM lParam);
void PaintViewAndStroke(SoftKeyboard* kb, HWND window, HDC dc);

// ---- Delivery (softkbd_send.cpp).
// The input kind of the current language: 22 for UTF-8, else a byte charset.
int LanguageInputKind();
// Converts GB2312 (mode 2) or Big5 (mode 3) text to UTF-8; false on failure.
bool ConvertToUtf8(int mode, const std::string& in, std::string* out);
void SendImeString(SoftKeyboardData* d, const std::string& s);
// The wParam and lParam of one UTF-8 character as WMSG_CHAR carries it.
void PackUtf8Char(const unsigned char* p, int n, WPARAM* wParam, LPARAM* lParam);
// A character the host window's text input typed (UTF-8 bytes, the first in
// the low byte) as WMSG_CHAR carries it in the current language: UTF-8 where
// the language writes UTF-8, else its own charset's bytes, the first in the
// low byte. 0 when that charset has no such character.
int EncodeTypedCharacter(uint32_t utf8, WPARAM* wParam, LPARAM* lParam);

} // namespace skb
