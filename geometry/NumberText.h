#pragma once
// Field text and numbers: the three conversions every action shares.
//
//   ReadNumber   field text -> Number        (NumberFormatError)
//   ReadWhole    field text -> FieldValue    (NumberFormatError, NumberRangeError)
//   FormatNumber Number     -> field text    (never fails)
//
// The decimal separator is always handed in by the caller; nothing here looks at a locale.

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace vexmar {

// All reading and the LBA adjustments work in the 80-bit x87 extended type.
using Number = long double;
static_assert(std::numeric_limits<Number>::digits == 64 &&
                  std::numeric_limits<Number>::max_exponent == 16384,
              "Number must be the 80-bit extended type");

// What the CHS/LBA conversions read from a field: the number truncated toward zero, and its
// low 32 bits (whole modulo 2^32), which is all the sector arithmetic uses.
struct FieldValue {
    std::int64_t whole;
    std::uint32_t value;
    friend bool operator==(const FieldValue&, const FieldValue&) = default;
};

// Base of every failure that stops an action. Message() is the text for the error box, whole:
// a field's text can hold NUL bytes, where what() would stop.
class NumberError : public std::runtime_error {
public:
    explicit NumberError(std::string message)
        : std::runtime_error(message)
        , message_(std::move(message)) {}
    const std::string& Message() const { return message_; }

private:
    std::string message_;
};

// The text is not a number: "'<text>' is not a valid floating point value".
class NumberFormatError : public NumberError {
public:
    explicit NumberFormatError(std::string_view fieldText);
};

// The number's whole part does not fit 64 bits: "Invalid floating point operation".
class NumberRangeError : public NumberError {
public:
    NumberRangeError();
};

// An adjustment left the extended range: "Floating point overflow".
class NumberOverflowError : public NumberError {
public:
    NumberOverflowError();
};

// The separator for a locale's decimal symbol: its one character, or a full stop where the
// symbol is empty or longer than one character.
char DecimalSeparatorFor(std::string_view localeSymbol);

Number ReadNumber(std::string_view text, char separator);
FieldValue ReadWhole(std::string_view text, char separator);
std::string FormatNumber(Number number, char separator);

} // namespace vexmar
