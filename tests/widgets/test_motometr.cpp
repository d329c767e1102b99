/*
 * Checks the tachometer control on three levels: the property values, the geometry that
 * dialLayout() and needleLayout() compute, and the pixels that picture() and a real render give.
 * Three counters, for dial builds, needle draws and paints, show how much work a change causes.
 * Tests on a shown control save the counters first and compare differences, because showing it has
 * already built and painted. Where a picture must be right as a whole, it is compared with that of
 * a fresh control given the same values.
 */
#include "widgets/motometr.h"
#include "qt_app_env.h"
#include "widgets/colors.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QImage>
#include <cmath>

namespace {

// Goes through the widget's own painting, unlike picture(). The magenta ground makes a pixel the
// control leaves unpainted stand out in a comparison.
QImage shot(TMotoMetr &m)
{
    QImage img(m.size(), QImage::Format_RGB32);
    img.fill(Qt::magenta);
    m.render(&img);
    return img;
}

// Colours are compared as "#rrggbb" text, so a failed check prints something readable; alpha plays
// no part.
std::string name(QRgb c)
{
    return QColor(c).name().toStdString();
}

std::string name(const QColor &c)
{
    return c.name().toStdString();
}

// Pixel at a scale degree and radius from the dial's centre.
QPoint at(const TMotoMetrDial &d, double scaleDegrees, double radius)
{
    // Scale degrees run clockwise from the lower left, as y grows downwards: 0 becomes 135
    // degrees, and 135 becomes 270, straight up. With centre 105 and radius 101, degree 0 gives
    // 105 - 71.4 and 105 + 71.4, rounded to (34, 176).
    const double a = (scaleDegrees + 135) * M_PI / 180;
    return QPoint(int(std::lround(d.cx + radius * std::cos(a))),
                  int(std::lround(d.cy + radius * std::sin(a))));
}

} // namespace

// Later tests build on these defaults without setting them, above all the 210 by 210 size, the
// scale of 70 in 7 marks and the zone from 23 to 35.
TEST(Tachometer, ConstructorValues)
{
    TMotoMetr m;
    EXPECT_EQ(m.size(), QSize(210, 210));
    EXPECT_EQ(m.MaxValue(), 70);
    EXPECT_EQ(m.Position(), 0.0f);
    EXPECT_EQ(m.DangerZoneMin(), 23.0f);
    EXPECT_EQ(m.DangerZoneMax(), 35.0f);
    EXPECT_EQ(m.Units(), QStringLiteral("1/min"));
    EXPECT_EQ(m.Title(), QStringLiteral("x 100"));
    EXPECT_EQ(m.Marks(), 7);
    EXPECT_TRUE(m.DangerZone());
    EXPECT_EQ(m.ColorBack(), colorFromBGR(Bgr::Silver));
    EXPECT_EQ(m.ColorScale(), colorFromBGR(Bgr::Black));
    EXPECT_EQ(m.ColorFont(), colorFromBGR(Bgr::White));
    EXPECT_EQ(m.ColorNeedle(), QColor(0xFF, 0x80, 0x00));
    EXPECT_EQ(m.ColorDangerZ(), colorFromBGR(Bgr::Red));
    EXPECT_EQ(m.ColorBorder(), colorFromBGR(Bgr::Gray));
    EXPECT_EQ(m.FontName(), QStringLiteral("Century Gothic"));
}

