// Low-level events: compares the engine's pointer, buttons and key states with
// what was reported before, keeps the modifier and lock-key status word, makes
// double clicks, repeats and time-outs, and posts the result to the desktop.
#include "gui/kernel/events.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "base/clock.h"
#include "gui/engine/input_engine.h"
#include "base/config.h"
#include "gui/kernel/app_services.h"
#include "gui/kernel/cursor_internal.h"
#include "gui/kernel/display_state.h"
#include "gui/kernel/input_routing.h"
#include "gui/kernel/message_queue.h"
#include "gui/kernel/message_trace.h"
#include "ov/message.h"
#include "ov/timer.h"
#include "ov/window.h"

namespace {

// Size of both key tables; ReadKeyboard cuts the engine's entry count to it before copying.
constexpr int kKeyStates = 256;
// In ticks of 10 ms, so 30 allows 300 ms between the two presses.
constexpr int kDefaultDoubleClickTicks = 30;
constexpr long kDefaultTimeoutUsec = 300000;
constexpr long kDefaultRepeatUsec = 50000;
// Long and always press: the first step of the always press, its period.
constexpr uint32_t kAlwaysPressStart = 1000;
// Compared with differences of the 10 ms tick count, like the start above: 200 is two seconds.
constexpr uint32_t kAlwaysPressPeriod = 200;

constexpr int kWheelBits = ENGINE_WHEEL_A | ENGINE_WHEEL_B;
// A button stamp that no press matches.
constexpr int64_t kNoStamp = INT64_MIN;

// A lock key flips once per physical press: the down disarms it and only the up arms it again, so
// a repeated down changes nothing.
struct LockKey {
    bool on = false;
    bool armed = true; // the next key down toggles
};

// What the last read left behind, against which the next one is compared. No lock guards it; the
// status word, buttons and key table that GetKeyStatus and GetShiftKeyStatus answer from are
// separate copies below.
struct EventState {
    EventSettings settings{kDefaultDoubleClickTicks, kDefaultTimeoutUsec, kDefaultRepeatUsec};
    // The engine's button mask at the last button event; a press or release is a difference from
    // it.
    int prevButtons = 0;
    // When the last press happened (process clock), for the double click.
    int64_t leftStamp = kNoStamp;
    int64_t rightStamp = kNoStamp;
    int lastX = 0;
    int lastY = 0;
    uint8_t oldKeys[kKeyStates] = {};
    int lastScancode = 0;
    uint32_t pressTime = 0; // ticks (10 ms)
    bool shiftLeft = false, shiftRight = false;
    bool ctrlLeft = false, ctrlRight = false;
    bool altLeft = false, altRight = false;
    LockKey caps, num, scroll;
    // The event ReadTimeout may repeat. Only Remember fills it, so moves and typed characters
    // never replace it.
    LowLevelEvent last{};
    bool haveLast = false;
    int timeoutCount = 0;
    // Where the event thread's wait ends (process clock): the time-out after
    // an event, then the repeat period.
    int64_t waitUntil = 0;
    uint32_t longPressTicks = 0; // 0 in this system: held keys repeat
    bool longPressSent = false;
    bool firstAlwaysPress = true;
    uint32_t alwaysStamp = 0;
    // Where the last button message was posted (a move goes first elsewhere).
    int postedX = -1;
    int postedY = -1;
} g_ev;

// Read by any thread without a lock.
std::atomic<uint32_t> g_status{0};
std::atomic<int> g_buttonsForQueries{0};
uint8_t g_keyStatesForQueries[kKeyStates];

void SetWait(long usec) {
    // Microseconds are rounded up to whole milliseconds, so 1 still waits 1 ms, while 300000 gives
    // exactly 300.
    g_ev.waitUntil = ClockNow() + (usec + 999) / 1000;
}

bool WaitExhausted() {
    return ClockNow() >= g_ev.waitUntil;
}

// A value read as text of at most 10 characters; false when missing.
bool ReadSetting(const char* section, const char* key, long* value) {
    char text[11];
    // Text that is no number passes as 0, so the callers' range checks have to deal with it.
    if (GetOvEtcValue(section, key, text, sizeof text) != 0) return false;
    *value = atol(text);
    return true;
}

void ReadSettings() {
    EventSettings s{kDefaultDoubleClickTicks, kDefaultTimeoutUsec, kDefaultRepeatUsec};
    long ms = 0;
    // Milliseconds become ticks by whole division: 250 gives 25. Values from 1 to 9 give 0, and
    // then only two presses with the same time stamp make a double click.
    if (ReadSetting("mouse", "dblclicktime", &ms) && ms >= 1 && ms <= 999)
        s.doubleClickTicks = static_cast<int>(ms / 10);
    long timeout = 0, repeat = 0;
    // Both waits are taken or neither: if one is missing or out of range, the defaults stay for
    // both. A repeat of 0 is accepted.
    if (ReadSetting("event", "timeoutusec", &timeout) &&
        ReadSetting("event", "repeatusec", &repeat) && timeout > 0 && repeat >= 0) {
        s.timeoutUsec = timeout;
        s.repeatUsec = repeat;
    }
    g_ev.settings = s;
}

uint32_t ModifierBits() {
    uint32_t bits = 0;
    if (g_ev.shiftRight) bits |= KS_RIGHTSHIFT;
    if (g_ev.shiftLeft) bits |= KS_LEFTSHIFT;
    if (g_ev.altRight) bits |= KS_RIGHTALT;
    if (g_ev.altLeft) bits |= KS_LEFTALT;
    if (g_ev.ctrlRight) bits |= KS_RIGHTCTRL;
    if (g_ev.ctrlLeft) bits |= KS_LEFTCTRL;
    if (g_ev.scroll.on) bits |= KS_SCROLLLOCK;
    if (g_ev.num.on) bits |= KS_NUMLOCK;
    if (g_ev.caps.on) bits |= KS_CAPSLOCK;
    return bits;
}

// The status word is touched only when the key really toggles. Down, down, up, down toggles twice,
// since the second down finds the key disarmed.
void PressLockKey(LockKey* key, bool down, uint32_t* status) {
    if (!down) {
        key->armed = true;
        return;
    }
    if (key->armed) {
        key->on = !key->on;
        // Caps is 4, Num 2 and Scroll 1, so Caps with Scroll gives 5 and a status of 0x50000. The
        // assignment replaces the whole word; UpdateStatusForKey then refills the modifier and
        // button bits.
        const unsigned int leds =
            (g_ev.caps.on ? 4u : 0u) | (g_ev.num.on ? 2u : 0u) | (g_ev.scroll.on ? 1u : 0u);
        InputEngine* engine = CurrentInputEngine;
        if (engine && engine->set_leds) engine->set_leds(leds);
        *status = leds << 16;
    }
    key->armed = false;
}

// A real change of a key: lock and modifier states, then the status word.
void UpdateStatusForKey(int scancode, bool down) {
    uint32_t status = g_status.load();
    switch (scancode) {
        case 58:
            PressLockKey(&g_ev.caps, down, &status);
            break;
        case 69:
            PressLockKey(&g_ev.num, down, &status);
            break;
        case 70:
            PressLockKey(&g_ev.scroll, down, &status);
            break;
        case 29:
            g_ev.ctrlLeft = down;
            break;
        case 97:
            g_ev.ctrlRight = down;
            break;
        case 42:
            g_ev.shiftLeft = down;
            break;
        case 54:
            g_ev.shiftRight = down;
            break;
        case 56:
            g_ev.altLeft = down;
            break;
        case 100:
            g_ev.altRight = down;
            break;
        default:
            break;
    }
    // The low 12 bits are rebuilt from the flags instead of being switched one by one, so they
    // always agree with the key states.
    status = (status & ~0xFFFu) | ModifierBits();
    // A toggled lock key has replaced the word and with it the button bits, so a button still held
    // is entered again.
    if (g_ev.prevButtons & ENGINE_BUTTON_LEFT)
        status |= KS_LEFTBUTTON;
    else if (g_ev.prevButtons & ENGINE_BUTTON_RIGHT)
        status |= KS_RIGHTBUTTON;
    g_status = status;
}

// Starts the long wait, so the first repeat of a held key comes after the time-out and later ones
// after the repeat period: 300 ms, then every 50 ms by default.
void Remember(const LowLevelEvent& event) {
    g_ev.last = event;
    g_ev.haveLast = true;
    SetWait(g_ev.settings.timeoutUsec);
}

// No source has anything: the time-out path (auto-repeat and idle ticks).
int ReadTimeout(LowLevelEvent* event) {
    // Woken before the deadline without input: nothing is reported, and the remembered event is
    // dropped, so the next time-out counts as idle and not as a repeat.
    if (!WaitExhausted()) {
        g_ev.haveLast = false;
        return 0;
    }
    // The short period is set first and stays for a repeated key or a held button; an idle tick
    // puts the long one back further down.
    SetWait(g_ev.settings.repeatUsec);
    const LowLevelEvent& last = g_ev.last;
    if (g_ev.haveLast && last.type == kEventKey && last.code == kEventKeyDown) {
        *event = last;
        // A key event carries the status word in y, so the repeat mark goes there. Only the
        // caller's copy is marked, not the remembered event.
        event->y = int(uint32_t(event->y) | KS_REPEATED);
        return 1;
    }
    // A held button keeps the short period (scroll-bar repeat).
    const bool heldButton =
        g_ev.haveLast && last.type == kEventMouse &&
        (last.code == kMouseLeftDown || last.code == kMouseRightDown || last.code == kMouseWheelA);
    if (!heldButton) SetWait(g_ev.settings.timeoutUsec);
    *event = LowLevelEvent{kEventTimeout, ++g_ev.timeoutCount, 0, 0, 0, 0};
    TraceLowLevelEvent(0, 0);
    return 1;
}

// now: when the press happened (process clock).
int ButtonCode(int c, int p, int64_t now) {
    // Ticks to clock milliseconds: 30 becomes 300.
    const int64_t dbl = int64_t(g_ev.settings.doubleClickTicks) * 10;
    // A wheel step while a button was down is reported as that button's release, the left one
    // first; only without a held button does it count as a wheel step.
    auto wheel = [p](int code) {
        if (p & ENGINE_BUTTON_LEFT) return kMouseLeftUp;
        if (p & ENGINE_BUTTON_RIGHT) return kMouseRightUp;
        return code;
    };
    if (c & ENGINE_WHEEL_A) return wheel(kMouseWheelA);
    if (c & ENGINE_WHEEL_B) return wheel(kMouseWheelB);
    const bool leftNow = c & ENGINE_BUTTON_LEFT, leftBefore = p & ENGINE_BUTTON_LEFT;
    const bool rightNow = c & ENGINE_BUTTON_RIGHT, rightBefore = p & ENGINE_BUTTON_RIGHT;
    // With a limit of 300 ms, presses at 1000 and 1250 give a down and a double. The double clears
    // the stamp, so a third press at 1400 is a plain down that starts a new pair.
    if (leftNow && !leftBefore) {
        if (g_ev.leftStamp != kNoStamp && now - g_ev.leftStamp <= dbl) {
            g_ev.leftStamp = kNoStamp;
            return kMouseLeftDouble;
        }
        g_ev.leftStamp = now;
        return kMouseLeftDown;
    }
    if (!leftNow && leftBefore) return kMouseLeftUp;
    if (rightNow && !rightBefore) {
        // A second press uses up the stamp whether it was quick or late. After a late one, the
        // next press therefore starts a new pair, whereas a late left press is itself the start of
        // one.
        if (g_ev.rightStamp != kNoStamp) {
            const bool quick = now - g_ev.rightStamp <= dbl;
            g_ev.rightStamp = kNoStamp;
            return quick ? kMouseRightDouble : kMouseRightDown;
        }
        g_ev.rightStamp = now;
        return kMouseRightDown;
    }
    if (!rightNow && rightBefore) return kMouseRightUp;
    return -1;
}

// Gives at most one event: a move if the buttons are unchanged, else a button event that carries
// the new position. Returns 0 when neither changed.
int ReadMouse(LowLevelEvent* event, int64_t now) {
    int x = 0, y = 0, c = 0;
    const bool changed = UpdateCursorFromEngine(&x, &y, &c) != 0;
    const int p = g_ev.prevButtons;
    if (changed) {
        // Jitter of up to two pixels between clicks is tolerated: from x 100, a step to 102 keeps
        // the stamp and one to 103 clears it. The distance is measured from the last reported
        // position, not from the first press.
        if (abs(x - g_ev.lastX) > 2 || abs(y - g_ev.lastY) > 2) g_ev.leftStamp = kNoStamp;
        // The right button gets no such tolerance; a reported change of any size clears its stamp.
        g_ev.rightStamp = kNoStamp;
        g_ev.lastX = x;
        g_ev.lastY = y;
        if (c == p || (p & kWheelBits)) {
            *event = LowLevelEvent{kEventMouse, 0, kMouseMove, x, y, int(g_status.load())};
            // Only the wait restarts. The move is not remembered, so a button pressed before it
            // still counts as held in ReadTimeout.
            SetWait(g_ev.settings.timeoutUsec);
            TraceLowLevelEvent(1, kMouseMove);
            return 1;
        }
    }
    const int code = ButtonCode(c, p, now);
    if (code < 0) return 0;
    // The four button bits are cleared and set again from the current mask; modifiers and lock
    // lights in the rest of the word stay.
    uint32_t status = g_status.load() & ~0xF000u;
    if (c & ENGINE_BUTTON_LEFT) status |= KS_LEFTBUTTON;
    if (c & ENGINE_BUTTON_RIGHT) status |= KS_RIGHTBUTTON;
    if (c & kWheelBits) status |= KS_WHEEL;
    g_status = status;
    // Stored only now, because ButtonCode needed the earlier mask to find the change.
    g_ev.prevButtons = c;
    g_buttonsForQueries = c;
    *event = LowLevelEvent{kEventMouse, 0, code, x, y, int(status)};
    Remember(*event);
    TraceLowLevelEvent(1, uint32_t(code));
    return 1;
}

// What a key held without a change reports; -1 for nothing.
int HeldKeyCode(uint32_t now) {
    // Unsigned subtraction gives the right duration even when the tick count wraps between press
    // and read.
    const uint32_t d = now - g_ev.pressTime;
    const uint32_t L = g_ev.longPressTicks;
    int code;
    // With a long press of 0 the function always ends here and the key simply repeats. With 50,
    // the down repeats below 50 ticks, a long press follows up to 1000, and always presses come
    // after that.
    if (L == 0 || d < std::min(L, kAlwaysPressStart)) return kEventKeyDown;
    // The smaller threshold comes first. With a long press of 1500 the order turns round: always
    // presses from 1000 to 1500, then the single long press.
    if (L < kAlwaysPressStart)
        code = d <= kAlwaysPressStart ? kEventKeyLongPress : kEventKeyAlwaysPress;
    else
        code = d <= L ? kEventKeyAlwaysPress : kEventKeyLongPress;
    if (code == kEventKeyLongPress) {
        // Sent once per press; ReadKeyboard clears the mark at the next key down.
        if (g_ev.longPressSent) return -1;
        g_ev.longPressSent = true;
        return code;
    }
    // The first always press goes out at once, later ones only when a full period has passed since
    // the last.
    if (g_ev.firstAlwaysPress || now - g_ev.alwaysStamp >= kAlwaysPressPeriod) {
        g_ev.firstAlwaysPress = false;
        g_ev.alwaysStamp = now;
        return code;
    }
    return -1;
}

int ReadKeyboard(LowLevelEvent* event, int n, uint32_t now) {
    const uint8_t* keys = CurrentInputEngine->get_keyboard_state();
    if (!keys) return 0;
    n = std::min(n, kKeyStates);
    int scancode = 0, code = 0;
    // Stops at the first difference, so the lowest changed scancode is the one reported. Entry 0
    // is skipped because 0 stands for no key in lastScancode.
    for (int i = 1; i < n && !code; ++i) {
        if (!g_ev.oldKeys[i] && keys[i]) {
            scancode = i;
            code = kEventKeyDown;
        } else if (g_ev.oldKeys[i] && !keys[i]) {
            scancode = i;
            code = kEventKeyUp;
        }
    }
    if (code) {
        if (code == kEventKeyDown) {
            // A new press restarts the hold timing and allows its long press and first always
            // press again.
            g_ev.lastScancode = scancode;
            g_ev.pressTime = now;
            g_ev.longPressSent = false;
            g_ev.firstAlwaysPress = true;
        }
        memcpy(g_ev.oldKeys, keys, size_t(n));
        memcpy(g_keyStatesForQueries, keys, size_t(n));
        // Must run before the event is filled in: the down of a Shift key then already carries its
        // own bit in the status word.
        UpdateStatusForKey(scancode, code == kEventKeyDown);
    } else {
        // Entries arrived but no key changed, so the last pressed key is treated as held. Before
        // the first press there is nothing to report.
        if (!g_ev.lastScancode) return 0;
        code = HeldKeyCode(now);
        if (code < 0) return 0;
        scancode = g_ev.lastScancode;
    }
    *event = LowLevelEvent{kEventKey, 0, code, scancode, int(g_status.load()), 0};
    // Remembering a down lets ReadTimeout repeat it; remembering an up ends the repeats, since its
    // code no longer matches.
    Remember(*event);
    return 1;
}

// An unknown code gives 0, which PostToDesktop takes as nothing to post; KeyMessage follows the
// same rule.
int MouseMessage(int code) {
    switch (code) {
        case kMouseMove:
            return WMSG_MOUSE_MOVE;
        case kMouseLeftDown:
            return WMSG_LBUTTON_DOWN;
        case kMouseLeftUp:
            return WMSG_LBUTTON_UP;
        case kMouseLeftDouble:
            return WMSG_LBUTTON_DBLCLK;
        case kMouseRightDown:
            return WMSG_RBUTTON_DOWN;
        case kMouseRightUp:
            return WMSG_RBUTTON_UP;
        case kMouseRightDouble:
            return WMSG_RBUTTON_DBLCLK;
        case kMouseWheelA:
            return WMSG_WHEEL_A;
        case kMouseWheelB:
            return WMSG_WHEEL_B;
        default:
            return 0;
    }
}

int KeyMessage(int code) {
    switch (code) {
        case kEventKeyDown:
            return WMSG_KEY_DOWN;
        case kEventKeyUp:
            return WMSG_KEY_UP;
        case kEventKeyLongPress:
            return WMSG_KEY_LONG_PRESS;
        case kEventKeyAlwaysPress:
            return WMSG_KEY_ALWAYS_PRESS;
        default:
            return 0;
    }
}

void PostToDesktop(int message, WPARAM wParam, LPARAM lParam) {
    MessageQueue* queue = g_desktopQueue;
    // Events read before the desktop has a queue are dropped, not kept for later.
    if (!queue || !message) return;
    const MessageRecord msg{__ov_hwnd_desktop, message, wParam, lParam, GetTickCount(), nullptr};
    PostToQueue(queue, &msg);
}

} // namespace

