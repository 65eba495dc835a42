/*
 * Turns a chosen report kind, channel and date into a store query, and the records that come back
 * into a fixed-size report for export. Both report readers take the same path: build the criteria,
 * size the read by the kind's column count, call through the current source, then fill the head
 * and one entry per record. The source is a single shared pointer that starts at the recorder's
 * store, so a replacement has to be set before the read that should use it.
 */
#include "app/search/statistics.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "app/common/dates.h"
#include "sim/device.h"

// The rows run from day to year while their values run from 4 down to 1, so a choice has to be
// matched by value and not by row position.
const option_entry report_kind_table[kReportKindRows] = {
    {"type_day", kReportDay},
    {"type_week", kReportWeek},
    {"type_month", kReportMonth},
    {"type_year", kReportYear},
};

const option_entry report_unit_table[kReportKindRows] = {
    {"unit_axis_x_day", kReportDay},
    {"unit_axis_x_week", kReportWeek},
    {"unit_axis_x_month", kReportMonth},
    {"unit_axis_x_year", kReportYear},
};

namespace {

constexpr int kMonths = 12;
constexpr int kWeekdays = 7;
constexpr int kHours = 24;
constexpr int kStepTens = 10;
constexpr int kSunday = 7;

int ReadCounts(const traffic_criteria* criteria, void* buffer, int32_t length, int32_t* bytes) {
    return stor_read_pfs_info(criteria, buffer, length, bytes);
}
int ReadHeat(const heatmap_criteria* criteria, void* buffer, int32_t length, int32_t* bytes) {
    return stor_read_has_info(criteria, buffer, length, bytes);
}
constexpr statistics_source kStore{ReadCounts, ReadHeat};
const statistics_source* g_source = &kStore;

// The report's period code of a kind: 1 day, 2 week, 3 month, 4 year.
int PeriodOf(int kind) {
    switch (kind) {
        case kReportDay:
            return 1;
        case kReportWeek:
            return 2;
        case kReportMonth:
            return 3;
        case kReportYear:
            return 4;
        default:
            return 0;
    }
}

// Fields not set here stay zero, so the heat map's reader must still set its mode. Years go out
// counted from 1900 and months from 0: March 2024 becomes 124 and 2.
template <typename Criteria> Criteria CriteriaOf(const statistics_choice& c) {
    Criteria out{};
    out.channel = c.channel;
    out.kind = c.kind;
    out.year = c.year - 1900;
    out.month = c.month - 1;
    out.day = c.day;
    return out;
}

// Records of a read of bytes: never more than a period holds.
int RecordCount(int32_t bytes, size_t size, int columns) {
    // Only whole records count: 50 bytes of 16-byte records give 3. The size is cast so that the
    // division stays signed and a negative byte count ends as 0 after the clamp.
    const int n = static_cast<int>(bytes / static_cast<int32_t>(size));
    return std::clamp(n, 0, std::min(columns, kStatisticsColumns));
}

} // namespace

void set_statistics_source(const statistics_source* source) {
    // Only the pointer is kept, so the source must outlive every read made through it.
    g_source = source ? source : &kStore;
}

const statistics_source& statistics_reads() {
    return *g_source;
}

int statistics_column_count(int kind, int year, int month) {
    switch (kind) {
        case kReportYear:
            return kMonths;
        case kReportMonth: {
            const int days = get_days_in_month(year, month);
            // An unknown month gets the full 31 columns, so that no day's record is cut off.
            return days > 0 ? days : kStatisticsColumns;
        }
        case kReportWeek:
            return kWeekdays;
        default:
            return kHours;
    }
}

int statistics_y_step(int maximum) {
    if (maximum <= kStepTens) return 1;
    // For 37, (37 + 9) / 10 * 10 is 40 and the step is 4; for 41 it is 5. Ten steps therefore
    // reach at least the maximum.
    return (maximum + kStepTens - 1) / kStepTens * kStepTens / kStepTens;
}

int statistics_slot(int kind, int64_t time) {
    const time_t t = static_cast<time_t>(time);
    tm parts{};
    if (!gmtime_r(&t, &parts)) return 0;
    switch (kind) {
        case kReportYear:
            return parts.tm_mon + 1;
        case kReportMonth:
            return parts.tm_mday;
        case kReportWeek:
            // tm counts Sunday as 0, which would put it before Monday; here it takes the last
            // column.
            return parts.tm_wday == 0 ? kSunday : parts.tm_wday;
        case kReportDay:
            return parts.tm_hour + 1;
        default:
            return 0;
    }
}

report_head statistics_head(const statistics_choice& c, int count) {
    report_head h{};
    h.period = PeriodOf(c.kind);
    // An unknown kind leaves the whole head zero, the count too. Both readers test the period to
    // notice it.
    if (h.period == 0) return h;
    const report_date d{static_cast<uint16_t>(c.year), static_cast<uint8_t>(c.month),
                        static_cast<uint8_t>(c.day)};
    h.start = d;
    h.end = d;
    h.count = count;
    return h;
}

int traffic_read_report(const statistics_choice& choice, traffic_report* report) {
    *report = traffic_report{};
    traffic_record buffer[kStatisticsColumns]{};
    const traffic_criteria criteria = CriteriaOf<traffic_criteria>(choice);
    const int columns = std::min(statistics_column_count(choice.kind, choice.year, choice.month),
                                 kStatisticsColumns);
    int32_t bytes = 0;
    const int r = statistics_reads().read_counts(
        &criteria, buffer, static_cast<int32_t>(columns * sizeof(traffic_record)), &bytes);
    // A failure code goes back as it is, and only a successful read without bytes becomes
    // kStatisticsNoData.
    if (r != 0 || bytes <= 0) {
        printf("stor_read_pfs_info failed!\n");
        // A read of nothing has no report to export.
        return r != 0 ? r : kStatisticsNoData;
    }
    const int n = RecordCount(bytes, sizeof(traffic_record), columns);
    report->head = statistics_head(choice, n);
    // With an unknown kind the read was still made, for 24 columns, but the entries stay zero and
    // the answer is 0.
    if (report->head.period == 0) return 0;
    for (int i = 0; i < n; ++i)
        report->entries[i] = {statistics_slot(choice.kind, buffer[i].time), buffer[i].enter,
                              buffer[i].exit};
    return 0;
}

int heatmap_read_report(const statistics_choice& choice, heatmap_report* report) {
    *report = heatmap_report{};
    heatmap_record buffer[kStatisticsColumns]{};
    heatmap_criteria criteria = CriteriaOf<heatmap_criteria>(choice);
    // CriteriaOf leaves the mode at 0, so it has to be set before the read.
    criteria.mode = kHeatmapRecords;
    const int columns = std::min(statistics_column_count(choice.kind, choice.year, choice.month),
                                 kStatisticsColumns);
    int32_t bytes = 0;
    const int r = statistics_reads().read_heat(
        &criteria, buffer, static_cast<int32_t>(columns * sizeof(heatmap_record)), &bytes);
    if (r != 0 || bytes <= 0) {
        printf("stor_read_has_info failed!\n");
        return r != 0 ? r : kStatisticsNoData;
    }
    const int n = RecordCount(bytes, sizeof(heatmap_record), columns);
    report->head = statistics_head(choice, n);
    if (report->head.period == 0) return 0;
    for (int i = 0; i < n; ++i) {
        heatmap_entry& e = report->entries[i];
        e.slot = statistics_slot(choice.kind, buffer[i].time);
        std::memcpy(e.values, buffer[i].values, sizeof e.values);
    }
    return 0;
}
