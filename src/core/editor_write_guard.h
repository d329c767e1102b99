#pragma once
// Whether an editor's change event may write to the board.

enum class GuardAction { Write, ReportOffline, Ignore };
// Write only while no refresh is filling the editors and the link is up; off line the user is
// told (dictionary line 154, code 3); during a refresh the change event is the tool's own.
GuardAction EditorWriteGuard(bool reloadPending, bool linkOnLine);
