// Small public look-ups of window-manager state for the layers above.
#include "gui/kernel/app_services.h"
#include "gui/kernel/desktop.h"
#include "gui/kernel/window_record.h"
#include "ov/ime.h"
#include "ov/resource.h"
#include "ov/window.h"

// Answers small questions from a window's record, the stored service-window handles and the
// service tables; a handle that is 0, -1 or not marked live gives -1 here instead of an id.
extern "C" intptr_t GetDlgCtrlID(HWND control) {
    return IsValidWindowHandle(control) ? WindowFromHandle(control)->id : -1;
}

extern "C" HWND GetBubbleTipWindow(void) {
    // Passed on as stored, with no live check, as in the next two look-ups.
    return g_serviceWindows.bubbleTip;
}

extern "C" HWND GetClipBoxWindow(void) {
    return g_serviceWindows.clipBox;
}

extern "C" HWND GetSoftKeyboardWindow(void) {
    return g_serviceWindows.softKeyboard;
}

extern "C" int GetImeTargetHostKind(HWND control) {
    // The live check comes first, so 0 can also mean that the handle names no live window.
    return IsValidWindowHandle(control) ? ControlServices().get_edit_host_kind(control) : 0;
}

extern "C" int IsRightToLeftLanguage(void) {
    return AppServices().is_rtl_language() ? 1 : 0;
}
