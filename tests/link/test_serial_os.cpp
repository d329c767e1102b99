// The POSIX layer's low-latency mode: switched on at open where the driver has it, the driver's
// own setting put back at close, and no error where there is no such mode (a pseudo-terminal).
#include "kes_test_pty.h"
#include "link/mscomm.h"
#include "link/serial_os.h"

#include <QCoreApplication>
#include "kes_core_app.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/serial.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr quint8 PortNo = 8;

// The real layer on a pseudo-terminal, with a driver flag word a pseudo-terminal does not have.
class DriverWithFlags : public PosixSerialOs {
public:
    bool hasFlags = true;
    bool refuses = false;
    int flags = 0;
    std::vector<int> written;

protected:
    // Returning false stands for a driver that has no such flags, which the layer must take as
    // normal and not as a failed open.
    bool getSerialFlags(int, int &out) override
    {
        if (!hasFlags)
            return false;
        out = flags;
        return true;
    }
    bool setSerialFlags(int, int value) override
    {
        // Recorded before the refusal, so that a test sees attempts as well as successes.
        written.push_back(value);
        if (refuses)
            return false;
        flags = value;
        return true;
    }
};

class LowLatency : public ::testing::Test {
protected:
    void SetUp() override
    {
        master = kestest::openPtyMaster(&slavePath);
        ASSERT_GE(master, 0);
    }
    void TearDown() override
    {
        if (master >= 0)
            ::close(master);
    }
    int master = -1;
    QString slavePath;
};

TEST_F(LowLatency, APseudoTerminalWithoutTheModeOpensAndCarriesBytes)
{
    PosixSerialOs os;
    TMSComm comm(nullptr, &os);
    comm.setPort(PortNo);
    comm.setPortResolver(onePath(slavePath));
    ASSERT_TRUE(comm.OpenPort());
    EXPECT_FALSE(os.lowLatencySet());
    const char sent[] = "ok";
    comm.WriteBytes(sent, 2);
    char got[2] = {};
    ASSERT_EQ(::read(master, got, 2), 2);
    EXPECT_EQ(std::string(got, 2), "ok");
    comm.ClosePort();
}

TEST_F(LowLatency, TheModeIsSwitchedOnAtOpenAndTheDriversSettingPutBackAtClose)
{
    // Any flags other than the low-latency one will do here. They show that the mode is added to
    // the driver's word and does not replace it.
    constexpr int Other = ASYNC_SKIP_TEST | ASYNC_SPD_HI;   // settings that must survive
    // The last column lists the writes in order. With the mode off there are two, on and back;
    // with the mode already on there are none, so closing does not switch off what the port did
    // not switch on. After a refusal there is the one attempt and nothing to put back.
    const struct {
        const char *name;
        bool hasFlags;
        bool refuses;
        int before;
        int whileOpen;
        bool setHere;
        std::vector<int> written;
    } cases[] = {
        {"driver with the mode off", true, false, Other, Other | ASYNC_LOW_LATENCY, true,
         {Other | ASYNC_LOW_LATENCY, Other}},
        {"driver with the mode already on", true, false, Other | ASYNC_LOW_LATENCY,
         Other | ASYNC_LOW_LATENCY, false, {}},
        {"driver that refuses it", true, true, Other, Other, false, {Other | ASYNC_LOW_LATENCY}},
        {"driver without serial flags", false, false, Other, Other, false, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Declared outside the inner block because the component uses it through a pointer and
        // must be gone first.
        DriverWithFlags os;
        os.hasFlags = c.hasFlags;
        os.refuses = c.refuses;
        os.flags = c.before;
        {
            TMSComm comm(nullptr, &os);
            comm.setPort(PortNo);
            comm.setPortResolver(onePath(slavePath));
            ASSERT_TRUE(comm.OpenPort());
            EXPECT_EQ(os.flags, c.whileOpen);
            EXPECT_EQ(os.lowLatencySet(), c.setHere);
            comm.ClosePort();
            EXPECT_FALSE(os.lowLatencySet());
        }
        // Looked at after the component is destroyed too, so a second restore from its destructor
        // would show up as an extra write.
        EXPECT_EQ(os.flags, c.before);
        EXPECT_EQ(os.written, c.written);
    }
}

TEST_F(LowLatency, AReopenedPortSwitchesTheModeOnAgainAndRestoresOnce)
{
    DriverWithFlags os;
    TMSComm comm(nullptr, &os);
    comm.setPort(PortNo);
    comm.setPortResolver(onePath(slavePath));
    ASSERT_TRUE(comm.OpenPort());
    ASSERT_TRUE(comm.OpenPort());   // closes first
    EXPECT_EQ(os.flags, ASYNC_LOW_LATENCY);
    comm.ClosePort();
    comm.ClosePort();
    EXPECT_EQ(os.flags, 0);
    // Each opening writes the mode and each closing of an open port writes 0. The second
    // ClosePort() adds nothing, which is why there are four entries and not five.
    EXPECT_EQ(os.written, (std::vector<int>{ASYNC_LOW_LATENCY, 0, ASYNC_LOW_LATENCY, 0}));
}

} // namespace
