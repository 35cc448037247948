// The table of entries. A chain of thousands of logical partitions makes it megabytes long, so
// its cells are formatted in place, without a string for any of them.
#include "EntryTable.h"

#include "AlignedTable.h"
#include "BootText.h"
#include "Describe.h"
#include "HexDigits.h"
#include "TypeNames.h"

namespace vexmar::inspect {
namespace {

static_assert(kTupleTextSize <= kMaxCellText && kBytesTextSize <= kMaxCellText);

template <typename Sink> void AddLabel(Sink& table, const TableEntry& entry) {
    table.Formatted([&entry](char* text) {
        std::size_t size = PutDecimal(text, static_cast<std::uint64_t>(entry.number));
        if (entry.role == EntryRole::Link) {
            constexpr std::string_view kLink = " link";
            size =
                static_cast<std::size_t>(std::copy(kLink.begin(), kLink.end(), text + size) - text);
        }
        return size;
    });
}

template <typename Sink> void AddTuple(Sink& table, const ChsTuple& chs) {
    table.Formatted([&chs](char* text) { return PutTuple(text, chs); });
}

template <typename Sink> void AddBytes(Sink& table, const PackedChs& packed) {
    table.Formatted([&packed](char* text) { return PutBytes(text, packed); });
}

template <typename Sink> void AddCheck(Sink& table, const ChsCheck& check, const char* field) {
    table.Cell(field);
    AddBytes(table, check.stored);
    AddTuple(table, check.storedTuple);
    AddBytes(table, check.expected);
    AddTuple(table, check.expectedTuple);
    table.Cell(VerdictName(check.verdict));
    table.EndRow();
}

template <typename Sink> void AddEntry(Sink& rows, const EntryReport& report) {
    const TableEntry& entry = report.entry;
    AddLabel(rows, entry);
    rows.Cell(entry.raw.IsBootable() ? "*" : "");
    rows.Number(entry.start);
    rows.Number(LastSectorOf(entry.start, entry.count));
    rows.Number(entry.count);
    rows.Formatted([&entry](char* text) {
        text[0] = kHexDigits[entry.raw.type >> 4U];
        text[1] = kHexDigits[entry.raw.type & 0xFU];
        return std::size_t{2};
    });
    rows.Cell(PartitionTypeName(entry.raw.type));
    AddCheck(rows, report.first, "first");
    for (int column = 0; column < 7; ++column) {
        rows.Cell("");
    }
    AddCheck(rows, report.last, "last");
    if (report.boot) {
        rows.LineFrom([&report] { return "  " + BootLine(*report.boot); });
    }
}

} // namespace

void PrintEntryTable(std::ostream& out, const Inspection& inspection) {
    PrintAligned(out, [&inspection](auto& rows) {
        for (const char* heading : {"#", "Boot", "Start", "End", "Sectors", "Id", "Type", "Field",
                                    "Stored", "Stored CHS", "From LBA", "LBA CHS", "Verdict"}) {
            rows.Cell(heading);
        }
        rows.EndRow();
        for (const EntryReport& report : inspection.entries) {
            AddEntry(rows, report);
        }
    });
}

} // namespace vexmar::inspect
