// What the side bar keeps between messages, in one record: the calendars'
// months and the pages shown (one copy for the main display and one for the
// others), the marks and the multi page's channel count of each display,
// the event search's choices and where the marks come from.
#pragma once

#include <array>
#include <cstdint>

#include "app/common/selection_state.h"
#include "app/playback/sidebar.h"
#include "ov/types.h"

constexpr int kSidebarMonthDays = 31;

struct sidebar_side {
    int calendar_year = 0;
    int calendar_month = 0;
    HWND page = HWND_INVALID;
};

struct sidebar_state {
    std::array<sidebar_side, 2> sides{};
    std::array<std::array<int32_t, kSidebarMonthDays>, kDisplaySlots> marks{};
    std::array<int32_t, kDisplaySlots> sync_count{};
    int event_type = 0;
    int rule_type = 0;
    // Null: no day has marks.
    sidebar_mark_source mark_source = nullptr;
};

// The side bar's record (reset_sidebar_state starts it anew).
sidebar_state& sidebar_now();
// The main display's copy, or the others'.
sidebar_side& sidebar_side_of(int display);
// Whether display indexes the per-display arrays.
bool sidebar_slot(int display);
