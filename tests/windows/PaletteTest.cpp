// Every text of every window reads under light and dark palettes, measured on the pixels each
// window paints; the help page keeps its designed colours under a light palette and takes the
// palette's own under a dark one, also when the palette changes while the windows are open.

#include "Actions.h"
#include "MessageBox.h"
#include "PageColours.h"
#include "ProgramWindows.h"

#include <QApplication>
#include <QCursor>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <string>
#include <vector>

using namespace vexmar;

Q_DECLARE_METATYPE(QPalette)

namespace {

// Off-white window, white fields, dark grey text: a light desktop theme.
QPalette LightTheme() {
    QPalette palette(QColor(0xf6, 0xf5, 0xf4));
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::WindowText, QColor(0x2e, 0x34, 0x36));
    palette.setColor(QPalette::Text, QColor(0x2e, 0x34, 0x36));
    palette.setColor(QPalette::ButtonText, QColor(0x2e, 0x34, 0x36));
    return palette;
}

// A dark desktop theme with a light link colour.
QPalette DarkTheme() {
    QPalette palette(QColor(0x35, 0x35, 0x35));
    palette.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    palette.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xec));
    palette.setColor(QPalette::Base, QColor(0x2d, 0x2d, 0x2d));
    palette.setColor(QPalette::Text, QColor(0xff, 0xff, 0xff));
    palette.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xec));
    palette.setColor(QPalette::Link, QColor(0x8a, 0xb4, 0xf8));
    return palette;
}

// Made from one colour, as Qt makes it: its link keeps Qt's pure blue, too dark on its base.
QPalette DarkFromOneColour() {
    return QPalette(QColor(0x30, 0x30, 0x30));
}

struct Window {
    QString name;
    QWidget* widget;
};

// The windows a user can have open: the three windows and one box of each kind.
struct OpenWindows {
    ProgramWindows program;
    TMessageBox message{QStringLiteral("Vexmar"),
                        QString::fromStdString(std::string(vexmar::kChsMessage))};
    TErrorBox error{QStringLiteral("Vexmar"),
                    QStringLiteral("'x' is not a valid floating point value.")};

    OpenWindows() {
        program.help.ShowInFront();
        program.modify.show();
        message.show();
        error.show();
    }
    std::vector<Window> All() {
        return {{QStringLiteral("main window"), &program.main},
                {QStringLiteral("help window"), &program.help},
                {QStringLiteral("Modify LBA dialog"), &program.modify},
                {QStringLiteral("message box"), &message},
                {QStringLiteral("error box"), &error}};
    }
};

struct Text {
    QString what;
    QRect area; // in the window's coordinates
};

// Where a control draws its text: the text's own box, without the control's frame.
QRect TextArea(const QWidget& control) {
    const QFontMetrics metrics = control.fontMetrics();
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        const int wrap = label->wordWrap() ? Qt::TextWordWrap : 0;
        return metrics.boundingRect(label->contentsRect(),
                                    static_cast<int>(label->alignment()) | wrap, label->text());
    }
    if (const auto* button = qobject_cast<const QPushButton*>(&control)) {
        return metrics.boundingRect(button->rect(), Qt::AlignCenter | Qt::TextShowMnemonic,
                                    button->text());
    }
    if (const auto* field = qobject_cast<const QLineEdit*>(&control)) {
        const QRect inside = field->rect().adjusted(4, 3, -4, -3);
        return metrics.boundingRect(inside, static_cast<int>(field->alignment()), field->text()) &
               inside;
    }
    if (const auto* box = qobject_cast<const QGroupBox*>(&control)) {
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.textAlignment = box->alignment();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        option.lineWidth = 1;
        return box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel,
                                            box);
    }
    return {};
}

QString TextOf(const QWidget& control) {
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        return label->text();
    }
    if (const auto* button = qobject_cast<const QPushButton*>(&control)) {
        return button->text();
    }
    if (const auto* field = qobject_cast<const QLineEdit*>(&control)) {
        return field->text();
    }
    if (const auto* box = qobject_cast<const QGroupBox*>(&control)) {
        return box->title();
    }
    return {};
}

// The part of a control's text area that shows in the window: each widget around it clips it,
// as a scroll area does.
QRect VisibleTextArea(const QWidget& control, const QWidget& window) {
    QRect area = TextArea(control);
    for (const QWidget* widget = &control; widget != &window; widget = widget->parentWidget()) {
        area = (area & widget->rect()).translated(widget->pos());
    }
    return area & window.rect();
}

