#include "calib/rpm_setting.h"

#include "calib/kes_rpm.h"
#include "core/dictionary.h"
#include "core/text_forms.h"
#include "link/board_session.h"
#include "pages/pages.h"
#include "params/editor_guard.h"
#include "params/switch_editors.h"
#include "widgets/combobox.h"
#include "widgets/motometr.h"
#include "widgets/panel.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

RpmSetting::RpmSetting(const CalibrationContext &context, TGiriForm &dialog) : m_c(context), m_dialog(dialog) {}

void RpmSetting::run(const EepromBackup &backup)
{
    ProcedureFrame frame(m_c, backup, CalibrationProcedure::RpmSetting);
    frame.start();
    frame.showOffLineIn(m_dialog.MemoRPM);
    setUp();
    m_dialog.setResult(DialogResult::None);
    // The option already chosen goes to the board once, even if the fitter changes nothing.
    writeOption(frame);

    // Off line the read leaves the last reading, so the panel and the needle keep it.
    std::uint8_t speed = 0;
    for (;;) {
        frame.pass();
        followChoice(frame);
        m_c.board.ReadSyncData(CmdReadRAM, Ram::EngineSpeed, speed);
        showSpeed(speed);
        const int result = m_dialog.result();
        if (result == DialogResult::Ok || result == DialogResult::Annulla)
            break;
    }

    m_dialog.hide();
    if (m_dialog.result() == DialogResult::Annulla)
        frame.restore();
    // The main window then shows the option the board holds now.
    frame.end(&m_dialog);
}

void RpmSetting::setUp()
{
    m_dialog.HighRPM->setText(m_c.texts.line(TextLine::RpmOutOfScale));
    m_dialog.OkBtn->setText(m_c.texts.line(TextLine::OkButton));
    m_dialog.AnnullaBtn->setText(m_c.texts.line(TextLine::CancelButton));
    m_dialog.MemoRPM->clear();
    m_dialog.MemoRPM->appendPlainText(m_c.texts.line(TextLine::RpmSettingGuide));

    const TComboBox *main = m_c.pages.Sw.RPMOptionCombo;
    TComboBox *copy = m_dialog.RPMOptionCombo;
    copy->clearItems();
    for (int i = 0; i < main->count(); ++i)
        copy->appendItem(main->itemText(i));
    copy->setItemIndex(main->ItemIndex());

    m_dialog.RPMMeter->setMaxValue(MeterMaximum);
    m_dialog.RPMMeter->setMarks(MeterMarks);
}

void RpmSetting::writeOption(const ProcedureFrame &frame)
{
    // The switch page's editor writes the three cells and reads them back: one change of the
    // procedure's, named after it rather than after the page's list.
    const BoardSession::WriteGroup group(m_c.board, frame.source());
    m_c.switchEditors.rpmOptionChanged();
}

void RpmSetting::followChoice(const ProcedureFrame &frame)
{
    TComboBox *main = m_c.pages.Sw.RPMOptionCombo;
    const int chosen = m_dialog.RPMOptionCombo->ItemIndex();
    if (chosen == main->ItemIndex())
        return;
    {
        // The main list's own change event stays out: the write below is the one.
        const EditorsHeld hold(m_c.board);
        main->setItemIndex(chosen);
    }
    writeOption(frame);
    // The main list shows what the board holds, also when the write could not be made: so does
    // the dialog's, and a choice the board never took is not tried again at every pass.
    if (m_dialog.RPMOptionCombo->ItemIndex() != main->ItemIndex())
        m_dialog.RPMOptionCombo->setItemIndex(main->ItemIndex());
}

void RpmSetting::showSpeed(std::uint8_t speed)
{
    // The panel shows the whole reading; the needle stops at the end of the scale.
    m_dialog.GiriPanel->setCaption(engineSpeedLabelText(speed, m_c.texts.line(TextLine::SpeedLabel)));
    int needle = speed;
    const int end = m_dialog.RPMMeter->MaxValue();
    if (needle >= end) {
        m_dialog.HighRPM->show();
        needle = end;
    } else {
        m_dialog.HighRPM->hide();
    }
    m_dialog.RPMMeter->setPosition(float(needle));
}
