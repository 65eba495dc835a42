/*
 * Answers the storage calls from the fields of one global StorageDouble, reached through D(), and
 * installs two tables of functions that route the pages' calls here. Reads copy a field into the
 * caller's record, while setting writes append a line of text and return write_answer. Expands and
 * formats take a numbered turn and block on the condition variable until the test's Allow reaches
 * that number. The mutex guards the write log, the turn counters and the step figures, because
 * operations may run on a worker thread while the test looks on.
 */
#include "tests/app_storage/storage_double.h"

#include <cstdio>
#include <memory>

namespace storage_test {

namespace {

// Built at program start, so D() has an object to return even before the first Install.
std::unique_ptr<StorageDouble> g_double = std::make_unique<StorageDouble>();

StorageDouble& D() {
    return *g_double;
}

// Takes the lock itself, so a caller must not already hold it: std::mutex is not recursive.
void Write(const std::string& line) {
    std::lock_guard guard(D().lock);
    D().writes.push_back(line);
}

// Bits count from 0 but print from 1, each after a space: bits 0 and 4 give " 1 5". A null or
// empty set gives an empty text.
std::string Channels(const big_bit* set) {
    std::string text;
    for (uint32_t i = 0; set && i < BIG_BIT_BITS; ++i)
        if (big_bit_check(set, i)) text += " " + std::to_string(i + 1);
    return text;
}

int List(disk_table_record* out) {
    *out = D().disks;
    return D().list_result;
}
int Progress(int) {
    return D().progress;
}
int Bandwidth(idle_bandwidth_record* out) {
    *out = D().bandwidth;
    return 0;
}
constexpr disk_source kDisks{List, Progress, Bandwidth};

int AttrSupport(disk_attr_support_record* out) {
    *out = D().attr_support;
    return 0;
}
int Redundancy(redundancy_support_record* out) {
    *out = D().redundancy;
    return 0;
}
// An operation arrives and waits until the test allows its turn.
void Hold(std::unique_lock<std::mutex>& guard) {
    // Turns count from 1 across expands and formats together. With allowed at 0 the first caller
    // blocks until Allow(1); a second needs Allow(2). The wait releases the lock, which lets Allow
    // and Arrived run meanwhile.
    const int turn = ++D().arrived;
    D().changed.notify_all();
    D().changed.wait(guard, [turn] { return D().allowed >= turn; });
}
int Expand(int number) {
    std::unique_lock guard(D().lock);
    D().expanded.push_back(number);
    Hold(guard);
    // Looked up after the wait, so a result set while the expand is held still counts.
    const auto it = D().expand_results.find(number);
    return it == D().expand_results.end() ? -1 : it->second;
}
int FormatDevice(int erase) {
    std::unique_lock guard(D().lock);
    D().device_erases.push_back(erase);
    Hold(guard);
    return D().device_answer;
}
int FormatPartition(int erase) {
    std::unique_lock guard(D().lock);
    D().device_erases.push_back(erase);
    Hold(guard);
    return D().partition_answer;
}
int Step(int32_t* step, int32_t* count) {
    std::lock_guard guard(D().lock);
    *step = D().step;
    *count = D().steps;
    return 0;
}
int RemoveNetworkDisk(int index) {
    Write("remove_network_disk " + std::to_string(index));
    return -1;
}
int Load(int disk, int load) {
    Write("load_removable_disk " + std::to_string(disk) + " " + std::to_string(load));
    return -1;
}
int Start(const void* name, int priority, int stack, sim_start_routine routine, void* argument) {
    // A nonzero answer returns before any thread is created, so the routine never runs.
    if (D().start_answer != 0) return D().start_answer;
    return sim_create_thread(name, priority, stack, routine, argument);
}
int Mode(storage_mode_record* out) {
    *out = D().mode;
    return 0;
}
int Quota(int channel, int kind, channel_quota_record* out) {
    ++D().quota_reads;
    *out = channel_quota_record{};
    auto& table = kind == SIM_QUOTA_KIND_PICTURE ? D().picture_quota : D().record_quota;
    // A channel without an entry keeps the zeroed record and still succeeds.
    if (const auto it = table.find(channel); it != table.end()) out->entry.quota = it->second;
    return 0;
}
int GroupMask(disk_group_mask_record* out) {
    *out = D().groups;
    return 0;
}
int GroupSet(int group, big_bit* out) {
    big_bit_zero(out);
    if (const auto it = D().group_sets.find(group); it != D().group_sets.end()) *out = it->second;
    return 0;
}
int Drawframe(drawframe_ratio_record* out) {
    *out = D().drawframe;
    return 0;
}
int Estimate(int record, int picture, int rate, record_estimate_record* out) {
    *out = D().estimate;
    return 0;
}
int Esata(esata_usage_record* out) {
    *out = D().esata;
    return 0;
}
int SetMode(int mode) {
    Write("set_storage_mode " + std::to_string(mode));
    return D().write_answer;
}
int SetQuota(int channel, int kind, const channel_quota_entry* entry) {
    // A null entry is logged as quota 0, the same as a real zero.
    Write("set_channel_quota " + std::to_string(channel) + " " + std::to_string(kind) + " " +
          std::to_string(entry ? entry->quota : 0));
    return D().write_answer;
}
int SetGroup(int group, const big_bit* channels) {
    Write("set_disk_group_set " + std::to_string(group) + ":" + Channels(channels));
    return D().write_answer;
}
int SetDrawframe(int record, int picture) {
    Write("set_drawframe_ratio " + std::to_string(record) + " " + std::to_string(picture));
    return D().write_answer;
}
int SetAttr(int disk, int readOnly, int redundancy, int group) {
    Write("set_disk_attr " + std::to_string(disk) + " " + std::to_string(readOnly) + " " +
          std::to_string(redundancy) + " " + std::to_string(group));
    return D().write_answer;
}
int SetEsata(const esata_usage_record* in) {
    Write("set_esata_usage " + std::to_string(in ? in->usage[0] : -1) + " " +
          std::to_string(in ? in->usage[1] : -1));
    return D().write_answer;
}

// Filled by position, so the order must follow the fields of storage_device.
constexpr storage_device kDevice{
    AttrSupport,       Redundancy,   Expand,   FormatDevice, FormatPartition, Step,
    RemoveNetworkDisk, Load,         Start,    Mode,         Quota,           GroupMask,
    GroupSet,          Drawframe,    Estimate, Esata,        SetMode,         SetQuota,
    SetGroup,          SetDrawframe, SetAttr,  SetEsata,
};

} // namespace

// The count is a running total of turns, not a number of further ones.
void StorageDouble::Allow(int count) {
    std::lock_guard guard(lock);
    allowed = count;
    changed.notify_all();
}

int StorageDouble::Arrived() {
    std::lock_guard guard(lock);
    return arrived;
}

std::vector<std::string> StorageDouble::Writes() {
    std::lock_guard guard(lock);
    return writes;
}

StorageDouble& Double() {
    return D();
}

// Replaces the whole object, so references from Double() taken earlier dangle, and no operation
// may still be waiting in Hold.
void Install() {
    g_double = std::make_unique<StorageDouble>();
    set_disk_source(&kDisks);
    set_storage_device(&kDevice);
}

void Remove() {
    set_disk_source(nullptr);
    set_storage_device(nullptr);
}

} // namespace storage_test
