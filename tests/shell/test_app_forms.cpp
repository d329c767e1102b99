// The windows the program makes at start-up: the main window, the wait dialog it shows and the
// three calibration dialogs, each a window of its own for as long as the forms live. Every other
// dialog is made only when it is shown.
#include "kes_test_pty.h"
#include "kes_test_support.h"
#include "link/mscomm.h"
#include "shell/app_forms.h"
#include "shell/kes_main.h"
#include "shell/kes_wait.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace kestest;

namespace {

QStringList topLevelNames()
{
    QStringList names;
    for (const QWidget *w : QApplication::topLevelWidgets())
        names << w->objectName();
    names.sort();
    return names;
}

TEST(AppForms, MakeTheWindowTheWaitDialogAndTheCalibrationDialogsAndNoOther)
{
    WorkDir work;
    for (const char *name : {"VUPE.DEF", "VUPE.DIZ", "VUPE.CFG"})
        work.copyShipped(name);
    RecordingUiHost host;
    UiHostScope hostScope(&host);
    // A port that opens, so that no report of a port not opened makes a window of its own.
    QString pty;
    const int master = openPtyMaster(&pty);
    ASSERT_GE(master, 0);
    AppOptions options;
    options.portResolver = onePath(pty);

    ASSERT_TRUE(topLevelNames().isEmpty()) << topLevelNames().join(' ').toStdString();
    {
        AppForms forms(options);
        EXPECT_EQ(topLevelNames().join(' ').toStdString(),
                  "CalibrationForm GiriForm LambdaForm Main WaitForm");
        EXPECT_EQ(forms.main().objectName(), "Main");
        EXPECT_TRUE(forms.main().MSComm->IsOpen());
        ASSERT_NE(WaitForm, nullptr);
        EXPECT_EQ(WaitForm->objectName(), "WaitForm");
        EXPECT_TRUE(host.errorReports.empty());
    }
    EXPECT_EQ(WaitForm, nullptr) << "the wait dialog went with the forms";
    EXPECT_TRUE(topLevelNames().isEmpty()) << topLevelNames().join(' ').toStdString();
    ::close(master);
}

} // namespace
