// Text that may hold a secret (a typed password, a key): every byte it gives
// up is zeroed, by the type itself, so no copy of it outlives its use in
// freed or unused memory and no caller has to remember a wipe.
//
// A short text lives inside the string object, where the allocator never
// sees it; the object therefore zeroes its own storage, in-object bytes
// included, when it is destroyed or moved from, and the bytes a text stops
// using (cleared, cut, erased, replaced by a shorter one) at once. Blocks it
// frees are zeroed by the allocator. Its spare room is always zero.
//
//   WipedText typed(buffer, length);   // zeroed when it goes
//   typed.erase(0, 2);                 // the two bytes the tail left are zeroed
#pragma once

#include <string.h>

#include <cstddef>
#include <new>
#include <string>
#include <utility>

template <class T> struct WipingAllocator {
    using value_type = T;
    WipingAllocator() = default;
    template <class U> WipingAllocator(const WipingAllocator<U>&) noexcept {}
    // Zeroed, so the room behind a text never shows what the heap held before.
    T* allocate(size_t n) {
        void* block = ::operator new(n * sizeof(T));
        memset(block, 0, n * sizeof(T));
        return static_cast<T*>(block);
    }
    void deallocate(T* p, size_t n) noexcept {
        explicit_bzero(p, n * sizeof(T));
        ::operator delete(p);
    }
    template <class U> bool operator==(const WipingAllocator<U>&) const noexcept { return true; }
};

using WipedString = std::basic_string<char, std::char_traits<char>, WipingAllocator<char>>;

class WipedText : public WipedString {
  public:
    using WipedString::WipedString;
    WipedText() noexcept = default;
    WipedText(const WipedText&) = default;
    WipedText(WipedText&& other) noexcept : WipedString(std::move(other)) { other.WipeStorage(); }
    ~WipedText() { WipeStorage(); }

    WipedText& operator=(const WipedText& other) {
        if (this != &other) assign(other.data(), other.size());
        return *this;
    }
    WipedText& operator=(WipedText&& other) noexcept {
        if (this == &other) return *this;
        ZeroFrom(0);
        WipedString::operator=(std::move(static_cast<WipedString&>(other)));
        other.WipeStorage();
        return *this;
    }
    WipedText& operator=(const char* text) { return assign(text); }

    // Every member that can shorten the text zeroes what it stops using.
    template <class... Args> WipedText& assign(Args&&... args) {
        return Shortening([&] { WipedString::assign(std::forward<Args>(args)...); });
    }
    template <class... Args> WipedText& replace(Args&&... args) {
        return Shortening([&] { WipedString::replace(std::forward<Args>(args)...); });
    }
    WipedText& erase(size_type pos = 0, size_type count = npos) {
        return Shortening([&] { WipedString::erase(pos, count); });
    }
    iterator erase(const_iterator at) {
        const size_type pos = static_cast<size_type>(at - cbegin());
        erase(pos, 1);
        return begin() + static_cast<difference_type>(pos);
    }
    iterator erase(const_iterator first, const_iterator last) {
        const size_type pos = static_cast<size_type>(first - cbegin());
        erase(pos, static_cast<size_type>(last - first));
        return begin() + static_cast<difference_type>(pos);
    }
    void resize(size_type n, char c = '\0') {
        Shortening([&] { WipedString::resize(n, c); });
    }
    void pop_back() {
        Shortening([&] { WipedString::pop_back(); });
    }
    void clear() noexcept {
        ZeroFrom(0);
        WipedString::clear();
    }
    // Back into the object, where a short text fits: the room it does not
    // use there is zeroed too.
    void shrink_to_fit() noexcept {
        const size_type n = size();
        WipedString::shrink_to_fit();
        WipedString::resize(capacity());
        explicit_bzero(data() + n, size() - n);
        WipedString::resize(n);
    }
    // A part of the text is a secret text too.
    WipedText substr(size_type pos = 0, size_type count = npos) const {
        return WipedText(*this, pos, count);
    }
    // Joining texts would make a plain string of the pair: build the joined
    // secret text with append instead.
    template <class Right> friend void operator+(const WipedText&, const Right&) = delete;
    template <class Left> friend void operator+(const Left&, const WipedText&) = delete;

  private:
    // Zeroes the bytes [from, size()) in place.
    void ZeroFrom(size_type from) noexcept {
        if (from < size()) explicit_bzero(data() + from, size() - from);
    }
    // Runs op and zeroes the bytes the text used before and no longer does.
    template <class Op> WipedText& Shortening(Op op) {
        const size_type before = size();
        op();
        const size_type now = size();
        if (now < before) {
            // The room is there still (nothing shortening reallocates), so
            // growing back over it writes no new storage.
            WipedString::resize(before);
            explicit_bzero(data() + now, before - now);
            WipedString::resize(now);
        }
        return *this;
    }
    // Zeroes all of the object's storage and leaves it empty: the bytes in
    // use and the spare room, then, once a text that grew out of the object
    // is back in it, the in-object bytes it left behind when it grew.
    void WipeStorage() noexcept {
        ZeroCapacity();
        WipedString::shrink_to_fit();
        ZeroCapacity();
    }
    void ZeroCapacity() noexcept {
        WipedString::resize(capacity());
        explicit_bzero(data(), size());
        WipedString::clear();
    }
};