// Settings come first because the wait set at the end uses them, and the engine must be running
// before its lights are switched off. If it does not start, the remaining state is left uncleared.
int InitLowLevelEvents() {
    ReadSettings();
    if (InitInputEngine() != 0) return 0;
    g_ev.prevButtons = 0;
    g_buttonsForQueries = 0;
    g_ev.leftStamp = g_ev.rightStamp = kNoStamp;
    g_ev.lastX = g_ev.lastY = 0;
    memset(g_ev.oldKeys, 0, sizeof g_ev.oldKeys);
    memset(g_keyStatesForQueries, 0, sizeof g_keyStatesForQueries);
    g_ev.lastScancode = 0;
    g_ev.pressTime = 0;
    g_status = 0;
    g_ev.shiftLeft = g_ev.shiftRight = g_ev.ctrlLeft = g_ev.ctrlRight = false;
    g_ev.altLeft = g_ev.altRight = false;
    g_ev.caps = g_ev.num = g_ev.scroll = LockKey{};
    if (CurrentInputEngine->set_leds) CurrentInputEngine->set_leds(0);
    g_ev.haveLast = false;
    g_ev.timeoutCount = 0;
    g_ev.longPressSent = false;
    g_ev.firstAlwaysPress = true;
    // With -1, a first button event at any real position is preceded by a move.
    g_ev.postedX = g_ev.postedY = -1;
    SetWait(g_ev.settings.timeoutUsec);
    // Held Alt keys and latches of an earlier run are gone with its keys.
    ResetInputRouting();
    return 1;
}

