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

constexpr tools_hooks kToolsStandIn{
    [](HWND) {},
    [](HWND) { return 0; },
};
Registered<tools_hooks> g_tools{&kToolsStandIn};

} // namespace

const tools_hooks& area_tools() {
    return g_tools.get();
}

void set_tools_hooks(const tools_hooks* hooks) {
    g_tools.set(hooks);
}
