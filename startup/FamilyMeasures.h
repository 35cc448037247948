#pragma once
// Which installed family Qt's fontconfig database draws a requested family in, and what a few
// texts measure in that family's upright regular face, found through fontconfig and read from the
// face's file (FaceMetrics.h), without Qt. Meant for the fontconfig warm-up thread once fontconfig
// has loaded (FontconfigWarmUp.h): the answers are there before the window needs them, where Qt
// would have had to resolve each family and load and hint its face on the window's thread.

#include "FaceMetrics.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct FamilyRequest {
    std::string_view family;
    // Fontconfig's generic family for the request's style hint, as Qt adds it ("sans-serif"), or
    // empty for a request without one.
    std::string_view generic;
    // Whether a family that is not installed is answered with the family Qt draws it in instead,
    // or left unanswered.
    bool substituted;
};

struct MeasuredFamily {
    // As Qt's font information names it.
    std::string family;
    // None where the face's file is not one that FaceMetrics.h reads.
    std::optional<TextMeasures> measures;

    bool operator==(const MeasuredFamily&) const = default;
};

// One answer a request, in their order: none for a family that cannot be told here (fontconfig
// not loaded, several foundries making the family, which Qt names apart, or no installed family
// standing for it, or none asked for), which Qt is left to resolve itself.
std::vector<std::optional<MeasuredFamily>> MeasureFamilies(std::span<const FamilyRequest> requests,
                                                           int pixelSize,
                                                           std::span<const std::string_view> texts);