EventSettings GetEventSettings() {
    return g_ev.settings;
}

int InputEventTimeoutMs() {
    // Whole milliseconds, rounded down: 300000 gives 300, anything under 1000 gives 0.
    return static_cast<int>(g_ev.settings.timeoutUsec / 1000);
}

int WaitInputEngine(int which, int timeoutMs) {
    InputEngine* engine = CurrentInputEngine;
    if (!engine || !engine->wait_event) {
        // Never woken early: the clock ends it.
        static std::mutex* idleLock = new std::mutex;
        // Neither object is ever destroyed, so a thread still waiting while the process exits does
        // not touch a dead lock.
        static std::condition_variable* idleWake = new std::condition_variable;
        std::unique_lock lock(*idleLock);
        ClockWaitUntil(lock, *idleWake, ClockNow() + std::max(timeoutMs, 1), [] { return false; });
        return 0;
    }
    // A deadline already past becomes 0 and not a negative time, so the engine is polled without
    // waiting.
    const int64_t left = std::max<int64_t>(g_ev.waitUntil - ClockNow(), 0);
    // Split for timeval: 1250 ms becomes 1 second and 250000 microseconds.
    timeval wait{static_cast<time_t>(left / 1000), static_cast<suseconds_t>(left % 1000 * 1000)};
    return engine->wait_event(which, 0, nullptr, nullptr, &wait);
}

