/*
 * Shows a report in a read-only memo whose first line follows the comment field. The owner fills
 * the memo with setLines(), each change of the comment rewrites that first line, and after the
 * print button has closed the dialog lines() gives the text back. The memo is the only store of
 * the report, so the first line passed in is a place for the comment and is lost once one is
 * typed.
 */
#include "files_ui/kes_prn.h"
#include "widgets/make.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>

namespace {

// The print button's glyph: a printer with a sheet in it.
QIcon printerGlyph()
{
    QPixmap pixmap(20, 20);
    // A new pixmap has undefined contents until it is filled.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QColor(0x40, 0x40, 0x40));
    p.setBrush(Qt::white);
    // Painted from back to front: the body covers the lower edge of this sheet, and the sheet
    // coming out covers part of the body.
    p.drawRect(5, 1, 9, 7);                   // the sheet going in
    p.setBrush(QColor(0xA0, 0xA0, 0xA0));
    p.drawRect(1, 7, 17, 8);                  // the body
    p.setBrush(Qt::white);
    p.drawRect(4, 12, 11, 6);                 // the sheet coming out
    p.setPen(QColor(0x20, 0x90, 0x20));
    p.drawPoint(15, 9);                       // the lamp
    p.drawPoint(16, 9);
    return QIcon(pixmap);
}

} // namespace

TPrintForm::TPrintForm(QWidget *parent) : QDialog(parent)
{
    setObjectName("PrintForm");
    setWindowTitle("PrintForm");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // 434 x 348 outside, with the window system's frame around this client area.
    setFixedSize(426, 321);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(434 / 2, 348 / 2));

    PrintLabel = make<QLabel>(this, "PrintLabel", {10, 10, 266, 16});
    PrintLabel->setText("Please, type a comment before printing...");
    PrintLabel->setTextFormat(Qt::PlainText);

    PrintMemo = make<QPlainTextEdit>(this, "PrintMemo", {10, 70, 406, 196});
    PrintMemo->setReadOnly(true);
    PrintMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Without wrapping, a line on the screen is a line of the report.
    PrintMemo->setLineWrapMode(QPlainTextEdit::NoWrap);

    PrintEdit = make<QLineEdit>(this, "PrintEdit", {10, 35, 406, 21});

    PrintButton = make<QPushButton>(this, "PrintButton", {10, 280, 406, 31});
    PrintButton->setText("PrintButton");
    PrintButton->setIcon(printerGlyph());

    connect(PrintEdit, &QLineEdit::textChanged, this, [this] { PrintEditChange(); });
    // Only this button accepts. Esc and the window's close button end the dialog as rejected.
    connect(PrintButton, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
}

void TPrintForm::setLines(const QStringList &lines)
{
    // Replaces the whole memo, a comment typed earlier included; the comment returns only at the
    // next change of its field.
    PrintMemo->setPlainText(lines.join(QChar('\n')));
}

QStringList TPrintForm::lines() const
{
    QStringList out;
    // Goes by text blocks, one for each memo line. An empty memo still has one block and gives one
    // empty string, not an empty list.
    for (QTextBlock b = PrintMemo->document()->firstBlock(); b.isValid(); b = b.next())
        out.append(b.text());
    return out;
}

void TPrintForm::PrintEditChange()
{
    QTextCursor cursor(PrintMemo->document()->firstBlock());
    // The selection stops before the block's end mark, so the insertion replaces the first line
    // without joining the second to it. An empty comment leaves an empty first line.
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    // One memo line stays one report line, whatever was pasted into the field.
    QString text = PrintEdit->text();
    // A line break in the inserted text would start a new block and push the report down. "a" and
    // "b" on two lines become "a b".
    for (const QChar breaker : {QChar('\n'), QChar('\r'), QChar(QChar::ParagraphSeparator),
                                QChar(QChar::LineSeparator)})
        text.replace(breaker, QChar(' '));
    cursor.insertText(text);
}
