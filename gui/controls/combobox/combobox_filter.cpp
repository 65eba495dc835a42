// The typing variants of the drop-down form: a filter field whose typing
// narrows the list, and a grid of characters typed into the field; both open
// the soft keyboard and keep their list clear of it.
#include <algorithm>
#include <cstring>

#include "base/display_model.h"
#include "gui/controls/combobox/combobox_internal.h"
#include "ov/ctrl/edit.h"
#include "ov/ctrl/listbox.h"
#include "ov/ime.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/window.h"

namespace {

// The soft keyboard's status kind that picks its keyboard.
constexpr int kImeStatusKeyboard = 7;
// The soft keyboard takes this much below the field.
constexpr int kKeyboardRoom = 180;
constexpr int kKeyboardGap = 2;
// A list moved beside or beneath the keyboard is this wide.
constexpr int kSideListWidth = 304;
constexpr int kFilterSideRoom = 120;
constexpr int kFilterSideRoomAux = 100;
constexpr int kGridSideRoom = 128;

struct Screen {
    int x0, y0, y1; // the combo box's client area: left, top, bottom
    int sw, sh;
};

Screen ScreenOf(HWND window) {
    RECT rc{};
    GetClientRect(window, &rc);
    Screen sc{};
    int x = 0, y = 0, b = rc.bottom - rc.top;
    ClientToScreen(window, &x, &y);
    int bx = 0;
    ClientToScreen(window, &bx, &b);
    sc.x0 = x;
    sc.y0 = y;
    sc.y1 = b;
    GetScreenExtentEx(CurrentDisplayIndex, &sc.sw, &sc.sh);
    return sc;
}

int Width(const RECT& r) {
    return r.right - r.left;
}

int Height(const RECT& r) {
    return r.bottom - r.top;
}

// A list `width` wide starting at the control's left, kept on the screen.
int KeptLeft(const Screen& sc, int width) {
    return std::min(sc.x0, sc.sw - width) - sc.x0;
}

void Move(const ComboState* s, int left, int top, int width, int height) {
    MoveWindow(s->list, left, top, width, height, FALSE);
}

void PlaceFilter(HWND window, ComboState* s, const Screen& sc, bool onField) {
    const RECT& d = s->drop;
    if (!onField) {
        Move(s, d.left, d.top, Width(d), Height(d));
        return;
    }
    const int cw = sc.sw > 0 ? Width(d) : 0;
    RECT client{};
    GetClientRect(window, &client);
    const int w = Width(client);
    const int side = ComboOnAuxOutput() ? kFilterSideRoomAux : kFilterSideRoom;
    (void)cw;
    if (w - kSideListWidth >= side) {
        Move(s, kSideListWidth, d.top, w - kSideListWidth, Height(d));
        return;
    }
    const int item = ComboItemHeight(window);
    const int rows = (item + kKeyboardRoom) / item;
    const int height = std::max(Height(d) - rows * item, 2 * item);
    const int left = KeptLeft(sc, kSideListWidth);
    const int dropTop = sc.y0 + d.top; // the drop rectangle's top on the screen
    const bool roomBelow = sc.sh >= sc.y1 + kKeyboardRoom + kKeyboardGap + height;
    const bool roomAbove = sc.y0 - kKeyboardRoom - kKeyboardGap - height >= 0;
    int top;
    if (!roomBelow && roomAbove)
        top = sc.y0 - kKeyboardRoom - kKeyboardGap - height;
    else if (!roomBelow)
        top = sc.y1 + kKeyboardGap;
    else if (sc.sh >= dropTop + kKeyboardRoom + height + 2 * item)
        top = dropTop + kKeyboardRoom;
    else
        top = sc.y0 - kKeyboardGap - height;
    Move(s, left, top - sc.y0, kSideListWidth, height);
}

void PlaceGrid(HWND window, ComboState* s, const Screen& sc) {
    const RECT& d = s->drop;
    RECT client{};
    GetClientRect(window, &client);
    const int w = Width(client);
    if (w - kSideListWidth >= kGridSideRoom) {
        Move(s, d.left + kSideListWidth, d.top, std::min(Width(d), w - kSideListWidth), Height(d));
        return;
    }
    const int height = Height(d);
    const int left = KeptLeft(sc, kSideListWidth);
    const int dropTop = sc.y0 + d.top;
    int top;
    if (sc.sh < sc.y1 + kKeyboardRoom + kKeyboardGap)
        top = sc.y1 + kKeyboardGap + height <= sc.sh
                  ? sc.y1 + kKeyboardGap
                  : sc.y0 - kKeyboardRoom - kKeyboardGap - height;
    else
        top =
            height < sc.y0 - kKeyboardGap ? sc.y0 - kKeyboardGap - height : dropTop + kKeyboardRoom;
    Move(s, left, top - sc.y0, kSideListWidth, height);
}

} // namespace

