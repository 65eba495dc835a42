// The input-method tables: the checks at load, the lookup in blocks of ten
// with phrases, the table list of the configuration and the generated table.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "gui/ime/pinyin/ime_tables.h"
#include "ov/etcfile.h"
#include "table_fixture.h"

namespace {

using ime::CodeTable;
using ime::TableError;
using ime_test::FixtureTable;
using ime_test::Gb;

// "a" has 25 characters, "ai" 2, "an" 1, "zhong" 1 and a phrase "zhongguo".
FixtureTable SampleTable() {
    FixtureTable t;
    // Codes B0A1 to B0B9. The items for "ai" and "an" below reuse three of these codes (B0AE,
    // B0AF, B0B2), so the same character can stand under several keys.
    for (int i = 0; i < 25; ++i)
        t.items.push_back({"a", Gb(0xB0, uint8_t(0xA1 + i))});
    t.items.push_back({"ai", Gb(0xB0, 0xAE)});
    t.items.push_back({"ai", Gb(0xB0, 0xAF)});
    t.items.push_back({"an", Gb(0xB0, 0xB2)});
    t.items.push_back({"zhong", Gb(0xD6, 0xD0)});
    // For a phrase the item's value is not a character code but the phrase's number: 0 is the
    // first entry of t.phrases.
    t.items.push_back({"zhongguo", 0});
    t.phrases = {"\xD6\xD0\xB9\xFA"};
    return t;
}

// SetTable gets the address of the table member, so a test calls Load first and the table stays
// alive as long as the lookup that reads it.
class LookupTest : public ::testing::Test {
  protected:
    void Load(const FixtureTable& f) {
        const auto tab = f.TabBytes();
        const auto phr = f.PhraseBytes();
        // A failed ASSERT leaves only this helper, before SetTable: the test body would go on with
        // a lookup that has no table.
        ASSERT_EQ(ime::ParseCodeTable(tab.data(), tab.size(), phr.data(), phr.size(), &table),
                  TableError::kOk);
        lookup.SetTable(&table);
    }
    // size counts bytes of text without the closing zero: a size of 12 holds four candidates of 3
    // bytes. It has to stay below the 128 bytes of out.
    std::string Page(const char* typed, int size, int start, int* next) {
        char out[128];
        *next = lookup.Translate(typed, out, size, start);
        return out;
    }
    CodeTable table;
    ime::Lookup lookup;
};

// The candidates from (included) to to (excluded) of "a" as a page prints them: two GB2312 bytes
// and a space each, so Chars(0, 4) is 12 bytes long.
std::string Chars(int from, int to) {
    std::string s;
    for (int i = from; i < to; ++i)
        s += std::string{char(0xB0), char(0xA1 + i), ' '};
    return s;
}

TEST_F(LookupTest, PagesWalkTheCandidatesInBlocksOfTen) {
    Load(SampleTable());
    // next is the index of the first candidate that found no room, to be passed as the next start,
    // or -1 once the list is used up. With size 36 and start 8, twelve candidates of 3 bytes fit,
    // so the page crosses the block edge at 10 and next is 20. When not even one candidate fits,
    // next stays at start.
    struct Case {
        const char* typed;
        int size, start;
        std::string page;
        int next;
    } cases[] = {
        // 25 "a" characters, then "ai" and "an" (a prefix takes longer keys).
        // A page is as long as its room allows, across blocks of ten.
        {"a", 12, 0, Chars(0, 4), 4},
        {"a", 30, 0, Chars(0, 10), 10},
        {"a", 36, 8, Chars(8, 20), 20},
        {"a", 9, 20, Chars(20, 23), 23},
        {"a", 100, 20, Chars(20, 25) + "\xB0\xAE \xB0\xAF \xB0\xB2 ", -1},
        {"ai", 100, 0, "\xB0\xAE \xB0\xAF ", -1},
        {"an", 100, 0, "\xB0\xB2 ", -1},
        {"ao", 100, 0, "", -1},
        {"zhon", 100, 0, "\xD6\xD0 \xD6\xD0\xB9\xFA ", -1},
        {"zhongguo", 100, 0, "\xD6\xD0\xB9\xFA ", -1},
        {"zhongguox", 100, 0, "", -1},
        // Room for less than the first candidate and its space.
        {"an", 2, 0, "", 0},
        {"a", 2, 13, "", 13},
    };
    for (const Case& c : cases) {
        int next = 0;
        EXPECT_EQ(Page(c.typed, c.size, c.start, &next), c.page) << c.typed << " " << c.start;
        EXPECT_EQ(next, c.next) << c.typed << " " << c.start;
    }
}

TEST_F(LookupTest, BytesOutsideAsciiAndNegativeStartsMatchNothing) {
    Load(SampleTable());
    int next = 0;
    EXPECT_EQ(Page("a\xC3", 100, 0, &next), "");
    // The same -1 as at the end of a list; only the empty text tells that nothing matched.
    EXPECT_EQ(next, -1);
    char out[8] = "x";
    EXPECT_EQ(ImeTranslateKeys("a", out, 7, -1), -1);
}

TEST_F(LookupTest, ABlockStopsAfterItsTextsPassFiftySevenBytes) {
    FixtureTable f;
    // Ten phrases of 8 bytes: a block takes eight (64 bytes), the ninth and
    // tenth come from the next block, none is skipped.
    for (int i = 0; i < 10; ++i) {
        f.items.push_back({"ab", uint16_t(i)});
        // Seven equal letters and a digit, "AAAAAAA0" to "JJJJJJJ9", so a skipped or repeated
        // phrase shows in the output. Seven texts make 56 bytes, still within 57; the eighth makes
        // 64 and ends the block.
        f.phrases.push_back(std::string(7, char('A' + i)) + char('0' + i));
    }
    Load(f);
    char out[256];
    EXPECT_EQ(lookup.Translate("ab", out, 255, 0), -1);
    // Ten phrases of 8 bytes with a space after each: 90 bytes, which fit in one page although
    // they come from two blocks.
    EXPECT_EQ(std::string(out).size(), 10u * 9);
    // Start 8 is the first candidate that the first block left out.
    EXPECT_EQ(lookup.Translate("ab", out, 255, 8), -1) << out;
    EXPECT_EQ(std::string(out), "IIIIIII8 JJJJJJJ9 ");
}

TEST_F(LookupTest, TheLastKeysRangeEndsAtTheItemCount) {
    FixtureTable f;
    f.items = {{"a", Gb(0xB0, 0xA1)}, {"z", Gb(0xD6, 0xD0)}};
    auto tab = f.TabBytes();
    // Letter 'q' becomes key 63, the last one, and the last item its only item.
    tab[80 + 'q'] = 63;
    // A key's range starts at its own index entry and ends at the next key's. All entries from 27
    // on become 1, which keeps the index from decreasing and starts key 63 at item 1. Key 63 has
    // no next entry, so its end has to be the item count, 2.
    for (int k = 27; k < 64; ++k)
        tab[272 + 2 * k] = 1;
    tab[416 + 12 + 3] = 63; // the second item's first key (bits 24-29 of word 1)
    CodeTable t;
    // A table without phrases loads with no phrase data at all.
    ASSERT_EQ(ime::ParseCodeTable(tab.data(), tab.size(), nullptr, 0, &t), TableError::kOk);
    lookup.SetTable(&t);
    char out[32];
    EXPECT_EQ(lookup.Translate("q", out, 31, 0), -1);
    EXPECT_STREQ(out, "\xD6\xD0 ");
}

TEST_F(LookupTest, AContinuationAfterACompleteChoiceOffersNothing) {
    Load(SampleTable());
    char out[64];
    EXPECT_EQ(lookup.Translate("ai", out, 63, 0), -1);
    EXPECT_EQ(lookup.Continue("\xB0\xAE", out, 63, 0), -1);
    // out still held the page of "ai" from Translate, so the empty string shows that Continue
    // clears the buffer even when it has nothing to offer.
    EXPECT_STREQ(out, "");
}

// ---- Checks at load.

struct Broken {
    const char* name;
    // A plain function pointer, so the lambdas in the rows cannot capture anything: each works
    // only on the two byte buffers it is handed.
    void (*spoil)(std::vector<uint8_t>& tab, std::vector<uint8_t>& phr);
    TableError error;
};

// Each row spoils one thing in the sample, so that the error expected is that of a single check.
// The header takes 416 bytes, hence 415 is short. Key numbers run from 0 to 63, and the index has
// 64 two-byte entries from offset 272. The sample has 30 items, so an index entry of 200 points
// past them.
const Broken kBroken[] = {
    {"short header", [](auto& t, auto&) { t.resize(415); }, TableError::kShort},
    {"short items", [](auto& t, auto&) { t.pop_back(); }, TableError::kShort},
    {"magic", [](auto& t, auto&) { t[5] = 'X'; }, TableError::kMagic},
    {"item count huge", [](auto& t, auto&) { t[79] = 0x7F; }, TableError::kCounts},
    {"block size zero", [](auto& t, auto&) { t[72] = 0; }, TableError::kCounts},
    {"key map past 63", [](auto& t, auto&) { t[80 + 'c'] = 64; }, TableError::kKeyMap},
    {"index decreasing", [](auto& t, auto&) { t[272 + 2 * 30] = 0; }, TableError::kIndex},
    {"index past count", [](auto& t, auto&) { t[272 + 2 * 63] = 200; }, TableError::kIndex},
    {"phrase end past file", [](auto&, auto& p) { p[8] = 200; }, TableError::kPhrases},
    {"phrase start after end", [](auto&, auto& p) { p[4] = 9; }, TableError::kPhrases},
    {"phrase index cut", [](auto&, auto& p) { p.resize(6); }, TableError::kPhrases},
    {"phrase count past index", [](auto& t, auto&) { t[400] = 50; }, TableError::kPhrases},
};

TEST(CodeTableTest, BrokenTablesAreRefusedAtLoad) {
    const FixtureTable f = SampleTable();
    for (const Broken& b : kBroken) {
        // Fresh bytes for each row, otherwise the damage of earlier rows would add up and an
        // earlier check would answer.
        auto tab = f.TabBytes();
        auto phr = f.PhraseBytes();
        b.spoil(tab, phr);
        CodeTable t;
        EXPECT_EQ(ime::ParseCodeTable(tab.data(), tab.size(), phr.data(), phr.size(), &t), b.error)
            << b.name;
    }
}

TEST(CodeTableTest, PhrasesOfABadNumberOrLengthReadAsError) {
    FixtureTable f;
    // The values are phrase numbers: 0 is good, 1 names a text of 20 bytes, which is too long, and
    // 7 lies past the two phrases. The load still succeeds; such phrases are caught only when they
    // are read.
    f.items = {{"a", 0}, {"a", 1}, {"a", 7}};
    f.phrases = {"ok", std::string(20, 'x')};
    const auto tab = f.TabBytes();
    const auto phr = f.PhraseBytes();
    CodeTable t;
    ASSERT_EQ(ime::ParseCodeTable(tab.data(), tab.size(), phr.data(), phr.size(), &t),
              TableError::kOk);
    EXPECT_EQ(t.Phrase(0), "ok");
    EXPECT_EQ(t.Phrase(1), "error");
    EXPECT_EQ(t.Phrase(7), "error");
}

TEST(CodeTableTest, TheBuiltInTableMapsHexadecimalDigits) {
    CodeTable t;
    ime::InitInternalCodeTable(&t);
    // Six bytes, so the zero after the five letters is compared too.
    EXPECT_EQ(memcmp(t.header, "CCEGB", 6), 0);
    EXPECT_EQ(t.keyMap[uint8_t('0')], 0);
    EXPECT_EQ(t.keyMap[uint8_t('f')], 15);
    EXPECT_EQ(t.keyNames[10], 'A');
    EXPECT_EQ(t.itemCount, 0u);
}

// ---- The table list and loading.

class TableListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_ = hOvEtc;
        dir_ = ime_test::TempFolder();
    }
    // The tables go first, then the test's own configuration is unloaded and the global handle put
    // back. The saved configuration is not this fixture's to unload.
    void TearDown() override {
        FreeImeTables();
        if (hOvEtc && hOvEtc != saved_) UnloadEtcFile(hOvEtc);
        hOvEtc = saved_;
        SetImePinyinLanguageForTest(-1);
    }
    // Loads an "imeinfo" section with the given lines as the main configuration.
    void Configure(const std::string& lines) {
        const std::string path = dir_ + "ime.cfg";
        FILE* f = fopen(path.c_str(), "w");
        ASSERT_TRUE(f);
        fprintf(f, "[imeinfo]\n%s", lines.c_str());
        // Closed before the load, as the text may sit in the stream's buffer until then.
        fclose(f);
        // A test may call Configure several times; this drops the configuration of the previous
        // call but keeps the saved one.
        if (hOvEtc && hOvEtc != saved_) UnloadEtcFile(hOvEtc);
        hOvEtc = LoadEtcFile(path.c_str());
        ASSERT_TRUE(hOvEtc);
    }
    int InitAndCapture(std::string* printed) {
        testing::internal::CaptureStdout();
        const int r = InitImeTableList();
        *printed = testing::internal::GetCapturedStdout();
        return r;
    }
    EtcFile* saved_ = nullptr;
    std::string dir_;
};