TEST(Tachometer, EveryPropertyIsSettableByName)
{
    // The window's layout sets the controls from its table by name.
    TMotoMetr m;
    const struct { const char *name; QVariant value; } props[] = {
        {"FontName", QStringLiteral("Sans")},   {"ColorScale", QColor(Qt::blue)},
        {"ColorBack", QColor(Qt::gray)},        {"ColorFont", QColor(Qt::yellow)},
        {"ColorNeedle", QColor(Qt::green)},     {"MaxValue", 100},
        {"Position", 42.0f},                    {"Marks", QVariant::fromValue<qint16>(10)},
        {"Units", QStringLiteral("rpm")},       {"Title", QStringLiteral("x 1000")},
        {"DangerZone", false},                  {"DangerZoneMin", 55.0f},
        {"DangerZoneMax", 70.0f},               {"ColorDangerZ", QColor(Qt::blue)},
        {"ColorBorder", QColor(Qt::white)},
    };
    for (const auto &p : props) {
        // The return value matters: for a name that is not declared, setProperty() returns false
        // but still stores a dynamic property, so reading the value back would succeed on its own.
        EXPECT_TRUE(m.setProperty(p.name, p.value)) << p.name;
        EXPECT_EQ(m.property(p.name), p.value) << p.name;
    }
}

// The limits are 31 characters for the font name and 255 for the title and the units; the units
// are tried with 256, just one too many.
TEST(Tachometer, TextsAreCutToTheirLength)
{
    TMotoMetr m;
    m.setFontName(QString(40, QLatin1Char('f')));
    EXPECT_EQ(m.FontName().size(), 31);
    m.setTitle(QString(300, QLatin1Char('t')));
    EXPECT_EQ(m.Title().size(), 255);
    m.setUnits(QString(256, QLatin1Char('u')));
    EXPECT_EQ(m.Units().size(), 255);
}

TEST(TachometerDial, LayoutOf70In7Marks)
{
    TMotoMetr m;
    const TMotoMetrDial d = m.dialLayout();
    EXPECT_EQ(d.R, 101);
    EXPECT_EQ(d.cx, 105);
    EXPECT_EQ(d.cy, 105);
    EXPECT_EQ(d.hub, 15);
    EXPECT_EQ(d.textPointSize, 8);
    EXPECT_EQ(d.numberPointSize, 9);
    EXPECT_EQ(d.faceRect, QRect(1, 1, 208, 208));
    EXPECT_EQ(d.titleAt, QPoint(105, 65));
    EXPECT_EQ(d.unitsAt, QPoint(105, 80));
    EXPECT_EQ(d.markTextAt, QPoint(105, 161));

    // Seven steps have eight ends, so there are eight numbers and major marks, with a minor mark
    // in the middle of each step.
    ASSERT_EQ(d.numbers.size(), 8);
    ASSERT_EQ(d.majorMarks.size(), 8);
    ASSERT_EQ(d.minorMarks.size(), 7);
    // One step is 70 / 7 = 10 units and 270 / 7, about 38.57, degrees. The last mark therefore
    // falls on 270 degrees with the number 70.
    for (int i = 0; i <= 7; ++i) {
        EXPECT_EQ(d.numbers[i].text, QString::number(10 * i)) << i;
        EXPECT_NEAR(d.majorMarks[i].scaleDegrees, i * 270.0 / 7, 1e-9) << i;
        // The number sits on its label point, lowered by half a text height.
        EXPECT_EQ(d.numbers[i].textAnchor.x(), d.numbers[i].labelPoint.x());
        EXPECT_GT(d.numbers[i].textAnchor.y(), d.numbers[i].labelPoint.y());
    }
    for (int j = 0; j < 7; ++j)
        EXPECT_NEAR(d.minorMarks[j].scaleDegrees, (j + 0.5) * 270.0 / 7, 1e-9) << j;

    // 0 at the lower left, 70 at the lower right, the scale's middle on top.
    EXPECT_EQ(d.majorMarks[0].outer, QPoint(34, 176));
    EXPECT_EQ(d.majorMarks[7].outer, QPoint(176, 176));
    // Minor mark 3 lies at 3.5 * 270 / 7 = 135 degrees, the top of the dial, so its outer end is
    // at y = 105 - 101 = 4.
    EXPECT_EQ(d.minorMarks[3].outer, QPoint(105, 4));
    EXPECT_EQ(d.minorMarks[3].inner, QPoint(105, 16));
    EXPECT_EQ(d.numbers[0].labelPoint, QPoint(54, 156));
    EXPECT_EQ(d.numbers[7].labelPoint, QPoint(156, 156));
}

