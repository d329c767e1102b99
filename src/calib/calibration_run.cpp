/*
 * Carries one press of the tester through to its release inside a single call. The board's status
 * byte decides which menu buttons are enabled, and the parameter cells are read into m_backup only
 * once a procedure can be offered. The menu hands its choice on by leaving a procedure dialog
 * visible, which runChosenProcedure looks for after the menu is gone. setDialogs has to come
 * first, since without it there is no procedure object to run.
 */
#include "calib/calibration_run.h"

#include "calib/gas_calibration.h"
#include "calib/kes_gas.h"
#include "calib/kes_lamb.h"
#include "calib/kes_rpm.h"
#include "calib/kes_tara.h"
#include "calib/lambda_acquisition.h"
#include "calib/rpm_setting.h"
#include "core/dictionary.h"
#include "link/board_session.h"
#include "pages/pages.h"
#include "pages/window_frame.h"
#include "widgets/colors.h"
#include "widgets/panel.h"
#include "widgets/picture.h"

#include <QPushButton>

namespace {
// EEPROM 0x12: what the board is ready for.
constexpr std::uint8_t StatusRunning = 0; // the gas calibration, when the engine runs on gas
constexpr std::uint8_t StatusSetUp = 1;   // the RPM setting and the lambda acquisition
} // namespace

CalibrationRun::CalibrationRun(const CalibrationContext &context) : m_c(context) {}

// Defaulted here and not in the header, because the unique_ptr members can only delete their
// procedures where those classes are complete types.
CalibrationRun::~CalibrationRun() = default;

void CalibrationRun::setDialogs(const CalibrationDialogs &dialogs)
{
    m_dialogs = dialogs;
    // Each procedure is built on a dereferenced dialog, so a null pointer gets no procedure
    // object. runChosenProcedure tests the object before it touches the dialog.
    m_rpm = dialogs.giri ? std::make_unique<RpmSetting>(m_c, *dialogs.giri) : nullptr;
    m_lambda = dialogs.lambda ? std::make_unique<LambdaAcquisition>(m_c, *dialogs.lambda) : nullptr;
    m_gas = dialogs.gas ? std::make_unique<GasCalibration>(m_c, *dialogs.gas) : nullptr;
}

void CalibrationRun::DES_PulsanteClick()
{
    // Reset before the link check, so that a run which stops early does not leave the previous
    // run's cells in backup().
    m_backup = {};
    showPressed();
    if (!m_c.board.linkOnLine()) {
        m_c.frame.reportError(m_c.texts.line(TextLine::NotOnLine), ErrorCode::NotOnLine);
        showReleased();
        return;
    }

    m_c.frame.hideWindow();
    {
        // Made anew for each run, and gone before the chosen procedure runs.
        TSelectTarat menu;
        menu.setProcedureDialogs(m_dialogs.giri, m_dialogs.lambda, m_dialogs.gas);
        menu.setWindowTitle(m_c.texts.line(TextLine::CalibrationMenu));
        QPushButton *buttons[] = {menu.TaraGiriBtn, menu.TaraLambdaBtn, menu.TaraGasBtn,
                                  menu.AnnullaTaraBtn};
        // The captions are consecutive dictionary lines in the order of the array: the gas button,
        // at index 2, takes FirstMenuButton + 2. Reordering the array would swap the captions.
        for (int i = 0; i < 4; ++i)
            buttons[i]->setText(m_c.texts.line(static_cast<int>(TextLine::FirstMenuButton) + i));

        if (offerProcedures(menu)) {
            // Read before the menu opens, so the backup holds the cells as they stood before the
            // chosen procedure writes to them.
            readBackup();
            m_c.frame.showModal(&menu);
        }
    }

    runChosenProcedure();
    // Reached also when no procedure was offered or chosen, so the window, notebook and timer come
    // back on every path that hid the window.
    m_c.frame.showWindow();
    m_c.frame.setNotebookEnabled(true);
    m_c.frame.setTimerEnabled(true);
    showReleased();
}

