/*
 * Copies the board's cells to a parameter file and back. Both buttons go through run(), which
 * checks the start, shows the dialog and passes the accepted form to save() or load(). Each
 * settles what can be refused before its long transfer, shows the wait display during it and
 * reports the result afterwards. Saving reads the whole block before it touches the file; loading
 * checks the whole file before it touches the board. The onDone callback is reached only after a
 * complete transfer.
 */
#include "files_ui/parameter_files.h"

#include "core/dictionary.h"
#include "core/textfile.h"
#include "files/block_write.h"
#include "files/vpe_format.h"
#include "files_ui/kes_file.h"
#include "link/board_session.h"
#include "pages/pages.h"
#include "pages/window_frame.h"
#include "widgets/message_box.h"
#include "params/parameter_reads.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace {

// The filter list: parameter files, then all files.
QString filterFor(const QString &parameterFiles, const QString &allFiles)
{
    // With the names A and B this gives "A|*.VPE|B|*.*", the pairs that TFileForm::setFilter()
    // takes apart. A "|" inside a name would shift the pairs.
    return parameterFiles + QStringLiteral("|*.") + QStringLiteral("VPE") + QStringLiteral("|")
           + allFiles + QStringLiteral("|*.*");
}

QString noFileText(bool saving)
{
    return saving ? QCoreApplication::translate("ParameterFiles",
                                                "No file name was given: type the name of the "
                                                "file to save into after its folder.")
                  : QCoreApplication::translate("ParameterFiles",
                                                "No parameter file was chosen: pick one in the "
                                                "list of files.");
}

QString saveCutText(const QString &fileName, int cellsRead)
{
    return QCoreApplication::translate("ParameterFiles",
                                       "%1\nSaving was cut short: the board stopped answering "
                                       "after %2 of %3 cells were read. Nothing was written to "
                                       "the file.")
        .arg(fileName)
        .arg(cellsRead)
        .arg(Cell::BlockSize);
}

QString loadCutText(const QString &fileName, const BlockWriteOutcome &outcome)
{
    // Has a value when one cell was sent but its writing was not confirmed. The sentence for it
    // brings its own leading space and full stop, so the text closes up without a gap when there
    // is none.
    const auto unconfirmed = outcome.unconfirmed();
    return QCoreApplication::translate("ParameterFiles",
                                       "%1\nLoading was cut short: the board stopped answering "
                                       "after %2 of %3 cells were written.%4 The other cells "
                                       "hold what they held before; load the file again when "
                                       "the board is on line.")
        .arg(fileName)
        .arg(outcome.acknowledged())
        .arg(Cell::BlockSize)
        .arg(unconfirmed ? QChar(' ') + unconfirmedCellText(*unconfirmed) + QChar('.')
                         : QString());
}

} // namespace

ParameterFiles::ParameterFiles(const FilesContext &context) : m_c(context) {}

QString ParameterFiles::text(TextLine line) const
{
    return m_c.texts.line(line);
}

void ParameterFiles::SaveBtnClick()
{
    run(Mode::Save);
}

void ParameterFiles::LoadBtnClick()
{
    run(Mode::Load);
}

void ParameterFiles::run(Mode mode)
{
    if (!files::mayStart(m_c))
        return;
    // The form lives until run() returns, because save() and load() read its fields after it has
    // closed.
    const std::unique_ptr<TFileForm> form = makeDialog(mode);
    if (m_c.frame.showModal(form.get()) != QDialog::Accepted)
        return;
    if (mode == Mode::Save)
        save(*form);
    else
        load(*form);
}

std::unique_ptr<TFileForm> ParameterFiles::makeDialog(Mode mode) const
{
    const bool saving = mode == Mode::Save;
    // Taken from the button itself, so the title and the OK button carry the same word as the
    // button that opened the dialog.
    const QString caption = (saving ? m_c.pages.Var.SaveBtn : m_c.pages.Var.LoadBtn)->text();
    auto form = std::make_unique<TFileForm>();
    form->setWindowTitle(caption + QStringLiteral(" ") + text(TextLine::FileDialogTitle));
    form->OKBtn->setText(caption);
    form->NomeFileLabel->setText(text(TextLine::FileNameLabel));
    form->CancelBtn->setText(text(TextLine::CancelButton));
    form->setFilter(filterFor(text(TextLine::ParameterFilter), text(TextLine::AllFilesFilter)));
    form->DescrizioneLabel->setText(
        text(saving ? TextLine::DescriptionPrompt : TextLine::DescriptionShown));
    // When loading, the name comes from the file list alone and the description is just shown. A
    // disabled field can still be filled by the dialog's own code, so choosing a file goes on
    // updating it.
    form->NomeEdit->setEnabled(saving);
    form->DescEdit->setReadOnly(!saving);
    WindowFrame &frame = m_c.frame;
    // Captures the frame alone, which must outlive the form.
    form->OnFileError = [&frame](const QString &message) { files::showFailure(frame, message); };
    return form;
}

