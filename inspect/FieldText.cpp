// The stored fields as text: tuples, bytes, the disk identifier.
#include "FieldText.h"

#include "Decimal.h"
#include "HexDigits.h"

#include <cstdio>

namespace vexmar::inspect {

// Both reports write two of these a field for every entry of a chain that may be thousands
// long, so they are built in place, without a string for each part.
namespace {

char* PutNumber(char* at, std::uint32_t number) {
    return at + PutDecimal(at, number);
}

} // namespace

std::size_t PutTuple(char* out, const ChsTuple& chs) {
    char* at = PutNumber(out, chs.cylinder);
    *at++ = '/';
    at = PutNumber(at, chs.head);
    *at++ = '/';
    return static_cast<std::size_t>(PutNumber(at, chs.sector) - out);
}

std::size_t TupleTextSize(const ChsTuple& chs) {
    return DecimalDigits(chs.cylinder) + 1 + DecimalDigits(chs.head) + 1 +
           DecimalDigits(chs.sector);
}

std::string TupleText(const ChsTuple& chs) {
    char text[kTupleTextSize];
    return {text, PutTuple(text, chs)};
}

std::string HexByte(std::uint8_t byte) {
    return {kHexDigits[byte >> 4U], kHexDigits[byte & 0xFU]};
}

std::size_t PutBytes(char* out, const PackedChs& packed) {
    for (std::size_t i = 0; i < packed.size(); ++i) {
        out[3 * i] = kHexDigits[packed[i] >> 4U];
        out[3 * i + 1] = kHexDigits[packed[i] & 0xFU];
        if (3 * i + 2 < kBytesTextSize) {
            out[3 * i + 2] = ' ';
        }
    }
    return kBytesTextSize;
}

std::string BytesText(const PackedChs& packed) {
    char text[kBytesTextSize];
    return {text, PutBytes(text, packed)};
}

std::string DiskIdText(std::uint32_t id) {
    char text[11];
    std::snprintf(text, sizeof text, "0x%08x", id);
    return text;
}

} // namespace vexmar::inspect
