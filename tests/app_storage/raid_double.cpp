/*
 * Answers the storage pages' RAID and disk detection calls from one shared record behind one lock.
 * InstallRaid empties the record and hands the pages two tables of functions, kRaid and kDetect;
 * UseTestAdapter then fills it with a small set of disks, arrays and virtual disks. Reads copy out
 * what the record holds, while requests are noted as a line of text and answered by name. Worker
 * threads are kept until they are joined, and RemoveRaid lets a held one-touch call go before it
 * waits for them.
 */
#include "tests/app_storage/raid_double.h"

#include <cstdio>
#include <cstring>

namespace storage_test {
namespace {

// Made once, on first use from whichever thread: the workers read it while
// the test's thread looks at it.
RaidDouble& D() {
    static RaidDouble instance;
    return instance;
}

// Copies one record out under the lock. A null out, a negative index or one past the end gives -1
// and leaves out untouched. The lock can't be taken twice by one thread, so a caller must not hold
// it already.
template <typename T> int Row(const std::vector<T>& rows, int index, T* out) {
    std::lock_guard guard(D().lock);
    if (!out || index < 0 || index >= static_cast<int>(rows.size())) return -1;
    *out = rows[static_cast<size_t>(index)];
    return 0;
}

// Disks 2 and 4 become "2,4". A null block gives an empty string, and a count above
// SIM_RAID_MEMBER_MAX is cut there so that the loop stays inside the array.
std::string Members(const raid_member_block* m) {
    std::string s;
    for (int i = 0; m && i < m->count && i < SIM_RAID_MEMBER_MAX; ++i)
        s += (i ? "," : "") + std::to_string(m->disks[i]);
    return s;
}

// The line is recorded before the answer is looked up, so a refused request shows in the list as
// well. Record and Answer each take the lock themselves; it must not be held here.
int Request(const std::string& name, const std::string& line) {
    D().Record(line);
    return D().Answer(name);
}

int Ability(raid_ability* out) {
    std::lock_guard guard(D().lock);
    *out = D().ability;
    return 0;
}
int Disk(int i, raid_disk_record* out) {
    return Row(D().disks, i, out);
}
int Array(int i, raid_array_record* out) {
    return Row(D().arrays, i, out);
}
int Vd(int i, raid_vd_record* out) {
    return Row(D().vds, i, out);
}
// The result is cleared first, so an array without an entry gives zeros along with its -1.
// UseTestAdapter enters array 0 only.
int Space(int array, raid_array_space* out) {
    std::lock_guard guard(D().lock);
    *out = raid_array_space{};
    const auto it = D().spaces.find(array);
    if (it == D().spaces.end()) return -1;
    *out = it->second;
    return 0;
}
int Capacity(const raid_array_request* r, raid_capacity_answer* out) {
    std::lock_guard guard(D().lock);
    *out = raid_capacity_answer{};
    // capacity_mb counts per member: 1907723 with two disks gives 3815446. It is filled in even
    // when capacity_answer is a refusal.
    out->capacity_mb = D().capacity_mb * r->members.count;
    return D().capacity_answer;
}
int SpareStatus(raid_spare_status* out) {
    std::lock_guard guard(D().lock);
    *out = raid_spare_status{};
    out->allowed = D().spare_allowed;
    return 0;
}
int Adapter(raid_adapter_info* out) {
    std::lock_guard guard(D().lock);
    *out = D().adapter;
    return D().adapter_answer;
}
int VdSelect(int vd, raid_vd_select_info* out) {
    std::lock_guard guard(D().lock);
    *out = raid_vd_select_info{};
    const auto it = D().vd_names.find(vd);
    if (it == D().vd_names.end()) return -1;
    snprintf(out->name, sizeof out->name, "%s", it->second.c_str());
    return 0;
}
int CreateArray(const raid_array_request* r) {
    return Request("create_array",
                   "create_array " + std::string(r->name) + " level " + std::to_string(r->level) +
                       " type " + std::to_string(r->init_type) + " disks " + Members(&r->members));
}
int FreeDisk(int disk) {
    return Request("free_disk", "free_disk " + std::to_string(disk));
}
int StopArray(int a) {
    return Request("stop_array", "stop_array " + std::to_string(a));
}
int DeleteArray(int a) {
    return Request("delete_array", "delete_array " + std::to_string(a));
}
int DeleteVd(int v) {
    return Request("delete_vd", "delete_vd " + std::to_string(v));
}
int Migrate(int a, int level, const raid_member_block* m) {
    return Request("migrate", "migrate " + std::to_string(a) + " level " + std::to_string(level) +
                                  " disks " + Members(m));
}
int Rebuild(int a, const raid_member_block* m) {
    return Request("rebuild", "rebuild " + std::to_string(a) + " disks " + Members(m));
}
int CreateVd(const raid_vd_request* r) {
    // One byte longer than the request's field and zeroed, so a name that fills the field still
    // ends.
    char name[SIM_RAID_NAME_SIZE + 1] = {};
    std::memcpy(name, r->name, SIM_RAID_NAME_SIZE);
    return Request("create_vd", "create_vd array " + std::to_string(r->array) + " " + name + " " +
                                    std::to_string(r->capacity_gb) + "GB type " +
                                    std::to_string(r->init_type));
}
int SetHotSpare(int disk, int global, uint32_t arrays) {
    return Request("set_hot_spare", "set_hot_spare " + std::to_string(disk) + " global " +
                                        std::to_string(global) + " arrays " +
                                        std::to_string(arrays));
}
int SetAutoRebuild(int on) {
    return Request("set_auto_rebuild", "set_auto_rebuild " + std::to_string(on));
}
int SetTaskSpeed(int32_t, int speed) {
    return Request("set_task_speed", "set_task_speed " + std::to_string(speed));
}
int Upgrade(const char* path) {
    return Request("upgrade", std::string("upgrade ") + path);
}
int OneTouch(const raid_onetouch_request* r) {
    // A unique_lock, because wait has to let go of the lock while the call is held; the test can
    // then look at the double and call Release. The arrival is counted and announced before the
    // wait, so a test can wait for it. The answer is read afterwards and may still be set during
    // the hold.
    std::unique_lock guard(D().lock);
    D().onetouch_name.assign(r->name, strnlen(r->name, sizeof r->name));
    ++D().onetouch_arrived;
    D().changed.notify_all();
    D().changed.wait(guard, [] { return !D().onetouch_held; });
    return D().onetouch_answer;
}
int Progress() {
    std::lock_guard guard(D().lock);
    ++D().progress_reads;
    return D().progress;
}
// The worker on a thread the double joins when asked.
int StartWorker(const void*, int, int, sim_start_routine routine, void* argument) {
    // A start_answer other than 0 is returned with no thread made. The thread starts while the
    // lock is held, so its first call into the double waits until it has been stored in workers.
    std::lock_guard guard(D().lock);
    if (D().start_answer != 0) return D().start_answer;
    D().workers.emplace_back(routine, argument);
    return 0;
}

// Filled by position, so the order must be that of raid_device's fields. FreeDisk, StopArray,
// DeleteArray and DeleteVd share a signature, and the compiler would not notice two of them
// swapped.
constexpr raid_device kRaid{
    Ability,        Disk,         Array,    Vd,          Space,    Capacity,
    SpareStatus,    Adapter,      VdSelect, CreateArray, FreeDisk, StopArray,
    DeleteArray,    DeleteVd,     Migrate,  Rebuild,     CreateVd, SetHotSpare,
    SetAutoRebuild, SetTaskSpeed, Upgrade,  OneTouch,    Progress, StartWorker};

int SmartSupported() {
    std::lock_guard guard(D().lock);
    return D().smart_supported;
}
int BadtrackSupported() {
    std::lock_guard guard(D().lock);
    return D().badtrack_supported;
}
int DiskList(disk_table_record* out) {
    std::lock_guard guard(D().lock);
    *out = D().disk_list;
    return D().disk_list_answer;
}
int AdapterDisk(int i, adapter_disk_record* out) {
    return Row(D().adapter_disks, i, out);
}
int Status(badtrack_status* out) {
    std::lock_guard guard(D().lock);
    *out = D().status;
    return 0;
}
int Shielded(int group, int position, disk_detect_result* out) {
    std::lock_guard guard(D().lock);
    // Group 1, position 1 is noted as 3; the pairs stay distinct while position is 0 or 1.
    D().shielded_asked.push_back(group * 2 + position);
    *out = D().shielded;
    return 0;
}
int Smart(int, smart_info* out) {
    std::lock_guard guard(D().lock);
    ++D().smart_reads;
    *out = D().smart;
    return D().smart_answer;
}

constexpr disk_detect_device kDetect{
    SmartSupported, BadtrackSupported, DiskList, AdapterDisk, Ability, Status, Shielded, Smart};

} // namespace

int RaidDouble::Answer(const std::string& name) {
    std::lock_guard guard(lock);
    const auto it = answers.find(name);
    return it == answers.end() ? default_answer : it->second;
}

void RaidDouble::Record(const std::string& line) {
    std::lock_guard guard(lock);
    requests.push_back(line);
}

std::vector<std::string> RaidDouble::Requests() {
    std::lock_guard guard(lock);
    return requests;
}

void RaidDouble::Release() {
    std::lock_guard guard(lock);
    onetouch_held = false;
    changed.notify_all();
}

void RaidDouble::JoinWorkers() {
    std::vector<std::thread> started;
    {
        // The threads are moved out under the lock and joined without it: a worker still needs the
        // lock to finish, and joining while holding it would leave both waiting.
        std::lock_guard guard(lock);
        started.swap(workers);
    }
    for (std::thread& t : started)
        t.join();
}

RaidDouble& Raid() {
    return D();
}

// Workers of an earlier test are joined before the reset, so none can write into the cleared
// record. The double outlives each test, so a field added to RaidDouble needs its reset here too.
// Requests start out refused with -1, and the tables are set only once the record is clear.
void InstallRaid() {
    RaidDouble& d = Raid();
    d.JoinWorkers();
    {
        std::lock_guard guard(d.lock);
        d.ability = raid_ability{};
        d.disks.clear();
        d.arrays.clear();
        d.vds.clear();
        d.spaces.clear();
        d.vd_names.clear();
        d.capacity_mb = 0;
        d.capacity_answer = -1;
        d.spare_allowed = 0;
        d.adapter = raid_adapter_info{};
        d.adapter_answer = -1;
        d.answers.clear();
        d.default_answer = -1;
        d.requests.clear();
        d.onetouch_answer = -1;
        d.progress = -1;
        d.onetouch_held = false;
        d.onetouch_arrived = 0;
        d.progress_reads = 0;
        d.onetouch_name.clear();
        d.start_answer = 0;
        d.smart_supported = 0;
        d.badtrack_supported = 0;
        d.disk_list = disk_table_record{};
        d.disk_list_answer = 0;
        d.adapter_disks.clear();
        d.status = badtrack_status{};
        d.shielded = disk_detect_result{};
        d.shielded_asked.clear();
        d.smart = smart_info{};
        d.smart_answer = -1;
        d.smart_reads = 0;
    }
    set_raid_device(&kRaid);
    set_disk_detect_device(&kDetect);
}

// A held one-touch call waits until Release, so joining first would never return. The tables are
// withdrawn once no worker is left to use them.
void RemoveRaid() {
    Raid().Release();
    Raid().JoinWorkers();
    set_raid_device(nullptr);
    set_disk_detect_device(nullptr);
}

raid_ability FullRaidBlock(int disks, int arrays, int vds) {
    raid_ability a{};
    a.virtual_disks = SIM_RAID_VIRTUAL_DISKS;
    a.options = SIM_RAID_OPTION_AUTO_REBUILD | SIM_RAID_OPTION_TASK_SPEED;
    a.upgrade = 1;
    a.max_disks = static_cast<uint16_t>(disks);
    a.max_arrays = static_cast<uint16_t>(arrays);
    a.max_vds = static_cast<uint16_t>(vds);
    a.hot_spare = SIM_RAID_SPARE_DIALOG | SIM_RAID_SPARE_GLOBAL;
    a.rebuild = a.migrate = a.stop = a.rescan = 1;
    a.array_inits = 0x7;
    a.vd_inits = 0x7;
    return a;
}

// Fills in records and leaves the answers to requests alone, so those are still refused after
// InstallRaid until a test sets them. The lock is held throughout; nothing called from here may
// take it.
void UseTestAdapter() {
    RaidDouble& d = Raid();
    std::lock_guard guard(d.lock);
    d.ability = FullRaidBlock(8, 4, 8);
    const auto disk = [](uint16_t index, uint8_t role, uint16_t array, const char* model) {
        raid_disk_record r{};
        r.index = index;
        r.role = role;
        r.array = array;
        r.capacity_mb = 3815447;
        r.status = SIM_RAID_STATUS_NORMAL;
        r.task = role == SIM_RAID_DISK_MEMBER ? 35 : SIM_RAID_NO_TASK;
        snprintf(r.model, sizeof r.model, "%s", model);
        return r;
    };
    d.disks = {disk(0, SIM_RAID_DISK_MEMBER, 0, "ST4000NM0035"),
               disk(1, SIM_RAID_DISK_MEMBER, 0, "ST4000NM0035"),
               disk(2, SIM_RAID_DISK_FREE, 0, "WD40PURX"),
               disk(3, SIM_RAID_DISK_SPARE, 0, "WD40PURX"),
               disk(4, SIM_RAID_DISK_FREE, 0, "WD40PURX")};
    raid_array_record a{};
    a.index = 0;
    a.level = 1;
    a.status = SIM_RAID_STATUS_NORMAL;
    a.capacity_mb = 3815447;
    a.free_mb = 1048576;
    a.member_count = 2;
    a.members[0] = 0;
    a.members[1] = 1;
    a.spare_count = 1;
    a.task = SIM_RAID_NO_TASK;
    snprintf(a.name, sizeof a.name, "%s", "Array1");
    // Starts as a copy, so array 1 keeps array 0's members, capacity and free space; only the
    // fields set below differ.
    raid_array_record b = a;
    b.index = 1;
    b.level = 5;
    b.status = SIM_RAID_STATUS_DEGRADED;
    b.task = 42;
    b.spare_count = 0;
    snprintf(b.name, sizeof b.name, "%s", "Store");
    d.arrays = {a, b};
    raid_vd_record v{};
    v.index = 0;
    v.array = 0;
    v.level = 1;
    v.capacity_mb = 1048576;
    v.task = SIM_RAID_NO_TASK;
    snprintf(v.name, sizeof v.name, "%s", "Video");
    raid_vd_record w = v;
    w.index = 1;
    w.capacity_mb = 1718871;
    snprintf(w.name, sizeof w.name, "%s", "Pictures");
    d.vds = {v, w};
    d.vd_names = {{0, "Video"}, {1, "Pictures"}};
    // The segments add up to the total: 1048576 + 1718871 + 1048000 = 3815447. The free one is
    // 1023 GB while the array's own free_mb is 1024 GB, and the virtual-disk dialog's test expects
    // 1023, so changing these numbers changes what the tests see.
    raid_array_space s{};
    s.total_mb = 3815447;
    s.count = 3;
    s.segments[0] = {0, 0, 1, 1048576};
    s.segments[1] = {1, 0, 1, 1718871};
    s.segments[2] = {0, 0, 0, 1048000};
    d.spaces[0] = s;
    d.capacity_mb = 1907723;
    d.capacity_answer = 0;
    snprintf(d.adapter.version, sizeof d.adapter.version, "%s", "V2.1.0 build 180305");
    d.adapter.disk_count = 5;
    d.adapter.array_count = 2;
    d.adapter.vd_count = 2;
    d.adapter.levels = 0x3F;
    d.adapter.spare_type = 1;
    d.adapter.rebuilds = 0;
    d.adapter.migrations = 1;
    d.adapter.auto_rebuild = 1;
    d.adapter.speed = 2;
    d.adapter_answer = 0;
}

} // namespace storage_test
