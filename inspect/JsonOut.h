#pragma once
// JSON text into a buffer of fixed size, written out whenever it fills: a chain of thousands of
// logical partitions makes megabytes of it, in a million small pieces. Each piece is copied or
// formatted straight into the buffer.

#include "Decimal.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <ostream>
#include <string_view>
#include <vector>

namespace vexmar::inspect {

class JsonOut {
public:
    explicit JsonOut(std::ostream& to)
        : out(to) {}
    ~JsonOut() { Flush(); }
    JsonOut(const JsonOut&) = delete;
    JsonOut& operator=(const JsonOut&) = delete;

    JsonOut& Raw(std::string_view raw) {
        at = std::copy(raw.begin(), raw.end(), Room(raw.size()));
        return *this;
    }
    JsonOut& Key(std::string_view key) { return Key({}, key); }
    // The key with what comes before it, ", " or a new line, in one piece.
    JsonOut& Key(std::string_view before, std::string_view key) {
        char* next = std::copy(before.begin(), before.end(), Room(before.size() + key.size() + 4));
        *next++ = '"';
        next = std::copy(key.begin(), key.end(), next);
        std::memcpy(next, "\": ", 3);
        at = next + 3;
        return *this;
    }
    // format(char* text) writes at most `most` characters and returns how many.
    template <typename Format> JsonOut& Formatted(std::size_t most, const Format& format) {
        at += format(Room(most));
        return *this;
    }
    JsonOut& Number(std::uint64_t number) {
        at += PutDecimal(Room(20), number);
        return *this;
    }
    JsonOut& Number(const std::optional<std::uint64_t>& number) {
        return number ? Number(*number) : Raw("null");
    }
    JsonOut& Bool(bool value) { return Raw(value ? "true" : "false"); }
    JsonOut& Quoted(std::string_view value) {
        if (std::any_of(value.begin(), value.end(), NeedsEscape)) {
            return Escaped(value);
        }
        char* next = Room(value.size() + 2);
        *next++ = '"';
        next = std::copy(value.begin(), value.end(), next);
        *next++ = '"';
        at = next;
        return *this;
    }

private:
    static bool NeedsEscape(char c) {
        return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
    }
    JsonOut& Escaped(std::string_view value);
    // Where size more characters may go: at, with room up to end.
    char* Room(std::size_t size) {
        if (size > static_cast<std::size_t>(end - at)) {
            Grow(size);
        }
        return at;
    }
    void Grow(std::size_t size);
    void Flush();

    std::ostream& out;
    std::vector<char> buffer = std::vector<char>(std::size_t{1} << 18U);
    char* at = buffer.data();
    char* end = buffer.data() + buffer.size();
};

} // namespace vexmar::inspect
