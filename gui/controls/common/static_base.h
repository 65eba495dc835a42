// What a control that builds on a static (the property sheet, whose pages are
// statics) takes from it beyond the public calls of ov/ctrl/static.h.
#pragma once

#include "ov/types.h"

// Frees the static's own state before another procedure takes the window
// over, which may never hand WMSG_DESTROY back to the static. A window whose
// procedure is not the static's is left alone.
void ReleaseStaticState(HWND window);
