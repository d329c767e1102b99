/*
 * Unpacks colours kept as 0xBBGGRR integers into QColor and names some of them, so that callers
 * can store and compare plain numbers.
 */
#pragma once
#include <QColor>
#include <cstdint>

// Colours of the board tool are written 0xBBGGRR.
inline QColor colorFromBGR(std::uint32_t bgr)
{
    // Red is the lowest byte: 0x0080FF gives red 255, green 128, blue 0.
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

namespace Bgr {
constexpr std::uint32_t Red = 0x0000FF;
constexpr std::uint32_t Lime = 0x00FF00;
constexpr std::uint32_t Blue = 0xFF0000;
constexpr std::uint32_t Aqua = 0xFFFF00;
constexpr std::uint32_t Teal = 0x808000;
constexpr std::uint32_t Green = 0x008000;
constexpr std::uint32_t Black = 0x000000;
constexpr std::uint32_t White = 0xFFFFFF;
constexpr std::uint32_t Gray = 0x808080;
constexpr std::uint32_t Silver = 0xC0C0C0;
constexpr std::uint32_t Orange = 0x0080FF;
} // namespace Bgr
