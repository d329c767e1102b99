#pragma once
// The test every parameter editor starts with: write only while no read is filling the editors
// and the link is up. Off line the user is told once per off-line period and nothing is
// written; while ReloadPending is set the change event is the tool's own and does nothing.
class BoardSession;
class Dictionary;
class WindowFrame;

bool editorMayWrite(BoardSession &board, const Dictionary &texts, WindowFrame &frame);
