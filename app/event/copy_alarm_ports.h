// The copy dialogs of the alarm page: a check-box list of the alarm inputs
// (outputs), the recorder's own first and then each connected IP camera's,
// whose checked ports OK puts in the dialog's result; Cancel leaves it
// empty. Each row carries its port code, so a local port left out because
// it cannot be read shifts no other row.
#pragma once

#include <cstdint>

#include "base/big_bit.h"
#include "ov/types.h"

constexpr intptr_t kCopyAlarmInListId = 20282;
constexpr intptr_t kCopyAlarmOutListId = 20283;
constexpr int kCopyAlarmPositions = 64;

struct copyalarmin_result_record {
    uint32_t local[2]; // bit i: local input i
    big_bit cameras;   // bit k: a port of the camera at IP position k
    uint64_t ports[kCopyAlarmPositions];
};
struct copyalarmout_result_record {
    uint32_t local[2];
    big_bit cameras;
    uint8_t ports[kCopyAlarmPositions];
};

extern "C" {
extern copyalarmin_result_record copyalarmin_result;
extern copyalarmout_result_record copyalarmout_result;

// Run the dialog over page; always 0. The result is read after.
int copyalarmin_create(HWND page);
int copyalarmout_create(HWND page);
LRESULT copyalarmin_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam);
LRESULT copyalarmout_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam);
}
