// The error report: a button in the fitter's language closes it, its text is drawn as readable
// text (not greyed as a disabled control's), and its caption is the one it always had.
#include "kes_test_clock.h"
#include "shell/kes_errr.h"
#include "shell/translations.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace kestest;

namespace {

// A press and a release of the left button at the middle of the control, as the mouse gives them.
void clickWithTheMouse(QWidget *control)
{
    const QPointF at = QRectF(control->rect()).center();
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, at, control->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(control, &e);
    }
}

// Shows the form modally, as the window does, and runs act once it is on show. The result, or
// -1 when the form was still open after the deadline (closed then, so the test goes on).
int execAnd(TErrorForm &form, const std::function<void()> &act)
{
    QTimer::singleShot(0, &form, [&] {
        if (waitUntil([&] { return form.isVisible(); }))
            act();
    });
    QTimer::singleShot(EventDeadlineMs, &form, [&] { form.done(-1); });
    return form.exec();
}

class ErrorReportTest : public ::testing::Test {
protected:
    void TearDown() override { useLanguage(QStringLiteral("en")); }
};

TEST_F(ErrorReportTest, TheButtonInTheFittersLanguageClosesItAndTheCaptionStays)
{
    const struct {
        const char *language;
        const char *button;
    } cases[] = {{"it", "Chiudi"}, {"en", "Close"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        ASSERT_TRUE(useLanguage(QString::fromLatin1(c.language)));
        TErrorForm form;
        form.ErrorMemo->setPlainText("Porta non aperta");
        QPushButton *close = form.findChild<QPushButton *>("CloseBtn");
        ASSERT_NE(close, nullptr);
        EXPECT_EQ(close->text(), c.button);
        EXPECT_EQ(form.windowTitle(), "ErrorForm");
        EXPECT_EQ(execAnd(form, [&] { clickWithTheMouse(close); }), QDialog::Accepted);
        EXPECT_FALSE(form.isVisible());
    }
}

TEST_F(ErrorReportTest, EnterAndEscCloseItToo)
{
    for (const int key : {Qt::Key_Return, Qt::Key_Escape}) {
        SCOPED_TRACE(key);
        TErrorForm form;
        const int result = execAnd(form, [&] {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget()
                                                                : static_cast<QWidget *>(&form),
                                    &press);
        });
        EXPECT_EQ(result, key == Qt::Key_Escape ? QDialog::Rejected : QDialog::Accepted);
    }
}

// The text is drawn in the palette's text colour, which is dark, not in the light grey of a
// disabled control; and it can be selected (to be copied) but not edited.
TEST_F(ErrorReportTest, TheTextIsReadable)
{
    TErrorForm form;
    form.ErrorMemo->setPlainText("MMMMMMMMMMMMMMMM");
    form.show();
    ASSERT_TRUE(waitUntil([&] { return form.isVisible(); }));
    QPlainTextEdit *memo = form.ErrorMemo;
    EXPECT_TRUE(memo->isEnabled());
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_TRUE(memo->textInteractionFlags() & Qt::TextSelectableByMouse);

    const QImage picture = memo->viewport()->grab().toImage();
    int darkest = 255;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            darkest = std::min(darkest, qGray(picture.pixel(x, y)));
    const int disabledText = qGray(memo->palette().color(QPalette::Disabled, QPalette::Text).rgb());
    EXPECT_LT(darkest, 64);
    EXPECT_LT(darkest, disabledText - 64) << "drawn as disabled text";
}

} // namespace
