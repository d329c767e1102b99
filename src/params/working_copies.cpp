/*
 * Answers for single board cells by looking each one up in the board image at the moment of the
 * call. The named getters fix the cell address, and the flag getters test one bit of the cell
 * ConfigFlags returns. Two calls in a row may therefore differ when a transaction updated the
 * image between them.
 */
#include "params/working_copies.h"

#include "core/board_addresses.h"
#include "link/board_image.h"

std::uint8_t WorkingCopies::cell(std::uint8_t address) const
{
    // Only the value is passed on, so a caller cannot tell from it whether the board ever gave
    // one.
    return m_image.cell(address).value;
}

std::uint8_t WorkingCopies::OptionFlagsCopy() const { return cell(Cell::OptionFlags); }
std::uint8_t WorkingCopies::SwitchThreshold() const { return cell(Cell::Soglia_Comm); }
std::uint8_t WorkingCopies::LimiterThreshold() const { return cell(Cell::Soglia_Lim); }
std::uint8_t WorkingCopies::RestoreThreshold() const { return cell(Cell::SogliaRestore); }
std::uint8_t WorkingCopies::TempThreshold() const { return cell(Cell::SogliaTemp); }
std::uint8_t WorkingCopies::LambdaThreshold() const { return cell(Cell::SogliaLambda); }
std::uint8_t WorkingCopies::TPSThreshold() const { return cell(Cell::Soglia_TPS); }
std::uint8_t WorkingCopies::TPSHysteresis() const { return cell(Cell::TPSHyst); }
std::uint8_t WorkingCopies::ConfigFlags() const { return cell(Cell::ConfigFlags); }

bool WorkingCopies::TPSPresent() const { return (ConfigFlags() & Mask::TPSPresent) != 0; }
bool WorkingCopies::TPSDecreasing() const { return (ConfigFlags() & Mask::TPSDecreasing) != 0; }
bool WorkingCopies::LambdaInverted() const { return (ConfigFlags() & Mask::LambdaInverted) != 0; }
