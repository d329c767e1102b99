// The main window at the desktop's scale. Every text of its six pages fits the room its control
// gives it, in both languages, on line with the widest readings and settings and off line; the
// tachometers draw their dials in the screen's own pixels. ctest runs this program as it is,
// again with QT_SCALE_FACTOR 1.5 and 2 (the factor must be in the environment before the
// application is made), and with fontconfig hinting glyphs to whole pixels.
//
// A text is cut when the box it takes as its control paints it (the control's font, its
// alignment inside the room the style gives it: frame, margins, indicator, arrows) is not
// inside that room, or is not inside what the control's parents leave of it on screen.
#include "core/board_addresses.h"
#include "core/editor_encodings.h"
#include "core/monitor_rules.h"
#include "kes_window_fixture.h"
#include "shell/notebook.h"
#include "shell/page_builder.h"
#include "widgets/gauge.h"
#include "widgets/motometr.h"
#include "widgets/panel.h"
#include "widgets/radiogroup.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolButton>
#include <QWindow>

#include <set>
#include <sstream>

using namespace kestest;

namespace {

// The style option each control paints with; initStyleOption is protected, so it is reached
// through a member pointer taken in a derived class.
template <typename W, typename O>
O styleOptionOf(const W *w)
{
    struct Access : W {
        static void init(const W *widget, O *option)
        {
            (widget->*(&Access::initStyleOption))(option);
        }
    };
    O option;
    Access::init(w, &option);
    return option;
}

QString shown(const QString &text)
{
    QString s = text;
    return s.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
}

std::string rectText(const QRectF &r)
{
    std::ostringstream s;
    s.precision(4);
    s << r.width() << "x" << r.height() << "@" << r.x() << "," << r.y();
    return s.str();
}

// A widget's path below its page: Page4/CalibrationInfoGroup/InfoLambdaLabel.
std::string pathOf(const QWidget *w)
{
    std::string path = w->objectName().isEmpty() ? w->metaObject()->className()
                                                  : w->objectName().toStdString();
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        if (p->objectName().startsWith(QLatin1String("Page"))) {
            path = p->objectName().toStdString() + "/" + path;
            break;
        }
        if (!p->objectName().isEmpty())
            path = p->objectName().toStdString() + "/" + path;
    }
    return path;
}

// What the widget's parents leave of it on screen, up to its page, in its own coordinates.
QRectF onScreen(const QWidget *w)
{
    QRect clip = w->rect();
    QPoint offset;   // w's origin in the coordinates of the parent looked at
    for (const QWidget *c = w; c->parentWidget() && !c->objectName().startsWith("Page");
         c = c->parentWidget()) {
        offset += c->pos();
        clip &= c->parentWidget()->rect().translated(-offset);
    }
    return QRectF(clip);
}

// A widget a later sibling lies over entirely shows nothing of its own (the version panel under
// the connection panel off line).
bool covered(const QWidget *w)
{
    const QWidget *parent = w->parentWidget();
    if (!parent)
        return false;
    const QObjectList &siblings = parent->children();
    for (qsizetype i = siblings.indexOf(const_cast<QWidget *>(w)) + 1; i < siblings.size(); ++i) {
        auto *s = qobject_cast<QWidget *>(siblings.at(i));
        if (s && s->isVisible() && !s->isWindow() && s->geometry().contains(w->geometry()))
            return true;
    }
    return false;
}

constexpr double Slack = 1.0 / 64;   // the font engine's fixed point

bool inside(const QRectF &box, const QRectF &room)
{
    return box.left() >= room.left() - Slack && box.top() >= room.top() - Slack
           && box.right() <= room.right() + Slack && box.bottom() <= room.bottom() + Slack;
}

class CutTexts {
public:
    // One control's text: cut when its box is outside its room or outside what is on screen.
    void check(const QWidget *w, const QString &text, const QRectF &box, const QRectF &room)
    {
        if (text.trimmed().isEmpty())
            return;
        const QRectF visible = room & onScreen(w);
        if (inside(box, visible))
            return;
        std::ostringstream line;
        line << pathOf(w) << " \"" << shown(text).toStdString() << "\" needs " << rectText(box)
             << ", has " << rectText(visible);
        m_found.insert(line.str());
    }
    std::set<std::string> found() const { return m_found; }

private:
    std::set<std::string> m_found;
};

