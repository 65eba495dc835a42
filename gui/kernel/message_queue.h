// Per-thread message queues, thread records and the thread map.
#pragma once

#include <pthread.h>
#include <semaphore.h>

#include <atomic>
#include <cstdint>
#include <mutex>

#include "ov/blockheap.h"
#include "ov/message.h"

constexpr int kPostRingSize = 64;

struct MessageQueue;

// A cross-thread SendMessage in flight; it lives on the sender's stack.
struct SyncMessageRecord {
    MessageRecord msg;
    LRESULT result; // -2 until the receiver answers
    sem_t done;     // posted last: the record may go once it is
    SyncMessageRecord* next;
    // The sender's own queue when it has one: it is woken with the answer,
    // since it serves what others send it while it waits.
    MessageQueue* senderQueue;
    std::atomic<bool> answered;
};

struct NotifyNode {
    MessageRecord msg;
    NotifyNode* next;
};

struct MessageQueue {
    std::atomic<uint32_t> state;
    std::mutex lock;
    sem_t wake;
    NotifyNode* notifyHead;
    NotifyNode* notifyTail;
    SyncMessageRecord* syncHead;
    SyncMessageRecord* syncTail;
    MessageRecord* ring;
    int ringSize;
    int readPos;
    int writePos;
    // Set by the timer side under the timer lock, read and cleared by the owner
    // under the queue lock: every change is an atomic bit operation.
    std::atomic<uint32_t> timerMask;
    int quitCount;
    // True while the owner sleeps for the answer to a send of its own: then
    // only a send to it or that answer can get it going (WaitServingSends),
    // and posts, notifications, paints and timers leave it asleep; it reads
    // them in its loop once the answer came.
    std::atomic<bool> waitingForAnswer;
};

struct ThreadRecord {
    MessageQueue* queue;
    pthread_t threadId;
    HWND rootWindow;
};

struct ThreadMapEntry {
    uintptr_t key;
    ThreadRecord* value;
    ThreadMapEntry* next;
};

struct ThreadMap {
    uint32_t flags;
    ThreadMapEntry** buckets;
    int bucketCount;
    int entryCount;
    uintptr_t (*hash)(uintptr_t);
    int (*compare)(uintptr_t, uintptr_t);
    pthread_mutex_t lock;
};

// The notify nodes of every queue.
extern BlockDataHeap NotifyBlockHeap;
void InitNotifyBlockHeap();
void DestroyNotifyBlockHeap();

extern ThreadMap* g_threadMap;
extern ThreadRecord* g_desktopThreadRecord;
// Written by the desktop thread and shut-down, read by the timer and event threads.
extern std::atomic<MessageQueue*> g_desktopQueue;
extern pthread_t g_desktopThreadId;
extern std::atomic<bool> g_desktopThreadKnown;

int InitMessageQueue(MessageQueue* queue);
void DestroyMessageQueue(MessageQueue* queue);
MessageQueue* NewMessageQueue();
void DeleteMessageQueue(MessageQueue* queue);
int PostToQueue(MessageQueue* queue, const MessageRecord* msg);

// Posts the owner's wake semaphore; every wait on it looks at the queue again.
void WakeQueueOwner(MessageQueue* queue);
// The same for what only the owner's loop reads (posts, notifications, paints,
// timers): an owner waiting for an answer is left asleep.
void WakeQueueOwnerForLoop(MessageQueue* queue);

// Answers a cross-thread send: every receiver (dispatch, the desktop's loop,
// thrown-away and shut-down queues) ends a send through this.
void CompleteSyncMessage(SyncMessageRecord* sync, LRESULT result);

ThreadRecord* CreateThreadRecord();
void FreeWindowQueue(ThreadRecord* record);
ThreadRecord* GetThreadQueue(pthread_t thread);
ThreadMap* CreateThreadMap();
void DestroyThreadMap();
ThreadMapEntry** FindThreadMapSlot(ThreadMap* map, uintptr_t key);
int AddThreadMapEntry(uintptr_t key, ThreadRecord* record);

int IsWindowOfCallingThread(HWND window);
// The calling thread's sends that waited for the desktop thread's answer, so
// far: what the tests and benchmarks count to show an operation needs none.
uint64_t DesktopRoundTrips();
// How often the calling thread woke while it waited for the answer to a
// send of its own.
uint64_t AnswerWaitWakeUps();
// Whether a window of the calling thread still waits for its paint: the last
// paint of a round presents for all of them.
bool CallingThreadHasPaintDue();
MessageQueue* GetWindowQueue(HWND window);
int GetWindowDisplay(HWND window);

// Thread id as the map's key.
inline uintptr_t ThreadKey(pthread_t t) {
    return static_cast<uintptr_t>(t);
}
