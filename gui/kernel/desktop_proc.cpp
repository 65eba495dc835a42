// The desktop thread and the desktop window procedure: everything that more
// than one thread shares about windows runs here, one message at a time.
#include "gui/kernel/desktop.h"

#include <strings.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "gui/kernel/class_registry.h"
#include "base/config.h"
#include "gui/kernel/desktop_ops.h"
#include "gui/kernel/desktop_zorder.h"
#include "gui/kernel/display_state.h"
#include "gui/kernel/message_queue.h"
#include "gui/kernel/message_trace.h"
#include "gui/kernel/popup_stack.h"
#include "gui/kernel/window_drag.h"
#include "base/thread_util.h"
#include "gui/kernel/timer.h"
#include "gui/kernel/window_manager_services.h"
#include "gui/kernel/app_services.h"
#include "ov/bitmap.h"
#include "ov/dc.h"
#include "ov/fixstr.h"
#include "ov/rect.h"
#include "ov/video.h"
#include "gui/kernel/default_proc.h"
#include "ov/paint.h"
#include "gui/kernel/input_routing.h"
#include "gui/kernel/system_resources.h"

MainWindowRecord DesktopWindow;
ServiceWindows g_serviceWindows = {0, HWND_INVALID, HWND_INVALID, HWND_INVALID};
DesktopInputState g_inputState;
MsgHook g_keyHook;
MsgHook g_mouseHook;
DesktopIdleState g_idle;

extern "C" {
HWND __ov_hwnd_desktop = 0;
}

