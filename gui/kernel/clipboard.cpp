// Four named byte clipboards under one semaphore. The table is usable between
// InitClipBoards and FreeClipBoards; outside that time every call finds nothing.
#include "gui/kernel/clipboard.h"

#include <semaphore.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// A slot is in use while its name is non-empty; data then points to a buffer of capacity bytes
// that the slot owns, and length stays within 0..capacity.
struct ClipBoard {
    char name[CLIPBOARD_NAME_LEN + 1]; // "" = free slot
    unsigned char* data;
    int capacity;
    int length;
};

ClipBoard g_boards[CLIPBOARD_SLOTS];
sem_t g_sem;
std::atomic<bool> g_ready{false};

// Create and the data calls compare the first CLIPBOARD_NAME_LEN characters.
ClipBoard* FindByPrefix(const char* name) {
    if (!name) return nullptr;
    for (ClipBoard& b : g_boards)
        if (b.name[0] && strncmp(b.name, name, CLIPBOARD_NAME_LEN) == 0) return &b;
    return nullptr;
}

// The reset empties the name, which frees the slot, and nulls data, so FreeClipBoards can run this
// on unused slots too.
void FreeSlot(ClipBoard* b) {
    free(b->data);
    *b = ClipBoard{};
}

// Holds the semaphore for a scope. It remembers whether it took it, since FreeClipBoards clears
// g_ready while its own Hold is alive and the destructor must still post.
class Hold {
  public:
    Hold() : held_(g_ready.load()) {
        if (held_)
            while (sem_wait(&g_sem) != 0 && errno == EINTR) {
            }
    }
    ~Hold() {
        if (held_) sem_post(&g_sem);
    }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
    bool Ready() const { return held_; }

  private:
    bool held_;
};

} // namespace

bool InitClipBoards() {
    if (!g_ready.load()) {
        if (sem_init(&g_sem, 0, 1) != 0) return false;
        g_ready.store(true);
    }
    // A second call while the table is ready keeps the semaphore and gets 1 here (already exists),
    // which counts as success.
    const int made = CreateClipBoard(CLIPBOARD_TEXT, CLIPBOARD_TEXT_SIZE);
    return made == 0 || made == 1;
}

void FreeClipBoards() {
    if (!g_ready.load()) return;
    {
        Hold hold;
        for (ClipBoard& b : g_boards)
            FreeSlot(&b);
        g_ready.store(false);
    }
    sem_destroy(&g_sem);
}

// The semaphore starts at 1 and does not nest: a thread that holds it must use the Unlocked calls,
// as GetClipBoardData would wait for itself.
void LockClipBoards() {
    if (g_ready.load())
        while (sem_wait(&g_sem) != 0 && errno == EINTR) {
        }
}

void UnlockClipBoards() {
    if (g_ready.load()) sem_post(&g_sem);
}

int GetClipBoardDataLenUnlocked(const char* name) {
    const ClipBoard* b = FindByPrefix(name);
    return b ? b->length : 0;
}

// Copies from the start: with 25 bytes stored, a size of 10 gets the first 10. Answers the count
// copied, 0 for an empty or unknown clipboard, -1 for an unusable buffer.
int GetClipBoardDataUnlocked(const char* name, void* data, int size) {
    if (!data || size <= 0) return -1;
    const ClipBoard* b = FindByPrefix(name);
    if (!b) return 0;
    const int n = std::min(size, b->length);
    memcpy(data, b->data, static_cast<size_t>(n));
    return n;
}

extern "C" {

// Answers 0 when made, 1 when the name is taken, 2 when the table is not ready, full or out of
// memory, and -1 for bad arguments.
int CreateClipBoard(const char* name, int size) {
    // An empty name would look like a free slot and lose its buffer.
    if (!name || !name[0] || size <= 0) return -1;
    Hold hold;
    if (!hold.Ready()) return 2;
    if (FindByPrefix(name)) return 1;
    for (ClipBoard& b : g_boards) {
        if (b.name[0]) continue;
        auto* data = static_cast<unsigned char*>(calloc(static_cast<size_t>(size), 1));
        if (!data) return 2;
        b.data = data;
        b.capacity = size;
        b.length = 0;
        strncpy(b.name, name, CLIPBOARD_NAME_LEN);
        b.name[CLIPBOARD_NAME_LEN] = '\0';
        return 0;
    }
    return 2;
}

int DestroyClipBoard(const char* name) {
    if (!name || !name[0]) return 1;
    Hold hold;
    for (ClipBoard& b : g_boards) {
        if (b.name[0] && strcmp(b.name, name) == 0) {
            FreeSlot(&b);
            return 0;
        }
    }
    return 1;
}

int SetClipBoardData(const char* name, const void* data, int len, int mode) {
    Hold hold;
    ClipBoard* b = FindByPrefix(name);
    if (!b) return 1;
    len = std::max(len, 0);
    if (mode == CBOP_APPEND) {
        // Bytes beyond the room left are dropped: with capacity 16 and length 12, appending 10
        // stores 4 and still answers 0.
        const int n = std::min(len, b->capacity - b->length);
        if (data) memcpy(b->data + b->length, data, static_cast<size_t>(n));
        b->length += n;
    } else {
        b->length = std::min(len, b->capacity);
        if (data) memcpy(b->data, data, static_cast<size_t>(b->length));
    }
    return 0;
}

int GetClipBoardDataLen(const char* name) {
    Hold hold;
    return GetClipBoardDataLenUnlocked(name);
}

int GetClipBoardData(const char* name, void* data, int size) {
    Hold hold;
    return GetClipBoardDataUnlocked(name, data, size);
}

// 1 means no such clipboard; 2 means an index outside 0..length-1 or a null byte.
int GetClipBoardByte(const char* name, int index, BYTE* byte) {
    Hold hold;
    const ClipBoard* b = FindByPrefix(name);
    if (!b) return 1;
    if (index < 0 || index >= b->length || !byte) return 2;
    *byte = b->data[index];
    return 0;
}

} // extern "C"
