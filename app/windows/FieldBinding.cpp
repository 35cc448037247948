/*
 * Carries text between the actions' fields and six line edits, converting to and from the locale's
 * encoding on the way.
 */
#include "FieldBinding.h"

#include <cstddef>

namespace vexmar {

QByteArray ToFieldText(const QString& text) {
    return text.toLocal8Bit();
}

QString FromFieldText(const std::string& text) {
    return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

// The order must match the Field values, which Text and SetText use as indexes.
LineEditFields::LineEditFields(std::array<QLineEdit*, 6> editsInFieldOrder)
    : edits_(editsInFieldOrder) {}

std::string LineEditFields::Text(vexmar::Field field) const {
    return ToFieldText(edits_[static_cast<std::size_t>(field)]->text()).toStdString();
}

void LineEditFields::SetText(vexmar::Field field, const std::string& text) {
    edits_[static_cast<std::size_t>(field)]->setText(FromFieldText(text));
}

} // namespace vexmar
