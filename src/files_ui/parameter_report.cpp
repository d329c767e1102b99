/*
 * Builds a dated listing of the board's cells, shows it in a modal dialog and prints the lines the
 * dialog holds once it is accepted. A refused start or a cancelled dialog ends the run with
 * nothing printed, and onDone is called only after a print without failure.
 */
#include "files_ui/parameter_report.h"

#include "core/dictionary.h"
#include "files/report.h"
#include "files_ui/kes_prn.h"
#include "files_ui/report_print.h"
#include "pages/pages.h"
#include "pages/window_frame.h"

#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <QTime>

#include <memory>

ParameterReport::ParameterReport(const FilesContext &context) : m_c(context) {}

void ParameterReport::PrintBtnClick()
{
    if (!files::mayStart(m_c))
        return;
    const auto form = std::make_unique<TPrintForm>();
    const QString caption = m_c.pages.Var.PrintBtn->text();
    form->setWindowTitle(caption);
    form->PrintButton->setText(caption);
    form->PrintLabel->setText(m_c.texts.line(TextLine::DescriptionPrompt));

    // Two readings of the clock, the date first.
    const QDate date = QDate::currentDate();
    const QTime time = QTime::currentTime();
    const QString header = report::headerLine(m_c.mainCaption(), date, time);
    form->setLines(report::lines(QString(), header, readBlock(m_c.board)));

    if (m_c.frame.showModal(form.get()) != QDialog::Accepted)
        return;
    // The lines come back from the form, not from the list built above, so text the user typed is
    // printed too.
    if (const QString failure = report::print(form->lines(), m_c.printToPdf); !failure.isEmpty())
        files::showFailure(m_c.frame, failure);
    else if (m_c.onDone)
        m_c.onDone(QStringLiteral("report"), m_c.printToPdf);
}