namespace {

char g_desktopCaption[] = "THE DESKTOP WINDOW";

struct DesktopThread {
    pthread_t thread{};
    bool running = false;
    // Set by the shut-down: the desktop quits as soon as its lists are empty.
    std::atomic<bool> quitRequested{false};
    bool quitDone = false;
    // Set up by StartDesktopThread itself (not by the toolkit's start-up).
    bool ownsZOrderState = false;
} g_thread;

// How long the shut-down waits for the last main window to go, then for a
// forced quit to be taken.
constexpr int kQuitGraceMs = 3000;
constexpr int kForcedQuitMs = 2000;

struct ImeState {
    uint8_t status1 = 0;
    uint8_t status2 = 0;
    ImeTargetInfo target{};
} g_ime;

struct CaretBlink {
    HWND window = 0;
    int blinkTime = 500;
    int counter = 0;
} g_caret;

struct Background {
    HDC dc = HDC_INVALID;
    Bitmap picture{};
    bool loaded = false;
    int x = 0;
    int y = 0;
} g_background;

int64_t Now() {
    return static_cast<int64_t>(time(nullptr));
}

int IdleHook(HWND, HWND, int, WPARAM, LPARAM) {
    NoteUserInput(Now());
    return 0;
}

bool ListsEmpty() {
    ZOrderInfo* current = CurrentDisplayZOrder();
    return TopMostZOrder.first == nullptr && (!current || current->first == nullptr);
}

void ReleaseDesktopResources() {
    if (g_background.dc != HDC_INVALID) DeletePrivateDC(g_background.dc);
    g_background.dc = HDC_INVALID;
    if (g_background.loaded) UnloadBitmap(&g_background.picture);
    g_background.loaded = false;
}

int DesktopQuit() {
    if (!ListsEmpty()) return 0;
    if (!g_thread.quitDone) {
        ReleaseDesktopResources();
        g_thread.quitDone = true;
        PostQuitMessage(HandleOf(&DesktopWindow));
    }
    return 1;
}

// Background picture position codes; -1 for no picture.
int PositionCode(const char* word) {
    static const char* const kWords[] = {"center",     "upleft",      "downleft",
                                         "upright",    "downright",   "upcenter",
                                         "downcenter", "vcenterleft", "vcenterright"};
    for (int i = 0; i < 9; ++i)
        if (strcmp(word, kWords[i]) == 0) return i;
    return -1;
}

void DesktopStart() {
    local_SysText = SysText;
    // Without a screen (the toolkit's pieces run on their own) there is nothing to draw on.
    if (ScreenSurface) g_background.dc = CreatePrivateDC(HandleOf(&DesktopWindow));
    char position[21] = "center";
    if (GetOvEtcValue("bgpicture", "position", position, sizeof position) != 0)
        strcpy(position, "center");
    const int code = PositionCode(position);
    if (code < 0) return;
    char file[129];
    if (GetOvEtcValue("bgpicture", "file", file, sizeof file) != 0) return;
    if (LoadBitmapFromFile(g_background.dc, &g_background.picture, file) != 0) return;
    g_background.loaded = true;
    const int w = static_cast<int>(g_background.picture.width);
    const int h = static_cast<int>(g_background.picture.height);
    const int W = g_rcScr.right, H = g_rcScr.bottom;
    switch (code) {
        case 0:
        case 5:
        case 6:
            g_background.x = (W - w) >> 1;
            break;
        case 3:
        case 4:
        case 8:
            g_background.x = W - w;
            break;
        default:
            g_background.x = 0;
            break;
    }
    switch (code) {
        case 0:
        case 7:
        case 8:
            g_background.y = (H - h) >> 1;
            break;
        case 2:
        case 4:
        case 6:
            g_background.y = H - h;
            break;
        default:
            g_background.y = 0;
            break;
    }
}

// Screen-area repaint; wParam top << 16 | left, lParam bottom << 16 | right.
void RepaintScreenArea(WPARAM wParam, LPARAM lParam) {
    RECT rc = {static_cast<int>(wParam & 0xFFFF), static_cast<int>((wParam >> 16) & 0xFFFF),
               static_cast<int>(lParam & 0xFFFF), static_cast<int>((lParam >> 16) & 0xFFFF)};
    const bool whole = rc.top == rc.bottom || rc.left == rc.right;
    CloseTrackedPopupMenus();
    DesktopWindowProc(HandleOf(&DesktopWindow), WMSG_ERASE_DESKTOP, 0,
                      whole ? 0 : reinterpret_cast<LPARAM>(&rc));
    for (ZOrderInfo* list : {&TopMostZOrder, CurrentDisplayZOrder()}) {
        if (!list) continue;
        for (ZOrderNode* node = list->first; node; node = node->next) {
            WindowRecord* w = WindowFromHandle(node->window);
            if (w->kind == kKindControl || !IsVisibleWindow(w)) continue;
            if (whole) {
                if (w->proc) w->proc(node->window, WMSG_NC_PAINT, 0, 0);
                InvalidateRect(node->window, nullptr, TRUE);
                continue;
            }
            RECT part;
            if (IntersectRect(&part, &w->window, &rc)) RepaintScreenPart(w, part);
        }
    }
}

void TimerTick() {
    FireDueTimers();
    g_caret.counter += 100;
    const HWND caret = g_caret.window;
    if (!IsValidWindowHandle(caret)) return;
    const HWND main = HandleOf(WindowFromHandle(caret)->mainWindow);
    if (main != GetActiveMainWindow(CurrentDisplayIndex) || g_caret.counter < g_caret.blinkTime)
        return;
    const char* cls = GetClassName(caret);
    if (cls && strcasecmp(cls, "listview") == 0) return;
    PostMessage(caret, WMSG_CARET_BLINK, 0, 0);
    g_caret.counter = 0;
}

bool IsPlainMainWindow(HWND h) {
    return IsValidWindowHandle(h) && !IsDesktopHandle(h) &&
           WindowFromHandle(h)->kind == kKindMainWindow;
}

int RegisterSlot(HWND* slot, HWND window) {
    if (!IsPlainMainWindow(window) || *slot != HWND_INVALID) return -1;
    *slot = window;
    return 0;
}

int UnregisterSlot(HWND* slot, HWND window) {
    if (*slot == HWND_INVALID || window != *slot) return -1;
    *slot = HWND_INVALID;
    return 0;
}

int SetImeStatus(int code, LPARAM value) {
    const HWND sk = g_serviceWindows.softKeyboard;
    if (!sk) return -17;
    if (code == 0) return 0;
    if (code == 1) {
        g_ime.status1 = static_cast<uint8_t>(value);
        SendNotifyMessage(sk, value == 1 ? WMSG_IME_SHOW : WMSG_IME_HIDE, 0, 0);
        return 0;
    }
    if (code == 2) {
        g_ime.status2 = static_cast<uint8_t>(value);
        return 0;
    }
    if (code == 3 || code == 4 || (code >= 6 && code <= 32))
        return SendMessage(sk, WMSG_SET_IME_STATUS, static_cast<WPARAM>(code), value);
    return -13;
}

int GetImeStatus(int code) {
    const HWND sk = g_serviceWindows.softKeyboard;
    if (!sk) return code == 0 ? 0 : -17;
    if (code == 0) return 1;
    if (code == 1) return g_ime.status1;
    if (code == 2) return g_ime.status2;
    if (code >= 3 && code <= 32)
        return SendMessage(sk, WMSG_GET_IME_STATUS, static_cast<WPARAM>(code), 0);
    return -13;
}

int Broadcast(const MessageRecord* record) {
    if (!record) return 0;
    int posts = 0;
    auto postAll = [&](ZOrderInfo* list) {
        if (!list) return;
        for (ZOrderNode* node = list->first; node; node = node->next)
            if (WindowFromHandle(node->window)->kind != kKindControl &&
                PostMessage(node->window, record->message, record->wParam, record->lParam) == 0)
                posts++;
    };
    postAll(&TopMostZOrder);
    postAll(CurrentDisplayZOrder());
    if (CurrentDisplayIndex == MainDisplayIndex) postAll(&AuxZOrder);
    return posts;
}

MsgHookFunc SwapHook(MsgHook* hook, WPARAM window, LPARAM function) {
    const MsgHookFunc old = hook->hook;
    hook->window = static_cast<HWND>(window);
    hook->hook = reinterpret_cast<MsgHookFunc>(function);
    return old;
}

// Handle results: the whole value is the answer; senders that pass an address
// in lParam also get it stored there.
LRESULT HandleResult(LPARAM out, HWND value) {
    if (out) *reinterpret_cast<HWND*>(out) = value;
    return static_cast<LRESULT>(value);
}

LRESULT ZOrderMessage(int message, WPARAM wParam, LPARAM lParam) {
    EndRunningDrag();
    switch (message) {
        case WMSG_ADD_MAIN_WINDOW:
        case WMSG_REMOVE_MAIN_WINDOW:
        case WMSG_RAISE_MAIN_WINDOW:
        case WMSG_SHOW_MAIN_WINDOW:
        case WMSG_HIDE_MAIN_WINDOW:
        case WMSG_ADD_MIRROR_WINDOW:
        case WMSG_SHOW_LAYERED_CONTROL:
        case WMSG_HIDE_LAYERED_CONTROL:
            CloseTrackedPopupMenus();
            break;
        default:
            break;
    }
    const HWND window = static_cast<HWND>(wParam);
    // Handle checks cost nothing for live records and keep a stray handle out.
    const bool live = IsValidWindowHandle(window) && !IsDesktopHandle(window);
    WindowRecord* w = live ? WindowFromHandle(window) : nullptr;
    switch (message) {
        case WMSG_ADD_MAIN_WINDOW:
        case WMSG_ADD_MIRROR_WINDOW:
            if (!w || w->kind != kKindMainWindow || !lParam) return 0;
            return static_cast<int>(EnterMainWindow(w, reinterpret_cast<ZOrderNode*>(lParam),
                                                    message == WMSG_ADD_MIRROR_WINDOW));
        case WMSG_REMOVE_MAIN_WINDOW: {
            if (!w) return 0;
            const HWND active = RemoveMainWindow(w);
            if (g_thread.quitRequested) DesktopQuit();
            return HandleResult(lParam, active);
        }
        case WMSG_RAISE_MAIN_WINDOW:
            if (w && !(w->exStyle & WEXSTYLE_OVER_PREVIEW)) RaiseWindow(w, 3, 0);
            return 0;
        case WMSG_SET_ACTIVE_MAIN:
            if (window && !live) return 0;
            return HandleResult(lParam, ActivateMainWindow(window, false));
        case WMSG_GET_ACTIVE_MAIN:
            return HandleResult(lParam, GetActiveMainWindow(CurrentDisplayIndex));
        case WMSG_SHOW_MAIN_WINDOW:
            return w ? HandleResult(lParam, ShowMainWindow(w)) : 0;
        case WMSG_HIDE_MAIN_WINDOW: {
            if (!w) return 0;
            const HWND active = HideWindowInZOrder(w, true);
            ForgetWindowInput(window);
            return HandleResult(lParam, active);
        }
        case WMSG_SET_CAPTURE:
            return HandleResult(lParam, SetCaptureWindow(window));
        case WMSG_GET_CAPTURE:
            return HandleResult(lParam, g_inputState.capture);
        case WMSG_END_POPUP_MENU:
        case WMSG_TRACK_POPUP_MENU:
        case WMSG_CLOSE_POPUP_MENUS:
            return HandlePopupMenuMessage(message, wParam, lParam);
        case WMSG_START_DRAG:
        case WMSG_CANCEL_DRAG:
            return HandleDragMessage(message, wParam, lParam);
        case WMSG_CARET_ON:
            g_caret.window = window;
            g_caret.blinkTime = live ? ControlServices().caret_blink_time(window) : 500;
            return 0;
        case WMSG_CARET_OFF:
            g_caret.window = 0;
            return 0;
        case WMSG_MOVE_WINDOW:
        case WMSG_SCROLL_MAIN_WINDOW:
        case WMSG_ENABLE_MAIN_WINDOW:
        case WMSG_IS_MAIN_WINDOW_ENABLED:
        case WMSG_SET_WINDOW_CURSOR:
        case WMSG_GET_NEXT_MAIN_WINDOW:
        case WMSG_SHOW_LAYERED_CONTROL:
        case WMSG_HIDE_LAYERED_CONTROL:
            return DesktopWindowOperation(message, wParam, lParam);
        default:
            return 0;
    }
}

} // namespace

