#include "files_ui/files_context.h"

#include "core/dictionary.h"
#include "core/textfile.h"
#include "link/board_session.h"
#include "pages/window_frame.h"

#include <QApplication>
#include <QMessageBox>

namespace files {

namespace {
void showBox(WindowFrame &frame, QMessageBox::Icon icon, const QString &text)
{
    QMessageBox box(icon, QApplication::applicationName(), text, QMessageBox::Ok);
    box.setObjectName(QStringLiteral("MessageBox"));
    // File names and board texts are text, never markup.
    box.setTextFormat(Qt::PlainText);
    frame.showModal(&box);
}
} // namespace

bool mayStart(const FilesContext &c)
{
    if (!c.board.linkOnLine()) {
        c.frame.reportError(c.texts.line(TextLine::NotOnLine), ErrorCode::NotOnLine);
        return false;
    }
    return !c.board.reloadPending();
}

void showMessage(WindowFrame &frame, const QString &text)
{
    showBox(frame, QMessageBox::NoIcon, text);
}

void showFailure(WindowFrame &frame, const QString &text)
{
    showBox(frame, QMessageBox::Critical, text);
}

std::optional<vpe::Contents> readCheckedFile(WindowFrame &frame, const QString &fileName)
{
    vpe::Parsed parsed;
    try {
        parsed = vpe::read(fileName);
    } catch (const FileError &error) {
        showFailure(frame, error.text());
        return std::nullopt;
    }
    if (!parsed.contents)
        showFailure(frame, vpe::rejectionText(fileName, parsed));
    return parsed.contents;
}

} // namespace files