void CalibrationRun::showPressed()
{
    CalibrationPage &cal = m_c.pages.Cal;
    cal.DES_Pulsante->setPictureFrom(cal.SRC_SX);
    cal.TesterPanel->setCaption(m_c.texts.line(TextLine::TesterPressed));
    cal.TesterPanel->setFontColor(Bgr::Red);
    // Painted at once, since the handler goes straight on with the run instead of returning to the
    // event loop.
    m_c.frame.repaintWindow();
}

void CalibrationRun::showReleased()
{
    CalibrationPage &cal = m_c.pages.Cal;
    cal.DES_Pulsante->setPictureFrom(cal.SRC_DX);
    cal.TesterPanel->setCaption(m_c.texts.line(TextLine::TesterReleased));
    cal.TesterPanel->setFontColor(Bgr::Lime);
}

bool CalibrationRun::offerProcedures(TSelectTarat &menu)
{
    // A status read without a reply leaves no status the table knows: no procedure.
    std::uint8_t status = 0xFF;
    m_c.board.ReadSyncData(CmdReadEE, Cell::BoardStatus, status);
    if (status == StatusRunning) {
        // Starts at zero, so a read without a reply counts as not running on gas.
        std::uint8_t gas = 0;
        m_c.board.ReadSyncData(CmdReadRAM, Ram::GasStatus, gas);
        const bool onGas = (gas & Mask::GasBit) != 0;
        menu.TaraGiriBtn->setEnabled(false);
        menu.TaraLambdaBtn->setEnabled(false);
        menu.TaraGasBtn->setEnabled(onGas);
        // Off gas the caller skips the menu altogether, as all three procedure buttons would be
        // disabled.
        return onGas;
    }
    if (status == StatusSetUp) {
        menu.TaraGiriBtn->setEnabled(true);
        menu.TaraLambdaBtn->setEnabled(true);
        menu.TaraGasBtn->setEnabled(false);
        return true;
    }
    // Status 2 (locked) and any other: the menu is not shown.
    return false;
}

void CalibrationRun::readBackup()
{
    m_c.frame.showWait(m_c.texts.line(TextLine::BackupWait), Cell::FirstAddress, Cell::LastAddress);
    for (int i = Cell::FirstAddress; i <= Cell::LastAddress; ++i) {
        std::uint8_t value = 0;
        // The link is tested after this read, not before, so the placeholder zero is not stored
        // when the link drops during the read.
        m_c.board.ReadSyncData(CmdReadEE, std::uint8_t(i), value);
        // Off line the read gives nothing: the cell stays out of the backup, and of the restore.
        if (m_c.board.linkOnLine())
            m_backup.cells[std::size_t(i)] = value;
        m_c.frame.setWaitProgress(i);
    }
    m_c.frame.hideWait();
    if (!m_backup.complete())
        m_c.frame.reportError(m_c.texts.line(TextLine::BackupIncomplete),
                              ErrorCode::BackupIncomplete);
}

void CalibrationRun::runChosenProcedure()
{
    // The dialog keeps its result after it is hidden, so it can still be read here. The handler is
    // optional, and calling an empty std::function would throw.
    auto ended = [this](const char *procedure, const QDialog *dialog) {
        if (onProcedureEnded)
            onProcedureEnded(QString::fromLatin1(procedure), dialog->result() == DialogResult::Ok);
    };
    // Each procedure hides its dialog before it returns, so at most one runs.
    if (m_rpm && m_dialogs.giri->isVisible()) {
        m_rpm->run(m_backup);
        ended("rpm setting", m_dialogs.giri);
    }
    if (m_lambda && m_dialogs.lambda->isVisible()) {
        m_lambda->run(m_backup);
        ended("lambda", m_dialogs.lambda);
    }
    if (m_gas && m_dialogs.gas->isVisible()) {
        // Returns only when the procedure is over. On Annulla it has by then called for the
        // restore from this backup, so the handler hears of the outcome afterwards.
        m_gas->run(m_backup);
        ended("gas", m_dialogs.gas);
    }
}
