// Stubs whose answer is an empty record and whose result is failure (-1).
#include <cstring>
#include <initializer_list>

#include "sim/device.h"
#include "sim/kept_store.h"

namespace {

// Returns -1 whether or not the record was cleared, so the result cannot tell a null pointer from
// an empty answer. The caller's buffer must hold size bytes.
int ZeroedFailure(void* record, size_t size) {
    if (!record) return -1;
    memset(record, 0, size);
    return -1;
}

} // namespace

extern "C" {

int sim_get_event_result_info(void* record, int result_number) {
    return ZeroedFailure(record, SIM_EVENT_RESULT_INFO_SIZE);
}

int sim_get_file_lock_info(void* record) {
    return ZeroedFailure(record, SIM_FILE_LOCK_INFO_SIZE);
}

int sim_get_ipc_config(void* record, int32_t* status_code) {
    // Tested before the status is touched: a null record leaves status_code unchanged, while a
    // valid one sets it to 0 although the call still returns -1.
    if (!record) return -1;
    if (status_code) *status_code = 0;
    return ZeroedFailure(record, SIM_IPC_CONFIG_SIZE);
}

int sim_get_ipc_channel_config(int ip_channel, void* record, int32_t* status_code) {
    // IP channels count from 1 and kept rows from 0, so IP channel 1 reads row 0.
    if (const int kept =
            sim::KeptReadBytes(SIM_KEPT_IPC_CONFIG, ip_channel - 1, record, SIM_IPC_CONFIG_SIZE);
        kept != sim::kNotKept) {
        // The status is cleared whatever the store returned, a failure included, so it never holds
        // a stale value once the store has answered.
        if (status_code) *status_code = 0;
        return kept;
    }
    // With nothing kept, every channel gets the same empty record, and the result becomes -1.
    return sim_get_ipc_config(record, status_code);
}

int sim_get_stream_info(void* record) {
    return ZeroedFailure(record, SIM_STREAM_INFO_SIZE);
}

int sim_get_ipc_state(int32_t* state) {
    return ZeroedFailure(state, sizeof *state);
}

int sim_get_ipc_manage_port(void* record) {
    return ZeroedFailure(record, SIM_IPC_MANAGE_PORT_SIZE);
}

int sim_get_event_cfg_kind1(void* record) {
    return ZeroedFailure(record, SIM_EVENT_CFG_KIND1_SIZE);
}

int sim_get_event_cfg_kind16(void* row) {
    return ZeroedFailure(row, SIM_EVENT_CFG_KIND16_SIZE);
}

int sim_get_vca_resource_usage(void* record) {
    return ZeroedFailure(record, SIM_VCA_RESOURCE_USAGE_SIZE);
}

// The block is only tested for null and never read. Clearing more_follows tells a caller that
// loops over pages of segments that there is no further page.
int sim_play_get_segments(const void* block, int32_t* more_follows) {
    if (!block) return -1;
    if (more_follows) *more_follows = 0;
    return -1;
}

int sim_get_result_item(void* record) {
    return ZeroedFailure(record, SIM_RESULT_ITEM_SIZE);
}

int sim_get_disk_detect_result(int group, int position, void* result) {
    return ZeroedFailure(result, SIM_DISK_DETECT_RESULT_SIZE);
}

int sim_get_vd_select_info(void* record) {
    return ZeroedFailure(record, SIM_VD_SELECT_INFO_SIZE);
}

int sim_get_sub_picture(void* record) {
    return ZeroedFailure(record, SIM_SUB_PICTURE_SIZE);
}

int sim_get_log_record_file(void* answer, const void* query) {
    // The query would travel to the device inside the request; there is none.
    return ZeroedFailure(answer, SIM_LOG_RECORD_SIZE);
}

// Both outputs are required, and neither is written if one is null. The map must have room for
// SIM_QRCODE_MAP_SIZE bytes, since the whole of it is cleared even though the reported size is 0.
int sim_get_qrcode(int32_t login, uint8_t* map, int32_t* size) {
    if (!map || !size) return -1;
    *size = 0;
    return ZeroedFailure(map, SIM_QRCODE_MAP_SIZE);
}

int sim_get_plate_type_list(const void* login, void* list, int32_t* count) {
    // The login is checked like the outputs but its contents are not used.
    if (!login || !list || !count) return -1;
    *count = 0;
    return ZeroedFailure(list, SIM_PLATE_TYPE_LIST_SIZE);
}

int sim_get_record_flag(uint8_t* flag) {
    return ZeroedFailure(flag, sizeof *flag);
}

int sim_get_schedule_param(void* record) {
    return ZeroedFailure(record, SIM_SCHEDULE_PARAM_SIZE);
}

int sim_get_preview_pane_info(void* record) {
    return ZeroedFailure(record, SIM_PREVIEW_PANE_INFO_SIZE);
}

// Unlike most reads here, each output is optional and cleared on its own, so a null count does not
// keep added from being cleared.
int sim_get_ipc_channel_count(const char* address, int32_t* count, uint64_t* added, int, int) {
    if (count) *count = 0;
    if (added) *added = 0;
    return -1;
}

int sim_get_hot_spare_mode(void* record) {
    // A kept mode can make this call succeed; otherwise it fails with a cleared record.
    if (const int kept = sim::KeptReadBytes(SIM_KEPT_HOT_SPARE, 0, record, SIM_HOT_SPARE_MODE_SIZE);
        kept != sim::kNotKept)
        return kept;
    return ZeroedFailure(record, SIM_HOT_SPARE_MODE_SIZE);
}

int sim_get_channel_status(void* record) {
    return ZeroedFailure(record, SIM_CHANNEL_STATUS_SIZE);
}

int sim_get_ipc_device_info(void* record) {
    return ZeroedFailure(record, SIM_IPC_DEVICE_INFO_SIZE);
}

// The answers go through pointers held in the request itself, so the request is not changed. Each
// pointer may be null and is then skipped.
int sim_playback_request(int32_t, playback_request* request) {
    if (!request) return -1;
    for (int32_t* result : {request->answer_kind, request->answer_status, request->answer_size})
        if (result) *result = 0;
    // A non-null picture must have room for SIM_PLAYBACK_PICTURE_SIZE bytes, as no length is taken
    // from the request.
    if (request->picture) memset(request->picture, 0, SIM_PLAYBACK_PICTURE_SIZE);
    return -1;
}

} // extern "C"
