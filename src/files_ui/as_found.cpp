/*
 * Keeps the cell values a board held after a wake, and compares the board with them or with a
 * file, or writes them back. wake() marks a set as due and notes what the board record knows;
 * fullReadDone() then reads the block and decides whether it is a new set. The user's commands get
 * the board's present values from readBoard(), so they work on a fresh read. Both comparisons end
 * in showComparison() and TCompareForm, while RestoreFound() turns the same kind of difference
 * list into writes.
 */
#include "files_ui/as_found.h"

#include "core/board_addresses.h"
#include "core/cell_captions.h"
#include "core/cell_texts.h"
#include "core/dictionary.h"
#include "core/text_forms.h"
#include "core/textfile.h"
#include "files/as_found_file.h"
#include "files/block_write.h"
#include "files/vpe_format.h"
#include "files_ui/kes_file.h"
#include "link/board_session.h"
#include "pages/window_frame.h"
#include "params/editor_guard.h"
#include "params/parameter_reads.h"
#include "widgets/message_box.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

// Copies all it shows into widgets while it is being built, so rows and texts need not outlive the
// constructor.
TCompareForm::TCompareForm(const QString &otherName, const QString &otherTitle,
                           const std::vector<CellDifference> &rows,
                           const Dictionary &texts, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CompareForm"));
    setWindowTitle(tr("Compare"));
    auto *layout = new QVBoxLayout(this);
    // tr() fills %n from the row count and picks the plural form; %1 is left for arg().
    CaptionLabel = new QLabel(
        tr("%n cell(s) differ between the board and %1.", nullptr, int(rows.size())).arg(otherName),
        this);
    CaptionLabel->setObjectName(QStringLiteral("CaptionLabel"));
    // The name may be a file's, and plain text keeps characters such as "<" or "&" from being
    // taken as markup.
    CaptionLabel->setTextFormat(Qt::PlainText);
    layout->addWidget(CaptionLabel);

    // Each cell as the pages name and show it; an option byte by the options that differ, one
    // line each. The raw values stay beside them, as a parameter file holds them.
    CompareTable = new QTableWidget(int(rows.size()), 4, this);
    CompareTable->setObjectName(QStringLiteral("CompareTable"));
    CompareTable->setHorizontalHeaderLabels(
        {tr("Parameter"), tr("Board now"), otherTitle, tr("Raw values")});
    CompareTable->verticalHeader()->hide();
    CompareTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Worked out once, as it is the same for every row.
    const CellUnits units = cellUnits(texts);
    for (int r = 0; r < int(rows.size()); ++r) {
        const CellDifference &d = rows[std::size_t(r)];
        QStringList now, other;
        // Each change adds one line to both lists, so a cell with two changes gets two lines in
        // each column and the matching values stand side by side.
        for (const CellChange &c : cellChanges(d.cell, d.now, d.other, texts, units)) {
            const QString caption = c.caption.isEmpty() ? QString() : c.caption + QStringLiteral(": ");
            now << caption + c.from;
            other << caption + c.to;
        }
        // One entry per column, in the order of the header labels. The raw pair runs from the
        // board to the other side: 12 on the board and 30 in the file give "12 -> 30".
        const QStringList cells = {cellTitle(d.cell, texts), now.join(QLatin1Char('\n')),
                                   other.join(QLatin1Char('\n')),
                                   QStringLiteral("%1 -> %2").arg(d.now).arg(d.other)};
        for (int c = 0; c < cells.size(); ++c)
            CompareTable->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    // A long name (a byte that five radios edit) wraps rather than push the values out of sight.
    constexpr int NameColumnMax = 420;
    // The order matters: the columns are fitted first, then the name column is capped, and the row
    // heights come last because they depend on how the text wraps in the final widths.
    CompareTable->resizeColumnsToContents();
    CompareTable->setColumnWidth(0, std::min(CompareTable->columnWidth(0), NameColumnMax));
    CompareTable->resizeRowsToContents();
    CompareTable->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(CompareTable);

    auto *close = new QPushButton(tr("OK"), this);
    close->setObjectName(QStringLiteral("OKBtn"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close);
    // Wide enough for the table's columns, within the screen.
    int width = 2 * CompareTable->frameWidth() + layout->contentsMargins().left()
                + layout->contentsMargins().right() + CompareTable->verticalScrollBar()->sizeHint().width();
    // Summed after the cap on the name column, so a very long name does not widen the dialog.
    for (int c = 0; c < CompareTable->columnCount(); ++c)
        width += CompareTable->columnWidth(c);
    // Without a screen to ask, the wanted width serves as its own limit.
    const int screenWidth = screen() ? screen()->availableGeometry().width() * 9 / 10 : width;
    // std::clamp needs an upper bound no lower than the lower one. A screen 600 pixels wide gives
    // 540, which the inner max raises to 560.
    resize(std::clamp(width, 560, std::max(560, screenWidth)), 320);
}

namespace {

QString notKeptText()
{
    return QCoreApplication::translate("AsFound",
                                       "No values were kept at connect: the board's first full "
                                       "read after its wake did not complete.");
}

QString readCutText(int done)
{
    return QCoreApplication::translate("AsFound",
                                       "The board stopped answering after %1 of %2 cells were "
                                       "read. Nothing was compared or written.")
        .arg(done)
        .arg(Cell::BlockSize);
}

} // namespace

AsFound::AsFound(const FilesContext &context, QString folder, QString journalFolder)
    : m_c(context), m_folder(std::move(folder)), m_journalFolder(std::move(journalFolder))
{
}

void AsFound::wake()
{
    // Stays true until fullReadDone() has a whole block in hand, so a read that fails leaves the
    // set due.
    m_due = true;
    // The record keeps each value through the wake (as known before it), and the tool's own
    // writes since, so this is what the board should hold if nobody else has touched it.
    m_lastKnown.reset();
    // Filled as a local, so the early return below leaves m_lastKnown empty rather than partly
    // filled.
    CellBlock known{};
    for (int cell = Cell::FirstAddress; cell <= Cell::LastAddress; ++cell) {
        const CellState state = m_c.board.image().cell(cell);
        // One unknown cell is enough to give up. With m_lastKnown empty, fullReadDone() cannot
        // recognise the board and keeps a new set.
        if (state.known == Known::Never)
            return;
        known[std::size_t(cell)] = state.value;
    }
    m_lastKnown = known;
}

void AsFound::fullReadDone()
{
    // Later full reads in the same connection stop here, so they cost no second reading of the
    // block.
    if (!m_due || !m_c.board.linkOnLine())
        return;
    // 42 more reads once per wake; a set cut short is not kept, and the next wake tries again.
    // What is kept is the board record once the block is read: the cells as the board holds them.
    if (!readBlock(m_c.board).complete())
        return;
    const std::optional<CellBlock> cells = m_c.board.image().allCells();
    if (!cells)
        return;
    // Cleared before the comparison below, since a board recognised as the same one also settles
    // this wake. That early return leaves m_found, the file name and the error text as they were.
    m_due = false;
    // The ignition turned off and on: "as found" still means as at the first connect.
    if (m_found && m_lastKnown && *cells == *m_lastKnown)
        return;
    // From here on the set is replaced. The former file name and error go with it, so neither can
    // be taken for the new set's; the write below fills in one or the other.
    m_found = cells;
    m_keptFile.clear();
    m_keptFileError.clear();
    // Taken once, so that the file's name and the description inside it come from the same moment.
    const QDateTime now = QDateTime::currentDateTime();
    // One name for the set's file and the journal's, free in both folders.
    const QString csv = QStringLiteral(".csv");
    // The journal's folder joins the list only when there is one; otherwise the stem has to be
    // free just in the set's folder.
    std::vector<asfound::KeptFiles> kept{{m_folder, vpe::Extension}};
    if (!m_journalFolder.isEmpty())
        kept.push_back({m_journalFolder, csv});
    const QString stem = asfound::stemFor(now, kept);
    // Called when m_found already holds the new set but before its file is written, so a failed
    // write does not keep the new connection from being announced.
    if (onNewSet)
        onNewSet(m_journalFolder.isEmpty() ? QString()
                                           : QDir(m_journalFolder).filePath(stem + csv));
    const QString fileName = QDir(m_folder).filePath(stem + vpe::Extension);
    try {
        // mkpath() also succeeds when the folder already exists. A failure is thrown as a
        // FileError so that it ends in the same handler as a failed write.
        if (!QDir().mkpath(m_folder))
            throw FileError(m_folder, QCoreApplication::translate(
                                          "AsFound", "%1\nThe folder could not be made.")
                                          .arg(m_folder));
        // The description the file dialog shows for it, in the fitter's language as a
        // description the fitter types would be.
        vpe::write(fileName,
                   QCoreApplication::translate("AsFound", "As found at connect, %1")
                       .arg(now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))),
                   *cells);
        // Reached only when the write did not throw, so keptFile() does not name a file that
        // failed.
        m_keptFile = fileName;
    } catch (const FileError &error) {
        // The set stays in memory; the file is a convenience, and a dialog in the middle of the
        // connect would hold the board up.
        m_keptFileError = error.text();
        qWarning("%s", qPrintable(error.text()));
    }
}

