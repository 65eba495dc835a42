// The PTZ work buffers of every analog and IP channel: allocated by the live
// view at creation, freed when it closes.
#include <cstdlib>
#include <vector>

#include "app/camera/ptz_panel.h"

namespace {

constexpr size_t kPtzBufferSize = 32 * 1536;

std::vector<void*> g_buffers;

} // namespace

extern "C" {

int ptzset_alloc_buffers(int channels) {
    ptzset_free_buffers();
    for (int i = 0; i < channels; ++i)
        g_buffers.push_back(calloc(1, kPtzBufferSize));
    return static_cast<int>(g_buffers.size());
}

void ptzset_free_buffers(void) {
    for (void* b : g_buffers)
        free(b);
    g_buffers.clear();
}

} // extern "C"
