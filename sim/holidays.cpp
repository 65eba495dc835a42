#include <cstddef>
#include <cstdio>
#include <cstring>

#include "sim/device.h"

static_assert(sizeof(holiday_entry) == 56);
static_assert(offsetof(holiday_entry, dates) == 4);
static_assert(offsetof(holiday_entry, name) == 12);
static_assert(sizeof(mode_list_entry) == 36);

extern "C" int sim_get_default_holidays(int32_t login, holiday_entry* rows) {
    if (!rows) return -1;
    for (int i = 0; i < SIM_HOLIDAY_COUNT; ++i) {
        holiday_entry& row = rows[i];
        memset(&row, 0, sizeof row);
        row.mode = 1;
        snprintf(row.name, sizeof row.name, "%s%d", "Holiday", i + 1);
    }
    return -1;
}

extern "C" int sim_set_holidays(const holiday_entry*) {
    return -1;
}