void InterruptInputEngineWaitForStop() {
    InterruptInputEngineWait();
}

int ReadLowLevelEvent(LowLevelEvent* event, int sources) {
    InputEngine* engine = CurrentInputEngine;
    if (!engine || !event) return 0;
    bool mouse = false, other = false;
    int keyEntries = 0;
    // Only the ready sources are updated, and that has to come before ReadMouse and ReadKeyboard,
    // which compare the refreshed state with the old one.
    if (sources & INPUT_SOURCE_MOUSE) mouse = engine->update_mouse() != 0;
    if (sources & INPUT_SOURCE_KEYBOARD) keyEntries = engine->update_keyboard();
    if ((sources & INPUT_SOURCE_OTHER) && engine->update_other) other = engine->update_other() != 0;
    if (!mouse && !other && keyEntries <= 0) return ReadTimeout(event);
    // Any input restarts the idle count, even if no event comes of it below.
    g_ev.timeoutCount = 0;
    // Timed by when the input happened, not by when it is read.
    const int64_t when = InputEventTime();
    // A mouse event ends the call. The old key table is not touched, so a key that went down at
    // the same time still shows as a change at the next keyboard read.
    if ((mouse || other) && ReadMouse(event, when)) return 1;
    // A typed character goes ahead of the key comparison and is not remembered, so the time-out
    // path never repeats it.
    if (uint32_t typed = 0; keyEntries > 0 && TakeWinTypedCharacter(&typed)) {
        *event = LowLevelEvent{kEventChar, 0, 0, static_cast<int>(typed), 0, 0};
        return 1;
    }
    // The clock's milliseconds become the 10 ms ticks in which pressTime and the hold thresholds
    // are counted.
    if (keyEntries > 0) return ReadKeyboard(event, keyEntries, uint32_t(when / 10));
    return 0;
}

