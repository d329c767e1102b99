/*
 * Starts new jobs and converts plates and cell blocks to and from text. cellsFromText() takes back
 * what cellsText() writes and rejects a malformed text whole, so no partly filled block is
 * returned.
 */
#include "history/job.h"

#include <QSysInfo>
#include <QStringList>
#include <QUuid>

namespace history {

Job Job::begin(const QString &origin)
{
    Job job;
    job.uid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    job.start = QDateTime::currentDateTime();
    job.origin = origin;
    job.pc = QSysInfo::machineHostName();
    return job;
}

QString normalPlate(const QString &plate)
{
    QString out;
    for (const QChar c : plate)
        if (!c.isSpace() && c != QLatin1Char('-'))
            out += c.toUpper();
    return out;
}

QString cellsText(const Cells &cells)
{
    QStringList parts;
    for (const std::uint8_t v : cells)
        parts << QString::number(v);
    return parts.join(QLatin1Char(','));
}

std::optional<Cells> cellsFromText(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    // split() keeps empty parts, so a gap as in "12,,255" still counts here and is refused by
    // toInt() below.
    if (parts.size() != Cell::BlockSize)
        return std::nullopt;
    Cells cells{};
    for (int i = 0; i < Cell::BlockSize; ++i) {
        bool ok = false;
        const int v = parts[i].toInt(&ok);
        // Checked before the narrowing cast, which would turn 256 into 0.
        if (!ok || v < 0 || v > 255)
            return std::nullopt;
        cells[std::size_t(i)] = std::uint8_t(v);
    }
    return cells;
}

} // namespace history