// ---- Input state shared with the routing.

HWND SetCaptureWindow(HWND window) {
    const HWND old = g_inputState.capture;
    g_inputState.capture = window;
    g_inputState.mouseOwner = IsValidWindowHandle(window) && !IsDesktopHandle(window)
                                  ? HandleOf(WindowFromHandle(window)->mainWindow)
                                  : 0;
    g_inputState.hover = 0;
    g_inputState.buttonsHeld = 0;
    return old;
}

void ForgetWindowInput(HWND window) {
    if (g_inputState.capture == window) g_inputState.capture = 0;
    g_inputState.mouseOwner = 0;
    g_inputState.hover = 0;
    g_inputState.buttonsHeld = 0;
    if (IsValidWindowHandle(window)) WindowFromHandle(window)->hoverChild = nullptr;
    ForgetCaretOf(window);
    ResetHoverTracking(window);
}

void ForgetCaretOf(HWND window) {
    if (g_caret.window == window) g_caret.window = 0;
}

// ---- Idle logic.

int MenuTimeoutSeconds(int code) {
    static const int kSeconds[] = {60, 120, 300, 600, 1200, 1800};
    return code >= 1 && code <= 6 ? kSeconds[code - 1] : -1;
}

void RunIdleBookkeeping(int64_t now) {
    const int code = SettingsMenuTimeoutCode(DisplaySettings, CurrentDisplayIndex);
    const int t = MenuTimeoutSeconds(code);
    const int64_t menuLimit = t < 0 ? 0 : t + 1;
    auto guard = [now](int64_t& stamp, int64_t limit) {
        if (now < stamp || now - stamp > limit) stamp = now;
    };
    guard(g_idle.menuStamp, menuLimit);
    guard(g_idle.stamp20, 21);
    guard(g_idle.stamp300, 301);

    if (!g_idle.idle20 && now - g_idle.stamp20 > 20) {
        g_idle.idle20 = true;
        const int display =
            CurrentDisplayIndex == MainDisplayIndex ? MainDisplayIndex : AuxDisplayIndex;
        PostMessage(GetActiveMainWindow(display), WMSG_IDLE_20S, static_cast<WPARAM>(display), 0);
        const int other = display == MainDisplayIndex ? AuxDisplayIndex : MainDisplayIndex;
        const HWND otherActive = GetActiveMainWindow(other);
        if (otherActive && otherActive == GetPreviewWindow(other))
            PostMessage(otherActive, WMSG_IDLE_20S, static_cast<WPARAM>(other), 0);
    }
    if (!g_idle.menusClosed && code != 0 && code != 0xFFFF && t >= 0 &&
        now - g_idle.menuStamp > t) {
        // Without a busy cursor 13 nothing can block the time-out.
        const HCURSOR busy = GetSystemCursor(13);
        if (!busy || GetCurrentCursor() != busy) {
            CloseMenusOnIdle();
            SetCursorEx(GetSystemCursor(0), 0);
            g_idle.menusClosed = true;
        }
    }
    if (!g_idle.idle300 && now - g_idle.stamp300 > 300) g_idle.idle300 = true;
}

