#pragma once
// The regulation band: the step motor's window cells and their three presets.
#include "core/board_addresses.h"

#include <QtGlobal>
#include <array>
#include <optional>

struct WindowCells {
    quint8 closeMax; // cell 2
    quint8 closeMin; // cell 7
    quint8 openMax;  // cell 3
    quint8 openMin;  // cell 8
    friend bool operator==(const WindowCells &, const WindowCells &) = default;
};

constexpr int CustomBand = 3;
WindowCells regulationBandPreset(int band); // band 0..2, clamped
int regulationBandFor(const WindowCells &cells);
// Cells 2, 7, 3, 8 in this order; empty for the custom item or no selection.
std::optional<std::array<CellWrite, 4>> regulationBandWrites(int band);
