// The "dummy" input engine: no input at all; its wait sleeps 300 ms.
#include <unistd.h>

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

int WaitDummyEvent(int, int, void*, void*, struct timeval*) {
    usleep(300000);
    return 0;
}

void SetDummyMouseXY(int, int) {}
void SetDummyMouseRange(int, int, int, int) {}
void SetDummyLeds(unsigned int) {}

} // namespace

int InitDummyInput(InputEngine* engine, const char*, const char*) {
    g_dummy = DummyState{};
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