void checkLabel(CutTexts &cuts, const QLabel *l)
{
    if (l->text().isEmpty() || l->textFormat() == Qt::RichText)
        return;
    // Where QLabel lays out its text: the contents less the margin, and with a frame and no
    // indent of its own, half an "x" of indent on the sides it is aligned to.
    const QFontMetricsF fm(l->font(), l);
    QRectF layout = QRectF(l->contentsRect()).adjusted(l->margin(), l->margin(), -l->margin(),
                                                       -l->margin());
    qreal indent = l->indent();
    if (indent < 0 && l->frameWidth() > 0)
        indent = QFontMetrics(l->font(), l).horizontalAdvance(QLatin1Char('x')) / 2 - l->margin();
    const Qt::Alignment align = l->alignment();
    if (indent > 0) {
        if (align & Qt::AlignLeft)
            layout.setLeft(layout.left() + indent);
        if (align & Qt::AlignRight)
            layout.setRight(layout.right() - indent);
        if (align & Qt::AlignTop)
            layout.setTop(layout.top() + indent);
        if (align & Qt::AlignBottom)
            layout.setBottom(layout.bottom() - indent);
    }
    const int flags = int(align) | (l->wordWrap() ? Qt::TextWordWrap : 0);
    cuts.check(l, l->text(), fm.boundingRect(layout, flags, l->text()), QRectF(l->contentsRect()));
}

void checkButton(CutTexts &cuts, const QAbstractButton *b)
{
    const QFontMetricsF fm(b->font(), b);
    if (auto *radio = qobject_cast<const QRadioButton *>(b)) {
        const QStyleOptionButton o = styleOptionOf<QRadioButton, QStyleOptionButton>(radio);
        const QRectF room = b->style()->subElementRect(QStyle::SE_RadioButtonContents, &o, b);
        cuts.check(b, b->text(),
                   fm.boundingRect(room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
                                   b->text()),
                   room);
    } else if (auto *push = qobject_cast<const QPushButton *>(b)) {
        const QStyleOptionButton o = styleOptionOf<QPushButton, QStyleOptionButton>(push);
        const QRectF room = b->style()->subElementRect(QStyle::SE_PushButtonContents, &o, b);
        cuts.check(b, b->text(),
                   fm.boundingRect(room, Qt::AlignCenter | Qt::TextShowMnemonic, b->text()), room);
    }
}

void checkGroupTitle(CutTexts &cuts, const QGroupBox *g)
{
    if (g->title().isEmpty())
        return;
    const QStyleOptionGroupBox o = styleOptionOf<QGroupBox, QStyleOptionGroupBox>(g);
    const QRectF label = g->style()->subControlRect(QStyle::CC_GroupBox, &o,
                                                    QStyle::SC_GroupBoxLabel, g);
    const QFontMetricsF fm(g->font(), g);
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
    cuts.check(g, g->title(), fm.boundingRect(label, flags, g->title()), QRectF(g->rect()));
}

void checkLineEdit(CutTexts &cuts, const QLineEdit *e)
{
    // As QLineEdit paints: the style's contents less the text margins, two pixels each side and
    // one above and below; wider than that, the text scrolls.
    const QStyleOptionFrame o = styleOptionOf<QLineEdit, QStyleOptionFrame>(e);
    const QRect contents = e->style()
                               ->subElementRect(QStyle::SE_LineEditContents, &o, e)
                               .marginsRemoved(e->textMargins());
    const QRectF room = QRectF(contents).adjusted(2, 0, -2, 0);
    const QFontMetricsF fm(e->font(), e);
    const QString text = e->displayText();
    const qreal width = fm.horizontalAdvance(text) + 2;   // the cursor and its pixel of room
    const qreal height = QFontMetrics(e->font(), e).height();
    qreal x = room.left();
    if (e->alignment() & Qt::AlignRight)
        x = room.right() - width;
    else if (e->alignment() & Qt::AlignHCenter)
        x = room.left() + (room.width() - width) / 2;
    const qreal y = contents.y() + (contents.height() - height + 1) / 2.0;
    cuts.check(e, text, QRectF(x, y, width, height), room);
}