bool ComboIsFilter(HWND window) {
    return ComboMode(window) == COMBO_MODE_DROPDOWN &&
           (GetWindowExStyle(window) & COMBO_EX_FILTER) != 0;
}

bool ComboIsGrid(HWND window) {
    return (GetWindowStyle(window) & COMBO_STYLE_GRID) != 0;
}

void ComboPlaceFilterList(HWND window, ComboState* s, bool onField) {
    if (!s->list) return;
    const bool grid = ComboIsGrid(window);
    if (!grid) ComboFilterShowAll(s);
    const Screen sc = ScreenOf(window);
    const bool fitsBelow = sc.sh >= sc.y1 + kKeyboardRoom + kKeyboardGap;
    // Only a list already on the side the room asks for is moved.
    if (!((!fitsBelow && s->drop.bottom < 1) || (fitsBelow && s->drop.top > 0))) return;
    if (grid)
        PlaceGrid(window, s, sc);
    else
        PlaceFilter(window, s, sc, onField);
}

void ComboOpenSoftKeyboard(HWND window, ComboState* s, LPARAM pressAt) {
    const HWND keyboard = GetSoftKeyboardWindow();
    if (keyboard && keyboard != HWND_INVALID) {
        SendMessage(keyboard, WMSG_SET_IME_STATUS, kImeStatusKeyboard, 0);
        SendMessage(s->edit, WMSG_OPEN_IME, reinterpret_cast<WPARAM>(window), 1);
    }
    if (ComboIsGrid(window)) {
        if (s->list) SendMessage(s->list, LISTBOX_SET_CUR_SEL, 0, 0);
    } else {
        // The field is typed into afresh; its text comes back on a cancel.
        s->filterText.fill('\0');
        SendMessage(s->edit, WMSG_GET_TEXT, s->filterText.size() - 1,
                    reinterpret_cast<LPARAM>(s->filterText.data()));
        s->filterText.back() = '\0';
        s->filterSaved = true;
        SendMessage(s->edit, WMSG_SET_TEXT, 0, reinterpret_cast<LPARAM>(""));
    }
    SendMessage(s->edit, WMSG_LBUTTON_DOWN, 0, pressAt);
    SendMessage(s->edit, WMSG_LBUTTON_UP, 0, pressAt);
}

void ComboCloseSoftKeyboard(const ComboState* s) {
    SendMessage(s->edit, WMSG_OPEN_IME, 0, 0);
}

void ComboFilterShowAll(const ComboState* s) {
    if (s->list) SendMessage(s->list, LISTBOX_FILTER, 0, reinterpret_cast<LPARAM>(""));
}

void ComboFilterCancel(HWND window, ComboState* s) {
    if (!ComboIsFilter(window) || ComboIsGrid(window)) return;
    if (s->filterSaved) {
        SendMessage(s->edit, WMSG_SET_TEXT, 0, reinterpret_cast<LPARAM>(s->filterText.data()));
        s->filterSaved = false;
    }
    ComboFilterShowAll(s);
}

void ComboFilterTyped(HWND window, ComboState* s) {
    std::array<char, kComboFilterBytes> text{};
    SendMessage(s->edit, WMSG_GET_TEXT, text.size() - 1, reinterpret_cast<LPARAM>(text.data()));
    text.back() = '\0';
    SendMessage(s->list, LISTBOX_FILTER, 0, reinterpret_cast<LPARAM>(text.data()));
    (void)window;
}
