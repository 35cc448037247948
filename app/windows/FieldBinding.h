#pragma once
// Binds the actions' named fields to the main window's entry fields.

#include "Fields.h"

#include <QByteArray>
#include <QLineEdit>
#include <QString>
#include <array>

namespace vexmar {

// Field texts travel as 8-bit strings in the locale's encoding, as the user typed them.
QByteArray ToFieldText(const QString& text);
QString FromFieldText(const std::string& text);

class LineEditFields final : public vexmar::FieldTexts {
public:
    explicit LineEditFields(std::array<QLineEdit*, 6> editsInFieldOrder);

    std::string Text(vexmar::Field field) const override;
    void SetText(vexmar::Field field, const std::string& text) override;

private:
    std::array<QLineEdit*, 6> edits_;
};

} // namespace vexmar
