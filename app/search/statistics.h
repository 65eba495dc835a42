// The statistics pages of the VCA-search frame: people counting and the
// heat map. Both read a period's records from the recorder's statistics
// store for a channel, a report kind (day, week, month, year) and a date,
// and prepare a report for the export dialog; the records and reports below
// are the recorder's bytes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "app/common/option_tables.h"
#include "ov/types.h"

// Report kinds (the kind combo box's values).
constexpr int kReportYear = 1;
constexpr int kReportMonth = 2;
constexpr int kReportWeek = 3;
constexpr int kReportDay = 4;
constexpr int kReportKindRows = 4;
extern const option_entry report_kind_table[kReportKindRows];
extern const option_entry report_unit_table[kReportKindRows];

// Columns (and report entries) a period holds at most.
constexpr int kStatisticsColumns = 31;
// A read's answer for a period without data.
constexpr int kStatisticsNoData = -3;

// What the people-counting read is asked.
struct traffic_criteria {
    int32_t reserved;
    int32_t channel;
    int32_t kind;
    int32_t year;  // - 1900
    int32_t month; // 0..11
    int32_t day;
};
static_assert(sizeof(traffic_criteria) == 24);

// One period's counts as the read returns it.
struct traffic_record {
    int64_t time; // seconds since 1970, broken down in UTC
    int32_t enter;
    int32_t exit;
};
static_assert(sizeof(traffic_record) == 16);

struct heatmap_criteria {
    int32_t reserved;
    int32_t channel;
    int32_t kind;
    int32_t year;
    int32_t month;
    int32_t day;
    int32_t mode; // 1 records, 2 the picture
};
static_assert(sizeof(heatmap_criteria) == 28);
constexpr int32_t kHeatmapRecords = 1;
constexpr int32_t kHeatmapPicture = 2;
constexpr int32_t kHeatmapPictureBytes = 101396;

#pragma pack(push, 4)
struct heatmap_record {
    int64_t time;
    int32_t values[3];
};
#pragma pack(pop)
static_assert(sizeof(heatmap_record) == 20);

// The reports' head: the period code (1 day, 2 week, 3 month, 4 year), the
// start and end date (both the chosen one) and the entry count.
#pragma pack(push, 1)
struct report_date {
    uint16_t year;
    uint8_t month;
    uint8_t day;
};
#pragma pack(pop)
struct report_head {
    int32_t period;
    report_date start;
    report_date end;
    int32_t count;
};
static_assert(sizeof(report_head) == 16);

struct traffic_entry {
    int32_t slot;
    int32_t enter;
    int32_t exit;
};
struct traffic_report {
    report_head head;
    traffic_entry entries[kStatisticsColumns];
};
static_assert(sizeof(traffic_report) == 388);

struct heatmap_entry {
    int32_t slot;
    int32_t values[3];
};
struct heatmap_report {
    report_head head;
    heatmap_entry entries[kStatisticsColumns];
};
static_assert(sizeof(heatmap_report) == 512);

// Where the statistics come from: the recorder's store, or a test's own.
// Each answers 0 and the bytes written, or a failure code.
struct statistics_source {
    int (*read_counts)(const traffic_criteria* criteria, void* buffer, int32_t length,
                       int32_t* bytes);
    int (*read_heat)(const heatmap_criteria* criteria, void* buffer, int32_t length,
                     int32_t* bytes);
};
// Null: the recorder's store.
void set_statistics_source(const statistics_source* source);
const statistics_source& statistics_reads();

// The chosen period of a page: report kind, channel and date (the date
// combo box's year, month 1..12 and day).
struct statistics_choice {
    int kind = kReportDay;
    int channel = -1;
    int year = 0;
    int month = 0;
    int day = 0;
};

// Columns of a report kind: 12 months, the days of the chosen month (31
// when that is not known), 7 weekdays, else 24 hours.
int statistics_column_count(int kind, int year, int month);
// The y axis's step for the largest count: 1 up to 10, else the count
// rounded up to tens, over 10.
int statistics_y_step(int maximum);
// The column a record's time falls in (1-based) for a kind: month, day of
// the month, weekday (Monday 1 .. Sunday 7) or hour + 1, in UTC.
int statistics_slot(int kind, int64_t time);
// The report's head for a choice (period code 0 for an unknown kind).
report_head statistics_head(const statistics_choice& choice, int count);

