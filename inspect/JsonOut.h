#pragma once
// JSON text into a buffer of fixed size, written out whenever it fills: a chain of thousands of
// logical partitions makes megabytes of it, in a million small pieces. Each piece is copied or
// formatted straight into the buffer.

#include <algorithm>
#include <charconv>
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
        std::memcpy(Room(raw.size()), raw.data(), raw.size());
        used += raw.size();
        return *this;
    }
    JsonOut& Key(std::string_view key) { return Key({}, key); }
    // The key with what comes before it, ", " or a new line, in one piece.
    JsonOut& Key(std::string_view before, std::string_view key) {
        char* at = Room(before.size() + key.size() + 4);
        std::copy(before.begin(), before.end(), at);
        at += before.size();
        at[0] = '"';
        std::copy(key.begin(), key.end(), at + 1);
        std::memcpy(at + 1 + key.size(), "\": ", 3);
        used += before.size() + key.size() + 4;
        return *this;
    }
    // format(char* text) writes at most `most` characters and returns how many.
    template <typename Format> JsonOut& Formatted(std::size_t most, const Format& format) {
        used += format(Room(most));
        return *this;
    }
    JsonOut& Number(std::uint64_t number) {
        return Formatted(20, [number](char* text) {
            return static_cast<std::size_t>(std::to_chars(text, text + 20, number).ptr - text);
        });
    }
    JsonOut& Number(const std::optional<std::uint64_t>& number) {
        return number ? Number(*number) : Raw("null");
    }
    JsonOut& Bool(bool value) { return Raw(value ? "true" : "false"); }
    JsonOut& Quoted(std::string_view value) {
        if (std::any_of(value.begin(), value.end(), NeedsEscape)) {
            return Escaped(value);
        }
        char* at = Room(value.size() + 2);
        at[0] = '"';
        std::memcpy(at + 1, value.data(), value.size());
        at[value.size() + 1] = '"';
        used += value.size() + 2;
        return *this;
    }

private:
    static bool NeedsEscape(char c) {
        return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
    }
    JsonOut& Escaped(std::string_view value);
    // Where size more characters may go.
    char* Room(std::size_t size) {
        if (size > buffer.size() - used) {
            Grow(size);
        }
        return buffer.data() + used;
    }
    void Grow(std::size_t size);
    void Flush();

    std::ostream& out;
    std::vector<char> buffer = std::vector<char>(std::size_t{1} << 18U);
    std::size_t used = 0;
};

} // namespace vexmar::inspect
