// Provisional: a strtold-based stand-in until the exact reader and writer land.
#include "NumberText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vexmar {

NumberFormatError::NumberFormatError(std::string_view fieldText)
    : NumberError("'" + std::string(fieldText) + "' is not a valid floating point value") {}

NumberRangeError::NumberRangeError() : NumberError("Invalid floating point operation") {}

NumberOverflowError::NumberOverflowError() : NumberError("Floating point overflow") {}

char DecimalSeparatorFor(std::string_view localeSymbol) {
    return localeSymbol.size() == 1 ? localeSymbol.front() : '.';
}

Number ReadNumber(std::string_view text, char separator) {
    std::string copy(text);
    for (char& c : copy) {
        if (c == separator) {
            c = '.';
        }
    }
    char* end = nullptr;
    const Number n = std::strtold(copy.c_str(), &end);
    if (copy.empty() || end != copy.c_str() + copy.size() || !std::isfinite(n)) {
        throw NumberFormatError(text);
    }
    return n;
}

FieldValue ReadWhole(std::string_view text, char separator) {
    const Number n = std::trunc(ReadNumber(text, separator));
    if (n < -0x1p63L || n >= 0x1p63L) {
        throw NumberRangeError();
    }
    const auto whole = static_cast<std::int64_t>(n);
    return {whole, static_cast<std::uint32_t>(whole)};
}

std::string FormatNumber(Number number, char separator) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15LG", number);
    std::string text(buffer);
    for (char& c : text) {
        if (c == '.') {
            c = separator;
        }
    }
    return text;
}

} // namespace vexmar
