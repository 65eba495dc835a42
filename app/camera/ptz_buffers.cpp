// The PTZ work buffers of every analog and IP channel (allocated by the live
// view at creation, freed when it closes), and the PTZ page's per-channel
// auto set. The page and the serial dialog only clear them.
#include <bitset>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/camera/ptz_panel.h"
#include "app/camera/ptzset_page.h"

namespace {

std::vector<void*> g_buffers;
std::bitset<kPtzChannelBits> g_auto;

bool InAutoRange(int channel) {
    return channel >= 1 && channel <= kPtzChannelBits;
}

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

uint8_t* ptzset_channel_buffer(int channel) {
    if (channel < 1 || channel > static_cast<int>(g_buffers.size())) return nullptr;
    return static_cast<uint8_t*>(g_buffers[channel - 1]);
}

void ptzset_clear_channel_data(int channel) {
    if (channel == 0) {
        for (void* b : g_buffers)
            if (b) std::memset(b, 0, kPtzPatrolSlotSize);
        g_auto.reset();
        return;
    }
    if (channel > ptzset_channel_count()) return;
    uint8_t* block = ptzset_channel_buffer(channel);
    if (!block) return;
    std::memset(block, 0, kPtzBufferSize);
    if (InAutoRange(channel)) g_auto.reset(channel - 1);
}

bool ptzset_clear_patrol(int channel, int patrol) {
    uint8_t* block = ptzset_channel_buffer(channel);
    if (!block || patrol < 1 || patrol > kPtzPatrols) return false;
    std::memset(block + (patrol - 1) * kPtzPatrolSlotSize, 0, kPtzPatrolSlotSize);
    return true;
}

bool ptzset_auto_on(int channel) {
    return InAutoRange(channel) && g_auto.test(channel - 1);
}

void ptzset_toggle_auto(int channel) {
    if (channel >= 1 && channel <= ptzset_channel_count() && InAutoRange(channel))
        g_auto.flip(channel - 1);
}

void ptzset_clear_auto(void) {
    g_auto.reset();
}

void ptzset_set_auto(int channel, bool on) {
    if (InAutoRange(channel)) g_auto.set(channel - 1, on);
}
