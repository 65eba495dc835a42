// A watcher of the solid fills the engine writes, for tests that count what a
// paint fills. The program sets none; unset, a fill pays one load.
#pragma once

#include "ov/surface.h"

namespace engine {

struct FillWatch {
    // Called after each fill of a surface, with the rectangle written.
    void (*filled)(const Surface* surface, const SurfaceRect& rect, void* context);
    void* context;
};

// Sets the watcher, null for none; it must outlive its setting.
void SetFillWatch(const FillWatch* watch);

} // namespace engine
