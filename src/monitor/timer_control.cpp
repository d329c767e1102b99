// The 300 ms heartbeat of the live display.
#include "link/board_link.h"
#include "shell/kes_main.h"
#include "widgets/colors.h"
#include "widgets/panel.h"

#include <QTimer>

namespace {
constexpr int OnLineLine = 22;
constexpr int OffLineLine = 23;
constexpr int FullHeight = 32;
// Used while the version panel has a caption, 16 against the full 32.
constexpr int HalfHeight = 16;
constexpr std::uint8_t KeepAliveCell = 0xB2;
} // namespace

// Each block tests State.LinkOnLine afresh, so a drop during the full read or the keep-alive read
// reaches the off-line block in this same tick.
void TMain::TimerControlTimer()
{
    if (State.ReloadPending && State.LinkOnLine)
        InitParameter();

    if (State.LinkOnLine && State.MonitorPageActive) {
        Mon.ConnectionPanel->setColor(Bgr::Lime);
        Mon.ConnectionPanel->setCaption(line(OnLineLine));
        const int height = Mon.VersionPanel->Caption().isEmpty() ? FullHeight : HalfHeight;
        Mon.ConnectionPanel->resize(Mon.ConnectionPanel->width(), height);
        repaint();
    }

    if (State.LinkOnLine && !State.MonitorPageActive) {
        // Only the exchange matters here; the byte read is thrown away.
        std::uint8_t unused = 0;
        ReadSyncData(CmdReadRAM, KeepAliveCell, unused);
    }

    if (!State.LinkOnLine) {
        Mon.ConnectionPanel->setColor(Bgr::Red);
        Mon.ConnectionPanel->resize(Mon.ConnectionPanel->width(), FullHeight);
        Mon.ConnectionPanel->setCaption(line(OffLineLine));
        // No further tick comes until the timer is started again.
        TimerControl->stop();
    }
}
