#pragma once
// A wheel turn over a spin, a list or a bar that does not have the keyboard focus is the hand
// scrolling past it, not a choice. The controls under a root made with this take the wheel only
// while they have the focus, and a wheel turn never gives them the focus; a turn they leave goes
// on to their parents, as if they were not there.
class QWidget;

// Every spin box, combo box and slider or scroll bar under root (root too), except the scroll
// bars of a scroll area (a memo, a list): those scroll what they belong to. Taking it again, for
// controls added since, is harmless.
void takeWheelOnlyWithFocus(QWidget &root);
