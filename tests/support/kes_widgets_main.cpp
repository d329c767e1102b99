// The main of the test programs that make widgets: one QApplication for the whole program, on
// the offscreen platform their environment sets.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
