// Requests the simulated device refuses (-1).
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "sim/device.h"
#include "sim/kept_store.h"

extern "C" {

int stor_read_pfs_info(const void* criteria, void* buffer, int32_t length, int32_t* bytes) {
    if (!criteria || !buffer || !bytes) {
        printf("exist null pointer!\n");
        return -1;
    }
    // A negative length copies nothing rather than everything.
    const int32_t copied = std::clamp<int32_t>(length, 0, SIM_PFS_ANSWER_MAX);
    memset(buffer, 0, static_cast<size_t>(copied));
    *bytes = 0;
    return -1;
}

int stor_read_has_info(const void* criteria, void* buffer, int32_t length, int32_t* out_length) {
    if (!criteria || !buffer || !out_length) {
        printf("exist null pointer!\n");
        return -1;
    }
    *out_length = 0;
    return -1;
}

// The device refuses these whatever they carry, so the request records the
// recorder would fill are not built.
int sim_import_plate_list(const void* context, const char* file_name, void* list) {
    return -1;
}

int sim_export_plate_list(const void* context, const void* list) {
    return -1;
}

int sim_search_logs(const void*, size_t, sim_log_search_result* result) {
    if (result) *result = sim_log_search_result{};
    return -1;
}

// No camera can be added or changed: there is no network behind the device.
int sim_add_ipc(const void* record) {
    return -1;
}

int sim_set_ipc_config(int ip_channel, const void* record) {
    if (const int kept =
            sim::KeptWriteBytes(SIM_KEPT_IPC_CONFIG, ip_channel - 1, record, SIM_IPC_CONFIG_SIZE);
        kept != sim::kNotKept)
        return kept;
    return -1;
}

// Every entry of the table, in order; a refused one stops the write.
int sim_set_custom_protocols(const void* table) {
    const auto* entries = static_cast<const uint8_t*>(table);
    int kept = sim::kNotKept;
    for (int i = 0; i < SIM_CUSTOM_PROTOCOL_COUNT; ++i) {
        kept = sim::KeptWriteBytes(SIM_KEPT_CUSTOM_PROTOCOL, i,
                                   entries ? entries + SIM_CUSTOM_PROTOCOL_SIZE * i : nullptr,
                                   SIM_CUSTOM_PROTOCOL_SIZE);
        if (kept != 0) break;
    }
    return kept != sim::kNotKept ? kept : -1;
}

int sim_check_user_name(const char* name) {
    return -1;
}

} // extern "C"
