// The rare paths of the JSON buffer: escaping, a full buffer, a piece larger than it.
#include "JsonOut.h"

#include "HexDigits.h"

namespace vexmar::inspect {

namespace {

// The length of the well-formed UTF-8 sequence that text starts with, or 0 when it starts with
// a byte that is not part of one: a stray continuation byte, an overlong form, a surrogate,
// a code point past U+10FFFF, or a sequence cut short.
std::size_t Utf8SequenceAt(std::string_view text) {
    const auto byte = [text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : low;
        high = lead == 0xED ? 0x9F : high;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : low;
        high = lead == 0xF4 ? 0x8F : high;
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

} // namespace

// A file name is bytes, not text: each byte that is not part of well-formed UTF-8 becomes
// U+FFFD, so that the output stays JSON that every reader takes.
JsonOut& JsonOut::Escaped(std::string_view value) {
    Raw("\"");
    std::size_t plain = 0;
    std::size_t i = 0;
    while (i < value.size()) {
        const auto byte = static_cast<unsigned char>(value[i]);
        if (byte >= 0x80) {
            const std::size_t length = Utf8SequenceAt(value.substr(i));
            if (length > 0) {
                i += length;
                continue;
            }
            Raw(value.substr(plain, i - plain)).Raw("\\ufffd");
            plain = ++i;
            continue;
        }
        if (!JsonRun::NeedsEscape(value[i])) {
            ++i;
            continue;
        }
        Raw(value.substr(plain, i - plain));
        plain = ++i;
        if (byte < 0x20) {
            const char escape[] = {
                '\\', 'u', '0', '0', kHexDigits[byte >> 4U], kHexDigits[byte & 0xFU]};
            Raw(std::string_view(escape, sizeof escape));
        } else {
            const char escape[] = {'\\', static_cast<char>(byte)};
            Raw(std::string_view(escape, sizeof escape));
        }
    }
    return Raw(value.substr(plain)).Raw("\"");
}

void JsonOut::Grow(std::size_t size) {
    Flush();
    if (size > buffer.size()) {
        buffer.resize(size);
        at = buffer.data();
        end = buffer.data() + buffer.size();
    }
}

void JsonOut::Flush() {
    out.write(buffer.data(), at - buffer.data());
    at = buffer.data();
}

} // namespace vexmar::inspect
