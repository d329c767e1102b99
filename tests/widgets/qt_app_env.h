#pragma once
// One QApplication for the whole test program (widgets need one).
#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

class QtAppEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "kes_monitor_test";
        static char *argv[] = {name, nullptr};
        if (!QApplication::instance())
            m_app = new QApplication(argc, argv);
    }
    void TearDown() override
    {
        delete m_app;
        m_app = nullptr;
    }

private:
    QApplication *m_app = nullptr;
};

inline ::testing::Environment *const kQtAppEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtAppEnvironment);

// Shows a top-level widget and lets the platform expose and paint it once.
inline bool showAndSettle(QWidget *w)
{
    w->show();
    for (int i = 0; i < 1000 && !(w->windowHandle() && w->windowHandle()->isExposed()); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::processEvents();
    return w->windowHandle() && w->windowHandle()->isExposed();
}
