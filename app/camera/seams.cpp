// Seams of the camera area. (Its pages
// are rows of the camera frame that point at nothing yet: they open the
// stand-in page, and what the frame and the PTZ panel ask of them goes
// through their page descriptors.)
#include "app/camera/ptz_panel.h"
#include "app/core/camera_hooks.h"
#include "base/seam.h"

#define OV_SEAM_OWNER "app/camera"

extern "C" {

// ---- No PTZ rectangle is drawn.
OV_SEAM(int, get_ptz_rect_phase, (void), return 0;)
OV_SEAM(void, set_ptz_rect_phase, (int), )
}
