// The inspector's window reads under light and dark palettes, at the resolution the run gives
// (QT_FONT_DPI): every table cell, the marked ones included, and every label of the header keep
// a contrast of at least 4.5:1 measured on the painted pixels, and no text is cut off.
#include "HeaderPane.h"
#include "InspectionModel.h"
#include "MainWindow.h"
#include "TestImages.h"

#include <QAccessible>
#include <QApplication>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

using namespace vexmar::inspector;
using namespace vexmar::inspector::testing;

Q_DECLARE_METATYPE(QPalette)

namespace {

// The loops compare with >=, so exactly 4.5 passes. An area of a single colour measures 1 and
// fails.
constexpr double kReadableContrast = 4.5;

// The one-colour constructor derives the remaining roles from the button colour; the roles set
// afterwards replace the derived ones. setColor without a group sets active, inactive and disabled
// alike, so text keeps its colour in all three states.
QPalette LightTheme() {
    QPalette palette(QColor(0xf6, 0xf5, 0xf4));
    palette.setColor(QPalette::Base, Qt::white);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(role, QColor(0x2e, 0x34, 0x36));
    }
    return palette;
}

QPalette DarkTheme() {
    QPalette palette(QColor(0x35, 0x35, 0x35));
    palette.setColor(QPalette::Base, QColor(0x2d, 0x2d, 0x2d));
    // Set by hand here because the colour derived from the button colour need not suit the Base
    // chosen above. The text colour set below reaches nearly 12:1 on that Base.
    palette.setColor(QPalette::AlternateBase, QColor(0x38, 0x38, 0x38));
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(role, QColor(0xee, 0xee, 0xec));
    }
    return palette;
}

// Relative luminance as WCAG defines it: 0 for black and 1 for white, since the three weights add
// up to 1. Each channel is made linear before it is weighted.
double Luminance(const QColor& colour) {
    // Takes a channel from 0 to 1. Values up to 10 of 255 fall in the straight part of the sRGB
    // curve, the others in the power part.
    const auto channel = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

// The order of the two colours does not matter, as the lighter one goes on top. The 0.05 keeps the
// divisor above zero: black on white gives 1.05 / 0.05 = 21, and equal colours give 1.
double ContrastRatio(const QColor& first, const QColor& second) {
    const double a = Luminance(first);
    const double b = Luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The contrast of a text's area: its ink, the pixel that stands out most, against its
// background, the colour most of the area has.
double PaintedContrast(const QImage& image, const QRect& area) {
    QHash<QRgb, int> counts;
    // Parts of the area outside the picture are dropped. If nothing is left, no colour is counted
    // and the result stays 1, which the callers' check fails.
    const QRect inside = area & image.rect();
    // QRect's bottom() and right() are the last row and column inside it, hence <= in both loops.
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            ++counts[image.pixel(x, y)];
        }
    }
    QRgb background = 0;
    int most = 0;
    for (auto count = counts.cbegin(); count != counts.cend(); ++count) {
        if (count.value() > most) {
            most = count.value();
            background = count.key();
        }
    }
    // Taking the strongest pixel keeps antialiased edges, which lie between ink and background,
    // from lowering the result. QColor(QRgb) ignores alpha, so the colours are compared as opaque.
    double best = 1;
    for (auto count = counts.cbegin(); count != counts.cend(); ++count) {
        best = std::max(best, ContrastRatio(QColor(count.key()), QColor(background)));
    }
    return best;
}

} // namespace

class InspectorLookTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function and each data row, so a row starts from an image damaged in
    // the same way. A check that fails here keeps the test function from running.
    void init() {
        QVERIFY(folder.isValid());
        image = SfdiskImage(folder.path(), "disk.img", 100, kFourPartitions);
        // The first table entry begins at byte 446, with its first tuple in 447 to 449 and its
        // last in 451 to 453, each stored as head, sector, cylinder. Byte 449 therefore moves
        // cylinder 0 to 34, and clearing 452 gives sector 0, though sectors count from 1.
        PutBytes(image, 449, "\x22");              // partition 1's first field a mismatch
        PutBytes(image, 452, QByteArray(1, '\0')); // and its last field's sector 0: invalid
    }

    void TextsReadAndFit_data() {
        QTest::addColumn<QPalette>("palette");
        QTest::newRow("light") << LightTheme();
        QTest::newRow("dark") << DarkTheme();
    }
    void TextsReadAndFit() {
        QFETCH(QPalette, palette);
        // Set before the window is built, so that its widgets start out with this palette. It
        // belongs to the whole application, and the next row replaces it.
        QApplication::setPalette(palette);
        MainWindow window;
        window.resize(1100, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(Load(window.TheDocument(), image));
        QTableView* table = window.Table();
        table->clearSelection();
        table->setCurrentIndex({}); // Qt's own selection colours are not the window's
        // With the focus in the header, the table is painted without it.
        window.Header()->HeadsBox()->setFocus();
        // Lets pending layout and paint events run before sizes and pixels are read.
        QTest::qWait(50);
        const InspectionModel* model = window.Model();
        // Makes sure both damaged fields of partition 1 are really marked. Without this the loop
        // below could pass without having measured a single marked cell.
        QVERIFY(model->data(model->index(0, FirstVerdictColumn), Qt::BackgroundRole).isValid());
        QVERIFY(model->data(model->index(0, LastVerdictColumn), Qt::BackgroundRole).isValid());

        // visualRect gives viewport coordinates, so the viewport is grabbed and not the whole
        // table with its headings.
        QImage cells = table->viewport()->grab().toImage();
        const qreal ratio = cells.devicePixelRatio();
        for (int row = 0; row < model->rowCount(); ++row) {
            for (int column = 0; column < ColumnCount; ++column) {
                const QModelIndex index = model->index(row, column);
                // The table is wider than the window: a cell is measured where it shows.
                if (!table->viewport()->rect().contains(table->visualRect(index))) {
                    // Scrolling moves the cells, so the picture must be taken again before a
                    // rectangle is looked up in it. Cells wholly in view go on using the last
                    // picture.
                    table->scrollTo(index);
                    cells = table->viewport()->grab().toImage();
                }
                const QString where = QStringLiteral("row %1, column %2 \"%3\"")
                                          .arg(row)
                                          .arg(column)
                                          .arg(model->data(index, Qt::DisplayRole).toString());
                // The size the delegate asks for this cell's content, compared with the room its
                // column and row give. Empty cells go through this check as well.
                const QSize needed = table->sizeHintForIndex(index);
                QVERIFY2(needed.width() <= table->columnWidth(column) &&
                             needed.height() <= table->rowHeight(row),
                         qPrintable(where + " is cut off"));
                if (model->data(index, Qt::DisplayRole).toString().isEmpty()) {
                    continue; // a volume without a boot record checked
                }
                // Two pixels come off each side so that grid lines and neighbouring cells are not
                // counted as ink.
                QRect area = table->visualRect(index).adjusted(2, 2, -2, -2);
                // An icon could stand out more than the words and hide poor text, so its strip is
                // left out. With a cell starting at 100 and icons 16 wide, the area starts at 102
                // + 16 + 6 = 124.
                if (model->data(index, Qt::DecorationRole).isValid()) {
                    area.setLeft(area.left() + table->iconSize().width() + 6);
                }
                // Rectangles are in logical pixels and the picture in device pixels. At a ratio of
                // 2 a cell at (10, 20) of 50 by 16 becomes (20, 40) of 100 by 32; toAlignedRect
                // rounds outwards, so fractions of a pixel stay covered.
                const QRect pixels =
                    QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio)
                        .toAlignedRect();
                const double contrast = PaintedContrast(cells, pixels);
                QVERIFY2(contrast >= kReadableContrast,
                         qPrintable(where + QStringLiteral(" has contrast %1").arg(contrast)));
            }
        }
        const QHeaderView* headings = table->horizontalHeader();
        for (int column = 0; column < ColumnCount; ++column) {
            QVERIFY2(
                headings->sectionSizeHint(column) <= headings->sectionSize(column),
                qPrintable(model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString() +
                           " is cut off"));
        }

        // One picture of the whole window serves all the labels, whose positions are mapped to
        // window coordinates below.
        const QImage top = window.grab().toImage();
        for (const QLabel* label : window.Header()->findChildren<QLabel*>()) {
            // An empty label is a flat area with a contrast of 1 and would fail without having
            // anything to read.
            if (label->text().isEmpty()) {
                continue;
            }
            const QString what = "the label \"" + label->text() + "\"";
            // A wrapped label's height depends on the width it got, so it is asked for that width.
            // Its width is not checked, because the text breaks to fit.
            const int needed = label->wordWrap() ? label->heightForWidth(label->width())
                                                 : label->sizeHint().height();
            QVERIFY2(needed <= label->height(), qPrintable(what + " is cut off"));
            if (!label->wordWrap()) {
                QVERIFY2(label->sizeHint().width() <= label->width(),
                         qPrintable(what + " is cut off"));
            }
            const QRect area(label->mapTo(&window, QPoint(0, 0)), label->size());
            const QRect pixels = QRectF(QPointF(area.topLeft()) * top.devicePixelRatio(),
                                        QSizeF(area.size()) * top.devicePixelRatio())
                                     .toAlignedRect();
            const double contrast = PaintedContrast(top, pixels);
            QVERIFY2(contrast >= kReadableContrast,
                     qPrintable(what + QStringLiteral(" has contrast %1").arg(contrast)));
        }
        // Buttons and spin boxes are checked for size alone, against the smallest size they ask
        // for. Hidden ones are passed over, as their size need not have been laid out.
        for (const QWidget* control : window.findChildren<QWidget*>()) {
            if ((qobject_cast<const QPushButton*>(control) != nullptr ||
                 qobject_cast<const QSpinBox*>(control) != nullptr) &&
                control->isVisible()) {
                QVERIFY2(control->minimumSizeHint().width() <= control->width() &&
                             control->minimumSizeHint().height() <= control->height(),
                         qPrintable(control->accessibleName() + " is cut off"));
            }
        }
    }

    // Every control a user can reach with the keys has a name and a role for a screen reader.
    void EveryControlHasANameAndARole() {
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(Load(window.TheDocument(), image));
        // Counts the controls checked, so that a loop that finds nothing to check cannot pass.
        int controls = 0;
        for (QWidget* control : window.findChildren<QWidget*>()) {
            // A spin box's own field speaks through the spin box.
            if (control->focusPolicy() == Qt::NoFocus || !control->isVisibleTo(&window) ||
                qobject_cast<QAbstractSpinBox*>(control->parentWidget()) != nullptr) {
                continue;
            }
            // Qt keeps and frees the interface itself, so it is not deleted here.
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
            QVERIFY(accessible != nullptr);
            const QString what = control->metaObject()->className();
            QVERIFY2(!accessible->text(QAccessible::Name).isEmpty(),
                     qPrintable(what + " has no accessible name"));
            // Client is the role Qt gives a plain widget that states none of its own, so it counts
            // as missing.
            QVERIFY2(accessible->role() != QAccessible::NoRole &&
                         accessible->role() != QAccessible::Client,
                     qPrintable(what + " has no accessible role"));
            ++controls;
        }
        QVERIFY(controls >= 5);
    }

private:
    // Removes the folder and the images in it when the test object is destroyed.
    QTemporaryDir folder;
    QString image;
};

// Makes the QApplication and runs the private slots. The class is declared in a .cpp file, so the
// moc output has to be included after it.
QTEST_MAIN(InspectorLookTest)
#include "InspectorLookTest.moc"
