// The stored fields as text: tuples, bytes, the disk identifier.
#include "FieldText.h"

#include <cstdio>

namespace vexmar::inspect {

std::string TupleText(const ChsTuple& chs) {
    char text[kTupleTextSize];
    return {text, PutTuple(text, chs)};
}

std::string HexByte(std::uint8_t byte) {
    return {kHexDigits[byte >> 4U], kHexDigits[byte & 0xFU]};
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
