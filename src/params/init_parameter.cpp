// The full read of the board's parameters into the window.
#include "link/board_link.h"
#include "shell/kes_main.h"
#include "widgets/panel.h"

namespace {
constexpr std::uint8_t HardwareVersionCell = 0xB5;
}

void TMain::InitParameter()
{
    std::uint8_t version = 0;
    ReadSyncData(CmdReadRAM, HardwareVersionCell, version);
    Mon.VersionPanel->setCaption(version != 0 ? QStringLiteral("HDVER: %1").arg(version) : QString());

    State.ReloadPending = false;
    repaint();
}
