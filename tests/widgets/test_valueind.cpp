#include "widgets/valueind.h"
#include "qt_app_env.h"
#include "widgets/colors.h"

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <ostream>
#include <vector>

namespace {

const QColor kLime = colorFromBGR(Bgr::Lime);
const QColor kBlack = colorFromBGR(Bgr::Black);
const QColor kRed = colorFromBGR(Bgr::Red);
const QColor kSilver = colorFromBGR(Bgr::Silver);
const QColor kYellow = colorFromBGR(0x00FFFF);
const QColor kGray = colorFromBGR(Bgr::Gray);
const QColor kWhite = colorFromBGR(Bgr::White);

QImage shot(TValueIndicator &w)
{
    QImage img(w.size(), QImage::Format_RGB32);
    img.fill(Qt::magenta);
    w.render(&img);
    return img;
}

std::string name(QRgb c)
{
    return QColor(c).name().toStdString();
}

// A run of one colour along the bar, in screen pixels (x for horizontal
// bars, y for vertical ones), both ends included.
struct Span {
    int from, to;
    QColor color;
};

// Checks the spans on the first, middle and last line across the bar, and
// that together they cover the whole bar.
void expectSpans(const QImage &img, bool horizontal, const std::vector<Span> &spans)
{
    const int along = horizontal ? img.width() : img.height();
    const int across = horizontal ? img.height() : img.width();
    int next = 0;
    for (const Span &s : spans) {
        ASSERT_EQ(s.from, next) << "spans must cover the bar";
        next = s.to + 1;
        for (int c : {0, across / 2, across - 1}) {
            for (int a = s.from; a <= s.to; ++a) {
                const QRgb px = horizontal ? img.pixel(a, c) : img.pixel(c, a);
                ASSERT_EQ(name(px), s.color.name().toStdString())
                    << (horizontal ? "x " : "y ") << a << " across " << c;
            }
        }
    }
    ASSERT_EQ(next, along) << "spans must cover the bar";
}

struct BarCase {
    const char *what;
    QSize size;
    TIndicatorKind kind;
    int minValue, maxValue, firstPoint, secondPoint, indicator;
    std::vector<Span> spans;
};

} // namespace

class BarPainting : public ::testing::TestWithParam<BarCase> {};

TEST_P(BarPainting, PartsLieAtTheirLengths)
{
    const BarCase &c = GetParam();
    TValueIndicator w;
    w.resize(c.size);
    w.setBorder(false);
    w.setBorder3D(false);
    w.setKind(c.kind);
    w.setPart1Color(kLime);
    w.setPart2Color(kBlack);
    w.setPart3Color(kRed);
    w.setMinValue(c.minValue);
    w.setMaxValue(c.maxValue);
    w.setFirstPoint(c.firstPoint);
    w.setSecondPoint(c.secondPoint);
    w.setIndicator(c.indicator);
    ASSERT_EQ(w.Indicator(), c.indicator);
    expectSpans(shot(w), c.kind == ikHorizontal, c.spans);
}

