// Secret texts zero what they give up, by their type: the object's own bytes
// when it goes or is moved from (a short text lives in them), the room a text
// stops using, and every block the allocator frees.
#include <gtest/gtest.h>
#include <string.h>

#include <atomic>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OV_WATCH_FREES 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define OV_WATCH_FREES 1
#endif
#ifdef OV_WATCH_FREES
#include <sanitizer/allocator_interface.h>
#endif

#include "base/wiped_text.h"

namespace {

// Texts found nowhere else: the short one fits in the object (15 bytes), the
// long one does not.
constexpr char kShort[] = "Qv7#Lz2!Tm9@Wx4";
constexpr char kLong[] = "Hx3$Rk8!Pq5@Zv7-Nw4%Jt6&Ub2*Ys9e";
constexpr size_t kRun = 4;

// How many runs of kRun bytes of the secrets the bytes hold.
int RunsIn(const void* bytes, size_t size) {
    int runs = 0;
    for (const std::string_view secret : {std::string_view(kShort), std::string_view(kLong)})
        for (size_t at = 0; at + kRun <= secret.size(); ++at)
            if (memmem(bytes, size, secret.data() + at, kRun)) ++runs;
    return runs;
}

int RunsInObject(const WipedText& t) {
    return RunsIn(&t, sizeof t);
}

// Non-zero bytes in the room behind the text.
int SpareBytes(const WipedText& t) {
    int n = 0;
    for (size_t i = t.size(); i < t.capacity(); ++i)
        n += t.data()[i] != '\0';
    return n;
}

// A short text that grew out of the object: its first bytes' place now
// holds the heap block's size, its later ones are still there.
WipedText Grown() {
    WipedText t(kShort);
    t.append(kLong);
    return t;
}

TEST(WipedText, ADestroyedTextLeavesNothingInItsObject) {
    struct Case {
        const char* what;
        std::function<WipedText()> source;
        std::function<void(WipedText&)> change;
    } const cases[] = {
        {"short, in the object", [] { return WipedText(kShort); }, [](WipedText&) {}},
        {"grown out of the object", Grown, [](WipedText&) {}},
        {"grown, then cleared", Grown, [](WipedText& t) { t.clear(); }},
        {"long, then shrunk back into the object", [] { return WipedText(kLong); },
         [](WipedText& t) {
             t.resize(3);
             t.shrink_to_fit();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        alignas(WipedText) unsigned char room[sizeof(WipedText)];
        auto* t = new (room) WipedText(c.source());
        c.change(*t);
        t->~WipedText();
        EXPECT_EQ(RunsIn(room, sizeof room), 0);
    }
}

// The check sees what it looks for: the plain string of a short secret
// leaves it in its object, and a grown secret text keeps its short days'
// bytes in the object until it goes.
TEST(WipedText, TheObjectCheckSeesWhatAPlainStringLeaves) {
    using Plain = std::string;
    alignas(Plain) unsigned char room[sizeof(Plain)];
    auto* plain = new (room) Plain(kShort);
    plain->~Plain();
    EXPECT_GT(RunsIn(room, sizeof room), 0);
    const WipedText grown = Grown();
    EXPECT_GT(RunsInObject(grown), 0);
}

TEST(WipedText, AMovedFromTextKeepsNothing) {
    struct Case {
        const char* what;
        std::function<WipedText()> source;
        bool assigned; // moved by assignment, else by construction
    } const cases[] = {
        {"short, constructed", [] { return WipedText(kShort); }, false},
        {"short, assigned", [] { return WipedText(kShort); }, true},
        {"grown, constructed", Grown, false},
        {"grown, assigned", Grown, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WipedText from = c.source();
        const std::string was(from.data(), from.size());
        std::optional<WipedText> to;
        if (c.assigned) {
            to.emplace("an earlier text of the target, longer than its object");
            *to = std::move(from);
        } else {
            to.emplace(std::move(from));
        }
        EXPECT_EQ(std::string(to->data(), to->size()), was);
        EXPECT_TRUE(from.empty()); // NOLINT(bugprone-use-after-move): what it kept
        EXPECT_EQ(RunsInObject(from), 0);
        EXPECT_EQ(SpareBytes(from), 0);
    }
}

TEST(WipedText, WhatATextStopsUsingIsZeroedAtOnce) {
    struct Case {
        const char* what;
        std::function<void(WipedText&)> change;
        const char* left;
    } const cases[] = {
        {"cleared", [](WipedText& t) { t.clear(); }, ""},
        {"cut", [](WipedText& t) { t.resize(3); }, "Qv7"},
        {"erased in the middle", [](WipedText& t) { t.erase(2, 10); }, "QvWx4"},
        {"one character erased", [](WipedText& t) { t.erase(t.begin() + 1); }, "Q7#Lz2!Tm9@Wx4"},
        {"a range erased", [](WipedText& t) { t.erase(t.begin(), t.end() - 1); }, "4"},
        {"last character popped", [](WipedText& t) { t.pop_back(); }, "Qv7#Lz2!Tm9@Wx"},
        {"assigned a shorter text", [](WipedText& t) { t.assign("ab"); }, "ab"},
        {"given a shorter text", [](WipedText& t) { t = "ab"; }, "ab"},
        {"copied over by a shorter one", [](WipedText& t) { t = WipedText("ab"); }, "ab"},
        {"partly replaced by less", [](WipedText& t) { t.replace(0, 12, "z"); }, "zWx4"},
    };
    for (const bool inObject : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (inObject ? ", in the object" : ", on the heap"));
            WipedText t(kShort);
            if (!inObject) t.reserve(64); // the same text in a heap block
            c.change(t);
            EXPECT_EQ(std::string(t.data(), t.size()), c.left);
            EXPECT_EQ(SpareBytes(t), 0);
        }
    }
}

#ifdef OV_WATCH_FREES
// Counts the freed blocks that still held a run of a secret, while watching.
class FreedBlocks {
  public:
    static bool Available() {
        static const bool installed = __sanitizer_install_malloc_and_free_hooks(OnAlloc, OnFree);
        return installed;
    }
    static int HoldingSecrets(const std::function<void()>& work) {
        found_ = 0;
        watching_ = true;
        work();
        watching_ = false;
        return found_;
    }

  private:
    static void OnAlloc(const volatile void*, size_t) {}
    // Runs before the block is freed, while it may still be read.
    static void OnFree(const volatile void* block) {
        if (!watching_) return;
        const void* p = const_cast<const void*>(block);
        if (RunsIn(p, __sanitizer_get_allocated_size(p)) > 0) ++found_;
    }
    static inline std::atomic<int> found_{0};
    static inline std::atomic<bool> watching_{false};
};

// Grown, copied, cut and replaced, a secret text frees only zeroed blocks; the
// same steps on a plain string free blocks that hold the secret, so the watch
// sees what it looks for.
TEST(WipedText, EveryBlockItFreesIsZeroed) {
    if (!FreedBlocks::Available()) GTEST_SKIP() << "no allocation hooks in this build";
    const auto steps = [](auto text) {
        using Text = decltype(text);
        text.append(kLong); // a second, larger block
        text.append(kLong);
        Text copy = text;
        Text part = text.substr(5, 40);
        copy.assign("ab");
        copy.shrink_to_fit(); // the copy's block freed as it moves back in
        text = Text(kShort);
    };
    EXPECT_EQ(FreedBlocks::HoldingSecrets([&] { steps(WipedText(kLong)); }), 0);
    EXPECT_GT(FreedBlocks::HoldingSecrets([&] { steps(std::string(kLong)); }), 0);
}
#endif

} // namespace
