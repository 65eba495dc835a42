// Key windows: loading a layout with its masks, hit testing, drawing keys in
// their pressed and focused states, arrow-key focus, pointer tracking, and
// the input procedure of the NUM and punctuation keyboards.
#include <cstdio>
#include <string>

#include "base/regular_file.h"
#include "gui/ime/softkbd/softkbd.h"
#include "ov/dc.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/sysres.h"
#include "ov/window.h"
#include "ov/keyboard.h"

namespace skb {

namespace {

// An index into WinElementColors, not a colour; PaintSoftKey looks the colour up at each paint.
constexpr int kFocusFrameColor = 66;

// Returns a reference so that callers can move the focus through it. The index of the keyboard
// must stay below kFocusSlots; -1 in the slot means no key has the focus.
int& FocusSlot(SoftKeyboard* kb) {
    return Shared().focus[kb->index];
}

// Button down on a key of NUM or punctuation.
int PressKey(SoftKeyboard* kb, HWND window, SoftKey* key, WPARAM wParam, LPARAM lParam) {
    // Backspace acts on the press, unlike the other keys here, so that holding it can delete
    // repeatedly.
    if (key->code == kCodeBackspace) {
        kb->out.action = kActionPost;
        kb->out.message = WMSG_CHAR;
        kb->out.wParam = kCharDelete;
        kb->out.lParam = 0;
        key->flags |= kPressed;
        // The repeated message is this same button-down, which comes back here with kRepeating
        // set. It then skips painting and arming and just posts one more delete.
        if (!(key->flags & kRepeating)) {
            PaintSoftKey(key, window);
            key->flags |= kRepeating;
            SetAutoRepeatMessage(window, WMSG_LBUTTON_DOWN, wParam, lParam);
        }
        return kActionPost;
    }
    // Other keys only show the press. What is typed is decided at button up, by the key then under
    // the pointer.
    key->flags |= kPressed;
    PaintSoftKey(key, window);
    return kActionNone;
}

// Button up on a key of NUM or punctuation.
int ReleaseKey(SoftKeyboard* kb, HWND window, SoftKey* key) {
    KeyOutput& out = kb->out;
    if (key->code == kCodeCaps) {
        SetCapsState(CapsState() == kCapsUpper ? kCapsLower : kCapsUpper);
        InvalidateRect(window, nullptr, TRUE);
        key->flags &= ~kPressed;
        PaintSoftKey(key, window);
        return kActionNone;
    }
    key->flags &= ~kPressed;
    PaintSoftKey(key, window);
    out.action = kActionNone;
    // This must come before the kind test below: text keys are character keys whose character is a
    // space, and would otherwise type that space.
    if (const char* text = StringKeyText(key->code)) {
        out.text = text;
        return out.action = kActionString;
    }
    switch (key->code) {
        // The paging keys are delivered as presses of the left and right cursor keys, not as page
        // keys.
        case kCodePageUp:
        case kCodePageDown:
            out.message = WMSG_KEY_DOWN;
            out.wParam =
                key->code == kCodePageUp ? SCANCODE_CURSORBLOCKLEFT : SCANCODE_CURSORBLOCKRIGHT;
            out.lParam = 0;
            return out.action = kActionPost;
        case kCodeNumSwitch:
        case kCodePinyinSwitch:
        case kCodeEnSwitch:
        case kCodePunctSwitch:
            // The code of the switch key tells the receiver which keyboard is wanted.
            out.wParam = WPARAM(key->code);
            return out.action = kActionSwitch;
        case kCodeBackspace:
            // The deletes were posted while the key was down, so the release only ends the repeat
            // and posts nothing.
            key->flags &= ~kRepeating;
            SetAutoRepeatMessage(0, 0, 0, 0);
            return kActionNone;
        case kCodeEnter:
            return out.action = kActionHide;
        default:
            break;
    }
    // The mask is needed because flags also holds state: a focused character key has 0x11, and
    // 0x11 & 0x3 gives 1. Space passes here too and posts its character 32; function keys not
    // handled above do nothing.
    if ((key->flags & kKindMask) == kCharKey) {
        out.message = WMSG_CHAR;
        out.wParam = WPARAM(key->character);
        out.lParam = 0;
        return out.action = kActionPost;
    }
    return kActionNone;
}

} // namespace

// Accepts -1 and other positions out of range, so callers can pass a focus or pressed index
// without checking it. The pointer is into the key vector and dies when the layout is loaded again
// or freed.
SoftKey* KeyAt(SoftKeyboard* kb, int index) {
    if (index < 0 || index >= int(kb->keys.keys.size())) return nullptr;
    return &kb->keys.keys[size_t(index)];
}

void DropPressedKey(SoftKeyboard* kb, HWND window, const SoftKey* releasedOn) {
    SharedState& s = Shared();
    SoftKey* pressed = KeyAt(kb, s.pressedKey);
    s.pressedKey = -1;
    // When the button came up over the pressed key, ReleaseKey has already cleared and repainted
    // it. A null releasedOn, for a release outside the keys, always releases the pressed one.
    if (!pressed || pressed == releasedOn) return;
    // A backspace left with the button held stops repeating as well.
    if (pressed->flags & kRepeating) SetAutoRepeatMessage(0, 0, 0, 0);
    pressed->flags &= ~(kPressed | kRepeating);
    PaintSoftKey(pressed, window);
}

// True means the key was consumed, even if nothing came of it, such as Enter with no focused key.
// On false NumPunctKeyProc tries the code as an arrow key.
bool CommonPanelKey(SoftKeyboard* kb, HWND window, int code, int switchCode, int* action) {
    *action = kActionNone;
    if (code == SCANCODE_ESCAPE) {
        SendMessage(window, WMSG_IME_HIDE, 0, 0);
    } else if (code == SCANCODE_ENTER) {
        // The click comes back to the keyboard as button messages, so the key's own action results
        // from those and action stays kActionNone here.
        if (const SoftKey* k = KeyAt(kb, FocusSlot(kb)))
            ClickKeyCentre(window, RECT{k->left, k->top, k->right, k->bottom});
    } else if (code == SCANCODE_NVR_SWITCH) {
        // The layout's switch key serves only as a condition; what is passed on is the panel key's
        // code, not switchCode.
        if (FindSoftKey(&kb->keys, switchCode)) {
            // The window picks the next keyboard of the cycle.
            kb->out.wParam = WPARAM(SCANCODE_NVR_SWITCH);
            *action = kb->out.action = kActionSwitch;
        }
    } else {
        return false;
    }
    return true;
}

bool LoadPicture(SoftPicture* picture, const char* name) {
    // Releases an earlier bitmap and clears tried, so that a record used again decodes its new
    // file.
    FreePicture(picture);
    picture->path = std::string(kPictureDir) + name;
    // Opened only to learn whether it can be read; the decoding waits for PictureBitmap. On
    // failure the emptied path keeps PictureBitmap from trying.
    FILE* file = OpenRegularFile(picture->path.c_str(), "rb");
    if (!file) {
        printf("Load image error.\n");
        picture->path.clear();
        return false;
    }
    fclose(file);
    return true;
}

const Bitmap* PictureBitmap(SoftPicture* picture) {
    if (!picture->tried && !picture->path.empty()) {
        // Set before decoding, so a file that cannot be decoded costs one attempt and one message,
        // not one at each paint.
        picture->tried = true;
        if (LoadBitmapFromFile(HDC_SCREEN, &picture->bitmap, picture->path.c_str()) != 0) {
            printf("Load image error.\n");
            // What a failed decode allocated goes with it.
            if (picture->bitmap.bits) UnloadBitmap(&picture->bitmap);
            picture->bitmap = Bitmap{};
        }
    }
    return picture->bitmap.bits ? &picture->bitmap : nullptr;
}

// Also works on a picture that was never decoded. Path and tried are reset too, so PictureBitmap
// returns null until LoadPicture is called again.
void FreePicture(SoftPicture* picture) {
    if (picture->bitmap.bits) UnloadBitmap(&picture->bitmap);
    *picture = SoftPicture{};
}

int InitSoftKeyWindow(SoftKeyWindow* kw, Layout layout, const char* charFail,
                      const char* funcFail) {
    // For PinYin the area starts at y = 36, so a point above it hits no key.
    kw->area =
        RECT{0, layout == kLayoutPinyin ? kPinyinKeyTop : 0, kKeyboardWidth, kKeyboardHeight};
    kw->keys.clear();
    // The keys are copied because each carries its own state. The kind becomes the low two bits of
    // flags, and later changes must leave these bits alone.
    for (const KeyData& k : LayoutKeys(layout)) {
        SoftKey key;
        static_cast<KeyData&>(key) = k;
        key.flags = k.kind;
        kw->keys.push_back(key);
    }
    if (!LoadPicture(&kw->charMask, "char_key_mask.png")) {
        printf("%s", charFail);
        return -1;
    }
    // Both masks or neither: a failure here gives back the first one. The keys then still have
    // null masks, and PaintSoftKey draws nothing for such keys.
    if (!LoadPicture(&kw->funcMask, "func_key_mask.png")) {
        printf("%s", funcFail);
        FreePicture(&kw->charMask);
        return -1;
    }
    // The masks are members of kw, so kw must stay at its address; a copied or moved record would
    // have keys pointing into the old one.
    for (SoftKey& k : kw->keys)
        k.mask = (k.flags & kKindMask) == kCharKey ? &kw->charMask : &kw->funcMask;
    return 0;
}

void FreeSoftKeyWindow(SoftKeyWindow* kw) {
    FreePicture(&kw->charMask);
    FreePicture(&kw->funcMask);
    kw->keys.clear();
}

// A miss, whether outside the area or in a gap between keys, gives null and index -1. The index
// pointer may be null.
SoftKey* HitTestSoftKey(SoftKeyWindow* kw, int x, int y, int* index) {
    if (index) *index = -1;
    if (!InRect(kw->area, x, y)) return nullptr;
    for (size_t i = 0; i < kw->keys.size(); ++i) {
        SoftKey& k = kw->keys[i];
        if (InRect(RECT{k.left, k.top, k.right, k.bottom}, x, y)) {
            if (index) *index = int(i);
            return &k;
        }
    }
    return nullptr;
}

// Codes are not unique, and the first match wins: on the punctuation keyboard '-' and '_' share
// 12, and '-' is found. The switch codes searched for occur once in a layout.
SoftKey* FindSoftKey(SoftKeyWindow* kw, int code) {
    for (SoftKey& k : kw->keys)
        if (k.code == code) return &k;
    return nullptr;
}

void EraseSoftKeyRect(HWND window, const RECT& rc) {
    RECT screen = rc;
    ClientToScreen(window, &screen.left, &screen.top);
    ClientToScreen(window, &screen.right, &screen.bottom);
    // The message carries a pointer to a local, so it has to be sent, not posted: the rectangle
    // must outlive its handling. It is in screen coordinates, as PaintKeyboardBackground takes it.
    SendMessage(window, WMSG_ERASE_BACKGROUND, 0, reinterpret_cast<LPARAM>(&screen));
}

// Callers change the flags first and then paint. Erasing restores the background, over which come
// the mask of a pressed key and the focus frame, so a key with neither flag shows the background
// alone.
void PaintSoftKey(const SoftKey* key, HWND window) {
    if (!key->mask) return;
    const Bitmap* mask = key->flags & kPressed ? PictureBitmap(key->mask) : nullptr;
    const RECT rc{key->left, key->top, key->right, key->bottom};
    EraseSoftKeyRect(window, rc);
    const HDC dc = GetClientDC(window);
    if (mask)
        FillBoxWithBitmapEx(dc, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, mask, 0);
    if (key->flags & kFocused) {
        SetDCAttr(dc, DC_ATTR_PEN_COLOR, WinElementColors[kFocusFrameColor]);
        // Right and bottom are exclusive, so one is taken off to keep the frame inside the key; a
        // key from 2 to 77 is framed up to x = 76.
        Rectangle2(dc, rc.left, rc.top, rc.right - 1, rc.bottom - 1);
    }
    ReleaseDC(dc);
}

void PaintKeyboardBackground(SoftKeyboard* kb, HWND window, HDC dc, const RECT* screenRect) {
    const Bitmap* picture = PictureBitmap(
        CapsState() == kCapsUpper && kb->hasCapsBackground ? &kb->capsBackground : &kb->background);
    if (!picture) return;
    // With dc 0 the function gets a client DC and releases it; a DC passed in stays the caller's
    // and keeps the narrowed clip.
    const bool own = dc == 0;
    if (own) dc = GetClientDC(window);
    if (screenRect) {
        RECT clip = *screenRect;
        ScreenToClient(window, &clip.left, &clip.top);
        ScreenToClient(window, &clip.right, &clip.bottom);
        ClipRectIntersect(dc, &clip);
    }
    RECT client{};
    GetClientRect(window, &client);
    // The picture is scaled to the whole client area and the clip selects the part shown. Filling
    // just the clip rectangle would squeeze the entire picture into it.
    FillBoxWithBitmapEx(dc, 0, 0, client.right - client.left, client.bottom - client.top, picture,
                        0);
    if (own) ReleaseDC(dc);
}

void SetKeyFocus(SoftKeyboard* kb, HWND window, int index) {
    int& slot = FocusSlot(kb);
    // The old key loses its flag and is repainted first, so at most one key shows the frame. An
    // index without a key, such as -1, just clears the focus.
    if (SoftKey* old = KeyAt(kb, slot)) {
        old->flags &= ~kFocused;
        PaintSoftKey(old, window);
    }
    SoftKey* key = KeyAt(kb, index);
    if (!key) {
        slot = -1;
        return;
    }
    slot = index;
    key->flags |= kFocused;
    PaintSoftKey(key, window);
}

void MoveKeyFocus(SoftKeyboard* kb, HWND window, int arrow) {
    const int f = FocusSlot(kb);
    const int last = int(kb->keys.keys.size()) - 1;
    // Without a focused key f is -1: right and down then start at key 0, up and left at the last
    // key, 23 on NUM. Otherwise the table's links decide.
    const SoftKey* k = KeyAt(kb, f);
    int to = f;
    switch (arrow) {
        case SCANCODE_CURSORBLOCKUP:
            to = k ? k->toUp : (f >= 1 ? f - 1 : last);
            break;
        case SCANCODE_CURSORBLOCKLEFT:
            to = k ? k->toLeft : (f > 0 ? f - 1 : last);
            break;
        case SCANCODE_CURSORBLOCKRIGHT:
        case SCANCODE_CURSORBLOCKDOWN:
            if (k)
                to = arrow == SCANCODE_CURSORBLOCKRIGHT ? k->toRight : k->toDown;
            else
                to = f < last ? f + 1 : 0;
            break;
        default:
            // Codes other than the four arrows leave the focus as it is.
            return;
    }
    SetKeyFocus(kb, window, to);
}

void TrackPointer(SoftKeyboard* kb, HWND window, int x, int y) {
    SharedState& s = Shared();
    int index = -1;
    HitTestSoftKey(&kb->keys, x, y, &index);
    const int previous = FocusSlot(kb);
    // The focus follows the pointer, and is dropped over a gap. Moves within one key repaint
    // nothing.
    if (index != previous) {
        SoftKey* old = KeyAt(kb, previous);
        // Sliding off a held backspace ends its repeat, otherwise it would go on deleting.
        if (old && (old->flags & kRepeating)) {
            old->flags &= ~kRepeating;
            SetAutoRepeatMessage(0, 0, 0, 0);
        }
        SetKeyFocus(kb, window, index);
    }
    if (!s.buttonHeld || index == s.pressedKey) return;
    // Dragging with the button held moves the press feedback along.
    if (SoftKey* left = KeyAt(kb, s.pressedKey)) {
        left->flags &= ~(kPressed | kRepeating);
        PaintSoftKey(left, window);
    }
    // This is -1 over a gap. The key reached is only shown pressed: dragging onto backspace
    // neither deletes nor starts a repeat, while dragging from '1' to '2' and letting go types
    // '2'.
    s.pressedKey = index;
    if (SoftKey* now = KeyAt(kb, index)) {
        now->flags |= kPressed;
        PaintSoftKey(now, window);
    }
}

void ReleaseKeysOnLeave(SoftKeyboard* kb, HWND window) {
    SharedState& s = Shared();
    if (SoftKey* k = KeyAt(kb, s.pressedKey)) {
        if (k->flags & kRepeating) SetAutoRepeatMessage(0, 0, 0, 0);
        k->flags &= ~(kPressed | kFocused | kRepeating);
        PaintSoftKey(k, window);
    }
    s.pressedKey = -1;
    // With this cleared NumPunctKeyProc ignores a later button up, so leaving the window with the
    // button down types nothing.
    s.buttonHeld = false;
    // The focused key may differ from the pressed one, so it is cleared separately.
    if (SoftKey* k = KeyAt(kb, FocusSlot(kb))) {
        k->flags &= ~(kPressed | kFocused);
        PaintSoftKey(k, window);
    }
    FocusSlot(kb) = -1;
}

void ClickKeyCentre(HWND window, const RECT& rc) {
    // For the NUM key '1' (2, 2, 77, 33) this gives x = 2 + 37 = 39 and y = 2 + 15 = 17.
    const int x = rc.left + (rc.right - rc.left) / 2;
    const int y = rc.top + (rc.bottom - rc.top) / 2;
    const LPARAM at = MAKELPARAM(x, y);
    SendNotifyMessage(window, WMSG_LBUTTON_DOWN, 0, at);
    SendNotifyMessage(window, WMSG_LBUTTON_UP, 0, at);
}

void ResetKeyboard(SoftKeyboard* kb) {
    // Only state bits are cleared; losing the kind bits would stop character keys from typing.
    // Nothing is repainted, and the shared focus and pressed indexes are left to
    // ResetKeyboardState.
    for (SoftKey& k : kb->keys.keys)
        k.flags &= ~(kPressed | kRepeating | kFocused);
    kb->out = KeyOutput{};
    if (kb->view) {
        kb->view->page[0] = 0;
        kb->view->count = 0;
        kb->view->flags = 0;
    }
    if (kb->stroke) kb->stroke->letters[0] = 0;
}

// Returns the action for the caller to carry out, with its details in kb->out. Only action is
// reset on entry, so the other fields may be left from an earlier message and count only for the
// actions that set them.
int NumPunctKeyProc(SoftKeyboard* kb, HWND window, int message, WPARAM wParam, LPARAM lParam) {
    if (!KeyboardData(window)) return kActionNone;
    SharedState& s = Shared();
    const int x = PointX(lParam), y = PointY(lParam);
    kb->out.action = kActionNone;
    switch (message) {
        case WMSG_LBUTTON_DOWN: {
            // Set even if no key is hit, so a drag from a gap onto a key shows that key pressed.
            s.buttonHeld = true;
            int index = -1;
            SoftKey* key = HitTestSoftKey(&kb->keys, x, y, &index);
            if (!key) return kActionNone;
            s.pressedKey = index;
            return PressKey(kb, window, key, wParam, lParam);
        }
        case WMSG_LBUTTON_UP: {
            // A button up without a button down seen here, or after the pointer left the window,
            // is ignored.
            if (!s.buttonHeld) return kActionNone;
            s.buttonHeld = false;
            SoftKey* key = HitTestSoftKey(&kb->keys, x, y, nullptr);
            // The key under the pointer acts first; DropPressedKey then releases the one the press
            // was shown on, if that is another.
            const int action = key ? ReleaseKey(kb, window, key) : kActionNone;
            DropPressedKey(kb, window, key);
            return action;
        }
        case WMSG_MOUSE_MOVE:
            TrackPointer(kb, window, x, y);
            return kActionNone;
        case WMSG_NC_MOUSE_MOVE:
            if (wParam == 1) ReleaseKeysOnLeave(kb, window);
            return kActionNone;
        case WMSG_KEY_DOWN: {
            const int code = int(wParam);
            // The panel's switch key needs the punctuation switch on NUM and the PinYin switch on
            // punctuation.
            const int next = kb->index == kLayoutNum ? kCodePunctSwitch : kCodePinyinSwitch;
            int action = kActionNone;
            if (!CommonPanelKey(kb, window, code, next, &action)) MoveKeyFocus(kb, window, code);
            return action;
        }
        default:
            return kActionNone;
    }
}

} // namespace skb
