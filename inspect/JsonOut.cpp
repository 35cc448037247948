// The rare paths of the JSON buffer: escaping, a full buffer, a piece larger than it.
#include "JsonOut.h"

#include "HexDigits.h"

namespace vexmar::inspect {

JsonOut& JsonOut::Escaped(std::string_view value) {
    Raw("\"");
    std::size_t plain = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const auto byte = static_cast<unsigned char>(value[i]);
        if (!JsonRun::NeedsEscape(value[i])) {
            continue;
        }
        Raw(value.substr(plain, i - plain));
        plain = i + 1;
        if (byte < 0x20) {
            const char escape[] = {
                '\\', 'u', '0', '0', kHexDigits[byte >> 4U], kHexDigits[byte & 0xFU]};
            Raw(std::string_view(escape, sizeof escape));
        } else {
            const char escape[] = {'\\', value[i]};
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
