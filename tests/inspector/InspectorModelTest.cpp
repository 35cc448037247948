// The inspector's model and actions on images made here and by sfdisk: each verdict shows in the
// table and is marked when wrong, another geometry recomputes at once, the reports are the
// command line's, and a failed or cancelled reading shows nothing.
#include "Document.h"
#include "FieldDetail.h"
#include "InspectionModel.h"
#include "TestImages.h"
#include "ViewText.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace vexmar::inspector;
using namespace vexmar::inspector::testing;

// Lets addColumn and QFETCH carry a RawEntry in a QVariant. The macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(vexmar::inspector::testing::RawEntry)

namespace {

// The geometry Entry packs its tuples for. EveryVerdictShows chooses the same one, or rows meant
// to match would not.
constexpr unsigned kHeads = 255;
constexpr unsigned kSectors = 63;
// Builds an entry whose tuples agree with its LBAs. The last sector is start + count - 1, so count
// must be at least 1: 2048 and 40960 end at 43007, which is 2/172/42, and start at 0/32/33.
RawEntry Entry(quint8 type, quint32 start, quint32 count) {
    return {type, Packed(TupleOfLba(start, kHeads, kSectors)),
            Packed(TupleOfLba(start + count - 1, kHeads, kSectors)), start, count};
}

// A role without a value turns into an empty string, so a missing cell shows up as a failed
// comparison.
QString Cell(const InspectionModel& model, int row, int column, int role = Qt::DisplayRole) {
    return model.data(model.index(row, column), role).toString();
}

// A cell is marked when the model gives it a background; which colour that is does not matter
// here.
bool Marked(const InspectionModel& model, int row, int column) {
    return model.data(model.index(row, column), Qt::BackgroundRole).isValid();
}

} // namespace

class InspectorModelTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QVERIFY(folder.isValid()); }

    // Each row holds one table entry and the words expected for its first and last field. The
    // damaged rows change one field and leave the other a match, which shows that the two are
    // judged separately.
    void EveryVerdictShows_data() {
        QTest::addColumn<RawEntry>("entry");
        QTest::addColumn<QString>("firstVerdict");
        QTest::addColumn<QString>("lastVerdict");
        QTest::newRow("match") << Entry(0x83, 2048, 40960) << "match"
                               << "match";
        // 20 million sectors end past cylinder 1023 of 255/63.
        QTest::newRow("marker") << Entry(0x83, 2048, 20'000'000) << "match"
                                << "marker";
        RawEntry moved = Entry(0x83, 2048, 40960);
        // LBA 2048 gives 0/32/33, so cylinder 34 is a legal tuple for the wrong place: a mismatch,
        // not invalid.
        moved.first = Packed({34, 32, 33});
        QTest::newRow("mismatch") << moved << "mismatch"
                                  << "match";
        RawEntry sectorZero = Entry(0x83, 2048, 40960);
        // The right tuple is 2/172/42. Head and cylinder stay as they were, so sector 0 is the one
        // thing wrong.
        sectorZero.last = Packed({2, 172, 0});
        QTest::newRow("invalid") << sectorZero << "match"
                                 << "invalid";
        // 0xEE is the type of a GPT disk's protective entry. Entry packs the tuples its LBAs give,
        // yet the verdict expected is not-used and not match.
        QTest::newRow("not-used") << Entry(0xEE, 1, 204799) << "not-used"
                                  << "not-used";
    }
    void EveryVerdictShows() {
        QFETCH(RawEntry, entry);
        QFETCH(QString, firstVerdict);
        QFETCH(QString, lastVerdict);
        // 12 GiB are 25165824 sectors, enough to hold the marker row's end at 20002047. The LL is
        // needed, as the shift would overflow an int.
        const QString path = WriteImage(folder.path(), "made.img", Mbr({entry}), 12LL << 30);
        Document document;
        QVERIFY(Load(document, path));
        // Fixes the geometry, so that the verdicts do not depend on what is worked out from a
        // table with a single entry.
        document.ChooseGeometry(Geometry{kHeads, kSectors});
        InspectionModel model;
        model.Show(document.View());
        // The table's three empty slots give no rows.
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(Cell(model, 0, FirstVerdictColumn), firstVerdict);
        QCOMPARE(Cell(model, 0, LastVerdictColumn), lastVerdict);
        // A wrong field is marked by colour and by an icon, beside its word; a right one is not.
        for (const auto& [column, verdict] : {std::pair{FirstVerdictColumn, firstVerdict},
                                              std::pair{LastVerdictColumn, lastVerdict}}) {
            // A marker and a field not used are no errors and must stay unmarked.
            const bool wrong = verdict == "mismatch" || verdict == "invalid";
            QCOMPARE(Marked(model, 0, column), wrong);
            // The offsets rest on the order of the columns: a field's stored bytes come three
            // before its verdict and the expected tuple one before. Moving a column means changing
            // them.
            QCOMPARE(Marked(model, 0, column - 3), wrong); // the stored bytes
            QCOMPARE(model.data(model.index(0, column), Qt::DecorationRole).isValid(), wrong);
            QVERIFY(!Marked(model, 0, column - 1)); // the tuple the LBA gives is the right one
        }
    }

    void LinksAreRowsUnderTheirLogicalPartition() {
        const QString path = SfdiskImage(folder.path(), "chain.img", 100, kFourPartitions);
        Document document;
        QVERIFY(Load(document, path));
        InspectionModel model;
        model.Show(document.View());
        QStringList numbers;
        for (int row = 0; row < model.rowCount(); ++row) {
            // trimmed() drops the spaces around the number, so the comparison does not depend on
            // how a row is indented.
            numbers << Cell(model, row, NumberColumn).trimmed();
        }
        // The link to the next logical partition gets a row of its own between 5 and 6, so row
        // numbers past it are one higher than a count of partitions would give.
        QCOMPARE(numbers, QStringList({"1 *", "2", "5", "5 link", "6"}));
        QCOMPARE(Cell(model, 3, TypeColumn), "05 Extended");
        QCOMPARE(Cell(model, 0, StartColumn), "2048");
        // The end is the last sector inside the partition: 2048 + 40960 - 1.
        QCOMPARE(Cell(model, 0, EndColumn), "43007");
        QCOMPARE(Cell(model, 0, SectorsColumn), "40960");
    }

    void AnotherGeometryRecomputesAtOnce() {
        const QString path = SfdiskImage(folder.path(), "chain.img", 100, kFourPartitions);
        Document document;
        QVERIFY(Load(document, path));
        QCOMPARE(document.View().geometry.origin, GeometryOrigin::Table);
        QVERIFY(document.View().consistent);
        // Made after the loading, so that the signals of the loading are not counted.
        QSignalSpy changed(&document, &Document::Changed);
        document.ChooseGeometry(Geometry{16, 63});
        // No event loop runs between the choice and this check, so the signal and the new view
        // must come within ChooseGeometry itself.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(document.View().geometry.origin, GeometryOrigin::Chosen);
        QCOMPARE(document.View().geometry.used, (Geometry{16, 63}));
        QVERIFY(!document.View().consistent);
        // Partition 1 starts at 2048: 2/0/33 under 16/63.
        QCOMPARE(TupleText(document.View().entries[0].first.expectedTuple), "2/0/33");
        // The image is sound, but under 16/63 its tuples are wrong, so a repair is offered on
        // account of the choice alone.
        QVERIFY(document.HasRepair());
        // nullopt withdraws the choice: the geometry found from the table is used again and the
        // repair goes with it.
        document.ChooseGeometry(std::nullopt);
        QCOMPARE(document.View().geometry.origin, GeometryOrigin::Table);
        QVERIFY(document.View().consistent);
        QVERIFY(!document.HasRepair());
    }

    void ReportsAreTheCommandLines() {
        const QString path = SfdiskImage(folder.path(), "disk.img", 100, kFourPartitions);
        // Puts cylinder 34 in partition 1's first field, so that the reports and the plan have an
        // error to tell of.
        PutBytes(path, 449, "\x22");
        Document document;
        QVERIFY(Load(document, path));
        // Pairs the command's options with the text the document gives for the same file.
        for (const auto& [options, report] :
             {std::pair{QStringList{"--json", path}, document.ReportJson()},
              std::pair{QStringList{path}, document.ReportText()},
              std::pair{QStringList{"--fix", path}, document.PlanText()}}) {
            QProcess inspect;
            inspect.start(QStringLiteral(VEXMAR_INSPECT_EXECUTABLE), options);
            QVERIFY(inspect.waitForFinished());
            const QString printed = QString::fromUtf8(inspect.readAllStandardOutput());
            // The command may print more after the report, so the report has to be the beginning
            // of the output and not all of it.
            QVERIFY2(printed.startsWith(report), qPrintable(printed + "\n---\n" + report));
        }
    }

    void FailuresToReadAreSaidNotShown_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("directory") << "directory"
                                   << "is a directory";
        QTest::newRow("fifo") << "fifo"
                              << "is a FIFO";
        QTest::newRow("missing") << "missing"
                                 << "no such file";
        QTest::newRow("no table") << "empty"
                                  << "";
    }
    void FailuresToReadAreSaidNotShown() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        // The kind is also the file's name. For "missing" none of the branches below applies, and
        // nothing is made at the path.
        const QString path = folder.filePath(kind);
        if (kind == "directory") {
            QVERIFY(QDir(folder.path()).mkdir(kind));
        } else if (kind == "fifo") {
            // A plain blocking open of a FIFO waits for a writer, and here there is none, so the
            // reading has to refuse it without waiting.
            QCOMPARE(QProcess::execute("mkfifo", {path}), 0);
        } else if (kind == "empty") {
            // A first sector of zeros lacks the 55 AA signature, so the file can be read but holds
            // no table.
            WriteImage(folder.path(), kind, QByteArray(512, '\0'), 1 << 20);
        }
        Document document;
        // Connected before Load, which is when the signal comes.
        QSignalSpy failed(&document, &Document::ReadFailed);
        QVERIFY(!Load(document, path));
        QVERIFY(!document.HasTable());
        QVERIFY2(failed[0][0].toString().contains(reason), qPrintable(failed[0][0].toString()));
        QCOMPARE(failed[0][1].toBool(), false);
    }

    void ACancelledReadingShowsNothing() {
        const QString path = SfdiskImage(folder.path(), "disk.img", 100, kFourPartitions);
        Document document;
        // Both spies are connected before Open, so that no signal slips past them.
        QSignalSpy loaded(&document, &Document::Loaded);
        QSignalSpy cancelled(&document, &Document::ReadingCancelled);
        document.Open(path);
        // Open returns while the reading still runs, which leaves something to cancel.
        QVERIFY(document.IsReading());
        document.CancelReading();
        QVERIFY(!document.IsReading());
        QCOMPARE(cancelled.size(), 1);
        // Runs the event loop for a while, so that a late result of the cancelled reading could
        // arrive. Checked at once, the list would be empty whatever the cancelling did.
        QTest::qWait(300);
        QVERIFY(loaded.isEmpty());
        QVERIFY(!document.HasTable());
        // The next reading is not held up by the cancelled one.
        QVERIFY(Load(document, path));
    }

    void DetailShowsTheBitsAndBothWays() {
        const QString path = SfdiskImage(folder.path(), "disk.img", 100, kFourPartitions);
        PutBytes(path, 449, "\x22");
        Document document;
        QVERIFY(Load(document, path));
        // The false selects the entry's first field. Both ways means from the LBA to its tuple and
        // from the stored tuple to its LBA: 34/32/33 under 255/63 is (34 * 255 + 32) * 63 + 33 - 1
        // = 548258.
        const QString html =
            FieldDetailHtml(document.View().entries[0], false, document.View().geometry.used);
        // 20 21 22: head 32; sector 33 with cylinder bits 9-8 of 00; cylinder bits 7-0 of 34.
        for (const char* shown :
             {"<tt>00100000</tt>", "<tt>00</tt>", "<tt>100001</tt>", "<tt>00100010</tt>",
              "<b>34/32/33</b>", "The LBA 2048 gives <b>0/32/33</b> (bytes <tt>20 21 00</tt>)",
              "is LBA <b>548258</b>", "Mismatch"}) {
            QVERIFY2(html.contains(shown), shown);
        }
    }

private:
    QTemporaryDir folder;
};

QTEST_MAIN(InspectorModelTest)
#include "InspectorModelTest.moc"
