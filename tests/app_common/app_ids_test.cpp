// The build's check that no two private messages clash: planted tables show
// what it refuses and what it lets through.
#include <gtest/gtest.h>

#include "app/common/app_ids.h"

namespace {

using R = app_receiver;

TEST(AppIdsTest, MessageCheckRefusesAPlantedDuplicate) {
    constexpr app_message distinct[] = {{2057, R::menu_frame}, {2063, R::searching_window}};
    constexpr app_message sameWindow[] = {{2070, R::playback_window}, {2070, R::playback_window}};
    constexpr app_message twoWindows[] = {{2076, R::live_view}, {2076, R::face_view}};
    constexpr app_message anyWindow[] = {{298, R::live_view}, {298, R::any_window}};
    static_assert(app_messages_distinct(distinct));
    static_assert(!app_messages_distinct(sameWindow));
    static_assert(app_messages_distinct(twoWindows));
    static_assert(!app_messages_distinct(anyWindow));
    // The table the build checks, with one of its rows planted again.
    app_message planted[std::size(kAppMessages) + 1] = {};
    std::copy(std::begin(kAppMessages), std::end(kAppMessages), planted);
    planted[std::size(kAppMessages)] = kAppMessages[3];
    EXPECT_TRUE(app_messages_distinct(kAppMessages));
    EXPECT_FALSE(app_messages_distinct(planted));
}

} // namespace
