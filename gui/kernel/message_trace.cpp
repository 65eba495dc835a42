/*
 * Fills the calling thread's trace rings, writing at a running counter modulo the ring length, so
 * the oldest record is overwritten once a ring is full. A send is entered first and marked
 * completed later through the index that the first call returned. Posted and taken messages are
 * kept for the mouse range only. The repaint marks at the end stand apart: one table shared by all
 * threads and independent of the trace switch.
 */
#include "gui/kernel/message_trace.h"

#include <unistd.h>

std::atomic<bool> g_messageTraceOn{false};

namespace {

thread_local ThreadMessageTrace t_trace;

int ProcessId() {
    static const int pid = getpid();
    return pid;
}

void Record(ShortMessageTrace& trace, HWND window, int message) {
    // A counter of 23 writes entry 3 of the 20 and becomes 24; being unsigned, it may wrap without
    // harm.
    WindowMessageTrace& e = trace.entries[trace.counter++ % kShortTraceEntries];
    e.window = window;
    e.message = message;
}

bool IsMouseMessage(int message) {
    return message >= WMSG_FIRST_MOUSE && message <= WMSG_LAST_MOUSE;
}

struct RepaintMark {
    int display;
    int flag;
};
RepaintMark g_repaintMarks[2] = {{2, 0}, {1, 0}};

} // namespace

bool SetMessageTrace(bool on) {
    if (on) ProcessId(); // taken now, not inside the first traced call
    return g_messageTraceOn.exchange(on);
}

ThreadMessageTrace& ThisThreadMessageTrace() {
    return t_trace;
}

int RecordSentMessage(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    // An idle message wrapped in a broadcast is not entered, and the -1 makes TraceSentComplete
    // skip it too.
    if (message == WMSG_BROADCAST && lParam &&
        reinterpret_cast<const MessageRecord*>(lParam)->message == WMSG_IDLE)
        return -1;
    const int index = static_cast<int>(t_trace.sentCounter++ % kSentTraceEntries);
    t_trace.sent[index] = {message, window, wParam, lParam, 0, ProcessId()};
    return index;
}

void RecordSentComplete(int index) {
    if (index < kSentTraceEntries) t_trace.sent[index].completed = 1;
}

void RecordPostedMessage(HWND window, int message, int readPos, int writePos, int size) {
    if (!IsMouseMessage(message)) return;
    Record(t_trace.posted, window, message);
    t_trace.posted.readPos = readPos;
    t_trace.posted.writePos = writePos;
    t_trace.posted.size = size;
}

void RecordTakenMessage(HWND window, int message, int readPos, int writePos) {
    if (!IsMouseMessage(message)) return;
    Record(t_trace.taken, window, message);
    t_trace.taken.readPos = readPos;
    t_trace.taken.writePos = writePos;
}

void RecordPaintMessage(HWND window) {
    Record(t_trace.paint, window, WMSG_PAINT);
}

void RecordInvalidation(HWND window) {
    Record(t_trace.invalidation, window, WMSG_PAINT);
}

void RecordLowLevelEvent(uint32_t a, uint32_t b) {
    t_trace.events[t_trace.eventCounter++ % kShortTraceEntries] = {a, b};
}

void ResetLiveViewRepaintMark(int display, int flag) {
    for (RepaintMark& m : g_repaintMarks)
        if (m.display == display) m.flag = flag;
}

int GetLiveViewRepaintMark(int display) {
    for (const RepaintMark& m : g_repaintMarks)
        if (m.display == display) return m.flag;
    // A display without a mark reads as 0.
    return 0;
}
