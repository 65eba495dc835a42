#include "app/playback/stand_ins.h"

#include <algorithm>

extern "C" {

// The time bar's channels are still to come: the bar keeps its empty day.
void playback_time_bar_channels(int, HWND) {}
}

extern "C" {

// Without the side bar no month shows and no day has records.
void sidebar_load_day_marks(int, int, int) {}
void sidebar_day_flags(int, uint8_t flags[31]) {
    std::fill_n(flags, 31, uint8_t{0});
}
void sidebar_show_month(int, int, int, int) {}
void sidebar_apply_day_marks(int, const uint8_t*) {}
void sidebar_calendar_day(int, int* year, int* month, int* day) {
    *year = *month = *day = -1;
}
int sidebar_selected_channel_row(int) {
    return -1;
}
}
