// The keeping recorder: seeded records, kept writes, failing reads and
// writes, and the stubs answering as before once it stops.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "sim/kept_records.h"

namespace {

class KeptRecordsTest : public ::testing::Test {
  protected:
    void SetUp() override { sim_keep_records(1); }
    void TearDown() override { sim_keep_records(0); }
};

TEST_F(KeptRecordsTest, SeedsAreNonZeroAndDifferPerKindAndInstance) {
    std::set<std::vector<uint8_t>> seen;
    for (int kind = 0; kind < SIM_KEPT_KIND_COUNT; ++kind) {
        const sim_kept_record_info* info = sim_kept_info(kind);
        ASSERT_NE(info, nullptr);
        ASSERT_GT(info->size, 0u);
        std::set<int> instances{0, static_cast<int>(info->instances) - 1};
        for (int instance : instances) {
            const uint8_t* kept = sim_kept_record(kind, instance);
            ASSERT_NE(kept, nullptr) << info->name;
            std::vector<uint8_t> seed(info->size);
            sim_kept_seed(kind, instance, seed.data());
            EXPECT_EQ(std::memcmp(kept, seed.data(), seed.size()), 0) << info->name;
            for (uint8_t b : seed)
                ASSERT_NE(b, 0) << info->name;
            // The first bytes tell kinds and instances apart.
            std::vector<uint8_t> head(seed.begin(),
                                      seed.begin() + std::min<size_t>(8, seed.size()));
            head.push_back(static_cast<uint8_t>(kind));
            EXPECT_TRUE(seen.insert(head).second);
        }
    }
    EXPECT_EQ(sim_kept_record(SIM_KEPT_KIND_COUNT, 0), nullptr);
    EXPECT_EQ(sim_kept_record(SIM_KEPT_EMAIL, 1), nullptr);
}

TEST_F(KeptRecordsTest, ReadsAnswerWhatWritesLeft) {
    email_config read{};
    ASSERT_EQ(sim_get_email_config(&read), 0);
    std::vector<uint8_t> seed(sizeof read);
    sim_kept_seed(SIM_KEPT_EMAIL, 0, seed.data());
    EXPECT_EQ(std::memcmp(&read, seed.data(), sizeof read), 0);

    std::strcpy(read.server, "mail.example");
    ASSERT_EQ(sim_set_email_config(&read), 0);
    email_config again{};
    ASSERT_EQ(sim_get_email_config(&again), 0);
    EXPECT_STREQ(again.server, "mail.example");
    EXPECT_EQ(sim_kept_writes(SIM_KEPT_EMAIL, 0), 1u);
    EXPECT_EQ(sim_kept_reads(SIM_KEPT_EMAIL, 0), 2u);

    // Per instance: the second FTP server keeps its own.
    ftp_config second{};
    ASSERT_EQ(sim_get_ftp_config(1, &second), 0);
    second.port = 2121;
    ASSERT_EQ(sim_set_ftp_config(1, &second), 0);
    ftp_config first{};
    ASSERT_EQ(sim_get_ftp_config(0, &first), 0);
    EXPECT_NE(first.port, 2121);
}

TEST_F(KeptRecordsTest, FailingReadsAndWritesKeepNothing) {
    sim_kept_fail_reads(1);
    snmp_config read;
    std::memset(&read, 0xAB, sizeof read);
    EXPECT_EQ(sim_get_snmp_config(&read), -1);
    EXPECT_EQ(read.read_community[0], 0);
    sim_kept_fail_reads(0);

    sim_kept_fail_writes(1);
    snmp_config written{};
    EXPECT_EQ(sim_set_snmp_config(&written), -1);
    std::vector<uint8_t> seed(sizeof written);
    sim_kept_seed(SIM_KEPT_SNMP, 0, seed.data());
    EXPECT_EQ(std::memcmp(sim_kept_record(SIM_KEPT_SNMP, 0), seed.data(), seed.size()), 0);
    EXPECT_EQ(sim_kept_write_count(), 1u);
}

TEST(KeptRecordsOffTest, StubsAnswerAsTheSimulatedRecorder) {
    ASSERT_EQ(sim_keeping_records(), 0);
    email_config read{};
    EXPECT_EQ(sim_get_email_config(&read), 0);
    EXPECT_EQ(read.server[0], 0);
    EXPECT_EQ(sim_set_email_config(&read), -1);
    size_t size = 1;
    EXPECT_EQ(sim_kept_store(&size), nullptr);
    EXPECT_EQ(size, 0u);
}

} // namespace
