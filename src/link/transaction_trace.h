#pragma once
// A plain-text record of the board link, one line per transaction, written as it happens so
// that a fitter can send it with a fault report even after a crash or a hang.
#include <QFile>
#include <QString>
#include <cstdint>
#include <optional>

class BoardSession;

// The command's name as the code spells it ("CmdReadEE"), or "Cmd0x.." for one the tool
// does not know.
QString commandName(std::uint8_t cmd);

// One line: "HH:mm:ss.zzz CmdReadEE arg=0x10 reply=0x2A", or "... time-out" in place of the
// reply.
QString traceLine(const QString &timeOfDay, std::uint8_t cmd, std::uint8_t arg,
                  std::optional<std::uint8_t> reply);

class TransactionTrace {
public:
    // Creates the file, which must not exist yet (nor a link of its name); false with the
    // reason when it cannot.
    bool open(const QString &fileName, QString *error);
    // Writes the line for one transaction with the link clock's time, and flushes it.
    void record(std::uint8_t cmd, std::uint8_t arg, std::optional<std::uint8_t> reply);
    // Makes the session report every transaction to this trace, which must outlive it.
    void watch(BoardSession &session);

private:
    QFile m_file;
};
