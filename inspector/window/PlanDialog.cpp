/*
 * Builds the question asked before a repair: the rows of a ShownPlan become a read-only table, its
 * notes a label, and the backup path a text the user can change. The constructor lays everything
 * out and settles which button has the focus and the default. Afterwards only ChooseBackup changes
 * the path, and ShowBackup brings the label into line with it. The caller runs the dialog and,
 * once it is accepted, reads BackupPath; the dialog itself starts no repair.
 */
#include "PlanDialog.h"

#include "FileDialogs.h"
#include "Reported.h"
#include "WriteAccess.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <array>

namespace vexmar::inspector {
namespace {

// Makes one line per PlanRow, in the order given; an empty vector leaves just the headers. The
// parent owns the table.
QTableWidget* PlanTable(const std::vector<PlanRow>& rows, QWidget* parent) {
    const QStringList headers = {PlanDialog::tr("Where"), PlanDialog::tr("Field"),
                                 PlanDialog::tr("Before"), PlanDialog::tr("After"),
                                 PlanDialog::tr("Bytes")};
    auto* table =
        new QTableWidget(static_cast<int>(rows.size()), static_cast<int>(headers.size()), parent);
    table->setAccessibleName(PlanDialog::tr("Planned changes"));
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setWordWrap(false);
    // Tuples and bytes line up under each other only in a fixed font.
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (int row = 0; row < table->rowCount(); ++row) {
        const PlanRow& change = rows[static_cast<std::size_t>(row)];
        // The order must match headers, as the loop pairs the two by index. A new column needs its
        // header, a pointer here and a larger array.
        const std::array<const std::string*, 5> cells = {
            &change.where, &change.field, &change.before, &change.after, &change.bytes};
        for (int column = 0; column < table->columnCount(); ++column) {
            auto* item = new QTableWidgetItem(
                QString::fromStdString(*cells[static_cast<std::size_t>(column)]));
            // Columns 2, 3 and 4 are Before, After and Bytes; Where and Field keep the ordinary
            // font.
            if (column >= 2) {
                item->setFont(fixed);
            }
            table->setItem(row, column, item);
        }
    }
    // Done once the cells hold their text, since the widths come from it. The constructor later
    // takes its own width from these columns.
    table->resizeColumnsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

} // namespace

PlanDialog::PlanDialog(const QString& intro, const ShownPlan& plan, const QString& backupPath,
                       QWidget* parent)
    : QDialog(parent)
    , backup(backupPath)
    , backupLabel(new QLabel(this))
    , cancel(nullptr) {
    setWindowTitle(tr("Repair"));
    setAccessibleName(tr("Repair"));
    auto* layout = new QVBoxLayout(this);
    auto* introLabel = new QLabel(intro, this);
    introLabel->setWordWrap(true);
    layout->addWidget(introLabel);
    QTableWidget* table = PlanTable(plan.rows, this);
    layout->addWidget(table, 1);
    if (!plan.notes.empty()) {
        QStringList notes;
        for (const std::string& note : plan.notes) {
            notes.append(QString::fromStdString(note));
        }
        auto* notesLabel = new QLabel(notes.join('\n'), this);
        notesLabel->setAccessibleName(tr("Left alone"));
        notesLabel->setWordWrap(true);
        layout->addWidget(notesLabel);
    }
    backupLabel->setWordWrap(true);
    backupLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    backupLabel->setAccessibleName(tr("Backup"));
    layout->addWidget(backupLabel);
    // Filled before sizeHint is read below, so that this text counts towards the dialog's size.
    ShowBackup();

    auto* buttons = new QDialogButtonBox(this);
    // ActionRole emits neither accepted nor rejected, so this button leaves the dialog open and
    // needs a connection of its own.
    QPushButton* where = buttons->addButton(tr("Change &Backup..."), QDialogButtonBox::ActionRole);
    where->setAutoDefault(false);
    // With auto-default off, focus on this button does not make it the dialog's default; Cancel
    // keeps that role.
    QPushButton* write = buttons->addButton(tr("&Repair"), QDialogButtonBox::AcceptRole);
    write->setAutoDefault(false);
    cancel = buttons->addButton(QDialogButtonBox::Cancel);
    cancel->setDefault(true);
    layout->addWidget(buttons);
    connect(where, &QPushButton::clicked, this, &PlanDialog::ChooseBackup);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    cancel->setFocus();

    // Wide enough for the table's columns, as far as the screen lets it.
    const int tableWidth = table->horizontalHeader()->length() + 2 * table->frameWidth();
    // Columns of 700 and a frame of 1 give a tableWidth of 702, so the dialog asks for 742 unless
    // its own hint is wider.
    resize(std::max(sizeHint().width(), tableWidth + 40), sizeHint().height());
}

// A cancelled choice or a refused folder leaves both the path and the label as they were, so
// BackupPath gives the last accepted one.
void PlanDialog::ChooseBackup() {
    const QString chosen = QFileDialog::getSaveFileName(
        this, tr("Save the Backup As"), backup, tr("Backups (*.backup);;All files (*)"), nullptr,
        kDialogOptions | QFileDialog::DontConfirmOverwrite);
    // Choosing moved the focus away; it returns to Cancel however the choice ends.
    cancel->setFocus();
    if (chosen.isEmpty()) {
        return;
    }
    const QString folder = QFileInfo(chosen).absolutePath();
    if (!FolderWritable(folder)) {
        Tell(this, tr("Folder Not Writable"),
             tr("The backup cannot be saved in %1: you may not write there. Choose "
                "another folder.")
                 .arg(folder));
        return;
    }
    backup = chosen;
    ShowBackup();
}

void PlanDialog::ShowBackup() {
    backupLabel->setText(tr("A backup of the old bytes is saved first, as %1. "
                            "\"Undo Repair\" or \"Restore from Backup...\" puts them "
                            "back.")
                             .arg(backup));
}

} // namespace vexmar::inspector
