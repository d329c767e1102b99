// A recording whose file stops taking rows part way through a drive (the disk full, here a limit
// on the file's size): the recording stops, the file keeps its whole rows, and the fitter is
// told once, in the window's failure box; while a calibration holds the window, only after it.
// The chart only says so in its status line, and may be closed under its own message and the
// window's box over it.
#include "chart/kes_chart.h"
#include "kes_window_fixture.h"
#include "record/live_feed.h"
#include "record/recording.h"
#include "shell/kes_main.h"
#include "shell/notebook.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

using namespace kestest;

namespace {

// Files of this process cannot grow past the limit while it lives; a write past it fails
// instead of ending the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        m_ok = ::getrlimit(RLIMIT_FSIZE, &m_before) == 0;
        rlimit limit = m_before;
        limit.rlim_cur = bytes;
        m_ok = m_ok && ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_signal);
    }
    bool ok() const { return m_ok; }

private:
    rlimit m_before{};
    void (*m_signal)(int) = nullptr;
    bool m_ok = false;
};

using RecordingFailureTest = WindowOnBoardTest;

TEST_F(RecordingFailureTest, ARowThatCannotBeWrittenStopsTheRecordingAndIsToldOnce)
{
    struct Case {
        const char *name;
        bool procedureRunning;   // the notebook is held off, as during a calibration
        bool chartOpen;          // its status line tells; it shows no box of its own
    } cases[] = {{"between ticks", false, false},
                 {"during a calibration", true, false},
                 {"during a calibration, the chart open", true, true}};
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        host.messages.clear();
        if (c.chartOpen)
            main->openChart();
        const QString path = work.path(QStringLiteral("full-%1.csv").arg(++n));
        ASSERT_TRUE(main->recorder().start(path, false));
        tick();
        tick();
        ASSERT_EQ(main->recorder().rows(), 2);
        const qint64 whole = QFileInfo(path).size();
        main->NoteBook->setEnabled(!c.procedureRunning);
        {
            // Room for a part of one more row only.
            FileSizeLimit limit(rlim_t(whole + 40));
            ASSERT_TRUE(limit.ok());
            for (int i = 0; i < 4; ++i)
                tick();
        }
        EXPECT_FALSE(main->recorder().isRecording());
        EXPECT_EQ(main->recorder().rows(), 2);
        if (c.procedureRunning) {
            runEventsFor(3 * TMain::RecordingFailureRetryMs);
            EXPECT_TRUE(host.messages.empty()) << "a message box in the middle of a procedure";
            main->NoteBook->setEnabled(true);
        }
        ASSERT_TRUE(waitUntil([&] { return !host.messages.empty(); }));
        // More ticks, and time: still the one message.
        for (int i = 0; i < 3; ++i)
            tick();
        runEventsFor(2 * TMain::RecordingFailureRetryMs);
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].icon, QMessageBox::Critical);
        EXPECT_TRUE(host.messages[0].text.contains(path)) << host.messages[0].text.toStdString();
        if (c.chartOpen) {
            const QString status = main->chartWindow()->StatusLabel->text();
            // In Italian, as the window.
            EXPECT_TRUE(status.startsWith(QString::fromUtf8(
                "Nessuna registrazione in corso. L'ultima registrazione si è fermata: ")
                                          + path))
                << status.toStdString();
        }

        // What was written before stays readable, and the row cut short was taken back.
        EXPECT_EQ(QFileInfo(path).size(), whole);
        const live::RecordingRead read = live::readRecording(path);
        ASSERT_TRUE(read.ok) << read.error.toStdString();
        EXPECT_EQ(read.samples.size(), 2u);
        EXPECT_TRUE(read.note.isEmpty()) << read.note.toStdString();
    }
}

TEST_F(RecordingFailureTest, TheChartClosedUnderItsOwnMessageAndTheFailureBoxFreesNeitherBox)
{
    const QPointer<TChartForm> chart = main->openChart();
    ASSERT_TRUE(chart);
    const QString path = work.path(QStringLiteral("full.csv"));
    ASSERT_TRUE(main->recorder().start(path, false));
    tick();
    ASSERT_EQ(main->recorder().rows(), 1);
    const qint64 whole = QFileInfo(path).size();
    const QString stranger = work.path(QStringLiteral("stranger.csv"));
    work.write("stranger.csv", "name,value\r\nx,1\r\n");

    std::vector<std::string> seen;
    // The fitter opens a file in the chart that is no recording.
    host.answers["ChartOpenFile"] = [&](QDialog *dialog) {
        auto *files = static_cast<QFileDialog *>(dialog);
        files->selectFile(stranger);
        // As the dialog's own button does.
        static_cast<QDialog *>(files)->accept();
    };
    // While the chart says so, the window's timer goes on and the disk is full: the window's
    // failure box comes over the chart's.
    host.answers["ChartMessage"] = [&](QDialog *) {
        seen.push_back("chart message");
        {
            FileSizeLimit limit(rlim_t(whole + 40));
            ASSERT_TRUE(limit.ok());
            tick();
        }
        EXPECT_TRUE(waitUntil([&] { return seen.size() >= 2; }));
        EXPECT_FALSE(chart) << "the chart was closed under its message";
    };
    // Under both boxes the fitter closes the chart window, which frees itself.
    host.answers["MessageBox"] = [&](QDialog *) {
        seen.push_back("failure box");
        ASSERT_TRUE(chart);
        chart->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    chart->OpenBtn->click();

    EXPECT_FALSE(main->recorder().isRecording());
    EXPECT_EQ(seen, (std::vector<std::string>{"chart message", "failure box"}));
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_TRUE(host.messages[0].text.contains(QString::fromUtf8("Non è possibile mostrare stranger.csv")))
        << host.messages[0].text.toStdString();
    EXPECT_TRUE(host.messages[1].text.contains(path)) << host.messages[1].text.toStdString();
    EXPECT_FALSE(chart);
    EXPECT_EQ(main->chartWindow(), nullptr);

    // The window goes on: a tick, and the chart opens again.
    tick();
    EXPECT_FALSE(board.transactions().empty());
    EXPECT_NE(main->openChart(), nullptr);
}

} // namespace
