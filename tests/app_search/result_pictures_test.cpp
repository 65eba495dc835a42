// The result windows' picture fetch over the test's files and the face
// results' thumbnail geometry with its size codes.
#include <vector>

#include "app/search/result_controls.h"
#include "app/search/result_pictures.h"
#include "base/display_model.h"
#include "support/dialogs_fixture.h"
#include "tests/app_search/test_files.h"

namespace dialogs_test {
namespace {

using search_test::Files;

class ResultPicturesTest : public DialogsTest {
  protected:
    void SetUp() override {
        DialogsTest::SetUp();
        Files().pictures = true;
        Files().blockFrom = -1;
    }
    void TearDown() override {
        set_record_file_source(nullptr);
        Files().pictures = true;
        DialogsTest::TearDown();
    }
};

TEST_F(ResultPicturesTest, AFetchFillsTheBufferOrClearsIt) {
    struct Case {
        const char* name;
        const record_file_source* source; // null: the simulated recorder's
        bool pictures;
        int kind;
        int answer;
        bool wrapped; // the bitmap now shows the buffer
    } const cases[] = {
        {"the recorder has no pictures", nullptr, true, kPictureKindBitmap, -1, false},
        {"a file without picture", &search_test::kTestFiles, false, kPictureKindBuffer, -1, false},
        {"into the buffer only", &search_test::kTestFiles, true, kPictureKindBuffer, 0, false},
        {"wrapped as a bitmap", &search_test::kTestFiles, true, kPictureKindBitmap, 0, true},
    };
    std::vector<uint32_t> buffer(kPictureBytes / 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_record_file_source(c.source);
        Files().pictures = c.pictures;
        std::fill(buffer.begin(), buffer.end(), 0xDEADBEEFu);
        Bitmap bitmap{};
        EXPECT_EQ(searchresult_get_picture(c.kind, 7, buffer.data(), &bitmap), c.answer);
        const uint32_t first =
            c.answer == 0 ? search_test::FramePixel(7, 0, 0, kPictureWidth, kPictureHeight) : 0u;
        EXPECT_EQ(buffer.front(), first);
        EXPECT_EQ(bitmap.bits == reinterpret_cast<uint8_t*>(buffer.data()), c.wrapped);
        if (c.wrapped) EXPECT_EQ(bitmap.width, static_cast<uint32_t>(kPictureWidth));
    }
    EXPECT_EQ(searchresult_get_picture(kPictureKindBuffer, 0, nullptr, nullptr), -1);
}

// The preview lies centred in its frame at the picture's size on a main
// output and smaller on an auxiliary one, both scaled to the output's
// screen; so does every layout rectangle of the window.
TEST(ResultPreview, ThePreviewFollowsTheOutput) {
    const RECT frame{100, 100, 400, 300};
    struct Case {
        int display;
        RECT preview;
    } const cases[] = {
        {2, {130, 112, 370, 288}}, // 240 x 176
        {1, {160, 121, 340, 279}}, // 180 x 132 on 704 x 576, 158 high
    };
    for (const Case& c : cases) {
        const RECT r = result_preview_rect(frame, c.display);
        EXPECT_EQ(r.left, c.preview.left) << c.display;
        EXPECT_EQ(r.top, c.preview.top) << c.display;
        EXPECT_EQ(r.right, c.preview.right) << c.display;
        EXPECT_EQ(r.bottom, c.preview.bottom) << c.display;
    }
}

TEST(FacePictures, CellsRoundUpToSixteenAndNameTheirSize) {
    struct Case {
        int boxW, boxH, cols, rows;
        face_box_geometry cells;
        int code;
    } const cases[] = {
        // 5 x 4 cells of exactly 96 x 96 stay as they are.
        {5 * 96 + 48, 4 * (96 + 24) + 38, 5, 4, {96, 96, 96, 96}, 513},
        {5 * 140 + 48, 4 * (100 + 24) + 38, 5, 4, {140, 100, 144, 112}, 514},
        {5 * 270 + 48, 4 * (170 + 24) + 38, 5, 4, {270, 170, 272, 176}, 518},
        {5 * 100 + 48, 4 * (100 + 24) + 38, 5, 4, {100, 100, 112, 112}, 0},
    };
    for (const Case& c : cases) {
        const face_box_geometry g = face_box_cells(c.boxW, c.boxH, c.cols, c.rows);
        EXPECT_EQ(g.cell_w, c.cells.cell_w);
        EXPECT_EQ(g.cell_h, c.cells.cell_h);
        EXPECT_EQ(g.picture_w, c.cells.picture_w);
        EXPECT_EQ(g.picture_h, c.cells.picture_h);
        EXPECT_EQ(face_picture_code(g.picture_w, g.picture_h), c.code);
    }
}

TEST_F(ResultPicturesTest, FaceBoxesAnswerTheLargePictureOutsideTheirGrid) {
    int w = 0, h = 0, x = -1;
    EXPECT_EQ(draw_face_boxes(MainDisplayIndex, &x, nullptr, nullptr, nullptr, &w, &h, 0),
              kFacePictureLarge);
    EXPECT_EQ(w, kFaceLargeWidth);
    EXPECT_EQ(h, kFaceLargeHeight);
    EXPECT_EQ(x, -1); // untouched outside the grid mode
    // The face result window's box (at 10, 700 x 534, in 5 x 4 cells of
    // 130 x 100): its place and its cells' decode size, the accepted 144 x 112.
    EXPECT_EQ(draw_face_boxes(MainDisplayIndex, &x, nullptr, nullptr, nullptr, &w, &h, 1),
              kFacePicture96x96 + 1);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(w, 144);
    EXPECT_EQ(h, 112);
}

} // namespace
} // namespace dialogs_test
