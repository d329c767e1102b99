#pragma once
// kestrilon-cli's command line: what was asked, or why it cannot be done as written.
#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

namespace cli {

enum Exit { Done = 0, Differs = 1, Usage = 2, NoAnswer = 3, FileProblem = 4, NoSuchJob = 5 };

struct Options {
    bool help = false;          // -h, --help: nothing else is looked at
    QString command;
    QStringList arguments;      // after the command: its file, if it takes one
    QString port;               // --port PATH
    std::optional<int> com;     // --com N, 1..255
    int waitMs = 10000;
    QString output;
    QString description;
    bool noVerify = false;
    bool againstDefaults = false;
    QString defaults = QStringLiteral("VUPE.DEF");
    QString pdf;
    bool csv = false;
    std::optional<double> durationS;
    QString comment;            // report --comment TEXT: the report's first line
    // The job a read, write or reset records in the service history, and the history's list.
    QString plate;
    QString vin;
    QString fitter;
    QString historyDb;          // --history-db FILE|postgresql://...; empty: the default file
    qint64 jobId = 0;           // job ID
    QString workshop;           // job --workshop TEXT: the job sheet's first line

    bool operator==(const Options &) const = default;
};

// Every mistake is one line for the user; the program then exits with Usage.
struct UsageError {
    QString message;
};

// arguments as the program got them, its own name first.
std::variant<Options, UsageError> parseOptions(const QStringList &arguments);

// The text of --help, the commands as the command table lists them.
QString helpText();

} // namespace cli