// A step of 100 / 7 is written with 15 significant digits, while the last number still comes out
// as a plain 100.
TEST(TachometerDial, NumbersOfAScaleThatDoesNotDivideEvenly)
{
    TMotoMetr m;
    m.setMaxValue(100);
    const TMotoMetrDial d = m.dialLayout();
    EXPECT_EQ(d.numbers[1].text, QStringLiteral("14.2857142857143"));
    EXPECT_EQ(d.numbers[7].text, QStringLiteral("100"));
}

// A scale of 0 leaves nothing to divide by, so zone, marks, numbers and needle all drop out, yet
// picture() still builds the bare dial.
TEST(TachometerDial, NoScaleNoMarks)
{
    TMotoMetr m;
    m.setMaxValue(0);
    TMotoMetrDial d = m.dialLayout();
    EXPECT_FALSE(d.zone);
    EXPECT_TRUE(d.majorMarks.isEmpty());
    EXPECT_TRUE(d.minorMarks.isEmpty());
    EXPECT_TRUE(d.numbers.isEmpty());
    EXPECT_FALSE(m.needleLayout().drawn);
    m.picture();
    EXPECT_EQ(m.needleDrawCount(), 0);
    // The count is 1 after picture(), so the calls of dialLayout() and needleLayout() before it do
    // not count as builds.
    EXPECT_EQ(m.dialBuildCount(), 1);

    // No marks on a positive scale: the zone and the needle stay.
    m.setMaxValue(70);
    m.setMarks(0);
    d = m.dialLayout();
    EXPECT_TRUE(d.majorMarks.isEmpty());
    EXPECT_TRUE(d.minorMarks.isEmpty());
    EXPECT_TRUE(d.numbers.isEmpty());
    EXPECT_TRUE(d.zone);
    EXPECT_TRUE(m.needleLayout().drawn);
}

// One row of the zone table. The field what becomes part of the test's name, so it must be unique
// and hold just letters, digits and underscores; first and last are not looked at when drawn is
// false.
struct ZoneCase {
    const char *what;
    int maxValue;
    float zoneMin, zoneMax;
    bool drawn;
    int first, last;
};

class TachometerZone : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(TachometerZone, SpansWholeScaleDegrees)
{
    const ZoneCase &c = GetParam();
    TMotoMetr m;
    m.setMaxValue(c.maxValue);
    m.setDangerZoneMin(c.zoneMin);
    m.setDangerZoneMax(c.zoneMax);
    const TMotoMetrDial d = m.dialLayout();
    ASSERT_EQ(d.zone, c.drawn);
    if (!c.drawn) {
        EXPECT_TRUE(d.zonePolygon.isEmpty());
        return;
    }
    EXPECT_EQ(d.zoneFirstDegree, c.first);
    EXPECT_EQ(d.zoneLastDegree, c.last);
    // Both end degrees count: 89 to 135 gives 47 points on each arc and 94 in the polygon, while a
    // zone of one degree has two points.
    const int half = c.last - c.first + 1;
    ASSERT_EQ(d.zonePolygon.size(), 2 * half);
    // Outer arc forward on radius R, inner arc back on 0.85 R.
    auto radius = [&](QPoint p) { return std::hypot(p.x() - d.cx, p.y() - d.cy); };
    // Polygon points are whole pixels, so their distance from the centre can be off by a fraction
    // of one; hence the tolerance.
    EXPECT_NEAR(radius(d.zonePolygon.front()), d.R, 1.0);
    EXPECT_NEAR(radius(d.zonePolygon[half - 1]), d.R, 1.0);
    EXPECT_NEAR(radius(d.zonePolygon[half]), 0.85 * d.R, 1.0);
    EXPECT_NEAR(radius(d.zonePolygon.back()), 0.85 * d.R, 1.0);
    EXPECT_EQ(d.zonePolygon.front(), at(d, c.first, d.R));
    EXPECT_EQ(d.zonePolygon[half - 1], at(d, c.last, d.R));
}

