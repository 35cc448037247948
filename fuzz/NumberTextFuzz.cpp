// Any bytes as a field text, and any ten bytes as an extended value. The first byte picks the
// separator. A text read is checked against the C library's reader, bit for bit. A broken invariant
// aborts, which both libFuzzer and the corpus replay report.
#include "NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>

namespace {

void Require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

// A formatted value reads back to a number that formats the same, unless that number falls
// below the smallest normal value (which formats as "0").
void CheckRoundTrip(vexmar::Number number, char separator) {
    const std::string text = vexmar::FormatNumber(number, separator);
    const vexmar::Number reread = vexmar::ReadNumber(text, separator);
    Require(std::fabs(reread) < 0x1p-16382L || vexmar::FormatNumber(reread, separator) == text);
}

// Whatever ReadNumber accepts, the C library reads to the same bits, once the separator is a
// point; only a text without digits before its exponent (".", "-.e5") is zero to ReadNumber and
// no number to it.
void CheckAgainstTheCLibrary(std::string_view text, char separator, vexmar::Number number) {
    if (text.substr(0, text.find_first_of("eE")).find_first_of("0123456789") ==
        std::string_view::npos) {
        return;
    }
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    std::string withPoint(text);
    std::replace(withPoint.begin(), withPoint.end(), separator, '.');
    const vexmar::Number expected = strtold_l(withPoint.c_str(), nullptr, cLocale);
    Require(std::memcmp(&number, &expected, 10) == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const char separator = (data[0] & 1) != 0 ? ',' : '.';
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        const vexmar::Number number = vexmar::ReadNumber(text, separator);
        CheckAgainstTheCLibrary(text, separator, number);
        CheckRoundTrip(number, separator);
        const vexmar::Number truncated = std::trunc(number);
        try {
            const vexmar::FieldValue whole = vexmar::ReadWhole(text, separator);
            Require(static_cast<vexmar::Number>(whole.whole) == truncated &&
                    whole.value == static_cast<std::uint32_t>(whole.whole));
        } catch (const vexmar::NumberRangeError&) {
            Require(truncated < -0x1p63L || truncated >= 0x1p63L);
        }
    } catch (const vexmar::NumberFormatError& failure) {
        const std::string message =
            "'" + std::string(text) + "' is not a valid floating point value";
        Require(failure.Message() == message);
        try {
            (void)vexmar::ReadWhole(text, separator);
            Require(false);
        } catch (const vexmar::NumberFormatError& wholeFailure) {
            Require(wholeFailure.Message() == message);
        }
    }
    if (text.size() >= 10) {
        unsigned char bytes[sizeof(vexmar::Number)] = {};
        std::memcpy(bytes, text.data(), 10);
        if ((bytes[8] | (bytes[9] & 0x7f)) != 0) {
            bytes[7] |= 0x80; // the integer bit that every normal encoding carries
        }
        vexmar::Number number = 0;
        std::memcpy(&number, bytes, sizeof number);
        if (std::isfinite(number) && std::fabs(number) >= 0x1p-16382L) {
            CheckRoundTrip(number, separator);
        }
    }
    return 0;
}
