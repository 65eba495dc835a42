#include "app/core/area_hooks.h"

#include <atomic>

namespace {

// A registered table, or the stand-ins. Registration happens before the
// toolkit's threads start; the atomic keeps a late one (tests) safe to read.
template <typename Table> class Registered {
  public:
    explicit constexpr Registered(const Table* standIn) : standIn_(standIn), table_(standIn) {}
    const Table& get() const { return *table_.load(std::memory_order_acquire); }
    void set(const Table* table) {
        table_.store(table ? table : standIn_, std::memory_order_release);
    }

  private:
    const Table* standIn_;
    std::atomic<const Table*> table_;
};

constexpr camera_hooks kCameraStandIn{
    [](int, int, HWND) { return 0; },
    []() -> HWND { return 0; },
    [](HWND, int) {},
    [](int, int) { return -1; },
    []() { return 0; },
    [](int) {},
    [](int) { return 0; },
    []() {},
};
Registered<camera_hooks> g_camera{&kCameraStandIn};

constexpr tools_hooks kToolsStandIn{
    [](HWND) {},
    [](HWND) { return 0; },
};
Registered<tools_hooks> g_tools{&kToolsStandIn};

} // namespace

const camera_hooks& area_camera() {
    return g_camera.get();
}

void set_camera_hooks(const camera_hooks* hooks) {
    g_camera.set(hooks);
}

const tools_hooks& area_tools() {
    return g_tools.get();
}

void set_tools_hooks(const tools_hooks* hooks) {
    g_tools.set(hooks);
}
