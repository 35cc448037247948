// The table's own cell painting against the style's: a text that fits is drawn where the style
// draws it, in the colour the style gives it, next to the sign, selected or not; a text that does
// not fit is left to the style, which elides it, pixel for pixel.
#include "CellDelegate.h"

#include <QApplication>
#include <QHash>
#include <QHeaderView>
#include <QPixmap>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <cstdlib>

using namespace vexmar::inspector;

// One model is painted twice, by Qt's styled delegate and by CellDelegate, and the resulting cell
// images are compared. For a text that fits, the comparison uses the bounds of what is drawn, the
// background and the strongest colour, with a pixel's tolerance on the bounds; for one too wide,
// whole images must be equal. Paint makes the images, and MostCommon, Ink and Strongest measure
// them, taking the most frequent colour as the background.
Q_DECLARE_METATYPE(Qt::Alignment)

namespace {

constexpr int kRows = 2; // the first is selected, the second not

// The cells of the one column, as delegate paints them in a view of the given column width;
// the view takes the delegate.
QList<QImage> Paint(QAbstractItemDelegate* delegate, QStandardItemModel& model, int width) {
    QTableView view;
    view.setModel(&model);
    // setItemDelegate does not take ownership, so the parent is what deletes the delegate along
    // with the view. It must come from new and serve one call only.
    delegate->setParent(&view);
    view.setItemDelegate(delegate);
    view.verticalHeader()->hide();
    view.setWordWrap(false); // as the window's table: a wrapped text is left to the style
    view.setColumnWidth(0, width);
    view.resize(width + 60, 120);
    // A current cell may get a focus frame, which would count as ink; selection alone is to be
    // compared.
    view.setCurrentIndex({});
    view.selectionModel()->select(model.index(0, 0), QItemSelectionModel::Select);
    view.show();
    if (!QTest::qWaitForWindowExposed(&view)) {
        // The callers compare the list's size with kRows before they index it, so a window that
        // never shows is a failed test.
        return {};
    }
    const QImage image = view.viewport()->grab().toImage();
    QList<QImage> cells;
    for (int row = 0; row < kRows; ++row) {
        const QRect cell = view.visualRect(model.index(row, 0));
        // visualRect is in logical pixels but the grabbed image is in device pixels. At a ratio of
        // 2, a cell 160 wide is copied as 320 pixels; a fractional result is widened to whole
        // pixels.
        cells.append(image.copy(QRectF(QPointF(cell.topLeft()) * image.devicePixelRatio(),
                                       QSizeF(cell.size()) * image.devicePixelRatio())
                                    .toAlignedRect()));
    }
    return cells;
}

// Works as a background finder as long as text and sign cover less of the cell than the plain fill
// does. The image must have at least one pixel, or there is no maximum to read.
QRgb MostCommon(const QImage& image) {
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ++counts[image.pixel(x, y)];
        }
    }
    return std::max_element(counts.cbegin(), counts.cend()).key();
}

// What is drawn on the cell's background: the text and the sign.
QRect Ink(const QImage& image) {
    const QRgb background = MostCommon(image);
    // A null rectangle united with another gives the other, so the first drawn pixel sets the
    // bounds. If nothing is drawn it stays null, which the test checks for.
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != background) {
                ink |= QRect(x, y, 1, 1);
            }
        }
    }
    return ink;
}

// The text's colour: of the pixels drawn, the one furthest from the background.
QRgb Strongest(const QImage& image) {
    const QRgb background = MostCommon(image);
    const auto distance = [background](QRgb pixel) {
        return std::abs(qRed(pixel) - qRed(background)) +
               std::abs(qGreen(pixel) - qGreen(background)) +
               std::abs(qBlue(pixel) - qBlue(background));
    };
    QRgb strongest = background;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Smoothed edges are blends of text and background, so they lie closer to the
            // background than the full colour does. With nothing drawn, the background itself is
            // returned.
            if (distance(image.pixel(x, y)) > distance(strongest)) {
                strongest = image.pixel(x, y);
            }
        }
    }
    return strongest;
}

