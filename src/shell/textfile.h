#pragma once
// Plain-text files of the tool: Windows-1252, one item per line, read by bare name in the
// working directory. A failing open, read or write throws FileError with the system's text.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <stdexcept>

class FileError : public std::runtime_error {
public:
    FileError(const QString &fileName, const QString &reason);
    QString fileName() const { return m_fileName; }
    QString text() const { return QString::fromStdString(what()); }

private:
    QString m_fileName;
};

namespace textfile {

// Longest line the tool takes; the rest of a longer line is dropped.
constexpr int MaxLineLength = 255;

QString decode1252(const QByteArray &bytes);
QByteArray encode1252(const QString &text);   // characters outside the code page become '?'

// Every line of the file, without line ends (CR LF or LF), cut to MaxLineLength.
QStringList readLines(const QString &fileName);
// Only the first line; an empty file gives an empty line.
QString readFirstLine(const QString &fileName);

// Writes the lines (CR LF ends) to a temporary file beside the target and renames it over the
// target, so a crash or a full disk never leaves the old file empty or half-written.
void writeLinesAtomically(const QString &fileName, const QStringList &lines);

} // namespace textfile
