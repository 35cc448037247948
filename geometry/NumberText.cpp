/*
 * Builds the texts of the number errors, and narrows what ReadNumber returns to the whole values
 * of the sector arithmetic.
 */
#include "NumberText.h"

#include <cmath>

namespace vexmar {

NumberFormatError::NumberFormatError(std::string_view fieldText)
    : NumberError("'" + std::string(fieldText) + "' is not a valid floating point value") {}

NumberRangeError::NumberRangeError()
    : NumberError("Invalid floating point operation") {}

NumberOverflowError::NumberOverflowError()
    : NumberError("Floating point overflow") {}

char DecimalSeparatorFor(std::string_view localeSymbol) {
    return localeSymbol.size() == 1 ? localeSymbol.front() : '.';
}

FieldValue ReadWhole(std::string_view text, char separator) {
    const Number truncated = std::trunc(ReadNumber(text, separator));
    // Must precede the cast, which is undefined outside 64 bits; 2^63 itself already does not fit.
    if (truncated < -0x1p63L || truncated >= 0x1p63L) {
        throw NumberRangeError();
    }
    const auto whole = static_cast<std::int64_t>(truncated);
    // Wraps modulo 2^32: -1 becomes 4294967295.
    return {whole, static_cast<std::uint32_t>(whole)};
}

} // namespace vexmar
