/*
 * Shows the journal's rows in a read-only table under a caption. The constructor builds the
 * widgets once, then retranslate() sets the title, headers and button, and refresh() writes the
 * caption and every row anew from the journal. A language change runs the same two again. Nothing
 * here listens to the journal, so new rows appear only when refresh() is called. The form holds
 * references to the journal and the dictionary and keeps no copy of a row beyond the texts in the
 * table items.
 */
#include "files_ui/changes_form.h"

#include "core/cell_captions.h"
#include "core/cell_texts.h"
#include "files/journal.h"

#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString outcomeText(JournalOutcome outcome)
{
    // NotSent leaves the switch for the return below it, so a value outside the listed ones also
    // gets a text instead of running off the end.
    switch (outcome) {
    case JournalOutcome::Stored:
        return TChangesForm::tr("stored");
    case JournalOutcome::Unconfirmed:
        return TChangesForm::tr("unconfirmed");
    case JournalOutcome::Differs:
        return TChangesForm::tr("differs");
    case JournalOutcome::NotSent:
        break;
    }
    return TChangesForm::tr("not sent");
}

} // namespace

TChangesForm::TChangesForm(const Journal &journal, const Dictionary &texts, QWidget *parent)
    : QDialog(parent), m_journal(journal), m_texts(texts)
{
    setObjectName(QStringLiteral("ChangesForm"));
    auto *layout = new QVBoxLayout(this);
    CaptionLabel = new QLabel(this);
    CaptionLabel->setObjectName(QStringLiteral("CaptionLabel"));
    CaptionLabel->setTextFormat(Qt::PlainText);
    CaptionLabel->setWordWrap(true);
    layout->addWidget(CaptionLabel);

    ChangesTable = new QTableWidget(0, 6, this);
    ChangesTable->setObjectName(QStringLiteral("ChangesTable"));
    ChangesTable->verticalHeader()->hide();
    ChangesTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ChangesTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    ChangesTable->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(ChangesTable);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    CloseBtn = new QPushButton(this);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::close);
    CloseBtn->setDefault(true);
    buttons->addWidget(CloseBtn);
    layout->addLayout(buttons);
    retranslate();
    // Must come before columnsWidth(), which measures the columns as filled. The headers set by
    // retranslate() count in those widths too.
    refresh();
    // Wide enough for the table's columns as they are at the opening, within the screen.
    const int width = columnsWidth();
    const int screenWidth = screen() ? screen()->availableGeometry().width() * 9 / 10 : width;
    // With a screen 1920 wide the limit is 1728: a width of 900 stays, 500 becomes 720 and 2000
    // becomes 1728. The inner max keeps the upper bound from falling below 720, which std::clamp
    // requires: a screen 700 wide would give 630.
    resize(std::clamp(width, 720, std::max(720, screenWidth)), 360);
    CloseBtn->setFocus();
}

int TChangesForm::columnsWidth() const
{
    const QMargins margins = layout() ? layout()->contentsMargins() : QMargins();
    // The scroll bar's width is added whether or not the bar is showing, so that it does not cover
    // part of the last column once there are rows enough for it.
    int width = 2 * ChangesTable->frameWidth() + margins.left() + margins.right()
                + ChangesTable->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < ChangesTable->columnCount(); ++c)
        width += ChangesTable->columnWidth(c);
    return width;
}

void TChangesForm::retranslate()
{
    setWindowTitle(tr("Changes"));
    ChangesTable->setHorizontalHeaderLabels(
        {tr("Time"), tr("What"), tr("Cell"), tr("From"), tr("To"), tr("Outcome")});
    CloseBtn->setText(tr("Close"));
}

void TChangesForm::changeEvent(QEvent *event)
{
    // The form stays open while the language changes on the "Various" page.
    if (event->type() == QEvent::LanguageChange) {
        // Both calls are needed: retranslate() leaves the caption and the cells alone, and those
        // hold translated words that refresh() puts there.
        retranslate();
        refresh();
    }
    QDialog::changeEvent(event);
}

void TChangesForm::refresh()
{
    const std::vector<JournalRow> &rows = m_journal.rows();
    const CellUnits units = cellUnits(m_texts);
    QString caption = rows.empty()
                          ? tr("No change has been made to the board since it was connected.")
                          : tr("%n change(s) made to the board since it was connected, the newest "
                               "last.",
                               nullptr, int(rows.size()));
    // A file error takes the place of the path. With neither, the caption keeps its single
    // sentence.
    if (!m_journal.fileError().isEmpty())
        caption += QLatin1Char('\n') + m_journal.fileError();
    else if (!m_journal.filePath().isEmpty())
        caption += QLatin1Char('\n')
                   + tr("Journal: %1").arg(QDir::toNativeSeparators(m_journal.filePath()));
    CaptionLabel->setText(caption);

    ChangesTable->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        const JournalRow &row = rows[std::size_t(r)];
        // The cell as the pages name it; an option byte by the options that changed, one line
        // each, as the comparison shows them.
        QStringList from, to;
        // Without an old value there is nothing to compare, so both lists stay empty and are
        // filled further down.
        if (row.oldRaw) {
            for (const CellChange &c : cellChanges(row.cell, *row.oldRaw, row.newRaw, m_texts, units)) {
                const QString caption = c.caption.isEmpty() ? QString() : c.caption + QStringLiteral(": ");
                from << caption + c.from;
                to << caption + c.to;
            }
        }
        // Reached when the old value is unknown or the comparison named no single change. The
        // cell's whole value is shown then, so that neither column is left blank.
        if (from.isEmpty()) {
            from = {row.oldRaw ? cellShownText(row.cell, *row.oldRaw, units) : journalUnknownText()};
            to = {cellShownText(row.cell, row.newRaw, units)};
        }
        // The order must match the Column enumeration, because the index into this array is also
        // the column number. The cell number is padded to two places: 7 reads " 7", in line with
        // 12.
        const QString texts[] = {
            row.time.toString(QStringLiteral("HH:mm:ss")),
            journalSourceText(row.source),
            QStringLiteral("%1  %2").arg(row.cell, 2).arg(cellTitle(row.cell, m_texts)),
            from.join(QLatin1Char('\n')),
            to.join(QLatin1Char('\n')),
            outcomeText(row.outcome),
        };
        for (int c = 0; c < int(std::size(texts)); ++c) {
            auto *item = new QTableWidgetItem(texts[c]);
            if (c == TimeColumn)
                item->setToolTip(journalTimeText(row.time));
            if (c == OutcomeColumn && row.outcome != JournalOutcome::Stored)
                item->setForeground(Qt::darkRed);
            // The table owns the item and deletes the one it replaces, so filling the same row
            // again leaks nothing.
            ChangesTable->setItem(r, c, item);
        }
    }
    // A long name (a byte that five radios edit) wraps rather than push the values out of sight.
    constexpr int CellColumnMax = 360;
    // The order matters: the columns are fitted, the cell column is cut to its limit, and only
    // then are the rows measured. Heights taken before the cut would be too small for a name that
    // wraps afterwards.
    ChangesTable->resizeColumnsToContents();
    ChangesTable->setColumnWidth(CellColumn, std::min(ChangesTable->columnWidth(CellColumn), CellColumnMax));
    ChangesTable->resizeRowsToContents();
    ChangesTable->horizontalHeader()->setStretchLastSection(true);
    if (!rows.empty())
        ChangesTable->scrollToBottom();
}