// Callers take an empty result as a failure the user has already been told about, and stop without
// a message of their own.
std::optional<CellBlock> AsFound::readBoard()
{
    // The gauge runs over cell addresses, so the callback can pass on the cell number as it comes.
    m_c.frame.showWait(m_c.texts.line(TextLine::SaveWait), Cell::FirstAddress, Cell::LastAddress);
    const BlockRead read =
        readBlock(m_c.board, [this](int cell) { m_c.frame.setWaitProgress(cell); });
    // Taken down before any failure message, and on both outcomes.
    m_c.frame.hideWait();
    if (!read.complete())
        files::showFailure(m_c.frame, readCutText(read.done()));
    return read.values();
}

void AsFound::showComparison(const QString &otherName, const QString &otherTitle,
                             const CellBlock &now, const CellBlock &other)
{
    const auto rows = cellDifferences(now, other);
    // Equal blocks get a message instead of an empty table, so the form is opened with at least
    // one row.
    if (rows.empty()) {
        files::showMessage(m_c.frame,
                           QCoreApplication::translate("AsFound",
                                                       "The board holds the same 42 values as %1.")
                               .arg(otherName));
        return;
    }
    TCompareForm form(otherName, otherTitle, rows, m_c.texts);
    m_c.frame.showModal(&form);
}

