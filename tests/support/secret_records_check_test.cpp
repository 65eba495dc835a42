// tools/check_secret_records.py, which the build runs over app/: a record
// that holds a secret kept by value (a local, a member, a copy, a container
// of them) fails; pointers, references, wiped storage, sizes and the model's
// accessors pass.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

const std::string kRoot = std::string(OV_TEST_DATA_DIR) + "/../..";

class SecretRecordsCheckTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/secret_records_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        for (const std::string& f : files_)
            unlink(f.c_str());
        rmdir(dir_.c_str());
    }
    // Runs the check once over a folder of these sources (one file each):
    // what it printed.
    std::string Check(const std::vector<std::string>& sources) {
        for (size_t i = 0; i < sources.size(); ++i) {
            files_.push_back(dir_ + "/case" + std::to_string(i) + ".cpp");
            std::ofstream(files_.back()) << sources[i];
        }
        const std::string command =
            "python3 " + kRoot + "/tools/check_secret_records.py " + dir_ + " 2>&1";
        std::string printed;
        if (FILE* out = popen(command.c_str(), "r")) {
            char buffer[512];
            while (fgets(buffer, sizeof buffer, out))
                printed += buffer;
            pclose(out);
        }
        return printed;
    }
    std::string dir_;
    std::vector<std::string> files_;
};

TEST_F(SecretRecordsCheckTest, PlainCopiesFailWipedStorageAndReferencesPass) {
    struct Case {
        const char* source;
        int status;
    } const cases[] = {
        {"void f() { net_config_record config{}; }\n", 1},
        {"void f(const wan_config* w) { wan_config copy = *w; }\n", 1},
        {"struct s { ftp_config stored; };\n", 1},
        {"user_record users[32];\n", 1},
        {"std::vector<email_config> kept;\n", 1},
        {"void f(platform_config value);\n", 1},
        {"void f() { wiped<net_config_record> config; }\n", 0},
        {"void f(const wan_config* w, wan_config& r) { r = *w; }\n", 0},
        {"int n = sizeof(email_config::password) + sizeof(ftp_config);\n", 0},
        {"auto& r = page.record_as<platform_config>();\n", 0},
        {"const auto* p = static_cast<const snmp_config*>(record);\n", 0},
        {"// a comment naming wan_config copy;\n", 0},
        {"struct layout { sip_config sip; }; // held in wiped storage\n", 0},
    };
    std::vector<std::string> sources;
    for (const Case& c : cases)
        sources.push_back(c.source);
    const std::string printed = Check(sources);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].source);
        const bool reported =
            printed.find("/case" + std::to_string(i) + ".cpp:") != std::string::npos;
        EXPECT_EQ(reported, cases[i].status == 1);
    }
}

} // namespace
