// The "Win" input engine: the input of the host window. The host thread queues
// key and mouse records; each update applies the oldest one, so quick typing
// and quick clicks arrive one by one.
#include <cstring>

#include "gui/engine/input_engine.h"
#include "host/host_input.h"
#include "host/host_window.h"

namespace {

struct WinInputState {
    int x = 0;
    int y = 0;
    int hostButtons = 0; // single-valued: 1, 2, 4, 0, 8 or 16
    uint8_t keys[ENGINE_KEY_STATES] = {};
    int64_t lastTime = 0; // stamp of the record taken last
    uint32_t typed = 0;   // a typed character not yet taken
} g_win;

} // namespace

int InitWinInput(InputEngine* engine, const char*, const char*) {
    g_win = WinInputState{};
    ov_host::OpenInput();
    engine->update_mouse = UpdateWinMouse;
    engine->get_mouse_xy = GetWinMouseXY;
    engine->set_mouse_xy = nullptr;
    engine->get_mouse_button = GetWinMouseButton;
    engine->set_mouse_range = nullptr;
    engine->update_keyboard = UpdateWinKeyboard;
    engine->get_keyboard_state = GetWinKeyboardState;
    engine->set_leds = nullptr;
    engine->update_other = nullptr;
    engine->wait_event = WaitWinInputEvent;
    return 1;
}

void TermWinInput() {
    ov_host::CloseInput();
}

int UpdateWinMouse() {
    ov_host::MouseRecord record;
    if (!ov_host::TakeMouseRecord(&record)) return 1;
    g_win.lastTime = record.time;
    int width = 0, height = 0;
    ov_host::GetHostClientSize(&width, &height);
    // Outside the client area (a held button drags past its edge) the last
    // position inside stays.
    if (record.x >= 0 && record.y >= 0 && record.x < width && record.y < height) {
        g_win.x = record.x;
        g_win.y = record.y;
    }
    g_win.hostButtons = record.buttons;
    return 1;
}

void GetWinMouseXY(int* x, int* y) {
    *x = g_win.x;
    *y = g_win.y;
}

int GetWinMouseButton() {
    int bits = 0;
    if (g_win.hostButtons & ov_host::kHostLeft) bits |= ENGINE_BUTTON_LEFT;
    if (g_win.hostButtons & ov_host::kHostRight) bits |= ENGINE_BUTTON_RIGHT;
    if (g_win.hostButtons & ov_host::kHostMiddle) bits |= ENGINE_BUTTON_MIDDLE;
    if (g_win.hostButtons & ov_host::kHostWheelTowards) bits |= ENGINE_WHEEL_A;
    if (g_win.hostButtons & ov_host::kHostWheelAway) bits |= ENGINE_WHEEL_B;
    return bits;
}

int UpdateWinKeyboard() {
    ov_host::KeyRecord record;
    // The array has one entry per key code below ENGINE_KEY_STATES; anything
    // else never indexes it.
    if (!ov_host::TakeKeyRecord(&record)) return ENGINE_KEY_STATES;
    g_win.lastTime = record.time;
    if (record.code > 0 && record.code < ENGINE_KEY_STATES)
        g_win.keys[record.code] = record.down ? 1 : 0;
    g_win.typed = record.code == 0 ? record.text : 0;
    return ENGINE_KEY_STATES;
}

const uint8_t* GetWinKeyboardState() {
    return g_win.keys;
}

int WaitWinInputEvent(int, int, void*, void*, struct timeval* timeout) {
    return ov_host::WaitInputSignal(timeout);
}

bool TakeWinTypedCharacter(uint32_t* utf8) {
    if (!g_win.typed) return false;
    *utf8 = g_win.typed;
    g_win.typed = 0;
    return true;
}

int64_t WinInputEventTime() {
    return g_win.lastTime;
}

void InterruptWinInputWait() {
    ov_host::InterruptInputWait();
}