void NoteUserInput(int64_t now) {
    g_idle.menuStamp = g_idle.stamp20 = g_idle.stamp300 = now;
    if (g_idle.menusClosed) {
        if (AppServices().get_preview_mode(CurrentDisplayIndex) == 11) {
            AppServices().set_preview_mode(CurrentDisplayIndex, 0);
            PostMessage(GetPreviewWindow(CurrentDisplayIndex), WMSG_IDLE_WAKE, 0, 0);
        }
        const int other = OtherDisplayIndex();
        if (AppServices().get_preview_mode(other) == 11) {
            PostMessage(FindPreviewWindowOfOtherDisplay(CurrentDisplayIndex), WMSG_IDLE_WAKE, 0, 0);
            AppServices().set_preview_mode(other, 0);
        }
        g_idle.menusClosed = false;
    }
    g_idle.idle20 = false;
    g_idle.idle300 = false;
}

namespace {

bool SpareWindowVisibleOn(int display) {
    const HWND spare = g_serviceWindows.spare;
    return IsValidWindowHandle(spare) && IsVisibleWindow(WindowFromHandle(spare)) &&
           GetWindowDisplay(spare) == display;
}

bool OtherDisplayConsidered() {
    if (CurrentDisplayIndex != MainDisplayIndex && AuxDisplayIndex != MainDisplayIndex) return true;
    return HasTwoGuiOutputs() != 0;
}

void FillOtherDisplay(int other) {
    const HWND preview = FindPreviewWindowOfOtherDisplay(CurrentDisplayIndex);
    int w = 0, h = 0;
    if (IsValidWindowHandle(preview)) {
        const RECT& rc = WindowFromHandle(preview)->window;
        w = rc.right - rc.left;
        h = rc.bottom - rc.top;
    }
    SetDCAttr(HDC_SCREEN, DC_ATTR_BRUSH_COLOR, SysPixelIndex[0]);
    FillBoxByVoIdx(HDC_SCREEN, 0, 0, w, h, other);
}

// The live-view window of the current display becomes its active window.
void ReturnToLiveView(bool invalidate) {
    const HWND preview = GetPreviewWindow(CurrentDisplayIndex);
    if (invalidate) InvalidateRect(preview, nullptr, TRUE);
    // The desktop stands in when there is no live view; it is never an active window.
    if (IsPlainMainWindow(preview)) SetActiveMainWindow(CurrentDisplayIndex, preview);
}

} // namespace

