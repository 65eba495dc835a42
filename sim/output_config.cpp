#include "sim/device.h"

#include <atomic>
#include <cstddef>
#include <cstring>
#include <mutex>

#include "sim/kept_store.h"

static_assert(sizeof(output_config) == SIM_OUTPUT_CONFIG_SIZE);
static_assert(offsetof(output_config, language_id) == 4);
static_assert(offsetof(output_config, outputs) == 32);
static_assert(sizeof(output_config::output_slot) == 32);
static_assert(offsetof(output_config, outputs[0].video_output_mode) == 54);
static_assert(offsetof(output_config, outputs[3].video_output_mode) == 150);
static_assert(offsetof(output_config, hdmi_resolution) == 188);
static_assert(offsetof(output_config, vga_resolution) == 204);
static_assert(offsetof(output_config, mouse_scale) == 276);
static_assert(offsetof(output_config, mouse_threshold) == 278);
static_assert(offsetof(output_config, date_format) == 280);
static_assert(offsetof(output_config, event_hint) == 281);

namespace {

// Written by the saving pages and the toolkit's language start-up, read by the
// soft keyboard's thread as well.
std::atomic<int32_t> sim_language_id{1};
// Off on a new recorder; kept from the last settings saved.
std::atomic<uint8_t> sim_event_hint{0};
// Positions in the outputs' display-mode lists: a new recorder starts at the
// first mode of each.
std::atomic<uint8_t> sim_hdmi_resolution{0};
std::atomic<uint8_t> sim_vga_resolution{0};
// The device name and number, bytes 8 to 43 of the record as the general page
// writes them: empty on a new recorder, kept from the last settings saved.
constexpr size_t kNameAndNumberAt = 8;
constexpr size_t kNameAndNumberSize = 36;
std::mutex g_nameLock;
uint8_t g_nameAndNumber[kNameAndNumberSize] = {}; // under g_nameLock

} // namespace

extern "C" {

// Kept, the whole record is the store's: the values above are left alone.
int sim_get_output_config(int32_t login, output_config* out) {
    if (const int kept = sim::KeptRead(SIM_KEPT_OUTPUT_CONFIG, 0, out); kept != sim::kNotKept)
        return kept;
    if (!out) return -1;
    memset(out, 0, sizeof *out);
    out->language_id = sim_language_id.load();
    out->event_hint = sim_event_hint.load();
    out->hdmi_resolution = sim_hdmi_resolution.load();
    out->vga_resolution = sim_vga_resolution.load();
    std::lock_guard hold(g_nameLock);
    memcpy(reinterpret_cast<uint8_t*>(out) + kNameAndNumberAt, g_nameAndNumber, kNameAndNumberSize);
    return -1;
}

int sim_set_output_config(int32_t login, const output_config* in) {
    if (const int kept = sim::KeptWrite(SIM_KEPT_OUTPUT_CONFIG, 0, in); kept != sim::kNotKept)
        return kept;
    if (!in) return -1;
    sim_language_id.store(in->language_id);
    sim_event_hint.store(in->event_hint);
    sim_hdmi_resolution.store(in->hdmi_resolution);
    sim_vga_resolution.store(in->vga_resolution);
    std::lock_guard hold(g_nameLock);
    memcpy(g_nameAndNumber, reinterpret_cast<const uint8_t*>(in) + kNameAndNumberAt,
           kNameAndNumberSize);
    return 0;
}

int32_t sim_get_language_id(void) {
    return sim_language_id.load();
}

int sim_set_language_id(int32_t id) {
    sim_language_id.store(id);
    return 0;
}

} // extern "C"
