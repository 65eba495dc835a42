// Seams of the search area: each answers as the application core's stand-in
// does (app/core/area_hooks.h), counted.
#include "app/core/area_hooks.h"
#include "app/search/search.h"
#include "base/seam.h"

#define OV_SEAM_OWNER "app/search"

extern "C" {
OV_SEAM(void, filemanage_forget_windows, (void), kSearchStandIn.forget_file_windows();)
}