void CloseMenusOnIdle() {
    DisplayReadyFlag = 0;
    const int current = CurrentDisplayIndex;
    const int other = OtherDisplayIndex();
    const bool otherTakesPart = OtherDisplayConsidered() && !SpareWindowVisibleOn(other) &&
                                AppServices().get_idle_close_flag(other);
    const bool currentTakesPart =
        !SpareWindowVisibleOn(current) && AppServices().get_idle_close_flag(current);
    if (currentTakesPart) {
        const bool selecting = AppServices().get_preview_mode(current) == 2;
        SendMessage(__ov_hwnd_desktop, WMSG_CLOSE_ALL, 0, 0);
        ReturnToLiveView(!selecting);
        AppServices().refresh_display_context(current);
    }
    if (otherTakesPart) {
        FillOtherDisplay(other);
        AppServices().refresh_display_context(other);
    }
    DisplayReadyFlag = 1;
    if (currentTakesPart) AppServices().set_preview_mode(current, 11);
    if (otherTakesPart) AppServices().set_preview_mode(other, 11);
}

extern "C" void CloseAllWinsByChangeLang(void) {
    DisplayReadyFlag = 0;
    const int current = CurrentDisplayIndex;
    const int other = OtherDisplayIndex();
    const bool otherTakesPart = OtherDisplayConsidered();
    const bool selecting = AppServices().get_preview_mode(current) == 2;
    // From another thread the close-all must still run on the desktop thread.
    SendMessage(__ov_hwnd_desktop, WMSG_CLOSE_ALL, 0, 0);
    ReturnToLiveView(!selecting);
    if (otherTakesPart) {
        if (AppServices().get_preview_mode(other) == 9)
            AppServices().stop_playback_clip_on_close(other);
        FillOtherDisplay(other);
    }
    DisplayReadyFlag = 1;
    AppServices().set_preview_mode(current, 0);
    if (otherTakesPart) AppServices().set_preview_mode(other, 0);
}

int CloseAllMainWindows() {
    int count = 0;
    const ServiceWindows& s = g_serviceWindows;
    for (ZOrderNode* node = TopMostZOrder.first; node; node = node->next) {
        const HWND h = node->window;
        WindowRecord* w = WindowFromHandle(h);
        if (w->kind == kKindControl) continue;
        count++;
        if (s.softKeyboard && h == s.softKeyboard) {
            SendNotifyMessage(h, WMSG_IME_HIDE, 0, 0);
        } else if (h == s.bubbleTip) {
            PostMessage(h, WMSG_BUBBLE_TIP_HIDE, 0, 0);
        } else if (h == s.spare) {
            PostMessage(h, WMSG_SERVICE_WINDOW_CLOSE, 0, 0);
        } else if (h == s.clipBox) {
            PostMessage(h, WMSG_CLIPBOX_HIDE, 0, 0);
        } else if (IsValidWindowHandle(h) && w->mainWindow) {
            if (MessageQueue* queue = static_cast<MainWindowRecord*>(w->mainWindow)->queue) {
                MessageRecord msg = {h, WMSG_CLOSE, 0, 10, 0, nullptr};
                PostToQueue(queue, &msg);
            }
        }
    }
    if (ZOrderInfo* list = CurrentDisplayZOrder()) {
        for (ZOrderNode* node = list->first; node; node = node->next) {
            const WindowRecord* w = WindowFromHandle(node->window);
            if (w->kind == kKindControl || (w->exStyle & WEXSTYLE_OVER_PREVIEW)) continue;
            SendNotifyMessage(node->window, WMSG_CLOSE, 0, 10);
            count++;
        }
    }
    if (IsPopupMenuTracked()) CloseTrackedPopupMenus();
    return count;
}