void checkCombo(CutTexts &cuts, const QComboBox *c)
{
    // Any item may be the one shown.
    const QStyleOptionComboBox o = styleOptionOf<QComboBox, QStyleOptionComboBox>(c);
    const QRectF room = QRectF(c->style()->subControlRect(QStyle::CC_ComboBox, &o,
                                                          QStyle::SC_ComboBoxEditField, c))
                            .adjusted(1, 0, -1, 0);
    const QFontMetricsF fm(c->font(), c);
    for (int i = 0; i < c->count(); ++i)
        cuts.check(c, c->itemText(i),
                   fm.boundingRect(room, Qt::AlignLeft | Qt::AlignVCenter, c->itemText(i)), room);
}

void checkMemo(CutTexts &cuts, const QPlainTextEdit *m)
{
    // Wrapped at word boundaries, so a line broken inside a word has a word too wide for it;
    // and all of it within the visible part of the viewport.
    struct Access : QPlainTextEdit {
        static QRectF geometry(const QPlainTextEdit *e, const QTextBlock &b)
        {
            const QPointF offset = (e->*(&Access::contentOffset))();
            return (e->*(&Access::blockBoundingGeometry))(b).translated(offset);
        }
    };
    const QRectF room = QRectF(m->viewport()->rect());
    for (QTextBlock b = m->document()->begin(); b.isValid(); b = b.next()) {
        const QRectF box = Access::geometry(m, b);
        const QTextLayout *layout = b.layout();
        bool brokenWord = false;
        for (int i = 1; layout && i < layout->lineCount(); ++i) {
            const int start = layout->lineAt(i).textStart();
            brokenWord = brokenWord || (start > 0 && !b.text().at(start - 1).isSpace());
        }
        QRectF needs = box;
        if (brokenWord)
            needs.setWidth(room.width() + 1);
        cuts.check(m, b.text(), needs, room);
    }
}

void checkPainted(CutTexts &cuts, const QWidget *w)
{
    if (auto *gauge = qobject_cast<const TGauge *>(w)) {
        const TextPlace p = gauge->textPlace();
        cuts.check(w, p.text, p.box, p.room);
    } else if (auto *meter = qobject_cast<const TMotoMetr *>(w)) {
        for (const TextPlace &p : meter->textPlaces())
            cuts.check(w, p.text, p.box, p.room);
    }
}

void checkControl(CutTexts &cuts, const QWidget *w)
{
    if (auto *label = qobject_cast<const QLabel *>(w))
        checkLabel(cuts, label);
    else if (auto *button = qobject_cast<const QAbstractButton *>(w))
        checkButton(cuts, button);
    else if (auto *group = qobject_cast<const QGroupBox *>(w))
        checkGroupTitle(cuts, group);
    else if (auto *edit = qobject_cast<const QLineEdit *>(w))
        checkLineEdit(cuts, edit);
    else if (auto *combo = qobject_cast<const QComboBox *>(w))
        checkCombo(cuts, combo);
    else if (auto *memo = qobject_cast<const QPlainTextEdit *>(w))
        checkMemo(cuts, memo);
    else
        checkPainted(cuts, w);
}

// The page tabs: all of them in the bar, none squeezed (no scroll arrows, no elided caption).
void checkTabs(CutTexts &cuts, const QTabBar *bar)
{
    struct Access : QTabBar {
        static QSize hint(const QTabBar *b, int i) { return (b->*(&Access::tabSizeHint))(i); }
    };
    for (int i = 0; i < bar->count(); ++i) {
        const QRect tab = bar->tabRect(i);
        cuts.check(bar, bar->tabText(i), QRectF(tab.topLeft(), Access::hint(bar, i)),
                   QRectF(bar->rect()));
    }
    for (const QToolButton *arrow : bar->findChildren<QToolButton *>())
        if (arrow->isVisible())
            cuts.check(bar, QStringLiteral("(scroll arrows shown)"), QRectF(0, 0, 1, 1), QRectF());
}

