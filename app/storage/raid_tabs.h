// The RAID page's adapter tab, which the page's sheet hosts beside the lists.
#pragma once

#include "ov/types.h"

LRESULT raid_adapter_tab_proc(HWND tab, int message, WPARAM wParam, LPARAM lParam);
