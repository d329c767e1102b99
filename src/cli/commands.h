#pragma once
// The commands of kestrilon-cli: each one's name, how --help shows it, what it takes on the
// command line and the function that does it.
#include "cli/cli_options.h"

#include <QStringList>
#include <span>

namespace cli {

struct Command {
    // What the command takes after its name besides options.
    // JobNumber: one job of the service history, by the number `history` lists.
    enum class Files { None, One, OneUnlessAgainstDefaults, JobNumber };

    const char *name;
    const char *usage;      // the synopsis --help lists
    const char *summary;    // one or more lines
    QStringList options;    // the options it takes besides --port, --com and --wait
    bool board;             // needs the board (and then takes --port, --com and --wait)
    Files files;
    int (*run)(const Options &options);   // the exit status
};

std::span<const Command> commands();
const Command *findCommand(const QString &name);

// Runs the command options names; the exit status.
int run(const Options &options);

} // namespace cli
