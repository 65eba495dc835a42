// The live-view settings requests: reads answer zeroed records (the
// live-view record's read fails), every write is refused.
#include "sim/preview.h"

#include <cstddef>
#include <cstring>

#include "sim/kept_store.h"

static_assert(sizeof(preview_output_config) == 518);
static_assert(offsetof(preview_output_config, dwell_time) == 4);
static_assert(offsetof(preview_output_config, order) == 70);
static_assert(sizeof(preview_config_answer) == 528);
static_assert(offsetof(preview_config_answer, config) == 8);
static_assert(sizeof(event_output_config) == 12);
static_assert(offsetof(event_output_config, delay) == 2);
static_assert(sizeof(merge_config) == 12);
static_assert(offsetof(merge_config, channel) == 8);
static_assert(sizeof(vga_output_record) == 12);
static_assert(offsetof(vga_output_record, kind) == 4);

namespace {

template <class T> int Zeroed(T* out, int answer) {
    if (!out) return -1;
    memset(out, 0, sizeof *out);
    return answer;
}

} // namespace

extern "C" {

// An output's live view is kept without the answer's head and tail.
int sim_get_preview_config(int32_t, int output, preview_config_answer* out) {
    if (const int kept = sim::KeptReadReply(SIM_KEPT_PREVIEW, output - 1, out, sizeof *out,
                                            offsetof(preview_config_answer, config));
        kept != sim::kNotKept)
        return kept;
    return Zeroed(out, -1);
}

int sim_set_preview_config(int32_t, int output, const preview_config_answer* record) {
    if (const int kept =
            sim::KeptWrite(SIM_KEPT_PREVIEW, output - 1, record ? &record->config : nullptr);
        kept != sim::kNotKept)
        return kept;
    return -1;
}

int sim_sync_preview_outputs(int32_t) {
    return -1;
}

int sim_get_event_output(int32_t, event_output_config* out) {
    if (const int kept = sim::KeptRead(SIM_KEPT_EVENT_OUTPUT, 0, out); kept != sim::kNotKept)
        return kept;
    return Zeroed(out, 0);
}

int sim_set_event_output(int32_t, const event_output_config* record) {
    if (const int kept = sim::KeptWrite(SIM_KEPT_EVENT_OUTPUT, 0, record); kept != sim::kNotKept)
        return kept;
    return -1;
}

int sim_get_merge_config(int32_t, merge_config* out) {
    if (const int kept = sim::KeptRead(SIM_KEPT_MERGE, 0, out); kept != sim::kNotKept) return kept;
    return Zeroed(out, 0);
}

int sim_set_merge_config(int32_t, const merge_config* record) {
    if (const int kept = sim::KeptWrite(SIM_KEPT_MERGE, 0, record); kept != sim::kNotKept)
        return kept;
    return -1;
}

int sim_restore_merge_output(int32_t, int) {
    return -1;
}

int sim_get_vga_output_kind(vga_output_record* out) {
    return Zeroed(out, 0);
}

} // extern "C"
