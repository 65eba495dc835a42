/*
 * Hands the application core the manual and record menu areas, the schedule page and a constant
 * table of the two all-day recording functions, in one call.
 */
#include "app/record/wiring.h"

#include "app/core/menu_groups.h"
#include "app/core/record_hooks.h"
#include "app/core/menu_page.h"
#include "app/record/record.h"
#include "app/record/schedule_page.h"

namespace {

constexpr record_hooks kRecord{
    start_all_day_timing_record,
    start_all_day_motion_record,
};

} // namespace

void WireRecordServices() {
    set_menu_area(&kManualArea);
    set_menu_area(&kRecordArea);
    register_menu_page(&scheduleset_page);
    set_record_hooks(&kRecord);
}
