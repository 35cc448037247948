/*
 * Shows the manual and the about box, both modal: each function returns once its dialog is closed.
 * Their longer texts come from the program's resources. The manual's table of keys is built from
 * the window's menus at each opening, so it follows the shortcuts the actions have then.
 */
#include "HelpDialogs.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace vexmar::inspector {
namespace {

// A resource that can't be opened gives an empty string, so the dialog still opens, without that
// text.
QString Resource(const QString& name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Menu texts mark their access key with an ampersand, which must not show in the manual: "&File"
// becomes "File".
QString Plain(const QString& menuText) {
    return QString(menuText).remove('&');
}

// Appends to rows and calls itself for submenus, with path growing on the way: an action Open in a
// menu File is listed as "File > Open". Actions without a shortcut, separators among them, are
// passed over, and of several shortcuts only the first is listed.
void AddKeyRows(const QMenu& menu, const QString& path, QString& rows) {
    for (const QAction* action : menu.actions()) {
        if (const QMenu* sub = action->menu()) {
            AddKeyRows(*sub, path + Plain(sub->title()) + QStringLiteral(" > "), rows);
        } else if (!action->shortcut().isEmpty()) {
            rows += QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>")
                        .arg(action->shortcut().toString(QKeySequence::NativeText).toHtmlEscaped(),
                             (path + Plain(action->text())).toHtmlEscaped());
        }
    }
}

// Only actions reachable from the menu bar are found; a shortcut that is in no menu is not listed.
QString KeyTable(const QMainWindow& window) {
    QString rows;
    for (const QAction* top : window.menuBar()->actions()) {
        if (const QMenu* menu = top->menu()) {
            AddKeyRows(*menu, Plain(menu->title()) + QStringLiteral(" > "), rows);
        }
    }
    return QStringLiteral("<table cellspacing=\"2\" cellpadding=\"4\">") + rows +
           QStringLiteral("</table>");
}

} // namespace

void ShowManual(QMainWindow& window) {
    QDialog dialog(&window);
    dialog.setWindowTitle(QCoreApplication::translate("HelpDialogs", "Vexmar Inspector Manual"));
    dialog.setAccessibleName(QCoreApplication::translate("HelpDialogs", "Manual"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* page = new QTextBrowser(&dialog);
    page->setAccessibleName(QCoreApplication::translate("HelpDialogs", "Manual"));
    // The translation names the page in its language, so that the manual speaks the menus'.
    page->setHtml(Resource(QCoreApplication::translate("HelpDialogs", ":/help/manual.html"))
                      .replace(QStringLiteral("<!--keys-->"), KeyTable(window)));
    layout->addWidget(page);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    // A Close button has the reject role, so its click arrives as rejected, not accepted.
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.resize(640, 560);
    // Gives the page the focus in place of the button, so the arrow keys scroll at once.
    page->setFocus();
    dialog.exec();
}

void ShowAbout(QMainWindow& window) {
    QMessageBox box(
        QMessageBox::Information,
        QCoreApplication::translate("HelpDialogs", "About Vexmar Inspector"),
        QCoreApplication::translate("HelpDialogs",
                                    "vexmar-inspector %1\n\nChecks the CHS fields of a DOS "
                                    "partition table against its LBA fields, and repairs them "
                                    "with a backup that undoes the repair.\n\nFree software under "
                                    "the MIT licence:")
            .arg(QCoreApplication::applicationVersion()),
        QMessageBox::Ok, &window);
    box.setAccessibleName(QCoreApplication::translate("HelpDialogs", "About Vexmar Inspector"));
    box.setInformativeText(Resource(QStringLiteral(":/help/LICENSE")));
    box.exec();
}

} // namespace vexmar::inspector
