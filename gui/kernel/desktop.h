// The desktop window and its thread.
#pragma once

#include "gui/kernel/window_record.h"
#include "ov/message.h"

constexpr int WMSG_DESKTOP_START = 0xD0;
constexpr int WMSG_DESKTOP_QUIT = 0xD2;
constexpr int WMSG_ERASE_DESKTOP = 0xDF;

extern MainWindowRecord DesktopWindow;

void* DesktopMain(void* handshake);
extern "C" int DesktopWindowProc(HWND window, int message, WPARAM wParam, LPARAM lParam);

// Starts the desktop thread and waits until its queue exists; false on failure.
bool StartDesktopThread();
// Asks the desktop thread to end and joins it.
void StopDesktopThread();