// A set of live readings and settings; together the rows give every text a page can show its
// widest form (five-digit speeds, four-digit times, a minus sign) and each of its status words.
struct BoardState {
    const char *name;
    std::map<int, int> cells;   // EEPROM, read into the window
    int status;                 // board status cell, read at each tick
    int gasStatus, gasLevel, cutOff, speed, speed2, stepRaw, heatingStatus, heatingLeft;
    int lambda, tps, vaporizer;
    const char *speedShown;     // the RPM panel's caption, to know the tick showed the row
};

const BoardState States[] = {
    {"widest",
     {{Cell::Soglia_Comm, 100}, {Cell::Soglia_Lim, 100}, {Cell::SogliaRestore, 100},
      {Cell::Soglia_TPS, 255}, {Cell::TPSHyst, 100}, {Cell::SogliaLambda, 255},
      {Cell::BoostTime, 201}, {Cell::BoostStep, 0}, {Cell::TimeH, 200}, {Cell::TimeL, 200},
      {Cell::Heating, 255}, {Cell::Inibition, 200}, {Cell::CUTStep, 100}, {Cell::SogliaTemp, 0},
      {Cell::SpeedMaxOpen, 1}, {Cell::SpeedMaxClose, 1}, {Cell::SpeedMinOpen, 1},
      {Cell::SpeedMinClose, 1}, {Cell::Def_MAX, defRaw(200)}, {Cell::Def_Min, defRaw(200)}},
     0, Mask::GasBit, 255, 0, 255, 255, 26, 0, 255, 255, 255, 0, "RPM: 25500"},
    {"low",
     {{Cell::SogliaTemp, 255}, {Cell::Def_MAX, defRaw(10)}, {Cell::Def_Min, defRaw(0)}},
     1, 0, 0, Mask::CutOffActive, 8, 40, 127, Mask::HeatingDone, 0, 0, 0, 255, "RPM: 800"},
    {"locked",
     {{Cell::Def_MAX, defRaw(80)}, {Cell::OptionFlags, 0}},
     2, Mask::GasBit, 10, 0, 60, 8, 100, 0, 20, 128, 128, 128, "RPM: 6000"},
};

class DesktopScaleTest : public WindowOnBoardTest {
protected:
    void SetUp() override
    {
        // The board's replies are waited for by a clock that moves a millisecond at each look
        // (the waits between looks are real), so a machine busy with other work, where a reply
        // may take seconds to come, never takes the link off line in the middle of a read or a
        // tick: only goOffLine's silence does.
        setAppClock(&patient);
        WindowOnBoardTest::SetUp();
        if (HasFatalFailure())
            return;
        main->State.ServiceMode = true;   // the reserved page too
        main->show();
        ASSERT_TRUE(waitUntil([&] { return main->windowHandle() && main->windowHandle()->isExposed(); }));
        settle();
    }
    void TearDown() override
    {
        WindowOnBoardTest::TearDown();
        setAppClock(nullptr);
    }

    // Delivers every event posted so far and those they post in turn (a page's layout, the
    // texts of a new language, repaints), whatever the time the machine takes to get to them.
    static void settle()
    {
        for (int pass = 0; pass < 4; ++pass) {
            QApplication::sendPostedEvents();
            QApplication::processEvents();
        }
    }

    void showPage(int page)
    {
        main->NoteBook->setCurrentIndex(page);
        EXPECT_TRUE(waitUntil([&] {
            return main->NoteBook->currentIndex() == page && main->NoteBook->widget(page)->isVisible();
        }));
        settle();
    }

    void useLanguageEntry(int entry)
    {
        TRadioGroup *radio = main->Var.RadioLanguage;
        ASSERT_GT(radio->count(), entry);
        radio->button(entry)->click();
        settle();
    }

