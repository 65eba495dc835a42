/*
 * Gives the camera dialogs a single table of functions for their requests to the recorder. Callers
 * reach it through ipc_requests, which answers the middleware's table unless set_ipc_device has
 * put another in its place. Small functions fit some sim_ calls to the table's signatures; others
 * are entered directly.
 */
#include "app/camera/ipc_device.h"

#include <bit>
#include <cstddef>
#include <cstring>

// Ties the password's place and size to the middleware's constants, so a change of the record's
// layout that moves it stops the build.
static_assert(offsetof(ipc_record, password) == SIM_IPC_PASSWORD_OFFSET);
static_assert(sizeof(ipc_record::password) == SIM_IPC_PASSWORD_SIZE);

namespace {

int ReadConfig(int ip_channel, ipc_record* record, int32_t* status) {
    return sim_get_ipc_channel_config(ip_channel, record, status);
}

int WriteConfig(int ip_channel, const ipc_record* record) {
    return sim_set_ipc_config(ip_channel, record);
}

int Add(const ipc_record* record) {
    return sim_add_ipc(record);
}

int ProtocolList(transfer_protocol_entry* list) {
    return sim_get_ipc_protocol_list(list);
}

int ProtocolDefaults(int protocol, ipc_protocol_defaults* out) {
    return sim_get_protocol_defaults(protocol, out);
}

int ChannelSet(ip_channel_set_answer* out) {
    *out = ip_channel_set_answer{};
    sim_get_ip_channel_set(&out->channels);
    int count = 0;
    for (uint32_t word : out->channels.word)
        count += std::popcount(word);
    out->count = count;
    return count;
}

int ChannelCount(const char* address, int32_t* count, uint64_t* added) {
    return sim_get_ipc_channel_count(address, count, added, 0, 0);
}

int ManagePort(int, ipc_manage_port_record* out) {
    return sim_get_ipc_manage_port(out);
}

int PasswordLevel(const char* password, int32_t* level) {
    return sim_get_password_level("", password, level);
}

int SetDiscovered(const discovered_network_request* request) {
    return sim_set_discovered_network(request);
}

int Upgradable(int ip_channel) {
    // The middleware's 0 means yes and becomes 1 here; any other code becomes 0.
    return sim_ipc_upgradable(ip_channel) == 0 ? 1 : 0;
}

// The bandwidth record begins with the free receiving bandwidth.
int FreeBandwidth(uint32_t* kbps) {
    uint8_t record[SIM_IPC_BANDWIDTH_SIZE] = {};
    const int result = sim_get_ipc_bandwidth(record);
    // The copy is made whatever the result, from a buffer that starts zeroed, so the number means
    // something only once the result has been checked.
    std::memcpy(kbps, record, sizeof *kbps);
    return result;
}

// The activation record begins with its set of cameras.
int ActivationSet(big_bit* out) {
    uint8_t record[SIM_IPC_ACTIVATION_INFO_SIZE] = {};
    const int result = sim_get_ipc_activation_info(record);
    std::memcpy(out, record, sizeof *out);
    return result;
}

// The middleware answers the state of the camera the page has chosen.
int CameraState(int, int32_t* state) {
    return sim_get_ipc_state(state);
}

// Filled by position, so the order must follow the fields of ipc_device. delete_camera and
// upgradable share a signature, and swapping them would still compile.
const ipc_device kMiddleware{
    ReadConfig,          WriteConfig,          Add,
    ProtocolList,        ProtocolDefaults,     ChannelSet,
    ChannelCount,        ManagePort,           PasswordLevel,
    sim_set_ipc_network, sim_set_ipc_password, SetDiscovered,
    sim_delete_ipc,      Upgradable,           sim_upgrade_ipc,
    sim_import_ipc_list, sim_export_ipc_list,  FreeBandwidth,
    ActivationSet,       CameraState,          sim_set_analog_enable,
};

const ipc_device* g_device = &kMiddleware;

} // namespace

void set_ipc_device(const ipc_device* device) {
    // The fallback keeps g_device from being null, which ipc_requests relies on.
    g_device = device ? device : &kMiddleware;
}

const ipc_device& ipc_requests() {
    return *g_device;
}
