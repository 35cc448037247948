// The form family measured from the font files against Qt's own measuring: every candidate that
// the files answer for is the family Qt would draw it in, with the heights and widths Qt gives,
// and the choice made by them is the choice made through Qt alone. Run with the machine's fonts
// and, by CTest, with Debian's default fonts alone and with fonts-liberation.

#include "FormFamily.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QtTest>

class FamilyMeasuresTest : public QObject {
    Q_OBJECT

private slots:
    void filesMeasureAsQtDoes() {
        const std::vector<std::optional<MeasuredFamily>> measured = MeasureCandidates();
        const std::span<const FamilyRequest> requests = CandidateRequests();
        QCOMPARE(measured.size(), requests.size());
        int answered = 0;
        for (std::size_t i = 0; i < requests.size(); ++i) {
            const QString name = QString::fromUtf8(
                requests[i].family.data(), static_cast<qsizetype>(requests[i].family.size()));
            if (!measured[i]) {
                continue;
            }
            // The desktop's request carries no style hint, as Qt's generic desktop font.
            QFont requested(name);
            if (!requests[i].generic.empty()) {
                requested.setStyleHint(QFont::SansSerif);
            }
            requested.setPixelSize(kDesignedPixelSize);
            const QString family = QFontInfo(requested).family();
            QCOMPARE(QString::fromStdString(measured[i]->family), family);
            if (!measured[i]->measures) {
                continue;
            }
            QFont font(family);
            font.setStyleHint(QFont::SansSerif);
            font.setPixelSize(kDesignedPixelSize);
            const QFontMetrics metrics(font);
            QCOMPARE(measured[i]->measures->lineHeight, TextHeight(font));
            QList<int> widths;
            QList<int> qtWidths;
            for (std::size_t c = 0; c < DesignedCaptions().size(); ++c) {
                widths.append(measured[i]->measures->widths.at(c));
                qtWidths.append(
                    metrics.horizontalAdvance(QLatin1String(DesignedCaptions()[c].text)));
            }
            QVERIFY2(widths == qtWidths, qPrintable(family));
            ++answered;
        }
        // Debian's default family is installed everywhere these tests run.
        QVERIFY(answered > 0);
    }

    void filesChooseAsQtDoes() { QCOMPARE(ClosestFamily(MeasureCandidates()), ClosestFamily({})); }
};

QTEST_MAIN(FamilyMeasuresTest)
#include "FamilyMeasuresTest.moc"
