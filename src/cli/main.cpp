// kestrilon-cli: the parameter work of the service tool from a command line, with no display.
#include "cli/cli_options.h"
#include "cli/commands.h"
#include "cli/standard_output.h"
#include "core/local_time.h"

#include <QCoreApplication>
#include <QLocale>

#include <cstdio>
#include <variant>

int main(int argc, char *argv[])
{
    cli::prepareStandardStreams();
    // As the window does: every transaction reads the time of day, and without this each reading
    // looks at /etc/localtime again.
    pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kestrilon-cli"));
    // The command line speaks English, its numbers and dates too, whatever the machine's locale.
    QLocale::setDefault(QLocale::c());

    const std::variant<cli::Options, cli::UsageError> parsed =
        cli::parseOptions(QCoreApplication::arguments());
    if (const auto *error = std::get_if<cli::UsageError>(&parsed)) {
        std::fputs(qPrintable(QStringLiteral("kestrilon-cli: ") + error->message + '\n'), stderr);
        std::fputs("Try kestrilon-cli --help.\n", stderr);
        return cli::Usage;
    }
    const cli::Options &options = std::get<cli::Options>(parsed);
    if (options.help) {
        return cli::printOut(cli::helpText()) ? cli::Done : cli::FileProblem;
    }
    return cli::run(options);
}
