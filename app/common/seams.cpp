// Seams of the shared page routines: the time-range rows wait for the combo
// box's date and time modes. Each answers as if no row were there.
#include "app/common/option_tables.h"
#include "app/common/time_range.h"
#include "base/seam.h"

#define OV_SEAM_OWNER "app/common"

extern "C" {

OV_SEAM(int, create_time_range_row,
        (HWND, const char*, const char*, const char*, const char*, int y, DWORD, DWORD, DWORD, int),
        return y;)
OV_SEAM(int, create_time_range_column,
        (HWND, const char*, const char*, const char*, const char*, int y, DWORD, DWORD, DWORD, int),
        return y;)
OV_SEAM(void, init_time_range_fields, (HWND, intptr_t), )
OV_SEAM(uint32_t, get_time_range_value, (HWND, int, int64_t*), return 0;)
}
