#pragma once
// Plain words for a serial port that would not open, and the serial devices this PC has. A
// fitter reads them under the "port not opened" report, so each names the next thing to do.
#include "link/port_resolver.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

namespace serialdiag {

// A process with an open descriptor on a device.
struct Holder {
    int pid = 0;
    QString name;   // from /proc/<pid>/comm
};

// Every process (this one included) that has the device open. Processes of other users are
// only seen with the rights to look into their /proc entries.
QList<Holder> holdersOf(const QString &path);

// A serial device present: its /dev name and its stable /dev/serial/by-id names, if any.
struct Device {
    QString path;
    QStringList byId;
};
// devFolder is /dev but for a test, which lays out a folder of its own.
QList<Device> serialDevices(const QString &devFolder = QStringLiteral("/dev"));

// A device path as a fitter reads it: where a by-id link leads, the device's stable names, or
// that it is not present.
QString describePort(const QString &path, const QString &devFolder = QStringLiteral("/dev"));

// The listing of --list-ports: "COM<n>  <describePort>" per entry, then every serial device
// present with its stable names.
QString portListing(const QList<std::pair<int, QString>> &ports,
                    const QString &devFolder = QStringLiteral("/dev"));
// portListing of COM1..COM4 with the devices the resolver gives them.
QString comPortListing(const PortResolver &resolver);

// One line on why `path` could not be opened, from the errno of the failed open; empty when
// err is 0 (nothing is known).
QString explainOpenFailure(const QString &path, int err);

} // namespace serialdiag
