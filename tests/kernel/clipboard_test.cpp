// Named clipboards: creation, name matching, append and replace, reading.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gui/kernel/clipboard.h"

namespace {

// Tests a small global set of named byte buffers that are written by replacing or appending and
// read whole, by length or by single byte. InitClipBoards creates "text", and named boards share
// the remaining slots until they are destroyed. A write that exceeds a buffer is cut to its
// capacity and still reports success. The fixture starts and frees the set around each test, so
// contents never carry over, while the lifetime test at the end makes these calls itself.
class ClipBoardTest : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(InitClipBoards()); }
    void TearDown() override { FreeClipBoards(); }
    // The 4096 bytes exceed the 1024 that "text" can hold, so nothing is cut off. An empty and an
    // unknown clipboard both come back as an empty string.
    static std::string Data(const char* name) {
        std::vector<char> buf(4096);
        const int n = GetClipBoardData(name, buf.data(), static_cast<int>(buf.size()));
        return n > 0 ? std::string(buf.data(), static_cast<size_t>(n)) : std::string();
    }
};

TEST_F(ClipBoardTest, TextExistsAfterSetUpAndIsCreatedOnce) {
    EXPECT_EQ(GetClipBoardDataLen("text"), 0);
    ASSERT_EQ(SetClipBoardData("text", "abc", 3, CBOP_REPLACE), 0);
    // The name exists, so the result is 1 and the requested size of 10 is ignored. The 2000-byte
    // write below is cut to 1024, which shows that the original buffer remains.
    EXPECT_EQ(CreateClipBoard("text", 10), 1);
    EXPECT_EQ(Data("text"), "abc"); // the first buffer is kept
    ASSERT_EQ(SetClipBoardData("text", std::string(2000, 'x').data(), 2000, CBOP_REPLACE), 0);
    EXPECT_EQ(GetClipBoardDataLen("text"), 1024);
}

TEST_F(ClipBoardTest, CreationResults) {
    // -1 stands for a bad size or name, 1 for a name that already exists and 2 for no free slot.
    EXPECT_EQ(CreateClipBoard("zero", 0), -1);
    EXPECT_EQ(CreateClipBoard("negative", -4), -1);
    EXPECT_EQ(CreateClipBoard("", 8), -1);
    EXPECT_EQ(CreateClipBoard(nullptr, 8), -1);
    EXPECT_EQ(CreateClipBoard("b", 8), 0);
    EXPECT_EQ(CreateClipBoard("c", 8), 0);
    EXPECT_EQ(CreateClipBoard("d", 8), 0);
    EXPECT_EQ(CreateClipBoard("e", 8), 2); // "text" holds the fourth slot
    EXPECT_EQ(DestroyClipBoard("c"), 0);
    EXPECT_EQ(DestroyClipBoard("c"), 1);
    // Destroying "c" freed its slot, so the name refused before now fits.
    EXPECT_EQ(CreateClipBoard("e", 8), 0);
    // An unknown name has length 0, just like an empty clipboard; only the write below tells them
    // apart by returning 1.
    EXPECT_EQ(GetClipBoardDataLen("c"), 0);
    EXPECT_EQ(SetClipBoardData("c", "x", 1, CBOP_REPLACE), 1);
}

TEST_F(ClipBoardTest, NamesMatchOnFifteenCharacters) {
    const char* longName = "abcdefghijklmnoXYZ"; // 18 characters
    const char* sameStart = "abcdefghijklmnoQQ";
    const char* stored = "abcdefghijklmno";
    ASSERT_EQ(CreateClipBoard(longName, 16), 0);
    // Both names share their first fifteen characters, which is all that is stored, so this counts
    // as a duplicate.
    EXPECT_EQ(CreateClipBoard(sameStart, 16), 1);
    EXPECT_EQ(SetClipBoardData(sameStart, "hello", 5, CBOP_REPLACE), 0);
    EXPECT_EQ(GetClipBoardDataLen(longName), 5);
    EXPECT_EQ(Data(stored), "hello");
    BYTE b = 0;
    // Positions count from 0, so 4 is the last byte of "hello".
    EXPECT_EQ(GetClipBoardByte(sameStart, 4, &b), 0);
    EXPECT_EQ(b, 'o');
    EXPECT_EQ(GetClipBoardByte("abcdefghijklmn", 0, &b), 1); // 14 characters differ
    // Destroying needs the stored name exactly.
    EXPECT_EQ(DestroyClipBoard(longName), 1);
    EXPECT_EQ(DestroyClipBoard(stored), 0);
    EXPECT_EQ(GetClipBoardDataLen(longName), 0);
}