    void show(const BoardState &s)
    {
        board.setEeprom(Cell::BoardStatus, std::uint8_t(s.status));
        board.withModel([&s](sim::BoardModel &m) {
            m.setRam(Ram::GasStatus, std::uint8_t(s.gasStatus));
            m.setRam(Ram::GasLevel, std::uint8_t(s.gasLevel));
            m.setRam(Ram::CutOffStatus, std::uint8_t(s.cutOff));
            m.setRam(Ram::EngineSpeed, std::uint8_t(s.speed));
            m.setRam(Ram::EngineSpeed2, std::uint8_t(s.speed2));
            m.setRam(Ram::StepMotorPos, std::uint8_t(s.stepRaw));
            m.setRam(Ram::LambdaStatus, std::uint8_t(s.heatingStatus));
            m.setRam(Ram::HeatingLeft, std::uint8_t(s.heatingLeft));
            m.holdLambda(std::uint8_t(s.lambda));
            m.holdTps(s.tps);
            m.setVaporizer(std::uint8_t(s.vaporizer));
        });
        readWith(s.cells);
        // The ticks read the live values only while a page shows them; the filtered lambda
        // shows once its ring is full.
        main->NoteBook->setCurrentIndex(Page::Monitor);
        for (int i = 0; i <= MonitorAverageCount + 1; ++i)
            tick();
        EXPECT_EQ(main->Mon.RPMPanel->Caption(), QString::fromLatin1(s.speedShown));
    }

    SteppingClock patient{1};

    // Every page in turn, each visible control on it.
    void walkPages(CutTexts &cuts)
    {
        for (int page = 0; page < Page::Count; ++page) {
            showPage(page);
            EXPECT_EQ(main->NoteBook->currentIndex(), page);
            for (const QWidget *w : main->NoteBook->widget(page)->findChildren<QWidget *>())
                if (w->isVisible() && !covered(w))
                    checkControl(cuts, w);
        }
        checkTabs(cuts, main->NoteBook->tabBar());
    }

    std::set<std::string> cutTextsIn(int languageEntry)
    {
        useLanguageEntry(languageEntry);
        CutTexts cuts;
        for (const BoardState &s : States) {
            SCOPED_TRACE(s.name);
            show(s);
            walkPages(cuts);
        }
        goOffLine();
        // goOffLine's own clock has put the program's back.
        setAppClock(&patient);
        walkPages(cuts);
        return cuts.found();
    }
};

std::string listed(const std::set<std::string> &lines)
{
    std::string s;
    for (const std::string &l : lines)
        s += "\n  " + l;
    return s;
}

double scaleAsked()
{
    bool ok = false;
    const double f = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok ? f : 1.0;
}

TEST_F(DesktopScaleTest, TheWindowRunsAtTheScaleTheProgramWasStartedWith)
{
    EXPECT_DOUBLE_EQ(main->devicePixelRatioF(), scaleAsked());
}

TEST_F(DesktopScaleTest, TheDialsAreDrawnInTheScreensOwnPixels)
{
    const double scale = scaleAsked();
    const std::pair<int, TMotoMetr *> meters[] = {{Page::Monitor, main->Mon.RPMMonitor},
                                                  {Page::Switch, main->Sw.RPM_SP},
                                                  {Page::Calibration, main->Cal.InfoRPM}};
    for (const auto &[page, meter] : meters) {
        SCOPED_TRACE(meter->objectName().toStdString());
        showPage(page);
        const QImage before = meter->picture();
        EXPECT_DOUBLE_EQ(before.devicePixelRatio(), scale);
        EXPECT_EQ(before.size(),
                  QSize(qRound(meter->width() * scale), qRound(meter->height() * scale)));
        // The needle there and back leaves the dial as it was, in those pixels too.
        const float at = meter->Position();
        meter->setPosition(at < 35 ? at + 20 : at - 20);
        meter->setPosition(at);
        settle();
        EXPECT_EQ(meter->picture(), before);
    }
}

TEST_F(DesktopScaleTest, NoTextIsCutInItalian)
{
    const std::set<std::string> cut = cutTextsIn(0);
    EXPECT_TRUE(cut.empty()) << "at scale " << scaleAsked() << ":" << listed(cut);
}

TEST_F(DesktopScaleTest, NoTextIsCutInEnglish)
{
    const std::set<std::string> cut = cutTextsIn(1);
    EXPECT_TRUE(cut.empty()) << "at scale " << scaleAsked() << ":" << listed(cut);
}

} // namespace
