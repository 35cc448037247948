#pragma once
// What the window shows and does, without the window: the table read (in a worker thread, so
// that a slow disk never freezes the window), the geometry it is checked against, the reports,
// and the repair with its undo. The window and the tests drive the same object.

#include "TableAccess.h"
#include "WriteAccess.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QThread>
#include <memory>
#include <optional>

namespace vexmar::inspector {

class Document : public QObject {
    Q_OBJECT

public:
    explicit Document(QObject* parent = nullptr);
    ~Document() override;

    // Starts reading path in a worker; Loaded or ReadFailed follows, unless cancelled.
    void Open(const QString& path);
    void CancelReading();
    // Waits up to timeoutMs for the reading to end, and takes what it found: a window about to
    // show its first table shows it filled.
    void FinishReadingWithin(int timeoutMs);
    bool IsReading() const { return reading != nullptr; }
    std::uint64_t SectorsRead() const;

    bool HasTable() const { return table != nullptr; }
    QString Path() const { return path; }
    const InspectionView& View() const { return view; }

    // The user's geometry, checked at once; nothing returns to the inferred one.
    void ChooseGeometry(std::optional<Geometry> chosen);
    std::optional<Geometry> ChosenGeometry() const { return chosen; }

    QString ReportText() const;
    QString ReportJson() const;
    // The plan under the geometry and the trust now; a repair writes only what it changes.
    const ShownPlan& Plan() const { return plan; }
    QString PlanText() const;
    bool HasRepair() const;
    // An entry whose LBA fields the library suspects is repaired only once the user trusts them.
    void TrustLba(int number, bool trusted);
    bool TrustsLba(int number) const;
    // A backup name that names no file yet, in the image's folder (the home folder for a disk),
    // or, when that may not be written, in the program's own data folder.
    QString DefaultBackupPath() const;
    // Asked when the file is read.
    WriteAccess Access() const { return access; }

    // Reads the file again, here, and says whether it holds another table or other boot records
    // than the one shown, which a repair would refuse; throws ReadFailure.
    bool ChangedSinceRead() const;
    // Reads the file again, here; the view stays when that fails.
    void ReadAgain();

    // These throw WriteFailure; the table is read again afterwards, whatever happened.
    RepairOutcome Repair(const ShownPlan& confirmed, const QString& backupPath);
    std::size_t UndoRepair();
    // Any backup of this file, checked by the restore before it writes.
    std::size_t RestoreFrom(const QString& backupPath);
    bool CanUndo() const { return !lastBackup.isEmpty(); }
    QString LastBackup() const { return lastBackup; }

signals:
    void ReadingStarted();
    void Loaded();
    void ReadFailed(const QString& reason, bool accessDenied);
    void ReadingCancelled();
    void Changed(); // a new view: another geometry, or the table read again

private:
    struct ReadResult {
        std::shared_ptr<const OpenedTable> table;
        QString failure;
        bool accessDenied = false;
    };
    void Finish(const QString& readPath, const ReadResult& result);
    void CheckAgain();

    QString path;
    std::shared_ptr<const OpenedTable> table;
    std::optional<Geometry> chosen;
    std::vector<int> trustedLba;
    InspectionView view{};
    ShownPlan plan;
    QString lastBackup;
    WriteAccess access = WriteAccess::Writable;
    QThread* reading = nullptr;
    std::shared_ptr<ReadProgress> progress;
    QList<QThread*> workers; // the reading and any cancelled one not yet ended
};

} // namespace vexmar::inspector
