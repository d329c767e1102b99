/*
 * Gives the file operations one start check, one set of message boxes and one way to read a
 * parameter file. The boxes all pass through showBox(), which hands the dialog to the window frame
 * to be run modally. The start check reports through the frame's reportError() instead.
 */
#include "files_ui/files_context.h"

#include "core/dictionary.h"
#include "core/textfile.h"
#include "link/board_session.h"
#include "pages/window_frame.h"

#include "widgets/message_box.h"

#include <QApplication>

namespace files {

namespace {
int showBox(WindowFrame &frame, QMessageBox::Icon icon, const QString &text,
            const QString &objectName,
            QMessageBox::StandardButtons buttons = QMessageBox::Ok,
            QMessageBox::StandardButton defaultButton = QMessageBox::NoButton)
{
    MessageBoxSpec spec;
    spec.icon = icon;
    spec.title = QApplication::applicationName();
    spec.text = text;
    spec.objectName = objectName;
    spec.buttons = buttons;
    spec.defaultButton = defaultButton;
    return showMessageBox([&frame](QDialog *box) { return frame.showModal(box); }, spec);
}
} // namespace

bool mayStart(const FilesContext &c)
{
    if (!c.board.linkOnLine()) {
        c.frame.reportError(c.texts.line(TextLine::NotOnLine), ErrorCode::NotOnLine);
        return false;
    }
    // A pending reload refuses the start without a message; only the off-line case above is
    // reported.
    return !c.board.reloadPending();
}

void showMessage(WindowFrame &frame, const QString &text)
{
    showBox(frame, QMessageBox::NoIcon, text, QStringLiteral("MessageBox"));
}

void showFailure(WindowFrame &frame, const QString &text)
{
    showBox(frame, QMessageBox::Critical, text, QStringLiteral("MessageBox"));
}

bool confirm(WindowFrame &frame, const QString &question, const QString &objectName)
{
    return showBox(frame, QMessageBox::Question, question, objectName,
                   QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
        == QMessageBox::Yes;
}

std::optional<vpe::Contents> readCheckedFile(WindowFrame &frame, const QString &fileName)
{
    vpe::Parsed parsed;
    // There are two ways to fail: a file that cannot be read throws, while one that is turned down
    // comes back without contents. Only FileError is caught here.
    try {
        parsed = vpe::read(fileName);
    } catch (const FileError &error) {
        showFailure(frame, error.text());
        return std::nullopt;
    }
    // After the message the empty contents are returned as they are, so the caller sees no value
    // in both cases and need not report again.
    if (!parsed.contents)
        showFailure(frame, vpe::rejectionText(fileName, parsed));
    return parsed.contents;
}

} // namespace files
