// Cells by name and their values as shown, as the comparisons and the command line print them.
#include "core/board_addresses.h"
#include "core/cell_texts.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

TEST(CellTexts, NamesFollowTheParameterMapAndUnnamedCellsGetANumberedOne)
{
    EXPECT_EQ(cellName(Cell::Soglia_Comm), "Soglia_Comm");
    EXPECT_EQ(cellName(Cell::Def_MAX), "Def_MAX");
    EXPECT_EQ(cellName(Cell::RPMOption), "RPMOption");
    // Every cell has a name and no two share one.
    QStringList names;
    for (int cell = Cell::FirstAddress; cell <= Cell::LastAddress; ++cell) {
        const QString name = cellName(cell);
        EXPECT_FALSE(name.isEmpty());
        EXPECT_FALSE(name.contains(' ')) << name.toStdString();
        EXPECT_FALSE(names.contains(name)) << name.toStdString();
        names << name;
    }
}

TEST(CellTexts, ValuesAreShownInTheFormsOfTheirEditorsWithTheUnitsGiven)
{
    const CellUnits u{"V", "ms", "s", "rpm", "C", "cyl", "coil"};
    struct Case {
        int cell;
        std::uint8_t raw;
        const char *shown;
    } cases[] = {
        {Cell::Soglia_Comm, 23, "2300 rpm"},
        {Cell::SogliaLambda, 128, "2.500 V"},
        {Cell::TPSHyst, 10, "0.195 V"},
        {Cell::Heating, 30, "120 s"},
        {Cell::BoardStatus, 0x1F, "0x1F"},
        {Cell::OptionFlags, 0x05, "0x05"},
        {Cell::Def_MAX, 27 + 90, "90"},
        {Cell::SpeedMaxOpen, 0, "-"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(cellShownText(c.cell, c.raw, u).toStdString(), c.shown) << cellName(c.cell).toStdString();
    // The units come from the caller: the English ones for the command line.
    EXPECT_EQ(cellShownText(Cell::Soglia_Lim, 60, englishCellUnits()), "6000 RPM");
}

} // namespace
