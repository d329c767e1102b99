/*
 * Points TZ at /etc/localtime unless TZ is already set or the file is missing, then has tzset()
 * apply it.
 */
#include "core/local_time.h"

#include <QFileInfo>
#include <QtGlobal>

#include <ctime>

void pinLocalTimeZone()
{
    if (qEnvironmentVariableIsSet("TZ") || !QFileInfo::exists(QStringLiteral("/etc/localtime")))
        return;
    qputenv("TZ", ":/etc/localtime");
    tzset();
}
