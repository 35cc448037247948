// Any bytes as a font file: measuring texts in its first two faces reads nothing outside it (the
// sanitizers and libFuzzer catch that), and any answer keeps to what a measure can be: a line of
// at least one pixel and one width for each text, none of them negative.
#include "FaceMetrics.h"

#include <array>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    constexpr std::array<std::string_view, 3> kTexts{"Heads :", "0", ""};
    for (unsigned face = 0; face < 2; ++face) {
        if (const auto measures = MeasureTexts({data, size}, face, 11, kTexts)) {
            if (measures->lineHeight < 1 || measures->widths.size() != kTexts.size()) {
                std::abort();
            }
            for (const int width : measures->widths) {
                if (width < 0) {
                    std::abort();
                }
            }
        }
    }
    return 0;
}
