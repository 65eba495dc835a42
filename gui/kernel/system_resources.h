// System resources inside the kernel: the start-up loaders, the stock-bitmap
// table and the windows' own metric and colour values.
#pragma once

#include <cstdint>

#include "ov/font.h"
#include "ov/sysres.h"

// Start-up loaders; each 1, or 0 on failure (earlier entries stay stored).
int LoadWindowElementColors();
int LoadExtraColors();
int LoadMainWindowMetrics();
// System bitmaps of the current display and the system icons.
int LoadSystemBitmapsAndIcons();
// Unloads the system bitmaps of both displays, the icons and the stock
// bitmaps of both displays.
void FreeSystemBitmapsAndIcons();

// Name of stock bitmap `index`, null outside the table.
const char* StockBitmapName(int index);

// System font slot 0..11, null above.
LogFont* GetSystemFont(int slot);

// A window's own values: a circular list whose head links to itself.
struct ElementValue {
    ElementValue* next;
    ElementValue* prev;
    uint16_t group; // 1 metric, 2 colour
    uint16_t index;
    int value;
};
constexpr uint16_t kElementGroupMetric = 1;
constexpr uint16_t kElementGroupColor = 2;

// 0 and the value; -1 no window, -2 no own values, -3 not found.
int GetWindowElementValue(HWND window, int group, int index, int* value);
// 0 changed (old value out), 2 unchanged, 1 added, -1 no window, -4 out of memory.
int SetWindowElementValue(HWND window, int group, int index, int value, int* old);
// 0, -1 for no window.
int FreeWindowElementValues(HWND window);
// Frees a list by its head (window destruction).
void FreeElementValues(ElementValue* list);
