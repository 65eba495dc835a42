// The caret of a window as painting sees it: the record is public
// (ov/caret.h) because the caret calls above the kernel own its life.
#pragma once

#include "ov/caret.h"
