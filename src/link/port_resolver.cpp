/*
 * Reads port numbers from text and turns them into device paths through copyable rules that carry
 * their own data, so they outlive the map or string they came from.
 */
#include "link/port_resolver.h"

#include <QByteArray>

std::optional<int> parsePortNumber(const QString &text)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok || n < FirstPortNumber || n > LastPortNumber)
        return std::nullopt;
    return n;
}

QString PortMap::devicePath(int port) const
{
    const auto it = m_paths.constFind(port);
    // An entry with an empty path still wins; nothing falls back.
    if (it != m_paths.constEnd())
        return it.value();
    const QString fromEnv =
        qEnvironmentVariable(("KESTRILON_COM" + QByteArray::number(port)).constData());
    if (!fromEnv.isEmpty())
        return fromEnv;
    return QStringLiteral("/dev/ttyS") + QString::number(port - 1);
}

PortResolver PortMap::resolver() const
{
    return [map = *this](int port) { return map.devicePath(port); };
}

PortResolver onePath(const QString &path)
{
    return [path](int) { return path; };
}
