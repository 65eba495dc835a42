// Child lookup and navigation of dialogs and pages, and the small text,
// number and check calls on a child found by id.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "gui/dialogs/dialogs.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/message.h"
#include "ov/window.h"

namespace {

// Finds and walks the child controls of a window, and reads or changes one child's text, number or
// check mark by id. The calls that take an id resolve it through ItemOf, which turns whatever is
// not a window into 0, and then talk to the control by message; no state is kept between calls.
// The two navigation calls take a fresh list of the children and give it to WalkWrapping with
// their own test of what qualifies. DialogCodeOf asks a control what kind it is, and the group
// walk, the default button search and CheckDlgButton rest on that answer.
constexpr int kNumberTextMax = 100;

// The handles are collected before a caller sends messages to the children, so a control that
// answers by changing the child list cannot upset the loop. A window that does not exist gives an
// empty list.
std::vector<HWND> ChildrenOf(HWND window) {
    std::vector<HWND> out;
    if (!IsWindow(window)) return out;
    for (HWND c = GetNextChild(window, 0); c != HWND_NULL && c != HWND_INVALID;
         c = GetNextChild(window, c))
        out.push_back(c);
    return out;
}

// WSTYLE_GROUP is not looked at, so a group walk can reach every visible, enabled child that is
// not static. A handle that died since the list was made is rejected, because its dialog code has
// the static bit set too.
bool IsGroupCandidate(HWND c) {
    const DWORD style = GetWindowStyle(c);
    return (style & WSTYLE_VISIBLE) && !(style & WSTYLE_DISABLED) &&
           !(DialogCodeOf(c) & DLG_CODE_STATIC);
}

bool IsTabStop(HWND c) {
    const DWORD style = GetWindowStyle(c);
    return (style & WSTYLE_TABSTOP) && (style & WSTYLE_VISIBLE) && !(style & WSTYLE_DISABLED);
}

// A control of 0 or one that is no direct child gives -1, which the callers treat as "no starting
// point".
int IndexOf(const std::vector<HWND>& children, HWND control) {
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i] == control) return static_cast<int>(i);
    return -1;
}

// Searches after (before) start, then from the first (last) child round to
// start itself; 0 when nothing qualifies.
template <class Pred>
HWND WalkWrapping(const std::vector<HWND>& children, int start, bool previous, Pred ok) {
    // With four children and start 1, forward tries 2, 3, 0, 1 and backward tries 0, 3, 2, 1. A
    // start of -1 going forward, or n going backward, covers the whole list in the first loop and
    // leaves the second nothing to do.
    const int n = static_cast<int>(children.size());
    if (previous) {
        for (int i = start - 1; i >= 0; --i)
            if (ok(children[i])) return children[i];
        for (int i = n - 1; i >= 0 && i >= start; --i)
            if (ok(children[i])) return children[i];
    } else {
        for (int i = start + 1; i < n; ++i)
            if (ok(children[i])) return children[i];
        for (int i = 0; i < n && i <= start; ++i)
            if (ok(children[i])) return children[i];
    }
    return 0;
}

HWND ItemOf(HWND window, intptr_t id) {
    const HWND c = GetDlgItem(window, id);
    return IsWindow(c) ? c : 0;
}

} // namespace

DWORD DialogCodeOf(HWND control) {
    // A test for a wanted bit therefore passes on a dead handle, so callers must check the window
    // first, as SetDefaultId does.
    if (!IsWindow(control)) return 0xFFFFFFFFu;
    return static_cast<DWORD>(SendMessage(control, WMSG_GET_DLG_CODE, 0, 0));
}

extern "C" LRESULT SendDlgItemMessage(HWND window, intptr_t id, int message, WPARAM wParam,
                                      LPARAM lParam) {
    const HWND c = ItemOf(window, id);
    // The same -1 reaches callers of IsDlgButtonChecked when the id names no control.
    if (!c) return -1;
    return SendMessage(c, message, wParam, lParam);
}

extern "C" HWND GetDlgDefPushButton(HWND dialog) {
    for (HWND c : ChildrenOf(dialog))
        if (DialogCodeOf(c) & DLG_CODE_DEF_PUSH) return c;
    return 0;
}

extern "C" HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
    const std::vector<HWND> children = ChildrenOf(dialog);
    if (children.empty()) return 0;
    int start = IndexOf(children, control);
    // Without a control the walk starts at the first (last) child itself.
    if (start < 0) start = previous ? static_cast<int>(children.size()) : -1;
    // The starting control is tried last, so it comes back itself when it is the sole candidate;
    // MoveFocus checks for that.
    return WalkWrapping(children, start, previous != 0, IsGroupCandidate);
}