std::vector<Text> TextsOf(const QWidget& window) {
    std::vector<Text> texts;
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        const QString text = TextOf(*control);
        const QRect area = VisibleTextArea(*control, window);
        if (text.trimmed().isEmpty() || !control->isVisibleTo(&window) || area.isEmpty()) {
            continue;
        }
        texts.push_back(
            {control->objectName() + QLatin1String(" \"") + text + QLatin1Char('"'), area});
    }
    return texts;
}

// A grabbed picture has as many pixels per window coordinate as the screen has.
QRect InPixels(const QImage& image, const QRect& area) {
    const qreal ratio = image.devicePixelRatio();
    return QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio).toAlignedRect() &
           image.rect();
}

// What is painted in a text's area: its background, the colour most of the area has, and its
// ink, the pixel that stands out most from that background.
struct Painted {
    QColor background;
    QColor ink;
    double contrast = 0;
};

Painted Measure(const QImage& image, const QRect& windowArea) {
    const QRect area = InPixels(image, windowArea);
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            ++counts[image.pixel(x, y)];
        }
    }
    Painted painted;
    int most = 0;
    for (auto count = counts.cbegin(); count != counts.cend(); ++count) {
        if (count.value() > most) {
            most = count.value();
            painted.background = QColor(count.key());
        }
    }
    for (auto count = counts.cbegin(); count != counts.cend(); ++count) {
        const double contrast = ContrastRatio(QColor(count.key()), painted.background);
        if (contrast > painted.contrast) {
            painted.contrast = contrast;
            painted.ink = QColor(count.key());
        }
    }
    return painted;
}

bool Paints(const QImage& image, const QRect& windowArea, const QColor& colour) {
    const QRect area = InPixels(image, windowArea);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixel(x, y) == colour.rgb()) {
                return true;
            }
        }
    }
    return false;
}

// Qt posts the news of a new palette to every widget; the windows follow it once it arrives.
void SwitchTo(const QPalette& palette) {
    QApplication::setPalette(palette);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::ApplicationPaletteChange);
}

// The windows open, the last one active, as pictures.
std::vector<QImage> Pictures(OpenWindows& windows) {
    std::vector<QImage> pictures;
    if (QTest::qWaitForWindowActive(&windows.error)) {
        for (const Window& window : windows.All()) {
            pictures.push_back(window.widget->grab().toImage());
        }
    }
    return pictures;
}

QRect AreaOf(const QWidget& window, const QString& name) {
    const auto* label = window.findChild<QLabel*>(name);
    return TextArea(*label).translated(label->pos());
}

} // namespace

class PaletteTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void contrastRatio_data();
    void contrastRatio();
    void dimLinkIsLightenedToRead();
    void everyTextReads_data();
    void everyTextReads();
    void helpPageColours_data();
    void helpPageColours();
    void followsAChangeWhileOpen_data();
    void followsAChangeWhileOpen();

private:
    QPalette original;
};

void PaletteTest::initTestCase() {
    original = QApplication::palette();
    // A blinking cursor, or a control under the mouse, would make two pictures of the same
    // window differ.
    QApplication::setCursorFlashTime(0);
    QCursor::setPos(QGuiApplication::primaryScreen()->geometry().bottomRight());
}

void PaletteTest::cleanup() {
    SwitchTo(original);
}

void PaletteTest::contrastRatio_data() {
    QTest::addColumn<QColor>("first");
    QTest::addColumn<QColor>("second");
    QTest::addColumn<double>("ratio");
    QTest::newRow("black on white, the most") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("a colour on itself, the least") << QColor(Qt::blue) << QColor(Qt::blue) << 1.0;
    QTest::newRow("order plays no part") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
    QTest::newRow("the lightest grey that reads on white")
        << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.54;
    QTest::newRow("one step lighter does not")
        << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.48;
    QTest::newRow("blue on white") << QColor(Qt::blue) << QColor(Qt::white) << 8.59;
    QTest::newRow("blue on black") << QColor(Qt::blue) << QColor(Qt::black) << 2.44;
}

void PaletteTest::contrastRatio() {
    QFETCH(QColor, first);
    QFETCH(QColor, second);
    QFETCH(double, ratio);
    // The published figures are rounded to two decimals.
    QCOMPARE(std::round(ContrastRatio(first, second) * 100) / 100, ratio);
}

// The headings stay apart from the paragraphs, in a lighter shade of the link's blue.
void PaletteTest::dimLinkIsLightenedToRead() {
    const QPalette dark = DarkFromOneColour();
    const QColor heading = HeadingPalette(dark).color(QPalette::WindowText);
    QVERIFY(ContrastRatio(dark.color(QPalette::Link), dark.color(QPalette::Base)) <
            kReadableContrast);
    QVERIFY(ContrastRatio(heading, dark.color(QPalette::Base)) >= kReadableContrast);
    QVERIFY(heading != dark.color(QPalette::Text));
    QVERIFY(heading.blue() > heading.red() && heading.blue() > heading.green());
}

