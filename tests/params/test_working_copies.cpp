// The working copies read the board image: each copy is the last value any transaction gave its
// cell, and a read without a reply leaves it as it was.
#include "link/board_image.h"
#include "link/board_session.h"
#include "params/working_copies.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>

namespace {

void readOf(BoardImage &image, std::uint8_t cell, std::optional<std::uint8_t> reply)
{
    image.onTransaction(CmdReadEE, cell, reply);
}

// A cell write as the session puts it on the wire; reply: whether the value was acknowledged.
void writeOf(BoardImage &image, std::uint8_t cell, std::uint8_t value, bool reply)
{
    image.onTransaction(CmdSetAddress, cell, cell);
    image.onTransaction(CmdWriteEE, value,
                        reply ? std::optional<std::uint8_t>(value) : std::nullopt);
}

TEST(WorkingCopies, EachCopyIsItsOwnCell)
{
    struct Case {
        const char *name;
        std::uint8_t cell;
        std::function<std::uint8_t(const WorkingCopies &)> copy;
    } cases[] = {
        {"option flags", 30, [](const WorkingCopies &c) { return c.OptionFlagsCopy(); }},
        {"switching speed", 23, [](const WorkingCopies &c) { return c.SwitchThreshold(); }},
        {"limiter", 31, [](const WorkingCopies &c) { return c.LimiterThreshold(); }},
        {"restore", 26, [](const WorkingCopies &c) { return c.RestoreThreshold(); }},
        {"temperature", 25, [](const WorkingCopies &c) { return c.TempThreshold(); }},
        {"lambda threshold", 13, [](const WorkingCopies &c) { return c.LambdaThreshold(); }},
        {"TPS threshold", 11, [](const WorkingCopies &c) { return c.TPSThreshold(); }},
        {"TPS hysteresis", 12, [](const WorkingCopies &c) { return c.TPSHysteresis(); }},
        {"configuration flags", 20, [](const WorkingCopies &c) { return c.ConfigFlags(); }},
    };
    // Every cell of the block holds a value of its own, so a copy that read another cell shows.
    BoardImage image;
    for (int cell = 0; cell < EepromCellCount; ++cell)
        readOf(image, std::uint8_t(cell), std::uint8_t(100 + cell));
    const WorkingCopies copies(image);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.copy(copies), 100 + c.cell);
    }
}

TEST(WorkingCopies, FollowTheLastTransactionOfTheCell)
{
    BoardImage image;
    const WorkingCopies copies(image);
    EXPECT_EQ(copies.SwitchThreshold(), 0) << "never read";

    readOf(image, 23, 25);
    EXPECT_EQ(copies.SwitchThreshold(), 25);
    readOf(image, 23, std::nullopt);
    EXPECT_EQ(copies.SwitchThreshold(), 25) << "a read without a reply keeps the last value";
    writeOf(image, 23, 40, true);
    EXPECT_EQ(copies.SwitchThreshold(), 40) << "an acknowledged write";
    writeOf(image, 23, 41, false);
    EXPECT_EQ(copies.SwitchThreshold(), 41) << "the board may hold it; the next read settles it";
    image.onWake();
    EXPECT_EQ(copies.SwitchThreshold(), 41) << "a wake keeps the value";
    readOf(image, 23, 30);
    EXPECT_EQ(copies.SwitchThreshold(), 30);

    // A write whose address got no reply is never sent: the cell keeps what it had.
    image.onTransaction(CmdSetAddress, 23, std::nullopt);
    image.onTransaction(CmdWriteEE, 77, 77);
    EXPECT_EQ(copies.SwitchThreshold(), 30);
    // Other commands name no cell, even with the cell's number as argument.
    image.onTransaction(CmdReadRAM, 23, 99);
    image.onTransaction(CmdReadTPS, 23, 99);
    EXPECT_EQ(copies.SwitchThreshold(), 30);
}

TEST(WorkingCopies, TheFlagsAreTheBitsOfTheConfigurationCell)
{
    struct Case {
        std::uint8_t flags;
        bool present, decreasing, inverted;
    } cases[] = {
        {0x06, true, true, false},
        {0x04, true, false, false},
        {0x02, false, true, false},   // the direction bit means something only with the TPS
        {0x40, false, false, true},
        {0xB9, false, false, false},  // every other bit
        {0xFF, true, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.flags));
        BoardImage image;
        readOf(image, 20, c.flags);
        const WorkingCopies copies(image);
        EXPECT_EQ(copies.TPSPresent(), c.present);
        EXPECT_EQ(copies.TPSDecreasing(), c.decreasing);
        EXPECT_EQ(copies.LambdaInverted(), c.inverted);
    }
}

} // namespace
