/*
 * Holds one opened table with its geometry, trust, plan and undo, and keeps them in step. Open
 * reads in a worker thread whose result is queued back to the object's own thread, where Finish
 * takes it over; members other than the shared progress are touched in that thread alone. Each
 * change of table, geometry or trust goes through CheckAgain, which renews view and plan before
 * Changed is emitted. Repair and RestoreFrom work in the calling thread and end in ReadAgain.
 */
#include "Document.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>

namespace vexmar::inspector {

Document::Document(QObject* parent)
    : QObject(parent) {}

// The workers post to this object, so it must outlive them. Their queued last words are dropped
// with the object, which is why the threads are deleted here.
Document::~Document() {
    CancelReading();
    for (QThread* worker : workers) {
        worker->wait();
        delete worker;
    }
}

void Document::Open(const QString& newPath) {
    CancelReading();
    auto shared = std::make_shared<ReadProgress>();
    // A progress of its own for each reading: cancelling the old one cannot stop the new, and the
    // worker's copy keeps it alive.
    progress = shared;
    const std::string name = newPath.toStdString();
    // What the worker finds comes back queued to this thread, which then ends the worker.
    QThread* worker = QThread::create([this, name, shared, newPath] {
        ReadResult result;
        try {
            result.table = OpenedTable::Read(name, *shared);
        } catch (const ReadFailure& error) {
            // An exception leaving the thread function would end the program. A failure leaves
            // result.table null, which Finish goes by.
            result.failure = QString::fromStdString(error.what());
            result.accessDenied = error.accessDenied;
        } catch (const ReadCancelled&) {
            // Only a reading no longer wanted is cancelled: what it found is dropped below.
        } catch (const std::exception& error) {
            result.failure = QString::fromStdString(error.what());
        }
        QThread* self = QThread::currentThread();
        QMetaObject::invokeMethod(this, [this, self, newPath, result] {
            // A cancelled or replaced worker is no longer the one in reading, so its result is
            // dropped while its thread is still cleaned up.
            const bool wanted = self == reading;
            workers.removeOne(self);
            // The worker may still be returning from its function, and a running QThread must not
            // be deleted.
            self->wait();
            delete self;
            if (wanted) {
                // Cleared before Finish, so that slots on its signals see IsReading() false.
                reading = nullptr;
                Finish(newPath, result);
            }
        });
    });
    workers.append(worker);
    reading = worker;
    worker->start();
    emit ReadingStarted();
}

void Document::CancelReading() {
    if (reading == nullptr) {
        return;
    }
    // The worker sees this at its next read. The table shown before stays.
    progress->cancel = true;
    // The worker still ends through its last word, but what it read is no longer wanted.
    reading = nullptr;
    emit ReadingCancelled();
}

// Once the thread has ended, its result is already posted; sending the posted calls delivers it
// now, without the event loop. After a timeout the reading simply goes on.
void Document::FinishReadingWithin(int timeoutMs) {
    if (reading != nullptr && reading->wait(QDeadlineTimer(timeoutMs))) {
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    }
}

std::uint64_t Document::SectorsRead() const {
    return progress ? progress->sectorsRead.load() : 0;
}

void Document::Finish(const QString& readPath, const ReadResult& result) {
    // A failed reading leaves the earlier path, table and view as they were.
    if (!result.table) {
        emit ReadFailed(result.failure, result.accessDenied);
        return;
    }
    // The same file read again keeps the user's geometry and the repair to undo.
    if (readPath != path || !table) {
        chosen.reset();
        trustedLba.clear();
        lastBackup.clear();
    }
    // Must follow the comparison above, which needs the old path.
    path = readPath;
    table = result.table;
    access = WriteAccessOf(path);
    CheckAgain();
    emit Loaded();
    emit Changed();
}

void Document::ChooseGeometry(std::optional<Geometry> newChoice) {
    chosen = newChoice;
    if (table) {
        CheckAgain();
        emit Changed();
    }
}

// Needs a table. View and plan come from one check, so they agree on geometry and trust.
void Document::CheckAgain() {
    CheckedTable checked = table->Check(chosen, trustedLba);
    view = std::move(checked.view);
    plan = std::move(checked.plan);
}

QString Document::ReportText() const {
    return table ? QString::fromStdString(table->ReportText(chosen)) : QString();
}

QString Document::ReportJson() const {
    return table ? QString::fromStdString(table->ReportJson(chosen)) : QString();
}

QString Document::PlanText() const {
    return QString::fromStdString(plan.text);
}

bool Document::HasRepair() const {
    return plan.ChangesAnything();
}

void Document::TrustLba(int number, bool trusted) {
    // Erasing first keeps a number in the list at most once: with {2, 5}, trusting 2 again gives
    // {5, 2}.
    std::erase(trustedLba, number);
    if (trusted) {
        trustedLba.push_back(number);
    }
    if (table) {
        CheckAgain();
    }
    emit Changed();
}

bool Document::TrustsLba(int number) const {
    return std::find(trustedLba.begin(), trustedLba.end(), number) != trustedLba.end();
}

QString Document::DefaultBackupPath() const {
    const QFileInfo target(path);
    // A block device is no regular file, so its backup goes to the home folder, not to /dev.
    QString folder = target.isFile() ? target.absolutePath() : QDir::homePath();
    if (!FolderWritable(folder)) {
        folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
                 QStringLiteral("/backups");
        QDir().mkpath(folder);
    }
    return QString::fromStdString(FreeDefaultBackupPath(path.toStdString(), folder.toStdString()));
}

// Needs a table, since it is dereferenced unchecked.
bool Document::ChangedSinceRead() const {
    ReadProgress unwatched;
    return !table->ReadsAlike(*OpenedTable::Read(path.toStdString(), unwatched));
}

void Document::ReadAgain() {
    // In this thread: after a write, the table is a few sectors the write has just read.
    ReadProgress unwatched;
    try {
        // When Read throws, the assignment does not happen and the old table stays.
        table = OpenedTable::Read(path.toStdString(), unwatched);
        access = WriteAccessOf(path);
        CheckAgain();
    } catch (const ReadFailure&) {
        // What the write or the restore said is what the user reads; the old view stays.
        return;
    }
    emit Changed();
}

RepairOutcome Document::Repair(const ShownPlan& confirmed, const QString& backupPath) {
    // Asked again: the file's mode may have changed since it was read.
    if (const QString why = WhyNotWritable(WriteAccessOf(path)); !why.isEmpty()) {
        throw WriteFailure((why + tr(" Nothing written.")).toStdString());
    }
    try {
        const RepairOutcome outcome =
            table->Repair(chosen, trustedLba, confirmed, backupPath.toStdString());
        // Set before ReadAgain, whose Changed signal lets listeners ask CanUndo.
        lastBackup = backupPath;
        ReadAgain();
        return outcome;
    } catch (const WriteFailure& failure) {
        // The write itself failed after the backup was saved, so the file may be partly changed
        // and the undo must be on offer.
        if (failure.backupSaved) {
            lastBackup = backupPath;
        }
        ReadAgain();
        // ReadAgain handles its own ReadFailure, so this still rethrows the write's failure.
        throw;
    }
}

std::size_t Document::UndoRepair() {
    return RestoreFrom(lastBackup);
}

std::size_t Document::RestoreFrom(const QString& backupPath) {
    try {
        const std::size_t restored =
            RestoreFromBackup(path.toStdString(), backupPath.toStdString());
        // Called from UndoRepair, backupPath refers to lastBackup itself, so clear() empties both;
        // do not use backupPath after this.
        if (backupPath == lastBackup) {
            lastBackup.clear();
        }
        ReadAgain();
        return restored;
    } catch (const WriteFailure&) {
        ReadAgain();
        throw;
    }
}

} // namespace vexmar::inspector
