// The record area (app/record): the right-click menu's one-touch
// all-day recording of every channel.
// Registered at start-up (the area's Wire... function); until then, and
// in a program without the area, the stand-ins answer.
#pragma once

#include <cstdint>

#include "ov/types.h"

struct record_hooks {
    void (*start_all_day_timing)(int display, HWND owner);
    void (*start_all_day_motion)(int display, HWND owner);
};
extern const record_hooks kRecordStandIn;
const record_hooks& area_record();
void set_record_hooks(const record_hooks* hooks);
