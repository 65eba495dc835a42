// The TCP/IP tab's collect: the shown interface's fields checked in a fixed
// order and, for Apply, the configuration written.
#pragma once

#include "ov/types.h"

// switch_only: a work-mode or NIC switch asks whether the shown fields pass
// (0) and writes nothing; otherwise the record is written and the write's
// answer returned. Any other answer is the first check that failed.
int netset_base_collect(HWND page, bool switch_only);
