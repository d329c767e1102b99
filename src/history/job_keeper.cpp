/*
 * Holds at most one job in memory and hands the whole of it to the history after each edit.
 * begin() must come first: until it has run, the setters, the add methods and leave() return
 * without doing anything. After leave() the job is still held, so later edits reach it and are
 * saved too.
 */
#include "history/job_keeper.h"

namespace history {

JobKeeper::JobKeeper(History &history, QString origin)
    : m_history(history), m_origin(std::move(origin))
{
}

void JobKeeper::store()
{
    if (m_job)
        m_history.save(*m_job);
}

void JobKeeper::begin(const Cells &asFound, std::optional<int> hardwareVersion,
                      const QString &fitter)
{
    // A job that leave() already closed keeps that end time. One still without an end is closed
    // here, and must be saved before m_job is overwritten below.
    if (m_job && !m_job->end.isValid()) {
        m_job->end = QDateTime::currentDateTime();
        store();
    }
    m_job = Job::begin(m_origin);
    m_job->asFound = asFound;
    m_job->hardwareVersion = hardwareVersion;
    m_job->fitter = fitter;
    store();
}

void JobKeeper::setVehicle(const Vehicle &vehicle)
{
    if (!m_job)
        return;
    m_job->vehicle = vehicle;
    store();
}

void JobKeeper::setFitter(const QString &fitter)
{
    if (!m_job)
        return;
    m_job->fitter = fitter;
    store();
}

void JobKeeper::addChange(const JobChange &change)
{
    if (!m_job)
        return;
    m_job->changes.push_back(change);
    store();
}

void JobKeeper::addChanges(const std::vector<JobChange> &changes)
{
    if (!m_job || changes.empty())
        return;
    m_job->changes.insert(m_job->changes.end(), changes.begin(), changes.end());
    store();
}

void JobKeeper::addCalibration(const JobCalibration &calibration)
{
    if (!m_job)
        return;
    m_job->calibrations.push_back(calibration);
    store();
}

void JobKeeper::addEvent(const QString &kind, const QString &detail)
{
    if (!m_job)
        return;
    m_job->events.push_back({QDateTime::currentDateTime(), kind, detail});
    store();
}

void JobKeeper::leave(const std::optional<Cells> &asLeft)
{
    if (!m_job)
        return;
    if (asLeft)
        m_job->asLeft = asLeft;
    m_job->end = QDateTime::currentDateTime();
    store();
}

std::optional<JobSummary> JobKeeper::earlierVehicle()
{
    if (!m_job || !m_job->asFound)
        return std::nullopt;
    Store *store = m_history.reader();
    if (!store)
        return std::nullopt;
    // The current job's uid is left out of the search, or a job stored with unchanged cells could
    // find itself.
    return store->lastLeftWith(*m_job->asFound, m_job->uid);
}

} // namespace history
