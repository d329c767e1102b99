#pragma once
// The parameter cells as the command line names and shows them: the parameter map's name where
// the cell has one, and the value in the form the window's editors show it.
#include <QString>
#include <cstdint>

namespace clitext {

// "Soglia_Comm" for a named cell, "Cell_24" for the others.
QString cellName(int cell);
// The value as shown, e.g. "2300 RPM" for Soglia_Comm 23; the raw number where the window
// shows no other form.
QString shownValue(int cell, std::uint8_t raw);

} // namespace clitext
