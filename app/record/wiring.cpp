#include "app/record/wiring.h"

#include "app/core/area_hooks.h"
#include "app/core/menu_groups.h"
#include "app/record/record.h"

namespace {

constexpr record_hooks kRecord{
    start_all_day_timing_record,
    start_all_day_motion_record,
};

} // namespace

void WireRecordServices() {
    set_menu_frame_source(kGroupManual, menu_frame_source{manualmenu_permission, manualmenu_open});
    set_menu_frame_source(kGroupRecord, menu_frame_source{recordmenu_permission, recordmenu_open});
    set_record_hooks(&kRecord);
}
