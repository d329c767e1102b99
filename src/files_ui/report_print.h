#pragma once
// The report on paper or in a PDF file: the one part of the report that needs Qt GUI.
#include <QString>
#include <QStringList>

namespace report {

// Prints the lines top to bottom in the device's default font and margins, a new page when one
// is full. With pdfFile empty the system's default printer takes the job, otherwise the pages go
// to that PDF file. Returns an empty text on success, else what the user must be told.
QString print(const QStringList &lines, const QString &pdfFile);

} // namespace report
