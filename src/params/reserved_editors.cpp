#include "params/reserved_editors.h"

#include "core/board_addresses.h"
#include "core/dictionary.h"
#include "core/editor_encodings.h"
#include "core/text_forms.h"
#include "link/board_session.h"
#include "pages/pages.h"
#include "params/editor_guard.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QSpinBox>

ReservedEditors::ReservedEditors(const EditorContext &context, std::function<bool()> serviceMode)
    : m_c(context), m_serviceMode(std::move(serviceMode))
{
}

// Outside the service mode the page is closed, and so are its editors: not even the off-line
// report, nor a control put back.
bool ReservedEditors::mayWrite(EditorChange &change, const std::vector<CellWrite> &meant)
{
    if (!m_serviceMode || !m_serviceMode())
        return false;
    return change.mayWrite(meant);
}

QString ReservedEditors::thresholdText(int raw) const
{
    return thresholdVoltsText(raw, m_c.texts.line(TextLine::ThresholdLabel),
                              m_c.texts.line(TextLine::VoltUnit));
}

void ReservedEditors::speedChanged(QScrollBar *bar, QLineEdit *edit, std::uint8_t cell)
{
    EditorChange change(m_c, bar);
    if (!mayWrite(change, {{cell, speedRaw(speedBarAvoidZero(bar->value()))}}))
        return;
    // The bar's end would be a speed of 0. Moving it off the end raises this handler once more,
    // which writes the same value: the board may get that write twice.
    bar->setValue(speedBarAvoidZero(bar->value()));
    const std::uint8_t raw = speedRaw(bar->value());
    change.write(cell, raw);
    edit->setText(speedText(raw));
}

// The layout holds the window spins inside a byte, so the byte written is the value shown.
void ReservedEditors::windowChanged(QSpinBox *spin, std::uint8_t cell)
{
    EditorChange change(m_c, spin);
    const std::uint8_t raw = std::uint8_t(spin->value());
    if (!mayWrite(change, {{cell, raw}}))
        return;
    change.write(cell, raw);
}

void ReservedEditors::lambdaThresholdChanged()
{
    QScrollBar *bar = m_c.pages.Res.SogliaLambdaScrollBar;
    EditorChange change(m_c, bar);
    const int position = bar->value();
    if (!mayWrite(change, {{Cell::SogliaLambda, std::uint8_t(position)}}))
        return;
    change.write(Cell::SogliaLambda, std::uint8_t(position));
    m_c.pages.Res.SogliaLambdaEdit->setText(thresholdText(position));
}

void ReservedEditors::tpsHysteresisChanged()
{
    QScrollBar *bar = m_c.pages.Res.TPSHystScrollBar;
    EditorChange change(m_c, bar);
    const int position = bar->value();
    if (!mayWrite(change, {{Cell::TPSHyst, std::uint8_t(position)}}))
        return;
    change.write(Cell::TPSHyst, std::uint8_t(position));
    m_c.pages.Res.TPSHystEdit->setText(thresholdText(position));
}
