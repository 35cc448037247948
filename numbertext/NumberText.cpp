/*
 * Holds the number errors' message texts, the choice of decimal separator, and the step from a
 * parsed number to a 64-bit whole.
 */
#include "NumberText.h"

#include <cmath>

namespace vexmar {
namespace {

// Appended piece by piece: GCC 12 misreads "'" + std::string(...) at -O3 as an overlapping copy.
std::string NotANumberMessage(std::string_view fieldText) {
    // The tail brings the closing quote, so the extra 1 reserved is for the opening one.
    constexpr std::string_view kTail = "' is not a valid floating point value";
    std::string message;
    message.reserve(fieldText.size() + kTail.size() + 1);
    message += '\'';
    message += fieldText;
    message += kTail;
    return message;
}

} // namespace

NumberFormatError::NumberFormatError(std::string_view fieldText)
    : NumberError(NotANumberMessage(fieldText)) {}

NumberRangeError::NumberRangeError()
    : NumberError("Invalid floating point operation") {}

NumberOverflowError::NumberOverflowError()
    : NumberError("Floating point overflow") {}

char DecimalSeparatorFor(std::string_view localeSymbol) {
    // The size counts bytes, so a symbol encoded in several falls back to '.' too.
    return localeSymbol.size() == 1 ? localeSymbol.front() : '.';
}

FieldValue ReadWhole(std::string_view text, char separator) {
    const Number truncated = std::trunc(ReadNumber(text, separator));
    // Must precede the cast, which is undefined outside the range; -2^63 itself fits, 2^63 does
    // not.
    if (truncated < -0x1p63L || truncated >= 0x1p63L) {
        throw NumberRangeError();
    }
    const auto whole = static_cast<std::int64_t>(truncated);
    return {whole, static_cast<std::uint32_t>(whole)};
}

} // namespace vexmar
