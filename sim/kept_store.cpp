// The keeping recorder's store: one block that holds every kept record, made
// when keeping begins and wiped when it ends (the records may hold
// passwords).
#include "sim/kept_store.h"

#include <strings.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

constexpr sim_kept_record_info kInfo[SIM_KEPT_KIND_COUNT] = {
#define SIM_KEPT_INFO(name, size, instances)                                                       \
    {#name, static_cast<uint32_t>(size), static_cast<uint32_t>(instances)},
    SIM_KEPT_RECORD_TABLE(SIM_KEPT_INFO)
#undef SIM_KEPT_INFO
};

// Every secret lies within its kind's record, and the DDNS types are all
// there.
struct Secret {
    int kind;
    size_t offset;
    size_t size;
};
constexpr Secret kSecrets[] = {
#define SIM_KEPT_SECRET(name, offset, size) {SIM_KEPT_##name, offset, size},
    SIM_KEPT_SECRET_TABLE(SIM_KEPT_SECRET)
#undef SIM_KEPT_SECRET
};
constexpr bool SecretsFit() {
    for (const Secret& s : kSecrets)
        if (s.size == 0 || s.offset + s.size > kInfo[s.kind].size) return false;
    return true;
}
static_assert(SecretsFit());
constexpr int SecretsOf(int kind) {
    int n = 0;
    for (const Secret& s : kSecrets)
        n += s.kind == kind ? 1 : 0;
    return n;
}
static_assert(SecretsOf(SIM_KEPT_NET_SERVICE) == SIM_DDNS_TYPES);

struct Store {
    std::mutex lock;
    uint8_t* block = nullptr;
    size_t size = 0;
    size_t first[SIM_KEPT_KIND_COUNT] = {}; // each kind's first byte in block
    std::vector<uint32_t> reads, writes;    // per kind and instance
    size_t counter_first[SIM_KEPT_KIND_COUNT] = {};
    uint32_t write_count = 0;
    bool fail_reads = false;
    bool fail_writes = false;
};

Store& TheStore() {
    static Store store;
    return store;
}

bool InRange(int kind, int instance) {
    return kind >= 0 && kind < SIM_KEPT_KIND_COUNT && instance >= 0 &&
           static_cast<uint32_t>(instance) < kInfo[kind].instances;
}

// Needs the lock.
uint8_t* RecordOf(Store& s, int kind, int instance) {
    if (!s.block || !InRange(kind, instance)) return nullptr;
    return s.block + s.first[kind] + static_cast<size_t>(instance) * kInfo[kind].size;
}

void Free(Store& s) {
    if (s.block) explicit_bzero(s.block, s.size);
    std::free(s.block);
    s.block = nullptr;
    s.size = 0;
    s.reads.clear();
    s.writes.clear();
    s.write_count = 0;
    s.fail_reads = s.fail_writes = false;
}

// Needs the lock and a block.
int ReadLocked(Store& s, int kind, int instance, void* out, size_t size, size_t offset) {
    uint8_t* record = RecordOf(s, kind, instance);
    if (record) ++s.reads[s.counter_first[kind] + static_cast<size_t>(instance)];
    if (!record || s.fail_reads || offset + size > kInfo[kind].size) {
        std::memset(out, 0, size);
        return -1;
    }
    std::memcpy(out, record + offset, size);
    return 0;
}

} // namespace

namespace sim {

int KeptReadBytes(sim_kept_kind kind, int instance, void* out, size_t size, size_t offset) {
    Store& s = TheStore();
    std::lock_guard<std::mutex> guard(s.lock);
    if (!s.block) return kNotKept;
    if (!out) return -1;
    return ReadLocked(s, kind, instance, out, size, offset);
}

int KeptReadReply(sim_kept_kind kind, int instance, void* reply, size_t reply_size, size_t at) {
    Store& s = TheStore();
    std::lock_guard<std::mutex> guard(s.lock);
    if (!s.block) return kNotKept;
    if (!reply) return -1;
    std::memset(reply, 0, reply_size);
    const sim_kept_record_info* info = sim_kept_info(kind);
    if (!info || at + info->size > reply_size) return -1;
    return ReadLocked(s, kind, instance, static_cast<uint8_t*>(reply) + at, info->size, 0);
}

int KeptWriteBytes(sim_kept_kind kind, int instance, const void* in, size_t size, size_t offset) {
    Store& s = TheStore();
    std::lock_guard<std::mutex> guard(s.lock);
    if (!s.block) return kNotKept;
    uint8_t* record = RecordOf(s, kind, instance);
    if (record) ++s.writes[s.counter_first[kind] + static_cast<size_t>(instance)];
    ++s.write_count;
    if (!record || !in || s.fail_writes || offset + size > kInfo[kind].size) return -1;
    std::memcpy(record + offset, in, size);
    return 0;
}

} // namespace sim

