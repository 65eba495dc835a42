// The real program reads its configuration file once: a start and a login
// open conf/1024x768.cfg one time, and every later look-up reads the
// configuration it loaded.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <string>

#include "tests/app_core/tree_program_xvfb.h"

namespace {

using nvrsim_test::DamagedTree;
using nvrsim_test::TreeProgramXvfb;
using xvfb_test::Screenshot;

// Opens of the watched file reported so far. The watch reports the closes
// too: alike events that follow each other unread are reported once, and an
// open and a close are never alike.
int OpensSeen(int watch) {
    int opens = 0;
    alignas(inotify_event) char buf[4096];
    for (ssize_t n; (n = read(watch, buf, sizeof buf)) > 0;) {
        for (char* p = buf; p < buf + n;) {
            const auto* ev = reinterpret_cast<const inotify_event*>(p);
            opens += (ev->mask & IN_OPEN) != 0;
            p += sizeof(inotify_event) + ev->len;
        }
    }
    return opens;
}

TEST(NvrsimConfigurationReads, AStartAndALoginOpenTheConfigurationOnce) {
    TreeProgramXvfb p;
    if (const std::string why = p.Unavailable(); !why.empty()) GTEST_SKIP() << why;
    const std::string password = "Cf9#Once";
    DamagedTree tree("config-reads");
    // The tree's configuration is a file of its own from here on.
    ASSERT_NO_FATAL_FAILURE(TreeProgramXvfb::Prepare(tree, password));
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, tree.File("conf/1024x768.cfg").c_str(),
                                IN_OPEN | IN_CLOSE_NOWRITE),
              0);

    ASSERT_TRUE(p.Start(tree, "config_reads"));
    Screenshot dialog, menu;
    ASSERT_TRUE(p.OpenLogin(&dialog));
    ASSERT_EQ(p.Type(password), 0);
    ASSERT_EQ(p.Keys("Return"), 0);
    // The main menu reaches below where the dialog was.
    ASSERT_TRUE(p.WaitFor(p.live, RECT{120, 560, 900, 620}, false, 5000, &menu))
        << "no main menu after the login";
    EXPECT_EQ(OpensSeen(watch), 1);
    close(watch);
}

} // namespace
