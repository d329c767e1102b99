#pragma once
// Which device a serial port number opens. Each owner of a port hands its component the rule it
// wants, so one window, one command line or one test never sees another's mapping.
#include <QMap>
#include <QString>
#include <functional>
#include <optional>

using PortResolver = std::function<QString(int port)>;

// Port numbers run 1..255 (the component holds one in a byte), as both command lines take them.
constexpr int FirstPortNumber = 1;
constexpr int LastPortNumber = 255;

// The number in text ("7"), or nothing when it is not a whole number in 1..255.
std::optional<int> parsePortNumber(const QString &text);

// The paths given for some port numbers (kestrilon --com N=PATH); any other number opens
// KESTRILON_COM<N> when that is set, else /dev/ttyS<N-1>. Empty, it is the rule of a port
// nobody mapped.
class PortMap {
public:
    void set(int port, const QString &path) { m_paths.insert(port, path); }
    QString devicePath(int port) const;
    // A copy of the map as it is now: later changes to this one are not seen.
    PortResolver resolver() const;

private:
    QMap<int, QString> m_paths;
};

// Every port number opens path: for an owner that names the device itself.
PortResolver onePath(const QString &path);