void ParameterFiles::save(const TFileForm &form)
{
    const QString typed = form.chosenPath();
    // The field can be empty or hold just a folder with its separator. The test comes before the
    // extension is added, while such a text can still be told from a file name.
    if (!vpe::namesAFile(typed)) {
        files::showFailure(m_c.frame, noFileText(true));
        return;
    }
    const QString fileName = vpe::withExtension(typed);
    // What may not be replaced is refused, and what may is asked about, before the board is read.
    bool exists = false;
    try {
        // Throws when the file may not be replaced; otherwise it tells whether there is a file to
        // ask about.
        exists = textfile::checkReplaceable(fileName);
    } catch (const FileError &error) {
        files::showFailure(m_c.frame, error.text());
        return;
    }
    if (exists && !mayReplace(fileName))
        return;

    // Every cell is read before the file is touched: a save cut short leaves it as it was.
    m_c.frame.showWait(text(TextLine::SaveWait), Cell::FirstAddress, Cell::LastAddress);
    const BlockRead read =
        readBlock(m_c.board, [this](int cell) { m_c.frame.setWaitProgress(cell); });
    // Hidden before the result is looked at, so the wait display is gone on both paths before a
    // box appears.
    m_c.frame.hideWait();
    // There are values only if every cell was read. Otherwise done() supplies the count for the
    // message, and the return comes before the file is opened for writing.
    const std::optional<CellBlock> cells = read.values();
    if (!cells) {
        files::showFailure(m_c.frame, saveCutText(fileName, read.done()));
        return;
    }
    try {
        vpe::write(fileName, form.DescEdit->text(), *cells);
    } catch (const FileError &error) {
        files::showFailure(m_c.frame, error.text());
        return;
    }
    // The callback may be unset, and calling an empty std::function throws.
    if (m_c.onDone)
        m_c.onDone(QStringLiteral("save"), fileName);
    files::showMessage(m_c.frame, text(TextLine::Done));
}

bool ParameterFiles::mayReplace(const QString &fileName)
{
    // The dialog offers the first file of the folder: confirming it at once must not cost a
    // customer's set. Only "Yes" replaces; Enter, Esc and closing the question keep the file.
    MessageBoxSpec ask;
    ask.icon = QMessageBox::Question;
    ask.title = QApplication::applicationName();
    ask.text = QCoreApplication::translate("ParameterFiles",
                                           "%1 exists already.\nReplace it with the "
                                           "parameters read from the board?")
                   .arg(QDir::toNativeSeparators(fileName));
    ask.objectName = QStringLiteral("ReplaceFileQuestion");
    ask.buttons = QMessageBox::Yes | QMessageBox::No;
    // This default is why files::confirm() is not used here: there Enter answers Yes.
    ask.defaultButton = QMessageBox::No;
    WindowFrame &frame = m_c.frame;
    return showMessageBox([&frame](QDialog *box) { return frame.showModal(box); }, ask)
        == QMessageBox::Yes;
}

void ParameterFiles::load(const TFileForm &form)
{
    // The path is used as chosen; unlike in save(), no extension is added.
    const QString fileName = form.chosenPath();
    if (!vpe::namesAFile(fileName)) {
        files::showFailure(m_c.frame, noFileText(false));
        return;
    }
    // The whole file is checked before the first write: the board takes any value it is sent.
    const std::optional<vpe::Contents> contents = files::readCheckedFile(m_c.frame, fileName);
    // The user has been told by readCheckedFile() already.
    if (!contents)
        return;

    m_c.frame.showWait(text(TextLine::LoadWait), Cell::FirstAddress, Cell::LastAddress);
    // Declared outside the block because it is needed after the write group has ended, which
    // happens at the closing brace and before the parameters are read again.
    BlockWriteOutcome outcome;
    {
        // The file's cells are one change in the journal and one step of undo.
        const BoardSession::WriteGroup group(
            m_c.board, QStringLiteral("load ") + QFileInfo(fileName).fileName());
        // Every cell in the file's order, with no read-back.
        outcome = writeCells(m_c.board, blockCellWrites(contents->cells), Verify::Skip,
                             [this](BlockWriteStage, int n) {
                                 // The callback gets a count, not an address: 1 puts the progress
                                 // at FirstAddress. In save() it gets the cell itself and needs no
                                 // conversion.
                                 m_c.frame.setWaitProgress(Cell::FirstAddress + n - 1);
                             });
    }
    // Runs before the outcome is tested, so also after a load that was cut short, when part of the
    // cells hold new values already. The wait display stays up until it is done.
    m_c.reads.InitParameter();
    m_c.frame.hideWait();
    if (!outcome.allWritten()) {
        files::showFailure(m_c.frame, loadCutText(fileName, outcome));
        return;
    }
    if (m_c.onDone)
        m_c.onDone(QStringLiteral("load"), fileName);
    files::showMessage(m_c.frame, text(TextLine::Done));
}
