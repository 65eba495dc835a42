/*
 * Plays the recorder behind the maintenance pages, the serial number lookup and the backup device
 * list. The request functions read one MaintDouble through Maint(), so a test steers an answer by
 * setting a field and finds what the pages handed over in the same object. Install puts a new
 * object and its callbacks in place, and Remove detaches the callbacks before freeing it. The
 * browsers' device is separate: UseDevice keeps its folder and names in two globals, which Install
 * leaves alone.
 */
#include "tests/app_system/maint_double.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "app/common/device_info.h"

namespace maint_test {
namespace {

std::unique_ptr<MaintDouble> g_double;

// A rate's place here is its bit in baud_mask: the default 0x5ff0 sets bits 4 to 12 and 14, so 300
// to 57600 and 115200 are offered and 76800 is not.
constexpr const char* kRates[] = {"50",    "75",    "110",   "150",   "300",
                                  "600",   "1200",  "2400",  "4800",  "9600",
                                  "19200", "38400", "57600", "76800", "115200"};

int ReadConfig(uint8_t* out, int size) {
    MaintDouble& d = Maint();
    if (d.config_read_answer != 0) return d.config_read_answer;
    const int n = static_cast<int>(d.config_file.size());
    // A buffer shorter than the file is refused whole, never filled in part: for the default 64
    // bytes, a size of 63 gives -1 and 64 gives 64.
    if (!out || size < n) return -1;
    std::memcpy(out, d.config_file.data(), d.config_file.size());
    return n;
}

int WriteConfig(const uint8_t* data, int size) {
    Maint().config_writes.emplace_back(data, data + size);
    return Maint().config_write_answer;
}

int Upgrade(const char* path) {
    Maint().upgrades.emplace_back(path ? path : "");
    return Maint().upgrade_answer;
}

int ReadRs232(rs232_config* out) {
    *out = Maint().rs232;
    return Maint().rs232_read_answer;
}

int WriteRs232(const rs232_config* config) {
    MaintDouble& d = Maint();
    d.rs232_writes.push_back(*config);
    // A refused write is recorded but leaves the stored record alone, so the next read still gives
    // the old settings.
    if (d.rs232_write_answer == 0) d.rs232 = *config;
    return d.rs232_write_answer;
}

int Rates(mode_list_entry* list, int port_type) {
    // Each slot starts at -1, so those after the last offered rate, or all of them on a refusal,
    // keep that id.
    for (int i = 0; i < SIM_MODE_LIST_ENTRIES; ++i)
        list[i].id = -1;
    if (Maint().baud_refused || port_type != SIM_PORT_RS232) return -1;
    int next = 0;
    for (int bit = 0; bit < 15; ++bit)
        if ((Maint().baud_mask >> bit) & 1u) {
            list[next].id = bit;
            std::snprintf(list[next].text, sizeof list[next].text, "%s", kRates[bit]);
            ++next;
        }
    return 0;
}

int NetConfig(net_config_record* out) {
    *out = Maint().net;
    return 0;
}

int NicInfo(const netda_nic_entry* entry, netda_nic_info* out) {
    *out = Maint().nic;
    out->type = entry->type;
    return 0;
}

int Traffic(const netda_nic_entry*, netda_counters* out) {
    MaintDouble& d = Maint();
    ++d.traffic_reads;
    if (d.readings.empty()) return -1;
    *out = d.readings.front();
    d.readings.pop_front();
    return 0;
}

int Now(time_of_day* out) {
    *out = Maint().now;
    // The caller already has the time before this step: the first reading gives 1700000000, the
    // second 1700000001.
    ++Maint().now.seconds;
    return 0;
}

int DeviceRecord(int32_t, device_info_answer* answer) {
    *answer = device_info_answer{};
    std::snprintf(answer->info.serial, sizeof answer->info.serial, "%s", Maint().serial.c_str());
    return 0;
}

// Filled by position, so the order must follow the fields of maint_requests.
constexpr maint_requests kDouble{ReadConfig, WriteConfig, Upgrade, ReadRs232, WriteRs232,
                                 Rates,      NetConfig,   NicInfo, Traffic,   Now};

// The browsers' device.
std::string g_dir;
std::vector<std::string> g_names;

int OneDevice() {
    return 1;
}
int Device(int index, export_device* out) {
    if (index != 0) return -1;
    *out = export_device{};
    std::snprintf(out->name, sizeof out->name, "usb1");
    std::snprintf(out->directory, sizeof out->directory, "%s", g_dir.c_str());
    out->free_bytes = uint64_t{8} << 30;
    return 0;
}
int Files(int index, export_file* out, int max) {
    if (index != 0) return -1;
    const int n = std::min(max, static_cast<int>(g_names.size()));
    for (int i = 0; i < n; ++i) {
        out[i] = export_file{};
        std::snprintf(out[i].name, sizeof out[i].name, "%s",
                      g_names[static_cast<size_t>(i)].c_str());
        out[i].size = 4096;
    }
    return n;
}
constexpr export_device_source kDevice{OneDevice, Device, Files};

} // namespace

MaintDouble::MaintDouble() {
    net.work_mode = 2;
    nic.link = 1;
    nic.speed = 100;
    nic.duplex = 1;
    nic.mtu = 1500;
    const uint8_t mac[6] = {0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e};
    std::memcpy(nic.mac, mac, sizeof mac);
}

MaintDouble& Maint() {
    if (!g_double) g_double = std::make_unique<MaintDouble>();
    return *g_double;
}

void Install() {
    // The old object is freed here, so a reference taken from Maint() earlier must not be used
    // afterwards.
    g_double = std::make_unique<MaintDouble>();
    set_maint_recorder(&kDouble);
    set_device_info_source(DeviceRecord);
}

void Remove() {
    set_maint_recorder(nullptr);
    set_device_info_source(nullptr);
    set_export_device_source(nullptr);
    g_double.reset();
}

void UseDevice(const std::string& dir, const std::vector<std::string>& names) {
    g_dir = dir;
    g_names = names;
    set_export_device_source(&kDevice);
}

void UseNoDevice() {
    set_export_device_source(nullptr);
}

} // namespace maint_test
