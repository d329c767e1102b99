#pragma once
// The job being made: begun when a connection starts a new as-found set, grown by every change,
// calibration, file and report of that connection, and stored whole in the history after each,
// so a crash or a pulled cable loses nothing that was stored. It ends (for now) when the link
// goes down; the same board answering again goes on with the same job.
#include "history/history.h"

#include <optional>

namespace history {

class JobKeeper {
public:
    JobKeeper(History &history, QString origin);

    // A new connection: the job before it is ended and a new one begun.
    void begin(const Cells &asFound, std::optional<int> hardwareVersion, const QString &fitter);
    bool active() const { return m_job.has_value(); }
    const Job *job() const { return m_job ? &*m_job : nullptr; }

    void setVehicle(const Vehicle &vehicle);
    void setFitter(const QString &fitter);
    void addChange(const JobChange &change);
    // The rows of one group of writes (a load gives 42), stored once.
    void addChanges(const std::vector<JobChange> &changes);
    void addCalibration(const JobCalibration &calibration);
    void addEvent(const QString &kind, const QString &detail);
    // The link went down or the program closes: what the board record holds now, and the end
    // time. The job stays open: the same board answering again goes on with it.
    void leave(const std::optional<Cells> &asLeft);

    // An earlier job that left a board with the cells this one found, naming a vehicle: what
    // the tool offers the fitter (never fills in unasked).
    std::optional<JobSummary> earlierVehicle();

private:
    void store();

    History &m_history;
    QString m_origin;
    std::optional<Job> m_job;
};

} // namespace history