TEST_F(ClipBoardTest, AppendKeepsWhatFits) {
    const std::string chunk(700, 'a');
    EXPECT_EQ(SetClipBoardData("text", chunk.data(), 700, CBOP_APPEND), 0);
    const std::string more(700, 'b');
    EXPECT_EQ(SetClipBoardData("text", more.data(), 700, CBOP_APPEND), 0);
    EXPECT_EQ(GetClipBoardDataLen("text"), 1024);
    // After 700 bytes only 1024 - 700 = 324 remain, so the second chunk loses its last 376 bytes.
    EXPECT_EQ(Data("text"), chunk + std::string(324, 'b'));
    EXPECT_EQ(SetClipBoardData("text", "c", 1, CBOP_APPEND), 0); // full: nothing more
    EXPECT_EQ(GetClipBoardDataLen("text"), 1024);
    BYTE b = 0;
    EXPECT_EQ(GetClipBoardByte("text", 1023, &b), 0);
    EXPECT_EQ(b, 'b');
    // Valid positions run from 0 to length - 1. Outside them the result is 2, for an unknown name
    // 1.
    EXPECT_EQ(GetClipBoardByte("text", 1024, &b), 2);
    EXPECT_EQ(GetClipBoardByte("text", -1, &b), 2);
    EXPECT_EQ(GetClipBoardByte("none", 0, &b), 1);
}

TEST_F(ClipBoardTest, ReplaceWithoutDataSetsOnlyTheLength) {
    // These sixteen bytes stay in the buffer, so each later length shows how much of them is
    // visible again.
    ASSERT_EQ(SetClipBoardData("text", "0123456789abcdef", 16, CBOP_REPLACE), 0);
    EXPECT_EQ(SetClipBoardData("text", nullptr, 10, CBOP_REPLACE), 0);
    EXPECT_EQ(Data("text"), "0123456789");
    EXPECT_EQ(SetClipBoardData("text", nullptr, 12, 7), 0); // any other mode replaces
    EXPECT_EQ(Data("text"), "0123456789ab");
    // Appending without data also moves only the length: 12 + 3 = 15 uncovers the old "cde".
    EXPECT_EQ(SetClipBoardData("text", nullptr, 3, CBOP_APPEND), 0);
    EXPECT_EQ(Data("text"), "0123456789abcde");
    EXPECT_EQ(SetClipBoardData("text", "zz", -5, CBOP_REPLACE), 0); // negative: empty
    EXPECT_EQ(GetClipBoardDataLen("text"), 0);
}

TEST_F(ClipBoardTest, ReadingResults) {
    ASSERT_EQ(SetClipBoardData("text", "abcdef", 6, CBOP_REPLACE), 0);
    char buf[4];
    EXPECT_EQ(GetClipBoardData("text", buf, 4), 4);
    // Four of the six bytes fill the buffer and leave no room for a terminator, so the string is
    // built with an explicit length.
    EXPECT_EQ(std::string(buf, 4), "abcd");
    EXPECT_EQ(GetClipBoardData("text", nullptr, 4), -1);
    EXPECT_EQ(GetClipBoardData("text", buf, 0), -1);
    // An unknown name reads as 0 bytes; -1 is kept for a null buffer or a size of 0.
    EXPECT_EQ(GetClipBoardData("none", buf, 4), 0);
    {
        ClipBoardHold hold; // the edit controls read length and data under one hold
        EXPECT_EQ(GetClipBoardDataLenUnlocked("text"), 6);
        EXPECT_EQ(GetClipBoardDataUnlocked("text", buf, 4), 4);
        EXPECT_EQ(GetClipBoardDataUnlocked("text", nullptr, 4), -1);
    }
    EXPECT_EQ(GetClipBoardDataLen("text"), 6);
}

// Written without the fixture because it needs the clipboards not yet set up. Creating one then
// gives 2, as when no slot is free.
TEST(ClipBoardLifetime, NothingBeforeSetUpOrAfterShutDown) {
    EXPECT_EQ(CreateClipBoard("early", 8), 2);
    EXPECT_EQ(GetClipBoardDataLen("text"), 0);
    ASSERT_TRUE(InitClipBoards());
    ASSERT_EQ(SetClipBoardData("text", "x", 1, CBOP_REPLACE), 0);
    FreeClipBoards();
    // After the shutdown even "text" is an unknown name.
    EXPECT_EQ(SetClipBoardData("text", "x", 1, CBOP_REPLACE), 1);
    EXPECT_EQ(GetClipBoardDataLen("text"), 0);
    ASSERT_TRUE(InitClipBoards()); // a fresh start has an empty "text" again
    EXPECT_EQ(GetClipBoardDataLen("text"), 0);
    FreeClipBoards();
}

} // namespace
