/*
 * Works on the field texts through FieldTexts, in two groups. The conversions read with ReadWhole,
 * so fractions are dropped and the arithmetic takes the low 32 bits. StepLba and AdjustLba read
 * with ReadNumber and keep fractions. In all four, every read comes before the first SetText, so a
 * text that cannot be read never leaves the fields half changed.
 */
#include "Actions.h"

#include "Chs.h"
#include "NumberText.h"

#include <cmath>
#include <cstdint>

namespace vexmar {
namespace {

FieldValue ReadField(const FieldTexts& fields, Field field, char separator) {
    return ReadWhole(fields.Text(field), separator);
}

// The zero test needs the low 32 bits and the sign test needs the whole: 4294967296 is positive
// but its value is 0, while -1 has the value 4294967295.
bool IsUsableGeometry(const FieldValue& heads, const FieldValue& sectors) {
    return heads.value != 0 && sectors.value != 0 && heads.whole >= 0 && sectors.whole >= 0;
}

// At most ten digits, so FormatNumber's 15 significant digits hold the value exactly and no
// exponent appears.
std::string FormatWhole(std::uint32_t value, char separator) {
    return FormatNumber(static_cast<Number>(value), separator);
}

} // namespace

UserMessage ChsToLba(FieldTexts& fields, char separator) {
    // Where several fields cannot be read, the order of these reads decides which one the error
    // names.
    const FieldValue heads = ReadField(fields, Field::dgHeads, separator);
    const FieldValue sectors = ReadField(fields, Field::dgSectors, separator);
    const FieldValue cylinder = ReadField(fields, Field::chsCylinder, separator);
    const FieldValue head = ReadField(fields, Field::chsHead, separator);
    const FieldValue sector = ReadField(fields, Field::chsSector, separator);
    // The old LBA takes no part in the result, but a field that cannot be read must stop the
    // conversion before it is overwritten.
    ReadField(fields, Field::lbaSector, separator);

    if (!IsUsableGeometry(heads, sectors)) {
        return kGeometryMessage;
    }
    // Signs are tested after truncation, so -0.5 counts as 0 and passes.
    if (cylinder.whole < 0 || head.whole < 0 || sector.whole < 0) {
        return kChsMessage;
    }
    const std::uint32_t lba =
        LbaFromChs({cylinder.value, head.value, sector.value}, {heads.value, sectors.value});
    fields.SetText(Field::lbaSector, FormatWhole(lba, separator));
    return std::nullopt;
}

UserMessage LbaToChs(FieldTexts& fields, char separator) {
    const FieldValue heads = ReadField(fields, Field::dgHeads, separator);
    const FieldValue sectors = ReadField(fields, Field::dgSectors, separator);
    const FieldValue lba = ReadField(fields, Field::lbaSector, separator);

    if (!IsUsableGeometry(heads, sectors)) {
        return kGeometryMessage;
    }
    if (lba.whole < 0) {
        return kLbaMessage;
    }
    const ChsTuple chs = ChsFromLba(lba.value, {heads.value, sectors.value});
    fields.SetText(Field::chsCylinder, FormatWhole(chs.cylinder, separator));
    fields.SetText(Field::chsHead, FormatWhole(chs.head, separator));
    fields.SetText(Field::chsSector, FormatWhole(chs.sector, separator));
    return std::nullopt;
}

void StepLba(FieldTexts& fields, StepDirection direction, char separator) {
    const Number lba = ReadNumber(fields.Text(Field::lbaSector), separator);
    const Number step = direction == StepDirection::Up ? 1.0L : -1.0L;
    fields.SetText(Field::lbaSector, FormatNumber(lba + step, separator));
}

bool AdjustLba(FieldTexts& fields, std::string_view amountText, Adjustment adjustment,
               char separator) {
    const Number amount = ReadNumber(amountText, separator);
    // Tested before the LBA is read, so a negative amount returns false even where the LBA text
    // would throw.
    if (amount < 0) {
        return false;
    }
    const Number lba = ReadNumber(fields.Text(Field::lbaSector), separator);
    const Number result = adjustment == Adjustment::Add ? lba + amount : lba - amount;
    // Two finite numbers can still sum to infinity, which FormatNumber would write as INF.
    if (!std::isfinite(result)) {
        throw NumberOverflowError();
    }
    fields.SetText(Field::lbaSector, FormatNumber(result, separator));
    return true;
}

} // namespace vexmar
