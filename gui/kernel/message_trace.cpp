#include "gui/kernel/message_trace.h"

#include <unistd.h>

#include <mutex>

SentTraceEntry g_sentTrace[kSentTraceEntries];

namespace {

// The traces are written by every thread that sends, posts or takes a
// message, each under its own queue's lock: this leaf lock keeps them whole.
std::mutex g_traceLock;

struct ShortTrace {
    WindowMessageTrace entries[kShortTraceEntries];
    unsigned counter = 0;
    int readPos = 0, writePos = 0, size = 0;

    void Record(HWND window, int message) {
        WindowMessageTrace& e = entries[counter++ % kShortTraceEntries];
        e.window = window;
        e.message = message;
    }
};

ShortTrace g_postedTrace, g_takenTrace, g_paintTrace, g_invalidTrace;
unsigned g_sentCounter = 0;

struct EventTraceEntry {
    uint32_t a, b;
};
EventTraceEntry g_eventTrace[kShortTraceEntries];
unsigned g_eventCounter = 0;

struct RepaintMark {
    int display;
    int flag;
};
RepaintMark g_repaintMarks[2] = {{2, 0}, {1, 0}};

} // namespace

int TraceSentMessage(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    std::lock_guard guard(g_traceLock);
    if (message == WMSG_BROADCAST && lParam &&
        reinterpret_cast<const MessageRecord*>(lParam)->message == WMSG_IDLE)
        return -1;
    int index = static_cast<int>(g_sentCounter++ % kSentTraceEntries);
    SentTraceEntry& e = g_sentTrace[index];
    e.message = message;
    e.window = window;
    e.wParam = wParam;
    e.lParam = lParam;
    e.completed = 0;
    e.pid = getpid();
    return index;
}

void TraceSentComplete(int index) {
    std::lock_guard guard(g_traceLock);
    if (index >= 0 && index < kSentTraceEntries) g_sentTrace[index].completed = 1;
}

void TracePostedMessage(HWND window, int message, int readPos, int writePos, int size) {
    std::lock_guard guard(g_traceLock);
    if (message < WMSG_FIRST_MOUSE || message > WMSG_LAST_MOUSE) return;
    g_postedTrace.Record(window, message);
    g_postedTrace.readPos = readPos;
    g_postedTrace.writePos = writePos;
    g_postedTrace.size = size;
}

void TraceTakenMessage(HWND window, int message, int readPos, int writePos) {
    std::lock_guard guard(g_traceLock);
    if (message < WMSG_FIRST_MOUSE || message > WMSG_LAST_MOUSE) return;
    g_takenTrace.Record(window, message);
    g_takenTrace.readPos = readPos;
    g_takenTrace.writePos = writePos;
}

void TracePaintMessage(HWND window) {
    std::lock_guard guard(g_traceLock);
    g_paintTrace.Record(window, WMSG_PAINT);
}

void TraceInvalidation(int index, HWND window) {
    std::lock_guard guard(g_traceLock);
    WindowMessageTrace& e =
        g_invalidTrace.entries[static_cast<unsigned>(index) % kShortTraceEntries];
    e.window = window;
    e.message = WMSG_PAINT;
}

void TraceLowLevelEvent(uint32_t a, uint32_t b) {
    std::lock_guard guard(g_traceLock);
    EventTraceEntry& e = g_eventTrace[g_eventCounter++ % kShortTraceEntries];
    e.a = a;
    e.b = b;
}

void ResetLiveViewRepaintMark(int display, int flag) {
    for (RepaintMark& m : g_repaintMarks)
        if (m.display == display) m.flag = flag;
}

int GetLiveViewRepaintMark(int display) {
    for (const RepaintMark& m : g_repaintMarks)
        if (m.display == display) return m.flag;
    return 0;
}
