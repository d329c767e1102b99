#pragma once
// The flag cells edited a bit at a time: ConfigFlags from the TPS and probe-type radios,
// OptionFlags from the option radios, every other bit kept.
#include <QtGlobal>
#include <optional>

quint8 withBits(quint8 value, quint8 mask, bool set);

// RadioTPS item from ConfigFlags: 0 none, 1 increasing, 2 decreasing.
int tpsTypeItem(quint8 configFlags);
// ConfigFlags after choosing RadioTPS item 0..2; another item leaves the byte as it was.
quint8 configFlagsForTPSType(quint8 configFlags, int item);
// ConfigFlags after choosing a probe type: only type 3 sets the inversion bit.
quint8 configFlagsForProbeType(quint8 configFlags, int probeType);

// The option radios set their bit for item 0, except RadioCommutazione, which sets it for item 1.
int optionSetItem(quint8 mask);
// OptionFlags after a click on item 0 or 1 of the radio of mask; empty with no item shown.
std::optional<quint8> optionFlagsForItem(quint8 optionFlagsCopy, quint8 mask, int item);
// The item a radio shows for the stored byte.
int optionItemFor(quint8 optionFlags, quint8 mask);