// ---- The procedure.

extern "C" LRESULT DesktopWindowProc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    if (window == HWND_INVALID) return 0;
    if (message >= 1 && message <= 31) return RouteDesktopInput(message, wParam, lParam);
    if (message >= WMSG_ADD_MAIN_WINDOW && message <= 271)
        return ZOrderMessage(message, wParam, lParam);
    ServiceWindows& s = g_serviceWindows;
    switch (message) {
        case WMSG_REPAINT_LIVE_VIEW:
            ResetLiveViewRepaintMark(CurrentDisplayIndex, 1);
            InvalidateRect(GetPreviewWindow(CurrentDisplayIndex), nullptr, TRUE);
            return 0;
        case WMSG_PAINT:
            RepaintScreenArea(wParam, lParam);
            return 0;
        case WMSG_DESKTOP_START:
            DesktopStart();
            return 0;
        case WMSG_DESKTOP_QUIT:
            return DesktopQuit();
        case WMSG_DESKTOP_REINIT:
            if (wParam) local_SysText = SysText;
            DesktopWindowProc(window, WMSG_ERASE_DESKTOP, 0, 0);
            return 0;
        case WMSG_ERASE_DESKTOP:
            return 0;
        case WMSG_DESKTOP_IDLE:
            if (IsPopupMenuTracked()) PopupMenuIdle();
            BroadcastMessage(WMSG_IDLE, wParam, 0);
            return 0;
        case WMSG_TIMER:
            TimerTick();
            return 0;
        case WMSG_CLOSE_ALL:
            return CloseAllMainWindows();
        case WMSG_REGISTER_IME_WINDOW: {
            if (s.softKeyboard) return -15;
            const HWND w = static_cast<HWND>(wParam);
            if (!IsPlainMainWindow(w)) return -1;
            s.softKeyboard = w;
            SendNotifyMessage(w, WMSG_IME_HIDE, 0, 0);
            SendNotifyMessage(w, WMSG_IME_ACTIVE_WINDOW, GetActiveMainWindow(CurrentDisplayIndex),
                              0);
            return 0;
        }
        case WMSG_UNREGISTER_IME_WINDOW:
            if (!s.softKeyboard || static_cast<HWND>(wParam) != s.softKeyboard) return -16;
            s.softKeyboard = 0;
            return 0;
        case WMSG_SET_IME_STATUS:
            return SetImeStatus(static_cast<int>(wParam), lParam);
        case WMSG_GET_IME_STATUS:
            return GetImeStatus(static_cast<int>(wParam));
        case WMSG_SET_IME_TARGET:
            if (!s.softKeyboard) return -17;
            if (lParam) g_ime.target = *reinterpret_cast<const ImeTargetInfo*>(lParam);
            if (g_ime.status2)
                PostMessage(s.softKeyboard, WMSG_SET_IME_TARGET, 0,
                            reinterpret_cast<LPARAM>(&g_ime.target));
            return 0;
        case WMSG_GET_IME_TARGET:
            if (!s.softKeyboard) return -17;
            if (lParam) *reinterpret_cast<ImeTargetInfo*>(lParam) = g_ime.target;
            return 0;
        case WMSG_BROADCAST:
            return Broadcast(reinterpret_cast<const MessageRecord*>(lParam));
        case WMSG_REGISTER_CLASS:
            return AddNewControlClass(reinterpret_cast<const WindowClassInfo*>(lParam));
        case WMSG_UNREGISTER_CLASS:
            return DeleteControlClass(reinterpret_cast<const char*>(lParam));
        case WMSG_FIND_CLASS: {
            ControlClassRecord* r = FindControlClass(reinterpret_cast<const char*>(lParam));
            if (wParam) *reinterpret_cast<ControlClassRecord**>(wParam) = r;
            return reinterpret_cast<LRESULT>(r);
        }
        case WMSG_CLASS_INFO:
            return AccessControlClassInfo(static_cast<int>(wParam),
                                          reinterpret_cast<WindowClassInfo*>(lParam));
        case WMSG_SET_KEY_HOOK:
            return reinterpret_cast<LRESULT>(SwapHook(&g_keyHook, wParam, lParam));
        case WMSG_SET_MOUSE_HOOK:
            return reinterpret_cast<LRESULT>(SwapHook(&g_mouseHook, wParam, lParam));
        case WMSG_REGISTER_BUBBLE_TIP:
            return RegisterSlot(&s.bubbleTip, static_cast<HWND>(wParam));
        case WMSG_UNREGISTER_BUBBLE_TIP:
            return UnregisterSlot(&s.bubbleTip, static_cast<HWND>(wParam));
        case WMSG_REGISTER_SERVICE_WINDOW:
            return RegisterSlot(&s.spare, static_cast<HWND>(wParam));
        case WMSG_UNREGISTER_SERVICE_WINDOW:
            return UnregisterSlot(&s.spare, static_cast<HWND>(wParam));
        case WMSG_REGISTER_CLIPBOX:
            return RegisterSlot(&s.clipBox, static_cast<HWND>(wParam));
        case WMSG_UNREGISTER_CLIPBOX:
            return UnregisterSlot(&s.clipBox, static_cast<HWND>(wParam));
        case WMSG_ADD_CONTROL:
        case WMSG_REMOVE_CONTROL:
            return DesktopWindowOperation(message, wParam, lParam);
        default:
            return 0;
    }
}

