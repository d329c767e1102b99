#pragma once
// A job: one connection to one board, as the workshop's service history keeps it — who, which
// vehicle, what the board held when it came in and when it left, what the tool changed, the
// calibrations run and the files and reports made.
#include "core/board_addresses.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace history {

using Cells = std::array<std::uint8_t, Cell::BlockSize>;

struct Vehicle {
    QString plate;
    QString vin;
    QString makeModel;
    std::optional<int> odometerKm;
    bool empty() const
    {
        return plate.isEmpty() && vin.isEmpty() && makeModel.isEmpty() && !odometerKm;
    }
    friend bool operator==(const Vehicle &, const Vehicle &) = default;
};

// One journal row of the job.
struct JobChange {
    QDateTime time;
    QString source;
    int cell = 0;
    std::optional<std::uint8_t> oldRaw;
    std::uint8_t newRaw = 0;
    QString outcome;   // the journal's words: "stored", "unconfirmed", "differs", "not sent"
    friend bool operator==(const JobChange &, const JobChange &) = default;
};

struct JobCalibration {
    QDateTime time;
    QString procedure;   // "rpm setting", "lambda", "gas", ...
    QString result;      // what the procedure found, as its summary says it
    bool kept = false;   // Ok (true) or Annulla (false)
    friend bool operator==(const JobCalibration &, const JobCalibration &) = default;
};

// A file loaded or saved, a report printed, a recording made.
struct JobEvent {
    QDateTime time;
    QString kind;     // "load", "save", "report", "recording", ...
    QString detail;   // the file's name
    friend bool operator==(const JobEvent &, const JobEvent &) = default;
};

struct Job {
    // Made once, on the PC that made the job: the same job stored twice is one job.
    QString uid;
    // The store's number for it; 0 until stored.
    qint64 id = 0;
    QDateTime start;
    QDateTime end;   // invalid while the job is open
    QString fitter;
    Vehicle vehicle;
    std::optional<int> hardwareVersion;
    std::optional<Cells> asFound;
    std::optional<Cells> asLeft;
    std::vector<JobChange> changes;
    std::vector<JobCalibration> calibrations;
    std::vector<JobEvent> events;
    QString origin;   // "window" or "cli"
    QString pc;       // the host name of the PC that made it

    // A new job with a fresh uid, started now.
    static Job begin(const QString &origin);
    friend bool operator==(const Job &, const Job &) = default;
};

// One line of the history's list.
struct JobSummary {
    qint64 id = 0;
    QString uid;
    QDateTime start;
    QDateTime end;
    QString plate;
    QString vin;
    QString fitter;
    QString makeModel;
    int changes = 0;
};

struct JobFilter {
    QString plate;   // a part of the plate, any case, spaces ignored
    QString vin;     // a part of the VIN, any case
    QDate from;      // jobs started on or after this day (local time)
    QDate to;        // ... and on or before this day
};

// "AB 123 cd" → "AB123CD": plates are compared without spaces or dashes, in capitals.
QString normalPlate(const QString &plate);

// The 42 cells as the store keeps them ("12,0,255,...") and back.
QString cellsText(const Cells &cells);
std::optional<Cells> cellsFromText(const QString &text);

} // namespace history