TEST_F(TableListTest, TheListIsReadFromTheConfiguration) {
    // A result of 1 means success. A count of zero or below is accepted as an empty list, five
    // entries are the limit, and each announced entry has to be there. The tables a and b need not
    // exist: their files are opened only by LoadImeTables.
    struct Case {
        std::string lines;
        int result;
        std::string printed;
    } cases[] = {
        {"imenumber=1\nime0=a\n", 0, "IME: Get imetab file path error!\n"},
        {"imetabpath=/x/\n", 0, "IME: Get imetab imenumber error!\n"},
        {"imetabpath=/x/\nimenumber=0\n", 1, ""},
        {"imetabpath=/x/\nimenumber=-3\n", 1, ""},
        {"imetabpath=/x/\nimenumber=2\nime0=a\n", 0, "IME: Get imetab imeitem error!\n"},
        {"imetabpath=/x/\nimenumber=2\nime0=a\nime1=b\n", 1, ""},
        {"imetabpath=/x/\nimenumber=6\nime0=a\nime1=b\nime2=c\nime3=d\nime4=e\nime5=f\n", 0,
         "IME: imenumber error, imenumber > 5!\n"},
    };
    for (const Case& c : cases) {
        Configure(c.lines);
        std::string printed;
        EXPECT_EQ(InitAndCapture(&printed), c.result) << c.lines;
        EXPECT_EQ(printed, c.printed) << c.lines;
    }
}