// ---- The thread.

void* DesktopMain(void* handshake) {
    ThreadRecord* record = CreateThreadRecord();
    if (!record) {
        // The starter must not wait for ever: it sees the missing queue.
        sem_post(static_cast<sem_t*>(handshake));
        return nullptr;
    }
    DesktopWindow.dataType = kDataTypeLive;
    DesktopWindow.kind = kKindDesktop;
    DesktopWindow.proc = DesktopWindowProc;
    DesktopWindow.caption = g_desktopCaption;
    DesktopWindow.font = nullptr;
    DesktopWindow.mainWindow = &DesktopWindow;
    DesktopWindow.queue = record->queue;
    DesktopWindow.ownerThread = pthread_self();
    DesktopWindow.threadRecord = record;
    DesktopWindow.clipInfo = &DesktopClipInfo;
    DesktopWindow.window = DesktopWindow.client = g_rcScr;
    record->rootWindow = HandleOf(&DesktopWindow);
    g_desktopThreadRecord = record;
    g_desktopQueue = record->queue;
    g_desktopThreadId = pthread_self();
    g_desktopThreadKnown.store(true, std::memory_order_release);
    __ov_hwnd_desktop = HandleOf(&DesktopWindow);

    const HWND desktop = __ov_hwnd_desktop;
    DesktopWindowProc(desktop, WMSG_DESKTOP_START, 0, 0);
    PostMessage(desktop, WMSG_ERASE_DESKTOP, 0, 0);
    // The idle hooks go in before the handshake, so that the desktop is
    // complete when its starter goes on.
    SendMessage(desktop, WMSG_SET_MOUSE_HOOK, desktop, reinterpret_cast<LPARAM>(IdleHook));
    SendMessage(desktop, WMSG_SET_KEY_HOOK, desktop, reinterpret_cast<LPARAM>(IdleHook));
    sem_post(static_cast<sem_t*>(handshake));

    const int64_t start = Now();
    g_idle = DesktopIdleState{start, start, start, false, false, false};

    MessageRecord msg;
    while (PeekMessageEx(&msg, desktop, 0, 0, TRUE, 1)) {
        auto* sync = static_cast<SyncMessageRecord*>(msg.syncRecord);
        LRESULT result = -2;
        if (msg.hwnd != HWND_INVALID) {
            RunIdleBookkeeping(Now());
            result = DesktopWindowProc(desktop, msg.message, msg.wParam, msg.lParam);
        }
        if (sync) {
            sync->result = result;
            sem_post(&sync->done);
        }
    }
    // A forced quit skips the quit message's own clean-up.
    ReleaseDesktopResources();
    return nullptr;
}

bool IsDesktopThreadRunning() {
    return g_thread.running;
}
bool DesktopEndedByQuitMessage() {
    return g_thread.quitDone;
}

