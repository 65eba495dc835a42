// Window attributes: styles, application words, colours, fonts, cursors,
// procedures, captions and texts, rectangles and coordinate conversions.
#include <cstdio>

#include "gui/kernel/window_attributes.h"
#include "ov/fixstr.h"
#include "ov/font.h"
#include "ov/message.h"
#include "ov/paint.h"

namespace {

// Valid and not the desktop.
WindowRecord* Record(HWND h) {
    if (!IsValidWindowHandle(h) || IsDesktopHandle(h)) return nullptr;
    return WindowFromHandle(h);
}

// A field of a window record; T{} for an invalid window or the desktop.
template <typename T> T Field(HWND window, T WindowRecord::*field) {
    const WindowRecord* w = Record(window);
    // A zero result does not tell an invalid window from a field that holds zero.
    return w ? w->*field : T{};
}

// Stores a field and answers the old value (T{} when nothing was stored).
template <typename T> T Exchange(HWND window, T WindowRecord::*field, T value) {
    WindowRecord* w = Record(window);
    if (!w) return T{};
    const T old = w->*field;
    w->*field = value;
    return old;
}

// Sets (include) or clears style bits in a style word. The style is read by
// other threads (the desktop's hit testing, a sender asking whether a window
// shows), so on its atomic word |= and &= are atomic or/and.
template <typename Word>
BOOL ChangeBits(HWND window, Word WindowRecord::*word, DWORD bits, bool include) {
    WindowRecord* w = Record(window);
    if (!w) return 0;
    if (include)
        w->*word |= bits;
    else
        w->*word &= ~bits;
    return 1;
}

// Accepts a null record, so callers can pass the result of Record without a check of their own.
bool IsMainOrControl(const WindowRecord* w) {
    return w && (w->kind == kKindMainWindow || w->kind == kKindControl);
}

// Adds (sign 1) or subtracts (sign -1) the window's client or window origin
// and the client origin of every ancestor: a control's rectangles lie in its
// parent's client area, so that is what places them on the screen.
void MoveByOrigins(HWND window, int* x, int* y, int sign, bool clientOrigin) {
    const WindowRecord* w = Record(window);
    if (!w || !x || !y) return;
    // The choice between client and window origin concerns this window alone; ancestors always add
    // their client origin. With a parent client area at (100, 50) and a control's client area at
    // (10, 20), the client point (5, 5) becomes (115, 75), and sign -1 leads back. For an invalid
    // window, the desktop or a null pointer the coordinates stay as they are.
    const RECT& own = clientOrigin ? w->client : w->window;
    *x += sign * own.left;
    *y += sign * own.top;
    for (const WindowRecord* a = w->parent; a; a = a->parent) {
        *x += sign * a->client.left;
        *y += sign * a->client.top;
    }
}

} // namespace

// ---- Styles.

extern "C" DWORD GetWindowStyle(HWND window) {
    const WindowRecord* w = Record(window);
    // Read with an explicit load because the style is atomic and Field, which returns the member
    // by its own type, cannot copy it. The extended style is a plain word and does go through
    // Field.
    return w ? w->style.load() : 0;
}

extern "C" BOOL IncludeWindowStyle(HWND window, DWORD bits) {
    return ChangeBits(window, &WindowRecord::style, bits, true);
}

extern "C" BOOL ExcludeWindowStyle(HWND window, DWORD bits) {
    return ChangeBits(window, &WindowRecord::style, bits, false);
}

extern "C" DWORD GetWindowExStyle(HWND window) {
    return Field(window, &WindowRecord::exStyle);
}

extern "C" BOOL IncludeWindowExStyle(HWND window, DWORD bits) {
    return ChangeBits(window, &WindowRecord::exStyle, bits, true);
}

extern "C" BOOL ExcludeWindowExStyle(HWND window, DWORD bits) {
    return ChangeBits(window, &WindowRecord::exStyle, bits, false);
}

// Replaces the whole word, where the include and exclude calls touch only the given bits; bits the
// caller wants to keep must be part of exStyle.
extern "C" BOOL SetWindowExStyle(HWND window, DWORD exStyle) {
    WindowRecord* w = Record(window);
    if (!IsMainOrControl(w)) return 0;
    w->exStyle = exStyle;
    return 1;
}

// Looks at the window's own bit alone: a control in a disabled parent still counts as enabled.
// IsWindowVisible, in contrast, asks the parents too.
extern "C" BOOL IsWindowEnabled(HWND window) {
    const WindowRecord* w = Record(window);
    return w && !(w->style & WSTYLE_DISABLED) ? 1 : 0;
}

extern "C" BOOL IsWindowVisible(HWND window) {
    const WindowRecord* w = Record(window);
    if (!IsMainOrControl(w)) return 0;
    // Climbs from a control through its parents and stops after the first window that is not a
    // control. A control with its visible bit set inside a hidden main window gives 0; whatever
    // parent the main window has is not asked.
    for (; w; w = w->kind == kKindControl ? w->parent : nullptr)
        if (!(w->style & WSTYLE_VISIBLE)) return 0;
    return 1;
}

// ---- Application words and colours.

