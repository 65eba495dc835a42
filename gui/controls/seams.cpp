// Seams of the control code: no edit host.
#include "base/seam.h"
#include "gui/controls/controls.h"

#define OV_SEAM_OWNER "gui/controls"

extern "C" {
// Edit controls: no window hosts one.
OV_SEAM(int, GetEditHostKind, (HWND), return 0;)
}
