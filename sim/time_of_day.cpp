#include "sim/time_of_day.h"

#include <sys/time.h>
#include <time.h>

extern "C" int sim_get_time_of_day(time_of_day* out) {
    if (!out) return -1;
    // The local calendar time converted back with mktime, as the recorder does;
    // the sub-second part keeps millisecond resolution.
    struct timeval now;
    gettimeofday(&now, nullptr);
    struct tm local;
    localtime_r(&now.tv_sec, &local);
    local.tm_isdst = -1;
    out->seconds = static_cast<long>(mktime(&local));
    out->microseconds = static_cast<long>(now.tv_usec / 1000 * 1000);
    return 0;
}