// The file is chosen and checked before the board is read, so a cancelled dialog or a bad file
// costs no block read.
void AsFound::CompareWithFile()
{
    if (!files::mayStart(m_c))
        return;
    // Owned here rather than by a parent, because chosenPath() is still asked after the dialog has
    // closed.
    auto form = std::make_unique<TFileForm>();
    form->setWindowTitle(QCoreApplication::translate("AsFound", "Compare with a file"));
    form->OKBtn->setText(QCoreApplication::translate("AsFound", "Compare"));
    form->NomeFileLabel->setText(m_c.texts.line(TextLine::FileNameLabel));
    form->CancelBtn->setText(m_c.texts.line(TextLine::CancelButton));
    // Label and pattern alternate, separated by "|", first for parameter files and then for all
    // files.
    form->setFilter(m_c.texts.line(TextLine::ParameterFilter) + QStringLiteral("|*.VPE|")
                    + m_c.texts.line(TextLine::AllFilesFilter) + QStringLiteral("|*.*"));
    form->DescrizioneLabel->setText(m_c.texts.line(TextLine::DescriptionShown));
    // The name cannot be typed, only taken from the list, which is what the message for a missing
    // choice tells the user to do.
    form->NomeEdit->setEnabled(false);
    form->DescEdit->setReadOnly(true);
    WindowFrame &frame = m_c.frame;
    form->OnFileError = [&frame](const QString &message) { files::showFailure(frame, message); };
    if (m_c.frame.showModal(form.get()) != QDialog::Accepted)
        return;
    const QString fileName = form->chosenPath();
    // Accepting the dialog does not guarantee a file: the path may be empty or end in a folder
    // separator.
    if (!vpe::namesAFile(fileName)) {
        files::showFailure(m_c.frame,
                           QCoreApplication::translate("AsFound",
                                                       "No parameter file was chosen: pick one "
                                                       "in the list of files."));
        return;
    }
    const std::optional<vpe::Contents> contents = files::readCheckedFile(m_c.frame, fileName);
    if (!contents)
        return;
    if (const auto now = readBoard())
        showComparison(QCoreApplication::translate("AsFound", "the file %1")
                           .arg(QFileInfo(fileName).fileName()),
                       QCoreApplication::translate("AsFound", "File"), *now, contents->cells);
}

void AsFound::CompareWithFound()
{
    if (!files::mayStart(m_c))
        return;
    // Tested before readBoard(), so the user does not wait for a block read that has nothing to be
    // compared with.
    if (!m_found) {
        files::showFailure(m_c.frame, notKeptText());
        return;
    }
    if (const auto now = readBoard())
        showComparison(QCoreApplication::translate("AsFound", "the values found at connect"),
                       QCoreApplication::translate("AsFound", "Found at connect"), *now,
                       *m_found);
}

