// The advanced record page, opened through the record frame: the overwrite
// warning, the disk rows by the recorder's eSATA and miniSAS disks, the
// usage of each disk carried to the recorder, a cloning disk that cannot
// record, the encryption rows for the administrator on recorders that
// offer them, the audio tab with the reasons of a refused save, and how it
// looks.
#include "app/record/advrecordset_page.h"

#include "app/common/layout.h"
#include "encode_double.h"
#include "encode_fixture.h"
#include "support/save_failed_text.h"

namespace record_test {
namespace {

constexpr int kAudioTab = 1;

class AdvrecordsetTest : public RecordPageTest {
  protected:
    // The simulated model with its disks and encryption byte changed.
    void UseDisks(int esata, int minisas, int encryption = 0) {
        custom_ = *saved_;
        custom_.esata_ports = static_cast<uint8_t>(esata);
        const auto n = static_cast<uint16_t>(minisas);
        std::memcpy(reinterpret_cast<uint8_t*>(&custom_) + 62, &n, sizeof n);
        custom_.record_port_kind = static_cast<uint8_t>(encryption);
        g_dev_ability = &custom_;
    }
    void WithRecordTab(const std::function<void(settings_page&)>& body) {
        WithPage(kAdvancedEntry, body);
    }
    static std::string Label(HWND page, intptr_t id) { return Text(page, id + 256); }
};

TEST_F(AdvrecordsetTest, OnTheSimulatedRecorder) {
    WithRecordTab([&](settings_page& s) {
        EXPECT_FALSE(Checked(s.page, kAdvOverwriteId));
        EXPECT_TRUE(Visible(s.page, kAdvWarnId));
        // One eSATA disk: its row and its usage; no encryption rows.
        EXPECT_EQ(Items(s.page, kAdvDiskId), (std::vector<int>{0}));
        EXPECT_EQ(Label(s.page, kAdvDiskId), find_caption(kAdvrecordsetSection, "sata_esata"));
        EXPECT_EQ(Items(s.page, kAdvUsageId), (std::vector<int>{0, 1}));
        EXPECT_FALSE(IsWindow(GetDlgItem(s.page, kAdvEncryptId)));
        EXPECT_EQ(TabCount(s), 2);
        Click(s.page, kAdvOverwriteId);
        EXPECT_FALSE(Visible(s.page, kAdvWarnId));
        EXPECT_EQ(BoxOf([&] { Command(s, kPageApplyId); }), ov_test::SaveFailedText(-1));
        EXPECT_TRUE(Enabled(s.page, kPageApplyId));
    });
}

TEST_F(AdvrecordsetTest, DiskRowsByTheRecordersDisks) {
    struct Case {
        int esata, minisas;
        const char* key; // the disk row's; null: no disk rows
        std::vector<int> items;
    };
    const Case cases[] = {
        {1, 0, "sata_esata", {0}},
        {0, 2, "sata_minisas", {0, 1}},
        {2, 1, "sata", {0, 1, 2}},
        {0, 0, nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.esata) + " eSATA, " + std::to_string(c.minisas) + " miniSAS");
        UseDisks(c.esata, c.minisas);
        EncodeDouble d;
        WithRecordTab([&](settings_page& s) {
            EXPECT_EQ(IsWindow(GetDlgItem(s.page, kAdvDiskId)) != 0, c.key != nullptr);
            if (c.key) {
                EXPECT_EQ(Label(s.page, kAdvDiskId), find_caption(kAdvrecordsetSection, c.key));
                EXPECT_EQ(Items(s.page, kAdvDiskId), c.items);
                EXPECT_EQ(ItemText(s.page, kAdvDiskId, static_cast<int>(c.items.size()) - 1),
                          std::string(find_caption("disk_base", c.minisas ? "disk_type_minisas"
                                                                          : "disk_type_esata")) +
                              std::to_string(c.minisas ? c.minisas : c.esata));
            }
            // The warning moves up by the rows left out (disks, encryption).
            const ControlResource* warn = layout_record(kAdvrecordsetSection, "warn");
            int shift = layout_record(kAdvrecordsetSection, "aes_enable")->h +
                        layout_record(kAdvrecordsetSection, "aes_passwd")->h;
            if (!c.key)
                shift += layout_record(kAdvrecordsetSection, "sata_esata")->h +
                         layout_record(kAdvrecordsetSection, "usage")->h;
            RECT rc{};
            GetWindowRect(GetDlgItem(s.page, kAdvWarnId), &rc);
            EXPECT_EQ(rc.top, warn->y - shift);
        });
    }
}

// Each disk's usage goes back where it was read; the overwrite flag too.
TEST_F(AdvrecordsetTest, OverwriteAndUsageGoToTheRecorderAndBack) {
    UseDisks(1, 1);
    EncodeDouble d;
    d.overwrite.usage[0] = kUsageRecord;
    d.overwrite.tail[100] = 0x77; // carried
    WithRecordTab([&](settings_page& s) {
        EXPECT_EQ(Value(s.page, kAdvUsageId), kUsageRecord);
        Choose(s, kAdvDiskId, 1); // the miniSAS disk, after the eSATA one
        EXPECT_EQ(Value(s.page, kAdvUsageId), kUsageBackup);
        Choose(s, kAdvUsageId, kUsageRecord);
        Choose(s, kAdvDiskId, 0);
        Choose(s, kAdvUsageId, kUsageBackup);
        Click(s.page, kAdvOverwriteId);
        Command(s, kPageApplyId);
        EXPECT_FALSE(Enabled(s.page, kPageApplyId));
    });
    EXPECT_EQ(d.overwrite.overwrite, 1);
    EXPECT_EQ(d.overwrite.usage[0], kUsageBackup);
    EXPECT_EQ(d.overwrite.usage[1], kUsageRecord);
    EXPECT_EQ(d.overwrite.tail[100], 0x77);
    WithRecordTab([&](settings_page& s) {
        EXPECT_TRUE(Checked(s.page, kAdvOverwriteId));
        EXPECT_FALSE(Visible(s.page, kAdvWarnId));
        Choose(s, kAdvDiskId, 1);
        EXPECT_EQ(Value(s.page, kAdvUsageId), kUsageRecord);
    });
}

TEST_F(AdvrecordsetTest, ACloningDiskCannotRecord) {
    UseDisks(2, 0);
    EncodeDouble d;
    d.clone.disk = 2;
    WithRecordTab([&](settings_page& s) {
        Choose(s, kAdvDiskId, 1);
        EXPECT_EQ(BoxOf([&] { Choose(s, kAdvUsageId, kUsageRecord); }),
                  find_caption(kAdvrecordsetSection, "esatafun_cloning"));
        EXPECT_EQ(Value(s.page, kAdvUsageId), kUsageBackup);
        EXPECT_FALSE(Enabled(s.page, kPageApplyId));
        Choose(s, kAdvDiskId, 0); // not the cloning disk
        EXPECT_EQ(BoxOf([&] { Choose(s, kAdvUsageId, kUsageRecord); }), "");
        EXPECT_TRUE(Enabled(s.page, kPageApplyId));
    });
}

// The key is shown masked and written back as it was read; the rows are
// the administrator's only.
TEST_F(AdvrecordsetTest, EncryptionRowsForTheAdministrator) {
    UseDisks(1, 0, 1);
    EncodeDouble d;
    d.encryption.enable = 1;
    std::strcpy(d.encryption.key, "s3cret");
    d.encryption.key_length = 6;
    WithRecordTab([&](settings_page& s) {
        EXPECT_TRUE(Checked(s.page, kAdvEncryptId));
        EXPECT_EQ(Text(s.page, kAdvKeyId), "******");
        Click(s.page, kAdvEncryptId);
        Command(s, kPageApplyId);
    });
    EXPECT_EQ(d.writes, (std::vector<std::string>{"encryption", "overwrite"}));
    EXPECT_EQ(d.encryption.enable, 0);
    EXPECT_STREQ(d.encryption.key, "s3cret");
    EXPECT_EQ(d.encryption.key_length, 6);
    LogIn(kRightLocalParameters);
    d.writes.clear();
    WithRecordTab([&](settings_page& s) {
        EXPECT_FALSE(IsWindow(GetDlgItem(s.page, kAdvEncryptId)));
        Click(s.page, kAdvOverwriteId);
        Command(s, kPageApplyId);
    });
    EXPECT_EQ(d.writes, std::vector<std::string>{"overwrite"});
}

// A key that fills its 33 bytes goes back whole.
TEST_F(AdvrecordsetTest, AThirtyThreeByteKeyIsWrittenBackWhole) {
    UseDisks(1, 0, 1);
    EncodeDouble d;
    const std::string key(sizeof d.encryption.key, 'k');
    std::memcpy(d.encryption.key, key.data(), key.size());
    d.encryption.key_length = static_cast<uint8_t>(key.size());
    WithRecordTab([&](settings_page& s) {
        EXPECT_EQ(Text(s.page, kAdvKeyId), std::string(key.size(), '*'));
        Click(s.page, kAdvEncryptId);
        Command(s, kPageApplyId);
    });
    EXPECT_EQ(std::string(d.encryption.key, sizeof d.encryption.key), key);
    EXPECT_EQ(d.encryption.key_length, key.size());
}

// Apply lays only what the user changed over the records as the recorder
// holds them now: what another writer changed since the page opened stays,
// a switch held as another non-zero value goes back as it is, and the
// encryption record is written only when its switch was changed.
TEST_F(AdvrecordsetTest, AnApplyWritesOnlyWhatTheUserChanged) {
    const struct {
        const char* name;
        intptr_t click;
        std::vector<std::string> writes;
        uint8_t overwrite, encrypt; // after the Apply
    } cases[] = {
        {"overwrite", kAdvOverwriteId, {"overwrite"}, 0, 7},
        {"encryption", kAdvEncryptId, {"encryption", "overwrite"}, 9, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UseDisks(1, 0, 1);
        EncodeDouble d;
        d.overwrite.overwrite = 9;
        d.encryption.enable = 7;
        std::strcpy(d.encryption.key, "first");
        WithRecordTab([&](settings_page& s) {
            EXPECT_TRUE(Checked(s.page, kAdvOverwriteId));
            EXPECT_TRUE(Checked(s.page, kAdvEncryptId));
            // Another writer, after the page read the records.
            d.overwrite.tail[5] = 0x42;
            std::strcpy(d.encryption.key, "other");
            Click(s.page, c.click);
            Command(s, kPageApplyId);
            EXPECT_FALSE(Enabled(s.page, kPageApplyId));
        });
        EXPECT_EQ(d.writes, c.writes);
        EXPECT_EQ(d.overwrite.overwrite, c.overwrite);
        EXPECT_EQ(d.encryption.enable, c.encrypt);
        EXPECT_EQ(d.overwrite.tail[5], 0x42);
        EXPECT_STREQ(d.encryption.key, "other");
    }
}

// A refused encryption record is told, though the overwrite record was
// taken, and Apply stays for another try.
TEST_F(AdvrecordsetTest, ARefusedEncryptionIsTold) {
    UseDisks(1, 0, 1);
    EncodeDouble d;
    d.encryption_result = -5;
    WithRecordTab([&](settings_page& s) {
        Click(s.page, kAdvEncryptId);
        EXPECT_EQ(BoxOf([&] { Command(s, kPageApplyId); }),
                  Format("commons", "savefailed_code", -5));
        EXPECT_TRUE(Enabled(s.page, kPageApplyId));
    });
    EXPECT_EQ(d.writes, (std::vector<std::string>{"encryption", "overwrite"}));
    EXPECT_EQ(d.encryption.enable, 0);
}

TEST_F(AdvrecordsetTest, ASilentResultKeepsApplyWithoutABox) {
    EncodeDouble d;
    d.overwrite_result = 0x200226;
    WithRecordTab([&](settings_page& s) {
        Click(s.page, kAdvOverwriteId);
        EXPECT_EQ(BoxOf([&] { Command(s, kPageApplyId); }), "");
        EXPECT_TRUE(Enabled(s.page, kPageApplyId));
    });
}

TEST_F(AdvrecordsetTest, TheAudioTabAndTheReasonsOfARefusal) {
    const std::string head = find_caption(kAdvrecordsetSection, "audio_failed");
    const std::string exist = find_caption(kAdvrecordsetSection, "status_exist");
    const std::string audio = find_caption(kAdvrecordsetSection, "status_audiorecord");
    const std::string type = find_caption(kAdvrecordsetSection, "status_streamtype");
    const struct {
        int code;
        std::string box;
    } cases[] = {
        {5, head + "\n1. " + exist + "\n2. " + type},
        {2, head + "\n1. " + audio},
        // The record tab's silent code is a refusal of bits 0x2 and 0x4 here.
        {0x200226, head + "\n1. " + audio + "\n2. " + type},
        {-1, find_caption("commons", "savefailed")},
        {0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EncodeDouble d;
        d.audio.channel = 3;
        d.audio_result = c.code;
        WithRecordTab([&](settings_page& record) {
            settings_page* s = Tab(record, kAudioTab);
            ASSERT_NE(s, nullptr);
            EXPECT_FALSE(Checked(s->page, kAdvAudioEnableId));
            EXPECT_FALSE(Enabled(s->page, kAdvAudioChannelId));
            EXPECT_EQ(Value(s->page, kAdvAudioChannelId), 3);
            Click(s->page, kAdvAudioEnableId);
            EXPECT_TRUE(Enabled(s->page, kAdvAudioChannelId));
            Choose(*s, kAdvAudioChannelId, 2);
            EXPECT_EQ(BoxOf([&] { Command(*s, kPageApplyId); }), c.box);
            EXPECT_EQ(Enabled(s->page, kPageApplyId), c.code != 0);
        });
        if (c.code == 0) {
            EXPECT_EQ(d.audio.enable, 1u);
            EXPECT_EQ(d.audio.channel, 2u);
        }
    }
}

TEST_F(AdvrecordsetTest, LooksLikeARecorderAdvancedPageInBothLanguages) {
    EncodeDouble d;
    d.audio.channel = 2;
    for (const auto& [language, suffix] : {std::pair{1, "en"}, std::pair{2, "zh"}}) {
        SCOPED_TRACE(suffix);
        DropLiveView();
        RestartIn(language);
        live_ = MakeHost(RECT{0, 0, 1024, 768});
        LogIn(frames_test::kAdmin);
        ov_test::RgbImage record, audio;
        WithRecordTab([&](settings_page& s) {
            ov_test::PaintPage(s.window);
            record = ov_test::PagePicture(s.window);
            ASSERT_NE(Tab(s, kAudioTab), nullptr);
            ov_test::PaintPage(s.window);
            // The tab switch's own repaints run before the screen is read.
            Pump();
            audio = ov_test::PagePicture(s.window);
        });
        ov_test::ExpectMatchesGolden(std::string("advrecordset_record_") + suffix, record);
        ov_test::ExpectMatchesGolden(std::string("advrecordset_audio_") + suffix, audio);
    }
}

} // namespace
} // namespace record_test