// The pages' reads: the report filled from the store for the choice. 0, or
// the read's code; a read of no bytes is kStatisticsNoData.
int traffic_read_report(const statistics_choice& choice, traffic_report* report);
int heatmap_read_report(const statistics_choice& choice, heatmap_report* report);

// The rows both pages make first: Export, Close, the camera, the report
// kind with its label (id + 256), the date with its label and Calculate.
struct statistics_ids {
    intptr_t export_id;
    intptr_t cancel;
    intptr_t channel;
    intptr_t kind;
    intptr_t date;
    intptr_t calculate;
};
void statistics_create_rows(HWND tab, const char* section, const statistics_ids& ids);
// The rows' first values: the first camera, the day kind and the shown date.
void statistics_fill_rows(HWND tab, const char* section, const statistics_ids& ids,
                          statistics_choice* choice);
// The date the date box shows (-1 each without it).
void statistics_read_date(HWND tab, intptr_t id, statistics_choice* choice);
// Close, a kind and a date chosen: true when the command was one of them.
bool statistics_on_row_command(HWND tab, const statistics_ids& ids, intptr_t id, int code,
                               statistics_choice* choice);
// The export dialog for the page's report (kind) with the frame disabled.
void statistics_open_export(HWND tab, int kind);
// A read's failure: no data, else the code in the section's fail text.
void statistics_read_error(HWND tab, const char* section, const char* none_key,
                           const char* fail_key, int code);
// An export's outcome in the section's texts (the picture text only where
// the page exports one); the code.
int statistics_export_error(HWND owner, const char* section, int code, bool picture);

// The pages' state while open (tests read it).
struct traffic_state {
    statistics_choice chosen;
    int shown_kind = kReportDay;
    traffic_record records[kStatisticsColumns]{};
    uint32_t slot_mask = 0;
    int maximum = 0;
    RECT chart{};
    traffic_report report{};
};
traffic_state& traffic_page_state();

struct heatmap_state {
    statistics_choice chosen;
    RECT view{};
    int loaded = 0;
    heatmap_report report{};
};
heatmap_state& heatmap_page_state();

// Control ids.
constexpr intptr_t kTrafficCancelId = 4103;
constexpr intptr_t kTrafficChannelId = 19440;
constexpr intptr_t kTrafficKindId = 19441;
constexpr intptr_t kTrafficDateId = 19442;
constexpr intptr_t kTrafficCalculateId = 19443;
constexpr intptr_t kTrafficExportId = 19444;
constexpr intptr_t kTrafficXLabelId = 0x4C00;
constexpr intptr_t kTrafficYLabelId = 0x4D00;
constexpr int kTrafficYLabels = 11;
constexpr intptr_t kTrafficUnitXId = 19968;
constexpr intptr_t kTrafficUnitYId = 19969;
constexpr intptr_t kTrafficEnterId = 19970;
constexpr intptr_t kTrafficExitId = 19971;
constexpr intptr_t kHeatmapCancelId = 4103;
constexpr intptr_t kHeatmapChannelId = 20224;
constexpr intptr_t kHeatmapKindId = 20225;
constexpr intptr_t kHeatmapDateId = 20226;
constexpr intptr_t kHeatmapReadId = 20227;
constexpr intptr_t kHeatmapExportId = 20228;

extern "C" {
// Reads the chosen period's counts into the chart: 0, or the read's code
// (kStatisticsNoData for a read of nothing), as traffic_read_report answers.
int traffic_read_chart(void);
void traffic_export(HWND tab);
void traffic_layout_x_axis(HWND tab, int display, int kind);
void traffic_layout_y_axis(int display, HWND tab);
void traffic_report_read_error(HWND tab, int code);
int traffic_report_export_error(HWND owner, int code);
void heatmap_read_picture(HWND tab);
void heatmap_export(HWND tab);
void heatmap_report_read_error(HWND tab, int code);
int heatmap_report_export_error(HWND owner, int code);
}