// Without frames the picture is one pixel wider and taller than the control,
// so the bar length L is width + 1 (horizontal) or height + 1 (vertical).
INSTANTIATE_TEST_SUITE_P(
    Indicator, BarPainting,
    ::testing::Values(
        BarCase{"half_of_255", {255, 8}, ikHorizontal, 0, 255, 200, 230, 128,
                {{0, 127, kLime}, {128, 254, kSilver}}},
        BarCase{"full_at_max", {255, 8}, ikHorizontal, 0, 255, 100, 150, 255,
                {{0, 99, kLime}, {100, 149, kBlack}, {150, 254, kRed}}},
        BarCase{"equal_points_below", {255, 8}, ikHorizontal, 0, 255, 90, 90, 50,
                {{0, 49, kLime}, {50, 254, kSilver}}},
        // The middle colour is the one pixel at length 90, which the third paints over.
        BarCase{"equal_points_above", {255, 8}, ikHorizontal, 0, 255, 90, 90, 200,
                {{0, 89, kLime}, {90, 200, kRed}, {201, 254, kSilver}}},
        BarCase{"middle_part_inclusive", {99, 6}, ikHorizontal, 0, 100, 50, 90, 95,
                {{0, 49, kLime}, {50, 89, kBlack}, {90, 95, kRed}, {96, 98, kSilver}}},
        BarCase{"negative_value_is_empty", {179, 6}, ikHorizontal, -55, 180, 150, 170, -20,
                {{0, 178, kSilver}}},
        BarCase{"negative_min_half", {179, 6}, ikHorizontal, -55, 180, 150, 170, 90,
                {{0, 89, kLime}, {90, 178, kSilver}}},
        // Vertical bars grow upward from the bottom edge, length k on row 100 - k. L = 102:
        // 50 gives the length 51 (rows 50..100); at 100, FirstPoint 60 ends part 1 at
        // length 61 and SecondPoint 80 puts part 3 from length 81 on.
        BarCase{"vertical_half", {8, 101}, ikVertical, 0, 100, 60, 80, 50,
                {{0, 49, kSilver}, {50, 100, kLime}}},
        BarCase{"vertical_full", {8, 101}, ikVertical, 0, 100, 60, 80, 100,
                {{0, 19, kRed}, {20, 39, kBlack}, {40, 100, kLime}}}),
    [](const ::testing::TestParamInfo<BarCase> &info) { return std::string(info.param.what); });

struct LengthCase {
    const char *what;
    int along, across;   // control size along and across the bar
    bool framed;         // both frames on
    int maxValue, firstPoint, secondPoint, indicator;
    int coloured;        // pixels of the bar that show a part colour
};

void PrintTo(const LengthCase &c, std::ostream *os)
{
    *os << c.what;
}

class BarLength : public ::testing::TestWithParam<LengthCase> {};

// Coloured pixels on the line through the middle of the bar, from its start (left edge, or
// bottom edge for a vertical bar) on; a run that does not start there counts as none.
int colouredRun(const QImage &img, bool horizontal, int inset)
{
    const QColor parts[] = {kLime, kBlack, kRed};
    auto isPart = [&](QRgb px) {
        return std::any_of(std::begin(parts), std::end(parts),
                           [&](const QColor &c) { return c.rgb() == (px | 0xFF000000u); });
    };
    const int along = horizontal ? img.width() : img.height();
    const int mid = (horizontal ? img.height() : img.width()) / 2;
    int run = 0;
    for (int k = 0; k < along - 2 * inset; ++k) {
        const int a = horizontal ? inset + k : along - 1 - inset - k;
        if (!isPart(horizontal ? img.pixel(a, mid) : img.pixel(mid, a)))
            break;
        ++run;
    }
    return run;
}

TEST_P(BarLength, VerticalBarShowsItsWholeLengthAsAHorizontalOneDoes)
{
    const LengthCase &c = GetParam();
    for (TIndicatorKind kind : {ikHorizontal, ikVertical}) {
        const bool horizontal = kind == ikHorizontal;
        SCOPED_TRACE(horizontal ? "horizontal" : "vertical");
        TValueIndicator w;
        w.resize(horizontal ? QSize(c.along, c.across) : QSize(c.across, c.along));
        w.setBorder(c.framed);
        w.setBorder3D(c.framed);
        w.setKind(kind);
        w.setPart1Color(kLime);
        w.setPart2Color(kBlack);
        w.setPart3Color(kRed);
        w.setMaxValue(c.maxValue);
        w.setFirstPoint(c.firstPoint);
        w.setSecondPoint(c.secondPoint);
        w.setIndicator(c.indicator);
        ASSERT_EQ(w.Indicator(), c.indicator);
        const QImage img = shot(w);
        const int inset = c.framed ? 2 : 0;
        EXPECT_EQ(colouredRun(img, horizontal, inset), c.coloured);
        // Past the run the bar shows its background.
        const int along = c.along - 2 * inset;
        if (c.coloured < along) {
            const int a = horizontal ? inset + c.coloured : c.along - 1 - inset - c.coloured;
            const int mid = c.across / 2;
            EXPECT_EQ(name(horizontal ? img.pixel(a, mid) : img.pixel(mid, a)),
                      kSilver.name().toStdString());
        }
    }
}

