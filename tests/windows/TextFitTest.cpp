// Every caption of every window shows whole: no label, group box title or button caption is cut,
// hidden under another control or touching a frame, and no field or button leaves its designed
// place for it. CTest runs this with Debian's default fonts alone and with fonts-liberation, at
// 96, 144 and 192 pixels per inch, both as Qt scales the windows by a device pixel ratio (as
// under Xft.dpi) and as they scale themselves (with Qt's scaling off).

#include "FormFamily.h"
#include "ProgramWindows.h"

#include <QFile>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QXmlStreamReader>
#include <QtTest>
#include <cmath>
#include <memory>

using namespace vexmar;

namespace {

// A control as its form description designs it.
struct DesignedControl {
    QString className;
    QString name;
    QRect rect;
    QString text;
};

QList<DesignedControl> ReadForm(const QString& form) {
    QFile file(QStringLiteral(VEXMAR_FORMS_DIR "/") + form);
    if (!file.open(QIODevice::ReadOnly)) {
        qFatal("cannot read %s", qPrintable(file.fileName()));
    }
    QList<DesignedControl> controls;
    QStringList open; // the names of the properties being read, innermost last
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("widget")) {
            controls.append({xml.attributes().value(QLatin1String("class")).toString(),
                             xml.attributes().value(QLatin1String("name")).toString(),
                             {},
                             {}});
        } else if (xml.isStartElement() && xml.name() == QLatin1String("property")) {
            open.append(xml.attributes().value(QLatin1String("name")).toString());
        } else if (xml.isEndElement() && xml.name() == QLatin1String("property")) {
            open.removeLast();
        } else if (xml.isStartElement() && !open.isEmpty() && !controls.isEmpty()) {
            DesignedControl& control = controls.last();
            const QStringView element = xml.name();
            if (open.last() == QLatin1String("text") && element == QLatin1String("string")) {
                control.text = xml.readElementText();
            } else if (open.last() == QLatin1String("geometry")) {
                const auto read = [&xml] { return xml.readElementText().toInt(); };
                if (element == QLatin1String("x")) {
                    control.rect.moveLeft(read());
                } else if (element == QLatin1String("y")) {
                    control.rect.moveTop(read());
                } else if (element == QLatin1String("width")) {
                    control.rect.setWidth(read());
                } else if (element == QLatin1String("height")) {
                    control.rect.setHeight(read());
                }
            }
        }
    }
    return controls;
}

int Scaled(int designed, int textHeight) {
    return static_cast<int>(std::lround(designed * textHeight / 13.0));
}

QRect Scaled(const QRect& designed, int textHeight) {
    return {Scaled(designed.x(), textHeight), Scaled(designed.y(), textHeight),
            Scaled(designed.width(), textHeight), Scaled(designed.height(), textHeight)};
}

QString WithoutTrailingSpaces(QString text) {
    while (text.endsWith(QLatin1Char(' '))) {
        text.chop(1);
    }
    return text;
}

// Past the end of a left-aligned text, a trailing space draws nothing, and may be cut.
QString DrawnText(const QLabel& label) {
    const bool alignedLeft = (label.alignment() & Qt::AlignHorizontal_Mask) == Qt::AlignLeft;
    return alignedLeft ? WithoutTrailingSpaces(label.text()) : label.text();
}

// Where a one-line label lays its drawn text out, and (at least) the pixels its glyphs cover,
// both in its parent's coordinates.
struct Caption {
    QRect line;
    QRect ink;
};

Caption CaptionOf(const QLabel& label) {
    const QFontMetrics metrics(label.font());
    QRect line = QStyle::alignedRect(
        label.layoutDirection(), label.alignment(),
        QSize(metrics.horizontalAdvance(label.text()), metrics.height()), label.contentsRect());
    line.setWidth(metrics.horizontalAdvance(DrawnText(label)));
    const QRect ink = metrics.tightBoundingRect(DrawnText(label))
                          .translated(line.left(), line.top() + metrics.ascent());
    return {line.translated(label.pos()), ink.translated(label.pos())};
}

