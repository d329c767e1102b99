/*
 * Shows a one-line state in a label: caption, two colours and an edge. The colour setters store a
 * changed value and pass through applyPalette, which writes both colours into the widget's palette
 * together. The bevel goes to the frame style directly.
 */
#include "widgets/panel.h"

#include "widgets/colors.h"

#include <QMouseEvent>

TPanel::TPanel(QWidget *parent) : QLabel(parent), m_color(0xC0C0C0)
{
    // Captions come from the dictionary and the board: shown as they stand, never as markup.
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
    // Without this a child label leaves its background unfilled, and the Window colour would not
    // show.
    setAutoFillBackground(true);
    setBevel(Bevel::Lowered);
    // Called directly, because setColor with the starting colour would return early and leave the
    // palette unset.
    applyPalette();
}

void TPanel::setCaption(const QString &caption)
{
    // The monitor sets the captions every tick: only a different one repaints.
    if (caption != text())
        setText(caption);
}

void TPanel::setColor(std::uint32_t bgr)
{
    if (bgr == m_color)
        return;
    m_color = bgr;
    applyPalette();
}

void TPanel::setFontColor(std::uint32_t bgr)
{
    if (bgr == m_fontColor)
        return;
    m_fontColor = bgr;
    applyPalette();
}

void TPanel::setBevel(Bevel bevel)
{
    switch (bevel) {
    case Bevel::None:
        setFrameStyle(QFrame::NoFrame);
        break;
    // Both lowered kinds draw the same sunken edge.
    case Bevel::Lowered:
    case Bevel::LoweredInner:
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        break;
    case Bevel::Raised:
        setFrameStyle(QFrame::Panel | QFrame::Raised);
        break;
    }
    setLineWidth(1);
}

void TPanel::applyPalette()
{
    QPalette p = palette();
    // Red is in the low byte, so 0x0000FF gives a red background.
    p.setColor(QPalette::Window, colorFromBGR(m_color));
    p.setColor(QPalette::WindowText, colorFromBGR(m_fontColor));
    setPalette(p);
}

void TPanel::mousePressEvent(QMouseEvent *event)
{
    QLabel::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        emit clicked();
}
