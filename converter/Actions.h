#pragma once
// The four things a user can ask of the fields. Each reads named field texts, computes, and
// writes texts back only when it completes.
//
// A check that finds the user's input wrong returns the message for the message box and writes
// nothing. A field that cannot be read throws its NumberError and writes nothing.

#include "Fields.h"

#include <optional>
#include <string_view>

namespace vexmar {

using UserMessage = std::optional<std::string_view>;

inline constexpr std::string_view kGeometryMessage =
    "Disk Geometry values must be greater than zero. USER ERROR.";
inline constexpr std::string_view kChsMessage = "No CHS values can be less than zero. USER ERROR.";
inline constexpr std::string_view kLbaMessage =
    "LBA Sector value must be greater than zero. How can the disk have negative size, I mean "
    "come on...";

// lbaSector = ((c * H + h) * S + s) - 1 in wrapping 32-bit arithmetic.
[[nodiscard]] UserMessage ChsToLba(FieldTexts& fields, char separator);

// chsCylinder, chsHead, chsSector from lbaSector, without ever forming H * S.
[[nodiscard]] UserMessage LbaToChs(FieldTexts& fields, char separator);

enum class StepDirection { Up, Down };

// lbaSector +/- 1 in extended precision.
void StepLba(FieldTexts& fields, StepDirection direction, char separator);

enum class Adjustment { Add, Subtract };

// lbaSector +/- amount in extended precision. A negative amount is silently refused. Returns
// whether lbaSector was written.
[[nodiscard]] bool AdjustLba(FieldTexts& fields, std::string_view amountText, Adjustment adjustment,
                             char separator);

} // namespace vexmar
