// The record and capture schedules of a channel as the schedule page keeps
// them, the schedule types with their legend captions and colours, and the
// one view of a day (all-day flag, its type, eight segments) through which
// the week grid and the editors reach either record.
#pragma once

#include <cstddef>
#include <cstdint>

#include "sim/device.h"

constexpr int kScheduleWeekDays = 7;
constexpr int kScheduleDays = 8; // the week days, then the holiday
constexpr int kScheduleHoliday = 7;
constexpr int kScheduleDaySegments = 8;
constexpr int kScheduleChannels = 96;
constexpr int kMinutesPerDay = 1440;

// The schedule types; kScheduleNone is the legend's eraser, never stored.
constexpr uint8_t kScheduleTime = 0;
constexpr uint8_t kScheduleMotion = 1;
constexpr uint8_t kScheduleAlarm = 2;
constexpr uint8_t kScheduleMotionOrAlarm = 3;
constexpr uint8_t kScheduleMotionAndAlarm = 4;
constexpr uint8_t kScheduleCommand = 5;
constexpr uint8_t kScheduleEvent = 9;
constexpr uint8_t kScheduleNone = 255;

#pragma pack(push, 1)

// One stretch of a day: [start, end) in hours and minutes, end 24:00 at most;
// 00:00 to 00:00 is a free slot.
struct schedule_segment {
    uint8_t start_hour;
    uint8_t start_minute;
    uint8_t end_hour;
    uint8_t end_minute;
    uint8_t type;
    uint8_t reserved[3];
};

struct schedule_day_header {
    uint16_t all_day; // non-zero: the whole day has the type below
    uint8_t type;
    uint8_t reserved;
};

// The recorder's week schedule of one channel.
struct week_schedule {
    int32_t enable;
    schedule_day_header days[kScheduleWeekDays];
    schedule_segment segments[kScheduleWeekDays][kScheduleDaySegments];
    uint8_t reserved[24];
};

struct holiday_schedule {
    schedule_day_header header;
    schedule_segment segments[kScheduleDaySegments];
};

// The record tab's data of one channel.
struct schedule_record {
    int32_t modified; // 1: Apply writes this channel
    week_schedule week;
    holiday_schedule holiday;
};

struct capture_day_header {
    uint8_t all_day;
    uint8_t type;
    uint8_t reserved[2];
};

// The recorder's capture schedule of one channel.
struct capture_schedule {
    uint8_t enable;
    uint8_t reserved[3];
    capture_day_header days[kScheduleWeekDays];
    schedule_segment segments[kScheduleWeekDays][kScheduleDaySegments];
    capture_day_header holiday;
    schedule_segment holiday_segments[kScheduleDaySegments];
};

struct capture_schedule_record {
    int32_t modified;
    capture_schedule schedule;
};

#pragma pack(pop)

static_assert(sizeof(schedule_segment) == 8);
static_assert(sizeof(week_schedule) == SIM_WEEK_SCHEDULE_SIZE);
static_assert(offsetof(week_schedule, segments) == 32);
static_assert(offsetof(week_schedule, reserved) == 480);
static_assert(sizeof(holiday_schedule) == SIM_SCHEDULE_PARAM_SIZE);
static_assert(sizeof(schedule_record) == 576);
static_assert(offsetof(schedule_record, holiday) == 508);
static_assert(sizeof(capture_schedule) == SIM_CAPTURE_SCHEDULE_SIZE);
static_assert(offsetof(capture_schedule, holiday) == 480);
static_assert(sizeof(capture_schedule_record) == 552);

// A segment's ends in minutes of the day.
inline int segment_start(const schedule_segment& s) {
    return s.start_hour * 60 + s.start_minute;
}
inline int segment_end(const schedule_segment& s) {
    return s.end_hour * 60 + s.end_minute;
}
inline bool segment_free(const schedule_segment& s) {
    return segment_start(s) == 0 && segment_end(s) == 0;
}
// A used segment [start, end) of type; the reserved bytes zero.
schedule_segment make_segment(int start, int end, uint8_t type);

// A day of either record: what the grid and the editors change.
struct schedule_day {
    bool all_day = false;
    uint8_t type = 0;
    schedule_segment segments[kScheduleDaySegments]{};
};

// How a tab's record is laid out: its size and the way to its days and its
// enable switch. The record's first word is its modified flag.
struct schedule_layout {
    size_t record_size;
    size_t schedule_offset; // where the recorder's schedule starts
    size_t schedule_size;
    schedule_day (*get_day)(const void* record, int day);
    // Writes flag and segments; the header's type only when the flag is set
    // (a day leaving all-day keeps its type byte). A flag, and the enable
    // switch below, that already says what is written keeps its value.
    void (*put_day)(void* record, int day, const schedule_day& value);
    // Day from's whole header (flag, type, reserved part) onto day to's.
    void (*copy_header)(void* record, int from, int to);
    bool (*enabled)(const void* record);
    void (*set_enabled)(void* record, bool on);
};
extern const schedule_layout kRecordScheduleLayout;
extern const schedule_layout kCaptureScheduleLayout;

inline int32_t& schedule_modified(void* record) {
    return *static_cast<int32_t*>(record);
}

// A schedule type's legend entry: the captions' keys on either tab and the
// colour of its swatch.
struct schedule_type_row {
    uint8_t type;
    const char* record_key;
    const char* capture_key;
    uint8_t r, g, b;
};
constexpr int kScheduleLegendRows = 7;
extern const schedule_type_row kScheduleTypeRows[kScheduleLegendRows];

// Where the schedules are read and written: the middleware, or a test's
// double. Each answers 0 or -1. Channels are numbered from 1.
struct schedule_source {
    int (*read_week)(int channel, week_schedule* out);
    int (*read_holiday)(int channel, holiday_schedule* out);
    int (*write_week)(int channel, week_schedule* schedule);
    int (*write_holiday)(int channel, holiday_schedule* schedule);
    int (*read_capture)(int channel, capture_schedule* out);
    int (*write_capture)(int channel, capture_schedule* schedule);
};
// The table to use from now on; null members, and a null table, go to the
// middleware. The table is copied.
void set_schedule_source(const schedule_source* source);
const schedule_source& schedule_settings();
