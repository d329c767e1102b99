// The controls of the six pages, in their places and sizes, with their design captions.
#include "shell/kes_main.h"
#include "shell/notebook.h"
#include "widgets/colors.h"
#include "widgets/combobox.h"
#include "widgets/panel.h"
#include "widgets/radiogroup.h"

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QTextBlockFormat>
#include <QTextCursor>

namespace {

template <typename W>
W *make(QWidget *parent, const char *name, int x, int y, int w, int h)
{
    auto *widget = new W(parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(x, y, w, h);
    return widget;
}

TPanel *panel(QWidget *parent, const char *name, int x, int y, int w, int h, const char *caption,
              std::uint32_t color)
{
    auto *p = make<TPanel>(parent, name, x, y, w, h);
    p->setBevel(TPanel::Bevel::Lowered);
    p->setCaption(QString::fromLatin1(caption));
    p->setColor(color);
    return p;
}

QGroupBox *group(QWidget *parent, const char *name, int x, int y, int w, int h, const char *caption)
{
    auto *g = make<QGroupBox>(parent, name, x, y, w, h);
    g->setTitle(QString::fromLatin1(caption));
    return g;
}

// Memos of the main window only show text: centred, no border, disabled.
QPlainTextEdit *memo(QWidget *parent, const char *name, int x, int y, int w, int h)
{
    auto *m = make<QPlainTextEdit>(parent, name, x, y, w, h);
    m->setFrameStyle(QFrame::NoFrame);
    m->setEnabled(false);
    m->setReadOnly(true);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    QTextCursor(m->document()).setBlockFormat(centred);
    return m;
}

} // namespace

void TMain::buildLayout()
{
    QWidget *monitor = NoteBook->widget(Page::Monitor);
    Mon.FuelPanel = panel(monitor, "FuelPanel", 125, 40, 101, 33, "---", Bgr::Lime);
    Mon.StatusPanel = panel(monitor, "StatusPanel", 235, 40, 96, 33, "WARN", Bgr::Red);
    // The version panel lies under the lower half of the connection panel.
    Mon.VersionPanel = panel(monitor, "VersionPanel", 20, 56, 96, 17, "---", Bgr::Lime);
    Mon.ConnectionPanel = panel(monitor, "ConnectionPanel", 20, 41, 96, 32, "OFF LINE", Bgr::Red);

    QWidget *sw = NoteBook->widget(Page::Switch);
    Sw.Cil_Bob_Group = group(sw, "Cil_Bob_Group", 10, 180, 181, 101, " Input RPM Options");
    Sw.RPMOptionCombo = make<TComboBox>(Sw.Cil_Bob_Group, "RPMOptionCombo", 15, 30, 151, 24);

    QWidget *cal = NoteBook->widget(Page::Calibration);
    Cal.GPLBox = group(cal, "GPLBox", 200, 110, 191, 136, "GPLBox");
    Cal.GPLMemo = memo(Cal.GPLBox, "GPLMemo", 15, 25, 161, 96);
    Cal.MetanoBox = group(cal, "MetanoBox", 200, 255, 191, 136, "MetanoBOx");
    Cal.MetanoMemo = memo(Cal.MetanoBox, "MetanoMemo", 15, 25, 161, 96);

    QWidget *various = NoteBook->widget(Page::Various);
    Var.OptionGroup = group(various, "OptionGroup", 14, 10, 177, 381, " Vupe Options ");
    Var.RadioComPort = make<TRadioGroup>(Var.OptionGroup, "RadioComPort", 15, 25, 146, 141);
    Var.RadioComPort->setTitle(" Communication ");
    Var.RadioComPort->setItems({" COM 1", " COM 2", " COM 3", " COM 4"});
    connect(Var.RadioComPort, &TRadioGroup::Click, this, &TMain::RadioComPortClick);
    Var.RadioLanguage = make<TRadioGroup>(Var.OptionGroup, "RadioLanguage", 16, 180, 145, 186);
    Var.RadioLanguage->setTitle(" Language ");
    Var.RadioLanguage->setItems({"Italiano"});
    connect(Var.RadioLanguage, &TRadioGroup::Click, this, &TMain::RadioLanguageClick);
}