void PaletteTest::everyTextReads_data() {
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("Qt's default") << original;
    QTest::newRow("light theme") << LightTheme();
    QTest::newRow("dark theme") << DarkTheme();
    QTest::newRow("dark palette with a dim link") << DarkFromOneColour();
}

void PaletteTest::everyTextReads() {
    QFETCH(QPalette, palette);
    SwitchTo(palette);
    OpenWindows windows;
    QVERIFY(QTest::qWaitForWindowExposed(&windows.error));

    for (const Window& window : windows.All()) {
        const QImage image = window.widget->grab().toImage();
        const std::vector<Text> texts = TextsOf(*window.widget);
        QVERIFY2(texts.size() >= 2, qPrintable(window.name));
        for (const Text& text : texts) {
            const Painted painted = Measure(image, text.area);
            QVERIFY2(painted.contrast >= kReadableContrast,
                     qPrintable(QStringLiteral("%1, %2: %3 on %4, %5:1")
                                    .arg(window.name, text.what, painted.ink.name(),
                                         painted.background.name())
                                    .arg(painted.contrast, 0, 'f', 2)));
        }
    }
}

void PaletteTest::helpPageColours_data() {
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<QColor>("page");
    QTest::addColumn<QColor>("paragraph");
    QTest::addColumn<QColor>("heading");

    const QColor white(Qt::white);
    const QColor blue(Qt::blue);
    const QPalette light = LightTheme();
    const QPalette dark = DarkTheme();
    const QColor lightText = light.color(QPalette::WindowText);
    const QColor darkPage = dark.color(QPalette::Base);
    const QColor darkText = dark.color(QPalette::Text);
    const QColor darkLink = dark.color(QPalette::Link);
    QTest::newRow("light: the designed page") << light << white << lightText << blue;
    QTest::newRow("dark: the palette's base, text and link")
        << dark << darkPage << darkText << darkLink;
}

void PaletteTest::helpPageColours() {
    QFETCH(QPalette, palette);
    QFETCH(QColor, page);
    QFETCH(QColor, paragraph);
    QFETCH(QColor, heading);
    SwitchTo(palette);
    ProgramWindows windows;
    windows.help.ShowInFront();
    QVERIFY(QTest::qWaitForWindowExposed(&windows.help));

    const QImage image = windows.help.grab().toImage();
    QCOMPARE(QColor(image.pixel(2, 2)), page);
    for (const char* name : {"StaticText1", "StaticText5", "StaticText6", "StaticText9",
                             "StaticText7", "StaticText10"}) {
        const QRect area = AreaOf(windows.help, QLatin1String(name));
        QCOMPARE(Measure(image, area).background, page);
        QVERIFY2(Paints(image, area, paragraph), name);
    }
    for (const char* name : {"StaticText2", "StaticText4", "StaticText3", "StaticText8"}) {
        const QRect area = AreaOf(windows.help, QLatin1String(name));
        QCOMPARE(Measure(image, area).background, page);
        QVERIFY2(Paints(image, area, heading), name);
    }
}

void PaletteTest::followsAChangeWhileOpen_data() {
    QTest::addColumn<QPalette>("opening");
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("light theme to dark theme") << LightTheme() << DarkTheme();
    QTest::newRow("dark theme to light theme") << DarkTheme() << LightTheme();
    QTest::newRow("dark theme back to Qt's default") << DarkTheme() << original;
}

// Windows open while the palette changes look as if they had opened under the new one.
void PaletteTest::followsAChangeWhileOpen() {
    QFETCH(QPalette, opening);
    QFETCH(QPalette, palette);
    SwitchTo(palette);
    std::vector<QImage> openedUnderIt;
    {
        OpenWindows windows;
        openedUnderIt = Pictures(windows);
    }
    SwitchTo(opening);
    OpenWindows windows;
    QVERIFY(QTest::qWaitForWindowActive(&windows.error));
    SwitchTo(palette);
    const std::vector<QImage> switched = Pictures(windows);
    QCOMPARE(switched.size(), windows.All().size());
    QCOMPARE(openedUnderIt.size(), switched.size());
    for (std::size_t i = 0; i < switched.size(); ++i) {
        QVERIFY2(switched[i] == openedUnderIt[i], qPrintable(windows.All()[i].name));
    }
}

QTEST_MAIN(PaletteTest)
#include "PaletteTest.moc"
