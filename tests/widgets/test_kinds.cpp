// The small control kinds the pages use: the progress gauge's range rules, the panel's plain
// caption, the picture's copying from a hidden source, the bevel's box or line.
#include "widgets/bevel.h"
#include "widgets/gauge.h"
#include "widgets/panel.h"
#include "widgets/picture.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>

#include <gtest/gtest.h>

namespace {

TEST(GaugeTest, ProgressOutsideTheRangeIsIgnored)
{
    struct Case {
        int min, max, start, set, expected;
    };
    const Case cases[] = {
        {0, 500, 100, 500, 500},    // the upper end is inside
        {0, 500, 100, 0, 0},        // the lower end too
        {0, 500, 100, 501, 100},    // above: kept
        {0, 500, 100, -300, 100},   // below, as when the remaining time exceeds the maximum
        {20, 40, 30, 10, 30},
    };
    for (const Case &c : cases) {
        TGauge g;
        g.setMaxValue(c.max);
        g.setMinValue(c.min);
        g.setProgress(c.start);
        g.setProgress(c.set);
        EXPECT_EQ(g.Progress(), c.expected) << c.min << ".." << c.max << " set " << c.set;
    }
}

TEST(GaugeTest, ANarrowedRangeKeepsTheProgressInsideAndCrossedBoundsAreRefused)
{
    TGauge g;
    g.setMaxValue(500);
    g.setProgress(400);
    g.setMaxValue(120);   // a shorter heating time read from the board
    EXPECT_EQ(g.Progress(), 120);
    EXPECT_EQ(g.PercentDone(), 100);

    g.setMinValue(200);   // would cross the maximum
    EXPECT_EQ(g.MinValue(), 0);
    g.setMaxValue(0);     // a heating time of 0: a range of no width shows empty
    EXPECT_EQ(g.MaxValue(), 0);
    EXPECT_EQ(g.Progress(), 0);
    EXPECT_EQ(g.PercentDone(), 0);

    g.setMaxValue(200);
    g.setProgress(50);
    EXPECT_EQ(g.PercentDone(), 25);
}

QImage shot(QWidget &w)
{
    QImage img(w.size(), QImage::Format_RGB32);
    img.fill(Qt::magenta);
    w.render(&img);
    return img;
}

TEST(GaugeTest, ARangeOfNoWidthShowsEmpty)
{
    // A heating time of 0 gives the heating gauge the range 0..0, on a new gauge or on one
    // that was part way through a longer heating.
    for (int before : {-1, 400}) {
        SCOPED_TRACE(before);
        TGauge none;
        none.resize(306, 16);
        none.setForeColor(0x0000FF);
        if (before >= 0) {
            none.setMaxValue(500);
            none.setProgress(before);
        }
        none.setMaxValue(0);
        none.setProgress(0);
        ASSERT_EQ(none.MaxValue(), 0);
        EXPECT_EQ(none.PercentDone(), 0);

        // It looks exactly like a gauge whose range has not started: no bar, "0%".
        TGauge empty;
        empty.resize(306, 16);
        empty.setForeColor(0x0000FF);
        empty.setMaxValue(500);
        ASSERT_EQ(empty.Progress(), 0);
        const QImage img = shot(none);
        EXPECT_TRUE(img == shot(empty));
        // The bar would start at the inner left edge: the back colour is there.
        EXPECT_EQ(QColor(img.pixel(1, 8)).name().toStdString(), "#ffffff");
    }
}

TEST(PanelTest, CaptionThatLooksLikeMarkupIsShownAsItStands)
{
    const QString caption = QStringLiteral("<img src=\":/images/led_01.svg\"><b>ON</b> &lt;");
    TPanel p;
    p.resize(96, 32);
    p.setCaption(caption);
    EXPECT_EQ(p.Caption().toStdString(), caption.toStdString());
    EXPECT_EQ(p.textFormat(), Qt::PlainText);
    // What the label shows, as an accessibility client reads it off the screen.
    QAccessibleInterface *shown = QAccessible::queryAccessibleInterface(&p);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text(QAccessible::Name).toStdString(), caption.toStdString());
}

TEST(PictureTest, CopiesThePictureOfItsSourceAndRefusesAMissingOne)
{
    TImage source;
    source.setPicture(":/images/led_01.svg");
    ASSERT_TRUE(source.hasPicture());

    TImage shown;
    shown.setPicture(":/images/led_00.svg");
    shown.setPictureFrom(&source);
    EXPECT_EQ(shown.Picture(), ":/images/led_01.svg");
    EXPECT_TRUE(shown.hasPicture());
    shown.setPictureFrom(nullptr);
    EXPECT_EQ(shown.Picture(), ":/images/led_01.svg");

    TImage missing;
    missing.setPicture(":/images/no_such_picture.svg");
    EXPECT_FALSE(missing.hasPicture());
}

TEST(BevelTest, IsABoxOrALineByItsSize)
{
    // A widget learns its size when it is shown.
    TBevel bevel;
    bevel.resize(156, 1);
    bevel.show();
    EXPECT_EQ(bevel.frameShape(), QFrame::HLine);
    bevel.resize(231, 221);
    EXPECT_EQ(bevel.frameShape(), QFrame::Box);
    EXPECT_EQ(bevel.frameShadow(), QFrame::Sunken);
}

} // namespace
