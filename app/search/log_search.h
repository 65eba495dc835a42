// The log search page of the maintenance frame: a major type, the minor
// types it offers (filtered for the recorder), a time range, Search and
// Export All.
#pragma once

#include <cstdint>

#include "app/core/menu_page.h"
#include "ov/types.h"

constexpr intptr_t kLogMajorComboId = 20834;
constexpr intptr_t kLogMinorListId = 20835;
constexpr intptr_t kLogExportAllId = 20836;
constexpr intptr_t kLogSearchId = 20837;
constexpr intptr_t kLogCloseId = 2;

extern const page_descriptor logsearch_page;

extern "C" {
// Empties the minor list and fills it with the rows major offers, all ticked.
void logsearch_fill_minor_tree(HWND list, int major);
// Builds the condition from the tab's controls and runs the search: its
// answer, or 101 when the end lies before the start.
int logsearch_build_condition(HWND tab);
// The Search button.
void logsearch_run(int display, HWND tab);
// The box of a search's answer: 0 for too many logs, else -1.
int logsearch_report_error(int display, HWND tab, int code);
}
