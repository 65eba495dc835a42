// The event results behind the event result window: where they come from
// (the simulated recorder finds none, a test gives its own), the record the
// recorder answers for one result, and the check bookkeeping of the window's
// two views. Main thread, except a source's first_frame (a loader's thread).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "ov/types.h"
#include "sim/device.h"

// One result as the recorder answers it; only these fields are read.
struct event_result_info {
    int32_t channel; // of the recording, 1-based; the result's mark (never 0)
    uint8_t pad4;
    uint8_t disk;      // 0-based
    uint8_t pad6[18];  //
    uint32_t size;     // bytes
    uint8_t pad28[8];  //
    int32_t source;    // channel of a channel event, input of an alarm-input one
    int32_t ipc_input; // alarm input number on an IP camera
    uint8_t from_ipc;  // the alarm input belongs to an IP camera
    uint8_t pad45[51]; //
};
static_assert(sizeof(event_result_info) == SIM_EVENT_RESULT_INFO_SIZE);
static_assert(offsetof(event_result_info, disk) == 5);
static_assert(offsetof(event_result_info, size) == 24);
static_assert(offsetof(event_result_info, source) == 36);
static_assert(offsetof(event_result_info, ipc_input) == 40);
static_assert(offsetof(event_result_info, from_ipc) == 44);

// The event type of an alarm-input search.
constexpr int kEventTypeAlarmInput = 4098;

// Where the window gets its results: the simulated recorder unless a test
// gives its own. count answers the last event search's results (negative:
// none); info fills the record of result index (0, or -1); times gives its
// start and end (0, or -1); first_frame (may be null) runs on a loader's
// thread, polls cancel and answers 0 with the picture, else -1.
struct event_result_source {
    int (*count)(int display);
    int (*info)(int index, event_result_info* out);
    int (*times)(int index, int64_t* start, int64_t* end);
    int (*first_frame)(int index, uint32_t* pixels, int w, int h, const std::atomic<int>& cancel);
    // The event type of the last event search (kEventTypeAlarmInput or another).
    int (*event_type)(void);
};
void set_event_result_source(const event_result_source* source);
const event_result_source& event_results();

// The results of the display's last event search, 0..kResultMax.
int event_result_count(int display);

// Checks (checked) or unchecks the result at absolute index of a view whose
// record is info: a check stores the result's mark and adds its size once;
// an uncheck takes them away only when the slot held the mark, so neither
// the count nor the total can go below what was checked. Views 0 and 1.
void event_result_check(int view, int index, const event_result_info& info, bool checked);
