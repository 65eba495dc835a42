// The alarm-output list of the exception settings page and of the linkage
// dialog's actions tab: one checkable row per local alarm output, and the
// list's notifications, which enable the Apply button of its page.
#pragma once

#include <cstdint>

#include "ov/types.h"

// The columns of the list, captioned from the page's own section.
constexpr int kAlarmOutputColumns = 2;

extern "C" {
// Empties the list, then adds a row per local alarm output i of the
// capability record (value i; "Local->i+1" and the output's name), checked
// when bit i of local_outputs is set; IP cameras add no rows. The header box
// is checked when every row is (also with no rows).
void exceptionset_fill_outputs(HWND list, uint32_t local_outputs);
// Enables the page's Apply button (4098).
void exceptionset_enable_apply(HWND page);
// The list's notification callback: a row's box or the header box checked or
// unchecked by the user enables the Apply button of the list's parent.
int exceptionset_list_notify(HWND list, intptr_t id, int code, uintptr_t addData);
}
