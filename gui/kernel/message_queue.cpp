// Message queues, thread records and the thread map.
#include "gui/kernel/message_queue.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "gui/kernel/display_state.h"
#include "gui/kernel/message_trace.h"
#include "gui/kernel/window_record.h"

BlockDataHeap NotifyBlockHeap;
ThreadMap* g_threadMap = nullptr;
ThreadRecord* g_desktopThreadRecord = nullptr;
std::atomic<MessageQueue*> g_desktopQueue{nullptr};
pthread_t g_desktopThreadId;
std::atomic<bool> g_desktopThreadKnown{false};

namespace {
constexpr int kThreadMapBuckets = 64;
ThreadMapEntry* g_staticBuckets[kThreadMapBuckets];
uintptr_t IdentityHash(uintptr_t key) {
    return key;
}

// Every peek asks for the calling thread's record: each thread keeps the
// answer it last looked up with the map's change count at that time, so
// asking again costs no lock while the map stays as it was. The count moves
// under the map's lock with every change.
std::atomic<uint64_t> g_threadMapChanges{1};
struct CachedThreadRecord {
    uint64_t changes;
    ThreadRecord* record;
};
thread_local CachedThreadRecord t_ownRecord{0, nullptr};

void NoteThreadMapChange() {
    g_threadMapChanges.fetch_add(1, std::memory_order_release);
}
} // namespace

void InitNotifyBlockHeap() {
    InitBlockDataHeap(&NotifyBlockHeap, sizeof(NotifyNode), 8);
}
void DestroyNotifyBlockHeap() {
    DestroyBlockDataHeap(&NotifyBlockHeap);
}

// Every wake-up is posted, even over a count that is still above zero. Reading
// the count first lost wake-ups: the answer to a send is a flag stored just
// before the wake, and the processor may hold that store back while the count
// is read. The count then shows a wake-up that the waiting owner has already
// taken, the owner looks at the flag before the store lands and goes to sleep
// for good. A surplus count only costs the owner one more look at its queue.
void WakeQueueOwner(MessageQueue* queue) {
    sem_post(&queue->wake);
}

void WakeQueueOwnerForLoop(MessageQueue* queue) {
    // Sequentially consistent with the owner's store and its look at the
    // queue after it: either it is seen waiting, or it sees the work.
    if (!queue->waitingForAnswer.load()) sem_post(&queue->wake);
}

int InitMessageQueue(MessageQueue* queue) {
    queue->state = 0;
    queue->notifyHead = queue->notifyTail = nullptr;
    queue->syncHead = queue->syncTail = nullptr;
    queue->readPos = queue->writePos = 0;
    queue->timerMask = 0;
    queue->quitCount = 0;
    queue->waitingForAnswer = false;
    queue->ring = static_cast<MessageRecord*>(calloc(kPostRingSize, sizeof(MessageRecord)));
    if (!queue->ring) return 0;
    sem_init(&queue->wake, 0, 0);
    queue->ringSize = kPostRingSize;
    return 1;
}

void DestroyMessageQueue(MessageQueue* queue) {
    NotifyNode* node = queue->notifyHead;
    while (node) {
        NotifyNode* next = node->next;
        BlockDataFree(&NotifyBlockHeap, node);
        node = next;
    }
    queue->notifyHead = queue->notifyTail = nullptr;
    sem_destroy(&queue->wake);
    free(queue->ring);
    queue->ring = nullptr;
}

MessageQueue* NewMessageQueue() {
    auto* queue = new (std::nothrow) MessageQueue();
    if (queue && !InitMessageQueue(queue)) {
        delete queue;
        return nullptr;
    }
    return queue;
}

void DeleteMessageQueue(MessageQueue* queue) {
    if (!queue) return;
    DestroyMessageQueue(queue);
    delete queue;
}

namespace {
// The addressee's main window belongs to the calling thread: no wake-up needed.
bool AddresseeIsOwnThread(HWND window) {
    return IsValidWindowHandle(window) && IsWindowOfCallingThread(window);
}
} // namespace

int PostToQueue(MessageQueue* queue, const MessageRecord* msg) {
    // Asked before the message is queued: once it is, its owner may handle it
    // and destroy the window at once.
    const bool wake = !AddresseeIsOwnThread(msg->hwnd);
    std::lock_guard guard(queue->lock);
    bool merged = false;
    if (msg->message == WMSG_MOUSE_MOVE && IsDesktopHandle(msg->hwnd) &&
        queue->readPos != queue->writePos) {
        int newest = queue->writePos == 0 ? queue->ringSize - 1 : queue->writePos - 1;
        MessageRecord& last = queue->ring[newest];
        if (last.message == WMSG_MOUSE_MOVE && last.hwnd == msg->hwnd &&
            last.wParam == msg->wParam) {
            last.lParam = msg->lParam;
            last.time = msg->time;
            merged = true;
        }
    }
    if (!merged) {
        if ((queue->writePos + 1) % queue->ringSize == queue->readPos) return 0;
        TracePostedMessage(msg->hwnd, msg->message, queue->readPos, queue->writePos,
                           queue->ringSize);
        queue->ring[queue->writePos] = *msg;
        queue->writePos = (queue->writePos + 1) % queue->ringSize;
    }
    queue->state |= QS_POSTED;
    // Woken under the lock, so the owner cannot have freed the queue yet.
    if (wake) WakeQueueOwnerForLoop(queue);
    return 1;
}

