#pragma once
// Standard output as kestrilon-cli writes its results there: every write is flushed and checked,
// so a full disk or a reader that has gone is an error the program reports, not a result lost in
// silence.
#include <QByteArray>
#include <QString>

namespace cli {

// Once, first thing in main: a standard stream that is closed gets a stand-in, so no file the
// program opens takes its place; and SIGPIPE is ignored, so a closed pipe is a write error
// (EPIPE) to report rather than a silent death.
void prepareStandardStreams();

// Writes the bytes and flushes them. False when they did not all reach standard output; the first
// time, "kestrilon-cli: cannot write to standard output: <reason>" goes to standard error, and
// nothing more is written after it.
bool writeOut(const QByteArray &bytes);
// The text in the local 8-bit encoding, as writeOut.
bool printOut(const QString &text);
// Whether a write to standard output has failed: the command's exit status is then FileProblem.
bool outputFailed();

} // namespace cli
