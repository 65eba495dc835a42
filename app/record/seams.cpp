// Seams of the record area: each answers as the application core's stand-in
// does (app/core/record_hooks.h), counted.
#include "app/core/record_hooks.h"
#include "app/record/record.h"
#include "base/seam.h"

#define OV_SEAM_OWNER "app/record"

extern "C" {
OV_SEAM(void, start_all_day_timing_record, (int display, HWND owner),
        kRecordStandIn.start_all_day_timing(display, owner);)
OV_SEAM(void, start_all_day_motion_record, (int display, HWND owner),
        kRecordStandIn.start_all_day_motion(display, owner);)
}