extern "C" uintptr_t GetWindowAdditionalData(HWND window) {
    return Field(window, &WindowRecord::addData);
}

extern "C" uintptr_t SetWindowAdditionalData(HWND window, uintptr_t value) {
    return Exchange(window, &WindowRecord::addData, value);
}

extern "C" uintptr_t GetWindowAdditionalData2(HWND window) {
    return Field(window, &WindowRecord::addData2);
}

extern "C" uintptr_t SetWindowAdditionalData2(HWND window, uintptr_t value) {
    return Exchange(window, &WindowRecord::addData2, value);
}

extern "C" DWORD GetWindowBkColor(HWND window) {
    return Field(window, &WindowRecord::bkPixel);
}

extern "C" DWORD SetWindowBkColor(HWND window, DWORD pixel) {
    // Stores the pixel without a repaint, so the new colour shows only when the window is next
    // drawn. SetControlBkColor asks for the repaint itself.
    return Exchange(window, &WindowRecord::bkPixel, pixel);
}

// These two take any window record, the desktop included.
extern "C" DWORD GetControlBkColor(HWND window) {
    return IsValidWindowHandle(window) ? WindowFromHandle(window)->bkPixel : 0;
}

extern "C" DWORD SetControlBkColor(HWND window, DWORD pixel) {
    if (!IsValidWindowHandle(window)) return 0;
    WindowRecord* w = WindowFromHandle(window);
    const DWORD old = w->bkPixel;
    w->bkPixel = pixel;
    // Comes after the store, so that painting caused by it finds the new colour. The null
    // rectangle means the whole client area and TRUE asks for the background to be erased.
    InvalidateRect(window, nullptr, TRUE);
    return old;
}

// ---- Fonts, cursors, procedures.

extern "C" LogFont* GetWindowFont(HWND window) {
    return Field(window, &WindowRecord::font);
}

extern "C" LogFont* SetWindowFont(HWND window, LogFont* font) {
    WindowRecord* w = Record(window);
    if (!w) return nullptr;
    // Null selects the system's window font, so the messages below carry that font and not null.
    if (!font) font = g_SysLogFont[SYSFONT_WINDOW];
    // The window is asked first, while its old font is still in place. Any answer but 0 refuses
    // the change, and the call returns null with the font untouched.
    if (SendMessage(window, WMSG_FONT_CHANGING, 0, reinterpret_cast<LPARAM>(font)) != 0)
        return nullptr;
    // The old font goes back to the caller and is not freed here. The changed message follows the
    // store, so its handler already reads the new font from the record.
    LogFont* old = w->font;
    w->font = font;
    SendNotifyMessage(window, WMSG_FONT_CHANGED, 0, reinterpret_cast<LPARAM>(font));
    return old;
}

extern "C" HCURSOR GetWindowCursor(HWND window) {
    return Field(window, &WindowRecord::cursor);
}

extern "C" HCURSOR SetWindowCursor(HWND window, HCURSOR cursor) {
    WindowRecord* w = Record(window);
    if (!w) return 0;
    // A main window's cursor is changed by the desktop on request, and its answer is returned. A
    // control's cursor is swapped directly in its record; other kinds are left alone with 0.
    if (w->kind == kKindMainWindow)
        return static_cast<HCURSOR>(
            SendMessage(__ov_hwnd_desktop, WMSG_SET_WINDOW_CURSOR, window, cursor));
    if (w->kind != kKindControl) return 0;
    const HCURSOR old = w->cursor;
    w->cursor = cursor;
    return old;
}

extern "C" WNDPROC GetWindowCallbackProc(HWND window) {
    return Field(window, &WindowRecord::proc);
}

extern "C" WNDPROC SetWindowCallbackProc(HWND window, WNDPROC proc) {
    WindowRecord* w = Record(window);
    if (!w) return nullptr;
    const WNDPROC old = w->proc;
    // A null procedure changes nothing, so the call then serves to read the current one. A window
    // is never left without a procedure by this call.
    if (proc) w->proc = proc;
    return old;
}

void SetWindowStateBitmaps(HWND window, Bitmap* foreground, Bitmap* background, int state) {
    WindowRecord* w = Record(window);
    // States run from 1 to 3 and are stored at state - 1; any other number is ignored without a
    // message.
    if (!w || state < 1 || state > 3) return;
    // Sizes are compared only when both bitmaps are given. Equal sizes pass, while a 20 by 20
    // foreground on a 20 by 18 background is refused and the earlier pair stays.
    if (foreground && background &&
        (background->width < foreground->width || background->height < foreground->height)) {
        fputs("Error: Background bitmap cannot smaller than forceground bitmap!\n", stderr);
        return;
    }
    // State 1 needs a foreground; states 2 and 3 may be stored with both pointers null.
    if (state == 1 && !foreground) {
        fputs("Error: Normal forceground bitmap cannot be NULL!\n", stderr);
        return;
    }
    // Only the pointers are kept, so both bitmaps must outlive their use by the window.
    w->stateBitmaps[state - 1] = WindowStateBitmaps{foreground, background};
}

