// A window procedure that records what it receives, shared by the message suites.
#pragma once

#include <mutex>
#include <vector>

#include "ov/message.h"

namespace ov_test {

struct Received {
    HWND window;
    int message;
    WPARAM wParam;
    LPARAM lParam;
};

class MessageRecorder {
  public:
    static MessageRecorder& Instance();
    void Clear();
    void Add(const Received& r);
    std::vector<Received> Take();
    // The procedure answers with this value (default 0).
    int answer = 0;

  private:
    std::mutex lock_;
    std::vector<Received> items_;
};

// Records and answers MessageRecorder::answer.
LRESULT RecordingProc(HWND window, int message, WPARAM wParam, LPARAM lParam);

} // namespace ov_test
