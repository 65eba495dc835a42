// The per-fill texts of the lists: each key made once while there is room,
// made afresh once full, and everything made again after a clear.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/common/text_memo.h"

namespace {

struct Maker {
    int calls = 0;
    const char* word = "text";
    // A text naming the key and the maker's current word.
    auto For(int a, int b) {
        return [this, a, b](char* text, int size) {
            ++calls;
            std::snprintf(text, static_cast<size_t>(size), "%s %d/%d", word, a, b);
        };
    }
};

TEST(TextMemo, EachKeyIsMadeOnceWhileThereIsRoom) {
    text_memo<3> memo;
    Maker maker;
    struct Case {
        int a, b;
        const char* text;
        int calls; // makes so far
    } const cases[] = {
        {1, 0, "text 1/0", 1}, {1, 0, "text 1/0", 1}, {1, 2, "text 1/2", 2},
        {2, 1, "text 2/1", 3}, {1, 2, "text 1/2", 3}, {7, 7, "text 7/7", 4}, // full: made, not kept
        {7, 7, "text 7/7", 5}, {2, 1, "text 2/1", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << "/" << c.b);
        EXPECT_EQ(std::string(memo.get(c.a, c.b, maker.For(c.a, c.b))), c.text);
        EXPECT_EQ(maker.calls, c.calls);
    }
}

TEST(TextMemo, AClearMakesEveryTextAgain) {
    text_memo<4> memo;
    Maker maker;
    memo.get(1, 0, maker.For(1, 0));
    maker.word = "texte";
    EXPECT_EQ(std::string(memo.get(1, 0, maker.For(1, 0))), "text 1/0");
    memo.clear();
    EXPECT_EQ(std::string(memo.get(1, 0, maker.For(1, 0))), "texte 1/0");
    EXPECT_EQ(maker.calls, 2);
}

} // namespace
