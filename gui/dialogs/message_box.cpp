// MessageBox: a text, an optional system icon and up to three buttons in a
// modal dialog sized from the measured text, the box's procedure (buttons,
// letter keys, close order), the message-box-open flag, and the bell.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <vector>

#include "base/display_model.h"
#include "gui/dialogs/dialogs.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/static.h"
#include "ov/dc.h"
#include "ov/fixstr.h"
#include "ov/font.h"
#include "ov/input.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/resource.h"
#include "ov/sysres.h"
#include "ov/text.h"
#include "ov/window.h"

namespace {

// Shows a text with up to three buttons as a modal dialog and returns the id of the button that
// ended it. MessageBox works from the inside out: it picks the buttons, measures the text, derives
// the window size, fills a control template, places the box and runs it with MessageBoxProc.
// Letter keys, button commands and close requests meet in Finish, which undoes what
// WMSG_INIT_DIALOG did to the open flag and the menu frame. Those two pieces of state are shared
// by the whole process, so the flag is atomic and the frame list has a lock.
std::atomic<int> g_msgBoxOpen{0};

// Menu frames a box disabled, by box: each box re-enables only what it
// disabled itself, so nested boxes do not undo each other's state.
std::mutex g_framesLock;
// The box comes first in a pair and the frame it disabled second.
std::vector<std::pair<HWND, HWND>> g_disabledFrames;

struct ButtonSpec {
    int id;
    const char* key;
};

constexpr ButtonSpec kOk = {MSGBOX_RESULT_OK, "OK"};
constexpr ButtonSpec kCancel = {MSGBOX_RESULT_CANCEL, "Cancel"};
// Differs from kCancel in its caption only; the caller still receives MSGBOX_RESULT_CANCEL.
constexpr ButtonSpec kPrevious = {MSGBOX_RESULT_CANCEL, "Previous"};
constexpr ButtonSpec kAbort = {MSGBOX_RESULT_ABORT, "Abort"};
constexpr ButtonSpec kRetry = {MSGBOX_RESULT_RETRY, "Retry"};
constexpr ButtonSpec kIgnore = {MSGBOX_RESULT_IGNORE, "Ignore"};
constexpr ButtonSpec kYes = {MSGBOX_RESULT_YES, "Yes"};
constexpr ButtonSpec kNo = {MSGBOX_RESULT_NO, "No"};

constexpr DWORD kButtonStyle = WSTYLE_VISIBLE | WSTYLE_TABSTOP | BUTTON_STYLE_AUTOSIZE;
constexpr DWORD kFirstButtonStyle = kButtonStyle | WSTYLE_GROUP;
constexpr DWORD kTextStyle = WSTYLE_VISIBLE | WSTYLE_GROUP | WSTYLE_TABSTOP;
constexpr DWORD kIconStyle = kTextStyle | STATIC_TYPE_ICON;
constexpr DWORD kBoxStyle =
    WSTYLE_MODAL_HOSTED | WSTYLE_CAPTION | WSTYLE_EXTRA_CAPTION | WSTYLE_BORDER;
constexpr DWORD kBoxExStyle = WEXSTYLE_NO_CLOSE_BOX;
constexpr int kIconSize = 32;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 26;
constexpr int kButtonPitch = 90;
constexpr int kButtonGapAbove = 20;
constexpr int kSideMargin = 10;
constexpr int kMinTextWidth = 320;
constexpr int kMetricBorder = 2;
constexpr int kMetricCaptionY = 5;
constexpr const char* kDefaultTitle = "Orvelle";
// DTF_CALCRECT makes the call compute the rectangle without drawing, which is why measuring on the
// screen DC leaves no trace on the display.
constexpr UINT kMeasureFormat = DTF_CALCRECT | DTF_WORDBREAK | DTF_EXPANDTABS;

// Returns how many entries of out were filled, in left-to-right order; the first one also starts
// the tab group. An unlisted button set gives 0 and leaves out as it was. The Previous flag
// matters only for the sets that have a Cancel button.
int ButtonsOf(DWORD style, ButtonSpec out[3]) {
    const ButtonSpec& cancel = (style & MSGBOX_PREVIOUS_FOR_CANCEL) ? kPrevious : kCancel;
    switch (style & MSGBOX_BUTTONS_MASK) {
        case MSGBOX_OK:
            out[0] = kOk;
            return 1;
        case MSGBOX_OK_CANCEL:
            out[0] = kOk;
            out[1] = cancel;
            return 2;
        case MSGBOX_YES_NO:
            out[0] = kYes;
            out[1] = kNo;
            return 2;
        case MSGBOX_RETRY_CANCEL:
            out[0] = kRetry;
            out[1] = cancel;
            return 2;
        case MSGBOX_ABORT_RETRY_IGNORE:
            out[0] = kAbort;
            out[1] = kRetry;
            out[2] = kIgnore;
            return 3;
        case MSGBOX_YES_NO_CANCEL:
            out[0] = kYes;
            out[1] = kNo;
            out[2] = cancel;
            return 3;
        default:
            return 0;
    }
}

// A button's caption: the "commons" control named by the system text.
const char* ButtonCaption(const char* key) {
    // The key passes through GetSysText, so the control looked up depends on the system text and
    // not on the English word itself. A missing control or caption gives an empty string, never
    // null. The text is not copied and still belongs to the resource.
    ControlResource* res = nullptr;
    if (!GetControlResource("commons", GetSysText(key), &res) || !res || !res->caption) return "";
    return res->caption;
}

// MeasureText and the text control both ask this, so the text is measured with the same alignment
// it is shown with.
bool IsRtl() {
    return SystemInfo.language == 31 || SystemInfo.language == 56;
}

bool OnMainOutput() {
    return !IsAuxOutput(CurrentDisplayIndex);
}

// Aux outputs are narrower: three quarters of the main width, less a margin.
int OutputWidth(int width) {
    // A main width of 320 becomes 230 on an aux output.
    return OnMainOutput() ? width : width * 3 / 4 - 10;
}

// The push buttons take the height of their bar picture (they autosize), so
// the row is as tall as the taller of that and the nominal height.
int ButtonRowHeight() {
    const Bitmap* bar = GetStockBitmap("pushbutton", -1, -1);
    return bar ? std::max(kButtonHeight, static_cast<int>(bar->height)) : kButtonHeight;
}

// The caption the box gets: as tall as its picture, as the window manager
// draws it, or the caption metric without one.
int CaptionHeight() {
    // A picture with a zero width or height counts as none, so the metric is used instead of a
    // caption without height.
    const Bitmap* strip =
        GetStockBitmap((kBoxStyle & WSTYLE_EXTRA_CAPTION) ? "winextra_caption" : "caption", -1, -1);
    return strip && strip->width && strip->height ? static_cast<int>(strip->height)
                                                  : GetSystemElementMetric(kMetricCaptionY);
}

// The slots are tried in the order given, and the first one holding a font wins; null means that
// none of them does.
LogFont* FirstFont(std::initializer_list<int> slots) {
    for (int s : slots)
        if (g_SysLogFont[s]) return g_SysLogFont[s];
    return nullptr;
}

// The text's rectangle wrapped at width in the display's control font.
RECT MeasureText(const char* text, int width) {
    LogFont* font = nullptr;
    const int display = CurrentDisplayIndex;
    // On a display that is neither main nor aux, font stays null and the text is measured in
    // whatever font the screen DC has at the time.
    if (display == MainDisplayIndex)
        font = FirstFont({SYSFONT_CONTROL, SYSFONT_WINDOW, SYSFONT_DEFAULT});
    else if (display == AuxDisplayIndex)
        font = FirstFont({SYSFONT_AUX, SYSFONT_WINDOW, SYSFONT_DEFAULT});
    LogFont* previous = nullptr;
    if (font) {
        previous = SelectFont(HDC_SCREEN, font);
        SetDCAttr(HDC_SCREEN, DC_ATTR_TEXT_COLOR, GetDCAttr(HDC_SCREEN, DC_ATTR_TEXT_COLOR));
    }
    const LogFont* heightFont = g_SysLogFont[OnMainOutput() ? SYSFONT_DEFAULT : SYSFONT_AUX];
    // Starts one font line high; DrawTextEx2 then adjusts the rectangle to the wrapped text, and
    // that adjusted rectangle is the result.
    RECT rc = {0, 0, width, heightFont ? heightFont->size : 0};
    DrawTextEx2(HDC_SCREEN, text ? text : "", -1, &rc, 0,
                kMeasureFormat | (IsRtl() ? DTF_RIGHT : 0u), nullptr);
    // The shared screen DC goes back to the font it had.
    if (previous) SelectFont(HDC_SCREEN, previous);
    return rc;
}

// The reference area is the current display, or the owner's rectangle when the style asks for it
// and the owner still exists. Centred on a display 800 wide, a box of 400 gets x = 200; relative
// to an owner spanning 100 to 500, a box of 200 gets x = 200 as well. An unlisted position value
// gives 0, 0.
POINT Place(DWORD style, HWND owner, int width, int height) {
    RECT ref = {0, 0, 0, 0};
    GetScreenExtentEx(CurrentDisplayIndex, &ref.right, &ref.bottom);
    if ((style & MSGBOX_RELATIVE_TO_OWNER) && IsWindow(owner)) GetWindowRect(owner, &ref);
    POINT p = {0, 0};
    switch (style & MSGBOX_POS_MASK) {
        case MSGBOX_POS_CENTER:
            p = {ref.left + (ref.right - width - ref.left) / 2,
                 ref.top + (ref.bottom - height - ref.top) / 2};
            break;
        case MSGBOX_POS_TOP_LEFT:
            p = {ref.left, ref.top};
            break;
        case MSGBOX_POS_BOTTOM_LEFT:
            p = {ref.left, ref.bottom - height};
            break;
        case MSGBOX_POS_TOP_RIGHT:
            p = {ref.right - width, ref.top};
            break;
        case MSGBOX_POS_BOTTOM_RIGHT:
            p = {ref.right - width, ref.bottom - height};
            break;
        default:
            break;
    }
    // A box placed against its owner can reach past the screen, so it is pulled back by its right
    // and bottom edges: with a screen edge at 800, a box 300 wide at 600 moves to 500.
    if (p.x + width > g_rcScr.right) p.x = g_rcScr.right - width;
    if (p.y + height > g_rcScr.bottom) p.y = g_rcScr.bottom - height;
    return p;
}

// The menu frame behind the box: the host of the window that hosts the box.
HWND MenuFrameOf(HWND box) {
    // Two steps up the hosting chain, both of which must arrive at a main window; a box with no
    // such chain has no frame to disable.
    const HWND host = GetHosting(box);
    if (!IsMainWindow(host)) return 0;
    const HWND frame = GetHosting(host);
    if (!IsMainWindow(frame) || !(GetWindowExStyle(frame) & WEXSTYLE_MENU_FRAME)) return 0;
    return frame;
}

// A frame that is already disabled is not recorded. If another box or other code disabled it,
// closing this box leaves it disabled, and whoever disabled it remains responsible for enabling
// it.
void DisableMenuFrame(HWND box) {
    const HWND frame = MenuFrameOf(box);
    if (!frame || !IsWindowEnabled(frame)) return;
    EnableWindow(frame, 0);
    std::lock_guard guard(g_framesLock);
    g_disabledFrames.emplace_back(box, frame);
}

void EnableMenuFrame(HWND box) {
    HWND frame = 0;
    {
        // The lock covers the list only and is released before EnableWindow runs. That call enters
        // the window manager, and std::mutex cannot be taken twice by one thread should it lead
        // back here.
        std::lock_guard guard(g_framesLock);
        for (auto it = g_disabledFrames.begin(); it != g_disabledFrames.end(); ++it) {
            if (it->first == box) {
                frame = it->second;
                g_disabledFrames.erase(it);
                break;
            }
        }
    }
    // Covers both a box that recorded nothing, where frame is still 0, and a frame that was
    // destroyed while the box was open.
    if (IsMainWindow(frame)) EnableWindow(frame, 1);
}

// The character, command and close branches of MessageBoxProc all end here. The frame is enabled
// before EndDialog, so it can take input again by the time MessageBox returns; a new way of
// closing the box has to come through here or the frame stays disabled.
void Finish(HWND box, int id) {
    SetMsgBoxState(0);
    EnableMenuFrame(box);
    EndDialog(box, id);
}

// OK and Cancel have no letter. The result says nothing about whether the box has that button, so
// the caller must check with HasItem: "a" gives the Abort id even in a Yes/No box.
int LetterId(WPARAM ch) {
    switch (ch) {
        case 'A':
        case 'a':
            return MSGBOX_RESULT_ABORT;
        case 'R':
        case 'r':
            return MSGBOX_RESULT_RETRY;
        case 'I':
        case 'i':
            return MSGBOX_RESULT_IGNORE;
        case 'Y':
        case 'y':
            return MSGBOX_RESULT_YES;
        case 'N':
        case 'n':
            return MSGBOX_RESULT_NO;
        default:
            return 0;
    }
}

// MessageBox lists the buttons from left to right ahead of the icon and the text, so the first
// push button found is normally the leftmost one, and it receives the starting focus.
HWND FirstPushButton(HWND box) {
    for (HWND c = GetNextChild(box, 0); c != HWND_NULL && c != HWND_INVALID;
         c = GetNextChild(box, c))
        if (DialogCodeOf(c) & DLG_CODE_PUSH) return c;
    return 0;
}

bool HasItem(HWND box, int id) {
    return IsWindow(GetDlgItem(box, id)) != 0;
}

LRESULT MessageBoxProc(HWND box, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_INIT_DIALOG: {
            const HWND button = FirstPushButton(box);
            DisableMenuFrame(box);
            if (button) SetFocusChild(button);
            EndControlEditMode();
            SetMsgBoxState(1);
            // Keeps the value that came with the message; MessageBox passes the style as that
            // parameter.
            SetWindowAdditionalData(box, static_cast<uintptr_t>(lParam));
            return 0;
        }
        case WMSG_CHAR:
            // A second byte that is not zero marks a character of more than one byte, whose low
            // byte could look like a letter. Plain "y", 0x79, passes the test and presses Yes if
            // the box has it.
            if (((wParam >> 8) & 0xFF) == 0) {
                const int id = LetterId(wParam & 0xFF);
                if (id && HasItem(box, id)) {
                    Finish(box, id);
                    return 0;
                }
            }
            break;
        case WMSG_COMMAND:
            // The range test is on the whole wParam, so a command carrying something in its upper
            // bits falls through to DialogDefaultProc. HasItem then keeps out an id in the range
            // that this box does not show.
            if (wParam >= MSGBOX_RESULT_OK && wParam <= MSGBOX_RESULT_NO &&
                HasItem(box, static_cast<int>(wParam))) {
                Finish(box, static_cast<int>(wParam));
                return 0;
            }
            break;
        case WMSG_CLOSE:
            // The order goes from the most harmless answer to the plain one, and the first button
            // present wins. Retry/Cancel closes as Cancel, Abort/Retry/Ignore as Ignore, Yes/No as
            // No, and a box with a lone OK as OK.
            for (int id :
                 {MSGBOX_RESULT_CANCEL, MSGBOX_RESULT_IGNORE, MSGBOX_RESULT_NO, MSGBOX_RESULT_OK}) {
                if (HasItem(box, id)) {
                    Finish(box, id);
                    return 0;
                }
            }
            return 0;
        case WMSG_NC_LBUTTON_DBLCLK:
            // A double click on the caption would close the window: not a box.
            return 0;
        default:
            break;
    }
    return DialogDefaultProc(box, message, wParam, lParam);
}

} // namespace

