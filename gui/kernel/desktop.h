// The desktop window, its thread and the state it keeps besides the z-order.
#pragma once

#include <atomic>
#include <cstdint>

#include "gui/kernel/window_record.h"
#include "ov/ime.h"
#include "ov/message.h"

extern MainWindowRecord DesktopWindow;

void* DesktopMain(void* handshake);
extern "C" LRESULT DesktopWindowProc(HWND window, int message, WPARAM wParam, LPARAM lParam);

// Starts the desktop thread and waits until its queue exists; false on failure.
// Sets up the z-order state first when nobody has done so.
bool StartDesktopThread();
// Asks the desktop thread to end and joins it with a bound, then frees its
// queue. With waitForWindows the desktop first gets a grace period to see its
// last main window go; the loop is ended by force after it (or at once
// without waitForWindows). Safe to call when it is not running.
void StopDesktopThread(bool waitForWindows = true);
// True while the desktop thread runs.
bool IsDesktopThreadRunning();
// Returns once the desktop has handled everything queued for it before the
// call, and what that queued for it in turn (nothing on the desktop thread
// itself, or without a desktop).
void SettleDesktop();
// Whether the last desktop thread ended through WMSG_DESKTOP_QUIT (with every
// main window gone) rather than being made to quit.
bool DesktopEndedByQuitMessage();

// Service-window slots (the soft keyboard's empty value is 0, the others' -1).
// Registered by the desktop thread, read by every thread that sends them
// something.
struct ServiceWindows {
    std::atomic<HWND> softKeyboard;
    std::atomic<HWND> bubbleTip;
    std::atomic<HWND> clipBox;
    std::atomic<HWND> spare;
};
extern ServiceWindows g_serviceWindows;

// The pointer state the desktop keeps for input routing.
struct DesktopInputState {
    HWND capture;
    HWND mouseOwner;
    HWND hover;
    uint32_t buttonsHeld;
};
extern DesktopInputState g_inputState;

// The capture window and the blinking caret's window. The desktop writes
// both; a thread destroying a control reads them to learn whether the desktop
// must forget the control first.
HWND CaptureWindowNow();
HWND CaretWindowNow();
void SetCaretWindow(HWND window);

// Forgets a hidden or removed window in the capture and tracking state.
void ForgetWindowInput(HWND window);
// The caret window stops blinking when it is this window.
void ForgetCaretOf(HWND window);
// Capture window = window; the mouse owner becomes its main window. Returns the previous one.
HWND SetCaptureWindow(HWND window);

// Key and mouse hooks: the hook function gets the stored hook window first.
typedef int (*MsgHookFunc)(HWND hookWindow, HWND target, int message, WPARAM wParam, LPARAM lParam);
struct MsgHook {
    HWND window;
    MsgHookFunc hook;
};
extern MsgHook g_keyHook;
extern MsgHook g_mouseHook;

// The soft-keyboard target record that the desktop keeps (seven words) is
// ImeTargetInfo of ov/ime.h.

// Idle bookkeeping of the desktop loop (seconds; exposed for the tests).
struct DesktopIdleState {
    int64_t menuStamp;
    int64_t stamp20;
    int64_t stamp300;
    bool menusClosed;
    bool idle20;
    bool idle300;
};
extern DesktopIdleState g_idle;
// Seconds of the menu time-out code, -1 for never.
int MenuTimeoutSeconds(int code);
// One pass of the idle bookkeeping at time now (seconds).
void RunIdleBookkeeping(int64_t now);
// What the key and mouse hooks do for the idle logic.
void NoteUserInput(int64_t now);

void CloseMenusOnIdle();
// Close-all (message 330): the number of windows asked to close.
int CloseAllMainWindows();
