// kestrilon-pdf FILE: the report lines on standard input (UTF-8, one a line) printed into the PDF
// file FILE, as the window prints its report. kestrilon-cli runs it for `report --pdf`, so that
// the command line itself needs Qt Core only. It needs fonts but no display.
#include "files_ui/report_print.h"

#include <QFile>
#include <QGuiApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2 || arguments[1].isEmpty()) {
        std::fputs("Usage: kestrilon-pdf FILE < LINES\n", stderr);
        return 2;
    }
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly)) {
        std::fputs("kestrilon-pdf: cannot read standard input\n", stderr);
        return 4;
    }
    QStringList lines = QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'));
    // The text ends with a line break; it is no empty line of the report.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    const QString failure = report::print(lines, arguments[1]);
    if (!failure.isEmpty()) {
        std::fputs(qPrintable(failure + QLatin1Char('\n')), stderr);
        return 4;
    }
    return 0;
}