// The controls beside a label that it must keep clear of: every other control of its parent.
QList<const QWidget*> SiblingsOf(const QWidget& control) {
    QList<const QWidget*> siblings;
    for (const QWidget* sibling :
         control.parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (sibling != &control && !sibling->objectName().isEmpty() &&
            !sibling->objectName().startsWith(QLatin1String("qt_"))) {
            siblings.append(sibling);
        }
    }
    return siblings;
}

QString Describe(const QWidget& control, const QRect& rect) {
    return QStringLiteral("%1 at %2,%3 %4x%5")
        .arg(control.objectName())
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}

// Fainter than this, a difference in a shade or in opacity does not show: Fusion shades the
// inside of its group frame a few levels darker next to the frame line.
bool Shows(QRgb pixel, QRgb inside) {
    const auto apart = [](int one, int other) { return std::abs(one - other) > 8; };
    return apart(qRed(pixel), qRed(inside)) || apart(qGreen(pixel), qGreen(inside)) ||
           apart(qBlue(pixel), qBlue(inside)) || apart(qAlpha(pixel), qAlpha(inside));
}

// What a control paints by itself, without its background and its controls, where it lies in
// `area`, in the device pixels of the screen.
QImage Painted(const QWidget& area, QWidget& control, QPoint at) {
    const qreal ratio = area.devicePixelRatioF();
    QImage painted(area.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    painted.fill(Qt::transparent);
    painted.setDevicePixelRatio(ratio);
    control.render(&painted, at, QRegion(), QWidget::RenderFlags());
    return painted;
}

// Whether a pixel that shows of the frame is at or next to a point.
bool NearFrame(const QImage& frame, QRgb inside, QPoint point) {
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const QPoint near = point + QPoint(dx, dy);
            if (frame.rect().contains(near) && Shows(frame.pixel(near), inside)) {
                return true;
            }
        }
    }
    return false;
}

// The captions of the main window's labels with the widths its form gives them, which it makes
// as wide as their text in the designed font.
QList<DesignedControl> FormCaptions() {
    QList<DesignedControl> captions;
    for (const DesignedControl& control : ReadForm(QStringLiteral("C2LU.ui"))) {
        if (control.className == QLatin1String("QLabel")) {
            captions.append(control);
        }
    }
    return captions;
}

QFont AtDesignedSize(const QString& family) {
    QFont font(family);
    font.setPixelSize(11);
    return font;
}

// How far a family's captions are from their designed widths.
int PixelsFromDesign(const QString& family) {
    const QFont font = AtDesignedSize(family);
    const QFontMetrics metrics(font);
    int pixels = std::abs(TextHeight(font) - 13);
    for (const DesignedControl& caption : FormCaptions()) {
        pixels += std::abs(metrics.horizontalAdvance(caption.text) - caption.rect.width());
    }
    return pixels;
}

QList<int> CaptionWidths(const QString& family) {
    const QFontMetrics metrics(AtDesignedSize(family));
    QList<int> widths;
    for (const DesignedControl& caption : FormCaptions()) {
        widths.append(metrics.horizontalAdvance(caption.text));
    }
    return widths;
}

} // namespace

class TextFitTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        windows = std::make_unique<ProgramWindows>();
        windows->help.ShowInFront();
        windows->modify.show();
        for (QWidget* window : Windows()) {
            QVERIFY(QTest::qWaitForWindowExposed(window));
        }
    }
    void cleanupTestCase() { windows.reset(); }

    void prefersTheFamilyClosestToTheDesign() {
        // Debian's default family, the one whose widths are nearest the designed font's, and one
        // of the same widths that the choice leaves unmeasured for its greater height.
        for (const QString& family :
             {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"),
              QStringLiteral("Nimbus Sans")}) {
            if (QFontDatabase::hasFamily(family)) {
                QVERIFY2(PixelsFromDesign(FormFamily()) <= PixelsFromDesign(family),
                         qPrintable(FormFamily() + QStringLiteral(" against ") + family));
            }
        }
        // Set where CTest controls the installed fonts, so that each case is what it says.
        if (const QString expected = qEnvironmentVariable("TEXTFIT_FAMILY"); !expected.isEmpty()) {
            QCOMPARE(FormFamily(), expected);
        }
        QCOMPARE(QFontInfo(windows->main.font()).family(), FormFamily());
    }

    void familyIsChosenByTheFormsOwnCaptions() {
        // The family is chosen before any form is built, by a copy of the main window's captions.
        QList<QPair<QString, int>> copied;
        for (const DesignedCaption& caption : DesignedCaptions()) {
            copied.append({QString::fromLatin1(caption.text), caption.width});
        }
        QList<QPair<QString, int>> designed;
        for (const DesignedControl& caption : FormCaptions()) {
            designed.append({caption.text, caption.rect.width()});
        }
        QCOMPARE(copied, designed);
    }

    void helveticaWidthFamiliesShareCaptionWidths() {
        // The family choice measures one family drawn to Helvetica's advance widths and reckons
        // how far the others would be from the captions measured: at the designed size their
        // captions must be exactly as wide.
        QStringList installed;
        for (const char* family : {"Liberation Sans", "Arimo", "Arial", "Nimbus Sans", "FreeSans",
                                   "TeX Gyre Heros", "Helvetica"}) {
            if (QFontDatabase::hasFamily(QLatin1String(family))) {
                installed.append(QLatin1String(family));
            }
        }
        if (installed.size() < 2) {
            QSKIP("fewer than two families of Helvetica's widths are installed");
        }
        for (const QString& family : installed) {
            QVERIFY2(CaptionWidths(family) == CaptionWidths(installed.front()),
                     qPrintable(family + QStringLiteral(" against ") + installed.front()));
        }
    }

    void fieldsAndButtonsKeepTheirPlaces_data() {
        QTest::addColumn<QString>("form");
        QTest::newRow("main window") << QStringLiteral("C2LU.ui");
        QTest::newRow("help window") << QStringLiteral("VexmarHelp.ui");
        QTest::newRow("Modify LBA dialog") << QStringLiteral("vexmarModify.ui");
    }
    void fieldsAndButtonsKeepTheirPlaces() {
        QFETCH(QString, form);
        const QList<DesignedControl> designed = ReadForm(form);
        const QWidget* window = WindowOf(designed.front().name);
        const int textHeight = TextHeight(window->font());
        for (const DesignedControl& control : designed) {
            if (control.className != QLatin1String("QLineEdit") &&
                control.className != QLatin1String("QPushButton") &&
                control.className != QLatin1String("vexmar::UpDown")) {
                continue;
            }
            const auto* widget = window->findChild<QWidget*>(control.name);
            const QRect expected = Scaled(control.rect, textHeight);
            // On the help page a paragraph that needs more lines pushes what is below it down.
            const bool pushedDown = window == &windows->help && widget->y() > expected.y();
            QVERIFY2(widget->geometry() == expected ||
                         (pushedDown &&
                          widget->geometry() == expected.translated(0, widget->y() - expected.y())),
                     qPrintable(Describe(*widget, widget->geometry())));
        }
    }

    void labelsShowTheirWholeText() {
        for (const QLabel* label : Labels()) {
            const QFontMetrics metrics(label->font());
            const QRect room = label->contentsRect();
            if (label->wordWrap()) {
                const int needed =
                    metrics.boundingRect(room, Qt::TextWordWrap, label->text()).height();
                QVERIFY2(needed <= room.height(), qPrintable(label->objectName()));
                continue;
            }
            // As wide as the text's advance, as tall as its glyphs.
            const Caption caption = CaptionOf(*label);
            const QRect shown = room.translated(label->pos());
            QVERIFY2(caption.line.left() >= shown.left() && caption.line.right() <= shown.right() &&
                         caption.ink.top() >= shown.top() && caption.ink.bottom() <= shown.bottom(),
                     qPrintable(Describe(*label, shown) + QStringLiteral(" shows ") +
                                Describe(*label, caption.line) + QStringLiteral(", ") +
                                Describe(*label, caption.ink)));
        }
    }

    void labelsKeepClearOfOtherControls() {
        for (const QLabel* label : Labels()) {
            const QRect parent = label->parentWidget()->rect();
            const QRect ink = label->wordWrap() ? label->geometry() : CaptionOf(*label).ink;
            QVERIFY2(parent.contains(ink), qPrintable(Describe(*label, ink)));
            for (const QWidget* sibling : SiblingsOf(*label)) {
                const QString both = Describe(*label, label->geometry()) + QStringLiteral(", ") +
                                     Describe(*sibling, sibling->geometry());
                QVERIFY2(!label->geometry().intersects(sibling->geometry()), qPrintable(both));
                QVERIFY2(!ink.adjusted(-1, -1, 1, 1).intersects(sibling->geometry()),
                         qPrintable(both));
            }
        }
    }

    void labelsKeepClearOfTheirGroupFrame() {
        for (QGroupBox* box : windows->main.findChildren<QGroupBox*>()) {
            const QImage frame = Painted(*box, *box, QPoint());
            const QRgb inside = frame.pixel(frame.rect().center());
            for (QLabel* label : box->findChildren<QLabel*>()) {
                const QImage text = Painted(*box, *label, label->pos());
                for (int y = 0; y < text.height(); ++y) {
                    for (int x = 0; x < text.width(); ++x) {
                        QVERIFY2(!Shows(text.pixel(x, y), 0) || !NearFrame(frame, inside, {x, y}),
                                 qPrintable(Describe(*label, label->geometry()) +
                                            QStringLiteral(" touches the frame at %1,%2 (device)")
                                                .arg(x)
                                                .arg(y)));
                    }
                }
            }
        }
    }

    void linedUpLabelsStayLinedUp() {
        // In the CHS Tuple group the labels' right edges are lined up, beside their fields.
        QList<int> rightEdges;
        for (const char* name : {"Label4", "Label5", "Label6"}) {
            rightEdges.append(
                windows->main.findChild<QLabel*>(QLatin1String(name))->geometry().right());
        }
        QCOMPARE(rightEdges.count(rightEdges.front()), rightEdges.size());
    }

    void titlesAndButtonCaptionsFit() {
        for (const QGroupBox* box : windows->main.findChildren<QGroupBox*>()) {
            QStyleOptionGroupBox option;
            option.initFrom(box);
            option.text = box->title();
            option.textAlignment = box->alignment();
            option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
            const QRect title = box->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                             QStyle::SC_GroupBoxLabel, box);
            QVERIFY2(box->rect().contains(title), qPrintable(Describe(*box, title)));
            // The title is drawn from the left: its trailing space may be cut.
            QVERIFY2(box->fontMetrics().horizontalAdvance(WithoutTrailingSpaces(box->title())) <=
                         title.width(),
                     qPrintable(Describe(*box, title)));
        }
        for (QWidget* window : Windows()) {
            for (const QPushButton* button : window->findChildren<QPushButton*>()) {
                QStyleOptionButton option;
                option.initFrom(button);
                option.text = button->text();
                const QRect room =
                    button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
                const QFontMetrics metrics(button->font());
                const QSize caption(metrics.horizontalAdvance(QString(button->text()).remove(u'&')),
                                    metrics.height());
                QVERIFY2(caption.width() <= room.width() && caption.height() <= room.height(),
                         qPrintable(Describe(*button, room)));
            }
        }
    }

private:
    QList<QWidget*> Windows() const { return {&windows->main, &windows->help, &windows->modify}; }

    const QWidget* WindowOf(const QString& className) const {
        for (const QWidget* window : Windows()) {
            if (window->objectName() == className) {
                return window;
            }
        }
        return nullptr;
    }

    QList<const QLabel*> Labels() const {
        QList<const QLabel*> labels;
        for (const QWidget* window : Windows()) {
            for (const QLabel* label : window->findChildren<QLabel*>()) {
                labels.append(label);
            }
        }
        return labels;
    }

    std::unique_ptr<ProgramWindows> windows;
};

QTEST_MAIN(TextFitTest)
#include "TextFitTest.moc"