void PostLowLevelEvent(const LowLevelEvent* event) {
    if (!event) return;
    switch (event->type) {
        case kEventTimeout:
            if (CheckInputPreviewMode()) PostToDesktop(WMSG_DESKTOP_IDLE, WPARAM(event->count), 0);
            break;
        case kEventKey:
            // The cast to unsigned keeps a status word with its top bit set from being
            // sign-extended in a wider LPARAM.
            PostToDesktop(KeyMessage(event->code), WPARAM(event->x), LPARAM(uint32_t(event->y)));
            break;
        case kEventChar: {
            // Written as the language's input writes it, then routed as a
            // typed key's character is: to the active main window.
            WPARAM w = 0;
            LPARAM l = 0;
            // A character the language's input cannot encode is dropped here.
            if (ImeServices().encode_typed_character(static_cast<uint32_t>(event->x), &w, &l))
                PostToDesktop(WMSG_CHAR, w, l);
            break;
        }
        case kEventMouse: {
            const WPARAM status = WPARAM(uint32_t(event->status));
            const LPARAM point = LPARAM(MAKELONG(event->x, event->y));
            // The desktop gets a move to the new point before a button message there. Plain moves
            // do not update the posted position, so it is compared with the last button message
            // and not with the last move.
            if (event->code != kMouseMove &&
                (event->x != g_ev.postedX || event->y != g_ev.postedY)) {
                PostToDesktop(WMSG_MOUSE_MOVE, status, point);
                g_ev.postedX = event->x;
                g_ev.postedY = event->y;
            }
            PostToDesktop(MouseMessage(event->code), status, point);
            break;
        }
        default:
            break;
    }
}

extern "C" int GetKeyStatus(unsigned int code) {
    // Codes with bits 12 to 15 ask for buttons: shifted right by 8, 0x1000 tests mask 0x10. Codes
    // up to 255 are scancodes, and what lies between answers 0.
    if (code & 0xF000u) return g_buttonsForQueries.load() & int(code >> 8);
    if (code <= 255) return g_keyStatesForQueries[code];
    return 0;
}

extern "C" DWORD GetShiftKeyStatus(void) {
    // One atomic read gives a consistent word: modifiers and lock states in the low 12 bits,
    // buttons above them, the lock lights from bit 16.
    return g_status.load();
}
