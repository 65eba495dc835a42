// The four key layouts of the soft keyboard as plain data: rectangles in the
// keyboard's client coordinates, characters, key codes, kinds and arrow-key
// neighbours. Shared by the keyboard and by the tool that draws its pictures.
#pragma once

#include <vector>

#include "ov/keyboard.h"

namespace skb {

// Key kinds (flags bits 0-1).
constexpr int kCharKey = 1;
constexpr int kFuncKey = 2;

// Codes of the function keys: the PC keys they stand for, then the
// keyboard's own switches and text keys.
constexpr int kCodeBackspace = SCANCODE_BACKSPACE;
constexpr int kCodeEnter = SCANCODE_ENTER;
constexpr int kCodeCaps = SCANCODE_LEFTSHIFT;
constexpr int kCodeSpace = SCANCODE_SPACE;
constexpr int kCodePageUp = SCANCODE_PAGEUP;
constexpr int kCodePageDown = SCANCODE_PAGEDOWN;
constexpr int kCodeNumSwitch = 229;
constexpr int kCodePinyinSwitch = 230;
constexpr int kCodeEnSwitch = 231;
constexpr int kCodePunctSwitch = 232;
constexpr int kCodeDots = 233;
constexpr int kCodeWww = 234;
constexpr int kCodeCom = 235;
constexpr int kCodeCn = 236;

// Arrow-key links of the PinYin rows next to the candidate view.
constexpr int kLinkUpToView = 1;
constexpr int kLinkDownToView = 2;

enum Layout { kLayoutEn = 0, kLayoutNum = 1, kLayoutPunct = 2, kLayoutPinyin = 3 };
constexpr int kLayoutCount = 4;

// The keyboard's size and each layout's key area.
constexpr int kKeyboardWidth = 304;
constexpr int kKeyboardHeight = 180;
constexpr int kPinyinKeyTop = 36;

struct KeyData {
    int left, top, right, bottom; // right and bottom exclusive
    int character;                // 32 for function keys
    int code;
    int kind;
    int toLeft, toUp, toRight, toDown;
    int link;
};

// The keys of a layout in table order.
const std::vector<KeyData>& LayoutKeys(Layout layout);
// The text a string key (233-236) types; null for other codes.
const char* StringKeyText(int code);

} // namespace skb
