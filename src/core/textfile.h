#pragma once
// Plain-text files of the tool: Windows-1252, one item per line; the settings files by bare name
// in the working directory, parameter files by path. A failing open, read or write throws
// FileError with the system's text.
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
// Largest file the tool reads. Its own files are a few kilobytes; anything bigger is not one.
constexpr qint64 MaxFileSize = 1024 * 1024;

// The five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) decode to the
// control characters of the same number and encode back to themselves, so a line that is read
// and written again keeps every byte.
QString decode1252(const QByteArray &bytes);
QByteArray encode1252(const QString &text);   // other characters outside the code page become '?'

// Every line of the file, without line ends (CR LF or LF), cut to maxLineLength (0: whole
// lines, for a reader that checks every character). Only a regular file (or a link to one) of
// at most MaxFileSize bytes is read; a pipe, a device, a folder or a larger file is a FileError.
QStringList readLines(const QString &fileName, int maxLineLength = MaxLineLength);
// Only the first line; an empty file gives an empty line.
QString readFirstLine(const QString &fileName);
// The first line, cut to MaxLineLength, from the first few hundred bytes only: for a glance at
// any file a user points at, however large. A pipe, a device or a folder is a FileError.
QString readLeadingLine(const QString &fileName);

// Replacing a file of ours, the one way every save does it. Only an ordinary file is replaced
// (through a link to one, which stays a link): a folder, a device, a pipe or a link to one of
// them is a FileError, and so is a write-protected file. The bytes go to a new hidden file beside
// the target named after it (".NAME.kes-tmp"), which takes the target's owner and mode and is
// renamed over it, so a crash, a kill or a full disk never leaves the old file empty or
// half-written; the next replacement of that target removes such a file a killed one left. When
// the folder does not let us create the temporary file, the file is rewritten in place instead
// if the caller allows it (a settings file); a file that must be whole or untouched refuses.
enum class InPlaceRewrite { Allowed, Refused };
void replaceFile(const QString &fileName, const QByteArray &bytes,
                 InPlaceRewrite inPlace = InPlaceRewrite::Refused);
// The same for a file that goes on growing after its first bytes (a recording): the new file's
// descriptor, open for writing at its end, which the caller closes.
int replaceFileKeepingOpen(const QString &fileName, const QByteArray &bytes);
// The checks of a replacement alone, before any work is done for it: a FileError when what has
// the name may not be replaced; false when nothing has it.
bool checkReplaceable(const QString &fileName);

// The lines (CR LF ends) as the file's new contents, by replaceFile.
void writeLinesAtomically(const QString &fileName, const QStringList &lines,
                          InPlaceRewrite inPlace = InPlaceRewrite::Allowed);

// Writes all of bytes to the descriptor at its offset, over short writes and interruptions; false
// with errno set when it fails (ENOSPC when the disk takes nothing more).
bool writeAll(int fd, const QByteArray &bytes);
// The system's words for errno as a fitter meets them at a file, in the fitter's language.
QString errnoText(int err);

} // namespace textfile
