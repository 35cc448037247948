// The repair and its undo through the inspector's actions, on sfdisk's images: the bytes after
// each are the ones cmp expects, a plan that no longer holds writes nothing, and the backup's
// default name is never a file's that exists.
#include "Document.h"
#include "TestImages.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vexmar::inspector;
using namespace vexmar::inspector::testing;

class InspectorRepairTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QVERIFY(folder.isValid()); }

    void RepairAndUndoGiveTheBytesExpected() {
        const QString path = SfdiskImage(folder.path(), "disk.img", 100, kFourPartitions);
        const QByteArray original = ReadAll(path);
        PutBytes(path, 449, "\x22");
        const QByteArray broken = ReadAll(path);
        Document document;
        QVERIFY(Load(document, path));
        QCOMPARE(document.View().entries[0].first.verdict, FieldVerdict::Mismatch);
        const QString plan = document.PlanText();
        QVERIFY2(plan.contains("partition 1, first  CHS at byte  447:  20 21 22  ->  20 21 00"),
                 qPrintable(plan));
        const QString backup = document.DefaultBackupPath();
        QVERIFY(backup.startsWith(folder.path() + "/vexmar-inspect-disk.img-"));
        const RepairOutcome outcome = document.Repair(plan, backup);
        QCOMPARE(outcome.sectors, std::size_t{1});
        QVERIFY(ReadAll(path) == original);
        QVERIFY(document.View().consistent);
        QVERIFY(document.CanUndo());
        QCOMPARE(document.UndoRepair(), std::size_t{1});
        QVERIFY(ReadAll(path) == broken);
        QVERIFY(!document.CanUndo());
        QCOMPARE(document.View().entries[0].first.verdict, FieldVerdict::Mismatch);
    }

    void RepairRefusesATableChangedSinceItWasShown() {
        const QString path = SfdiskImage(folder.path(), "disk.img", 100, kFourPartitions);
        PutBytes(path, 449, "\x22");
        Document document;
        QVERIFY(Load(document, path));
        const QString plan = document.PlanText();
        PutBytes(path, 448, "\x22"); // another program meanwhile
        const QByteArray changed = ReadAll(path);
        const QString backup = document.DefaultBackupPath();
        QVERIFY_THROWS_EXCEPTION(WriteFailure, document.Repair(plan, backup));
        QVERIFY(ReadAll(path) == changed);
        QVERIFY(!QFile::exists(backup));
        QVERIFY(!document.CanUndo());
    }

    void DefaultBackupNameOverwritesNothing() {
        const QString path = SfdiskImage(folder.path(), "disk.img", 100, kFourPartitions);
        Document document;
        QVERIFY(Load(document, path));
        const QString first = document.DefaultBackupPath();
        QFile taken(first);
        QVERIFY(taken.open(QIODevice::WriteOnly));
        const QString second = document.DefaultBackupPath();
        QVERIFY(second != first);
        QVERIFY(!QFile::exists(second));
    }

private:
    QTemporaryDir folder;
};

QTEST_MAIN(InspectorRepairTest)
#include "InspectorRepairTest.moc"
