#pragma once
// The working copies of the board cells that the editors, the live display and the calibrations
// work from between reads: what the board image last knew of each cell, whichever transaction
// told it (a read of the pages, a block read, a procedure's own read, a write). They keep no
// record of their own, so none can fall behind the board's: a read that got no reply leaves the
// image, and so the copy, at the last value known.
#include <cstdint>

class BoardImage;

class WorkingCopies {
public:
    explicit WorkingCopies(const BoardImage &image) : m_image(image) {}

    std::uint8_t OptionFlagsCopy() const;
    // Engine speeds in units of 100 rpm.
    std::uint8_t SwitchThreshold() const;
    std::uint8_t LimiterThreshold() const;
    std::uint8_t RestoreThreshold() const;
    // A raw probe byte.
    std::uint8_t TempThreshold() const;
    std::uint8_t LambdaThreshold() const;
    std::uint8_t TPSThreshold() const;
    std::uint8_t TPSHysteresis() const;
    std::uint8_t ConfigFlags() const;
    // Bits of ConfigFlags.
    bool TPSPresent() const;
    bool TPSDecreasing() const;
    bool LambdaInverted() const;

private:
    std::uint8_t cell(std::uint8_t address) const;

    const BoardImage &m_image;
};
