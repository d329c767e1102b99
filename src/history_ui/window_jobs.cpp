/*
 * Turns what happens in the window into one history job per connection. newSet begins a job,
 * rowsAdded, event and calibrationEnded add to it, and offLine or close hands it the cells as the
 * board was left. The vehicle comes through editVehicle, opened by VehicleClick or by a yes to the
 * offer of an earlier one. The history's notices and that offer wait for the event loop, and are
 * tried again while a procedure holds the window.
 */
#include "history_ui/window_jobs.h"

#include "core/cell_texts.h"
#include "core/dictionary.h"
#include "files/journal.h"
#include "files_ui/files_context.h"
#include "history_ui/vehicle_form.h"
#include "link/board_session.h"
#include "pages/window_frame.h"
#include "widgets/message_box.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTimer>

#include <utility>

// The settings are built from m_parts, as parts has been moved from by then; this relies on
// m_parts being declared before m_settings.
WindowJobs::WindowJobs(Parts parts)
    : m_parts(std::move(parts)), m_settings(std::make_unique<history::Settings>(m_parts.settingsFile))
{
    const history::Place place = history::placeOf(m_parts.historyDb, m_settings->database());
    m_history = std::make_unique<history::History>(place.localFile, place.serverUrl);
    // Set before open, so that a notice raised while opening is queued too.
    m_history->onNotice = [this](const QString &text) { notice(text); };
    m_history->open();
    m_keeper = std::make_unique<history::JobKeeper>(*m_history, QStringLiteral("window"));
}

// close may still read the board's image, so the BoardSession must outlive this object.
WindowJobs::~WindowJobs()
{
    close();
}

void WindowJobs::newSet(const history::Cells &asFound)
{
    std::optional<int> version;
    const CellState hw = m_parts.board.image().ram(Ram::HardwareVersion);
    // 0 is a board that reports no version.
    if (hw.known != Known::Never && hw.value != 0)
        version = hw.value;
    m_keeper->begin(asFound, version, m_settings->fitter());
    m_taken = 0;
    m_left = false;
    m_offer.reset();
    // A vehicle entered before the connection wins over any offer. The exchange empties it, so it
    // goes to one job only.
    if (m_nextVehicle) {
        m_keeper->setVehicle(*std::exchange(m_nextVehicle, std::nullopt));
        return;
    }
    if (const std::optional<history::JobSummary> earlier = m_keeper->earlierVehicle()) {
        // Asked from the event loop: the connect's full read is still on the stack.
        m_offer = earlier;
        m_offerFor = m_keeper->job()->uid;
        QTimer::singleShot(0, this, &WindowJobs::offerEarlier);
    }
}

// The rows are the whole journal, not just its new part: with 5 taken and 8 given, rows 5 to 7 are
// added.
void WindowJobs::rowsAdded(const std::vector<JournalRow> &rows)
{
    // A journal that began a new connection counts from its start.
    if (rows.size() < m_taken)
        m_taken = 0;
    std::vector<history::JobChange> changes;
    for (std::size_t i = m_taken; i < rows.size(); ++i) {
        const JournalRow &r = rows[i];
        changes.push_back({r.time, r.source, r.cell, r.oldRaw, r.newRaw,
                           journalOutcomeName(r.outcome)});
    }
    m_taken = rows.size();
    m_keeper->addChanges(changes);
}

void WindowJobs::event(const QString &kind, const QString &detail)
{
    m_keeper->addEvent(kind, detail);
}

void WindowJobs::calibrationEnded(
    const QString &procedure, bool kept,
    const std::array<std::optional<std::uint8_t>, Cell::BlockSize> &before)
{
    // The result is what the run left changed on the board, as the pages show it.
    const CellUnits units = cellUnits(m_parts.texts);
    QStringList changed;
    for (int cell = 0; cell < Cell::BlockSize; ++cell) {
        const std::optional<std::uint8_t> was = before[std::size_t(cell)];
        const CellState now = m_parts.board.image().cell(cell);
        // A cell is listed only when both values exist and differ: 10 before and 12 now is listed,
        // 10 and 10 is not.
        if (!was || now.known == Known::Never || now.value == *was)
            continue;
        changed << QStringLiteral("%1: %2 → %3")
                       .arg(cellName(cell), cellShownText(cell, *was, units),
                            cellShownText(cell, now.value, units));
    }
    // Nothing changed is kept as no text, shown in the language of whoever reads it.
    const QString result = changed.join(QStringLiteral("; "));
    m_keeper->addCalibration({QDateTime::currentDateTime(), procedure, result, kept});
}

// Without this, the next offLine would return early and the job would keep the cells of the
// earlier loss.
void WindowJobs::wake()
{
    m_left = false;
}

void WindowJobs::offLine()
{
    if (!m_keeper->active() || m_left)
        return;
    m_keeper->leave(asLeft());
    m_left = true;
}

// When the link is already down since the last wake, offLine does nothing and the set taken then
// stands.
void WindowJobs::close()
{
    if (m_closed)
        return;
    m_closed = true;
    offLine();
}

