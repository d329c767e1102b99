// The display controls the live monitor sets every tick: a setter given the value the control
// already has paints nothing, a new value schedules one repaint, and no setter paints before
// it returns.
#include "qt_app_env.h"
#include "widgets/colors.h"
#include "widgets/gauge.h"
#include "widgets/motometr.h"
#include "widgets/panel.h"
#include "widgets/picture.h"
#include "widgets/valueind.h"

#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

// Counts the paint events sent to one widget by filtering its events before the widget sees them.
// It needs no Q_OBJECT macro, because it adds no signals, slots or properties and only overrides a
// virtual function.
class PaintCounter : public QObject {
public:
    // Counting starts at construction, so the widget must already be shown and settled, or its
    // first paints would be counted too.
    explicit PaintCounter(QWidget *w) { w->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // False passes the event on, so the widget still paints itself as usual; true would
        // swallow the event.
        return false;
    }
};

// Delivers the events that are pending now, among them the paints that update() has scheduled. It
// does not wait for later ones.
void settle()
{
    // Handling one event can post another, so a single pass might leave a paint undelivered; the
    // extra passes pick up such follow-ups.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// ---- the controls, as the monitor page has them before a tick ---------------------------------

QWidget *bar(QWidget *host)
{
    auto *v = new TValueIndicator(host);
    v->setGeometry(10, 10, 201, 21);
    // The range has to be widened before the points are set: the control starts with a maximum of
    // 100 and ignores points outside its range, so the 150 below would be dropped.
    v->setMaxValue(255);
    v->setFirstPoint(100);
    v->setSecondPoint(150);
    v->setIndicator(60);
    v->setPart1Color(colorFromBGR(Bgr::Lime));
    return v;
}

QWidget *meter(QWidget *host)
{
    auto *t = new TMotoMetr(host);
    // The bar ends at row 30 (10 + 21 - 1) and the meter starts at row 40. As they do not overlap,
    // repainting one does not make Qt repaint the other, which the test with both controls depends
    // on.
    t->setGeometry(10, 40, 96, 106);
    t->setDangerZoneMin(35);
    t->setDangerZoneMax(35);
    t->setPosition(20);
    return t;
}

QWidget *panel(QWidget *host)
{
    auto *p = new TPanel(host);
    p->setGeometry(220, 10, 96, 32);
    p->setCaption(QStringLiteral("OFF LINE"));
    p->setColor(Bgr::Red);
    p->setFontColor(Bgr::Black);
    return p;
}

QWidget *gauge(QWidget *host)
{
    auto *g = new TGauge(host);
    g->setGeometry(10, 160, 306, 16);
    // This maximum puts 700 out of range for gauge_progress_out_of_range, while 120 in
    // gauge_progress_new stays inside.
    g->setMaxValue(500);
    g->setForeColor(Bgr::Red);
    g->setProgress(100);
    return g;
}

// The shown picture and two hidden sources, as on the calibration page.
QWidget *picture(QWidget *host)
{
    // Makes a hidden sibling that the cases later find by its object name. The host owns it, and
    // being hidden it adds no paints of its own.
    auto source = [host](const char *name, const char *resource) {
        auto *s = new TImage(host);
        s->setObjectName(QLatin1String(name));
        s->setPicture(QLatin1String(resource));
        s->hide();
    };
    // This source is a different object from the shown picture but holds the same resource, so
    // taking the picture from it must count as no change.
    source("same", ":/images/led_00.svg");
    source("other", ":/images/led_01.svg");
    auto *shown = new TImage(host);
    shown->setGeometry(220, 50, 71, 31);
    shown->setPicture(QStringLiteral(":/images/led_00.svg"));
    return shown;
}

// Wraps a setter for one control type so that all table rows share the QWidget signature. W must
// be written out at the call, since it cannot be deduced from a lambda. The cast is unchecked: the
// row's factory has to create exactly a W.
template <typename W>
std::function<void(QWidget *)> on(std::function<void(W *)> set)
{
    return [set](QWidget *w) { set(static_cast<W *>(w)); };
}

const TImage *sourceNamed(QWidget *w, const char *name)
{
    // The sources are siblings of the control, so the search starts at their common parent. The
    // result is null if no TImage there has this name.
    return w->parentWidget()->findChild<TImage *>(QLatin1String(name));
}

// One table row: a factory, one setter call on what it made, and whether that call changes what is
// painted. The factory's values are the starting state, so "same" and "new" in a row's name are
// relative to them.
struct SetterCase {
    const char *what;
    QWidget *(*make)(QWidget *host);
    std::function<void(QWidget *)> set;
    bool changes;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SetterCase. Failure messages then show the row's name instead of its raw bytes.
void PrintTo(const SetterCase &c, std::ostream *os)
{
    *os << c.what;
}

class TickSetter : public ::testing::TestWithParam<SetterCase> {};

} // namespace

TEST_P(TickSetter, RepaintsLaterAndOnlyOnAChange)
{
    const SetterCase &c = GetParam();
    QWidget host;
    // A control clipped away by the host would get no paint events. The furthest edges in use are
    // x 316 (220 + 96 for the panel) and y 176 (160 + 16 for the gauge), so all controls fit.
    host.resize(340, 200);
    QWidget *control = c.make(&host);
    ASSERT_TRUE(showAndSettle(&host));
    settle();

    // Installed only after the paints from showing the window are done, so that what it counts
    // comes from the setter.
    PaintCounter counter(control);
    c.set(control);
    // No event loop has run since the setter, so a count here could only come from a synchronous
    // paint.
    EXPECT_EQ(counter.paints, 0) << "painted inside the setter";
    settle();
    // The count is exact: a changed value that paints twice fails just as one that never paints.
    EXPECT_EQ(counter.paints, c.changes ? 1 : 0);
}

// Some "same" rows repeat a default that the factory leaves alone, such as the meter maximum of 70
// or the gauge minimum of 0. Changing such a default in the control turns the row into a real
// change and makes it fail.
INSTANTIATE_TEST_SUITE_P(
    Controls, TickSetter,
    ::testing::Values(
        SetterCase{"bar_indicator_same", bar, on<TValueIndicator>([](auto *v) { v->setIndicator(60); }), false},
        SetterCase{"bar_indicator_new", bar, on<TValueIndicator>([](auto *v) { v->setIndicator(61); }), true},
        SetterCase{"bar_indicator_out_of_range", bar,
                   on<TValueIndicator>([](auto *v) { v->setIndicator(300); }), false},
        SetterCase{"bar_first_point_same", bar, on<TValueIndicator>([](auto *v) { v->setFirstPoint(100); }), false},
        SetterCase{"bar_first_point_new", bar, on<TValueIndicator>([](auto *v) { v->setFirstPoint(110); }), true},
        SetterCase{"bar_second_point_same", bar, on<TValueIndicator>([](auto *v) { v->setSecondPoint(150); }), false},
        SetterCase{"bar_second_point_new", bar, on<TValueIndicator>([](auto *v) { v->setSecondPoint(160); }), true},
        SetterCase{"bar_min_same", bar, on<TValueIndicator>([](auto *v) { v->setMinValue(0); }), false},
        SetterCase{"bar_min_new", bar, on<TValueIndicator>([](auto *v) { v->setMinValue(-10); }), true},
        SetterCase{"bar_max_same", bar, on<TValueIndicator>([](auto *v) { v->setMaxValue(255); }), false},
        SetterCase{"bar_max_new", bar, on<TValueIndicator>([](auto *v) { v->setMaxValue(180); }), true},
        SetterCase{"bar_colour_same", bar,
                   on<TValueIndicator>([](auto *v) { v->setPart1Color(colorFromBGR(Bgr::Lime)); }), false},
        SetterCase{"bar_colour_new", bar,
                   on<TValueIndicator>([](auto *v) { v->setPart1Color(colorFromBGR(Bgr::Red)); }), true},

        SetterCase{"meter_position_same", meter, on<TMotoMetr>([](auto *t) { t->setPosition(20); }), false},
        SetterCase{"meter_position_new", meter, on<TMotoMetr>([](auto *t) { t->setPosition(31); }), true},
        SetterCase{"meter_max_same", meter, on<TMotoMetr>([](auto *t) { t->setMaxValue(70); }), false},
        SetterCase{"meter_max_new", meter, on<TMotoMetr>([](auto *t) { t->setMaxValue(100); }), true},
        SetterCase{"meter_zone_min_same", meter, on<TMotoMetr>([](auto *t) { t->setDangerZoneMin(35); }), false},
        SetterCase{"meter_zone_min_new", meter, on<TMotoMetr>([](auto *t) { t->setDangerZoneMin(30); }), true},
        SetterCase{"meter_zone_max_same", meter, on<TMotoMetr>([](auto *t) { t->setDangerZoneMax(35); }), false},
        SetterCase{"meter_zone_max_new", meter, on<TMotoMetr>([](auto *t) { t->setDangerZoneMax(40); }), true},
        SetterCase{"meter_zone_colour_same", meter,
                   on<TMotoMetr>([](auto *t) { t->setColorDangerZ(colorFromBGR(Bgr::Red)); }), false},
        SetterCase{"meter_zone_colour_new", meter,
                   on<TMotoMetr>([](auto *t) { t->setColorDangerZ(colorFromBGR(Bgr::Lime)); }), true},

        SetterCase{"panel_caption_same", panel,
                   on<TPanel>([](auto *p) { p->setCaption(QStringLiteral("OFF LINE")); }), false},
        SetterCase{"panel_caption_new", panel,
                   on<TPanel>([](auto *p) { p->setCaption(QStringLiteral("ON LINE")); }), true},
        SetterCase{"panel_colour_same", panel, on<TPanel>([](auto *p) { p->setColor(Bgr::Red); }), false},
        SetterCase{"panel_colour_new", panel, on<TPanel>([](auto *p) { p->setColor(Bgr::Lime); }), true},
        SetterCase{"panel_font_colour_same", panel, on<TPanel>([](auto *p) { p->setFontColor(Bgr::Black); }), false},
        SetterCase{"panel_font_colour_new", panel, on<TPanel>([](auto *p) { p->setFontColor(Bgr::White); }), true},

        SetterCase{"gauge_progress_same", gauge, on<TGauge>([](auto *g) { g->setProgress(100); }), false},
        SetterCase{"gauge_progress_new", gauge, on<TGauge>([](auto *g) { g->setProgress(120); }), true},
        SetterCase{"gauge_progress_out_of_range", gauge, on<TGauge>([](auto *g) { g->setProgress(700); }), false},
        SetterCase{"gauge_max_same", gauge, on<TGauge>([](auto *g) { g->setMaxValue(500); }), false},
        SetterCase{"gauge_max_new", gauge, on<TGauge>([](auto *g) { g->setMaxValue(600); }), true},
        SetterCase{"gauge_min_same", gauge, on<TGauge>([](auto *g) { g->setMinValue(0); }), false},
        SetterCase{"gauge_min_new", gauge, on<TGauge>([](auto *g) { g->setMinValue(10); }), true},
        SetterCase{"gauge_colour_same", gauge, on<TGauge>([](auto *g) { g->setForeColor(Bgr::Red); }), false},
        SetterCase{"gauge_colour_new", gauge, on<TGauge>([](auto *g) { g->setForeColor(Bgr::Lime); }), true},

        SetterCase{"picture_from_same", picture,
                   on<TImage>([](auto *i) { i->setPictureFrom(sourceNamed(i, "same")); }), false},
        SetterCase{"picture_from_other", picture,
                   on<TImage>([](auto *i) { i->setPictureFrom(sourceNamed(i, "other")); }), true},
        SetterCase{"picture_same", picture,
                   on<TImage>([](auto *i) { i->setPicture(QStringLiteral(":/images/led_00.svg")); }), false},
        SetterCase{"picture_new", picture,
                   on<TImage>([](auto *i) { i->setPicture(QStringLiteral(":/images/led_01.svg")); }), true}),
    [](const ::testing::TestParamInfo<SetterCase> &info) { return std::string(info.param.what); });

// A tick sets many properties of one control; the changes in one pass show in one repaint.
TEST(TickSetters, SeveralChangesInOnePassPaintOnce)
{
    QWidget host;
    host.resize(340, 200);
    // The factories return QWidget pointers; the casts hold because bar() and meter() create
    // exactly these types.
    auto *v = static_cast<TValueIndicator *>(bar(&host));
    auto *t = static_cast<TMotoMetr *>(meter(&host));
    ASSERT_TRUE(showAndSettle(&host));
    settle();

    PaintCounter barPaints(v), meterPaints(t);
    // The new range is 0 to 180, so the values 40, 45 and 90 that follow are all accepted and each
    // differs from what bar() set.
    v->setMaxValue(180);
    v->setFirstPoint(40);
    v->setSecondPoint(45);
    v->setIndicator(90);
    t->setDangerZoneMin(30);
    t->setDangerZoneMax(40);
    t->setPosition(33);
    EXPECT_EQ(barPaints.paints, 0);
    EXPECT_EQ(meterPaints.paints, 0);
    settle();
    // Qt merges the update requests made before the loop runs, so four changes on the bar and
    // three on the meter end in one paint event for each control.
    EXPECT_EQ(barPaints.paints, 1);
    EXPECT_EQ(meterPaints.paints, 1);
}
