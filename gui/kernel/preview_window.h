// Teardown of a window that lies over the live preview (the live view): it
// and its twin on the other display leave the z-order before the owner's
// queue goes.
#pragma once

// DestroyPreviewWindow is declared with the application's calls in ov/preview.h.
#include "ov/preview.h"
#include "ov/types.h"