// The limits turn into degrees by value * 270 / maximum, rounded: 23 of 70 is 88.7, so 89, and 35
// is 135. An end beyond the scale is not cut back: 80 gives 309, past the scale's 270. A start at
// the scale's end draws no zone.
INSTANTIATE_TEST_SUITE_P(
    Tachometer, TachometerZone,
    ::testing::Values(
        ZoneCase{"monitor_default", 70, 23, 35, true, 89, 135},
        ZoneCase{"one_degree", 70, 35, 35, true, 135, 135},
        ZoneCase{"end_before_start", 70, 35, 34, false, 0, 0},
        ZoneCase{"start_at_scale_end", 70, 70, 80, false, 0, 0},
        ZoneCase{"past_the_scale_end", 70, 55, 80, true, 212, 309},
        ZoneCase{"cut_off_from_zero", 70, 0, 20, true, 0, 77},
        ZoneCase{"no_scale", 0, -5, 35, false, 0, 0}),
    [](const ::testing::TestParamInfo<ZoneCase> &info) { return std::string(info.param.what); });

// This plain test can share the name TachometerZone, because the parameterised suite is registered
// as Tachometer/TachometerZone.
TEST(TachometerZone, SwitchedOff)
{
    TMotoMetr m;
    m.setDangerZone(false);
    EXPECT_FALSE(m.dialLayout().zone);
}

TEST(TachometerNeedle, PositionIsClampedAndKept)
{
    // The point from is the outer end and to the one at the hub. For 35, straight up, they lie 86
    // and 15 pixels above the centre at y = 105, which gives 19 and 90.
    struct Case { float set; float kept; int degrees; QPoint from, to; };
    const Case cases[] = {
        {100, 70, 270, {166, 166}, {116, 116}},
        {-5, 0, 0, {44, 166}, {94, 116}},
        {35, 35, 135, {105, 19}, {105, 90}},
        {70, 70, 270, {166, 166}, {116, 116}},
    };
    // The clamp has to hold before a dial has been built as well as after, so the whole table runs
    // both ways.
    for (bool shown : {false, true}) {
        TMotoMetr m;
        if (shown)
            m.picture();   // a dial is on screen: the needle really moves
        for (const Case &c : cases) {
            m.setPosition(c.set);
            EXPECT_EQ(m.Position(), c.kept) << c.set << " shown " << shown;
            if (shown) {
                const TMotoMetrNeedle n = m.needleLayout();
                EXPECT_EQ(n.scaleDegrees, c.degrees) << c.set;
                EXPECT_EQ(n.from, c.from) << c.set;
                EXPECT_EQ(n.to, c.to) << c.set;
            }
        }
    }
}

// 60 fits the first scale of 70 but not the new one of 50. The position is read after picture()
// because the clamp comes with drawing the needle.
TEST(TachometerNeedle, ClampFollowsANewScale)
{
    TMotoMetr m;
    m.setPosition(60);
    m.setMaxValue(50);
    m.picture();   // the repaint draws the needle, which clamps
    EXPECT_EQ(m.Position(), 50.0f);
}

// Puts the control on screen with its dial built before each test. A failed assertion in SetUp()
// keeps the test body from running.
class ShownTachometer : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(showAndSettle(&meter));
        ASSERT_GE(meter.dialBuildCount(), 1);
    }
    TMotoMetr meter;
};

