#pragma once
// The board as it was found: the 42 cells read right after the first full read of each wake,
// kept in memory and in a file of the user's data folder, and what the "Various" page's board
// parameter group offers with them: compare the board with a file or with the kept set, and
// put the kept set back. Only differing cells are ever written.
#include "files/differences.h"
#include "files_ui/files_context.h"

#include <QDateTime>
#include <QDialog>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QTableWidget;

// The table of differing cells: each as the pages name it (page, caption, cell name), the board's
// value and the other as shown (an option byte by the options that differ), and the raw values.
class TCompareForm : public QDialog {
    Q_OBJECT
public:
    // otherName completes "... differ between the board and <otherName>"; otherTitle heads the
    // other value's column.
    TCompareForm(const QString &otherName, const QString &otherTitle,
                 const std::vector<CellDifference> &rows,
                 const Dictionary &texts, QWidget *parent = nullptr);
    QLabel *CaptionLabel;
    QTableWidget *CompareTable;
};

class AsFound {
public:
    // folder: where the kept files go (made when missing); journalFolder: where each
    // connection's journal goes, named like its set's file (none: the journal is not kept in a
    // file).
    AsFound(const FilesContext &context, QString folder, QString journalFolder = {});

    // A wake: the next full read reads the block. A board that then holds exactly what the tool
    // knew it held before this wake is the same board, and keeps its set and file; any other
    // gets a new set.
    void wake();
    // After each full read; reads and keeps the set when one is due.
    void fullReadDone();

    // Told when a wake's read gives a new set (another board, or the first): a new connection,
    // whose journal goes to journalFile (<journalFolder>/<the set file's name>.csv; empty without
    // a journal folder).
    std::function<void(const QString &journalFile)> onNewSet;

    const std::optional<CellBlock> &found() const { return m_found; }
    // The file the last set went to; empty when none was written.
    QString keptFile() const { return m_keptFile; }
    // Why the last set could not be written to its file; empty when it was.
    QString keptFileError() const { return m_keptFileError; }

    void CompareWithFile();
    void CompareWithFound();
    void RestoreFound();

private:
    std::optional<CellBlock> readBoard();
    void showComparison(const QString &otherName, const QString &otherTitle, const CellBlock &now,
                        const CellBlock &other);

    FilesContext m_c;
    QString m_folder;
    QString m_journalFolder;
    bool m_due = false;
    // The 42 cells as the board record knew them at the last wake; none when it did not know
    // every one.
    std::optional<CellBlock> m_lastKnown;
    std::optional<CellBlock> m_found;
    QString m_keptFile;
    QString m_keptFileError;
};
