// Text that may hold a secret (a typed password, a key): every byte it gives
// up is zeroed, whether the storage is freed (the allocator wipes it) or kept
// as spare room behind a shorter text (the helpers below), so no copy of it
// outlives its use in freed or unused memory.
#pragma once

#include <string.h>

#include <cstddef>
#include <new>
#include <string>

template <class T> struct WipingAllocator {
    using value_type = T;
    WipingAllocator() = default;
    template <class U> WipingAllocator(const WipingAllocator<U>&) noexcept {}
    T* allocate(size_t n) { return static_cast<T*>(::operator new(n * sizeof(T))); }
    void deallocate(T* p, size_t n) noexcept {
        explicit_bzero(p, n * sizeof(T));
        ::operator delete(p);
    }
    template <class U> bool operator==(const WipingAllocator<U>&) const noexcept { return true; }
};

using WipedText = std::basic_string<char, std::char_traits<char>, WipingAllocator<char>>;

// Cuts the text to n bytes, zeroing the bytes cut off.
inline void WipeTail(WipedText& t, size_t n) {
    if (n >= t.size()) return;
    explicit_bzero(t.data() + n, t.size() - n);
    t.resize(n);
}

// Removes count bytes at pos; the bytes the tail moved away from are zeroed.
inline void WipeErase(WipedText& t, size_t pos, size_t count) {
    if (pos >= t.size() || count == 0) return;
    const size_t n = t.size();
    if (count > n - pos) count = n - pos;
    memmove(t.data() + pos, t.data() + pos + count, n - pos - count);
    WipeTail(t, n - count);
}

// Zeroes all of the text's storage, its spare room too, and empties it.
inline void WipeAll(WipedText& t) {
    t.resize(t.capacity());
    explicit_bzero(t.data(), t.size());
    t.clear();
}

// Replaces the text; nothing of the old one stays behind the new.
inline void WipeAssign(WipedText& t, const char* s, size_t n) {
    WipeAll(t);
    t.assign(s, n);
}
