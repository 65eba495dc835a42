// Fixed-string heap: 160 KB split into ten pools of 2048..4 byte blocks, each
// with a free bitmap (1 = free, most significant bit first).
#include "ov/fixstr.h"

#include <algorithm>
#include <bit>
#include <iterator>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

constexpr int kPools = 10;
constexpr size_t kPoolBytes = 0x4000;
constexpr size_t kHeapBytes = kPoolBytes * kPools; // 0x28000
constexpr size_t kMapBytes = 1023;

struct FixStrHeap {
    unsigned char* start = nullptr;
    unsigned char* end = nullptr;
    unsigned char map[kMapBytes] = {};
    // Per pool, the first map byte that may hold a free block: the bytes
    // before it are all taken, so a search starts there instead of at the
    // front (a filling pool made every allocation walk its whole map).
    size_t firstFree[kPools] = {};
    std::mutex lock; // FixStrLock
};

FixStrHeap g_heap;
char g_emptyString[1] = {0};

size_t BlockSize(int pool) {
    return size_t{1} << (11 - pool);
}
unsigned char* PoolMap(int pool) {
    return g_heap.map + ((1u << pool) - 1);
}
size_t PoolMapBytes(int pool) {
    return size_t{1} << pool;
}
unsigned char* PoolStart(int pool) {
    return g_heap.start + pool * kPoolBytes;
}

char* HeapString(int len) {
    return static_cast<char*>(malloc(static_cast<size_t>(len) + 1));
}

} // namespace

extern "C" {

const char* SysText[10] = {"Close", "OK", "Next",  "Cancel", "Previous",
                           "Yes",   "No", "Abort", "Retry",  "Ignore"};
const char** local_SysText = nullptr;

int CreateFixStrPools(void) {
    auto* block = static_cast<unsigned char*>(malloc(kHeapBytes));
    if (!block) return 0;
    std::lock_guard guard(g_heap.lock);
    g_heap.start = block;
    g_heap.end = block + kHeapBytes;
    memset(g_heap.map, 0xFF, sizeof g_heap.map);
    std::fill(std::begin(g_heap.firstFree), std::end(g_heap.firstFree), size_t{0});
    return 1;
}

void DestroyFixStrPools(void) {
    std::lock_guard guard(g_heap.lock);
    free(g_heap.start);
    g_heap.start = g_heap.end = nullptr;
}

char* FixStrAlloc(int len) {
    if (len < 0) return nullptr;
    if (len == 0) return g_emptyString;
    if (len >= 2048) return HeapString(len);
    int k = std::bit_width(static_cast<unsigned>(len));
    if (k < 2) k = 2;
    const int pool = 11 - k;
    {
        std::lock_guard guard(g_heap.lock);
        if (g_heap.start) {
            unsigned char* map = PoolMap(pool);
            size_t& byte = g_heap.firstFree[pool];
            while (byte < PoolMapBytes(pool) && !map[byte])
                ++byte;
            if (byte < PoolMapBytes(pool)) {
                // The lowest free block: the byte's most significant set bit.
                const int bit = std::countl_zero(map[byte]);
                map[byte] &= static_cast<unsigned char>(~(0x80u >> bit));
                const size_t index = byte * 8 + static_cast<size_t>(bit);
                return reinterpret_cast<char*>(PoolStart(pool) + index * BlockSize(pool));
            }
        }
    }
    return HeapString(len);
}

void FreeFixStr(char* str) {
    // The shared empty string is recognised by its address: a pool block whose
    // text was cut to "" is still a taken block and must be returned.
    if (!str || str == g_emptyString) return;
    auto* p = reinterpret_cast<unsigned char*>(str);
    std::lock_guard guard(g_heap.lock);
    if (!g_heap.start || p < g_heap.start || p >= g_heap.end) {
        free(str);
        return;
    }
    const size_t offset = static_cast<size_t>(p - g_heap.start);
    const int pool = static_cast<int>(offset / kPoolBytes);
    const size_t index = (offset % kPoolBytes) / BlockSize(pool);
    PoolMap(pool)[index / 8] |= static_cast<unsigned char>(0x80u >> (index % 8));
    g_heap.firstFree[pool] = std::min(g_heap.firstFree[pool], index / 8);
}

char* FixStrDup(const char* str) {
    if (!str) return nullptr;
    const size_t len = strlen(str);
    if (len > static_cast<size_t>(INT32_MAX)) return nullptr;
    char* copy = FixStrAlloc(static_cast<int>(len));
    if (copy && len) memcpy(copy, str, len + 1);
    return copy;
}

const char* GetSysText(const char* text) {
    if (!local_SysText || local_SysText == SysText) return text;
    for (int i = 0; i < 10; ++i)
        if (text && strcmp(text, SysText[i]) == 0) return local_SysText[i];
    return text;
}

} // extern "C"
