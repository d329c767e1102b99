/*
 * Pure functions on flag bytes passed by value: the setters build on withBits and return a new
 * byte for the caller to store, while tpsTypeItem and optionItemFor turn a byte back into a radio
 * item.
 */
#include "core/bit_fields.h"

#include "core/board_addresses.h"
#include "core/lambda_probe.h"

quint8 withBits(quint8 value, quint8 mask, bool set)
{
    return set ? quint8(value | mask) : quint8(value & ~mask);
}

int tpsTypeItem(quint8 configFlags)
{
    // The direction bit alone counts for nothing: 0x02 gives 0, 0x06 gives 2.
    if (!(configFlags & Mask::TPSPresent))
        return 0;
    return (configFlags & Mask::TPSDecreasing) ? 2 : 1;
}

quint8 configFlagsForTPSType(quint8 configFlags, int item)
{
    switch (item) {
    case 0: return withBits(configFlags, Mask::TPSPresent | Mask::TPSDecreasing, false);
    // One bit is set and the other cleared, hence two calls: 0x46 becomes 0x44.
    case 1: return withBits(withBits(configFlags, Mask::TPSPresent, true), Mask::TPSDecreasing, false);
    case 2: return withBits(configFlags, Mask::TPSPresent | Mask::TPSDecreasing, true);
    default: return configFlags;
    }
}

quint8 configFlagsForProbeType(quint8 configFlags, int probeType)
{
    return withBits(configFlags, Mask::LambdaInverted, probeType == Probe::Inverted);
}

int optionSetItem(quint8 mask)
{
    return mask == Mask::SwitchOnDeceleration ? 1 : 0;
}

std::optional<quint8> optionFlagsForItem(quint8 optionFlagsCopy, quint8 mask, int item)
{
    if (item != 0 && item != 1)
        return std::nullopt;
    return withBits(optionFlagsCopy, mask, item == optionSetItem(mask));
}

int optionItemFor(quint8 optionFlags, quint8 mask)
{
    const int setItem = optionSetItem(mask);
    // Inverts optionFlagsForItem: for mask 0x02 a set bit gives 1, for 0x04 it gives 0.
    return (optionFlags & mask) ? setItem : 1 - setItem;
}
