// Window records in address space that is reserved in areas and handed out in
// order, one place a record, never twice (see window_store.h).
#include "gui/kernel/window_store.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "gui/kernel/window_record.h"

#if defined(__has_include)
#if __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#endif
#endif
#ifndef ASAN_POISON_MEMORY_REGION
#define ASAN_POISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#endif

static_assert(sizeof(MainWindowRecord) <= kWindowRecordRoom);
static_assert(sizeof(ControlRecord) <= kWindowRecordRoom);

namespace {

// Reserved at a time; only the pages records are written to take memory.
constexpr size_t kAreaBytes = size_t{64} << 20;
// What stays readable of a released record: its data type (and kind), which
// handle checks read.
constexpr size_t kReadableHead = 8;
static_assert(offsetof(WindowRecord, dataType) + sizeof(uint16_t) <= kReadableHead);

// The store's lock: a leaf (gui/kernel/locks.h).
std::mutex WindowStoreLock;
char* g_next = nullptr; // the next place never handed out
char* g_end = nullptr;  // the end of the current area
// Per page that has released places but not all: how many.
std::unordered_map<uintptr_t, size_t> g_releasedOnPage;

size_t PageSize() {
    static const size_t size = [] {
        const long s = sysconf(_SC_PAGESIZE);
        return s > 0 ? static_cast<size_t>(s) : size_t{4096};
    }();
    return size;
}

// Places on one page; a page smaller than a place holds part of one.
size_t PlacesPerPage() {
    return PageSize() >= kWindowRecordRoom ? PageSize() / kWindowRecordRoom : 1;
}

} // namespace

void* NewWindowRecord(size_t size) {
    if (size > kWindowRecordRoom) return nullptr;
    std::lock_guard guard(WindowStoreLock);
    if (g_next == g_end) {
        void* area = mmap(nullptr, kAreaBytes, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (area == MAP_FAILED) return nullptr;
        g_next = static_cast<char*>(area);
        g_end = g_next + kAreaBytes;
    }
    void* place = g_next;
    g_next += kWindowRecordRoom;
    // Fresh anonymous pages read as zero.
    return place;
}

void ReleaseWindowRecord(WindowRecord* w) {
    if (!w) return;
    SetDataType(w, 0);
    char* place = reinterpret_cast<char*>(w);
    memset(place + kReadableHead, 0, kWindowRecordRoom - kReadableHead);
    // A read of anything but the head is a fault the sanitizer reports.
    ASAN_POISON_MEMORY_REGION(place + kReadableHead, kWindowRecordRoom - kReadableHead);
    if (PageSize() < kWindowRecordRoom) return;
    const uintptr_t page = reinterpret_cast<uintptr_t>(place) & ~(PageSize() - 1);
    {
        std::lock_guard guard(WindowStoreLock);
        size_t& released = g_releasedOnPage[page];
        if (++released < PlacesPerPage()) return;
        g_releasedOnPage.erase(page);
    }
    // Every place of the page is released: its memory goes back, and reads of
    // it find zeros.
    madvise(reinterpret_cast<void*>(page), PageSize(), MADV_DONTNEED);
}
