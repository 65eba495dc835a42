// The soft keyboard window: its thread and message loop, the four keyboards,
// showing itself beside the target edit, switching keyboards and statuses,
// and acting on what the keyboards' input procedures return.
#include <pthread.h>
#include <semaphore.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "base/display_model.h"
#include "base/thread_util.h"
#include "gui/ime/service/service_window.h"
#include "gui/ime/softkbd/softkbd.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/edit.h"
#include "ov/cursor.h"
#include "ov/ime.h"
#include "ov/input.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/sysres.h"
#include "ov/video.h"
#include "ov/window.h"

namespace skb {

namespace {

constexpr char kCaption[] = "Soft Key Window";
constexpr int kBackgroundPixel = SYSPIXEL_WHITE;
// Used only below the target; a keyboard placed above it touches the target's top edge.
constexpr int kPlacementGap = 2;
constexpr int kAuxRightMargin = 32;
constexpr int kPinyinLanguageId = 2;
// This and the next value are asked of GetIMEStatus, not of this window's own GetStatus.
constexpr int kStatusEnabled = 1;
constexpr int kStatusPlaceByTarget = 2;

// Styles of targets that never get the PinYin keyboard (digits, spin and
// password edits), and of digits-only targets.
constexpr DWORD kDigitsStyle = EDIT_STYLE_DIGITS;
constexpr DWORD kNoPinyinStyles = 0x200 | 0x100 | 0x4 | 0x20;

// Keyboard switch table: row the keyboard shown, column the one requested.
constexpr int kSwitch[kLayoutCount][kLayoutCount] = {
    {-1, 1, -1, 3},
    {0, -1, 2, 3},
    {0, 1, -1, 3},
    {0, 1, -1, -1},
};

// ResetKeyboardState assigns a fresh value to this same object, so a reference from Shared() stays
// valid but its contents can change under the holder.
SharedState g_shared;

// Lives on the stack of StartSoftKeyWindow, which waits on ready. The new thread must write window
// before posting and must not touch the record afterwards.
struct StartRecord {
    sem_t ready;
    HWND window;
};

// ---- Keyboards.

int BuildNumPunct(SoftKeyboard* kb, Layout layout) {
    kb->index = layout;
    kb->type = kTypeNumPunct;
    kb->input = NumPunctKeyProc;
    if (InitSoftKeyWindow(&kb->keys, layout, "Fail to get key mask bitmap.\n",
                          "Fail to get key mask bitmap.\n") != 0)
        return -1;
    const char* picture = layout == kLayoutNum ? "num_kdb_bkg.png" : "punct_kdb_bkg.png";
    // A failure here leaves the keys already set up; WMSG_CREATE releases them through
    // FreeKeyboards.
    if (!LoadPicture(&kb->background, picture)) {
        printf("Fail to get key mask bitmap.\n");
        return -1;
    }
    return 0;
}

// Also runs on boards whose building failed or never began, because a failed start frees all of
// them. The PinYin tables go only if that board had obtained its method.
void FreeKeyboard(SoftKeyboard* kb) {
    FreeSoftKeyWindow(&kb->keys);
    FreePicture(&kb->background);
    FreePicture(&kb->capsBackground);
    FreeViewAndStroke(kb);
    if (kb->index == kLayoutPinyin && kb->method) FreeImeTables();
}

// Step i builds boards[i], so the order of the steps must follow the layout indices. Stops at the
// first failure without undoing the earlier boards; the caller must then call FreeKeyboards.
bool BuildKeyboards(SoftKeyboardData* d) {
    struct Step {
        int (*build)(SoftKeyboard*);
        const char* failed;
    };
    const Step steps[kLayoutCount] = {
        {InitEnKeyboard, "error for initalize En-keyboard.\n"},
        {[](SoftKeyboard* kb) { return BuildNumPunct(kb, kLayoutNum); },
         "error for initalize num-keyboard.\n"},
        {[](SoftKeyboard* kb) { return BuildNumPunct(kb, kLayoutPunct); },
         "error for initalize Puctuation-keyboard.\n"},
        {InitPinyinKeyboard, "error for initalize PinYin-keyboard.\n"},
    };
    for (int i = 0; i < kLayoutCount; ++i) {
        if (steps[i].build(&d->boards[i]) != 0) {
            printf("%s", steps[i].failed);
            return false;
        }
        d->boards[i].built = true;
    }
    d->keyboardIndex = kLayoutEn;
    d->keyboard = &d->boards[kLayoutEn];
    return true;
}

void FreeKeyboards(SoftKeyboardData* d) {
    for (SoftKeyboard& kb : d->boards)
        FreeKeyboard(&kb);
}

// ---- Targets.

int HostKind(HWND target) {
    // The stored target can be destroyed while this window still holds its handle, so it is
    // checked at each use; a dead or null target counts as kind 0.
    return target && IsWindow(target) ? GetImeTargetHostKind(target) : 0;
}

// Main windows and dead or null targets give 0, which the switching code reads as a target without
// restrictions.
DWORD TargetStyle(HWND target) {
    return target && IsWindow(target) && !IsMainWindow(target) ? GetWindowStyle(target) : 0;
}

void PostToTarget(SoftKeyboardData* d, int message, WPARAM wParam, LPARAM lParam) {
    const HWND target = d->target;
    if (!target || !IsWindow(target)) return;
    // Posted rather than sent, so the keyboard's thread does not wait for the target to handle it.
    PostMessage(target, message, wParam, lParam);
    // A field inside an IP edit shares its input with the parent, which gets the same message.
    if (HostKind(target) == EDIT_HOST_IPEDIT)
        PostMessage(GetParent(target), message, wParam, lParam);
}

// ---- Showing and placing.

void PlaceBesideTarget(HWND window) {
    ImeTargetInfo info{};
    // Without target information the window stays where it was.
    if (GetIMETargetInfo(&info) != 0) return;
    RECT rc;
    GetWindowRect(window, &rc);
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;
    const int screenW = g_rcScr.right - g_rcScr.left, screenH = g_rcScr.bottom - g_rcScr.top;
    const bool aux = CurrentDisplayIndex.load() == AuxDisplayIndex;
    // Prefers a place under the target, aligned with its left edge. On an 800 by 480 screen, a 300
    // by 200 keyboard for a target at left 600, top 300, bottom 330 would end at 900 and 532, so x
    // becomes 500 (468 on the auxiliary display) and y becomes 100, above the target.
    int x = info.target.left;
    if (x + w > screenW) x = screenW - w - (aux ? kAuxRightMargin : 0);
    int y = info.target.bottom + kPlacementGap;
    if (y + h > screenH) y = info.target.top - h;
    // The lower limit of 0 wins over the placing above, so the keyboard keeps its top left corner
    // on screen even if it then covers the target.
    MoveWindow(window, std::max(x, 0), std::max(y, 0), w, h, FALSE);
}

void ShowSoftKeyboard(HWND window, SoftKeyboardData* d, int show) {
    // A repeated show neither moves the window nor resets what is being typed.
    if (d->visible == show) return;
    d->visible = show;
    // Both showing and hiding clear the shared state and return caps to lower case.
    ResetKeyboardState();
    if (show) {
        // Placing comes before ShowWindow, so the window appears at its new position straight
        // away.
        if (GetIMEStatus(kStatusPlaceByTarget)) PlaceBesideTarget(window);
        PostToTarget(d, WMSG_SET_DLG_CODE, EDIT_DLG_CODE_EDITING, 0);
        SetControlEditModeFlag();
    } else {
        PostToTarget(d, WMSG_SET_DLG_CODE, EDIT_DLG_CODE_IDLE, 0);
        const int kind = HostKind(d->target);
        // HostKind returns 0 for a dead target, so GetParent is reached only with a living one.
        // The Escape goes to the parent, not to the edit.
        if (kind == EDIT_HOST_COMBO_KEEP || kind == EDIT_HOST_COMBO_KEEP2)
            PostMessage(GetParent(d->target), WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0);
        ClearControlEditMode();
        if (d->keyboard) ResetKeyboard(d->keyboard);
        // Clears the repeat message so that a key held down while the keyboard hides does not go
        // on repeating.
        SetAutoRepeatMessage(0, 0, 0, 0);
    }
    ShowWindow(window, show ? SW_SHOW : SW_HIDE);
}

// ---- Switching.

void SwitchTo(HWND window, SoftKeyboardData* d, int requested, int outputMode) {
    // requested must lie within 0 to kLayoutCount - 1, as only the row is clamped. A -1 refuses
    // the switch: with board 0 shown, column 2 gives -1, so board 2 can be reached only from board
    // 1.
    const int next = kSwitch[std::min(d->keyboardIndex, kLayoutCount - 1)][requested];
    // A refused switch leaves everything as it was, the output mode included.
    if (next < 0) return;
    // The old board is reset while d->keyboard still points to it.
    ResetKeyboard(d->keyboard);
    d->keyboardIndex = next;
    d->keyboard = &d->boards[next];
    d->outputMode = outputMode;
    ResetKeyboardState();
    InvalidateRect(window, nullptr, TRUE);
    // Paints the new board's background at once instead of waiting for the paint message. The
    // handler paints d->keyboard, so this must follow the change above; the zeros arrive there as
    // a null device context and a null rectangle.
    SendMessage(window, WMSG_ERASE_BACKGROUND, 0, 0);
}

// A single one of the listed style bits is enough to refuse, whatever the language.
bool PinyinAllowed(HWND target) {
    return PinyinLanguage() && !(TargetStyle(target) & kNoPinyinStyles);
}

// Digits-only targets can reach just the number keyboard by this route. The cycling key is first
// turned into one of the four direct codes, so it passes the same checks as they do.
void SwitchByKey(HWND window, SoftKeyboardData* d, int code) {
    const bool digits = TargetStyle(d->target) & kDigitsStyle;
    if (code == SCANCODE_NVR_SWITCH) {
        switch (d->keyboardIndex) {
            case kLayoutEn:
                code = kCodeNumSwitch;
                break;
            case kLayoutNum:
                code = kCodePunctSwitch;
                break;
            case kLayoutPunct:
                // Goes straight on to English where PinYin is barred; otherwise the check below
                // would refuse the switch and the key would stay stuck on punctuation.
                code = PinyinAllowed(d->target) ? kCodePinyinSwitch : kCodeEnSwitch;
                break;
            default:
                code = kCodeEnSwitch;
                break;
        }
    }
    switch (code) {
        case kCodeEnSwitch:
            if (!digits) SwitchTo(window, d, kLayoutEn, kOutputLanguage);
            break;
        case kCodeNumSwitch:
            SwitchTo(window, d, kLayoutNum, kOutputLanguage);
            break;
        case kCodePunctSwitch:
            if (!digits) SwitchTo(window, d, kLayoutPunct, kOutputLanguage);
            break;
        case kCodePinyinSwitch:
            if (PinyinAllowed(d->target)) SwitchTo(window, d, kLayoutPinyin, kOutputGb2312);
            break;
        default:
            break;
    }
}

// ---- Statuses.

LRESULT SetStatus(HWND window, SoftKeyboardData* d, int kind, int value) {
    switch (kind) {
        case kStatusOutputMode:
            if (value == 0) {
                printf("error \n");
            } else if (value == kOutputBig5) {
                printf("not implemented\n");
            } else if (value != d->outputMode) {
                // The output mode is not set directly: it follows from the keyboard switched to,
                // and stays unchanged if kSwitch refuses.
                if (value == kOutputLanguage)
                    SwitchTo(window, d, kLayoutEn, kOutputLanguage);
                else if (value == kOutputGb2312 && PinyinLanguage())
                    SwitchTo(window, d, kLayoutPinyin, kOutputGb2312);
            }
            break;
        case kStatusConvert:
            d->convert = value;
            break;
        case kStatusKeyboard:
            // The range check keeps value a valid column of kSwitch. SwitchTo may still refuse the
            // request, and the caller gets 0 either way.
            if (value < 0 || value >= kLayoutCount || value == d->keyboardIndex) break;
            if (value == kLayoutPinyin) {
                if (PinyinLanguage()) SwitchTo(window, d, kLayoutPinyin, kOutputGb2312);
            } else {
                SwitchTo(window, d, value, kOutputLanguage);
            }
            break;
        case kStatusCaps: {
            // The other two boards ignore caps, so the state is left alone while one of them is
            // shown.
            if (d->keyboardIndex != kLayoutEn && d->keyboardIndex != kLayoutPinyin) break;
            // Any value but 1 means lower case.
            const int caps = value == 1 ? kCapsUpper : kCapsLower;
            if (caps == CapsState()) break;
            SetCapsState(caps);
            InvalidateRect(window, nullptr, TRUE);
            break;
        }
        default:
            break;
    }
    return 0;
}

LRESULT GetStatus(SoftKeyboardData* d, int kind) {
    switch (kind) {
        case kStatusOutputMode:
            return d->outputMode;
        case kStatusConvert:
            return d->convert;
        case kStatusAlwaysOne:
            return 1;
        case kStatusVisible:
            return d->visible;
        case kStatusKeyboard:
            return d->keyboardIndex;
        case kStatusCaps:
            // Gives the same 1 or 0 that SetStatus takes, so a value read here can be set again
            // later.
            return CapsState() == kCapsUpper ? 1 : 0;
        default:
            return 0;
    }
}

// ---- Input.

void HandleInput(HWND window, SoftKeyboardData* d, int message, WPARAM wParam, LPARAM lParam) {
    SoftKeyboard* kb = d->keyboard;
    if (!kb || !kb->input) return;
    // Escape skips the host checks and always reaches the keyboard's input procedure.
    if (message == WMSG_KEY_DOWN && wParam != WPARAM(SCANCODE_ESCAPE)) {
        const int kind = HostKind(d->target);
        // For this kind of host, key presses are dropped and only the mouse works the keyboard.
        if (kind == EDIT_HOST_COMBO_KEEP) return;
        // Here the keys are dropped only while the combo box reports its list as open.
        if (kind == EDIT_HOST_COMBO_KEEP2 &&
            SendMessage(GetParent(d->target), COMBO_IS_DROPPED, 0, 0))
            return;
    }
    // The procedure returns what to do and leaves the details in kb->out: a full message for
    // kActionPost, the switch code in wParam for kActionSwitch, and the text for the string
    // actions.
    switch (kb->input(kb, window, message, wParam, lParam)) {
        case kActionPost:
            PostToTarget(d, kb->out.message, kb->out.wParam, kb->out.lParam);
            break;
        case kActionString:
        case kActionImeString:
            if (GetIMEStatus(kStatusEnabled))
                SendMessage(window, WMSG_IME_SEND_STRING, 0, 0);
            else
                printf("IME_STATUS_ENABLED == FALSE\n");
            break;
        case kActionSwitch:
            SwitchByKey(window, d, int(kb->out.wParam));
            break;
        case kActionHide:
            SendMessage(window, WMSG_IME_HIDE, 0, 0);
            break;
        default:
            break;
    }
}

void Paint(HWND window, SoftKeyboardData* d) {
    // BeginPaint and EndPaint run even without a keyboard, so that the paint request is settled
    // and does not come back.
    const HDC dc = BeginPaint(window);
    SoftKeyboard* kb = d->keyboard;
    if (kb) {
        PaintViewAndStroke(kb, window, dc);
        // Pressed and focused keys go on last, over the board that has just been painted.
        for (const SoftKey& k : kb->keys.keys)
            if (k.flags & (kPressed | kFocused)) PaintSoftKey(&k, window);
    }
    EndPaint(window, dc);
}

LRESULT SoftKeyWndProc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    SoftKeyboardData* d = KeyboardData(window);
    switch (message) {
        // WMSG_CREATE and WMSG_CLOSE stand in a switch of their own because they must work without
        // a data record; the second switch relies on d being set.
        case WMSG_CREATE: {
            d = new (std::nothrow) SoftKeyboardData;
            if (!d) {
                printf("Fail to calloc SOFTKBD data.\n");
                return -1;
            }
            // Stored before the boards are built, so KeyboardData can already find the record
            // during the set-up.
            SetWindowAdditionalData(window, reinterpret_cast<uintptr_t>(d));
            if (!BuildKeyboards(d) || RegisterIMEWindow(window) != 0) {
                printf("Soft Key Window init failed\n");
                FreeKeyboards(d);
                // The pointer is cleared before the delete, so later messages find no record and
                // go to the default procedure.
                SetWindowAdditionalData(window, 0);
                delete d;
                return -1;
            }
            return 0;
        }
        case WMSG_CLOSE:
            // Leaves the IME first, while the data its messages need still exists.
            UnregisterIMEWindow(window);
            if (d) {
                FreeKeyboards(d);
                SetWindowAdditionalData(window, 0);
                delete d;
            }
            SetAutoRepeatMessage(0, 0, 0, 0);
            DestroyMainWindow(window);
            // Ends the message loop in SoftKeyThread.
            PostQuitMessage(window);
            return 0;
        default:
            break;
    }
    if (!d) return DefaultWindowProc(window, message, wParam, lParam);
    switch (message) {
        case WMSG_IME_SHOW:
        case WMSG_IME_HIDE:
            ShowSoftKeyboard(window, d, message == WMSG_IME_SHOW ? 1 : 0);
            return 0;
        case WMSG_SET_IME_STATUS:
            return SetStatus(window, d, int(wParam), int(lParam));
        case WMSG_GET_IME_STATUS:
            return GetStatus(d, int(wParam));
        case WMSG_IME_ACTIVE_WINDOW:
            // The keyboard never takes itself as target; otherwise it would post its own output
            // back to itself.
            if (HWND(wParam) != window) d->target = HWND(wParam);
            return 0;
        case WMSG_IME_GET_TARGET:
            return LRESULT(d->target);
        case WMSG_IME_QUERY:
            return 1;
        case WMSG_SET_IME_TARGET:
            // Accepted without effect: the target is set by WMSG_IME_ACTIVE_WINDOW.
            return 0;
        case WMSG_ERASE_BACKGROUND:
            if (d->keyboard)
                PaintKeyboardBackground(d->keyboard, window, HDC(wParam),
                                        reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WMSG_IME_SEND_STRING:
            if (d->keyboard) SendImeString(d, d->keyboard->out.text);
            return 0;
        case WMSG_PAINT:
            Paint(window, d);
            return 0;
        case WMSG_CHAR:
            if (d->target && IsWindow(d->target))
                SendNotifyMessage(d->target, WMSG_CHAR, wParam, lParam);
            return 0;
        case WMSG_LBUTTON_DBLCLK:
            // A quick second click on a key types it again.
            HandleInput(window, d, WMSG_LBUTTON_DOWN, wParam, lParam);
            return 0;
        case WMSG_LBUTTON_DOWN:
        case WMSG_LBUTTON_UP:
        case WMSG_MOUSE_MOVE:
        case WMSG_NC_MOUSE_MOVE:
        case WMSG_KEY_DOWN:
            HandleInput(window, d, message, wParam, lParam);
            return 0;
        default:
            return DefaultWindowProc(window, message, wParam, lParam);
    }
}

// Creates the window on the thread that runs its loop, since messages are fetched by the thread
// that owns the window.
void* SoftKeyThread(void* arg) {
    auto* start = static_cast<StartRecord*>(arg);
    pthread_setname_np(pthread_self(), "Skb");
    const int w = g_rcScr.right - g_rcScr.left, h = g_rcScr.bottom - g_rcScr.top;
    MainWindowCreateInfo info{};
    info.dwStyle = 0;
    info.dwExStyle = WEXSTYLE_TOPMOST;
    info.spCaption = kCaption;
    info.hCursor = GetDefaultCursor();
    info.MainWindowProc = SoftKeyWndProc;
    info.hHosting = __ov_hwnd_desktop;
    // Centred at the bottom edge: with a screen 800 wide and a keyboard 300 wide, lx is 250 and rx
    // is 550.
    info.lx = (w - kKeyboardWidth) / 2;
    info.ty = h - kKeyboardHeight;
    info.rx = (w + kKeyboardWidth) / 2;
    info.by = h;
    info.iBkColor = SysPixelIndex[kBackgroundPixel];
    const HWND window = CreateMainWindow(&info);
    start->window = window;
    // After this post the starter may return and its record is gone, so only the local window is
    // used from here on.
    sem_post(&start->ready);
    if (window == HWND_INVALID) return nullptr;
    MessageRecord msg;
    // Runs until the quit message posted by WMSG_CLOSE, by which time the window has been
    // destroyed; the clean-up follows on this thread.
    while (PeekMessageEx(&msg, window, 0, 0, TRUE, 1)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    MainWindowThreadCleanup(window);
    return nullptr;
}

} // namespace

SharedState& Shared() {
    return g_shared;
}

// Runs at each show, hide and keyboard switch, so a board always comes up in lower case.
void ResetKeyboardState() {
    g_shared = SharedState{};
    g_pinyinMethod.caps = kCapsLower;
}

// Caps are held in the PinYin method's record but serve the English board too.
int CapsState() {
    return g_pinyinMethod.caps;
}

void SetCapsState(int caps) {
    g_pinyinMethod.caps = caps;
}

// The window procedure is compared because additional data belongs to whoever made the window; for
// any other window the cast would read a foreign value. Null also before the record is stored and
// after it is freed.
SoftKeyboardData* KeyboardData(HWND window) {
    if (!IsMainWindow(window) || GetWindowCallbackProc(window) != SoftKeyWndProc) return nullptr;
    return reinterpret_cast<SoftKeyboardData*>(GetWindowAdditionalData(window));
}

bool PinyinLanguage() {
    return SettingsLanguageId(DisplaySettings) == kPinyinLanguageId;
}

} // namespace skb

// Returns only when the window has been created or has failed, so on 0 the keyboard is ready for
// messages.
int StartSoftKeyWindow(void) {
    skb::StartRecord start{};
    start.window = HWND_INVALID;
    if (sem_init(&start.ready, 0, 0) != 0) return -1;
    pthread_t thread;
    if (StartServiceThread(&thread, skb::SoftKeyThread, &start, false) != 0) {
        sem_destroy(&start.ready);
        return -1;
    }
    // A signal can interrupt the wait, which is then repeated; leaving early would let the thread
    // write into a record that no longer exists.
    while (sem_wait(&start.ready) != 0 && errno == EINTR) {
    }
    sem_destroy(&start.ready);
    // The thread is handed over even if its window failed, since it was started in both cases.
    KeepServiceThread(thread);
    return start.window == HWND_INVALID ? -1 : 0;
}
