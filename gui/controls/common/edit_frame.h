// The edit-style frame's painters that controls use beyond the public ones.
#pragma once

#include "ov/types.h"

namespace ctrl {

// Redraws the framed edit's background in `area` (client coordinates) of a
// DC clipped to it: only the fill and the frame's pieces that meet the area
// are drawn, with the pixels of the whole frame's redraw. The caller takes
// the caret off the screen first.
void EraseEditFramePart(HWND window, HDC dc, const RECT& area);
// Whether the window's edit-frame background covers all of its client area:
// the frame is drawn (its corner bitmap is there) over a fill of the whole
// box, and the window is not transparent.
bool EditFrameCoversClient(HWND window);

} // namespace ctrl
