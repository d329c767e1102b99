#pragma once
// A pseudo-terminal for a test to use as a serial port: it opens the slave by its path and
// plays the far end on the master.
#include <QString>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace kestest {

// The master's descriptor, or -1 with the slave path empty when no pseudo-terminal could be had.
inline int openPtyMaster(QString *slavePath)
{
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master >= 0 && ::grantpt(master) == 0 && ::unlockpt(master) == 0) {
        *slavePath = QString::fromLocal8Bit(::ptsname(master));
        return master;
    }
    if (master >= 0)
        ::close(master);
    slavePath->clear();
    return -1;
}

} // namespace kestest