TEST_F(ShownTachometer, NeedleMovesWithoutRedrawingTheDial)
{
    const int builds = meter.dialBuildCount();
    const int draws = meter.needleDrawCount();
    const int paints = meter.paintCount();
    // Taken before the move, since needleLayout() follows the current position. At position 0 the
    // needle runs from (44, 166) to (94, 116), so the pixel checked is its middle, (69, 141).
    const TMotoMetrNeedle old = meter.needleLayout();
    ASSERT_EQ(name(meter.picture().pixel((old.from + old.to) / 2)), name(meter.ColorNeedle()));

    meter.setPosition(30);
    // Drawing by XOR a second time in the same place takes the needle away, so a move costs two
    // draws and no new dial.
    EXPECT_EQ(meter.needleDrawCount(), draws + 2);   // erase, draw
    EXPECT_EQ(meter.paintCount(), paints);           // shown at the next pass, not in the call
    QCoreApplication::processEvents();
    EXPECT_EQ(meter.dialBuildCount(), builds);
    EXPECT_EQ(meter.paintCount(), paints + 1);

    // The old needle leaves no trace: the same picture as a fresh control.
    TMotoMetr fresh;
    fresh.setPosition(30);
    const QImage expected = fresh.picture();
    EXPECT_EQ(meter.picture(), expected);
    // QImage finds images of different formats unequal, so this also needs picture() to have the
    // RGB32 format that shot() uses.
    EXPECT_EQ(shot(meter), expected);

    // The needle is XORed over the black face: orange on black stays orange.
    const TMotoMetrNeedle n = meter.needleLayout();
    const QPoint mid = (n.from + n.to) / 2;
    EXPECT_EQ(name(meter.picture().pixel(mid)), name(meter.ColorNeedle()));
    // And where it was, the face is back.
    EXPECT_EQ(name(meter.picture().pixel((old.from + old.to) / 2)), name(meter.ColorScale()));
}

TEST_F(ShownTachometer, SameValueDrawsNothing)
{
    meter.setPosition(40);
    const QImage before = meter.picture();
    const int builds = meter.dialBuildCount();
    const int draws = meter.needleDrawCount();
    const int paints = meter.paintCount();

    meter.setPosition(40);
    EXPECT_EQ(meter.dialBuildCount(), builds);
    EXPECT_EQ(meter.needleDrawCount(), draws);
    EXPECT_EQ(meter.paintCount(), paints);
    EXPECT_EQ(meter.picture(), before);
}

// The new value is compared with the kept one before it is clamped, so an overrange value repeated
// does the work again; the erase and the draw at the same place must leave the picture as it was.
TEST_F(ShownTachometer, ClampedValueAgainCancelsOut)
{
    meter.setPosition(100);
    const QImage atEnd = meter.picture();
    const int draws = meter.needleDrawCount();
    meter.setPosition(100);   // 100 differs from the kept 70: erase and draw at 70
    EXPECT_EQ(meter.needleDrawCount(), draws + 2);
    EXPECT_EQ(meter.Position(), 70.0f);
    EXPECT_EQ(meter.picture(), atEnd);
}

TEST_F(ShownTachometer, DialPropertyRebuildsDialOnceWithOneNeedle)
{
    meter.setPosition(20);
    const int builds = meter.dialBuildCount();
    meter.setColorDangerZ(colorFromBGR(Bgr::Blue));
    EXPECT_EQ(meter.dialBuildCount(), builds);       // at the next paint, not in the call
    QCoreApplication::processEvents();
    EXPECT_EQ(meter.dialBuildCount(), builds + 1);
    meter.setColorDangerZ(colorFromBGR(Bgr::Blue));
    // 23 is the value the control starts with, so this setter has nothing to change, just like the
    // repeated blue above.
    meter.setDangerZoneMin(23);
    QCoreApplication::processEvents();
    EXPECT_EQ(meter.dialBuildCount(), builds + 1);   // nothing changed
    // Two changes before the next paint rebuild the dial once.
    meter.setDangerZoneMax(40);
    // 35 is the value the zone had before the 40, yet the dial is still rebuilt: a change marks it
    // as out of date, and going back does not take the mark away.
    meter.setDangerZoneMax(35);
    QCoreApplication::processEvents();
    EXPECT_EQ(meter.dialBuildCount(), builds + 2);

    // Exactly one needle on the new dial: the same as a fresh control.
    TMotoMetr fresh;
    // Colour and position are enough here, because the zone limits of the tested control are back
    // at their defaults.
    fresh.setColorDangerZ(colorFromBGR(Bgr::Blue));
    fresh.setPosition(20);
    EXPECT_EQ(meter.picture(), fresh.picture());

    meter.resize(131, 131);
    // picture() brings the dial up to date within the call, so no event pass is needed after the
    // resize.
    meter.picture();
    EXPECT_EQ(meter.dialBuildCount(), builds + 3);
}

