// A configuration look-up in a file of 40,000 lines: in memory beside a hash
// map of the same pairs, and directly on the file beside a plain line scan.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>

#include "ov/etcfile.h"
#include "ov/fixstr.h"

namespace {

// The names run from window0 to window1999 and control0 to control18. kSection and kKey below
// spell out the last of each, so change them together with these counts: the map reference uses
// its find result without testing for a miss.
constexpr int kSections = 2000;
constexpr int kKeysPerSection = 19; // + 1 header line = 40,000 lines

struct Fixture {
    std::string dir;
    std::string path;
    EtcFile* etc = nullptr;
    std::unordered_map<std::string, std::string> map; // "section\0key" -> value

    Fixture() {
        CreateFixStrPools();
        char pattern[] = "/tmp/ov_bench_etc_XXXXXX";
        // mkdtemp fills in the X's in place, so pattern then holds the real name. If it fails, the
        // file goes into the working directory.
        dir = mkdtemp(pattern) ? pattern : ".";
        path = dir + "/big.cfg";
        FILE* f = fopen(path.c_str(), "w");
        for (int s = 0; s < kSections; ++s) {
            fprintf(f, "[window%d]\n", s);
            for (int k = 0; k < kKeysPerSection; ++k) {
                fprintf(f, "control%d=%d,%d,%d,%d\n", k, s, k * 10, 120, 24);
                char key[64], value[64];
                snprintf(key, sizeof key, "window%d", s);
                // The separator is added as a char, because a "\0" literal would append nothing.
                // With s = 3 and k = 2 the map holds window3, NUL, control2 with the value
                // 3,20,120,24, the same text as in the file.
                std::string composite = std::string(key) + '\0' + "control" + std::to_string(k);
                snprintf(value, sizeof value, "%d,%d,%d,%d", s, k * 10, 120, 24);
                map.emplace(std::move(composite), value);
            }
        }
        // Closing flushes the buffered lines, so the load on the next line reads the complete
        // file.
        fclose(f);
        etc = LoadEtcFile(path.c_str());
    }
    // Undoes the constructor in reverse: the pools outlive the loaded file, and the file is
    // unlinked first because rmdir removes only an empty directory.
    ~Fixture() {
        UnloadEtcFile(etc);
        DestroyFixStrPools();
        unlink(path.c_str());
        rmdir(dir.c_str());
    }
};

// Built on the first call and shared by the benchmarks until the program exits. They call it ahead
// of their timed loops, so writing and loading the file is not measured.
Fixture& Data() {
    static Fixture f;
    return f;
}

// The last key of the last section: the longest walk for the linear readers.
const char kSection[] = "window1999";
const char kKey[] = "control18";

void BM_InMemory_GetValueFromEtc(benchmark::State& state) {
    EtcFile* etc = Data().etc;
    char buf[64];
    for (auto _ : state) {
        int r = GetValueFromEtc(etc, kSection, kKey, buf, sizeof buf);
        benchmark::DoNotOptimize(r);
        benchmark::DoNotOptimize(buf);
    }
}
BENCHMARK(BM_InMemory_GetValueFromEtc);

void BM_InMemory_Reference_UnorderedMap(benchmark::State& state) {
    const auto& map = Data().map;
    // Joined once outside the loop, so the timing covers the hash look-up and the copy but not the
    // building of the key.
    const std::string composite = std::string(kSection) + '\0' + kKey;
    char buf[64];
    for (auto _ : state) {
        auto it = map.find(composite);
        strncpy(buf, it->second.c_str(), sizeof buf - 1);
        buf[sizeof buf - 1] = '\0';
        benchmark::DoNotOptimize(buf);
    }
}
BENCHMARK(BM_InMemory_Reference_UnorderedMap);

void BM_Direct_GetValueFromEtcFile(benchmark::State& state) {
    const std::string& path = Data().path;
    char buf[64];
    for (auto _ : state) {
        int r = GetValueFromEtcFile(path.c_str(), kSection, kKey, buf, sizeof buf);
        benchmark::DoNotOptimize(r);
        benchmark::DoNotOptimize(buf);
    }
}
BENCHMARK(BM_Direct_GetValueFromEtcFile);

// The simplest possible scan: fgets lines, compare the header, then the key.
void BM_Direct_Reference_FgetsScan(benchmark::State& state) {
    const std::string& path = Data().path;
    // fgets keeps the newline, so the header needs one too for strcmp to match the whole line.
    const std::string header = std::string("[") + kSection + "]\n";
    // The equals sign makes the prefix test match a whole key: without it, control1 would also
    // match control18.
    const std::string keyEq = std::string(kKey) + "=";
    char line[1024], buf[64];
    for (auto _ : state) {
        FILE* f = fopen(path.c_str(), "r");
        bool inSection = false;
        buf[0] = '\0';
        while (fgets(line, sizeof line, f)) {
            if (!inSection) {
                inSection = strcmp(line, header.c_str()) == 0;
            } else if (strncmp(line, keyEq.c_str(), keyEq.size()) == 0) {
                strncpy(buf, line + keyEq.size(), sizeof buf - 1);
                buf[sizeof buf - 1] = '\0';
                break;
            }
        }
        fclose(f);
        benchmark::DoNotOptimize(buf);
    }
}
BENCHMARK(BM_Direct_Reference_FgetsScan);

void BM_Load_LoadEtcFile(benchmark::State& state) {
    const std::string& path = Data().path;
    for (auto _ : state) {
        EtcFile* etc = LoadEtcFile(path.c_str());
        benchmark::DoNotOptimize(etc);
        UnloadEtcFile(etc);
    }
}
BENCHMARK(BM_Load_LoadEtcFile)->Unit(benchmark::kMillisecond);

} // namespace
