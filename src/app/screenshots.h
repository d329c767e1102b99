#pragma once
// kestrilon --screenshot DIR: pictures of the running window's pages, its chart and its dialogs,
// for the manual, taken after a delay that lets the window fill with live values.
#include <QString>

class DemoBoard;
class TChartForm;
class TMain;

constexpr int DefaultScreenshotDelayMs = 4000;

// After delayMs: the chart window, service mode on, then each page in turn saved as
// DIR/page-<n>-<name>.png, then the dialogs (with the demo board also the table of changes,
// after two changes made and one undone), then the history window and a job sheet; the offer of
// an earlier vehicle and the job dialog are saved and answered whenever the connect brings them.
// The program ends (status 0, or 1 when a picture could not be written) when the last one is
// written. With the demo board, and the gas calibration on offer, a gas calibration is also
// driven through the call to release the throttle and a summary that cannot be right.
void takeScreenshots(TMain *main, const QString &dir, int delayMs, DemoBoard *demo = nullptr);

// --open-recording with --screenshot: after delayMs the chart window, on its recording with the
// cursor over the last third of the view, saved as DIR/chart.png; the program then ends (status
// 0, or 1 when the picture could not be written).
void takeChartScreenshot(TChartForm *chart, const QString &dir, int delayMs);
