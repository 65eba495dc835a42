// Seams: calls whose real code is not written yet. Each is defined once, in
// the seams.cpp of the folder that will own the real code, through OV_SEAM,
// with its simplest success answer; every call is counted, and SeamList()
// names every seam with its owner and count. The executables link every
// folder library whole, so when the real code arrives a seam left behind is
// a link error (a name defined twice), never a silent choice; real code of
// the seam's name under the other linkage or with other parameters, which
// would link quietly beside it, fails the build's seam check
// (tools/check_seam_linkage.py), which reads the seam records' names.
//
//   #define OV_SEAM_OWNER "gui/menus"
//   extern "C" {
//   OV_SEAM(int, DestroyMenu, (HMENU), return 0;)
//   }
#pragma once

#include <atomic>
#include <vector>

struct SeamRecord {
    const char* name;
    const char* owner;
    std::atomic<int> calls{0};
    SeamRecord* next = nullptr;

    // Registers the record (static initialisation of its seams.cpp).
    SeamRecord(const char* seamName, const char* seamOwner);
    void Count() { calls.fetch_add(1, std::memory_order_relaxed); }
};

// Every seam linked into the program, in no particular order.
std::vector<const SeamRecord*> SeamList();
// Calls of the seam named name so far; -1 when no seam has that name.
int SeamCalls(const char* name);
// Sets every seam's count back to 0.
void ResetSeamCalls();

#define OV_SEAM(ret, name, params, ...)                                                            \
    static SeamRecord ov_seam_##name{#name, OV_SEAM_OWNER};                                        \
    ret name params {                                                                              \
        ov_seam_##name.Count();                                                                    \
        __VA_ARGS__                                                                                \
    }
