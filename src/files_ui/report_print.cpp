/*
 * Draws text lines one below another through a QPainter on a QPrinter, whose target depends on
 * whether pdfFile is empty. A failure at any stage ends the job at once and comes back as a
 * translated message.
 */
#include "files_ui/report_print.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <memory>

namespace report {

namespace {

QString noPrinterText()
{
    return QCoreApplication::translate(
        "ReportPrint",
        "No printer is set up on this computer, so the report was not printed.\n"
        "Set up a printer, or start the program with --print-to-pdf FILE (or with the environment "
        "variable KESTRILON_PRINT_PDF=FILE) to print the report into a PDF file.");
}

QString openFailure(const QString &pdfFile, const QString &printerName)
{
    // printerName stays empty for a PDF, so the file name decides which message fits.
    if (!pdfFile.isEmpty())
        return QCoreApplication::translate(
                   "ReportPrint", "%1\nThe PDF file cannot be written, so the report was not "
                                  "printed.")
            .arg(pdfFile);
    return QCoreApplication::translate("ReportPrint",
                                       "The printer %1 cannot be used, so the report was not "
                                       "printed.")
        .arg(printerName);
}

} // namespace

QString print(const QStringList &lines, const QString &pdfFile)
{
    std::unique_ptr<QPrinter> printer;
    QString printerName;
    if (pdfFile.isEmpty()) {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull())
            return noPrinterText();
        printerName = info.printerName();
        printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    } else {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdfFile);
    }

    // Declared after the printer so that it is destroyed first: a painter must not outlive the
    // device it paints on.
    QPainter painter;
    if (!painter.begin(printer.get()))
        return openFailure(pdfFile, printerName);
    // The painter's origin is the top left of the printable area.
    const int pageHeight = printer->pageLayout().paintRectPixels(printer->resolution()).height();
    // Taken from the active painter, so the sizes are in the printer's pixels and not the
    // screen's.
    const QFontMetrics metrics = painter.fontMetrics();
    const int step = metrics.lineSpacing();
    int top = 0;
    for (const QString &line : lines) {
        // With a page height of 1000 and a step of 300, lines start at 0, 300 and 600; the fourth
        // would end at 1200 and moves to a new page. The top > 0 test avoids a blank first page
        // when a single line is taller than the page.
        if (top > 0 && top + step > pageHeight) {
            if (!printer->newPage()) {
                painter.end();
                return openFailure(pdfFile, printerName);
            }
            top = 0;
        }
        // drawText() places the baseline, so the ascent is added to keep the first line's top
        // inside the page.
        painter.drawText(0, top + metrics.ascent(), line);
        top += step;
    }
    if (!painter.end() || printer->printerState() == QPrinter::Error)
        return openFailure(pdfFile, printerName);
    return QString();
}

} // namespace report