// All cells or none: one never known gives no set. Values from before a wake, or written without a
// reply, do count here, unlike in BoardImage::allCells.
std::optional<history::Cells> WindowJobs::asLeft() const
{
    history::Cells cells{};
    for (int cell = 0; cell < Cell::BlockSize; ++cell) {
        const CellState state = m_parts.board.image().cell(cell);
        if (state.known == Known::Never)
            return std::nullopt;
        cells[std::size_t(cell)] = state.value;
    }
    return cells;
}

void WindowJobs::VehicleClick()
{
    const history::Job *job = m_keeper->job();
    editVehicle(job ? job->vehicle : m_nextVehicle.value_or(history::Vehicle{}));
}

void WindowJobs::editVehicle(const history::Vehicle &shown)
{
    TVehicleForm form;
    form.setVehicle(shown);
    // The dialog runs an event loop, in which a new connection may replace the job. So the uid is
    // copied now, and the job is looked up again after the dialog closes.
    const history::Job *job = m_keeper->job();
    const QString uid = job ? job->uid : QString();
    form.FitterEdit->setText(job ? job->fitter : m_settings->fitter());
    if (job)
        form.JobLabel->setText(tr("The job of the board connected at %1.")
                                   .arg(QLocale().toString(job->start, QLocale::ShortFormat)));
    else
        form.JobLabel->setText(tr("No board is connected yet: this goes with the job of the next "
                                  "connection."));
    if (m_parts.frame.showModal(&form) != QDialog::Accepted)
        return;
    const QString fitter = form.FitterEdit->text().trimmed();
    // Kept before the checks on the job, so the name serves later jobs even when the vehicle is
    // refused below.
    m_settings->setFitter(fitter);
    if (!m_settings->sync())
        notice(tr("The fitter's name cannot be kept in %1.").arg(m_settings->file()));
    // With no job open the vehicle waits for newSet, which also takes the fitter from the
    // settings.
    if (!m_keeper->active()) {
        m_nextVehicle = form.vehicle();
        return;
    }
    // The uid is empty if the dialog opened without a job, so a job begun meanwhile also counts as
    // another one.
    if (m_keeper->job()->uid != uid) {
        files::showFailure(m_parts.frame,
                           tr("Another board was connected while the dialog was open, so the "
                              "vehicle was not stored. Enter it again for this job."));
        return;
    }
    m_keeper->setFitter(fitter);
    m_keeper->setVehicle(form.vehicle());
}

void WindowJobs::offerEarlier()
{
    if (!m_offer)
        return;
    if (m_parts.busy && m_parts.busy()) {
        QTimer::singleShot(BoxRetryMs, this, &WindowJobs::offerEarlier);
        return;
    }
    // Taken out before the box opens, so a second timer firing meanwhile finds no offer to show.
    const history::JobSummary earlier = *std::exchange(m_offer, std::nullopt);
    const history::Job *job = m_keeper->job();
    // Another connection since, or the fitter has filled the vehicle in meanwhile.
    if (!job || job->uid != m_offerFor || !job->vehicle.empty())
        return;
    QString name = !earlier.plate.isEmpty() ? earlier.plate : earlier.vin;
    if (!earlier.makeModel.isEmpty())
        name += QStringLiteral(" (%1)").arg(earlier.makeModel);
    // A job without a valid end is dated by its start.
    const QDateTime seen = earlier.end.isValid() ? earlier.end : earlier.start;
    MessageBoxSpec ask;
    ask.icon = QMessageBox::Question;
    ask.title = QApplication::applicationName();
    ask.text = tr("This looks like %1, last seen on %2. Use this vehicle?")
                   .arg(name, QLocale().toString(seen.date(), QLocale::ShortFormat));
    ask.objectName = QStringLiteral("EarlierVehicleQuestion");
    ask.buttons = QMessageBox::Yes | QMessageBox::No;
    ask.defaultButton = QMessageBox::Yes;
    // A yes stores nothing yet: it opens the dialog filled in, and the vehicle is kept on its OK.
    WindowFrame &frame = m_parts.frame;
    if (showMessageBox([&frame](QDialog *box) { return frame.showModal(box); }, ask)
        != QMessageBox::Yes)
        return;
    // The odometer is read anew at each visit.
    editVehicle({earlier.plate, earlier.vin, earlier.makeModel, std::nullopt});
}

// Each notice starts its own timer; the first showNotices to get through takes them all, and the
// others find the list empty.
void WindowJobs::notice(const QString &text)
{
    m_notices.push_back(text);
    QTimer::singleShot(0, this, &WindowJobs::showNotices);
}

void WindowJobs::showNotices()
{
    if (m_notices.empty())
        return;
    // Never inside a tick or a write, nor over a running procedure's passes.
    if (m_parts.busy && m_parts.busy()) {
        QTimer::singleShot(BoxRetryMs, this, &WindowJobs::showNotices);
        return;
    }
    // The list is emptied before the first box, so a notice that arrives while one is open goes
    // into a fresh list and not into the one being walked.
    for (const QString &text : std::exchange(m_notices, {}))
        files::showFailure(m_parts.frame, text);
}
