/*
 * Feeds raw bytes to the configuration readers through one in-memory file that all runs share. A
 * run writes its bytes, loads them with LoadEtcFile and then works on the loaded structure and,
 * for readers that open the file themselves, on its path. The next write replaces the content, so
 * a path is good only until then and runs in one process must not overlap. One entry point looks
 * up and changes sections, another hands them to the window layout readers.
 */
#include "fuzz/read_config.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "gui/kernel/window_resource_internal.h"
#include "ov/etcfile.h"

namespace {

// Sections and keys looked at per run, and how many of them are also looked
// up directly on the file: each direct look-up reads the file again.
constexpr int kMaxSections = 32;
constexpr int kMaxKeys = 32;
constexpr int kMaxDirect = 16;
// Records asked of one layout section at most.
constexpr int kMaxRecords = 64;

int MemoryFd() {
    // Created on the first call and kept open for the life of the process, so repeated runs do not
    // use up descriptors.
    static const int fd = memfd_create("ov_fuzz_etc", MFD_CLOEXEC);
    return fd;
}

// The readers take a path: the bytes go into a memory-backed file, named
// through /proc so no disk is touched. Empty when none can be had.
std::string MemoryFile(const uint8_t* data, size_t size) {
    const int fd = MemoryFd();
    // Emptied first, or a short input would keep the tail of a longer one before it.
    if (fd < 0 || ftruncate(fd, 0) != 0) return "";
    size_t done = 0;
    while (done < size) {
        // pwrite may store only part of the data, so the loop goes on from the offset reached.
        const ssize_t n = pwrite(fd, data + done, size - done, off_t(done));
        if (n <= 0) return "";
        done += size_t(n);
    }
    return "/proc/self/fd/" + std::to_string(fd);
}

void LookUpEverything(EtcFile* etc, const std::string& path) {
    // Holds three characters and the terminator, so longer values meet the length limit.
    char small[4];
    char large[1100];
    int number;
    int direct = 0;
    const int sections = std::min(etc->section_nr, kMaxSections);
    for (int i = 0; i < sections; ++i) {
        const EtcSection* s = &etc->sections[i];
        if (!s->name) continue;
        const int keys = std::min(s->key_nr, kMaxKeys);
        for (int k = 0; k < keys; ++k) {
            GetValueFromEtc(etc, s->name, s->keys[k], small, sizeof small);
            GetValueFromEtc(etc, s->name, s->keys[k], large, sizeof large);
            GetIntValueFromEtc(etc, s->name, s->keys[k], &number);
            // The counter runs across all sections, so one run makes at most 16 direct look-ups in
            // total.
            if (direct++ < kMaxDirect) {
                GetValueFromEtcFile(path.c_str(), s->name, s->keys[k], large, sizeof large);
                GetIntValueFromEtcFile(path.c_str(), s->name, s->keys[k], &number);
            }
        }
        if (direct++ < kMaxDirect)
            GetValueFromEtcFile(path.c_str(), s->name, "no such key", small, sizeof small);
    }
}

void ChangeInMemory(EtcFile* etc) {
    const char* first = nullptr;
    for (int i = 0; i < etc->section_nr && !first; ++i)
        first = etc->sections[i].name;
    if (first) {
        // A copy, because the name belongs to the section that is removed while it is still
        // needed.
        const std::string name = first; // the section goes below
        SetValueToEtcSec(FindSectionInEtc(etc, name.c_str(), FALSE), "added", "1");
        char value[] = "stored";
        GetValueFromEtc(etc, name.c_str(), "stored", value, 0);
        RemoveSectionInEtc(etc, name.c_str());
    }
    // Reached even when no section has a name.
    FindSectionInEtc(etc, "created", TRUE);
}

// A count given by the section's own key, within what a run may ask for.
int CountOf(EtcSection* s, const char* key) {
    int n = 0;
    if (GetIntValueFromEtcSec(s, key, &n) != ETC_OK) return 0;
    // A stated count of 1000000 becomes 64 and -5 becomes 0. The upper limit matches the size of
    // the records array in ReadSections.
    return std::clamp(n, 0, kMaxRecords);
}

void ReadSections(EtcFile* etc) {
    std::vector<ControlResource> records(kMaxRecords);
    for (int i = 0; i < std::min(etc->section_nr, kMaxSections); ++i) {
        EtcSection* s = &etc->sections[i];
        if (!s->name) continue;
        const int controls = CountOf(s, "controlnumber");
        for (int languages = 1; languages <= winres::kMaxLanguages; ++languages) {
            // Takes in one value below and one above the valid indices: for two languages it tries
            // -1, 0, 1 and 2.
            for (int current = -1; current <= languages; ++current) {
                // Cleared each time so that no record carries over from the previous combination.
                std::fill(records.begin(), records.end(), ControlResource{});
                winres::ReadControls(s, controls, languages, current, records.data());
            }
        }
        winres::BitmapList bitmaps;
        for (const winres::BitmapLine& line : winres::ReadBitmapLines(s, CountOf(s, "bmpnumber"))) {
            // The record must exist before it is filled in by index.
            bitmaps.records.emplace_back();
            winres::SetBitmapRecord(line, false, &bitmaps, bitmaps.records.size() - 1);
        }
        winres::UnloadBitmapRecords(&bitmaps);
        winres::KeyCount(s);
    }
}

} // namespace

std::string WriteMemoryFileForFuzz(const uint8_t* data, size_t size) {
    return MemoryFile(data, size);
}

std::string MemoryFileNameForFuzz() {
    return "/proc/self/fd/" + std::to_string(MemoryFd());
}

// The caller owns the result and releases it with UnloadEtcFile. Null means that the bytes could
// not be stored or loaded.
EtcFile* LoadEtcFromBytesForFuzz(const uint8_t* data, size_t size) {
    const std::string path = MemoryFile(data, size);
    return path.empty() ? nullptr : LoadEtcFile(path.c_str());
}

int ReadEtcForFuzz(const uint8_t* data, size_t size) {
    const std::string path = MemoryFile(data, size);
    EtcFile* etc = path.empty() ? nullptr : LoadEtcFile(path.c_str());
    if (!etc) return -1;
    // Counted before ChangeInMemory adds and removes sections, so the result describes the file as
    // loaded.
    int named = 0;
    for (int i = 0; i < etc->section_nr; ++i)
        named += etc->sections[i].name != nullptr;
    LookUpEverything(etc, path);
    ChangeInMemory(etc);
    UnloadEtcFile(etc);
    return named;
}

int ReadLayoutForFuzz(const uint8_t* data, size_t size) {
    const std::string path = MemoryFile(data, size);
    EtcFile* etc = path.empty() ? nullptr : LoadEtcFile(path.c_str());
    if (!etc) return -1;
    std::vector<std::string> names;
    const int listed = winres::ListSectionsAfterDefines(etc, &names);
    // Tried with a limit of 2 and then with -1; only the second result is kept.
    winres::ListSectionsAfterDefinesInFile(path.c_str(), 2, &names);
    const int inFile = winres::ListSectionsAfterDefinesInFile(path.c_str(), -1, &names);
    ReadSections(etc);
    UnloadEtcFile(etc);
    // The loaded structure's count comes first; a negative one gives way to the result read from
    // the file.
    return listed >= 0 ? listed : inFile;
}
