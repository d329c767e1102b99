/*
 * Writes the board link's traffic to a text file, one line per transaction. watch() hooks record()
 * into the session as its observer; record() stamps each call with the link clock's time, has
 * traceLine() format it and appends the result. Until open() has succeeded, record() drops what it
 * is given, so watch() may be called before or after open().
 */
#include "link/transaction_trace.h"

#include "link/board_session.h"
#include "link/clock.h"

#include <QCoreApplication>
#include <QTime>

#include <sys/stat.h>

namespace {

QString hexByte(std::uint8_t value)
{
    // Only the digits go through toUpper(), so the prefix keeps its small x: 10 gives 0x0A, padded
    // to two digits.
    return QStringLiteral("0x") + QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

} // namespace

QString commandName(std::uint8_t cmd)
{
    switch (cmd) {
    case CmdSetAddress: return QStringLiteral("CmdSetAddress");
    case CmdWriteEE: return QStringLiteral("CmdWriteEE");
    case CmdReadEE: return QStringLiteral("CmdReadEE");
    case CmdWriteRAM: return QStringLiteral("CmdWriteRAM");
    case CmdReadRAM: return QStringLiteral("CmdReadRAM");
    case CmdStepMotor: return QStringLiteral("CmdStepMotor");
    case CmdReadTemp: return QStringLiteral("CmdReadTemp");
    case CmdReadLambda: return QStringLiteral("CmdReadLambda");
    case CmdReadTPS: return QStringLiteral("CmdReadTPS");
    default: return QStringLiteral("Cmd") + hexByte(cmd);
    }
}

QString traceLine(const QString &timeOfDay, std::uint8_t cmd, std::uint8_t arg,
                  std::optional<std::uint8_t> reply)
{
    // The optional is tested, not its byte, so a reply of 0 prints as reply=0x00 and not as a
    // time-out.
    const QString outcome =
        reply ? QStringLiteral("reply=") + hexByte(*reply) : QStringLiteral("time-out");
    return QStringLiteral("%1 %2 arg=%3 %4")
        .arg(timeOfDay, commandName(cmd), hexByte(arg), outcome);
}

bool TransactionTrace::open(const QString &fileName, QString *error)
{
    m_file.setFileName(fileName);
    // Only a new file: an earlier trace is what a fault report may need, and a link of that
    // name could point anywhere.
    if (m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return true;
    // error may be null when the caller wants no reason.
    if (error) {
        // lstat() looks at the link itself, so a link whose target is gone also counts as
        // existing.
        struct stat st {};
        *error = ::lstat(QFile::encodeName(fileName).constData(), &st) == 0
                     ? QCoreApplication::translate("TransactionTrace",
                                                   "it exists already and was left as it is")
                     : m_file.errorString();
    }
    return false;
}

void TransactionTrace::record(std::uint8_t cmd, std::uint8_t arg,
                              std::optional<std::uint8_t> reply)
{
    if (!m_file.isOpen())
        return;
    const QString time = appClock().timeOfDay().toString(QStringLiteral("HH:mm:ss.zzz"));
    m_file.write(traceLine(time, cmd, arg, reply).toLatin1() + '\n');
    m_file.flush();
}

void TransactionTrace::watch(BoardSession &session)
{
    session.setTransactionObserver(
        [this](std::uint8_t cmd, std::uint8_t arg, std::optional<std::uint8_t> reply) {
            record(cmd, arg, reply);
        });
}
