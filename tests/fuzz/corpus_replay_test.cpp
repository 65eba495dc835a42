// The fuzz seeds (and any input a fuzz run once failed on, kept beside them)
// replayed through the decoders and the icon reader under the sanitizers of
// the test build: every seed decodes, and every cut-off and every corrupted
// byte of it fails cleanly.
#include <gtest/gtest.h>

#include <dirent.h>

#include <cstdio>
#include <string>
#include <vector>

#include "fuzz/decode_icon.h"
#include "fuzz/decode_image.h"

namespace {

using Bytes = std::vector<uint8_t>;

struct Seed {
    std::string name;
    Bytes data;
};

std::vector<Seed> SeedsOf(const std::string& kind) {
    std::vector<Seed> seeds;
    const std::string dir = std::string(OV_TEST_DATA_DIR) + "/fuzz/" + kind;
    DIR* d = opendir(dir.c_str());
    if (!d) return seeds;
    while (dirent* e = readdir(d)) {
        if (e->d_name[0] == '.') continue;
        Seed s{e->d_name, {}};
        if (FILE* f = fopen((dir + "/" + e->d_name).c_str(), "rb")) {
            int c;
            while ((c = fgetc(f)) != EOF)
                s.data.push_back(uint8_t(c));
            fclose(f);
        }
        seeds.push_back(std::move(s));
    }
    closedir(d);
    return seeds;
}

// A decoder run: whether the data decoded.
using Decode = bool (*)(const uint8_t* data, size_t size);

template <const char* extension> bool DecodeImage(const uint8_t* data, size_t size) {
    return DecodeImageForFuzz(extension, data, size) == 0;
}
constexpr char kBmp[] = "bmp";
constexpr char kPng[] = "png";
constexpr char kJpg[] = "jpg";
constexpr char kGif[] = "gif";

struct Kind {
    const char* folder;
    Decode decode;
};

class CorpusReplay : public ::testing::TestWithParam<Kind> {};

TEST_P(CorpusReplay, SeedsDecodeAndTheirDamagedFormsFailCleanly) {
    const Kind k = GetParam();
    const std::vector<Seed> seeds = SeedsOf(k.folder);
    ASSERT_FALSE(seeds.empty());
    for (const Seed& s : seeds) {
        // Kept failure cases are named "crash-*": they only have to end cleanly.
        if (s.name.rfind("crash-", 0) != 0) {
            EXPECT_TRUE(k.decode(s.data.data(), s.data.size())) << s.name;
        }
        for (size_t n = 0; n < s.data.size(); ++n)
            k.decode(s.data.data(), n);
        for (size_t i = 0; i < s.data.size(); ++i) {
            Bytes damaged = s.data;
            damaged[i] ^= 0xFF;
            k.decode(damaged.data(), damaged.size());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Decoders, CorpusReplay,
                         ::testing::Values(Kind{"bmp", DecodeImage<kBmp>},
                                           Kind{"png", DecodeImage<kPng>},
                                           Kind{"jpeg", DecodeImage<kJpg>},
                                           Kind{"gif", DecodeImage<kGif>},
                                           Kind{"ico", DecodeIconForFuzz}),
                         [](const auto& info) { return std::string(info.param.folder); });

} // namespace
