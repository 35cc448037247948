/*
 * Checks ChsToLba on a map that stands in for the window's fields.
 */
#include "Actions.h"

#include <gtest/gtest.h>

#include <map>

namespace {

class FieldTable final : public vexmar::FieldTexts {
public:
    std::map<vexmar::Field, std::string> texts;
    // A field missing from the map throws here, so a test must fill in each field that is read.
    std::string Text(vexmar::Field field) const override { return texts.at(field); }
    void SetText(vexmar::Field field, const std::string& text) override { texts[field] = text; }
};

TEST(ChsToLba, DefaultsGiveTheirOwnLba) {
    FieldTable table;
    // The expected sector is (1023 * 255 + 254) * 63 + 63 - 1 = 16450559.
    table.texts = {{vexmar::Field::dgHeads, "255"},      {vexmar::Field::dgSectors, "63"},
                   {vexmar::Field::chsCylinder, "1023"}, {vexmar::Field::chsHead, "254"},
                   {vexmar::Field::chsSector, "63"},     {vexmar::Field::lbaSector, "0"}};
    EXPECT_FALSE(vexmar::ChsToLba(table, '.'));
    EXPECT_EQ(table.texts[vexmar::Field::lbaSector], "16450559");
}

} // namespace
