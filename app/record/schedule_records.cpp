/*
 * Lets the same grid and editor code work on two different records. Each layout table holds
 * functions that turn one day of its record into a schedule_day and put it back, with the holiday
 * addressed as one more day number. Reading and writing the recorder goes through g_source, a
 * table of six functions that starts as the middleware's and can be replaced in part or whole by
 * set_schedule_source.
 */
#include "app/record/schedule_records.h"

#include <cstring>

namespace {

const schedule_record& Rec(const void* record) {
    return *static_cast<const schedule_record*>(record);
}
schedule_record& Rec(void* record) {
    return *static_cast<schedule_record*>(record);
}
// Steps past the wrapper to the schedule inside it. The const and plain overloads keep the reading
// functions from changing a record.
const capture_schedule& Cap(const void* record) {
    return static_cast<const capture_schedule_record*>(record)->schedule;
}
capture_schedule& Cap(void* record) {
    return static_cast<capture_schedule_record*>(record)->schedule;
}

// A flag set to on: 1, or as it was when it already says so (a recorder may
// hold another non-zero value, which goes back as read).
template <typename T> void SetFlag(T& flag, bool on) {
    // With on true a stored 5 stays 5 and a 0 becomes 1; with on false the 5 becomes 0. An
    // untouched flag therefore does not show up as a change when the record is saved.
    if ((flag != 0) != on) flag = on ? 1 : 0;
}

// Both sides must hold a full day of slots and must not overlap. The bytes are copied whole, free
// slots included.
void CopySegments(schedule_segment* to, const schedule_segment* from) {
    std::memcpy(to, from, sizeof(schedule_segment) * kScheduleDaySegments);
}

// Any day other than kScheduleHoliday is used as an index into the week without a check, so the
// caller must keep it in range.
schedule_day RecordDay(const void* record, int day) {
    const schedule_record& r = Rec(record);
    const bool holiday = day == kScheduleHoliday;
    const schedule_day_header& h = holiday ? r.holiday.header : r.week.days[day];
    schedule_day d;
    d.all_day = h.all_day != 0;
    // Taken even when the day is not all-day; the type then says nothing about the segments, which
    // carry their own.
    d.type = h.type;
    CopySegments(d.segments, holiday ? r.holiday.segments : r.week.segments[day]);
    return d;
}

void PutRecordDay(void* record, int day, const schedule_day& value) {
    schedule_record& r = Rec(record);
    const bool holiday = day == kScheduleHoliday;
    schedule_day_header& h = holiday ? r.holiday.header : r.week.days[day];
    SetFlag(h.all_day, value.all_day);
    // A day made of segments leaves the header's type as it was, so painting hours does not alter
    // a byte that only matters for an all-day day.
    if (value.all_day) h.type = value.type;
    CopySegments(holiday ? r.holiday.segments : r.week.segments[day], value.segments);
}

schedule_day CaptureDay(const void* record, int day) {
    const capture_schedule& c = Cap(record);
    // Here the holiday's header and segments are two separate members of the same struct, not a
    // record of their own as in RecordDay.
    const bool holiday = day == kScheduleHoliday;
    const capture_day_header& h = holiday ? c.holiday : c.days[day];
    schedule_day d;
    d.all_day = h.all_day != 0;
    d.type = h.type;
    CopySegments(d.segments, holiday ? c.holiday_segments : c.segments[day]);
    return d;
}

void PutCaptureDay(void* record, int day, const schedule_day& value) {
    capture_schedule& c = Cap(record);
    const bool holiday = day == kScheduleHoliday;
    capture_day_header& h = holiday ? c.holiday : c.days[day];
    SetFlag(h.all_day, value.all_day);
    if (value.all_day) h.type = value.type;
    CopySegments(holiday ? c.holiday_segments : c.segments[day], value.segments);
}

// The middleware zeroes the schedule a write is given: it gets a copy.
int WriteWeek(int channel, week_schedule* schedule) {
    week_schedule copy = *schedule;
    return sim_set_week_schedule(channel, &copy);
}
int WriteHoliday(int channel, holiday_schedule* schedule) {
    holiday_schedule copy = *schedule;
    return sim_set_holiday_schedule(channel, &copy);
}
int WriteCapture(int channel, capture_schedule* schedule) {
    capture_schedule copy = *schedule;
    return sim_set_capture_schedule(channel, &copy);
}

// Positional: the reads and writes of week and holiday come first, then the capture pair. Reads go
// straight to the middleware, while writes pass through the copying functions above.
constexpr schedule_source kMiddleware{
    [](int channel, week_schedule* out) { return sim_get_week_schedule(channel, out); },
    [](int channel, holiday_schedule* out) { return sim_get_holiday_schedule(channel, out); },
    WriteWeek,
    WriteHoliday,
    [](int channel, capture_schedule* out) { return sim_get_capture_schedule(channel, out); },
    WriteCapture,
};

// Shared by the whole program and changed only by set_schedule_source.
schedule_source g_source = kMiddleware;

template <typename F> void Pick(F& member, F given, F fallback) {
    member = given ? given : fallback;
}

} // namespace

