// Qt's own texts in the user's language, German here (the test runs under LANG=de_DE.UTF-8, which
// Qt reads from the environment whether or not the C library has that locale): the LBA field's
// standard menu is translated, and not one of the program's own texts is, in any of its windows
// or boxes.

#include "QtTranslations.h"
#include "DesktopDriving.h"
#include "ProgramWindows.h"
#include "Reporting.h"
#include "WindowManager.h"
#include "WindowTesting.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>
#include <memory>

using namespace vexmar;

namespace {

// Every text a window shows or names itself by, child by child.
QStringList TextsOf(const QWidget& window) {
    QStringList texts{window.windowTitle()};
    for (const QWidget* child : window.findChildren<QWidget*>()) {
        texts.append(child->accessibleName());
        texts.append(child->toolTip());
        if (const auto* label = qobject_cast<const QLabel*>(child)) {
            texts.append(label->text());
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(child)) {
            texts.append(button->text());
        } else if (const auto* box = qobject_cast<const QGroupBox*>(child)) {
            texts.append(box->title());
        } else if (const auto* field = qobject_cast<const QLineEdit*>(child)) {
            texts.append(field->text());
            texts.append(field->placeholderText());
        }
    }
    return texts;
}

// The texts of the three windows, of the message box (a negative cylinder) and of the error box
// (an LBA that is not a number), in fresh windows.
QStringList ProgramTexts() {
    ProgramWindows windows;
    QStringList texts = TextsOf(windows.main) + TextsOf(windows.help) + TextsOf(windows.modify);
    const auto readBox = [&](QWidget& box) {
        texts += TextsOf(box);
        PressOk(box);
    };
    windows.main.findChild<QLineEdit*>(QStringLiteral("chsCylinder"))
        ->setText(QStringLiteral("-1"));
    HandleModal([&] { windows.main.findChild<QPushButton*>(QStringLiteral("CHS2LBA"))->click(); },
                readBox);
    windows.SetLba(QStringLiteral("abc"));
    HandleModal([&] { windows.main.findChild<QPushButton*>(QStringLiteral("LBA2CHS"))->click(); },
                readBox);
    return texts;
}

} // namespace

class QtTranslationsTest : public QObject {
    Q_OBJECT

private:
    QStringList designed;

private slots:
    void initTestCase() {
        SetTitle(QStringLiteral("Vexmar"));
        designed = ProgramTexts();
        LoadQtTranslations();
    }

    void lbaMenuHasQtsEntriesInGermanAndItsOwnAsDesigned() {
        ProgramWindows windows;
        QVERIFY(QTest::qWaitForWindowActive(&windows.main));
        windows.LbaEdit()->setFocus();
        QVERIFY(WaitUntil([&] { return WindowManagerActiveWindow() == windows.main.winId(); }));
        QStringList items;
        QTimer poll;
        poll.setInterval(10);
        connect(&poll, &QTimer::timeout, [&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                poll.stop();
                for (const QAction* action : menu->actions()) {
                    items.append(action->text());
                }
                menu->close();
            }
        });
        poll.start();
        QVERIFY(PressOnDesktop({QStringLiteral("Menu")}));
        QVERIFY(WaitUntil([&] { return !items.isEmpty(); }));
        // The shortcuts after the tab are the platform theme's; their key names are Qt's too.
        QStringList names;
        for (const QString& item : items) {
            names.append(item.section(QLatin1Char('\t'), 0, 0));
        }
        QCOMPARE(
            names,
            QStringList({QStringLiteral("&Rückgängig"), QStringLiteral("Wieder&herstellen"),
                         QString(), QStringLiteral("&Ausschneiden"), QStringLiteral("&Kopieren"),
                         QStringLiteral("Einf&ügen"), QStringLiteral("Löschen"), QString(),
                         QStringLiteral("Alles auswählen"), QString(), QStringLiteral("Step Up"),
                         QStringLiteral("Step Down"), QStringLiteral("Modify LBA\u2026")}));
        QCOMPARE(items.front(), QStringLiteral("&Rückgängig\tStrg+Z"));
    }

    // Each language Qt has texts in: German, and ones whose "OK" is not "OK".
    void ownTextsStayAsDesignedUnderEveryQtTranslation_data() {
        QTest::addColumn<QString>("file");
        const QDir translations(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        for (const QString& name : translations.entryList({QStringLiteral("qtbase_*.qm")})) {
            QTest::newRow(qPrintable(name)) << translations.filePath(name);
        }
    }
    void ownTextsStayAsDesignedUnderEveryQtTranslation() {
        QFETCH(QString, file);
        auto* loaded = QCoreApplication::instance()->findChild<QTranslator*>();
        QVERIFY(loaded != nullptr);
        QCoreApplication::removeTranslator(loaded);
        QTranslator translator;
        QVERIFY(translator.load(file));
        QCoreApplication::installTranslator(&translator);
        const QStringList texts = ProgramTexts();
        QCoreApplication::removeTranslator(&translator);
        QCoreApplication::installTranslator(loaded);
        QCOMPARE(texts, designed);
    }
};

QTEST_MAIN(QtTranslationsTest)
#include "QtTranslationsTest.moc"
