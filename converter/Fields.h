#pragma once
// The named fields the actions read and write. The windows bind them to their entry fields;
// tests bind them to a plain table of texts.

#include <string>

namespace vexmar {

enum class Field { dgHeads, dgSectors, chsCylinder, chsHead, chsSector, lbaSector };

class FieldTexts {
public:
    virtual std::string Text(Field field) const = 0;
    virtual void SetText(Field field, const std::string& text) = 0;

protected:
    ~FieldTexts() = default;
};

} // namespace vexmar
