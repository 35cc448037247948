#pragma once
// The inspection as a table for a QTableView: a row for each entry, the link of an EBR in the
// row under its logical partition, and for the first and the last sector the stored bytes, the
// stored tuple, the tuple the LBA gives and the verdict, and then the volume's boot record. A wrong
// field is marked three ways: the verdict's word, a warning icon, and a colour that keeps its text
// readable on the palette. Sorted by any column; by the number, or by none, in the table's order.

#include "TableAccess.h"

#include <QAbstractTableModel>
#include <QIcon>

namespace vexmar::inspector {

enum Column : int {
    NumberColumn,
    TypeColumn,
    StartColumn,
    EndColumn,
    SectorsColumn,
    FirstBytesColumn,
    FirstStoredColumn,
    FirstFromLbaColumn,
    FirstVerdictColumn,
    LastBytesColumn,
    LastStoredColumn,
    LastFromLbaColumn,
    LastVerdictColumn,
    BootRecordColumn,
    ColumnCount
};

class InspectionModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit InspectionModel(QObject* parent = nullptr);

    void Show(const InspectionView& view);
    const InspectionView& View() const { return shown; }

    // What is wrong in a view, for the status line.
    struct Counts {
        int wrongFields = 0;
        int bootRecords = 0;
        int otherProblems = 0; // entries with neither, but a problem of their own
        int rows = 0;
    };
    static Counts CountsOf(const InspectionView& view);
    // A wrong field, a problem of the entry or of its boot record.
    static bool HasProblem(const EntryView& entry);
    // Where a row's problem shows best: its first wrong verdict, its boot record, or its number.
    static int ProblemColumn(const EntryView& entry);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // column -1: the table's order.
    void sort(int column, Qt::SortOrder order) override;

    // The field a cell belongs to: the last sector's columns give the last field, every other
    // column the first.
    static bool IsLastField(int column) { return column >= LastBytesColumn; }
    const EntryView* EntryAt(int row) const;
    // What the cell shows, for the columns' fitting: what data() gives, without its QVariant.
    QString CellText(int row, int column) const;
    bool CellHasSign(int row, int column) const;

    // The background of a wrong field's cells, and the text colour that goes with it.
    static QColor MarkBackground(const QPalette& palette);
    static QColor MarkText(const QPalette& palette);

private:
    struct Marks {
        bool wrongField;
        bool entryProblem;
        bool Sign(int column) const;
    };
    QString Text(const EntryView& entry, int column) const;
    const FieldView& FieldOf(const EntryView& entry, int column) const;
    Marks MarksOf(const EntryView& entry, int column) const;
    void Order();

    InspectionView shown{};
    std::vector<std::size_t> rows; // the entries' indexes in the order shown
    int sortColumn = -1;
    Qt::SortOrder sortOrder = Qt::AscendingOrder;
    QIcon warning;
};

} // namespace vexmar::inspector
