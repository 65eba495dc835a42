/*
 * Reads and writes the holiday list through the kept store; when the store does not keep it, a
 * read builds default rows and a write is refused.
 */
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "sim/device.h"
#include "sim/kept_store.h"

static_assert(sizeof(holiday_entry) == 56);
static_assert(offsetof(holiday_entry, dates) == 4);
static_assert(offsetof(holiday_entry, name) == 12);
static_assert(sizeof(mode_list_entry) == 36);

namespace {

// The list is one kept record of 32 rows of 56 bytes, 1792 in all, so changing one holiday means
// writing all the rows.
constexpr size_t kListSize = sizeof(holiday_entry) * SIM_HOLIDAY_COUNT;

} // namespace

extern "C" int sim_get_default_holidays(int32_t login, holiday_entry* rows) {
    if (const int kept = sim::KeptReadBytes(SIM_KEPT_HOLIDAYS, 0, rows, kListSize);
        kept != sim::kNotKept)
        return kept;
    if (!rows) return -1;
    for (int i = 0; i < SIM_HOLIDAY_COUNT; ++i) {
        holiday_entry& row = rows[i];
        memset(&row, 0, sizeof row);
        row.mode = 1;
        snprintf(row.name, sizeof row.name, "%s%d", "Holiday", i + 1);
    }
    return -1;
}

extern "C" int sim_set_holidays(const holiday_entry* rows) {
    if (const int kept = sim::KeptWriteBytes(SIM_KEPT_HOLIDAYS, 0, rows, kListSize);
        kept != sim::kNotKept)
        return kept;
    return -1;
}
