// The toolkit's configuration paths, handles and look-ups.
#include <sys/stat.h>

#include <string>

#include "base/config.h"
#include "support/etc_fixture.h"

namespace {

using etc_test::WriteFile;

// Makes the fixture's folder the resource root for each test. The root, both paths and both
// handles are globals, so the tear-down resets them all; otherwise one test's files would answer
// the next test's look-ups.
class ConfigTest : public etc_test::PoolsTest {
  protected:
    void SetUp() override {
        etc_test::PoolsTest::SetUp();
        ASSERT_EQ(mkdir(dir_.File("conf").c_str(), 0755), 0);
        SetResourceRoot(dir_.Path().c_str());
    }
    void TearDown() override {
        UnloadConfigs();
        SetResourceRoot(nullptr);
        ETCFILEPATH[0] = '\0';
        AUXSETCFILEPATH[0] = '\0';
        etc_test::PoolsTest::TearDown();
    }
    std::string Main() const { return dir_.File("conf/1024x768.cfg"); }
    std::string Aux() const { return dir_.File("conf/720x576.cfg"); }
};

TEST_F(ConfigTest, RootIsOneSettingWithADefault) {
    // A missing final slash is added, while the root below that already ends in one is kept as it
    // is.
    EXPECT_EQ(std::string(GetResourceRoot()), dir_.Path() + "/");
    SetResourceRoot("/some/where/");
    EXPECT_STREQ(GetResourceRoot(), "/some/where/");
    // Passes the setter the pointer it handed out itself, which must leave the root intact.
    SetResourceRoot(GetResourceRoot());
    EXPECT_STREQ(GetResourceRoot(), "/some/where/");
    SetResourceRoot(nullptr);
    EXPECT_STREQ(GetResourceRoot(), "../guiRes/zaduvRes/");
}

TEST_F(ConfigTest, PathsAreFilledOnlyWhenTheEngineKeyReads) {
    EXPECT_EQ(ResolveConfigPaths(), 0); // no file
    WriteFile(Main(), "[system]\nial_engine=Win\n");
    // The file exists now, but without gal_engine neither path may be filled.
    EXPECT_EQ(ResolveConfigPaths(), 0); // no gal_engine
    EXPECT_STREQ(ETCFILEPATH, "");
    EXPECT_STREQ(AUXSETCFILEPATH, "");

    WriteFile(Main(), "[system]\ngal_engine=a-very-long-engine-name\n");
    ASSERT_EQ(ResolveConfigPaths(), 1);
    EXPECT_EQ(std::string(ETCFILEPATH), Main());
    // The auxiliary file was never written: its path is filled from the main file's key alone. The
    // 23-character engine name also shows that a long value still counts as read.
    EXPECT_EQ(std::string(AUXSETCFILEPATH), Aux());
}

TEST_F(ConfigTest, LookUpsUseTheLoadedFileElseTheFile) {
    WriteFile(Main(), "[system]\ngal_engine=windib\n[mouse]\nmou_scale=0x4\n");
    // win_width stands in two sections; the auxiliary look-up names no section and must take 640
    // from [menuinfo], not 1.
    WriteFile(Aux(), "[menuinfo]\nwin_width=640\n[other]\nwin_width=1\n");
    ASSERT_EQ(ResolveConfigPaths(), 1);

    char buf[16];
    int n = 0;
    ASSERT_EQ(GetOvEtcValue("system", "gal_engine", buf, sizeof buf), ETC_OK);
    EXPECT_STREQ(buf, "windib");
    ASSERT_EQ(GetOvEtcIntValue("mouse", "mou_scale", &n), ETC_OK);
    // The integer reader accepts hexadecimal, so "0x4" gives 4.
    EXPECT_EQ(n, 4);
    EXPECT_EQ(GetOvEtcValue("mouse", "none", buf, sizeof buf), ETC_KEYNOTFOUND);
    // A buffer of length 0 is refused with the file-not-found code although file and key exist.
    EXPECT_EQ(GetOvEtcValue("system", "gal_engine", buf, 0), ETC_FILENOTFOUND);
    ASSERT_EQ(GetAuxOvEtcIntValue("win_width", &n), ETC_OK);
    EXPECT_EQ(n, 640);
    ASSERT_EQ(GetAuxOvEtcValue("win_width", buf, sizeof buf), ETC_OK);
    EXPECT_STREQ(buf, "640");

    ASSERT_TRUE(LoadMainConfig());
    ASSERT_NE(hOvEtc, nullptr);
    EtcFile* loaded = hOvEtc;
    EXPECT_TRUE(LoadMainConfig()); // already loaded: kept
    EXPECT_EQ(hOvEtc, loaded);
    // The loaded copy answers now, not the file.
    WriteFile(Main(), "[system]\ngal_engine=changed\n");
    ASSERT_EQ(GetOvEtcValue("system", "gal_engine", buf, sizeof buf), ETC_OK);
    EXPECT_STREQ(buf, "windib");

    UnloadConfigs();
    EXPECT_EQ(hOvEtc, nullptr);
    EXPECT_EQ(hAuxOvEtc, nullptr);
    // With the handles gone the look-up reads the file again and sees the text written while the
    // copy was loaded.
    ASSERT_EQ(GetOvEtcValue("system", "gal_engine", buf, sizeof buf), ETC_OK);
    EXPECT_STREQ(buf, "changed");
}

TEST_F(ConfigTest, AuxiliaryLookUpsUseTheLoadedHandleToo) {
    WriteFile(Main(), "[system]\ngal_engine=windib\n");
    WriteFile(Aux(), "[menuinfo]\nwin_height=480\n");
    ASSERT_EQ(ResolveConfigPaths(), 1);
    // A null path gives an empty configuration in memory, not a failure.
    hAuxOvEtc = LoadEtcFile(nullptr);
    char v[] = "576";
    // Length 0 turns this call into a store: it puts "576" under a section and key that the new
    // configuration lacks. The file still says 480, so the 576 read below can only come from the
    // handle.
    ASSERT_EQ(GetValueFromEtc(hAuxOvEtc, "menuinfo", "win_height", v, 0), ETC_OK);
    int n = 0;
    ASSERT_EQ(GetAuxOvEtcIntValue("win_height", &n), ETC_OK);
    EXPECT_EQ(n, 576);
}

TEST_F(ConfigTest, MissingMainFileFailsToLoad) {
    WriteFile(Main(), "[system]\ngal_engine=windib\n");
    ASSERT_EQ(ResolveConfigPaths(), 1);
    // Removed only after the paths are resolved, so that the load itself has to fail.
    unlink(Main().c_str());
    EXPECT_FALSE(LoadMainConfig());
    EXPECT_EQ(hOvEtc, nullptr);
}

TEST_F(ConfigTest, TheBuiltResourceTreeResolves) {
    SetResourceRoot(OV_RES_ROOT);
    ASSERT_EQ(ResolveConfigPaths(), 1);
    EXPECT_EQ(std::string(ETCFILEPATH), std::string(OV_RES_ROOT) + "/conf/1024x768.cfg");
    EXPECT_TRUE(LoadMainConfig());
}

TEST_F(ConfigTest, DefaultRootWorksFromTheProgramFolder) {
    // The program runs in build/bin; the tree is build/guiRes/zaduvRes.
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    // The default root is relative, so the working folder decides whether it resolves. OV_RES_ROOT
    // must be a string literal to join with the text after it.
    ASSERT_EQ(chdir(OV_RES_ROOT "/../../bin"), 0);
    SetResourceRoot(nullptr);
    const int resolved = ResolveConfigPaths();
    // Goes back before the result is checked, so a failed expectation does not leave later tests
    // in the wrong folder.
    ASSERT_EQ(chdir(here), 0);
    EXPECT_EQ(resolved, 1);
    EXPECT_STREQ(ETCFILEPATH, "../guiRes/zaduvRes/conf/1024x768.cfg");
    EXPECT_STREQ(AUXSETCFILEPATH, "../guiRes/zaduvRes/conf/720x576.cfg");
}

} // namespace
