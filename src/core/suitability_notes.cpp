/*
 * Grades a step count against inclusive limits: through cngNote, 69 is too low, 70 and 110 both
 * fit, 111 is too high.
 */
#include "core/suitability_notes.h"

namespace {

SuitabilityNote note(int steps, int low, int high)
{
    if (steps < low)
        return {TextLine::NoteTooLow, NoteColor::Red};
    if (steps > high)
        return {TextLine::NoteTooHigh, NoteColor::Red};
    return {TextLine::NoteFit, NoteColor::Lime};
}

} // namespace

SuitabilityNote cngNote(int steps)
{
    return note(steps, 70, 110);
}

SuitabilityNote lpgNote(int steps)
{
    return note(steps, 55, 95);
}