ThreadMap* CreateThreadMap() {
    auto* map = static_cast<ThreadMap*>(calloc(1, sizeof(ThreadMap)));
    if (!map) return nullptr;
    memset(g_staticBuckets, 0, sizeof g_staticBuckets);
    map->flags = 1; // own lock; the buckets are the toolkit's static array
    map->buckets = g_staticBuckets;
    map->bucketCount = kThreadMapBuckets;
    map->hash = IdentityHash;
    map->compare = nullptr;
    pthread_mutex_init(&map->lock, nullptr);
    g_threadMap = map;
    NoteThreadMapChange();
    return map;
}

void DestroyThreadMap() {
    ThreadMap* map = g_threadMap;
    if (!map) return;
    pthread_mutex_lock(&map->lock);
    g_threadMap = nullptr;
    NoteThreadMapChange();
    for (int i = 0; i < map->bucketCount; ++i) {
        ThreadMapEntry* e = map->buckets[i];
        while (e) {
            ThreadMapEntry* next = e->next;
            free(e);
            e = next;
        }
        map->buckets[i] = nullptr;
    }
    if (map->flags & 2) free(map->buckets);
    pthread_mutex_unlock(&map->lock);
    pthread_mutex_destroy(&map->lock);
    free(map);
}

ThreadMapEntry** FindThreadMapSlot(ThreadMap* map, uintptr_t key) {
    ThreadMapEntry** link = &map->buckets[map->hash(key) % map->bucketCount];
    while (*link) {
        bool same = map->compare ? map->compare((*link)->key, key) == 0 : (*link)->key == key;
        if (same) break;
        link = &(*link)->next;
    }
    return link;
}

int AddThreadMapEntry(uintptr_t key, ThreadRecord* record) {
    ThreadMap* map = g_threadMap;
    if (!map) return -1;
    pthread_mutex_lock(&map->lock);
    ThreadMapEntry** slot = FindThreadMapSlot(map, key);
    int result = 0;
    NoteThreadMapChange();
    if (*slot) {
        (*slot)->value = record;
    } else if (auto* e = static_cast<ThreadMapEntry*>(calloc(1, sizeof(ThreadMapEntry)))) {
        e->key = key;
        e->value = record;
        *slot = e;
        map->entryCount++;
    } else {
        result = -1;
    }
    pthread_mutex_unlock(&map->lock);
    return result;
}

ThreadRecord* CreateThreadRecord() {
    auto* record = static_cast<ThreadRecord*>(calloc(1, sizeof(ThreadRecord)));
    if (!record) return nullptr;
    record->threadId = pthread_self();
    record->queue = NewMessageQueue();
    if (!record->queue) {
        free(record);
        return nullptr;
    }
    AddThreadMapEntry(ThreadKey(record->threadId), record);
    return record;
}

void FreeWindowQueue(ThreadRecord* record) {
    if (!record) return;
    if (ThreadMap* map = g_threadMap) {
        pthread_mutex_lock(&map->lock);
        ThreadMapEntry** slot = FindThreadMapSlot(map, ThreadKey(record->threadId));
        if (*slot && (*slot)->value == record) {
            NoteThreadMapChange();
            ThreadMapEntry* e = *slot;
            *slot = e->next;
            free(e);
            map->entryCount--;
        }
        pthread_mutex_unlock(&map->lock);
    }
    DeleteMessageQueue(record->queue);
    free(record);
}

ThreadRecord* GetThreadQueue(pthread_t thread) {
    if (g_desktopThreadKnown.load(std::memory_order_acquire) &&
        pthread_equal(thread, g_desktopThreadId))
        return g_desktopThreadRecord;
    const bool own = pthread_equal(thread, pthread_self());
    if (own && t_ownRecord.changes == g_threadMapChanges.load(std::memory_order_acquire))
        return t_ownRecord.record;
    ThreadMap* map = g_threadMap;
    if (!map) return nullptr;
    pthread_mutex_lock(&map->lock);
    ThreadMapEntry* e = *FindThreadMapSlot(map, ThreadKey(thread));
    ThreadRecord* record = e ? e->value : nullptr;
    if (own) t_ownRecord = {g_threadMapChanges.load(std::memory_order_relaxed), record};
    pthread_mutex_unlock(&map->lock);
    return record;
}

int IsWindowOfCallingThread(HWND window) {
    if (!IsValidWindowHandle(window)) return 0;
    WindowRecord* main = WindowFromHandle(window)->mainWindow;
    if (!main) return 0;
    return pthread_equal(static_cast<MainWindowRecord*>(main)->ownerThread, pthread_self()) ? 1 : 0;
}

MessageQueue* GetWindowQueue(HWND window) {
    if (!IsValidWindowHandle(window)) return nullptr;
    WindowRecord* main = WindowFromHandle(window)->mainWindow;
    return main ? static_cast<MainWindowRecord*>(main)->queue : nullptr;
}

int GetWindowDisplay(HWND window) {
    if (!IsValidWindowHandle(window) || IsDesktopHandle(window)) return CurrentDisplayIndex;
    WindowRecord* w = WindowFromHandle(window);
    HWND tested = w->kind == kKindMainWindow ? window : HandleOf(w->parent);
    if (HasTwoGuiOutputs() && !IsWindowOnCurrentDisplay(tested))
        return CurrentDisplayIndex == MainDisplayIndex ? AuxDisplayIndex : MainDisplayIndex;
    return CurrentDisplayIndex;
}
