// Diagnostic trace records of the message calls. Nothing in the toolkit reads
// them back; a debugger or a test may look at them. They are off until asked
// for (SetMessageTrace), and each thread writes records of its own, so a
// traced call takes no lock and makes no system call; while off, a call
// costs one relaxed load.
#pragma once

#include <atomic>
#include <cstdint>

#include "ov/message.h"

struct SentTraceEntry {
    int message;
    HWND window;
    WPARAM wParam;
    LPARAM lParam;
    int completed;
    int pid;
};

struct WindowMessageTrace {
    HWND window;
    int message;
};

constexpr int kSentTraceEntries = 30;
constexpr int kShortTraceEntries = 20;

// A ring of window messages; the positions are those of the queue ring at the
// last record (posted and taken traces only).
struct ShortMessageTrace {
    WindowMessageTrace entries[kShortTraceEntries];
    unsigned counter;
    int readPos, writePos, size;
};

struct EventTraceEntry {
    uint32_t a, b;
};

// The records of one thread.
struct ThreadMessageTrace {
    SentTraceEntry sent[kSentTraceEntries];
    unsigned sentCounter;
    ShortMessageTrace posted, taken, paint, invalidation;
    EventTraceEntry events[kShortTraceEntries];
    unsigned eventCounter;
};

extern std::atomic<bool> g_messageTraceOn;

// Turns the trace of every thread on or off; returns the previous setting.
bool SetMessageTrace(bool on);
inline bool MessageTraceOn() {
    return g_messageTraceOn.load(std::memory_order_relaxed);
}
// The calling thread's records.
ThreadMessageTrace& ThisThreadMessageTrace();

int RecordSentMessage(HWND window, int message, WPARAM wParam, LPARAM lParam);
void RecordSentComplete(int index);
void RecordPostedMessage(HWND window, int message, int readPos, int writePos, int size);
void RecordTakenMessage(HWND window, int message, int readPos, int writePos);
void RecordPaintMessage(HWND window);
void RecordInvalidation(HWND window);
void RecordLowLevelEvent(uint32_t a, uint32_t b);

// Returns the entry index, or -1 when the call is not traced.
inline int TraceSentMessage(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    return MessageTraceOn() ? RecordSentMessage(window, message, wParam, lParam) : -1;
}
inline void TraceSentComplete(int index) {
    if (index >= 0) RecordSentComplete(index);
}
inline void TracePostedMessage(HWND window, int message, int readPos, int writePos, int size) {
    if (MessageTraceOn()) RecordPostedMessage(window, message, readPos, writePos, size);
}
inline void TraceTakenMessage(HWND window, int message, int readPos, int writePos) {
    if (MessageTraceOn()) RecordTakenMessage(window, message, readPos, writePos);
}
inline void TracePaintMessage(HWND window) {
    if (MessageTraceOn()) RecordPaintMessage(window);
}
inline void TraceInvalidation(HWND window) {
    if (MessageTraceOn()) RecordInvalidation(window);
}
inline void TraceLowLevelEvent(uint32_t a, uint32_t b) {
    if (MessageTraceOn()) RecordLowLevelEvent(a, b);
}

// The live-view repaint mark of a display (set by the desktop).
void ResetLiveViewRepaintMark(int display, int flag);
int GetLiveViewRepaintMark(int display);