TEST_F(TableListTest, OnlyThePinyinLanguageLoadsTheFileTables) {
    SampleTable().WriteFiles(dir_, "py");
    Configure("imetabpath=" + dir_ + "\nimenumber=1\nime0=py\n");
    std::string printed;
    ASSERT_EQ(InitAndCapture(&printed), 1);

    // With another language the load still succeeds, but only slot 0 is filled and the configured
    // table is left alone.
    SetImePinyinLanguageForTest(0);
    EXPECT_EQ(LoadImeTables(), 1);
    EXPECT_TRUE(ImeTableInSlot(0));
    EXPECT_FALSE(ImeTableInSlot(1));

    SetImePinyinLanguageForTest(1);
    testing::internal::CaptureStdout();
    EXPECT_EQ(LoadImeTables(), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "IME: Loading Input Method 0: py\n");
    // Slot 0 is taken, so the configured table number 0 goes to slot 1 and becomes the current
    // one.
    ASSERT_TRUE(ImeTableInSlot(1));
    EXPECT_EQ(CurrentImeTable(), 1);
    char out[64];
    EXPECT_EQ(ImeTranslateKeys("an", out, 63, 0), -1);
    EXPECT_STREQ(out, "\xB0\xB2 ");

    // Freeing the current table makes slot 0 current again.
    FreeImeTable(1);
    EXPECT_EQ(CurrentImeTable(), 0);
    EXPECT_FALSE(ImeTableInSlot(1));
}

