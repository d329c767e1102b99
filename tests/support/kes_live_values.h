#pragma once
// The controls that show what the live ticks read, by name: the "Monitor" page's and the
// "Calibration" page's monitor. Off line they are shown stale.
#include "widgets/stale_look.h"

#include <QString>
#include <QWidget>

#include <string>
#include <vector>

namespace kestest {

inline const std::vector<const char *> LiveValueNames = {
    // "Monitor": the lamps, the needle and the bars with their texts.
    "FuelPanel", "StatusPanel", "RPMMonitor", "RPMPanel", "CUTOFFPanel", "StepMoveIndicator",
    "StepMPanel", "TPSIndicator", "TPS_Volts_Panel", "TPS_Status_Panel", "LambdaIndicator",
    "Lam_Label_Vol", "LambdaStatusLabel", "LambdaFIndicator", "LamF_Label_Vol",
    "LambdaFStatusLabel", "VaporizerIndicator", "VaporizerLabelTemp", "HeatingGauge",
    "HeatingLabelSec",
    // "Calibration": its monitor, the tester's LED and the switch lamp.
    "InfoRPM", "InfoRPMEdit", "InfoLambdaIndicator", "InfoLambdaLabel", "InfoTPSIndicator",
    "InfoTPSLabel", "InfoStepIndicator", "InfoStep", "DES_Led", "DES_Comm"};

// Controls beside them that are never stale: the link's own state, the board's version, the
// captions, the tester's button.
inline const std::vector<const char *> NeverStaleNames = {
    "ConnectionPanel", "VersionPanel", "ConnectionLabel", "FuelLabel", "LambdaLabel",
    "HeatingLabel", "InfoLambdaEdit", "DES_Pulsante", "TesterPanel"};

// The names of those that are (stale) or are not (!stale) shown stale; names not found are
// listed too, as "missing NAME".
inline std::vector<std::string> namesWhere(const QWidget &root,
                                           const std::vector<const char *> &names, bool stale)
{
    std::vector<std::string> out;
    for (const char *name : names) {
        const auto *w = root.findChild<QWidget *>(QString::fromLatin1(name));
        if (!w)
            out.push_back(std::string("missing ") + name);
        else if (isStale(w) == stale)
            out.push_back(name);
    }
    return out;
}

} // namespace kestest
