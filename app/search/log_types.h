// The recorder's log types: the major, minor and parameter tables whose keys
// are captions of the "logsearch" section, the capability filters that decide
// which minor types the log search offers, and the texts the log windows show
// for a code.
#pragma once

#include <cstdint>

#include "app/common/option_tables.h"

constexpr char kLogSection[] = "logsearch";

// Major codes; "all" stands for every major.
constexpr int kLogMajorAll = 0xFFFF;
constexpr int kLogMajorAlarm = 1;
constexpr int kLogMajorException = 2;
constexpr int kLogMajorOperation = 3;
constexpr int kLogMajorInformation = 4;

constexpr int kLogMajorRows = 5;
constexpr int kLogAlarmRows = 42;
constexpr int kLogExceptionRows = 21;
constexpr int kLogOperationRows = 129;
constexpr int kLogInformationRows = 18;
constexpr int kLogParamRows = 28;
// The largest minor list: every row of the four tables.
constexpr int kLogMinorMax =
    kLogAlarmRows + kLogExceptionRows + kLogOperationRows + kLogInformationRows;
// The texts' buffers, in bytes.
constexpr int kLogTextSize = 128;

extern const option_entry log_major_types[kLogMajorRows];
extern const option_entry log_all_type[1];
extern const option_entry log_alarm_minor_types[kLogAlarmRows];
extern const option_entry log_exception_minor_types[kLogExceptionRows];
extern const option_entry log_operation_minor_types[kLogOperationRows];
extern const option_entry log_information_minor_types[kLogInformationRows];
extern const option_entry log_param_types[kLogParamRows];

// One row of the minor list: major << 16 | minor, and the caption key.
struct log_minor_row {
    uint32_t value;
    const char* key;
};

// Where a log entry record (the log result window's) keeps the parameter
// type and the value that names a parameter the table lacks.
constexpr int kLogEntryParamOffset = 48;
constexpr int kLogEntrySecondOffset = 72;
constexpr int kLogEntryMinSize = kLogEntrySecondOffset + 4;

// The rows of major's minor list (every major for kLogMajorAll) that the
// recorder's capabilities allow, in table order, into rows (room for max);
// the number written. Any other major gives none.
int log_minor_list(int major, log_minor_row* rows, int max);
// Whether the minor of major is offered by the recorder.
bool log_minor_listed(int major, int32_t minor);

extern "C" {
// Empties the major combo box of parent and fills it; the first code, "all".
int logsearch_fill_major_combo(HWND parent, intptr_t id);
// The caption of a major, or the fallback text (answer -1).
int logsearch_major_text(char* text, int32_t major);
// The caption of a minor of a major; any other major leaves text alone (-1).
int logsearch_minor_text(char* text, int32_t major, int32_t minor);
// 0 for a code of the exception table, -1 with the fallback text otherwise.
int logsearch_exception_text(int32_t minor, char* text);
// The parameter of a configuration log entry (at least kLogEntryMinSize
// bytes), or "N/A".
void logsearch_param_text(char* text, const uint8_t* entry);
}
