#pragma once
// The six pages of the main window built on any notebook: the window's own, or a bare one that
// a test puts the procedures on. Building connects nothing and raises no change events; the
// owner connects the controls afterwards.
#include "link/port_resolver.h"
#include "pages/pages.h"

#include <QStringList>

class Dictionary;
class QTabWidget;
class QWidget;

// Page indices of the notebook.
namespace Page {
constexpr int Monitor = 0;
constexpr int Switch = 1;
constexpr int Engine = 2;
constexpr int Reserved = 3;
constexpr int Calibration = 4;
constexpr int Various = 5;
constexpr int Count = 6;
} // namespace Page

// The six empty pages, Page0 to Page5, with their design captions.
void addPages(QTabWidget &notebook);

// Every control of the six pages in its place, with its design caption and settings, on the
// pages addPages made; the notebook takes the window's font. The COM entries' tooltips name the
// device portDevice gives each port (the default rule when it is empty). The spins, lists and
// bars take the mouse wheel only while they have the keyboard focus.
void buildPages(Pages &pages, QTabWidget &notebook, PortResolver portDevice = {});

// A section of the dictionary on the controls under root: the lines that go straight into a
// control, the texts composed of a line and fixed words, and the run-time captions.
void applyPageTexts(QWidget &root, const QStringList &section, const Dictionary &texts);

// The RPM input options, cylinders and coils, in the dictionary's words.
void fillRPMOptionCombo(SwitchPage &page, const Dictionary &texts);

// The calibration page's bars show the same readings as the monitor's, so in its colours.
void copyIndicatorColours(Pages &pages);
