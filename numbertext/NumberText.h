#pragma once
// Field text and numbers: the three conversions every action shares.
//
//   ReadNumber   field text -> Number        (NumberFormatError)
//   ReadWhole    field text -> FieldValue    (NumberFormatError, NumberRangeError)
//   FormatNumber Number     -> field text    (never fails)
//
// The decimal separator is always handed in by the caller; nothing here looks at a locale.
//
// Reading. A number is, in this order and with nothing between: any number of spaces (' ' only,
// no tabs), an optional sign ('+' or '-'), digits, the separator and more digits, an exponent
// ('e' or 'E', an optional sign, digits), and any number of spaces. The digits may stand on
// either side of the separator or on neither, but a number has digits or the separator; the
// exponent's digits may be missing. An exponent that reaches 500 takes no further digits, so
// one more fails the text. The value is rounded once, to nearest with ties to even, however
// many digits it has. A value beyond the largest Number is not a number; one below half the
// smallest subnormal is zero, with its sign. Anything else fails with NumberFormatError, whose
// message quotes the text as it stood. Every example below is replayed by the tests:
//
//   ReadNumber("63", '.')                   == 63
//   ReadNumber(" 63 ", '.')                 == 63
//   ReadNumber("+7", '.')                   == 7
//   ReadNumber("-0", '.')                   == -0
//   ReadNumber("5.", '.')                   == 5
//   ReadNumber(".5", '.')                   == 0.5
//   ReadNumber(" -. ", '.')                 == -0
//   ReadNumber("1,5", ',')                  == 1.5
//   ReadNumber("000123.4500000", '.')       == 123.45
//   ReadNumber("0.1", '.')                  == 0xc.ccccccccccccccdp-7
//   ReadNumber("1E+3", '.')                 == 1000
//   ReadNumber("25e-2", '.')                == 0.25
//   ReadNumber("1e", '.')                   == 1
//   ReadNumber("1e-", '.')                  == 1
//   ReadNumber("1e0000000000000000001", '.') == 10
//   ReadNumber("18446744073709551617", '.') == 0x1p64
//   ReadNumber("18446744073709551619", '.') == 0x1.0000000000000004p64
//   ReadNumber("1.18973149535723176502e4932", '.') == 0xf.fffffffffffffffp+16380
//   ReadNumber("3.6e-4951", '.')            == 0x1p-16445
//   ReadNumber("1.8e-4951", '.')            == 0
//   ReadNumber("-1e-4999", '.')             == -0
//   ReadNumber("", '.')                     throws NumberFormatError
//   ReadNumber("   ", '.')                  throws NumberFormatError
//   ReadNumber("-", '.')                    throws NumberFormatError
//   ReadNumber("6 3", '.')                  throws NumberFormatError
//   ReadNumber("1,000", '.')                throws NumberFormatError
//   ReadNumber("1.5", ',')                  throws NumberFormatError
//   ReadNumber("1.2.3", '.')                throws NumberFormatError
//   ReadNumber("e5", '.')                   throws NumberFormatError
//   ReadNumber("+-1", '.')                  throws NumberFormatError
//   ReadNumber("1e5.5", '.')                throws NumberFormatError
//   ReadNumber("0x10", '.')                 throws NumberFormatError
//   ReadNumber("inf", '.')                  throws NumberFormatError
//   ReadNumber("nan", '.')                  throws NumberFormatError
//   ReadNumber("1e5000", '.')               throws NumberFormatError
//   ReadNumber("1.19e4932", '.')            throws NumberFormatError
//
// ReadWhole reads the same forms, truncates toward zero, and fails with NumberRangeError where
// the whole part leaves [-2^63, 2^63):
//
//   ReadWhole("255.9", '.')                 == {255, 255}
//   ReadWhole("-0.5", '.')                  == {0, 0}
//   ReadWhole("-2.9", '.')                  == {-2, 4294967294}
//   ReadWhole("4294967296", '.')            == {4294967296, 0}
//   ReadWhole("9223372036854775807", '.')   == {9223372036854775807, 4294967295}
//   ReadWhole("-9223372036854775808", '.')  == {-9223372036854775808, 0}
//   ReadWhole("9223372036854775808", '.')   throws NumberRangeError
//   ReadWhole("x", '.')                     throws NumberFormatError
//
// Writing. The exact value is rounded to 18 significant digits, ties to even, and those to 15,
// a 16th digit of 5 or more rounding up; trailing zeros go. Where the point falls from 3 zeros
// before the first digit to 15 digits after it the number is written in fixed notation,
// otherwise as one digit, the rest after the separator, 'E' and the power of ten. Zero and
// every subnormal are "0", without a sign:
//
//   FormatNumber(16450559, '.')             == "16450559"
//   FormatNumber(1.5, ',')                  == "1,5"
//   FormatNumber(-1, '.')                   == "-1"
//   FormatNumber(-0, '.')                   == "0"
//   FormatNumber(0.1, '.')                  == "0.1"
//   FormatNumber(999999999999999, '.')      == "999999999999999"
//   FormatNumber(1e15, '.')                 == "1E15"
//   FormatNumber(999999999999999.5, '.')    == "1E15"
//   FormatNumber(123456789012345678, ',')   == "1,23456789012346E17"
//   FormatNumber(0.0001, '.')               == "0.0001"
//   FormatNumber(0.00001, '.')              == "1E-5"
//   FormatNumber(-0.0000123, '.')           == "-1.23E-5"
//   FormatNumber(1.000000000000005, '.')    == "1.00000000000001"
//   FormatNumber(1.0000000000000049, '.')   == "1"
//   FormatNumber(1.0000000000000049999, '.') == "1.00000000000001"
//   FormatNumber(0x1p-16382, '.')           == "3.36210314311209E-4932"
//   FormatNumber(0x1p-16445, '.')           == "0"
//   FormatNumber(inf, '.')                  == "INF"
//   FormatNumber(-inf, '.')                 == "-INF"
//   FormatNumber(nan, '.')                  == "NAN"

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
