// Finding one's way in a big table: a new file starts at its first problem, scrolled to it; the
// keys go to the next and the previous problem; the problems alone can be shown; and the status
// line counts what is wrong.
#include "InspectionModel.h"
#include "MainWindow.h"

#include <QLabel>
#include <QLocale>
#include <QStatusBar>
#include <QTableView>

namespace vexmar::inspector {
namespace {

// The count in the user's digits, with the word of its number: one form for one, one for any
// other count, as in English and German.
QString Counted(int count, const QString& one, const QString& many) {
    return QStringLiteral("%1 %2").arg(QLocale().toString(count), count == 1 ? one : many);
}

} // namespace

void MainWindow::StartAtTop() {
    table->scrollToTop();
    table->setCurrentIndex({});
    GoToProblem(+1);
    if (!table->currentIndex().isValid()) {
        table->setCurrentIndex(model->index(0, 0));
    }
    table->setFocus();
}

void MainWindow::GoToProblem(int step) {
    const int rows = model->rowCount();
    const int current = table->currentIndex().row();
    // The last row looked at is the current one: the only problem may be there.
    int row = current >= 0 ? current : (step > 0 ? -1 : rows);
    for (int tried = 0; tried < rows; ++tried) {
        row = ((row + step) % rows + rows) % rows;
        const EntryView* entry = model->EntryAt(row);
        if (!table->isRowHidden(row) && InspectionModel::HasProblem(*entry)) {
            table->setCurrentIndex(model->index(row, InspectionModel::ProblemColumn(*entry)));
            table->scrollTo(table->currentIndex());
            return;
        }
    }
}

void MainWindow::ShowProblemsOnly(bool only) {
    problemsOnly = only;
    for (int row = 0; row < model->rowCount(); ++row) {
        table->setRowHidden(row, only && !InspectionModel::HasProblem(*model->EntryAt(row)));
    }
    if (table->isRowHidden(table->currentIndex().row())) {
        GoToProblem(+1);
    }
    ShowCounts();
}

void MainWindow::ShowCounts() {
    if (!document.HasTable()) {
        return;
    }
    const InspectionModel::Counts counts = InspectionModel::CountsOf(document.View());
    QString text =
        tr("%1, %2 in %3")
            .arg(Counted(counts.wrongFields, tr("wrong CHS field"), tr("wrong CHS fields")),
                 Counted(counts.bootRecords, tr("boot record problem"), tr("boot record problems")),
                 Counted(counts.rows, tr("row"), tr("rows")));
    if (counts.otherProblems > 0) {
        text += tr("; %1").arg(Counted(counts.otherProblems, tr("entry with another problem"),
                                       tr("entries with other problems")));
    }
    if (problemsOnly) {
        int shown = 0;
        for (int row = 0; row < model->rowCount(); ++row) {
            shown += static_cast<int>(!table->isRowHidden(row));
        }
        text += tr("; the problems only: %1 shown").arg(QLocale().toString(shown));
    }
    countsLabel->setText(text + tr("."));
}

} // namespace vexmar::inspector