// Reads the board, lists the cells that differ from the kept set, asks, writes those cells with
// read-back, has the parameters read again and then reports. Each return up to the question leaves
// the board unwritten.
void AsFound::RestoreFound()
{
    if (!editorMayWrite(m_c.board, m_c.texts, m_c.frame))
        return;
    if (!m_found) {
        files::showFailure(m_c.frame, notKeptText());
        return;
    }
    // The differences are taken against what the board holds now, so a cell changed since connect
    // is included and one already back at its found value is not written.
    const std::optional<CellBlock> now = readBoard();
    if (!now)
        return;
    const auto rows = cellDifferences(*now, *m_found);
    if (rows.empty()) {
        files::showMessage(m_c.frame,
                           QCoreApplication::translate(
                               "AsFound", "The board already holds the values found at connect."));
        return;
    }
    {
        MessageBoxSpec ask;
        ask.icon = QMessageBox::Question;
        ask.title = QApplication::applicationName();
        ask.text = QCoreApplication::translate("AsFound",
                                               "Write the values found at connect back to the "
                                               "board? %n cell(s) differ and will be written.",
                                               nullptr, int(rows.size()));
        ask.objectName = QStringLiteral("MessageBox");
        ask.buttons = QMessageBox::Ok | QMessageBox::Cancel;
        WindowFrame &frame = m_c.frame;
        // Anything but OK counts as a no. The box goes through the frame's showModal(), like the
        // other dialogs here.
        if (showMessageBox([&frame](QDialog *box) { return frame.showModal(box); }, ask)
            != QMessageBox::Ok)
            return;
    }

    const int total = int(rows.size());
    // In each row other is the kept value, as m_found was the second block compared: a cell now at
    // 12 and found at 30 is written as 30. The addresses stay within 0..41, so the cast to quint8
    // loses nothing.
    std::vector<CellWrite> writes;
    for (const CellDifference &d : rows)
        writes.push_back({quint8(d.cell), d.other});
    // The first half of the gauge counts writes and the second half read-backs. With 3 cells it
    // runs to 6, and the second read-back sets it to 3 + 2 = 5.
    m_c.frame.showWait(m_c.texts.line(TextLine::LoadWait), 0, 2 * total);
    // Declared outside the block below, because the report needs it after the write group has
    // closed.
    BlockWriteOutcome outcome;
    {
        // One step of undo, read-backs included, so a cell that kept another value is
        // journaled as differing.
        const BoardSession::WriteGroup group(m_c.board, QStringLiteral("restore as found"));
        outcome = writeCells(m_c.board, writes, Verify::ReadBack, [&](BlockWriteStage stage, int n) {
            if (stage == BlockWriteStage::Written)
                m_c.frame.setWaitProgress(n);
            else if (stage == BlockWriteStage::ReadBack)
                m_c.frame.setWaitProgress(total + n);
        });
    }
    // Runs whatever the outcome, since a restore that was cut short may still have changed some
    // cells. The gauge stays up until it returns.
    m_c.reads.InitParameter();
    m_c.frame.hideWait();

    QStringList wrong;
    // readBack is dereferenced without a test, so this relies on differing() listing only cells
    // that were read back.
    for (const CellWriteResult &c : outcome.differing())
        wrong << QCoreApplication::translate("AsFound", "%1 (%2): %3 instead of %4")
                     .arg(cellName(c.cell))
                     .arg(c.cell)
                     .arg(*c.readBack)
                     .arg(c.sent);
    // A cut-short run takes precedence: its message gives the counts, and the list of differing
    // cells is shown only when every write and read-back went through.
    if (!outcome.allWritten() || !outcome.allReadBack()) {
        // %3 stands twice and one arg() fills both. With 5 of 8 writes acknowledged and no
        // read-back, the text says "5 of 8 writes and 0 of 8 read-backs".
        QString text = QCoreApplication::translate("AsFound",
                                                   "Restoring was cut short: the board stopped "
                                                   "answering after %1 of %3 writes and %2 of %3 "
                                                   "read-backs.")
                           .arg(outcome.acknowledged())
                           .arg(outcome.readBack())
                           .arg(total);
        if (const auto cell = outcome.unconfirmed())
            text += QChar(' ') + unconfirmedCellText(*cell) + QChar('.');
        files::showFailure(m_c.frame, text);
    } else if (!wrong.isEmpty())
        files::showFailure(m_c.frame,
                           QCoreApplication::translate("AsFound",
                                                       "These cells read back another value:\n%1")
                               .arg(wrong.join(QLatin1Char('\n'))));
    else
        files::showMessage(m_c.frame, m_c.texts.line(TextLine::Done));
}
