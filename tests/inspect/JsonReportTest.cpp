// The JSON report's one text from outside the program, the name of the device: escaped where
// JSON needs it, and written whole however long. The program's own words are written unescaped.
#include "JsonReport.h"

#include "TestImage.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using vexmar::testing::EntryFor;
using vexmar::testing::InspectImage;
using vexmar::testing::TestImage;

// Each device name is put through the report printer with the same one-partition inspection, and
// the output is compared at its head, where the name stands, and at its tail. The error printer's
// output is short enough to compare whole.
TEST(PrintJson, EscapesTheDeviceNameWhereJsonNeedsIt) {
    TestImage image(1000);
    image.Set(0, 0, EntryFor(0x83, 10, 100));
    const vexmar::Inspection inspection = InspectImage(image);
    // Longer than the report's buffer, with a character to escape at its end.
    const std::string xs(300000, 'x');
    const std::string longName = xs + '"';
    // The expected text is 300,004 characters: the opening quote, 300,000 x's, the backslash and
    // quote that the last character becomes, and the closing quote.
    const std::string longQuoted = std::string("\"").append(xs).append("\\\"\"");
    // Where a hex escape would run into a following letter that is also a hex digit, as in \x80
    // before b, the literal is split, or the compiler would read one longer escape.
    const struct {
        const char* name;
        std::string device;
        std::string quoted;
    } cases[] = {
        {"plain", "disk.img", "\"disk.img\""},
        {"quote and backslash", "a\"b\\c", "\"a\\\"b\\\\c\""},
        {"control characters", "tab\there\nline\x1f", "\"tab\\u0009here\\u000aline\\u001f\""},
        {"UTF-8 as it is", "caf\xc3\xa9", "\"caf\xc3\xa9\""},
        {"four bytes and the last code point", "\xf0\x9f\x98\x80\xf4\x8f\xbf\xbf",
         "\"\xf0\x9f\x98\x80\xf4\x8f\xbf\xbf\""},
        // Every byte outside well-formed UTF-8 is one U+FFFD.
        {"a byte of Latin-1", "caf\xe9.img", "\"caf\\ufffd.img\""},
        {"a stray continuation byte",
         "a\x80"
         "b\xff"
         "c",
         "\"a\\ufffdb\\ufffdc\""},
        {"an overlong slash", "\xc0\xaf", "\"\\ufffd\\ufffd\""},
        {"a surrogate", "\xed\xa0\x80", "\"\\ufffd\\ufffd\\ufffd\""},
        {"past U+10FFFF", "\xf4\x90\x80\x80", "\"\\ufffd\\ufffd\\ufffd\\ufffd\""},
        {"cut short at the end", "x\xe2\x82", "\"x\\ufffd\\ufffd\""},
        {"cut short by a quote", "\xe2\"", "\"\\ufffd\\\"\""},
        {"longer than the buffer", longName, longQuoted},
    };
    for (const auto& c : cases) {
        std::ostringstream out;
        vexmar::inspect::PrintJson(out, c.device, inspection);
        const std::string text = out.str();
        const std::string head = "{\n  \"device\": " + c.quoted + ",\n  \"label\": \"dos\",\n";
        // substr stops at the end of a shorter text, so truncated output fails the comparison
        // instead of throwing.
        EXPECT_EQ(text.substr(0, head.size()), head) << c.name;
        // The tail shows that printing went on after the name, also after the one longer than the
        // buffer.
        EXPECT_TRUE(text.ends_with("\n    }\n  ],\n  \"ignored\": []\n}\n")) << c.name;
    }
}

TEST(PrintJsonError, GivesTheKindAndTheTextInPlaceOfTheReport) {
    std::ostringstream file;
    vexmar::inspect::PrintJsonError(file, std::string("d\xff.img"), "no-table",
                                    "the EBR chain loops back to sector 2048");
    EXPECT_EQ(file.str(),
              "{\n  \"device\": \"d\\ufffd.img\",\n  \"error\": {\"kind\": \"no-table\", "
              "\"text\": \"the EBR chain loops back to sector 2048\"}\n}\n");
    std::ostringstream usage;
    // Without a device the value is a bare null, not a quoted string, and the quote inside the
    // error's text is escaped as in a name.
    vexmar::inspect::PrintJsonError(usage, std::nullopt, "usage", "unknown option '--f\"'");
    EXPECT_EQ(usage.str(), "{\n  \"device\": null,\n  \"error\": {\"kind\": \"usage\", "
                           "\"text\": \"unknown option '--f\\\"'\"}\n}\n");
}

} // namespace
