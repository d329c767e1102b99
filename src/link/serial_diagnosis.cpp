/*
 * Explains why a serial port would not open and lists the serial devices present, by reading /dev,
 * /sys and /proc afresh on each call; no state is kept. explainOpenFailure picks a text by errno:
 * a missing device leads to the list from serialDevices, a refused one to its group and mode, a
 * busy one to holdersOf, which searches the descriptors of running processes. The listings go
 * through describePort, which matches a resolved path against that same device list. Probes that
 * fail lead to shorter or vaguer text, not to an error.
 */
#include "link/serial_diagnosis.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <grp.h>
#include <sys/stat.h>

namespace serialdiag {

namespace {

// The reasons reach the window's error report in the fitter's language; kestrilon-cli and
// --list-ports load no translation and keep them in English. lupdate files the tr() calls of
// this namespace under its name, so the context is that name.
QString tr(const char *text)
{
    return QCoreApplication::translate("serialdiag", text);
}

QString readFirstLine(const QString &path)
{
    // An unreadable file and an empty first line give the same empty string. For the UART type
    // that means the port stays listed, and for a process that ended meanwhile its name is blank.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLocal8Bit(f.readLine()).trimmed();
}

// "ttyUSB10" after "ttyUSB9": by the name's letters, then by its number.
bool deviceOrder(const QString &a, const QString &b)
{
    // The digits at the end become a number: /dev/ttyUSB10 splits into ("/dev/ttyUSB", 10) and
    // sorts after 9, where plain text order would put it first. A name without digits gets 0.
    auto split = [](const QString &s) {
        int i = int(s.size());
        while (i > 0 && s.at(i - 1).isDigit())
            --i;
        return std::pair{s.left(i), s.mid(i).toLongLong()};
    };
    return split(a) < split(b);
}

// A built-in UART placeholder the kernel creates whether or not there is hardware behind it.
bool isEmptyUartSlot(const QString &devPath)
{
    const QString name = QFileInfo(devPath).fileName();
    if (!name.startsWith(QLatin1String("ttyS")))
        return false;
    const QString type = readFirstLine(QStringLiteral("/sys/class/tty/") + name + QStringLiteral("/type"));
    return type == QLatin1String("0");
}

QString groupName(gid_t gid)
{
    // getgrgid answers from storage that the next lookup may overwrite, so the name is copied at
    // once. A group with no entry is shown by its number.
    if (const group *g = ::getgrgid(gid))
        return QString::fromLocal8Bit(g->gr_name);
    return QString::number(gid);
}

QString missingText(const QString &path)
{
    const QList<Device> devices = serialDevices();
    QString text = tr("%1 does not exist (is the adapter plugged in?).").arg(path);
    if (devices.isEmpty())
        return text + QLatin1Char(' ') + tr("No serial device is present on this computer.");
    QStringList names;
    for (const Device &d : devices) {
        QString one = d.path;
        if (!d.byId.isEmpty())
            one += QStringLiteral(" (") + d.byId.join(QStringLiteral(", ")) + QLatin1Char(')');
        names << one;
    }
    return text + QLatin1Char(' ')
           + tr("Serial devices present: %1.").arg(names.join(QStringLiteral("; ")));
}

QString permissionText(const QString &path)
{
    struct stat st {};
    const QByteArray name = path.toLocal8Bit();
    // Reading the owner and mode needs no permission on the device itself, so this normally works
    // even after a refused open.
    if (::stat(name.constData(), &st) != 0)
        return tr("Permission denied on %1.").arg(path);
    const QString group = groupName(st.st_gid);
    // 060 is the group's read and write bits, and both are needed: 0660 passes, 0640 leaves 040
    // and does not. Joining is also not advised for group 0, which is root's.
    if (st.st_gid == 0 || (st.st_mode & 060) != 060)
        return tr("Permission denied on %1: its group (%2) may not use it either; ask the "
                  "administrator to give your user read and write access to it.")
            .arg(path, group);
    return tr("Permission denied on %1: it belongs to the group %2. Join it with \"sudo usermod "
              "-aG %2 $USER\", then log out and in again.")
        .arg(path, group);
}

// The daemons known to take a new USB-serial adapter for themselves, and what to do about them.
QString grabberAdvice(const QString &name)
{
    // The texts start with a space because callers append them straight to a sentence. The empty
    // result for other names doubles as the test for a known grabber.
    if (name == QLatin1String("ModemManager"))
        return QLatin1Char(' ')
               + tr("ModemManager takes new adapters for modems: stop it with \"sudo systemctl "
                    "stop ModemManager\", or remove it if this computer has no modem.");
    if (name == QLatin1String("brltty"))
        return QLatin1Char(' ')
               + tr("brltty (for braille displays) takes USB-serial adapters: remove it with "
                    "\"sudo apt remove brltty\" if no braille display is used.");
    return QString();
}

// Known grabbers that run, by name: their descriptors are hidden from other users, their
// names are not.
QStringList runningGrabbers()
{
    QStringList found;
    const QDir proc(QStringLiteral("/proc"));
    for (const QString &pidName : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isPid = false;
        pidName.toInt(&isPid);
        if (!isPid)
            continue;
        const QString name = readFirstLine(QStringLiteral("/proc/") + pidName + QStringLiteral("/comm"));
        // Several processes of one name are reported once.
        if (!grabberAdvice(name).isEmpty() && !found.contains(name))
            found << name;
    }
    found.sort();
    return found;
}

QString busyText(const QString &path)
{
    const QList<Holder> holders = holdersOf(path);
    // No holder found does not mean the port is free: it may belong to another user's process.
    // Running grabbers are then named only as suspects.
    if (holders.isEmpty()) {
        QString text = tr("%1 is in use by another program (see \"sudo fuser -v %1\").").arg(path);
        for (const QString &name : runningGrabbers())
            text += QLatin1Char(' ') + tr("%1 is running and may hold it.").arg(name)
                    + grabberAdvice(name);
        return text;
    }
    QStringList who;
    QString advice;
    for (const Holder &h : holders) {
        who << tr("%1 (process %2)").arg(h.name).arg(h.pid);
        if (!grabberAdvice(h.name).isEmpty())
            advice = grabberAdvice(h.name);
    }
    return tr("%1 is in use by %2.").arg(path, who.join(QStringLiteral(", "))) + advice;
}

} // namespace

QList<Holder> holdersOf(const QString &path)
{
    QList<Holder> result;
    struct stat dev {};
    // Only a device node has a device number to compare, so a path that is missing or not a
    // character device has no holders.
    if (::stat(path.toLocal8Bit().constData(), &dev) != 0 || !S_ISCHR(dev.st_mode))
        return result;
    const QDir proc(QStringLiteral("/proc"));
    for (const QString &pidName : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isPid = false;
        const int pid = pidName.toInt(&isPid);
        if (!isPid)
            continue;
        const QString fdDir = QStringLiteral("/proc/") + pidName + QStringLiteral("/fd");
        // QDir::System is needed because links to devices, sockets and pipes are not plain files.
        // A folder that may not be read gives an empty list, and the process is passed over.
        const QStringList fds = QDir(fdDir).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        for (const QString &fd : fds) {
            // The link's target, followed: the same character device however it was named.
            struct stat st {};
            if (::stat((fdDir + QLatin1Char('/') + fd).toLocal8Bit().constData(), &st) != 0)
                continue;
            if (S_ISCHR(st.st_mode) && st.st_rdev == dev.st_rdev) {
                result.append({pid, readFirstLine(QStringLiteral("/proc/") + pidName + QStringLiteral("/comm"))});
                // One match is enough; a process with the device open twice is listed once.
                break;
            }
        }
    }
    return result;
}

QList<Device> serialDevices(const QString &devFolder)
{
    QList<Device> result;
    QStringList paths;
    const QDir dev(devFolder);
    // Without QDir::System the character devices would be left out of the list.
    for (const QString &name : dev.entryList({QStringLiteral("ttyS*"), QStringLiteral("ttyUSB*"),
                                              QStringLiteral("ttyACM*")},
                                             QDir::System | QDir::AllEntries)) {
        const QString p = dev.filePath(name);
        if (!isEmptyUartSlot(p))
            paths << p;
    }
    // Stable names, and devices known only by them (other drivers).
    QMap<QString, QStringList> byId;
    const QDir ids(dev.filePath(QStringLiteral("serial/by-id")));
    for (const QString &name : ids.entryList(QDir::System | QDir::AllEntries | QDir::NoDotAndDotDot)) {
        const QString link = ids.filePath(name);
        // A link left dangling resolves to an empty path and is skipped. Targets are fully
        // resolved while paths are built from devFolder, so devFolder must itself be free of
        // symbolic links for the two to match.
        const QString target = QFileInfo(link).canonicalFilePath();
        if (target.isEmpty())
            continue;
        byId[target] << link;
        if (!paths.contains(target))
            paths << target;
    }
    std::sort(paths.begin(), paths.end(), deviceOrder);
    for (const QString &p : paths) {
        QStringList names = byId.value(p);
        names.sort();
        result.append({p, names});
    }
    return result;
}

QString describePort(const QString &path, const QString &devFolder)
{
    const QFileInfo info(path);
    const QString target = info.canonicalFilePath();
    // Both checks follow links, so a by-id name whose adapter is unplugged counts as not present.
    if (!info.exists() || target.isEmpty())
        return tr("%1 (not present)").arg(path);
    QString text = path;
    if (target != path)
        text += QStringLiteral(" = ") + target;
    for (const Device &d : serialDevices(devFolder)) {
        if (d.path != target)
            continue;
        QStringList others = d.byId;
        // The name asked for already opens the text, so only the device's further names go in
        // brackets.
        others.removeAll(path);
        if (!others.isEmpty())
            text += QStringLiteral(" (") + others.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    return text;
}

QString comPortListing(const PortResolver &resolver)
{
    QList<std::pair<int, QString>> ports;
    for (int n = 1; n <= 4; ++n)
        ports.append({n, resolver(n)});
    return portListing(ports);
}

QString portListing(const QList<std::pair<int, QString>> &ports, const QString &devFolder)
{
    QString text;
    for (const auto &[n, path] : ports)
        text += QStringLiteral("COM%1  ").arg(n) + describePort(path, devFolder)
                + QLatin1Char('\n');
    const QList<Device> devices = serialDevices(devFolder);
    if (devices.isEmpty())
        return text + tr("No serial device is present.") + QLatin1Char('\n');
    text += tr("Serial devices present:") + QLatin1Char('\n');
    for (const Device &d : devices) {
        text += QStringLiteral("  ") + d.path;
        for (const QString &id : d.byId)
            text += QStringLiteral("  ") + id;
        text += QLatin1Char('\n');
    }
    return text;
}

QString explainOpenFailure(const QString &path, int err)
{
    switch (err) {
    case 0:
        return QString();
    case ENOENT:
    case ENODEV:
    case ENXIO:
        return missingText(path);
    case EACCES:
    case EPERM:
        return permissionText(path);
    // The kernel answers EBUSY for a port held with TIOCEXCL; a refused lock is EWOULDBLOCK, which
    // PosixSerialOs::open already turns into EBUSY.
    case EBUSY:
    case EWOULDBLOCK:
        return busyText(path);
    case ENOTTY:
        return tr("%1 is not a serial device.").arg(path);
    default:
        // The system's own words for the reason, as it gives them.
        return tr("Could not open %1: %2.").arg(path, QString::fromLocal8Bit(std::strerror(err)));
    }
}

} // namespace serialdiag
