// Reading the window icon's property from its code: any slicing reads the same words, and the
// code the build made holds every installed size whole.

#include "IconProperty.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

using namespace vexmar;

namespace {

constexpr std::uint32_t kRepeat = 0x80000000u;

const std::vector<std::uint32_t> kCode{
    2,           10, 11,    // two words as they are
    kRepeat | 4, 7,         // one word four times
    kRepeat | 1, 8,         // a run of one
    3,           1,  2,  3, // three as they are
    0,                      // none
    kRepeat | 2, 9,         // a run at the very end
};
const std::vector<std::uint32_t> kWords{10, 11, 7, 7, 7, 7, 8, 1, 2, 3, 9, 9};

std::vector<std::uint32_t> ReadInSlices(std::span<const std::uint32_t> code, std::size_t slice) {
    IconPropertyReader reader(code);
    std::vector<std::uint32_t> words;
    std::vector<std::uint32_t> buffer(slice);
    while (const std::size_t read = reader.Read(buffer)) {
        EXPECT_LE(read, slice);
        words.insert(words.end(), buffer.begin(), buffer.begin() + static_cast<long>(read));
    }
    return words;
}

TEST(IconPropertyReader, EverySlicingReadsTheSameWords) {
    for (std::size_t slice = 1; slice <= kWords.size() + 1; ++slice) {
        EXPECT_EQ(ReadInSlices(kCode, slice), kWords) << "slices of " << slice;
    }
}

TEST(IconPropertyReader, SkipsAcrossRunsAndLiterals) {
    for (std::size_t skipped = 0; skipped <= kWords.size(); ++skipped) {
        IconPropertyReader reader(kCode);
        reader.Skip(skipped);
        std::vector<std::uint32_t> rest(kWords.size());
        rest.resize(reader.Read(rest));
        EXPECT_EQ(rest, std::vector(kWords.begin() + static_cast<long>(skipped), kWords.end()))
            << "after " << skipped;
    }
}

TEST(IconPropertyReader, CodeCutShortEndsWhereItsWordsDo) {
    const std::vector<std::uint32_t> literal{5, 1, 2};
    EXPECT_EQ(ReadInSlices(literal, 4), (std::vector<std::uint32_t>{1, 2}));
    const std::vector<std::uint32_t> run{1, 4, kRepeat | 3};
    EXPECT_EQ(ReadInSlices(run, 4), (std::vector<std::uint32_t>{4}));
}

TEST(CodedIconProperty, HoldsEveryInstalledSizeWhole) {
    const std::vector<std::uint32_t> words = ReadInSlices(CodedIconProperty(), 4096);
    std::vector<std::uint32_t> sides;
    for (std::size_t at = 0; at + 2 <= words.size();
         at += 2 + std::size_t{words[at]} * words[at + 1]) {
        EXPECT_EQ(words[at], words[at + 1]) << "square";
        sides.push_back(words[at]);
    }
    EXPECT_EQ(sides, (std::vector<std::uint32_t>{16, 22, 24, 32, 48, 64, 128, 256}));
    std::size_t expected = 0;
    for (const std::uint32_t side : sides) {
        expected += 2 + std::size_t{side} * side;
    }
    EXPECT_EQ(words.size(), expected);
}

} // namespace
