#pragma once
// What the parameter files, the report and the reset work with, and the start and the messages
// they share.
#include "files/block_transfer.h"
#include "files/vpe_format.h"

#include <QString>
#include <functional>
#include <optional>

class BoardSession;
class Dictionary;
class ParameterReads;
class WindowFrame;
struct Pages;

// The default cells from VUPE.DEF as read at start-up, and whether the file gave all 42 of them
// as numbers 0..255. Both live in the window's state and are filled after the procedures exist.
struct BoardDefaults {
    const CellBlock &table;
    const bool &complete;
};

struct FilesContext {
    BoardSession &board;
    Pages &pages;
    const Dictionary &texts;
    WindowFrame &frame;
    ParameterReads &reads;
    // The main window's caption, as the dictionary set it.
    std::function<QString()> mainCaption;
    BoardDefaults defaults;
    // Where the report is printed: empty for the default printer, else a PDF file.
    QString printToPdf;
    // Told of each file saved or loaded ("save", "load") and report printed ("report"), with
    // the file's name, for the job of the connection.
    std::function<void(const QString &kind, const QString &detail)> onDone;
};

namespace files {

// The common start: nothing while a reload is pending or the link is off line; off line the
// user is told (dictionary line 154, code 3).
bool mayStart(const FilesContext &c);

// A plain message box with one OK button, as after an operation that succeeded.
void showMessage(WindowFrame &frame, const QString &text);
// The same box with the error sign: a file that cannot be read or written, a file turned down,
// an operation cut short or refused.
void showFailure(WindowFrame &frame, const QString &text);
// A Yes/No question before a step that replaces what cannot be got back: Enter answers Yes;
// No, Esc or closing the question answer no. The answer is true for Yes.
bool confirm(WindowFrame &frame, const QString &question, const QString &objectName);

// A parameter file read and checked whole, as the load and the comparisons take it: a file that
// cannot be read or is turned down is shown as a failure and gives no value.
std::optional<vpe::Contents> readCheckedFile(WindowFrame &frame, const QString &fileName);

} // namespace files