// Unframed, 101 pixels along: L = 102. Framed 61 pixels along (the step-motor bar): 57 inside,
// L = 58, and 75 of 255 ends part 2 at the length 17, which it includes.
INSTANTIATE_TEST_SUITE_P(
    Indicator, BarLength,
    ::testing::Values(LengthCase{"one_pixel", 101, 8, false, 100, 60, 80, 1, 1},
                      LengthCase{"nothing_below_one_pixel", 101, 8, false, 100, 60, 80, 0, 0},
                      LengthCase{"half", 101, 8, false, 100, 60, 80, 50, 51},
                      // Part 3 includes its end: 90 ends it at the length 91.
                      LengthCase{"third_part_ends_included", 101, 8, false, 100, 60, 80, 90, 92},
                      LengthCase{"full", 101, 8, false, 100, 60, 80, 100, 101},
                      LengthCase{"step_motor_framed", 61, 51, true, 255, 50, 90, 75, 18}),
    [](const ::testing::TestParamInfo<LengthCase> &info) { return std::string(info.param.what); });

TEST(Indicator, DefaultsAndFrames)
{
    TValueIndicator w;
    EXPECT_EQ(w.size(), QSize(150, 20));
    EXPECT_EQ(w.MinValue(), 0);
    EXPECT_EQ(w.MaxValue(), 100);
    EXPECT_EQ(w.Indicator(), 0);
    EXPECT_TRUE(w.Border());
    EXPECT_TRUE(w.Border3D());
    EXPECT_EQ(w.FirstPoint(), 50);
    EXPECT_EQ(w.SecondPoint(), 90);
    EXPECT_EQ(w.Kind(), ikHorizontal);
    EXPECT_EQ(w.BackColor(), kSilver);
    EXPECT_EQ(w.Part1Color(), kRed);
    EXPECT_EQ(w.Part2Color(), kYellow);
    EXPECT_EQ(w.Part3Color(), kLime);

    w.setIndicator(100);
    const QImage img = shot(w);
    // Sunken frame: gray top and left, white bottom and right (with the
    // top-right and bottom-left corners).
    EXPECT_EQ(name(img.pixel(0, 0)), kGray.name().toStdString());
    EXPECT_EQ(name(img.pixel(148, 0)), kGray.name().toStdString());
    EXPECT_EQ(name(img.pixel(0, 18)), kGray.name().toStdString());
    EXPECT_EQ(name(img.pixel(149, 0)), kWhite.name().toStdString());
    EXPECT_EQ(name(img.pixel(0, 19)), kWhite.name().toStdString());
    EXPECT_EQ(name(img.pixel(149, 19)), kWhite.name().toStdString());
    EXPECT_EQ(name(img.pixel(149, 10)), kWhite.name().toStdString());
    // Black frame inside it on all four edges.
    for (QPoint p : {QPoint(1, 1), QPoint(148, 1), QPoint(1, 18), QPoint(148, 18), QPoint(74, 1),
                     QPoint(74, 18), QPoint(1, 10), QPoint(148, 10)})
        EXPECT_EQ(name(img.pixel(p)), kBlack.name().toStdString()) << p.x() << "," << p.y();
    // Inside: 146 x 16 pixels, L = 147: lengths 73 and 132 split the colours.
    struct Probe { int x; QColor color; };
    for (const Probe &p : {Probe{2, kRed}, Probe{2 + 72, kRed}, Probe{2 + 73, kYellow},
                           Probe{2 + 131, kYellow}, Probe{2 + 132, kLime}, Probe{147, kLime}}) {
        EXPECT_EQ(name(img.pixel(p.x, 2)), p.color.name().toStdString()) << "x " << p.x;
        EXPECT_EQ(name(img.pixel(p.x, 17)), p.color.name().toStdString()) << "x " << p.x;
    }
}

