// kestrilon --list-ports: the device of each COM entry by the same rules as the port itself
// (--com, then KESTRILON_COM<n>), printed without a display, and the program ends.
#include "kes_test_pty.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Covers the four kinds of entry in one run: COM1 is a pseudo-terminal that exists, COM2 a missing
// path, COM3 a symbolic link to the same terminal, and COM4 a missing path given by the
// environment alone.
TEST(ListPorts, PrintsEachComEntrysDeviceWithoutADisplayAndEnds)
{
    QString pty;
    // The master side stays open until the end, so the terminal's path exists while the program
    // runs.
    const int master = kestest::openPtyMaster(&pty);
    ASSERT_GE(master, 0);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString link = dir.filePath("adapter");
    ASSERT_TRUE(QFile::link(pty, link));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With no display and no platform plugin chosen, a program that tried to open a window could
    // not pass for one that only prints.
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    env.insert("KESTRILON_COM4", "/nonexistent/kes-tty4");
    // Entries inherited from the tester's environment are dropped, so COM1 to COM3 can come only
    // from the arguments below.
    env.remove("KESTRILON_COM1");
    env.remove("KESTRILON_COM2");
    env.remove("KESTRILON_COM3");
    QProcess program;
    program.setProcessEnvironment(env);
    // Both spellings of the option are used: the value as a separate argument, and joined with an
    // equals sign, where the value holds a second one.
    program.start(QStringLiteral(KES_PROGRAM),
                  {"--list-ports", "--com", "1=" + pty, "--com=2=/nonexistent/kes-tty2", "--com",
                   "3=" + link});
    ASSERT_TRUE(program.waitForFinished(20000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();

    const QStringList lines = QString::fromLocal8Bit(program.readAllStandardOutput()).split('\n');
    // Four entries and the heading after them; the indexing below needs all five.
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines[0], "COM1  " + pty);
    EXPECT_EQ(lines[1], "COM2  /nonexistent/kes-tty2 (not present)");
    // A link is printed with the device it leads to.
    EXPECT_EQ(lines[2], "COM3  " + link + " = " + pty);
    EXPECT_EQ(lines[3], "COM4  /nonexistent/kes-tty4 (not present)");
    // Either heading will do, since the serial devices present depend on the machine running the
    // test.
    EXPECT_TRUE(lines[4] == "Serial devices present:" || lines[4] == "No serial device is present.")
        << lines[4].toStdString();
    ::close(master);
}

TEST(ListPorts, APortNumberOutside1To255IsAUsageErrorWithoutADisplay)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    // The nearest numbers outside the range on each side; the path itself exists, so only the
    // number can be refused.
    for (const char *spec : {"0=/dev/null", "256=/dev/null"}) {
        SCOPED_TRACE(spec);
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(KES_PROGRAM), {"--list-ports", "--com", spec});
        ASSERT_TRUE(program.waitForFinished(20000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 2);
        // Compared whole, so any further output on standard error, such as a complaint about the
        // display, fails the test too.
        EXPECT_EQ(program.readAllStandardError().toStdString(),
                  std::string("kestrilon: --com wants N=PATH, got: ") + spec + "\n");
        EXPECT_TRUE(program.readAllStandardOutput().isEmpty());
    }
}

} // namespace
