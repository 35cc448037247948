#pragma once
// JSON text into a buffer written out whenever it fills, since a long chain makes megabytes of it
// in small pieces. They are written through a JsonRun, a local cursor over room set aside at once:
// the compiler keeps a local in a register, where a member would be reloaded around every piece.

#include "Decimal.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <optional>
#include <ostream>
#include <string_view>
#include <vector>

namespace vexmar::inspect {

class JsonRun {
public:
    // The most characters each piece writes.
    static constexpr std::size_t kNumberMost = 20;
    static constexpr std::size_t KeyMost(std::string_view before, std::string_view key) {
        return before.size() + key.size() + 4;
    }
    static constexpr std::size_t WordMost(std::string_view word) { return word.size() + 2; }

    JsonRun(char* start, std::size_t room)
        : at(start)
        , end(start + room) {}

    JsonRun& Raw(std::string_view raw) {
        assert(raw.size() <= Left());
        at = std::copy(raw.begin(), raw.end(), at);
        return *this;
    }
    JsonRun& Key(std::string_view key) { return Key({}, key); }
    // The key with what comes before it, ", " or a new line, in one piece.
    JsonRun& Key(std::string_view before, std::string_view key) {
        assert(KeyMost(before, key) <= Left());
        at = std::copy(before.begin(), before.end(), at);
        *at++ = '"';
        at = std::copy(key.begin(), key.end(), at);
        std::memcpy(at, "\": ", 3);
        at += 3;
        return *this;
    }
    // format(char* text) writes at most `most` characters and returns how many.
    template <typename Format>
    JsonRun& Formatted([[maybe_unused]] std::size_t most, const Format& format) {
        assert(most <= Left());
        at += format(at);
        return *this;
    }
    JsonRun& Number(std::uint64_t number) {
        assert(kNumberMost <= Left());
        at += PutDecimal(at, number);
        return *this;
    }
    JsonRun& Number(const std::optional<std::uint64_t>& number) {
        return number ? Number(*number) : Raw("null");
    }
    JsonRun& Bool(bool value) { return Raw(value ? "true" : "false"); }
    // One of this program's own words or sentences, quoted: none holds a character to escape.
    JsonRun& Word(std::string_view word) {
        assert(std::none_of(word.begin(), word.end(), NeedsEscape));
        assert(WordMost(word) <= Left());
        *at++ = '"';
        at = std::copy(word.begin(), word.end(), at);
        *at++ = '"';
        return *this;
    }
    char* End() const { return at; }

    static bool NeedsEscape(char c) {
        return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
    }

private:
    std::size_t Left() const { return static_cast<std::size_t>(end - at); }

    char* at;
    char* end; // read only by the assertions
};

class JsonOut {
public:
    explicit JsonOut(std::ostream& to)
        : out(to) {}
    ~JsonOut() { Flush(); }
    JsonOut(const JsonOut&) = delete;
    JsonOut& operator=(const JsonOut&) = delete;

    // write(JsonRun&) writes at most `most` characters.
    template <typename Write> JsonOut& Run(std::size_t most, const Write& write) {
        JsonRun run(Room(most), most);
        write(run);
        at = run.End();
        return *this;
    }
    JsonOut& Raw(std::string_view raw) {
        return Run(raw.size(), [raw](JsonRun& run) { run.Raw(raw); });
    }
    JsonOut& Key(std::string_view key) { return Key({}, key); }
    JsonOut& Key(std::string_view before, std::string_view key) {
        return Run(JsonRun::KeyMost(before, key),
                   [before, key](JsonRun& run) { run.Key(before, key); });
    }
    JsonOut& Number(std::uint64_t number) {
        return Run(JsonRun::kNumberMost, [number](JsonRun& run) { run.Number(number); });
    }
    JsonOut& Number(const std::optional<std::uint64_t>& number) {
        return number ? Number(*number) : Raw("null");
    }
    JsonOut& Bool(bool value) { return Raw(value ? "true" : "false"); }
    JsonOut& Word(std::string_view word) {
        return Run(JsonRun::WordMost(word), [word](JsonRun& run) { run.Word(word); });
    }
    // Any text, escaped where it needs it: a name given on the command line, in any bytes.
    JsonOut& Quoted(std::string_view value) {
        const auto special = [](char c) {
            return JsonRun::NeedsEscape(c) || static_cast<unsigned char>(c) >= 0x80;
        };
        return std::any_of(value.begin(), value.end(), special) ? Escaped(value) : Word(value);
    }

private:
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
