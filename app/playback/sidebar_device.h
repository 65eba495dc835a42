// The side bar's external-device page (device playback): a device chooser,
// the file-type filter and the playable files of the chosen device; a
// double click on a file, or its play cell, plays it.
#pragma once

#include <cstdint>

#include "ov/types.h"

constexpr intptr_t kIdDevRefresh = 17697;
constexpr intptr_t kIdDevNameTitle = 17696;
constexpr intptr_t kIdDevFilterTitle = 17698;

extern "C" {
LRESULT sidebar_dev_proc(HWND page, int message, WPARAM wParam, LPARAM lParam);
// The filter back to its first pattern ("*.mp4"), the filter combo refilled
// and the device's files listed again.
void sidebar_dev_reset_filter(HWND page);
void sidebar_on_device(HWND page, WPARAM command);
int sidebar_dev_list_notify(HWND list, intptr_t id, int code, uintptr_t data);
// The device combo and the refresh button take input only while the
// display is stopped.
void sidebar_dev_enable(int display, HWND page);
}
