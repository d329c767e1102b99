/*
 * Tests the link before the reload flag, so off line wins even while a reload is pending.
 */
#include "core/editor_write_guard.h"

GuardAction EditorWriteGuard(bool reloadPending, bool linkOnLine)
{
    if (!linkOnLine)
        return GuardAction::ReportOffline;
    return reloadPending ? GuardAction::Ignore : GuardAction::Write;
}
