// Seams of the input methods: an empty table list, and a soft keyboard that
// says it started with no window behind it.
#include "base/seam.h"
#include "gui/ime/ime.h"

#define OV_SEAM_OWNER "gui/ime"

OV_SEAM(int, InitImeTableList, (), return 1;)
extern "C" {
OV_SEAM(int, StartSoftKeyWindow, (void), return 0;)
}
