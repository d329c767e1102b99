#pragma once
// Ctrl+Z: the last change of this connection that the journal holds and that has not been undone
// is written back, with the same guard as every editor, and the page it belongs to is read again
// so the controls show what the board holds. Each undo goes one step further back.
#include "files_ui/files_context.h"

#include <QCoreApplication>
#include <QString>

#include <optional>
#include <vector>

class Journal;

// Which read shows a set of cells again: the switch page's refresh, the engine and reserved
// pages' refresh, or the full read for cells of both or of neither.
enum class PageRead { SwitchPage, EnginePages, Full };
PageRead pageReadFor(const std::vector<int> &cells);

class BoardUndo {
    Q_DECLARE_TR_FUNCTIONS(BoardUndo)

public:
    BoardUndo(const FilesContext &context, Journal &journal);

    // What an undo would undo now, as the journal names it ("load AUDI.VPE", "TimeHSpin"); none
    // when there is nothing to undo.
    std::optional<QString> nextSource() const;

    // Off line the editors' report is shown, while the window is being refilled a message says
    // so, and nothing is sent (the journal notes the cells as not sent). A step cut short by a
    // drop stays to be undone: the next undo writes its old values again.
    void Undo();

private:
    FilesContext m_c;
    Journal &m_journal;
};