HWND GetDlgItem(HWND window, intptr_t id) {
    const WindowRecord* w = Record(window);
    if (!w) return 0;
    // Searches the direct children only, not their own children, and answers the first match, so
    // with duplicate ids the earlier sibling wins. The cast is needed because the sibling link
    // belongs to the control record.
    for (const WindowRecord* c = w->firstChild; c;
         c = static_cast<const ControlRecord*>(c)->nextSibling)
        if (c->id == id) return HandleOf(c);
    return 0;
}

BOOL GetWindowStateBitmaps(HWND window, int state, Bitmap** foreground, Bitmap** background) {
    // Cleared before any check, so a failed call leaves null and not old contents. Either pointer
    // may be null if the caller does not want that bitmap. A result of 1 means a valid window and
    // state, and the bitmaps can still be null.
    if (foreground) *foreground = nullptr;
    if (background) *background = nullptr;
    const WindowRecord* w = Record(window);
    if (!w || state < 1 || state > 3) return 0;
    if (foreground) *foreground = w->stateBitmaps[state - 1].foreground;
    if (background) *background = w->stateBitmaps[state - 1].background;
    return 1;
}

// ---- Caption and text.

extern "C" const char* GetWindowCaption(HWND window) {
    // Answers the record's own string and not a copy. For a control, the next SetWindowCaption
    // with a text frees it, so the pointer must not be kept across that call.
    return Field(window, &WindowRecord::caption);
}

extern "C" BOOL SetWindowCaption(HWND window, const char* text) {
    WindowRecord* w = Record(window);
    if (!w) return 0;
    // A main window gets the caption as a text message, so its procedure decides what happens. A
    // control's caption is replaced in the record with no message sent.
    if (w->kind == kKindMainWindow) return SetWindowText(window, text);
    if (w->kind != kKindControl) return 0;
    // Null counts as success but keeps the present caption; an empty string is the way to blank
    // it.
    if (!text) return 1;
    // Copied before the old caption is freed: a failed copy leaves the caption intact, and text
    // may even be the current caption itself.
    char* copy = FixStrDup(text);
    if (!copy) return 0;
    FreeFixStr(w->caption);
    w->caption = copy;
    return 1;
}

extern "C" int GetWindowTextLength(HWND window) {
    // -1 marks an invalid window or the desktop; otherwise the number is whatever the window's
    // procedure answers.
    if (!Record(window)) return -1;
    return static_cast<int>(SendMessage(window, WMSG_GET_TEXT_LENGTH, 0, 0));
}

extern "C" int GetWindowText(HWND window, char* buffer, int length) {
    if (!Record(window)) return -1;
    // The buffer and its length go to the window's procedure unchanged, so filling the buffer and
    // keeping to the length is that procedure's task.
    return static_cast<int>(SendMessage(window, WMSG_GET_TEXT, static_cast<WPARAM>(length),
                                        reinterpret_cast<LPARAM>(buffer)));
}

extern "C" BOOL SetWindowText(HWND window, const char* text) {
    if (!Record(window)) return 0;
    // The message answers 0 for success, which is turned round here into 1; any other answer
    // becomes 0.
    return SendMessage(window, WMSG_SET_TEXT, 0, reinterpret_cast<LPARAM>(text)) == 0 ? 1 : 0;
}

// ---- Geometry and coordinates.

extern "C" BOOL GetWindowRect(HWND window, RECT* rc) {
    // The desktop is refused here, though GetClientRect accepts it. For a control the rectangle is
    // relative to the parent's client area; WindowToScreen on (0, 0) gives the screen position.
    const WindowRecord* w = Record(window);
    if (!w || !rc) return 0;
    *rc = w->window;
    return 1;
}

extern "C" BOOL GetClientRect(HWND window, RECT* rc) {
    if (!IsValidWindowHandle(window) || !rc) return 0;
    if (IsDesktopHandle(window)) {
        *rc = g_rcScr;
        return 1;
    }
    const WindowRecord* w = WindowFromHandle(window);
    *rc = RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
    return 1;
}

extern "C" void ScreenToClient(HWND window, int* x, int* y) {
    MoveByOrigins(window, x, y, -1, true);
}

extern "C" void ClientToScreen(HWND window, int* x, int* y) {
    MoveByOrigins(window, x, y, 1, true);
}

// Measures from the window rectangle's corner, so the result differs from ScreenToClient by the
// distance between the window and client origins.
extern "C" void ScreenToWindow(HWND window, int* x, int* y) {
    MoveByOrigins(window, x, y, -1, false);
}

extern "C" void WindowToScreen(HWND window, int* x, int* y) {
    MoveByOrigins(window, x, y, 1, false);
}

// ---- The caret record, which the caret calls above the kernel own.

extern "C" CaretRecord* GetWindowCaret(HWND window) {
    return Field(window, &WindowRecord::caret);
}

extern "C" CaretRecord* SetWindowCaret(HWND window, CaretRecord* caret) {
    // The record holds just the pointer. The old caret is handed back and not freed, so the caller
    // has to deal with it; null detaches the caret.
    return Exchange(window, &WindowRecord::caret, caret);
}
