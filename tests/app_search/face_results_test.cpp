// The result windows' model: export selections (duplicates, removal, the
// cap), export content types, item numbering, rounding of scaled values and
// thumbnail decode sizes; the result source a test gives.
#include <gtest/gtest.h>

#include <memory>

#include "app/common/result_paging.h"
#include "app/common/selection_state.h"
#include "app/search/face_results.h"
#include "base/display_model.h"

namespace {

// Only the channel and the times are set, so the rest of the record stays zero. Tests that don't
// check the times use the defaults 100 and 110.
result_item Item(uint16_t channel, int64_t start = 100, int64_t end = 110) {
    result_item r{};
    r.channel = channel;
    r.start = start;
    r.end = end;
    return r;
}

// Value-initialisation by make_unique zeroes the selection, so each test starts with count 0 and
// free entries; the selection lives on the heap instead of the test's stack.
TEST(FaceSelection, AddsOnceIntoTheFirstFreeEntry) {
    auto s = std::make_unique<faceresult_selection>();
    selection_add(*s, 7, Item(3, 1000, 1010));
    selection_add(*s, 9, Item(4));
    selection_add(*s, 7, Item(3)); // a duplicate
    // The index decides what counts as a duplicate. The second add of index 7 carries the default
    // times 100 to 110, so finding 1000 to 1010 below shows that the first record was kept and not
    // overwritten.
    EXPECT_EQ(s->count, 2);
    EXPECT_EQ(s->entries[0].index, 7);
    EXPECT_EQ(s->entries[0].channel, 3);
    EXPECT_EQ(s->entries[0].start, 1000);
    EXPECT_EQ(s->entries[0].end, 1010);
    // A freed entry is the next one used.
    selection_remove(*s, 7);
    EXPECT_EQ(s->count, 1);
    // Removal clears the entry in place: index 9 stays in entry 1 and doesn't move down. Channel 0
    // marks the hole, which the next add fills, so entries aren't in order of choosing after a
    // removal.
    EXPECT_EQ(s->entries[0].channel, 0);
    selection_add(*s, 12, Item(5));
    EXPECT_EQ(s->entries[0].index, 12);
    EXPECT_EQ(s->count, 2);
    // A record without a channel (the recorder's zero record) adds nothing.
    selection_add(*s, 13, Item(0));
    EXPECT_EQ(s->count, 2);
    EXPECT_FALSE(selection_holds(*s, 13));
}

// Removing an index that isn't held must leave the count alone; in an empty selection it must not
// fall below 0.
TEST(FaceSelection, RemovingWhatIsNotChosenKeepsTheCount) {
    struct Case {
        const char* name;
        int chosen;
        int removed;
        int count;
    } const cases[] = {
        {"chosen", 4, 4, 0},
        {"another index", 4, 5, 1},
        {"nothing chosen", -1, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = std::make_unique<faceresult_selection>();
        if (c.chosen >= 0) selection_add(*s, c.chosen, Item(1));
        selection_remove(*s, c.removed);
        EXPECT_EQ(s->count, c.count);
    }
}

TEST(FaceSelection, AFullSelectionStopsAtTheCap) {
    auto s = std::make_unique<faceresult_selection>();
    // Indices 0 to kSelectionMax - 1 fill every entry. The add after the loop uses a new index, so
    // it is refused for want of room and not as a duplicate.
    for (int i = 0; i < kSelectionMax; ++i)
        selection_add(*s, i, Item(1));
    EXPECT_EQ(s->count, kSelectionMax);
    selection_add(*s, kSelectionMax, Item(1));
    EXPECT_EQ(s->count, kSelectionMax);
    EXPECT_FALSE(selection_holds(*s, kSelectionMax));
    EXPECT_TRUE(selection_holds(*s, kSelectionMax - 1));
}

// A box is 1 when checked, 0 when clear and -1 when absent from the page. An absent box counts as
// clear, so 1 with -1 still exports pictures alone, and two absent boxes export nothing.
TEST(FaceResults, ContentTypeFollowsTheBoxes) {
    struct Case {
        int pictures, records, type;
    } const cases[] = {
        {1, 1, kContentBoth},    {1, 0, kContentPictures}, {1, -1, kContentPictures},
        {0, 1, kContentRecords}, {-1, 1, kContentRecords}, {0, 0, kContentNone},
        {-1, -1, kContentNone},  {-1, 0, kContentNone},    {0, -1, kContentNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pictures << "," << c.records);
        EXPECT_EQ(export_content_type(c.pictures, c.records), c.type);
    }
}

// The index is per * (page - 1) + i with pages counted from 1: item 5 of 20 on page 3 is 20 * 2 +
// 5 = 45. An item outside 0 to per - 1 comes back unchanged, as 12 of 12 does on page 2, and page
// 0 adds no offset.
TEST(FaceResults, ItemsNumberAcrossPages) {
    struct Case {
        int i, per, page, index;
    } const cases[] = {
        {5, 20, 3, 45},  {5, 100, 3, 205}, {0, 12, 1, 0},
        {11, 12, 2, 23}, {12, 12, 2, 12}, // off the page
        {-1, 12, 2, -1}, {3, 12, 0, 3},   // a page before the first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.i << " of " << c.per << " on " << c.page);
        EXPECT_EQ(page_item_index(c.i, c.per, c.page), c.index);
    }
}

// There is a previous item when the index is above 0 and a next one when it is below count - 1.
// With 250 results, index 249 has only a previous one; with none, both are off.
TEST(FaceResults, PreviousAndNextFollowTheIndex) {
    struct Case {
        int count, index;
        bool prev, next;
    } const cases[] = {
        {0, 0, false, false}, {1, 0, false, false}, {10, 0, false, true},
        {10, 9, true, false}, {10, 4, true, true},  {250, 249, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << " of " << c.count);
        const prev_next_state s = prev_next_of(c.count, c.index);
        EXPECT_EQ(s.prev, c.prev);
        EXPECT_EQ(s.next, c.next);
    }
}

// 180 * 704 / 1024 is 123.75 and gives 124. The halves matter most: 2.5 must become 3, where
// rounding to the even neighbour would give 2.
TEST(FaceResults, ScalingRoundsHalfUp) {
    struct Case {
        int value;
        double scale;
        int scaled;
    } const cases[] = {
        {180, 1.0, 180}, {180, 704.0 / 1024, 124}, {5, 0.5, 3}, {3, 0.5, 2}, {240, 0.0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scale_rounded(c.value, c.scale), c.scaled) << c.value;
}

// Each side is rounded up to a multiple of 16 and the resulting pair is then checked: 142 x 99
// becomes 144 x 112, which is accepted. A refused pair still returns its rounded sizes, so callers
// must look at accepted. For an auxiliary output the requested size plays no part.
TEST(FaceResults, DecodeSizesTakeOnlyTheAcceptedPairs) {
    struct Case {
        int w, h;
        bool aux;
        int dw, dh;
        bool accepted;
    } const cases[] = {
        {142, 96, false, 144, 96, false},   // 96 stays 96: 144 x 96 is no pair
        {142, 99, false, 144, 112, true},   //
        {160, 112, false, 160, 112, false}, // exact multiples stay
        {176, 160, false, 176, 160, true},  //
        {170, 150, false, 176, 160, true},  //
        {96, 96, false, 96, 96, true},      //
        {271, 170, false, 272, 176, true},  //
        {300, 300, true, 96, 96, true},     // an auxiliary output decodes 96 x 96
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << (c.aux ? " aux" : ""));
        const decode_size d = thumbnail_decode_size(c.w, c.h, c.aux);
        EXPECT_EQ(d.w, c.dw);
        EXPECT_EQ(d.h, c.dh);
        EXPECT_EQ(d.accepted, c.accepted);
    }
}

result_item g_given{};
// Each index from 0 up gets the same record. A negative index fails and leaves out untouched.
int GivenItem(int index, result_item* out) {
    if (index < 0) return -1;
    *out = g_given;
    return 0;
}
constexpr face_result_source kGiven{GivenItem};

TEST(FaceResults, RecordsComeFromTheSourceInUse) {
    // Starting from channel 9 shows that the failed call itself clears the record.
    result_item r = Item(9);
    // The recorder answers no record, zeroed.
    EXPECT_EQ(face_result_item(3, &r), -1);
    EXPECT_EQ(r.channel, 0);
    g_given = Item(6, 50, 60);
    set_face_result_source(&kGiven);
    EXPECT_EQ(face_result_item(3, &r), 0);
    EXPECT_EQ(r.channel, 6);
    EXPECT_EQ(r.end, 60);
    // A null source puts the recorder's own back, so the same call fails again.
    set_face_result_source(nullptr);
    EXPECT_EQ(face_result_item(3, &r), -1);
}

// Results of a search of the given kind and count on the main display,
// each record on channel index % 4 + 1 from 1000 + index seconds.
class FacePagesTest : public testing::Test {
  protected:
    void SetUp() override { set_face_result_source(&kNumbered); }
    // The source, the selections, the search state and the page numbers are global and outlive the
    // test, so they are put back for whichever test runs next.
    void TearDown() override {
        set_face_result_source(nullptr);
        faceresult_exports() = faceresult_export_state{};
        search_state_of(MainDisplayIndex).event_count = 0;
        search_kind_of(MainDisplayIndex) = 0;
        searchresult_reset_kind(kFaceGraphResultKind);
        searchresult_reset_kind(kFaceListResultKind);
    }
    // No window is opened here, so the page counts a window would need are set by hand. The two
    // tabs hold different numbers of items per page, so the same results give each its own count.
    static void Results(int kind, int count) {
        search_kind_of(MainDisplayIndex) = kind;
        search_state_of(MainDisplayIndex).event_count = count;
        for (int k : {kFaceGraphResultKind, kFaceListResultKind}) {
            searchresult_set_page_count(
                k, result_page_count(count, k == kFaceListResultKind
                                                ? kListPageRows
                                                : faceresult_cells(MainDisplayIndex)));
        }
    }
    // There is no upper bound here: index 250 would get channel 3. When an item past the results
    // isn't chosen, the search's count must have stopped it, not an empty record.
    static int Numbered(int index, result_item* out) {
        out->channel = static_cast<uint16_t>(index % 4 + 1);
        out->start = 1000 + index;
        out->end = 1010 + index;
        return 0;
    }
    static constexpr face_result_source kNumbered{Numbered};
    static const faceresult_selection& Chosen(int t) { return faceresult_exports().selections[t]; }
};

TEST_F(FacePagesTest, PagesNumberTheirItemsFromTheirCurrentPage) {
    Results(kSearchKindFaces, 250);
    const int cells = faceresult_cells(MainDisplayIndex);
    searchresult_set_page(kFaceGraphResultKind, 3);
    searchresult_set_page(kFaceListResultKind, 3);
    // Tab 0 pages by the display's cell count, so the expected value is computed from it. Tab 1
    // has 100 rows, giving 2 * 100 + 5 = 205 on page 3.
    EXPECT_EQ(faceresult_item_index(0, 5), 5 + 2 * cells);
    EXPECT_EQ(faceresult_item_index(1, 5), 205);
    EXPECT_EQ(faceresult_item_index(1, 100), 100); // off the page
    EXPECT_EQ(faceresult_item_index(2, 5), 5);     // no such page
}

TEST_F(FacePagesTest, ItemsPastTheResultsOrOtherKindsChooseNothing) {
    struct Case {
        const char* name;
        int kind, count, page, item;
        int chosen;
    } const cases[] = {
        {"face", kSearchKindFaces, 250, 3, 49, 1},
        {"past the last result", kSearchKindFaces, 250, 3, 50, 0},
        {"plate", kSearchKindPlates, 7, 1, 6, 1},
        {"behaviour", kSearchKindBehaviour, 7, 1, 0, 1},
        {"second face kind", kSearchKindFaces2, 7, 1, 0, 1},
        {"no results", kSearchKindFaces, 0, 1, 0, 0},
        {"picture search: no channel", kSearchKindPictures, 7, 1, 0, 0},
    };
    // Item 49 on page 3 is index 249, the last of 250, and item 50 is one too far. The picture
    // search is refused for its kind, since the source would give its index 0 channel 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        faceresult_exports() = faceresult_export_state{};
        Results(c.kind, c.count);
        searchresult_set_page(kFaceListResultKind, c.page);
        faceresult_select_for_export(1, MainDisplayIndex, c.item, 1);
        faceresult_select_for_export(1, MainDisplayIndex, c.item, 1); // once only
        EXPECT_EQ(Chosen(1).count, c.chosen);
        if (c.chosen) {
            const int index = 100 * (c.page - 1) + c.item;
            EXPECT_EQ(Chosen(1).entries[0].index, index);
            EXPECT_EQ(Chosen(1).entries[0].channel, index % 4 + 1);
            EXPECT_EQ(Chosen(1).entries[0].start, 1000 + index);
        }
        // Choosing in the list tab must not reach the picture tab's selection.
        EXPECT_EQ(Chosen(0).count, 0);
        faceresult_select_for_export(1, MainDisplayIndex, c.item, 0);
        EXPECT_EQ(Chosen(1).count, 0);
    }
}

TEST_F(FacePagesTest, TheExportTakesACopyOfTheStartingPagesSelection) {
    Results(kSearchKindFaces, 20);
    faceresult_select_for_export(0, MainDisplayIndex, 2, 1);
    faceresult_select_for_export(1, MainDisplayIndex, 3, 1);
    faceresult_select_for_export(1, MainDisplayIndex, 4, 1);
    auto copy = std::make_unique<faceresult_selection>();
    // Both rounds reuse one buffer, so a count of 2 in the second, not 3, shows that the copy
    // replaces what was there.
    for (int page : {0, 1}) {
        faceresult_exports().page = page;
        EXPECT_EQ(faceresult_copy_selection(copy.get()), 0);
        EXPECT_EQ(copy->count, page == 0 ? 1 : 2);
        // A null target is accepted and reports success, while a page that is neither tab fails
        // with -1 below.
        EXPECT_EQ(faceresult_copy_selection(nullptr), 0);
    }
    faceresult_exports().page = 2;
    EXPECT_EQ(faceresult_copy_selection(copy.get()), -1);
}

} // namespace
