// Input records of the host window: SDL events become key and mouse records in
// two bounded FIFOs, announced by two auto-reset signals.
#include "host/host_input.h"

#include <SDL.h>
#include <linux/input-event-codes.h>

#include <algorithm>
#include <bitset>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

#include "base/clock.h"

namespace ov_host {

namespace {

struct MouseEntry {
    MouseRecord record;
    bool motion; // a plain move: the next move may replace it
};

struct InputState {
    // The clock wakes the reader through these when a test moves it.
    std::mutex lock;
    std::condition_variable signalled;
    bool open = false;
    // The reader sits in WaitInputSignal with no signal set (for the tests).
    bool readerWaiting = false;
    std::condition_variable readerChanged;
    std::deque<KeyRecord> keys;
    std::deque<MouseEntry> mice;
    bool mouseSignal = false;
    bool keySignal = false;
    // Set by InterruptInputWait: ends one wait without a signal.
    bool interrupted = false;
    int buttons = 0;
    int x = 0;
    int y = 0;
    // Where the pointer stood when the window came up under it, until the
    // pointer is reported anywhere else (NotePointerUnderNewWindow).
    bool standing = false;
    int standingX = 0;
    int standingY = 0;
    // Keys whose down was queued: only they get an up, so a key pressed
    // together with Alt (dropped) never produces a lone key up.
    std::bitset<kKeyCodeLimit> down;
};

// Lives until the process ends, like the host thread that writes it.
InputState& Input() {
    static InputState* state = new InputState;
    return *state;
}

// The Linux key code of each SDL scancode (USB usage numbering).
struct ScancodeEntry {
    SDL_Scancode scancode;
    int code;
};

constexpr ScancodeEntry kScancodes[] = {
    {SDL_SCANCODE_A, KEY_A},
    {SDL_SCANCODE_B, KEY_B},
    {SDL_SCANCODE_C, KEY_C},
    {SDL_SCANCODE_D, KEY_D},
    {SDL_SCANCODE_E, KEY_E},
    {SDL_SCANCODE_F, KEY_F},
    {SDL_SCANCODE_G, KEY_G},
    {SDL_SCANCODE_H, KEY_H},
    {SDL_SCANCODE_I, KEY_I},
    {SDL_SCANCODE_J, KEY_J},
    {SDL_SCANCODE_K, KEY_K},
    {SDL_SCANCODE_L, KEY_L},
    {SDL_SCANCODE_M, KEY_M},
    {SDL_SCANCODE_N, KEY_N},
    {SDL_SCANCODE_O, KEY_O},
    {SDL_SCANCODE_P, KEY_P},
    {SDL_SCANCODE_Q, KEY_Q},
    {SDL_SCANCODE_R, KEY_R},
    {SDL_SCANCODE_S, KEY_S},
    {SDL_SCANCODE_T, KEY_T},
    {SDL_SCANCODE_U, KEY_U},
    {SDL_SCANCODE_V, KEY_V},
    {SDL_SCANCODE_W, KEY_W},
    {SDL_SCANCODE_X, KEY_X},
    {SDL_SCANCODE_Y, KEY_Y},
    {SDL_SCANCODE_Z, KEY_Z},
    {SDL_SCANCODE_1, KEY_1},
    {SDL_SCANCODE_2, KEY_2},
    {SDL_SCANCODE_3, KEY_3},
    {SDL_SCANCODE_4, KEY_4},
    {SDL_SCANCODE_5, KEY_5},
    {SDL_SCANCODE_6, KEY_6},
    {SDL_SCANCODE_7, KEY_7},
    {SDL_SCANCODE_8, KEY_8},
    {SDL_SCANCODE_9, KEY_9},
    {SDL_SCANCODE_0, KEY_0},
    {SDL_SCANCODE_RETURN, KEY_ENTER},
    {SDL_SCANCODE_ESCAPE, KEY_ESC},
    {SDL_SCANCODE_BACKSPACE, KEY_BACKSPACE},
    {SDL_SCANCODE_TAB, KEY_TAB},
    {SDL_SCANCODE_SPACE, KEY_SPACE},
    {SDL_SCANCODE_MINUS, KEY_MINUS},
    {SDL_SCANCODE_EQUALS, KEY_EQUAL},
    {SDL_SCANCODE_LEFTBRACKET, KEY_LEFTBRACE},
    {SDL_SCANCODE_RIGHTBRACKET, KEY_RIGHTBRACE},
    {SDL_SCANCODE_BACKSLASH, KEY_BACKSLASH},
    {SDL_SCANCODE_NONUSHASH, KEY_BACKSLASH},
    {SDL_SCANCODE_SEMICOLON, KEY_SEMICOLON},
    {SDL_SCANCODE_APOSTROPHE, KEY_APOSTROPHE},
    {SDL_SCANCODE_GRAVE, KEY_GRAVE},
    {SDL_SCANCODE_COMMA, KEY_COMMA},
    {SDL_SCANCODE_PERIOD, KEY_DOT},
    {SDL_SCANCODE_SLASH, KEY_SLASH},
    {SDL_SCANCODE_CAPSLOCK, KEY_CAPSLOCK},
    {SDL_SCANCODE_F1, KEY_F1},
    {SDL_SCANCODE_F2, KEY_F2},
    {SDL_SCANCODE_F3, KEY_F3},
    {SDL_SCANCODE_F4, KEY_F4},
    {SDL_SCANCODE_F5, KEY_F5},
    {SDL_SCANCODE_F6, KEY_F6},
    {SDL_SCANCODE_F7, KEY_F7},
    {SDL_SCANCODE_F8, KEY_F8},
    {SDL_SCANCODE_F9, KEY_F9},
    {SDL_SCANCODE_F10, KEY_F10},
    {SDL_SCANCODE_F11, KEY_F11},
    {SDL_SCANCODE_F12, KEY_F12},
    // The extended keys: each has a code of its own, never the keypad's.
    {SDL_SCANCODE_PRINTSCREEN, KEY_SYSRQ},
    {SDL_SCANCODE_SCROLLLOCK, KEY_SCROLLLOCK},
    {SDL_SCANCODE_PAUSE, KEY_PAUSE},
    {SDL_SCANCODE_INSERT, KEY_INSERT},
    {SDL_SCANCODE_HOME, KEY_HOME},
    {SDL_SCANCODE_PAGEUP, KEY_PAGEUP},
    {SDL_SCANCODE_DELETE, KEY_DELETE},
    {SDL_SCANCODE_END, KEY_END},
    {SDL_SCANCODE_PAGEDOWN, KEY_PAGEDOWN},
    {SDL_SCANCODE_RIGHT, KEY_RIGHT},
    {SDL_SCANCODE_LEFT, KEY_LEFT},
    {SDL_SCANCODE_DOWN, KEY_DOWN},
    {SDL_SCANCODE_UP, KEY_UP},
    {SDL_SCANCODE_NUMLOCKCLEAR, KEY_NUMLOCK},
    {SDL_SCANCODE_KP_DIVIDE, KEY_KPSLASH},
    {SDL_SCANCODE_KP_MULTIPLY, KEY_KPASTERISK},
    {SDL_SCANCODE_KP_MINUS, KEY_KPMINUS},
    {SDL_SCANCODE_KP_PLUS, KEY_KPPLUS},
    {SDL_SCANCODE_KP_ENTER, KEY_KPENTER},
    {SDL_SCANCODE_KP_1, KEY_KP1},
    {SDL_SCANCODE_KP_2, KEY_KP2},
    {SDL_SCANCODE_KP_3, KEY_KP3},
    {SDL_SCANCODE_KP_4, KEY_KP4},
    {SDL_SCANCODE_KP_5, KEY_KP5},
    {SDL_SCANCODE_KP_6, KEY_KP6},
    {SDL_SCANCODE_KP_7, KEY_KP7},
    {SDL_SCANCODE_KP_8, KEY_KP8},
    {SDL_SCANCODE_KP_9, KEY_KP9},
    {SDL_SCANCODE_KP_0, KEY_KP0},
    {SDL_SCANCODE_KP_PERIOD, KEY_KPDOT},
    {SDL_SCANCODE_KP_EQUALS, KEY_KPEQUAL},
    {SDL_SCANCODE_KP_PLUSMINUS, KEY_KPPLUSMINUS},
    {SDL_SCANCODE_KP_COMMA, KEY_KPCOMMA},
    {SDL_SCANCODE_NONUSBACKSLASH, KEY_102ND},
    {SDL_SCANCODE_APPLICATION, KEY_COMPOSE},
    {SDL_SCANCODE_POWER, KEY_POWER},
    {SDL_SCANCODE_MUTE, KEY_MUTE},
    {SDL_SCANCODE_VOLUMEUP, KEY_VOLUMEUP},
    {SDL_SCANCODE_VOLUMEDOWN, KEY_VOLUMEDOWN},
    {SDL_SCANCODE_INTERNATIONAL1, KEY_RO},
    {SDL_SCANCODE_INTERNATIONAL2, KEY_KATAKANAHIRAGANA},
    {SDL_SCANCODE_INTERNATIONAL3, KEY_YEN},
    {SDL_SCANCODE_INTERNATIONAL4, KEY_HENKAN},
    {SDL_SCANCODE_INTERNATIONAL5, KEY_MUHENKAN},
    {SDL_SCANCODE_LANG1, KEY_HANGEUL},
    {SDL_SCANCODE_LANG2, KEY_HANJA},
    {SDL_SCANCODE_LCTRL, KEY_LEFTCTRL},
    {SDL_SCANCODE_LSHIFT, KEY_LEFTSHIFT},
    {SDL_SCANCODE_LALT, KEY_LEFTALT},
    {SDL_SCANCODE_LGUI, KEY_LEFTMETA},
    {SDL_SCANCODE_RCTRL, KEY_RIGHTCTRL},
    {SDL_SCANCODE_RSHIFT, KEY_RIGHTSHIFT},
    {SDL_SCANCODE_RALT, KEY_RIGHTALT},
    {SDL_SCANCODE_RGUI, KEY_RIGHTMETA},
};

int ModifierFlags(Uint16 mod) {
    int flags = 0;
    if (mod & KMOD_SHIFT) flags |= kModShift;
    if (mod & KMOD_CTRL) flags |= kModCtrl;
    if (mod & KMOD_ALT) flags |= kModAlt;
    return flags;
}

// Caller holds the lock.
void PushKey(InputState& s, const KeyRecord& record) {
    if (s.keys.size() >= size_t(kInputQueueCapacity)) return;
    s.keys.push_back(record);
    s.keySignal = true;
    s.signalled.notify_all();
}

// Caller holds the lock. Moves merge into a move still waiting at the end.
void PushMouse(InputState& s, bool motion) {
    const MouseRecord record{s.x, s.y, s.buttons, ClockNow()};
    if (motion && !s.mice.empty() && s.mice.back().motion) {
        s.mice.back().record = record;
    } else {
        if (s.mice.size() >= size_t(kInputQueueCapacity)) return;
        s.mice.push_back(MouseEntry{record, motion});
    }
    s.mouseSignal = true;
    s.signalled.notify_all();
}

void QueueKey(InputState& s, const SDL_KeyboardEvent& ev) {
    const int modifiers = ModifierFlags(ev.keysym.mod);
    const int panel = (modifiers & kModAlt) ? 0 : PanelKeyCode(ev.keysym.scancode, modifiers);
    const int plain = LinuxKeyCodeOfScancode(ev.keysym.scancode);
    if (ev.type == SDL_KEYDOWN) {
        const int code = panel ? panel : plain;
        if (code <= 0 || (!panel && code >= kPcKeyCodeLimit)) return;
        // Keys pressed with Alt, and F10, were the host's system keys: the
        // engine never saw them.
        if ((modifiers & kModAlt) || (!panel && code == KEY_F10)) return;
        s.down.set(size_t(code));
        PushKey(s, KeyRecord{code, modifiers, 1, ClockNow()});
        return;
    }
    // A panel key's up ends it even when Ctrl or Shift went up first.
    for (int code = 1; code < kKeyCodeLimit; ++code) {
        if (s.down.test(size_t(code)) && IsPanelKeyOf(ev.keysym.scancode, code)) {
            s.down.reset(size_t(code));
            PushKey(s, KeyRecord{code, modifiers, 0, ClockNow()});
            return;
        }
    }
    if (plain <= 0 || plain >= kPcKeyCodeLimit || !s.down.test(size_t(plain))) return;
    s.down.reset(size_t(plain));
    PushKey(s, KeyRecord{plain, modifiers, 0, ClockNow()});
}

// The length of the UTF-8 sequence a lead byte starts beyond ASCII; 0 for
// ASCII and for a byte that starts none.
int SequenceLength(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// Each character beyond ASCII of what the text input typed becomes a record;
// a broken sequence is skipped.
void QueueText(InputState& s, const char* text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    const int64_t now = ClockNow();
    for (size_t i = 0; p[i];) {
        const int n = SequenceLength(p[i]);
        bool whole = n > 0;
        for (int k = 1; whole && k < n; ++k)
            whole = (p[i + size_t(k)] & 0xC0) == 0x80;
        if (!whole) {
            ++i;
            continue;
        }
        uint32_t packed = 0;
        for (int k = 0; k < n; ++k)
            packed |= uint32_t(p[i + size_t(k)]) << (8 * k);
        PushKey(s, KeyRecord{0, 0, 1, now, packed});
        i += size_t(n);
    }
}

int ButtonState(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return kHostLeft;
        case SDL_BUTTON_RIGHT:
            return kHostRight;
        case SDL_BUTTON_MIDDLE:
            return kHostMiddle;
        default:
            return -1;
    }
}

// Each wheel step is a record of its own, so none is lost; a burst is capped.
constexpr int kMaxWheelSteps = 8;

void QueueMouse(InputState& s, const SDL_Event& ev) {
    switch (ev.type) {
        case SDL_MOUSEMOTION:
            s.x = ev.motion.x;
            s.y = ev.motion.y;
            PushMouse(s, true);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const int state = ButtonState(ev.button.button);
            if (state < 0) return;
            s.x = ev.button.x;
            s.y = ev.button.y;
            s.buttons = ev.type == SDL_MOUSEBUTTONDOWN ? state : 0;
            PushMouse(s, false);
            break;
        }
        case SDL_MOUSEWHEEL: {
            int steps = ev.wheel.y;
            if (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
            if (steps == 0) return;
            s.x = ev.wheel.mouseX;
            s.y = ev.wheel.mouseY;
            // Negative steps come towards the user.
            s.buttons = steps < 0 ? kHostWheelTowards : kHostWheelAway;
            const int count = std::min(steps < 0 ? -steps : steps, kMaxWheelSteps);
            for (int i = 0; i < count; ++i)
                PushMouse(s, false);
            break;
        }
        default:
            break;
    }
}

} // namespace

int LinuxKeyCodeOfScancode(int sdlScancode) {
    for (const ScancodeEntry& e : kScancodes)
        if (e.scancode == sdlScancode) return e.code;
    return 0;
}

bool QueueSdlInputEvent(const void* sdlEvent) {
    const auto& ev = *static_cast<const SDL_Event*>(sdlEvent);
    const bool key = ev.type == SDL_KEYDOWN || ev.type == SDL_KEYUP;
    const bool mouse = ev.type == SDL_MOUSEMOTION || ev.type == SDL_MOUSEBUTTONDOWN ||
                       ev.type == SDL_MOUSEBUTTONUP || ev.type == SDL_MOUSEWHEEL;
    const bool text = ev.type == SDL_TEXTINPUT;
    if (!key && !mouse && !text) return false;
    InputState& s = Input();
    std::lock_guard guard(s.lock);
    if (mouse && s.standing) {
        // The window's arrival under the pointer is reported as a move to
        // where the pointer already stood: no move, the toolkit's own
        // pointer position stays. Anything else is real and ends that.
        if (ev.type == SDL_MOUSEMOTION && ev.motion.x == s.standingX && ev.motion.y == s.standingY)
            return true;
        s.standing = false;
    }
    if (!s.open) return true;
    if (key)
        QueueKey(s, ev.key);
    else if (text)
        QueueText(s, ev.text.text);
    else
        QueueMouse(s, ev);
    return true;
}

void NotePointerUnderNewWindow(int x, int y) {
    InputState& s = Input();
    std::lock_guard guard(s.lock);
    s.standing = true;
    s.standingX = x;
    s.standingY = y;
}

void OpenInput() {
    InputState& s = Input();
    std::lock_guard guard(s.lock);
    s.keys.clear();
    s.mice.clear();
    s.mouseSignal = s.keySignal = false;
    s.interrupted = false;
    s.buttons = 0;
    s.down.reset();
    s.open = true;
}

void CloseInput() {
    InputState& s = Input();
    std::lock_guard guard(s.lock);
    s.open = false;
    s.keys.clear();
    s.mice.clear();
    s.mouseSignal = s.keySignal = false;
    s.down.reset();
}

bool IsInputOpen() {
    InputState& s = Input();
    std::lock_guard guard(s.lock);
    return s.open;
}

bool TakeKeyRecord(KeyRecord* record) {
    InputState& s = Input();
    std::lock_guard guard(s.lock);
    if (s.keys.empty()) return false;
    *record = s.keys.front();
    s.keys.pop_front();
    if (!s.keys.empty()) s.keySignal = true;
    return true;
}

bool TakeMouseRecord(MouseRecord* record) {
    InputState& s = Input();
    std::lock_guard guard(s.lock);
    if (s.mice.empty()) return false;
    *record = s.mice.front().record;
    s.mice.pop_front();
    if (!s.mice.empty()) s.mouseSignal = true;
    return true;
}

int WaitInputSignal(timeval* timeout) {
    InputState& s = Input();
    std::unique_lock lk(s.lock);
    const auto ready = [&] { return s.mouseSignal || s.keySignal || s.interrupted; };
    int64_t deadline = kClockNever;
    if (timeout) {
        const int64_t sec = timeout->tv_sec < 0 ? 0 : int64_t(timeout->tv_sec);
        const int64_t usec = timeout->tv_usec < 0 ? 0 : int64_t(timeout->tv_usec);
        deadline = ClockNow() + sec * 1000 + (usec + 999) / 1000;
    }
    s.readerWaiting = true;
    s.readerChanged.notify_all();
    const bool signalled = ClockWaitUntil(lk, s.signalled, deadline, ready);
    s.readerWaiting = false;
    if (!signalled) {
        timeout->tv_sec = 0;
        timeout->tv_usec = 0;
        return 0;
    }
    if (timeout) {
        const int64_t left = std::max<int64_t>(deadline - ClockNow(), 0);
        timeout->tv_sec = static_cast<time_t>(left / 1000);
        timeout->tv_usec = static_cast<suseconds_t>(left % 1000 * 1000);
    }
    if (s.interrupted && !s.mouseSignal && !s.keySignal) {
        s.interrupted = false;
        return kInputInterrupted;
    }
    if (s.mouseSignal) {
        s.mouseSignal = false;
        return kInputMouse;
    }
    s.keySignal = false;
    return kInputKeyboard;
}

bool WaitInputTaken(int boundMs) {
    InputState& s = Input();
    std::unique_lock lk(s.lock);
    return s.readerChanged.wait_for(lk, std::chrono::milliseconds(boundMs), [&] {
        return s.keys.empty() && s.mice.empty() && !s.mouseSignal && !s.keySignal &&
               s.readerWaiting;
    });
}

void InterruptInputWait() {
    InputState& s = Input();
    std::lock_guard guard(s.lock);
    s.interrupted = true;
    s.signalled.notify_all();
}

} // namespace ov_host