extern "C" int GetMsgBoxState(void) {
    return g_msgBoxOpen.load();
}

// Stores the value as given and returns that new value, not the previous one. It is a flag and not
// a count of open boxes.
extern "C" int SetMsgBoxState(int value) {
    g_msgBoxOpen.store(value);
    return value;
}

extern "C" int MessageBox(HWND owner, const char* text, const char* title, DWORD style) {
    // Asked from a paint handler: shown after EndPaint, answered now as a box
    // whose loop ended without a button, so no question reads as agreed.
    if (DeferBoxWhilePainting(owner, text, title, style)) return MSGBOX_RESULT_CANCEL;
    ButtonSpec buttons[3] = {};
    const int n = ButtonsOf(style, buttons);
    // One, two or three buttons reserve 80, 180 or 280. With no buttons the value is -20, which
    // the larger text width below always overrides.
    const int rowWidth = n > 0 ? 100 * n - 20 : -20;
    const bool hasIcon = (style & MSGBOX_ICON_MASK) != 0;
    const int icon = hasIcon ? kIconSize : 0;

    // Three buttons need 300, still under kMinTextWidth, so the text is wrapped at 320 on the main
    // output and at 230 on an aux one.
    const int available = OutputWidth(std::max(rowWidth + 20, kMinTextWidth));
    const RECT measured = MeasureText(text, available);
    const int textWidth = OutputWidth(std::max<int>(measured.right, kMinTextWidth)) - measured.left;
    const int textHeight = measured.bottom - measured.top;
    const int border = GetSystemElementMetric(kMetricBorder);
    const int captionY = CaptionHeight();
    // The 40 is 20 on either side of the text. With an icon, a border of 2 and a text width of 320
    // the box is 320 + 4 + 40 + 32 = 396 wide. On an aux output the row of three buttons can be
    // the wider part, hence the maximum.
    const int width = std::max(rowWidth, textWidth) + 2 * border + 40 + icon;
    // Icon and text stand side by side, so the taller one decides where the button row begins.
    const int body = std::max(icon, textHeight);
    // The buttons keep the margin of the sides below them, whatever their
    // height: 20 above, 10 below.
    const int height =
        body + 2 * border + kButtonGapAbove + ButtonRowHeight() + kSideMargin + captionY;

    // Five is the most that can be needed: three buttons, the icon and the text. Adding another
    // control means raising this number.
    ControlTemplate controls[5] = {};
    int count = 0;
    // In a box 396 wide, two buttons start at (396 - 180) / 2 = 108, and the second follows at
    // 198.
    const int firstX = (width - rowWidth) >> 1;
    for (int i = 0; i < n; ++i) {
        controls[count++] = ControlTemplate{"button",
                                            i == 0 ? kFirstButtonStyle : kButtonStyle,
                                            firstX + i * kButtonPitch,
                                            body + kButtonGapAbove,
                                            kButtonWidth,
                                            kButtonHeight,
                                            buttons[i].id,
                                            ButtonCaption(buttons[i].key),
                                            0,
                                            0};
    }
    if (hasIcon) {
        const unsigned which = (style & MSGBOX_ICON_MASK) >> 4;
        // The icon bits sit above the low four, so a masked value of 0x20 selects slot 2. The
        // bound keeps the index within slots 0 to 4; a larger value gives a control without an
        // image.
        const HICON image = which <= 4 ? LargeSystemIcon[which] : 0;
        controls[count++] = ControlTemplate{"static",
                                            kIconStyle,
                                            kSideMargin,
                                            kSideMargin,
                                            kIconSize,
                                            kIconSize,
                                            0,
                                            "Hello",
                                            static_cast<uintptr_t>(image),
                                            WEXSTYLE_TRANSPARENT};
    }
    // The text starts at x = 20, or at 52 beside an icon. Its id is 0, like the icon's, so neither
    // can be taken for a button. A null text is shown as empty, matching what MeasureText
    // measured.
    controls[count++] = ControlTemplate{"static",  kTextStyle | (IsRtl() ? STATIC_TYPE_RIGHT : 0u),
                                        icon + 20, kSideMargin,
                                        textWidth, textHeight,
                                        0,         text ? text : "",
                                        0,         WEXSTYLE_TRANSPARENT};

    const POINT at = Place(style, owner, width, height);
    DialogTemplate t = {};
    t.dwStyle = kBoxStyle;
    t.dwExStyle = kBoxExStyle;
    t.x = at.x;
    t.y = at.y;
    t.w = width;
    t.h = height;
    t.caption = title ? title : kDefaultTitle;
    t.controlnr = count;
    t.controls = controls;
    // The template and its control array live on this stack frame. That works because the call is
    // modal and comes back only when the box has ended, with the id given to EndDialog as its
    // result.
    return DialogBoxIndirectParam(&t, owner, MessageBoxProc, static_cast<LPARAM>(style));
}

// Character 7 is the ASCII bell. The flush sends it out at once instead of leaving it in the
// stdout buffer; the result is 0 on success and EOF on failure.
extern "C" int Ping(void) {
    fputc(7, stdout);
    return fflush(stdout);
}

extern "C" void MessageBeep(void) {
    Ping();
}
