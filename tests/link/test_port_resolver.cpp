// Which device a port number opens: the mapping given first, then KESTRILON_COM<n>, then the
// serial device /dev/ttyS<n-1>; and the port numbers both command lines take.
#include "link/port_resolver.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace {

// Sets the variables for one case and takes every KESTRILON_COM<n> of the cases away again.
class ComVariables {
public:
    // Clearing comes first because a variable left in the tester's own environment would otherwise
    // decide a case that expects none.
    explicit ComVariables(const std::map<int, QByteArray> &values)
    {
        clear();
        for (const auto &[n, value] : values)
            qputenv(name(n).constData(), value);
    }
    ~ComVariables() { clear(); }

private:
    static QByteArray name(int n) { return "KESTRILON_COM" + QByteArray::number(n); }
    static void clear()
    {
        // These are the numbers the cases set. A case that sets another number has to add it here,
        // or its variable stays behind for the tests that run after it.
        for (int n : {1, 3, 30, 255})
            qunsetenv(name(n).constData());
    }
};

TEST(PortMap, TheMappingComesFirstThenTheVariableThenTheSerialDevice)
{
    // Each row gives one port and what is configured around it. With nothing given, port 3 falls
    // through to /dev/ttyS2 and port 255 to /dev/ttyS254. The COM30 row shows that the whole
    // number must match, not just its first digit, and an empty variable counts as none.
    struct Case {
        const char *name;
        std::map<int, QString> mapped;
        std::map<int, QByteArray> variables;
        int port;
        const char *expected;
    } cases[] = {
        {"nothing given", {}, {}, 3, "/dev/ttyS2"},
        {"the first port", {}, {}, 1, "/dev/ttyS0"},
        {"the last port", {}, {}, 255, "/dev/ttyS254"},
        {"a variable", {}, {{3, "/dev/ttyUSB0"}}, 3, "/dev/ttyUSB0"},
        {"a mapping over a variable", {{3, "/dev/pts/9"}}, {{3, "/dev/ttyUSB0"}}, 3, "/dev/pts/9"},
        {"a mapping without a variable", {{3, "/dev/pts/9"}}, {}, 3, "/dev/pts/9"},
        {"another port's mapping", {{1, "/dev/pts/9"}}, {{3, "/dev/ttyUSB0"}}, 3, "/dev/ttyUSB0"},
        {"another port's variable", {}, {{1, "/dev/ttyUSB0"}}, 3, "/dev/ttyS2"},
        {"COM30's variable for COM3", {}, {{30, "/dev/ttyUSB3"}}, 3, "/dev/ttyS2"},
        {"an empty variable", {}, {{3, ""}}, 3, "/dev/ttyS2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ComVariables variables(c.variables);
        PortMap map;
        for (const auto &[n, path] : c.mapped)
            map.set(n, path);
        EXPECT_EQ(map.devicePath(c.port).toStdString(), c.expected);
        EXPECT_EQ(map.resolver()(c.port).toStdString(), c.expected);
    }
}

TEST(PortMap, TheLastMappingOfAPortCountsAndAResolverKeepsTheMapAsItWas)
{
    ComVariables none({});
    PortMap map;
    map.set(2, QStringLiteral("/dev/first"));
    map.set(2, QStringLiteral("/dev/second"));
    // Taken between the second and the third set(), so it has to go on answering /dev/second while
    // the map itself already answers /dev/later.
    const PortResolver resolver = map.resolver();
    map.set(2, QStringLiteral("/dev/later"));
    EXPECT_EQ(map.devicePath(2), "/dev/later");
    EXPECT_EQ(resolver(2), "/dev/second");
    EXPECT_EQ(resolver(4), "/dev/ttyS3");
}

TEST(PortMap, OnePathIsOpenedByEveryPortNumber)
{
    // The variable for port 3 is there to be ignored: the fixed path wins even where the
    // environment names another device.
    ComVariables variables({{3, "/dev/ttyUSB0"}});
    const PortResolver resolver = onePath(QStringLiteral("/tmp/kes-board"));
    for (int n : {1, 3, 255})
        EXPECT_EQ(resolver(n), "/tmp/kes-board") << n;
}

TEST(PortNumber, OnlyWholeNumbersFromOneTo255)
{
    // 65537 would pass as 1 if the value were cut to 8 or 16 bits before the range check, and "7x"
    // would pass as 7 if parsing stopped at the first bad character.
    const struct {
        const char *text;
        std::optional<int> expected;
    } cases[] = {
        {"1", 1},       {"7", 7},          {"255", 255},     {"0", std::nullopt},
        {"256", std::nullopt}, {"-1", std::nullopt}, {"", std::nullopt}, {"x", std::nullopt},
        {"7x", std::nullopt},  {"2.5", std::nullopt}, {"65537", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(parsePortNumber(QString::fromLatin1(c.text)), c.expected) << c.text;
}

} // namespace
