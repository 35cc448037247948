// The table of entries. A chain of thousands of logical partitions makes it megabytes long, so
// its cells are measured without being written and written in place, without a string for any.
#include "EntryTable.h"

#include "AlignedTable.h"
#include "BootText.h"
#include "Describe.h"
#include "HexDigits.h"
#include "TypeNames.h"

namespace vexmar::inspect {
namespace {

// "5", or "5 link" for the link in the EBR of partition 5.
struct Label {
    // A reference, as in the other cells that hold one: a cell is made for a single Row call and
    // must not outlive its report.
    const TableEntry& entry;
    static constexpr std::string_view kLink = " link";
    bool IsLink() const { return entry.role == EntryRole::Link; }
    auto Number() const { return static_cast<std::uint64_t>(entry.number); }
    // Has to agree with what Put writes, since columns are sized from it: a link numbered 12 takes
    // 2 + 5 = 7 characters.
    std::size_t Size() const { return DecimalDigits(Number()) + (IsLink() ? kLink.size() : 0); }
    std::size_t Put(char* at) const {
        std::size_t size = Decimal{Number()}.Put(at);
        if (IsLink()) {
            size += Text{kLink}.Put(at + size);
        }
        return size;
    }
};

struct HexCell {
    std::uint8_t byte;
    // The width does not depend on the byte: a leading zero is kept.
    static std::size_t Size() { return 2; }
    std::size_t Put(char* at) const {
        at[0] = kHexDigits[byte >> 4U];
        at[1] = kHexDigits[byte & 0xFU];
        return 2;
    }
};

struct BytesCell {
    const PackedChs& packed;
    static std::size_t Size() { return kBytesTextSize; }
    std::size_t Put(char* at) const { return PutBytes(at, packed); }
};

struct TupleCell {
    const ChsTuple& chs;
    // Put may touch characters past this size, because PutDecimal copies four for a number below
    // 1024. "0/32/33" is 7 long, but its last copy starts at 5 and ends at 9, so whatever follows
    // the cell must be written after it.
    std::size_t Size() const { return TupleTextSize(chs); }
    std::size_t Put(char* at) const { return PutTuple(at, chs); }
};

// bootLine: room for the boot record's line, reused from one entry to the next.
template <typename Sink>
void AddEntry(Sink& rows, const EntryReport& report, std::string& bootLine) {
    const TableEntry& entry = report.entry;
    const ChsCheck& first = report.first;
    // Thirteen cells, in the order of the headings in PrintEntryTable; a column added or moved
    // must change there and in both rows here.
    rows.Row(Label{entry}, Text{entry.raw.IsBootable() ? "*" : ""}, Decimal{entry.start},
             Decimal{LastSectorOf(entry.start, entry.count)}, Decimal{entry.count},
             HexCell{entry.raw.type}, Text{PartitionTypeName(entry.raw.type)}, Text{"first"},
             BytesCell{first.stored}, TupleCell{first.storedTuple}, BytesCell{first.expected},
             TupleCell{first.expectedTuple}, Text{VerdictWord(first.verdict)});
    const ChsCheck& last = report.last;
    const Blank none;
    // The first seven columns describe the entry as a whole, so they stay blank in its second row.
    rows.Row(none, none, none, none, none, none, none, Text{"last"}, BytesCell{last.stored},
             TupleCell{last.storedTuple}, BytesCell{last.expected}, TupleCell{last.expectedTuple},
             Text{VerdictWord(last.verdict)});
    if (report.boot) {
        rows.LineFrom("  ", [&report, &bootLine] {
            // Cleared before each use, so nothing of an earlier entry remains. The returned view
            // points into bootLine and holds only until that string is next changed.
            bootLine.clear();
            AppendBootLine(bootLine, *report.boot);
            return std::string_view(bootLine);
        });
    }
}

} // namespace

void PrintEntryTable(std::ostream& out, const Inspection& inspection) {
    std::string bootLine;
    // The callable accepts any sink with Row and LineFrom, and a repeated run over the same
    // inspection yields the same rows, as measuring and then writing them requires.
    PrintAligned(out, [&inspection, &bootLine](auto& rows) {
        rows.Row(Text{"#"}, Text{"Boot"}, Text{"Start"}, Text{"End"}, Text{"Sectors"}, Text{"Id"},
                 Text{"Type"}, Text{"Field"}, Text{"Stored"}, Text{"Stored CHS"}, Text{"From LBA"},
                 Text{"LBA CHS"}, Text{"Verdict"});
        for (const EntryReport& report : inspection.entries) {
            AddEntry(rows, report, bootLine);
        }
    });
}

} // namespace vexmar::inspect