TEST_F(TableListTest, ATableWithPhrasesNeedsItsCompanionFiles) {
    // The last argument leaves out the phrase files, while the table itself still counts a phrase.
    SampleTable().WriteFiles(dir_, "py", false);
    Configure("imetabpath=" + dir_ + "\nimenumber=1\nime0=py\n");
    std::string printed;
    ASSERT_EQ(InitAndCapture(&printed), 1);
    SetImePinyinLanguageForTest(1);
    testing::internal::CaptureStdout();
    EXPECT_EQ(LoadImeTables(), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "IME: Loading Input Method 0: py\nLoad Phrase/Assoc File error!\n");
    EXPECT_TRUE(ImeTableInSlot(0));
    EXPECT_FALSE(ImeTableInSlot(1));

    // Written over the same name, so the list read above still holds. Without phrases the table
    // needs no companion files.
    FixtureTable plain;
    plain.items = {{"a", Gb(0xB0, 0xA1)}};
    plain.WriteFiles(dir_, "py", false);
    testing::internal::CaptureStdout();
    EXPECT_EQ(LoadImeTables(), 1);
    // Fetched only to end the capture; the text does not matter here.
    testing::internal::GetCapturedStdout();
}

TEST(GeneratedTableTest, CommonReadingsComeFirstAndPhrasesFollow) {
    const std::string path = std::string(OV_RES_ROOT) + "/imetab/pinyin.tab";
    CodeTable* t = LoadCodeTable(path.c_str());
    ASSERT_TRUE(t);
    // GB2312 has 6763 Chinese characters; the table needs more items than that, as it also holds
    // phrases.
    EXPECT_GT(t->itemCount, 6763u);
    ime::Lookup lookup;
    lookup.SetTable(t);
    char out[256];
    // Only the start of the first page is compared, so candidates after the first may change
    // freely. In "lv" the v stands for ü, as is usual when typing pinyin.
    struct Case {
        const char* typed;
        const char* first; // GB2312
    } cases[] = {
        {"zhong", "\xD6\xD0"},            // 中
        {"de", "\xB5\xC4"},               // 的
        {"guo", "\xB9\xFA"},              // 国
        {"zhongguo", "\xD6\xD0\xB9\xFA"}, // 中国
        {"lv", "\xC2\xC9"},               // 律
    };
    for (const Case& c : cases) {
        lookup.Translate(c.typed, out, 255, 0);
        EXPECT_EQ(std::string(out).substr(0, strlen(c.first)), c.first) << c.typed;
    }
    // The caller owns the table and its open file; the file is closed first, as its handle is lost
    // with the table.
    if (t->assoc) fclose(t->assoc);
    delete t;
}

} // namespace
