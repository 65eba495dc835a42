// The result windows' model: export selections (duplicates, removal, the
// cap), export content types, item numbering, rounding of scaled values and
// thumbnail decode sizes; the result source a test gives.
#include <gtest/gtest.h>

#include <memory>

#include "app/search/face_results.h"

namespace {

result_item Item(uint16_t channel, int64_t start = 100, int64_t end = 110) {
    result_item r{};
    r.channel = channel;
    r.start = start;
    r.end = end;
    return r;
}

TEST(FaceSelection, AddsOnceIntoTheFirstFreeEntry) {
    auto s = std::make_unique<faceresult_selection>();
    selection_add(*s, 7, Item(3, 1000, 1010));
    selection_add(*s, 9, Item(4));
    selection_add(*s, 7, Item(3)); // a duplicate
    EXPECT_EQ(s->count, 2);
    EXPECT_EQ(s->entries[0].index, 7);
    EXPECT_EQ(s->entries[0].channel, 3);
    EXPECT_EQ(s->entries[0].start, 1000);
    EXPECT_EQ(s->entries[0].end, 1010);
    // A freed entry is the next one used.
    selection_remove(*s, 7);
    EXPECT_EQ(s->count, 1);
    EXPECT_EQ(s->entries[0].channel, 0);
    selection_add(*s, 12, Item(5));
    EXPECT_EQ(s->entries[0].index, 12);
    EXPECT_EQ(s->count, 2);
    // A record without a channel (the recorder's zero record) adds nothing.
    selection_add(*s, 13, Item(0));
    EXPECT_EQ(s->count, 2);
    EXPECT_FALSE(selection_holds(*s, 13));
}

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
    for (int i = 0; i < kSelectionMax; ++i)
        selection_add(*s, i, Item(1));
    EXPECT_EQ(s->count, kSelectionMax);
    selection_add(*s, kSelectionMax, Item(1));
    EXPECT_EQ(s->count, kSelectionMax);
    EXPECT_FALSE(selection_holds(*s, kSelectionMax));
    EXPECT_TRUE(selection_holds(*s, kSelectionMax - 1));
}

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
int GivenItem(int index, result_item* out) {
    if (index < 0) return -1;
    *out = g_given;
    return 0;
}
constexpr face_result_source kGiven{GivenItem};

TEST(FaceResults, RecordsComeFromTheSourceInUse) {
    result_item r = Item(9);
    // The recorder answers no record, zeroed.
    EXPECT_EQ(face_result_item(3, &r), -1);
    EXPECT_EQ(r.channel, 0);
    g_given = Item(6, 50, 60);
    set_face_result_source(&kGiven);
    EXPECT_EQ(face_result_item(3, &r), 0);
    EXPECT_EQ(r.channel, 6);
    EXPECT_EQ(r.end, 60);
    set_face_result_source(nullptr);
    EXPECT_EQ(face_result_item(3, &r), -1);
}

} // namespace
