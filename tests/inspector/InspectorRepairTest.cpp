// The repair and its undo through the inspector's actions, on sfdisk's images: the bytes after
// each are the ones cmp expects, a plan that no longer holds writes nothing, and the backup's
// default name is never a file's that exists.
#include "Document.h"
#include "TestImages.h"

#include <QFile>
#include <QProcess>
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
        const RepairOutcome outcome = document.Repair(document.Plan(), backup);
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
        const ShownPlan plan = document.Plan();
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

    void AnUncertainGeometryWritesNothingUntilOneIsChosen() {
        // One entry, its first tuple broken: two stored tuples, one of them wrong, prove nothing.
        RawEntry entry{0x83, Packed({34, 32, 33}), Packed(TupleOfLba(43007, 255, 63)), 2048, 40960};
        const QString path = WriteImage(folder.path(), "one.img", Mbr({entry}), 100 << 20);
        const QByteArray before = ReadAll(path);
        Document document;
        QVERIFY(Load(document, path));
        QVERIFY(document.HasRepair());
        QVERIFY(!document.View().geometry.certainEnoughToWrite);
        const QString backup = document.DefaultBackupPath();
        QVERIFY_THROWS_EXCEPTION(WriteFailure, document.Repair(document.Plan(), backup));
        QVERIFY(ReadAll(path) == before);
        QVERIFY(!QFile::exists(backup));
        document.ChooseGeometry(Geometry{255, 63});
        QVERIFY(document.View().geometry.certainEnoughToWrite);
        QCOMPARE(document.Repair(document.Plan(), backup).sectors, std::size_t{1});
        QCOMPARE(ReadAll(path).mid(447, 3), Packed(TupleOfLba(2048, 255, 63)));
        QVERIFY(document.View().consistent);
    }

    void SuspectLbaFieldsAreRepairedOnlyOnceTrusted() {
        // Partition 2's LBA start moved from 30000 to 10000: its intact tuples must stay.
        const QString path = SfdiskImage(folder.path(), "moved.img", 64,
                                         "label: dos\n2048,20000,83\n30000,20000,83\n");
        PutBytes(path, 470, QByteArray("\x10\x27\x00\x00", 4));
        const QByteArray moved = ReadAll(path);
        Document document;
        QVERIFY(Load(document, path));
        document.ChooseGeometry(Geometry{255, 63});
        QVERIFY(document.View().entries[1].suspect);
        QVERIFY(!document.HasRepair());
        document.TrustLba(2, true);
        QVERIFY(document.HasRepair());
        const QString plan = document.PlanText();
        QVERIFY2(plan.contains("partition 2, first  CHS at byte  463:  dd 0d 01  ->  9e 2f 00"),
                 qPrintable(plan));
        QCOMPARE(document.Repair(document.Plan(), document.DefaultBackupPath()).sectors,
                 std::size_t{1});
        QCOMPARE(ReadAll(path).mid(463, 3), QByteArray("\x9e\x2f\x00", 3));
        QVERIFY(document.TrustsLba(2)); // the same file read again keeps what the user said
        document.UndoRepair();
        QVERIFY(ReadAll(path) == moved);
    }

    void ABootRecordIsShownRepairedAndUndone() {
        // mkfs.fat writes the volume with hidden sectors 4096 where its partition starts at 2048.
        const QString path = SfdiskImage(folder.path(), "fat.img", 64, "label: dos\n2048,,c\n");
        QCOMPARE(QProcess::execute(
                     "mkfs.fat", {"--offset", "2048", "-h", "4096", "-g", "255/63", path, "64512"}),
                 0);
        const QByteArray made = ReadAll(path);
        Document document;
        QVERIFY(Load(document, path));
        const EntryView& entry = document.View().entries[0];
        QVERIFY(entry.bootRecordWrong);
        QVERIFY2(QString::fromStdString(entry.bootRecord)
                     .contains("hidden sectors 4096 (expected 2048) mismatch"),
                 entry.bootRecord.c_str());
        QVERIFY(document.HasRepair());
        const QString plan = document.PlanText();
        QVERIFY2(plan.contains("hidden sectors 4096 -> 2048"), qPrintable(plan));
        document.Repair(document.Plan(), document.DefaultBackupPath());
        QVERIFY(!document.View().entries[0].bootRecordWrong);
        QVERIFY(document.View().consistent);
        document.UndoRepair();
        QVERIFY(ReadAll(path) == made);
    }

private:
    QTemporaryDir folder;
};

QTEST_MAIN(InspectorRepairTest)
#include "InspectorRepairTest.moc"
