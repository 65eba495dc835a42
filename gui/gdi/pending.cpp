// Seams: calls that the built drawing parts already make into parts that are
// not built yet. Each has its final name and its simplest success answer; the
// work that builds the real one removes it from here.
#include <mutex>

#include "gui/gdi/dc_services.h"
#include "gui/gdi/device_context.h"
#include "ov/video.h"

