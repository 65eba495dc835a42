// Copying a control's caption into the bubble tip's record.
#pragma once

#include "ov/control.h"

namespace ctrl {

// Copies the caption (cut to the record's capacity, never past its buffer),
// sets placement := (placement & ~clearBits) | setBits and answers the bytes
// copied; 0 without a record or a caption.
int FillTipText(HWND window, BubbleTipInfo* info, int clearBits, int setBits);

} // namespace ctrl
