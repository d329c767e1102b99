#pragma once
// What a calibration run and its three procedures work with, the backup of the parameter cells
// taken at the start of a run, and the frame the procedures share: start, pass, restore, end.
#include "core/board_addresses.h"
#include "core/switch_points.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class BoardSession;
class CalibrationLeftovers;
class Dictionary;
class ParameterReads;
class QDialog;
class QPlainTextEdit;
class SwitchEditors;
class WindowFrame;
struct Pages;
struct SwitchPoints;

namespace live {
class LiveFeed;
}

struct CalibrationContext {
    BoardSession &board;
    Pages &pages;
    // The live rule's switch points, shared with the monitor; the cells are the board's image.
    SwitchPoints &points;
    const Dictionary &texts;
    WindowFrame &frame;
    ParameterReads &reads;
    // The RPM setting writes its option through the switch page's editor.
    SwitchEditors &switchEditors;
    // Where the gas calibration and the lambda acquisition hand each reading they take.
    live::LiveFeed &feed;
    // What a procedure's end could not send, kept for the board's next wake.
    CalibrationLeftovers &leftovers;
    // The sound that calls the fitter's eyes back to the dialog; empty, the desktop's beep.
    std::function<void()> beep = {};
};

// The 42 parameter cells as read at the start of a run. A cell whose read got no reply (the
// link dropped during the backup) holds no value, and the restore leaves it alone.
struct EepromBackup {
    std::array<std::optional<std::uint8_t>, Cell::BlockSize> cells{};
    bool complete() const;
};

// The three procedures a run can start.
enum class CalibrationProcedure { RpmSetting, Lambda, Gas };
// What the journal of changes calls a procedure's writes: "calibration: rpm setting",
// "calibration: lambda probe", "calibration: gas"; and what a cancel puts back: the same with
// ", cancelled".
QString calibrationSource(CalibrationProcedure procedure);
QString calibrationCancelledSource(CalibrationProcedure procedure);

// Dialog results of the procedure dialogs.
namespace DialogResult {
constexpr int None = 0;
constexpr int Ok = 6;
constexpr int Annulla = 7;
} // namespace DialogResult

class ProcedureFrame {
public:
    ProcedureFrame(const CalibrationContext &context, const EepromBackup &backup,
                   CalibrationProcedure procedure);
    // The procedure has returned.
    ~ProcedureFrame();
    ProcedureFrame(const ProcedureFrame &) = delete;
    ProcedureFrame &operator=(const ProcedureFrame &) = delete;

    // Start: the timer and the notebook off for the whole procedure.
    void start();
    // One pass: every pending window message is dispatched once, so the dialog's buttons act.
    // Off line every read of a pass returns at once, so the pass first waits about one monitor
    // period: the loop does not spin a core, and the memo named below says the board is silent.
    // After a wake the pass reads the whole parameter map, as the monitor's tick would.
    void pass();
    // The memo that shows the off-line text while the link is down; its own text comes back
    // when the link does.
    void showOffLineIn(QPlainTextEdit *memo) { m_offLineMemo = memo; }
    // Only for a cancelled procedure: the backup written back under the wait dialog. The cells
    // whose write the board did not acknowledge, and that did not already hold their value, are
    // named to the fitter and kept for the board's next wake.
    void restore();
    // The journal's name for the procedure's writes. Each store step is a group of its own under
    // it, so a long run keeps no group open between its stores; a write the procedure makes
    // through an editor is made inside such a group, and so carries this name.
    QString source() const { return calibrationSource(m_procedure); }

    // End: the whole parameter map read into the window, the timer and the notebook back on,
    // the dialog hidden.
    void end(QDialog *dialog);

    // How long an off-line pass waits: one period of the monitor timer.
    static constexpr int OffLinePassMs = 300;

private:
    void showOffLine(bool offLine);

    const CalibrationContext &m_c;
    const EepromBackup &m_backup;
    CalibrationProcedure m_procedure;
    QPlainTextEdit *m_offLineMemo = nullptr;
    QString m_memoBefore;
    bool m_offLineShown = false;
};