// Each edge may be off by one pixel: left edges 10 and 11 pass, 10 and 12 do not.
bool Near(const QRect& a, const QRect& b) {
    return std::abs(a.left() - b.left()) <= 1 && std::abs(a.right() - b.right()) <= 1 &&
           std::abs(a.top() - b.top()) <= 1 && std::abs(a.bottom() - b.bottom()) <= 1;
}

QString Describe(const QRect& rect) {
    return QStringLiteral("%1,%2 to %3,%4")
        .arg(rect.left())
        .arg(rect.top())
        .arg(rect.right())
        .arg(rect.bottom());
}

} // namespace

class CellDelegateTest : public QObject {
    Q_OBJECT

private slots:
    // QTest pairs this with the slot of the same name without _data and runs that once for each
    // row. The column names and types must match its QFETCH lines.
    void AFittingTextIsDrawnWhereTheStyleDrawsIt_data() {
        QTest::addColumn<Qt::Alignment>("alignment");
        QTest::addColumn<bool>("sign");
        QTest::addColumn<bool>("marked");
        QTest::newRow("left") << Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter) << false << false;
        QTest::newRow("right") << Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter) << false
                               << false;
        QTest::newRow("after the sign")
            << Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter) << true << false;
        QTest::newRow("marked") << Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter) << false << true;
    }
    void AFittingTextIsDrawnWhereTheStyleDrawsIt() {
        QFETCH(Qt::Alignment, alignment);
        QFETCH(bool, sign);
        QFETCH(bool, marked);
        QStandardItemModel model(kRows, 1);
        for (int row = 0; row < kRows; ++row) {
            QStandardItem* item = new QStandardItem(QStringLiteral("34/32/33"));
            item->setTextAlignment(alignment);
            if (sign) {
                QPixmap square(16, 16);
                square.fill(Qt::darkYellow);
                item->setIcon(QIcon(square));
            }
            if (marked) {
                item->setBackground(QColor(0xff, 0xd4, 0xd4));
                item->setForeground(Qt::black);
            }
            model.setItem(row, 0, item);
        }
        // Each call gets a new delegate, because the last one went with its view; the model is
        // shared, so both paint the same items.
        const QList<QImage> byStyle = Paint(new QStyledItemDelegate, model, 160);
        const QList<QImage> byTable = Paint(new CellDelegate, model, 160);
        QCOMPARE(byTable.size(), kRows);
        QCOMPARE(byStyle.size(), kRows);
        for (int row = 0; row < kRows; ++row) {
            const QString which = row == 0 ? "selected" : "not selected";
            const QRect styleInk = Ink(byStyle[row]);
            const QRect tableInk = Ink(byTable[row]);
            // Without this, two empty cells would count as drawn in the same place.
            QVERIFY2(!tableInk.isEmpty(), qPrintable(which + ": nothing drawn"));
            QVERIFY2(Near(styleInk, tableInk),
                     qPrintable(which + ": drawn at " + Describe(tableInk) + ", the style at " +
                                Describe(styleInk)));
            QCOMPARE(MostCommon(byTable[row]), MostCommon(byStyle[row]));
            // With a sign, the strongest colour could be the sign's instead of the text's.
            if (!sign) {
                QCOMPARE(QColor(Strongest(byTable[row])), QColor(Strongest(byStyle[row])));
            }
        }
    }

    void ATextTooWideIsElidedByTheStyle() {
        QStandardItemModel model(kRows, 1);
        for (int row = 0; row < kRows; ++row) {
            model.setItem(row, 0, new QStandardItem(QStringLiteral("the link in the EBR")));
        }
        // At 50 pixels the column is too narrow for the text.
        const QList<QImage> byStyle = Paint(new QStyledItemDelegate, model, 50);
        const QList<QImage> byTable = Paint(new CellDelegate, model, 50);
        QCOMPARE(byTable.size(), kRows);
        QCOMPARE(byStyle.size(), kRows);
        for (int row = 0; row < kRows; ++row) {
            // Here both images should come from the style's own drawing, so no tolerance is given.
            QCOMPARE(byTable[row], byStyle[row]);
        }
    }
};

// Supplies a main that creates the QApplication the widgets need before any test runs.
QTEST_MAIN(CellDelegateTest)
#include "CellDelegateTest.moc"
