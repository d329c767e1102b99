/*
 * Maps a band number to its four window cells and back, and lists the writes that store a preset.
 */
#include "core/regulation_band.h"

#include <algorithm>

namespace {

constexpr std::array<WindowCells, 3> BandPresets{{
    {5, 0, 15, 15},
    {15, 10, 30, 20},
    {25, 15, 45, 30},
}};

} // namespace

WindowCells regulationBandPreset(int band)
{
    return BandPresets[std::clamp(band, 0, 2)];
}

// The comparison covers all four cells, so a single changed one gives CustomBand, an index
// regulationBandWrites refuses because it equals the table size.
int regulationBandFor(const WindowCells &cells)
{
    for (int b = 0; b < int(BandPresets.size()); ++b)
        if (BandPresets[b] == cells)
            return b;
    return CustomBand;
}

std::optional<std::array<CellWrite, 4>> regulationBandWrites(int band)
{
    if (band < 0 || band >= int(BandPresets.size()))
        return std::nullopt;
    const WindowCells &w = BandPresets[band];
    return std::array<CellWrite, 4>{{
        {Cell::CloseMax, w.closeMax},
        {Cell::CloseMin, w.closeMin},
        {Cell::OpenMax, w.openMax},
        {Cell::OpenMin, w.openMin},
    }};
}
