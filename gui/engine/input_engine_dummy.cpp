// The "dummy" input engine: no input at all; its wait lasts 300 ms of the
// process clock unless interrupted.
#include <condition_variable>
#include <mutex>

#include "base/clock.h"
#include "gui/engine/input_engine.h"
#include "ov/video.h"

namespace {

struct DummyState {
    int x = 0;
    int y = 0;
    int buttons = 0;
} g_dummy;

void GetDummyMouseXY(int* x, int* y) {
    *x = g_dummy.x;
    *y = g_dummy.y;
}

int GetDummyMouseButton() {
    return g_dummy.buttons;
}

int ReturnZeroStub() {
    return 0;
}

const uint8_t* NoKeyboardState() {
    return nullptr;
}

constexpr int64_t kDummyWaitMs = 300;

// The clock wakes the waiter through these when a test moves it.
struct DummyWait {
    std::mutex lock;
    std::condition_variable woken;
    bool interrupted = false;
};

// Lives until the process ends: an event thread may still wait at exit.
DummyWait& Waiting() {
    static DummyWait* wait = new DummyWait;
    return *wait;
}

int WaitDummyEvent(int, int, void*, void*, struct timeval*) {
    DummyWait& w = Waiting();
    std::unique_lock lk(w.lock);
    if (!ClockWaitUntil(lk, w.woken, ClockNow() + kDummyWaitMs, [&] { return w.interrupted; }))
        return 0;
    w.interrupted = false;
    return -1;
}

void SetDummyMouseXY(int, int) {}
void SetDummyMouseRange(int, int, int, int) {}
void SetDummyLeds(unsigned int) {}

} // namespace

int InitDummyInput(InputEngine* engine, const char*, const char*) {
    g_dummy = DummyState{};
    {
        std::lock_guard guard(Waiting().lock);
        Waiting().interrupted = false;
    }
    engine->update_mouse = GetMouseState;
    engine->get_mouse_xy = GetDummyMouseXY;
    engine->set_mouse_xy = SetDummyMouseXY;
    engine->get_mouse_button = GetDummyMouseButton;
    engine->set_mouse_range = SetDummyMouseRange;
    engine->update_keyboard = ReturnZeroStub;
    engine->get_keyboard_state = NoKeyboardState;
    engine->set_leds = SetDummyLeds;
    engine->update_other = nullptr;
    engine->wait_event = WaitDummyEvent;
    return 1;
}

void TermDummyInput() {}

void InterruptDummyInputWait() {
    DummyWait& w = Waiting();
    std::lock_guard guard(w.lock);
    w.interrupted = true;
    w.woken.notify_all();
}
