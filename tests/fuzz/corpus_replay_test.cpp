// The fuzz seeds (and any input a fuzz run once failed on, kept beside them)
// replayed through the decoders and the icon reader under the sanitizers of
// the test build: every seed gives its expected result (0 unless the table
// below names its failure), and every cut-off and every corrupted byte of it
// ends cleanly.
#include <gtest/gtest.h>

#include <dirent.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/decode_icon.h"
#include "fuzz/decode_image.h"
#include "ov/image.h"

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

// One run over a seed: the decoder's result code (the icon reader: 0 when
// the first image was accepted, -1 when not).
using Decode = int (*)(const uint8_t* data, size_t size);

template <const char* extension> int DecodeImage(const uint8_t* data, size_t size) {
    return DecodeImageForFuzz(extension, data, size);
}
constexpr char kBmp[] = "bmp";
constexpr char kPng[] = "png";
constexpr char kJpg[] = "jpg";
constexpr char kGif[] = "gif";

int DecodeIcon(const uint8_t* data, size_t size) {
    return DecodeIconForFuzz(data, size) ? 0 : -1;
}

struct Kind {
    const char* folder;
    Decode decode;
};

// Seeds whose expected result is not 0: kept broken files with their failure.
const std::map<std::pair<std::string, std::string>, int> kExpected = {
    {{"bmp", "refused_depth7.bmp"}, IMAGE_ERR_REFUSED},
    {{"bmp", "broken_rle8_cut.bmp"}, IMAGE_ERR_BROKEN},
    {{"png", "broken_cut_in_data.png"}, IMAGE_ERR_BROKEN},
    {{"jpeg", "refused_header_only.jpg"}, IMAGE_ERR_REFUSED},
    {{"gif", "cut_in_data.gif"}, IMAGE_ERR_GIF_START},
    {{"ico", "refused_cursor_type.ico"}, -1},
};

class CorpusReplay : public ::testing::TestWithParam<Kind> {};

TEST_P(CorpusReplay, SeedsGiveTheirResultsAndTheirDamagedFormsEndCleanly) {
    const Kind k = GetParam();
    const std::vector<Seed> seeds = SeedsOf(k.folder);
    ASSERT_FALSE(seeds.empty());
    for (const Seed& s : seeds) {
        // Kept failure cases are named "crash-*": they only have to end cleanly.
        if (s.name.rfind("crash-", 0) != 0) {
            const auto expected = kExpected.find({k.folder, s.name});
            const int want = expected == kExpected.end() ? 0 : expected->second;
            EXPECT_EQ(k.decode(s.data.data(), s.data.size()), want) << s.name;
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
                                           Kind{"gif", DecodeImage<kGif>}, Kind{"ico", DecodeIcon}),
                         [](const auto& info) { return std::string(info.param.folder); });

} // namespace
