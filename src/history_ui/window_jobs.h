#pragma once
// The window's side of the service history: the history opened at the start (the local file,
// or a workshop's server with the local file as its queue), and the job of each connection kept
// from what the window's procedures tell it — the set found at connect, every journal row, the
// files, reports and recordings, the calibrations, the set the board holds when the link goes
// down or the program closes. The "Vehicle and job" dialog fills the job's vehicle, and at
// connect a vehicle an earlier job left the board's cells with is offered, never filled in
// unasked. Nothing here stops a write to the board: the history's troubles are said once, in a
// message box shown from the event loop.
#include "core/board_addresses.h"
#include "history/history.h"
#include "history/history_settings.h"
#include "history/job_keeper.h"

#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class BoardSession;
class Dictionary;
class WindowFrame;
struct JournalRow;

class WindowJobs : public QObject {
    Q_OBJECT
public:
    struct Parts {
        BoardSession &board;
        WindowFrame &frame;
        const Dictionary &texts;
        // --history-db: empty for the setting (else this PC's file), a file or a URL.
        QString historyDb;
        // The settings file; empty for $XDG_CONFIG_HOME/kestrilon/kestrilon.conf.
        QString settingsFile;
        // A procedure holds the window: its message boxes wait until it has ended.
        std::function<bool()> busy;
    };
    explicit WindowJobs(Parts parts);
    // The program closes: the job takes what the board record holds.
    ~WindowJobs() override;

    // A connection's new set found at connect: the job before it ends and a new one begins.
    void newSet(const history::Cells &asFound);
    // The journal's rows so far (of this connection): those not yet in the job are added.
    void rowsAdded(const std::vector<JournalRow> &rows);
    // A file saved or loaded, a report printed, a recording started.
    void event(const QString &kind, const QString &detail);
    // A calibration procedure ended; before: the cells as its run backed them up.
    void calibrationEnded(const QString &procedure, bool kept,
                          const std::array<std::optional<std::uint8_t>, Cell::BlockSize> &before);
    // The board woke: the job goes on.
    void wake();
    // The link went down: the job takes what the board record holds now.
    void offLine();
    // The program closes (once; the destructor does it when nobody did).
    void close();

    // F3: the "Vehicle and job" dialog; OK stores the vehicle and the fitter in the job (with
    // no job open yet, in the one the next connection begins).
    void VehicleClick();

    history::History &history() { return *m_history; }
    history::Settings &settings() { return *m_settings; }
    const history::Job *job() const { return m_keeper->job(); }

    // A box due while a procedure holds the window is looked at again this often.
    static constexpr int BoxRetryMs = 300;

private:
    void editVehicle(const history::Vehicle &shown);
    std::optional<history::Cells> asLeft() const;
    void notice(const QString &text);
    void showNotices();
    void offerEarlier();

    Parts m_parts;
    std::unique_ptr<history::Settings> m_settings;
    std::unique_ptr<history::History> m_history;
    std::unique_ptr<history::JobKeeper> m_keeper;
    // Journal rows already in the job.
    std::size_t m_taken = 0;
    // The job has taken its as-left set since the board's last wake.
    bool m_left = false;
    bool m_closed = false;
    // Entered while no job was open: the next job's vehicle.
    std::optional<history::Vehicle> m_nextVehicle;
    // The earlier job to offer, for the job of this uid.
    std::optional<history::JobSummary> m_offer;
    QString m_offerFor;
    std::vector<QString> m_notices;
};