extern "C" {

const sim_kept_record_info* sim_kept_info(int kind) {
    return kind >= 0 && kind < SIM_KEPT_KIND_COUNT ? &kInfo[kind] : nullptr;
}

int sim_kept_alarm_port(int port_code) {
    // The low byte is the port, the bits above it the device: 0 the
    // recorder, n the camera at IP channel position n - 1.
    if (port_code < 0) return -1;
    const int device = port_code >> 8;
    const int port = port_code & 0xFF;
    if (device == 0) return port < SIM_KEPT_LOCAL_ALARM_PORTS ? port : -1;
    if (device > SIM_KEPT_CHANNELS || port >= SIM_KEPT_CAMERA_ALARM_PORTS) return -1;
    return SIM_KEPT_LOCAL_ALARM_PORTS + (device - 1) * SIM_KEPT_CAMERA_ALARM_PORTS + port;
}

// 1..255, shifted per kind and instance: no two channels' (or kinds')
// records hold the same bytes, so a record written to the wrong place shows
// as well as a zeroed one.
constexpr size_t kSeedStep = 7;
constexpr size_t kSeedValues = 255;

uint8_t sim_kept_seed_byte(int kind, int instance, size_t i) {
    const size_t k =
        i * kSeedStep + static_cast<size_t>(kind) * 37 + static_cast<size_t>(instance) * 13;
    return static_cast<uint8_t>(1 + k % kSeedValues);
}

void sim_kept_seed(int kind, int instance, void* out) {
    if (!out || !sim_kept_info(kind)) return;
    auto* bytes = static_cast<uint8_t*>(out);
    const size_t size = kInfo[kind].size;
    // The bytes of sim_kept_seed_byte repeat every kSeedValues bytes (the
    // step shares no factor with it): one period is stepped through, the
    // rest copied, as the whole store is seeded each time keeping begins.
    size_t k = sim_kept_seed_byte(kind, instance, 0) - 1u;
    const size_t period = std::min(size, kSeedValues);
    for (size_t i = 0; i < period; ++i) {
        bytes[i] = static_cast<uint8_t>(1 + k);
        k += kSeedStep;
        if (k >= kSeedValues) k -= kSeedValues;
    }
    for (size_t i = period; i < size; i += period)
        std::memcpy(bytes + i, bytes, std::min(period, size - i));
}

void sim_keep_records(int on) {
    Store& s = TheStore();
    std::lock_guard<std::mutex> guard(s.lock);
    if (!on) {
        Free(s);
        return;
    }
    size_t size = 0, counters = 0;
    for (int k = 0; k < SIM_KEPT_KIND_COUNT; ++k) {
        s.first[k] = size;
        s.counter_first[k] = counters;
        size += static_cast<size_t>(kInfo[k].size) * kInfo[k].instances;
        counters += kInfo[k].instances;
    }
    // Keeping anew while keeping seeds the block it has: a test that starts
    // over per page pays for no fresh pages.
    if (!s.block) {
        s.block = static_cast<uint8_t*>(std::malloc(size));
        if (!s.block) return;
        s.size = size;
    }
    s.reads.assign(counters, 0);
    s.writes.assign(counters, 0);
    s.write_count = 0;
    s.fail_reads = s.fail_writes = false;
    for (int k = 0; k < SIM_KEPT_KIND_COUNT; ++k)
        for (uint32_t i = 0; i < kInfo[k].instances; ++i)
            sim_kept_seed(k, static_cast<int>(i), RecordOf(s, k, static_cast<int>(i)));
}

int sim_keeping_records(void) {
    Store& s = TheStore();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.block ? 1 : 0;
}

void sim_kept_fail_reads(int fail) {
    Store& s = TheStore();
    std::lock_guard<std::mutex> guard(s.lock);
    s.fail_reads = fail != 0;
}

void sim_kept_fail_writes(int fail) {
    Store& s = TheStore();
    std::lock_guard<std::mutex> guard(s.lock);
    s.fail_writes = fail != 0;
}

uint8_t* sim_kept_record(int kind, int instance) {
    Store& s = TheStore();
    std::lock_guard<std::mutex> guard(s.lock);
    return RecordOf(s, kind, instance);
}

uint32_t sim_kept_writes(int kind, int instance) {
    Store& s = TheStore();
    std::lock_guard<std::mutex> guard(s.lock);
    if (!s.block || !InRange(kind, instance)) return 0;
    return s.writes[s.counter_first[kind] + static_cast<size_t>(instance)];
}

uint32_t sim_kept_reads(int kind, int instance) {
    Store& s = TheStore();
    std::lock_guard<std::mutex> guard(s.lock);
    if (!s.block || !InRange(kind, instance)) return 0;
    return s.reads[s.counter_first[kind] + static_cast<size_t>(instance)];
}

uint32_t sim_kept_write_count(void) {
    Store& s = TheStore();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.write_count;
}

const void* sim_kept_store(size_t* size) {
    Store& s = TheStore();
    std::lock_guard<std::mutex> guard(s.lock);
    if (size) *size = s.size;
    return s.block;
}

} // extern "C"
