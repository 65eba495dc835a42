// The side bar's pages: their page procedures, which the sheets add, and
// what the lists' notifications ask of the result pages.
#pragma once

#include <cstdint>

#include "ov/types.h"

// The channel page of the main display, and the smart and multi pages.
LRESULT sidebar_channel_page_proc(HWND page, int message, WPARAM wParam, LPARAM lParam);
LRESULT sidebar_smart_page_proc(HWND page, int message, WPARAM wParam, LPARAM lParam);
LRESULT sidebar_multi_page_proc(HWND page, int message, WPARAM wParam, LPARAM lParam);

extern "C" {
LRESULT sidebar_event_page_proc(HWND page, int message, WPARAM wParam, LPARAM lParam);
LRESULT sidebar_evres_proc(HWND page, int message, WPARAM wParam, LPARAM lParam);
LRESULT sidebar_tag_page_proc(HWND page, int message, WPARAM wParam, LPARAM lParam);
LRESULT sidebar_tagres_proc(HWND page, int message, WPARAM wParam, LPARAM lParam);
LRESULT sidebar_pic_page_proc(HWND page, int message, WPARAM wParam, LPARAM lParam);
LRESULT sidebar_picres_proc(HWND page, int message, WPARAM wParam, LPARAM lParam);
// A result list's play cell, its selection and a double click on a row.
void sidebar_on_result_cell(int display, HWND list, int row);
void sidebar_on_result_selection(int display, HWND list);
void sidebar_on_result_open(int display, HWND list);
}
