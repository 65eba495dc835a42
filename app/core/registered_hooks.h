// A table of hooks an area registers with the application core, or its
// stand-ins until it does. Registration happens before the toolkit's
// threads start; the atomic keeps a late one (tests) safe to read.
#pragma once

#include <atomic>

template <typename Table> class registered_hooks {
  public:
    explicit constexpr registered_hooks(const Table* standIn)
        : standIn_(standIn), table_(standIn) {}
    const Table& get() const { return *table_.load(std::memory_order_acquire); }
    void set(const Table* table) {
        table_.store(table ? table : standIn_, std::memory_order_release);
    }

  private:
    const Table* standIn_;
    std::atomic<const Table*> table_;
};
