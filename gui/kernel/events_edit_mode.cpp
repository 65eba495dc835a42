// The control edit mode: whether keys belong to the control being edited,
// and the soft keyboard's target words that every change of it clears.
#include <atomic>

#include "gui/kernel/desktop.h"
#include "gui/kernel/desktop_zorder.h"
#include "gui/kernel/events.h"
#include "ov/message.h"

namespace {

std::atomic<int> g_editMode{0};
std::atomic<uintptr_t> g_target[2];
// A third word of the soft keyboard's state, cleared when editing begins.
std::atomic<uintptr_t> g_targetExtra{0};

void ClearTargetWords() {
    g_target[0] = 0;
    g_target[1] = 0;
}

void NotifyVisibleSoftKeyboard() {
    const HWND keyboard = g_serviceWindows.softKeyboard;
    if (IsValidWindowHandle(keyboard) && IsVisibleWindow(WindowFromHandle(keyboard)))
        SendNotifyMessage(keyboard, WMSG_IME_HIDE, 0, 0);
}

} // namespace

extern "C" void BeginControlEditMode(void) {
    NotifyVisibleSoftKeyboard();
    g_editMode = 1;
    ClearTargetWords();
    g_targetExtra = 0;
}

extern "C" void EndControlEditMode(void) {
    NotifyVisibleSoftKeyboard();
    g_editMode = 0;
    ClearTargetWords();
}

extern "C" void ClearControlEditMode(void) {
    g_editMode = 0;
    ClearTargetWords();
}

extern "C" void SetControlEditModeFlag(void) {
    g_editMode = 1;
}

extern "C" int GetControlEditMode(void) {
    return g_editMode.load();
}

extern "C" void GetSoftKeyboardTarget(uintptr_t words[2]) {
    if (!words) return;
    words[0] = g_target[0].load();
    words[1] = g_target[1].load();
}

extern "C" void SetSoftKeyboardTarget(uintptr_t first, uintptr_t second) {
    g_target[0] = first;
    g_target[1] = second;
}

void ClearControlEditModeFlags() {
    ClearControlEditMode();
}
