/*
 * Maps each field to its enumerator's spelling as a view of a string literal, or to an empty view
 * for other values.
 */
#include "Fields.h"

namespace vexmar {

std::string_view FieldName(Field field) {
    switch (field) {
    case Field::dgHeads:
        return "dgHeads";
    case Field::dgSectors:
        return "dgSectors";
    case Field::chsCylinder:
        return "chsCylinder";
    case Field::chsHead:
        return "chsHead";
    case Field::chsSector:
        return "chsSector";
    case Field::lbaSector:
        return "lbaSector";
    }
    return "";
}

} // namespace vexmar
