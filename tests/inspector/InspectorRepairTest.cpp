// The repair and its undo through the inspector's actions, on sfdisk's images: the bytes after
// each are the ones cmp expects, the plan's rows and notes, a plan that no longer holds writes
// nothing, a change by another program is seen, a restore takes only a sound backup of this
// file, a refusal is said once, and the backup's default name is never a file's that exists.
#include "Document.h"
#include "TestImages.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <sys/file.h>

using namespace vexmar::inspector;
using namespace vexmar::inspector::testing;

// Builds an image in a temporary folder for the test at hand, usually with a wrong byte or field,
// loads it into a Document and runs Repair, UndoRepair or RestoreFrom on it. Snapshots of the
// whole file taken around those calls show what was written, or that a refusal changed nothing.
// The Document holds the view, the plan and the undo, so the tests ask for View and Plan again
// after a change instead of keeping old ones. The byte numbers follow from the MBR layout: entries
// start at byte 446 and take 16 bytes, with the first CHS tuple at +1, the last at +5 and the LBA
// start at +8.
class InspectorRepairTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function; without a usable folder a test would fail later on a missing
    // image, with a less clear message.
    void init() { QVERIFY(folder.isValid()); }

    // The full round trip on one broken byte: the repair must give sfdisk's bytes back, and the
    // undo must bring back the broken ones, not merely some consistent table.
    void RepairAndUndoGiveTheBytesExpected() {
        const QString path = SfdiskImage(folder.path(), "disk.img", 100, kFourPartitions);
        const QByteArray original = ReadAll(path);
        // Byte 449 is 446 + 3, the low eight bits of the first tuple's cylinder in partition 1.
        // 0x22 turns 20 21 00 into 20 21 22, so 0/32/33 is now stored as 34/32/33.
        PutBytes(path, 449, "\x22");
        const QByteArray broken = ReadAll(path);
        Document document;
        QVERIFY(Load(document, path));
        QCOMPARE(document.View().entries[0].first.verdict, FieldVerdict::Mismatch);
        const QString plan = document.PlanText();
        // LBA 2048 in a 255/63 geometry is 32 * 63 + 32, hence cylinder 0, head 32, sector 33, or
        // 20 21 00 packed.
        QVERIFY2(plan.contains("partition 1, first  CHS at byte  447:  20 21 22  ->  20 21 00"),
                 qPrintable(plan));
        QCOMPARE(document.Plan().rows.size(), std::size_t{1});
        QCOMPARE(Cells(document.Plan().rows[0]),
                 QStringList({"partition 1", "first CHS at byte 447", "34/32/33", "0/32/33",
                              "20 21 22 -> 20 21 00"}));
        // The name is taken before the repair, as Repair wants the path of a backup that is still
        // to be made. By default it lies in the image's own folder.
        const QString backup = document.DefaultBackupPath();
        QVERIFY(backup.startsWith(folder.path() + "/vexmar-inspect-disk.img-"));
        const RepairOutcome outcome = document.Repair(document.Plan(), backup);
        // The count is of sectors, not of fields: the changed byte lies in sector 0 alone.
        QCOMPARE(outcome.sectors, std::size_t{1});
        QVERIFY(ReadAll(path) == original);
        QVERIFY(document.View().consistent);
        QVERIFY(document.CanUndo());
        // The undo is used up by one call, so CanUndo turns false, and the view is back to the
        // mismatch without a ReadAgain here.
        QCOMPARE(document.UndoRepair(), std::size_t{1});
        QVERIFY(ReadAll(path) == broken);
        QVERIFY(!document.CanUndo());
        QCOMPARE(document.View().entries[0].first.verdict, FieldVerdict::Mismatch);
    }

    // A plan holds only for the bytes it was made from; Repair must compare those with the file
    // before it makes a backup or writes.
    void RepairRefusesATableChangedSinceItWasShown() {
        const QString path = SfdiskImage(folder.path(), "disk.img", 100, kFourPartitions);
        PutBytes(path, 449, "\x22");
        Document document;
        QVERIFY(Load(document, path));
        // Kept as a copy, so that what is passed to Repair is the plan as shown before the file
        // changes.
        const ShownPlan plan = document.Plan();
        // Byte 448 belongs to the same tuple as 449: its sector goes from 33 to 34. The sector to
        // be written thus no longer has the content the plan was made from.
        PutBytes(path, 448, "\x22"); // another program meanwhile
        const QByteArray changed = ReadAll(path);
        const QString backup = document.DefaultBackupPath();
        QVERIFY_THROWS_EXCEPTION(WriteFailure, document.Repair(plan, backup));
        QVERIFY(ReadAll(path) == changed);
        // No backup may be left behind either, since it would describe a repair that did not take
        // place.
        QVERIFY(!QFile::exists(backup));
        QVERIFY(!document.CanUndo());
    }

    // The first name is occupied by an empty file; asking again must then give another name that
    // is still free, even when both calls come close together.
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
        // The entry covers LBA 2048 to 2048 + 40960 - 1 = 43007, which is what its last tuple says
        // in 255/63. Only the first tuple disagrees, 34/32/33 in place of 0/32/33.
        const QString path = WriteImage(folder.path(), "one.img", Mbr({entry}), 100 << 20);
        const QByteArray before = ReadAll(path);
        Document document;
        QVERIFY(Load(document, path));
        // There is a plan to show even though the geometry is not certain enough to write by;
        // HasRepair alone therefore does not mean that Repair will succeed.
        QVERIFY(document.HasRepair());
        QVERIFY(!document.View().geometry.certainEnoughToWrite);
        const QString backup = document.DefaultBackupPath();
        QVERIFY_THROWS_EXCEPTION(WriteFailure, document.Repair(document.Plan(), backup));
        QVERIFY(ReadAll(path) == before);
        // The refusal comes before the backup is made, which also leaves this path free for the
        // second attempt below.
        QVERIFY(!QFile::exists(backup));
        // The choice settles the geometry, so Plan is called again below rather than reusing the
        // plan that was refused.
        document.ChooseGeometry(Geometry{255, 63});
        QVERIFY(document.View().geometry.certainEnoughToWrite);
        QCOMPARE(document.Repair(document.Plan(), backup).sectors, std::size_t{1});
        QCOMPARE(ReadAll(path).mid(447, 3), Packed(TupleOfLba(2048, 255, 63)));
        QVERIFY(document.View().consistent);
    }

    // When both tuples of an entry speak against its LBA, the LBA is the suspect. The plan then
    // leaves the entry alone until TrustLba says that the LBA is right and the tuples are to
    // follow it.
    void SuspectLbaFieldsAreRepairedOnlyOnceTrusted() {
        // Partition 2's LBA start moved from 30000 to 10000: its intact tuples must stay.
        const QString path = SfdiskImage(folder.path(), "moved.img", 64,
                                         "label: dos\n2048,20000,83\n30000,20000,83\n");
        // Partition 2's entry starts at 446 + 16 = 462, so its LBA start is at 470. 10 27 00 00 is
        // 0x2710, or 10000, in little-endian order; the explicit length keeps the zero bytes,
        // which would otherwise end the string.
        PutBytes(path, 470, QByteArray("\x10\x27\x00\x00", 4));
        const QByteArray moved = ReadAll(path);
        Document document;
        QVERIFY(Load(document, path));
        // With the geometry fixed, what holds the repair back is the suspect LBA and not an
        // uncertain geometry.
        document.ChooseGeometry(Geometry{255, 63});
        QVERIFY(document.View().entries[1].suspect);
        QVERIFY(!document.HasRepair());
        // What the plan leaves alone is said beside it.
        QCOMPARE(document.Plan().notes.size(), std::size_t{1});
        QVERIFY2(document.Plan().notes[0].starts_with("partition 2: "),
                 document.Plan().notes[0].c_str());
        // TrustLba counts partitions from 1, while entries is indexed from 0: partition 2 is
        // entries[1].
        document.TrustLba(2, true);
        QVERIFY(document.HasRepair());
        const QString plan = document.PlanText();
        // dd 0d 01 is 1/221/13, which is LBA 30000: 16065 + 221 * 63 + 12. The new 9e 2f 00 is
        // 0/158/47, which is LBA 10000: 158 * 63 + 46.
        QVERIFY2(plan.contains("partition 2, first  CHS at byte  463:  dd 0d 01  ->  9e 2f 00"),
                 qPrintable(plan));
        QCOMPARE(document.Repair(document.Plan(), document.DefaultBackupPath()).sectors,
                 std::size_t{1});
        QCOMPARE(ReadAll(path).mid(463, 3), QByteArray("\x9e\x2f\x00", 3));
        QVERIFY(document.TrustsLba(2)); // the same file read again keeps what the user said
        document.UndoRepair();
        // The undo brings back the moved LBA together with the old tuples, not the table sfdisk
        // wrote.
        QVERIFY(ReadAll(path) == moved);
    }

    // Covers a repair outside the partition table: the wrong field is in the FAT boot record, and
    // the table gives the expected value.
    void ABootRecordIsShownRepairedAndUndone() {
        // mkfs.fat writes the volume with hidden sectors 4096 where its partition starts at 2048.
        const QString path = SfdiskImage(folder.path(), "fat.img", 64, "label: dos\n2048,,c\n");
        // The offset is in sectors and the size in KiB: 64 MiB is 131072 sectors, less 2048 leaves
        // 129024, or 64512 KiB. The -h option plants the wrong hidden sector count.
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
        // The boot record's row comes last in the plan. It names the field by its values and
        // leaves the cell for bytes empty, unlike the rows for CHS tuples.
        QCOMPARE(Cells(document.Plan().rows.back()),
                 QStringList({"partition 1 boot record", "hidden sectors", "4096", "2048", ""}));
        document.Repair(document.Plan(), document.DefaultBackupPath());
        // The entry is fetched anew, as the reference taken above belongs to the view from before
        // the repair.
        QVERIFY(!document.View().entries[0].bootRecordWrong);
        QVERIFY(document.View().consistent);
        document.UndoRepair();
        QVERIFY(ReadAll(path) == made);
    }

    // ChangedSinceRead only reports. The view keeps the verdict of the last read, here Match,
    // until ReadAgain replaces it.
    void AChangeByAnotherProgramIsSeenBeforeTheRepair() {
        const QString path = SfdiskImage(folder.path(), "disk.img", 100, kFourPartitions);
        Document document;
        QVERIFY(Load(document, path));
        QVERIFY(!document.ChangedSinceRead());
        PutBytes(path, 449, "\x22");
        QVERIFY(document.ChangedSinceRead());
        QCOMPARE(document.View().entries[0].first.verdict, FieldVerdict::Match);
        document.ReadAgain();
        QVERIFY(!document.ChangedSinceRead());
        QCOMPARE(document.View().entries[0].first.verdict, FieldVerdict::Mismatch);
    }

    void RestoreTakesABackupOfThisFileOnly() {
        const QString path = SfdiskImage(folder.path(), "disk.img", 100, kFourPartitions);
        PutBytes(path, 449, "\x22");
        const QByteArray broken = ReadAll(path);
        // RepairedBackup also repairs the image, so from here on the file holds the right bytes
        // and broken is what a restore must bring back.
        const QString backup = RepairedBackup(path);
        // The second image has the same partitions and the same broken byte but another size, so
        // its backup is sound and yet belongs to another file.
        const QString other = SfdiskImage(folder.path(), "other.img", 50, kFourPartitions);
        PutBytes(other, 449, "\x22");
        const QString otherBackup = RepairedBackup(other);
        const QString damaged = folder.filePath("damaged.backup");
        QByteArray text = ReadAll(backup);
        // Changes the first character after "after " to a different one in any case: '0' becomes
        // '1', anything else becomes '0'. The length stays the same, so only the content can give
        // the damage away.
        text[text.indexOf("after ") + 6] = text[text.indexOf("after ") + 6] == '0' ? '1' : '0';
        QVERIFY(WriteImage(folder.path(), "damaged.backup", text, text.size()) == damaged);

        Document document;
        QVERIFY(Load(document, path)); // a session of its own: nothing to undo
        // The undo belongs to the Document that made the repair; a new one can go back only
        // through the backup file.
        QVERIFY(!document.CanUndo());
        const QByteArray repaired = ReadAll(path);
        QCOMPARE(SectorsInBackup(backup.toStdString()), std::size_t{1});
        // A damaged backup is refused already when its sectors are counted, before any target file
        // is involved.
        QVERIFY_THROWS_EXCEPTION(WriteFailure, SectorsInBackup(damaged.toStdString()));
        QVERIFY_THROWS_EXCEPTION(WriteFailure, document.RestoreFrom(damaged));
        QVERIFY_THROWS_EXCEPTION(WriteFailure, document.RestoreFrom(otherBackup));
        // Checked after both refusals and before the good restore, which would hide an earlier
        // write.
        QVERIFY(ReadAll(path) == repaired);
        QCOMPARE(document.RestoreFrom(backup), std::size_t{1});
        QVERIFY(ReadAll(path) == broken);
        QCOMPARE(document.View().entries[0].first.verdict, FieldVerdict::Mismatch);
    }

    void ARefusedWriteSaysNothingWrittenOnce() {
        const QString path = SfdiskImage(folder.path(), "disk.img", 100, kFourPartitions);
        PutBytes(path, 449, "\x22");
        Document document;
        QVERIFY(Load(document, path));
        // Another program holds the file's lock for as long as the repair waits.
        QFile holder(path);
        QVERIFY(holder.open(QIODevice::ReadOnly));
        // A flock lock belongs to the open file description, so this handle stands in the way of
        // the repair although both are in one process. The lock goes when holder is closed at the
        // end of the test.
        QCOMPARE(::flock(holder.handle(), LOCK_EX), 0);
        try {
            document.Repair(document.Plan(), document.DefaultBackupPath());
            // QFAIL records the failure and leaves the test; the handler below takes only
            // WriteFailure.
            QFAIL("a locked file was written");
        } catch (const WriteFailure& failure) {
            const QString text = QString::fromUtf8(failure.what());
            // The count must be exactly one: zero leaves the user unsure about the file, two would
            // mean that two layers each added the words.
            QVERIFY2(text.count("nothing written") == 1, qPrintable(text));
        }
    }

    // Access must tell a read-only device apart before a write is tried, and the refusal must
    // begin with that reason.
    void AReadOnlyDeviceIsNotWritten() {
        const QString path = SfdiskImage(folder.path(), "disk.img", 100, kFourPartitions);
        PutBytes(path, 449, "\x22");
        QProcess attach;
        attach.start("losetup", {"--read-only", "--find", "--show", path});
        // Attaching a loop device needs rights and a tool that a test machine may lack, so a
        // failure here skips the test.
        if (!attach.waitForFinished() || attach.exitCode() != 0) {
            QSKIP("no loop device can be attached here");
        }
        // Stored in the member before any check, so that cleanup detaches the device even if a
        // check below ends the test. The output ends in a newline, which trimmed removes.
        loop = QString::fromLatin1(attach.readAllStandardOutput()).trimmed();
        const QByteArray before = ReadAll(path);
        Document document;
        QVERIFY(Load(document, loop));
        QCOMPARE(document.Access(), WriteAccess::ReadOnlyDevice);
        try {
            document.Repair(document.Plan(), document.DefaultBackupPath());
            QFAIL("a read-only device was written");
        } catch (const WriteFailure& failure) {
            QVERIFY2(QString(failure.what()).startsWith("The device is read-only"), failure.what());
        }
        // Compared through the image file behind the device, not through the device.
        QVERIFY(ReadAll(path) == before);
    }

    // Runs after each test function, also a failed or skipped one. Clearing the name keeps the
    // next cleanup from detaching the device again.
    void cleanup() {
        if (!loop.isEmpty()) {
            QCOMPARE(QProcess::execute("losetup", {"--detach", loop}), 0);
            loop.clear();
        }
    }

private:
    // Puts a row into the order in which the tests list it: place, field, old value, new value,
    // bytes. QCOMPARE can then show the first cell that differs.
    static QStringList Cells(const PlanRow& row) {
        return {QString::fromStdString(row.where), QString::fromStdString(row.field),
                QString::fromStdString(row.before), QString::fromStdString(row.after),
                QString::fromStdString(row.bytes)};
    }

    // Repairs path through a document of its own, as an earlier session would; returns the
    // backup.
    static QString RepairedBackup(const QString& path) {
        // The document goes at the end of the function and its undo with it; the backup on disk is
        // what remains. If the image does not load, the empty result makes the caller's checks
        // fail.
        Document document;
        if (!Load(document, path)) {
            return {};
        }
        const QString backup = document.DefaultBackupPath();
        document.Repair(document.Plan(), backup);
        return backup;
    }

    // One folder serves the whole run, so backups from earlier tests stay in it until the end.
    QTemporaryDir folder;
    QString loop; // attached by a test, detached after it
};

QTEST_MAIN(InspectorRepairTest)
#include "InspectorRepairTest.moc"
