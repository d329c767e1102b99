// Kestrilon: the PC service tool for the gas-conversion engine control board.
#include "app/kestrilon_app.h"
#include "app/start_options.h"
#include "core/local_time.h"
#include "shell/app_identity.h"

#include <QApplication>
#include <QCoreApplication>
#include <QProcessEnvironment>
#include <QStringList>

#include <cstdio>
#include <variant>

namespace {

int refuse(const UsageError &error)
{
    std::fputs(qPrintable(error.message + '\n'), stderr);
    return error.status;
}

} // namespace

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();

    // --list-ports, --help and --version answer without the window system, so also where no
    // display is. Anything else goes through QApplication, which takes Qt's own options
    // (-platform ...) out of the command line; --help-all lists them.
    if (wantsPortList(arguments)) {
        QCoreApplication app(argc, argv);
        const auto parsed = parseOptions(arguments, environment);
        if (const auto *error = std::get_if<UsageError>(&parsed))
            return refuse(*error);
        return listPorts(std::get<StartOptions>(parsed));
    }
    pinLocalTimeZone();
    setApplicationIdentity();
    const auto early = parseOptions(arguments, environment);
    if (const auto *asked = std::get_if<StartOptions>(&early)) {
        if (asked->answer == StartOptions::Answer::Help
            || asked->answer == StartOptions::Answer::Version) {
            QCoreApplication info(argc, argv);
            return answerHelp(info);
        }
    }

    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral(KES_APP_ID));
    const auto parsed = parseOptions(QCoreApplication::arguments(), environment);
    if (const auto *error = std::get_if<UsageError>(&parsed))
        return refuse(*error);
    const StartOptions &options = std::get<StartOptions>(parsed);
    if (options.answer != StartOptions::Answer::Run)
        return answerHelp(app);
    KestrilonApp kestrilon(options);
    return kestrilon.exec();
}