schedule_segment make_segment(int start, int end, uint8_t type) {
    // Starts from zero so that members not set below hold no stray bytes, which matters because
    // segments are copied and compared whole.
    schedule_segment s{};
    s.start_hour = static_cast<uint8_t>(start / 60);
    s.start_minute = static_cast<uint8_t>(start % 60);
    // An end of 1440 is stored as 24:00 and 1425 as 23:45; the end of the day is not wrapped to
    // hour 0.
    s.end_hour = static_cast<uint8_t>(end / 60);
    s.end_minute = static_cast<uint8_t>(end % 60);
    s.type = type;
    return s;
}

// The offset and size given here span the week alone, with the holiday outside them; in the
// capture layout they span the whole schedule, holiday included.
const schedule_layout kRecordScheduleLayout{
    sizeof(schedule_record),
    offsetof(schedule_record, week),
    sizeof(week_schedule),
    RecordDay,
    PutRecordDay,
    [](void* record, int from, int to) {
        schedule_record& r = Rec(record);
        const auto header = [&r](int d) -> schedule_day_header& {
            return d == kScheduleHoliday ? r.holiday.header : r.week.days[d];
        };
        // Copies the header only, in either direction between weekdays and holiday; the segments
        // of both days stay where they are.
        header(to) = header(from);
    },
    [](const void* record) { return Rec(record).week.enable != 0; },
    [](void* record, bool on) { SetFlag(Rec(record).week.enable, on); },
};

// The order of the members must match the record layout's, since both tables fill the same struct
// by position.
const schedule_layout kCaptureScheduleLayout{
    sizeof(capture_schedule_record),
    offsetof(capture_schedule_record, schedule),
    sizeof(capture_schedule),
    CaptureDay,
    PutCaptureDay,
    [](void* record, int from, int to) {
        capture_schedule& c = Cap(record);
        const auto header = [&c](int d) -> capture_day_header& {
            return d == kScheduleHoliday ? c.holiday : c.days[d];
        };
        header(to) = header(from);
    },
    [](const void* record) { return Cap(record).enable != 0; },
    [](void* record, bool on) { SetFlag(Cap(record).enable, on); },
};

// Row i of the legend uses the control id of the legend plus i, so moving a row moves its type to
// another control. Each row names two texts, one for the record tab and one for the capture tab.
const schedule_type_row kScheduleTypeRows[kScheduleLegendRows] = {
    {kScheduleTime, "rectype_time", "snaptype_time", 99, 125, 236},
    {kScheduleEvent, "rectype_event", "snaptype_event", 197, 241, 45},
    {kScheduleMotion, "rectype_motion", "snaptype_motion", 116, 181, 87},
    {kScheduleAlarm, "rectype_alarm", "snaptype_alarm", 184, 63, 66},
    {kScheduleMotionOrAlarm, "rectype_motion_or_alarm", "snaptype_motion_or_alarm", 229, 136, 5},
    {kScheduleMotionAndAlarm, "rectype_motion_and_alarm", "snaptype_motion_and_alarm", 185, 226,
     254},
    {kScheduleNone, "rectype_none", "snaptype_none", 37, 37, 37},
};

void set_schedule_source(const schedule_source* source) {
    // A null source becomes an empty one, so each member falls back and the middleware is fully
    // restored.
    const schedule_source given = source ? *source : schedule_source{};
    // A member left null goes back to the middleware, not to what an earlier call had set: a
    // source with only read_week still writes to the recorder. The pointers are copied, so the
    // caller's struct need not live on.
    Pick(g_source.read_week, given.read_week, kMiddleware.read_week);
    Pick(g_source.read_holiday, given.read_holiday, kMiddleware.read_holiday);
    Pick(g_source.write_week, given.write_week, kMiddleware.write_week);
    Pick(g_source.write_holiday, given.write_holiday, kMiddleware.write_holiday);
    Pick(g_source.read_capture, given.read_capture, kMiddleware.read_capture);
    Pick(g_source.write_capture, given.write_capture, kMiddleware.write_capture);
}

// Gives the live table, so a reference kept by a caller also sees a later change of source.
const schedule_source& schedule_settings() {
    return g_source;
}