TEST(Indicator, OutOfRangeAndEqualValuesAreIgnored)
{
    TValueIndicator w;
    w.setMaxValue(255);
    w.setIndicator(128);
    const QImage before = shot(w);

    struct Case { const char *what; void (TValueIndicator::*set)(int); int value; };
    const Case cases[] = {
        {"indicator above max", &TValueIndicator::setIndicator, 300},
        {"indicator below min", &TValueIndicator::setIndicator, -1},
        {"first point above max", &TValueIndicator::setFirstPoint, 256},
        {"first point below min", &TValueIndicator::setFirstPoint, -1},
        {"second point above max", &TValueIndicator::setSecondPoint, 1000},
        {"second point below min", &TValueIndicator::setSecondPoint, -5},
    };
    for (const Case &c : cases) {
        (w.*c.set)(c.value);
        EXPECT_EQ(w.Indicator(), 128) << c.what;
        EXPECT_EQ(w.FirstPoint(), 50) << c.what;
        EXPECT_EQ(w.SecondPoint(), 90) << c.what;
        EXPECT_EQ(shot(w), before) << c.what;
    }
    // The range ends themselves are accepted.
    w.setIndicator(255);
    EXPECT_EQ(w.Indicator(), 255);
    w.setIndicator(0);
    EXPECT_EQ(w.Indicator(), 0);
}

TEST(Indicator, NewRangeDoesNotRecheckTheValue)
{
    TValueIndicator w;
    w.resize(99, 6);
    w.setBorder(false);
    w.setBorder3D(false);
    w.setIndicator(95);
    w.setMaxValue(92);   // below the value, above SecondPoint 90
    EXPECT_EQ(w.Indicator(), 95);
    // L = 100: FirstPoint at 54, SecondPoint at 97, the value at full length.
    expectSpans(shot(w), true, {{0, 53, kRed}, {54, 96, kYellow}, {97, 98, kLime}});

    w.setMinValue(96);   // the value is now below the range, and stays
    EXPECT_EQ(w.Indicator(), 95);
}

TEST(Indicator, ScaleWithoutPositiveMaximumShowsOnlyTheBackground)
{
    TValueIndicator w;
    w.resize(40, 6);
    w.setBorder(false);
    w.setBorder3D(false);
    w.setIndicator(60);
    w.setMinValue(-100);
    w.setMaxValue(0);
    expectSpans(shot(w), true, {{0, 39, kSilver}});
    w.setMaxValue(-20);
    expectSpans(shot(w), true, {{0, 39, kSilver}});
}

TEST(Indicator, ChangedPropertyRepaintsOnceAndNoOtherDoes)
{
    TValueIndicator w;
    ASSERT_TRUE(showAndSettle(&w));
    const int start = w.paintCount();
    auto settled = [&] {
        QCoreApplication::processEvents();
        return w.paintCount();
    };

    w.setIndicator(40);
    EXPECT_EQ(w.paintCount(), start);       // scheduled, not painted in the call
    EXPECT_EQ(settled(), start + 1);
    w.setIndicator(40);        // equal: nothing
    w.setIndicator(101);       // out of range: nothing
    w.setPart1Color(kRed);     // same colour: nothing
    w.setBorder(true);         // same: nothing
    EXPECT_EQ(settled(), start + 1);
    // Each change shown in its own pass of the event loop, several in one pass at once.
    w.setPart1Color(kLime);
    EXPECT_EQ(settled(), start + 2);
    w.setKind(ikVertical);
    EXPECT_EQ(settled(), start + 3);
    w.setBorder(false);
    w.setIndicator(60);
    EXPECT_EQ(settled(), start + 4);
}

TEST(Indicator, EveryPropertyIsSettableByName)
{
    // The window's layout sets the controls from its table by name.
    TValueIndicator w;
    const struct { const char *name; QVariant value; } props[] = {
        {"BackColor", kWhite},  {"Border", false},      {"Border3D", false},
        {"MinValue", -55},      {"MaxValue", 180},      {"Part1Color", kLime},
        {"Part2Color", kBlack}, {"Part3Color", kRed},   {"FirstPoint", 25},
        {"SecondPoint", 60},    {"Indicator", -20},
    };
    for (const auto &p : props) {
        EXPECT_TRUE(w.setProperty(p.name, p.value)) << p.name;
        EXPECT_EQ(w.property(p.name), p.value) << p.name;
    }
    EXPECT_TRUE(w.setProperty("Kind", QStringLiteral("ikVertical")));
    EXPECT_EQ(w.Kind(), ikVertical);
}
