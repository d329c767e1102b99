#pragma once
// kestrilon --screenshot DIR: pictures of the running window's pages, its chart and its dialogs,
// for the manual, taken after a delay that lets the window fill with live values.
#include <QString>

class TMain;

constexpr int DefaultScreenshotDelayMs = 4000;

// After delayMs: the chart window, service mode on, then each page in turn saved as
// DIR/page-<n>-<name>.png, then the dialogs, then the history window and a job sheet; the offer
// of an earlier vehicle and the job dialog are saved and answered whenever the connect brings
// them. The program ends (status 0, or 1 when a picture could not be written) when the last one
// is written.
void takeScreenshots(TMain *main, const QString &dir, int delayMs);
