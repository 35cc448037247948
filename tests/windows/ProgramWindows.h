#pragma once
// The program's three windows as start-up creates and connects them, fresh for each test, with
// the main window shown.

#include "C2LU.h"
#include "Fields.h"
#include "UpDown.h"
#include "VexmarHelp.h"
#include "vexmarModify.h"

#include <QLineEdit>
#include <QString>
#include <QTest>
#include <QToolButton>

struct ProgramWindows {
    vexmar::TForm1 main;
    vexmar::TFormHelp help{main};
    vexmar::TFormModify modify{main.Fields()};

    ProgramWindows() {
        QObject::connect(&main, &vexmar::TForm1::HelpRequested, &help,
                         &vexmar::TFormHelp::ShowInFront);
        QObject::connect(&main, &vexmar::TForm1::ModifyLbaRequested, &modify,
                         &vexmar::TFormModify::ShowModally);
        main.show();
    }
    ProgramWindows(const ProgramWindows&) = delete;
    ProgramWindows& operator=(const ProgramWindows&) = delete;

    QString Lba() { return QString::fromStdString(main.Fields().Text(vexmar::Field::lbaSector)); }
    void SetLba(const QString& text) {
        main.Fields().SetText(vexmar::Field::lbaSector, text.toStdString());
    }
    QLineEdit* LbaEdit() const { return main.findChild<QLineEdit*>(QStringLiteral("lbaSector")); }
    // One of the LBA spinner's arrows by the name a screen reader gives it: "Step LBA up" or
    // "Step LBA down".
    QToolButton* Arrow(const QString& accessibleName) const {
        for (auto* arrow : main.findChild<vexmar::UpDown*>(QStringLiteral("UpDown1"))
                               ->findChildren<QToolButton*>()) {
            if (arrow->accessibleName() == accessibleName) {
                return arrow;
            }
        }
        return nullptr;
    }
};