// Unlike the group walk, this gives back the control passed in when there is no other tab stop,
// when the dialog has no children, or when the control is not one of them. Only a control of 0
// starts the search from the end of the list.
extern "C" HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    const std::vector<HWND> children = ChildrenOf(dialog);
    if (children.empty()) return control;
    const int start = IndexOf(children, control);
    if (start < 0) {
        if (control) return control;
        return WalkWrapping(children, previous ? static_cast<int>(children.size()) : -1,
                            previous != 0, IsTabStop);
    }
    const HWND found = WalkWrapping(children, start, previous != 0,
                                    [&](HWND c) { return c != control && IsTabStop(c); });
    return found ? found : control;
}

// When the id names no control the buffer is left untouched, so a caller must not read it after a
// 0 unless it was filled beforehand.
extern "C" int GetDlgItemText(HWND window, intptr_t id, char* buffer, int size) {
    const HWND c = ItemOf(window, id);
    if (!c) return 0;
    return static_cast<int>(
        SendMessage(c, WMSG_GET_TEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

// The caller owns the returned block and releases it with free. Null has three causes that length
// tells apart: -1 for no control, 0 for an empty text, and a positive length when the allocation
// failed.
extern "C" char* GetDlgItemText2(HWND window, intptr_t id, int* length) {
    const HWND c = ItemOf(window, id);
    if (!c) {
        if (length) *length = -1;
        return nullptr;
    }
    const int n = static_cast<int>(SendMessage(c, WMSG_GET_TEXT_LENGTH, 0, 0));
    if (length) *length = n;
    if (n <= 0) return nullptr;
    // One byte more than the length, zeroed: a text of 5 takes 6 bytes and text[5] ends it.
    auto* text = static_cast<char*>(calloc(static_cast<size_t>(n) + 1, 1));
    if (!text) return nullptr;
    SendMessage(c, WMSG_GET_TEXT, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(text));
    text[n] = '\0';
    return text;
}

extern "C" BOOL SetDlgItemText(HWND window, intptr_t id, const char* text) {
    const HWND c = ItemOf(window, id);
    if (!c) return 0;
    return SendMessage(c, WMSG_SET_TEXT, 0, reinterpret_cast<LPARAM>(text)) == 0 ? 1 : 0;
}

extern "C" long GetDlgItemInt(HWND window, intptr_t id, BOOL* ok, BOOL isUnsigned) {
    // Cleared first, so each early return below reports failure and a returned 0 can be told from
    // a real zero.
    if (ok) *ok = 0;
    char text[kNumberTextMax + 1] = {};
    const HWND c = ItemOf(window, id);
    if (!c) return 0;
    if (SendMessage(c, WMSG_GET_TEXT, kNumberTextMax, reinterpret_cast<LPARAM>(text)) == 0)
        return 0;
    text[kNumberTextMax] = '\0';
    char* end = nullptr;
    // strtol and strtoul set errno on overflow but do not clear it on success, so an old ERANGE
    // would reject a good number.
    errno = 0;
    // Base 0 lets the prefix choose: "0x1F" gives 31 and "010" gives 8. Text after the number is
    // accepted, so "12ab" gives 12.
    const long value =
        isUnsigned ? static_cast<long>(strtoul(text, &end, 0)) : strtol(text, &end, 0);
    if (end == text || errno == ERANGE) return 0;
    if (ok) *ok = 1;
    return value;
}

extern "C" BOOL SetDlgItemInt(HWND window, intptr_t id, long value, BOOL isSigned) {
    char text[kNumberTextMax + 1];
    if (isSigned)
        snprintf(text, sizeof text, "%ld", value);
    else
        snprintf(text, sizeof text, "%u", static_cast<unsigned>(value));
    return SetDlgItemText(window, id, text);
}

extern "C" void CheckDlgButton(HWND window, intptr_t id, int state) {
    const HWND c = ItemOf(window, id);
    if (!c) return;
    const DWORD code = DialogCodeOf(c);
    // A two-state control gets any non-zero state as 1, while a three-state one gets the number
    // unchanged. Other kinds of control are left alone.
    if (code & DLG_CODE_CHECK)
        SendMessage(c, BUTTON_SET_CHECK, state ? 1 : 0, 0);
    else if (code & DLG_CODE_3STATE)
        SendMessage(c, BUTTON_SET_CHECK, static_cast<WPARAM>(state), 0);
}

extern "C" void CheckRadioButton(HWND window, intptr_t, intptr_t, intptr_t id) {
    // Radio buttons have no group logic: only the named one is checked.
    SendDlgItemMessage(window, id, BUTTON_SET_CHECK, 1, 0);
}

extern "C" int IsDlgButtonChecked(HWND window, intptr_t id) {
    return static_cast<int>(SendDlgItemMessage(window, id, BUTTON_GET_CHECK, 0, 0));
}