TEST(TachometerPicture, ColoursWhereTheDialPutsThem)
{
    TMotoMetr m;
    const TMotoMetrDial d = m.dialLayout();
    const QImage img = shot(m);
    EXPECT_EQ(name(img.pixel(0, 0)), name(m.ColorBack()));
    EXPECT_EQ(name(img.pixel(209, 209)), name(m.ColorBack()));
    EXPECT_EQ(name(img.pixel(d.cx, d.cy)), name(m.ColorScale()));        // hub
    EXPECT_EQ(name(img.pixel(d.cx, 1)), name(m.ColorBorder()));          // outer ring
    // 0.92 R lies inside the zone's band from 0.85 R to R, and degree 112 is the middle of its
    // span from 89 to 135. Degree 200 on the same radius is outside that span.
    EXPECT_EQ(name(img.pixel(at(d, 112, 0.92 * d.R))), name(m.ColorDangerZ()));
    EXPECT_EQ(name(img.pixel(at(d, 200, 0.92 * d.R))), name(m.ColorScale()));   // no zone here
    EXPECT_EQ(name(img.pixel(at(d, 20, 0.55 * d.R))), name(m.ColorScale()));    // plain face

    // The title is written in the light font colour just above its anchor
    // (smoothed, so count light pixels rather than pure white ones).
    int light = 0;
    for (int y = d.titleAt.y() - 12; y < d.titleAt.y(); ++y)
        for (int x = d.cx - 20; x < d.cx + 20; ++x)
            light += qGray(img.pixel(x, y)) > 160;
    // A comparison counts as 0 or 1, so light is the number of light pixels in a box 40 wide and
    // 12 high.
    EXPECT_GT(light, 10);
    // The same box without a title must hold no light pixel, which proves that those counted
    // before belonged to the title.
    m.setTitle(QString());
    const QImage untitled = shot(m);
    light = 0;
    for (int y = d.titleAt.y() - 12; y < d.titleAt.y(); ++y)
        for (int x = d.cx - 20; x < d.cx + 20; ++x)
            light += qGray(untitled.pixel(x, y)) > 160;
    EXPECT_EQ(light, 0);
}

// The outcome depends on the fonts of the machine: a family that is installed comes back
// unchanged, so the listed names are checked just where they are absent.
TEST(Fonts, MissingFamiliesFallBackToTheInterfaceFont)
{
    const QStringList installed = QFontDatabase::families();
    ASSERT_FALSE(installed.isEmpty());
    EXPECT_EQ(kesFontFamily(installed.first()), installed.first());
    for (const char *missing : {"System", "MS Sans Serif", "Century Gothic"}) {
        if (installed.contains(QLatin1String(missing), Qt::CaseInsensitive))
            continue;
        const QString family = kesFontFamily(QLatin1String(missing));
        EXPECT_FALSE(family.isEmpty()) << missing;
        EXPECT_NE(family, QLatin1String(missing));
    }
    // The pixel height is kept whatever the family.
    EXPECT_EQ(kesFont("System", 13).pixelSize(), 13);
    EXPECT_TRUE(kesFont("System", 13, true).bold());
}
