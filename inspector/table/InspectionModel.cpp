/*
 * Holds the inspection and an order of its rows, and answers the view's questions about each cell
 * from the two. Show() and sort() both end in Order(), which fills rows with indexes into
 * shown.entries; EntryAt() leads from a row on screen back to its entry. MarksOf() decides what is
 * wrong with a cell, and Text() what it says. data() and the column fitting's CellText() and
 * CellHasSign() share these, so widths are measured for what is painted. rows must be rebuilt
 * whenever shown changes, before the view asks again.
 */
#include "InspectionModel.h"

#include "ViewText.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>
#include <algorithm>
#include <tuple>

namespace vexmar::inspector {
namespace {

// Lightness runs from 0 to 255, so the middle divides dark from light. Base is what item views
// paint behind their cells.
bool IsDark(const QPalette& palette) {
    return palette.color(QPalette::Base).lightness() < 128;
}

// A warning sign drawn here: the style's own is looked up in the icon theme, which costs the
// start-up more than the whole table.
QIcon WarningIcon() {
    // A pixmap needs the application object, so a model can't be made before it. A new pixmap's
    // content is undefined, hence the transparent fill first.
    QPixmap sign(32, 32);
    sign.fill(Qt::transparent);
    QPainter painter(&sign);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath triangle;
    triangle.moveTo(16, 2);
    triangle.lineTo(30, 29);
    triangle.lineTo(2, 29);
    triangle.closeSubpath();
    painter.setPen(QPen(QColor(0x40, 0x30, 0x00), 2));
    painter.setBrush(QColor(0xf5, 0xc2, 0x11));
    painter.drawPath(triangle);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawRect(QRectF(14.5, 10, 3, 11));
    painter.drawEllipse(QRectF(14.25, 23, 3.5, 3.5));
    painter.end();
    return QIcon(sign);
}

bool IsFieldColumn(int column) {
    return column >= FirstBytesColumn && column <= LastVerdictColumn;
}

// Relies on the enum's order: four columns of the first field, then the same four of the last.
// LastVerdictColumn is 12 and gives (12 - 5) % 4 = 3, as FirstVerdictColumn does with 8. It means
// something only for a field column: BootRecordColumn, 13, gives 0 too.
int FieldPart(int column) {
    return (column - FirstBytesColumn) % 4; // bytes, stored, from LBA, verdict
}

// Worse verdicts sort after better ones.
int Rank(FieldVerdict verdict) {
    switch (verdict) {
    case FieldVerdict::NotUsed:
        return 0;
    case FieldVerdict::Match:
        return 1;
    case FieldVerdict::Marker:
        return 2;
    case FieldVerdict::Mismatch:
        return 3;
    case FieldVerdict::Invalid:
        return 4;
    }
    return 4;
}

// Compared in the disk's own order: 0/254/63 comes before 1/0/1, and that before 1/0/2.
auto TupleKey(const Tuple& tuple) {
    return std::make_tuple(tuple.cylinder, tuple.head, tuple.sector);
}

// Whether a comes before b when sorted by column; equal ones keep the table's order.
bool SortsBefore(const EntryView& a, const EntryView& b, int column) {
    const bool last = column >= LastBytesColumn && column <= LastVerdictColumn;
    const FieldView& fieldA = last ? a.last : a.first;
    const FieldView& fieldB = last ? b.last : b.first;
    switch (column) {
    case TypeColumn:
        return a.type < b.type;
    case StartColumn:
        return a.start < b.start;
    case EndColumn:
        return a.end < b.end;
    case SectorsColumn:
        return a.count < b.count;
    case BootRecordColumn:
        // Ascending, entries without a boot record come first, then the consistent ones, then the
        // wrong ones, as false sorts before true.
        return std::make_tuple(a.bootRecordWrong, !a.bootRecord.empty()) <
               std::make_tuple(b.bootRecordWrong, !b.bootRecord.empty());
    default:
        break;
    }
    // With false for every pair the stable sort moves nothing, so the number column gives the
    // table's order whether ascending or descending.
    if (!IsFieldColumn(column)) {
        return false; // the number: the table's own order
    }
    switch (FieldPart(column)) {
    case 0:
        return fieldA.stored < fieldB.stored;
    case 1:
        return TupleKey(fieldA.storedTuple) < TupleKey(fieldB.storedTuple);
    case 2:
        return TupleKey(fieldA.expectedTuple) < TupleKey(fieldB.expectedTuple);
    default:
        return Rank(fieldA.verdict) < Rank(fieldB.verdict);
    }
}

} // namespace

InspectionModel::InspectionModel(QObject* parent)
    : QAbstractTableModel(parent)
    , warning(WarningIcon()) {}

// The chosen sort outlives the change: the new entries are ordered by the same column. The order
// is made inside the reset, so that no view asks with rows that belong to the old entries. A reset
// also invalidates the indexes views hold.
void InspectionModel::Show(const InspectionView& view) {
    beginResetModel();
    shown = view;
    Order();
    endResetModel();
}

// Starts from the table's order each time, not from the last sort, so ties always fall back to
// that order and column -1 restores it.
void InspectionModel::Order() {
    rows.resize(shown.entries.size());
    for (std::size_t row = 0; row < rows.size(); ++row) {
        rows[row] = row;
    }
    if (sortColumn < 0) {
        return;
    }
    // Descending swaps the arguments instead of negating the answer: negated, two equal entries
    // would each come before the other, which std::stable_sort does not allow. Swapped, equal
    // entries keep the table's order both ways.
    std::stable_sort(rows.begin(), rows.end(), [this](std::size_t a, std::size_t b) {
        const EntryView& first = shown.entries[a];
        const EntryView& second = shown.entries[b];
        return sortOrder == Qt::AscendingOrder ? SortsBefore(first, second, sortColumn)
                                               : SortsBefore(second, first, sortColumn);
    });
}

// Reorders without a reset, so that the selection and the current cell stay with their entries.
// For this each persistent index is traced from its old row to its entry, and from there to the
// entry's new row.
void InspectionModel::sort(int column, Qt::SortOrder order) {
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Asked for after the signal above, on which views may make more of their indexes persistent.
    const QModelIndexList before = persistentIndexList();
    std::vector<std::size_t> entriesBefore;
    // Must be read before Order() overwrites rows.
    for (const QModelIndex& index : before) {
        entriesBefore.push_back(rows[static_cast<std::size_t>(index.row())]);
    }
    sortColumn = column;
    sortOrder = order;
    Order();
    // The inverse of rows: with rows {2, 0, 1}, entry 2 is in row 0, entry 0 in row 1 and entry 1
    // in row 2, so rowOf is {1, 2, 0}.
    std::vector<int> rowOf(rows.size());
    for (std::size_t row = 0; row < rows.size(); ++row) {
        rowOf[rows[row]] = static_cast<int>(row);
    }
    QModelIndexList after;
    for (qsizetype at = 0; at < before.size(); ++at) {
        // Sorting moves whole rows, so the column stays. Both lists need the same length and
        // order, as Qt pairs them by position.
        after << index(rowOf[entriesBefore[static_cast<std::size_t>(at)]], before[at].column());
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// Fields are counted, not entries: one with both fields and its boot record wrong adds 2 to
// wrongFields and 1 to bootRecords. Its own problems then add nothing to otherProblems, since
// ProblemColumn() stops at the first wrong field.
InspectionModel::Counts InspectionModel::CountsOf(const InspectionView& view) {
    Counts counts;
    for (const EntryView& entry : view.entries) {
        counts.wrongFields +=
            static_cast<int>(entry.first.IsWrong()) + static_cast<int>(entry.last.IsWrong());
        counts.bootRecords += static_cast<int>(entry.bootRecordWrong);
        counts.otherProblems += static_cast<int>(ProblemColumn(entry) == NumberColumn);
    }
    counts.rows = static_cast<int>(view.entries.size());
    return counts;
}

bool InspectionModel::HasProblem(const EntryView& entry) {
    // Zero counts as a problem, because NumberColumn is 0; only -1 stands for none.
    return ProblemColumn(entry) >= 0;
}

// The order of the tests is the order of precedence, and CountsOf() relies on NumberColumn coming
// last.
int InspectionModel::ProblemColumn(const EntryView& entry) {
    if (entry.first.IsWrong()) {
        return FirstVerdictColumn;
    }
    if (entry.last.IsWrong()) {
        return LastVerdictColumn;
    }
    if (entry.bootRecordWrong) {
        return BootRecordColumn;
    }
    return entry.problems.empty() ? -1 : NumberColumn;
}

int InspectionModel::rowCount(const QModelIndex& parent) const {
    // A table's cells have no children, so a valid parent has no rows, and likewise no columns.
    return parent.isValid() ? 0 : static_cast<int>(rows.size());
}

int InspectionModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

// Null for a row outside the table, which also covers an invalid index, whose row is -1. The
// pointer leads into shown: a sort leaves it good, the next Show() does not.
const EntryView* InspectionModel::EntryAt(int row) const {
    if (row < 0 || row >= rowCount()) {
        return nullptr;
    }
    return &shown.entries[rows[static_cast<std::size_t>(row)]];
}

const FieldView& InspectionModel::FieldOf(const EntryView& entry, int column) const {
    return IsLastField(column) ? entry.last : entry.first;
}

// Goes with MarkText(): both ask IsDark() of the palette, so use them with the same one, or white
// text may land on the pale background.
QColor InspectionModel::MarkBackground(const QPalette& palette) {
    return IsDark(palette) ? QColor(0x6e, 0x1c, 0x1c) : QColor(0xff, 0xd4, 0xd4);
}

QColor InspectionModel::MarkText(const QPalette& palette) {
    return IsDark(palette) ? QColor(0xff, 0xff, 0xff) : QColor(0x00, 0x00, 0x00);
}

QString InspectionModel::Text(const EntryView& entry, int column) const {
    switch (column) {
    case NumberColumn:
        // A link's number is indented under its partition, as in "  5 link"; a bootable entry
        // reads "1 *".
        return entry.link ? tr("  %1 link").arg(entry.number)
                          : QString::number(entry.number) + (entry.bootable ? " *" : "");
    case TypeColumn:
        return QString::fromStdString(entry.type) +
               (entry.typeName.empty() ? QString() : " " + QString::fromStdString(entry.typeName));
    case StartColumn:
        return QString::number(entry.start);
    case EndColumn:
        return QString::number(entry.end);
    case SectorsColumn:
        return QString::number(entry.count);
    case BootRecordColumn:
        // An entry without a boot record leaves the cell empty, which is neither wrong nor
        // consistent.
        if (entry.bootRecord.empty()) {
            return {};
        }
        return entry.bootRecordWrong ? tr("wrong") : tr("consistent");
    default:
        break;
    }
    const FieldView& field = FieldOf(entry, column);
    switch (FieldPart(column)) {
    case 0:
        return BytesText(field.stored);
    case 1:
        return TupleText(field.storedTuple);
    case 2:
        return TupleText(field.expectedTuple);
    default:
        return QString::fromStdString(field.verdictName);
    }
}

// A wrong first field marks columns 5, 6 and 8, but not 7. A wrong boot record marks its own cell
// and the number's, so the row shows it at both ends.
InspectionModel::Marks InspectionModel::MarksOf(const EntryView& entry, int column) const {
    return {(IsFieldColumn(column) && FieldOf(entry, column).IsWrong() &&
             FieldPart(column) != 2) || // the tuple the LBA gives is the right one
                (column == BootRecordColumn && entry.bootRecordWrong),
            column == NumberColumn && (!entry.problems.empty() || entry.bootRecordWrong)};
}

// Of a wrong field's three coloured cells only the verdict carries the sign. entryProblem needs no
// test of the column, as MarksOf() sets it for the number alone.
bool InspectionModel::Marks::Sign(int column) const {
    return (wrongField && (column == BootRecordColumn || FieldPart(column) == 3)) || entryProblem;
}

QString InspectionModel::CellText(int row, int column) const {
    const EntryView* entry = EntryAt(row);
    return entry != nullptr ? Text(*entry, column) : QString();
}

// Must agree with data()'s DecorationRole: the column fitting keeps one extra width for cells with
// the sign and one for those without.
bool InspectionModel::CellHasSign(int row, int column) const {
    const EntryView* entry = EntryAt(row);
    return entry != nullptr && MarksOf(*entry, column).Sign(column);
}

QVariant InspectionModel::data(const QModelIndex& index, int role) const {
    const EntryView* entry = EntryAt(index.row());
    if (entry == nullptr || index.column() < 0 || index.column() >= ColumnCount) {
        return {};
    }
    const int column = index.column();
    const Marks marks = MarksOf(*entry, column);
    const bool marked = marks.wrongField || marks.entryProblem;
    switch (role) {
    case Qt::DisplayRole:
        return Text(*entry, column);
    case Qt::DecorationRole:
        if (marks.Sign(column)) {
            return warning;
        }
        return {};
    case Qt::BackgroundRole:
        // The palette is asked for at each call, so cells painted after a change of theme get
        // colours to suit it.
        return marked ? QVariant(MarkBackground(QApplication::palette())) : QVariant();
    case Qt::ForegroundRole:
        return marked ? QVariant(MarkText(QApplication::palette())) : QVariant();
    case Qt::TextAlignmentRole:
        return column >= StartColumn && column <= SectorsColumn
                   ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                   : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::ToolTipRole:
        // The number's cell gathers the whole row's troubles, one to a line, with the boot
        // record's text only when that is wrong.
        if (marks.entryProblem) {
            QStringList problems;
            for (const std::string& problem : entry->problems) {
                problems << QString::fromStdString(problem);
            }
            if (entry->bootRecordWrong) {
                problems << QString::fromStdString(entry->bootRecord);
            }
            return problems.join('\n');
        }
        if (IsFieldColumn(column)) {
            return QString::fromStdString(FieldOf(*entry, column).explanation);
        }
        if (column == BootRecordColumn) {
            return QString::fromStdString(entry->bootRecord);
        }
        return {};
    // A screen reader gets neither colour nor icon, so the heading and the word "wrong" are spoken
    // with the text.
    case Qt::AccessibleTextRole:
        return headerData(column, Qt::Horizontal, Qt::DisplayRole).toString() + ": " +
               Text(*entry, column) + (marks.wrongField ? tr(", wrong") : QString());
    default:
        return {};
    }
}

QVariant InspectionModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    // In the order of the Column enum, which indexes it: a new column needs its heading at the
    // same place. The strings are only marked for translation here and translated when asked for,
    // as the array is made once.
    static const char* const kHeadings[ColumnCount] = {QT_TR_NOOP("#"),
                                                       QT_TR_NOOP("Type"),
                                                       QT_TR_NOOP("Start"),
                                                       QT_TR_NOOP("End"),
                                                       QT_TR_NOOP("Sectors"),
                                                       QT_TR_NOOP("First bytes"),
                                                       QT_TR_NOOP("First stored"),
                                                       QT_TR_NOOP("First from LBA"),
                                                       QT_TR_NOOP("First verdict"),
                                                       QT_TR_NOOP("Last bytes"),
                                                       QT_TR_NOOP("Last stored"),
                                                       QT_TR_NOOP("Last from LBA"),
                                                       QT_TR_NOOP("Last verdict"),
                                                       QT_TR_NOOP("Boot record")};
    if (section < 0 || section >= ColumnCount) {
        return {};
    }
    return tr(kHeadings[section]);
}

} // namespace vexmar::inspector
