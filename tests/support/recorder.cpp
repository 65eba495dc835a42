/*
 * Collects the messages a window procedure receives in one process-wide list that tests empty and
 * take from. A mutex guards the list, so messages may be added while another thread takes them.
 */
#include "support/recorder.h"

namespace ov_test {

MessageRecorder& MessageRecorder::Instance() {
    static MessageRecorder recorder;
    return recorder;
}

void MessageRecorder::Clear() {
    std::lock_guard guard(lock_);
    items_.clear();
    answer = 0;
}

void MessageRecorder::Add(const Received& r) {
    std::lock_guard guard(lock_);
    items_.push_back(r);
}

std::vector<Received> MessageRecorder::Take() {
    std::lock_guard guard(lock_);
    // The swap leaves the list empty, so no message is returned twice.
    std::vector<Received> out;
    out.swap(items_);
    return out;
}

LRESULT RecordingProc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    MessageRecorder::Instance().Add({window, message, wParam, lParam});
    return MessageRecorder::Instance().answer;
}

} // namespace ov_test
