#pragma once
// Local time without a file lookup per conversion. With TZ unset, the C library checks
// /etc/localtime again on every conversion to local time (a stat each time); a window that labels
// its time axes and stamps every sample makes hundreds of them a second. Naming that same file in
// TZ gives the same zone, read once. A change of the machine's zone is then seen at the next start.
void pinLocalTimeZone();