bool StartDesktopThread() {
    if (g_thread.running) return true;
    g_thread.ownsZOrderState = !IsDesktopZOrderStateReady();
    InitDesktopZOrderState();
    g_thread.quitRequested = false;
    g_thread.quitDone = false;
    g_serviceWindows = {0, HWND_INVALID, HWND_INVALID, HWND_INVALID};
    g_inputState = DesktopInputState{};
    g_keyHook = g_mouseHook = MsgHook{};
    g_ime = ImeState{};
    g_caret = CaretBlink{};
    sem_t handshake;
    sem_init(&handshake, 0, 0);
    const bool started = StartServiceThread(&g_thread.thread, DesktopMain, &handshake, false) == 0;
    if (started) SemWaitRetrying(&handshake);
    sem_destroy(&handshake);
    if (started && !g_desktopQueue) pthread_join(g_thread.thread, nullptr);
    g_thread.running = started && g_desktopQueue != nullptr;
    return g_thread.running;
}

namespace {

bool TimedJoin(pthread_t thread, int ms) {
    timespec deadline;
    clock_gettime(CLOCK_REALTIME, &deadline);
    deadline.tv_sec += ms / 1000;
    deadline.tv_nsec += static_cast<long>(ms % 1000) * 1000000L;
    if (deadline.tv_nsec >= 1000000000L) {
        deadline.tv_sec++;
        deadline.tv_nsec -= 1000000000L;
    }
    int rc;
    while ((rc = pthread_timedjoin_np(thread, nullptr, &deadline)) == EINTR) {
    }
    return rc == 0;
}

// Senders still waiting on the desktop get -1 once its loop has ended.
void AnswerPendingSends(MessageQueue* queue) {
    std::lock_guard guard(queue->lock);
    for (SyncMessageRecord* sync = queue->syncHead; sync;) {
        SyncMessageRecord* next = sync->next;
        sync->result = -1;
        sem_post(&sync->done);
        sync = next;
    }
    queue->syncHead = queue->syncTail = nullptr;
}

} // namespace

void StopDesktopThread(bool waitForWindows) {
    if (!g_thread.running) return;
    const HWND desktop = HandleOf(&DesktopWindow);
    if (pthread_equal(pthread_self(), g_thread.thread)) {
        // Called on the desktop thread itself: end its loop, nothing to join.
        PostQuitMessage(desktop);
        return;
    }
    // The timer thread stops waking a desktop that is going away.
    g_desktopQueue = nullptr;
    bool joined = false;
    if (waitForWindows) {
        g_thread.quitRequested = true;
        PostMessage(desktop, WMSG_DESKTOP_QUIT, 0, 0);
        joined = TimedJoin(g_thread.thread, kQuitGraceMs);
    }
    if (!joined) {
        // Windows that never go (service windows, the live view) must not
        // keep the toolkit from shutting down.
        PostQuitMessage(desktop);
        joined = TimedJoin(g_thread.thread, kForcedQuitMs);
    }
    g_thread.running = false;
    DesktopWindow.dataType = 0;
    __ov_hwnd_desktop = 0;
    if (!joined) {
        pthread_detach(g_thread.thread);
        return; // its queue stays: the thread may still read it
    }
    g_desktopThreadKnown.store(false, std::memory_order_release);
    ThreadRecord* record = g_desktopThreadRecord;
    g_desktopThreadRecord = nullptr;
    if (record) {
        AnswerPendingSends(record->queue);
        FreeWindowQueue(record);
    }
    if (g_thread.ownsZOrderState) DestroyDesktopZOrderState();
    g_thread.ownsZOrderState = false;
}

void PreloadStockBitmaps(int flag) {
    for (int i = 0; i < kStockBitmapCount; ++i)
        PreloadStockBitmap(i, flag);
}

// ---- Service-window requests of the display switch.

int IsSpareServiceWindowVisible() {
    const HWND spare = g_serviceWindows.spare;
    return IsValidWindowHandle(spare) && IsVisibleWindow(WindowFromHandle(spare)) ? 1 : 0;
}

void HideVisibleSoftKeyboard() {
    const HWND sk = g_serviceWindows.softKeyboard;
    if (!sk || !IsValidWindowHandle(sk) || !IsVisibleWindow(WindowFromHandle(sk))) return;
    SendMessage(__ov_hwnd_desktop, WMSG_HIDE_MAIN_WINDOW, sk, 0);
    SendNotifyMessage(sk, WMSG_IME_HIDE, 0, 0);
}

void PostCloseAllToDesktop() {
    PostMessage(__ov_hwnd_desktop, WMSG_CLOSE_ALL, 0, 0);
}
