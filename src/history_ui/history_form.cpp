/*
 * Builds the service history window and the small settings dialog opened from it. The filter
 * fields feed a list model, whose resets update the count, and choosing a row loads that job whole
 * from the store into m_job. Printing and the lower half of the window work from that one copy, so
 * whatever changes m_job must call showJob afterwards to bring the label, the print button and the
 * four tables back in step. Captions are set apart from construction, so that a change of language
 * can set them again and refill the tables.
 */
#include "history_ui/history_form.h"

#include "core/cell_captions.h"
#include "core/cell_texts.h"
#include "core/dictionary.h"
#include "files/journal.h"
#include "files_ui/report_print.h"
#include "history/job_sheet.h"
#include "history_ui/job_list_model.h"
#include "widgets/message_box.h"

#include <QApplication>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

const QDate THistoryForm::NoDate{2000, 1, 1};

namespace {

// Differing cells stand out in the cells' table.
const QColor DifferBackground(255, 228, 160);

// Makes an empty read-only table with a fixed number of columns. The headers stay unnamed until
// retranslate sets them, so a new column needs a label there and a text in the matching fill
// method.
QTableWidget *makeTable(QWidget *parent, const char *name, int columns)
{
    auto *table = new QTableWidget(0, columns, parent);
    table->setObjectName(QString::fromLatin1(name));
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    return table;
}

QDateEdit *makeDate(QWidget *parent, const char *name)
{
    auto *edit = new QDateEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setCalendarPopup(true);
    // Qt shows a date field's special value text only while the field is at its minimum, so the
    // minimum has to be NoDate for "any" to appear. The price is that 1 January 2000 cannot serve
    // as a real bound; 2 January 2000 can.
    edit->setMinimumDate(THistoryForm::NoDate);
    edit->setDate(THistoryForm::NoDate);
    return edit;
}

// Fills a row from its first column on, one text per column. The row must exist already, so
// callers set the row count first. The table owns the new items and deletes them when the row
// count drops to 0.
void setRow(QTableWidget *table, int row, const QStringList &texts)
{
    for (int c = 0; c < texts.size(); ++c)
        table->setItem(row, c, new QTableWidgetItem(texts[c]));
}

QString timeText(const QDateTime &t)
{
    return QLocale().toString(t, QLocale::ShortFormat);
}

} // namespace

// Only lays out the fields: the caller puts the current settings in, and reads the fields back
// after the dialog is accepted. The texts are set once, with no handling of a language change,
// since SettingsBtnClick makes a new dialog each time.
THistorySettingsForm::THistorySettingsForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("HistorySettingsForm"));
    setWindowTitle(tr("History settings"));
    auto *layout = new QVBoxLayout(this);
    auto *fields = new QFormLayout;
    WorkshopEdit = new QLineEdit(this);
    WorkshopEdit->setObjectName(QStringLiteral("WorkshopEdit"));
    DatabaseEdit = new QLineEdit(this);
    DatabaseEdit->setObjectName(QStringLiteral("DatabaseEdit"));
    DatabaseEdit->setPlaceholderText(tr("this PC's file"));
    fields->addRow(tr("Workshop (on the job sheet):"), WorkshopEdit);
    fields->addRow(tr("History (file or postgresql://USER@HOST/DB):"), DatabaseEdit);
    layout->addLayout(fields);
    NoteLabel = new QLabel(tr("Where the history is kept takes effect at the next start; "
                              "--history-db on the command line wins over it. A server's "
                              "password goes in ~/.pgpass, never here."),
                           this);
    NoteLabel->setObjectName(QStringLiteral("NoteLabel"));
    NoteLabel->setWordWrap(true);
    layout->addWidget(NoteLabel);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    OKBtn = new QPushButton(tr("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(tr("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    resize(520, sizeHint().height());
}

// The history, settings and dictionary are held by reference and must outlive the window. The
// order of the body matters: all widgets and the model come first, then the connections, then
// retranslate, which touches nearly all of them, and last the first query.
THistoryForm::THistoryForm(history::History &history, history::Settings &settings,
                           const Dictionary &texts, QString printToPdf,
                           std::function<int(QDialog *)> modal, QWidget *parent)
    : QWidget(parent, Qt::Window), m_history(history), m_settings(settings), m_texts(texts),
      m_printToPdf(std::move(printToPdf)), m_modal(std::move(modal))
{
    setObjectName(QStringLiteral("HistoryForm"));
    auto *layout = new QVBoxLayout(this);

    auto *filters = new QHBoxLayout;
    m_plateLabel = new QLabel(this);
    PlateEdit = new QLineEdit(this);
    PlateEdit->setObjectName(QStringLiteral("PlateEdit"));
    m_vinLabel = new QLabel(this);
    VinEdit = new QLineEdit(this);
    VinEdit->setObjectName(QStringLiteral("VinEdit"));
    m_fromLabel = new QLabel(this);
    FromEdit = makeDate(this, "FromEdit");
    m_toLabel = new QLabel(this);
    ToEdit = makeDate(this, "ToEdit");
    CountLabel = new QLabel(this);
    CountLabel->setObjectName(QStringLiteral("CountLabel"));
    for (QWidget *w : std::initializer_list<QWidget *>{m_plateLabel, PlateEdit, m_vinLabel, VinEdit,
                                                       m_fromLabel, FromEdit, m_toLabel, ToEdit})
        filters->addWidget(w);
    filters->addStretch();
    filters->addWidget(CountLabel);
    layout->addLayout(filters);

    auto *split = new QSplitter(Qt::Vertical, this);
    // The model is handed a way to ask for the reader rather than a store of its own, so the
    // window keeps no store pointer between calls.
    m_model = new JobListModel([this] { return m_history.reader(); }, this);
    JobTable = new QTableView(split);
    JobTable->setObjectName(QStringLiteral("JobTable"));
    JobTable->setModel(m_model);
    JobTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    JobTable->setSelectionMode(QAbstractItemView::SingleSelection);
    JobTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    JobTable->verticalHeader()->hide();
    JobTable->verticalHeader()->setDefaultSectionSize(JobTable->fontMetrics().height() + 6);
    JobTable->setWordWrap(false);
    JobTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The other columns take the width of their contents, and this one absorbs what is left of the
    // window.
    JobTable->horizontalHeader()->setSectionResizeMode(JobListModel::MakeModelColumn,
                                                       QHeaderView::Stretch);
    split->addWidget(JobTable);

    auto *detail = new QWidget(split);
    auto *detailLayout = new QVBoxLayout(detail);
    detailLayout->setContentsMargins(0, 0, 0, 0);
    VehicleLabel = new QLabel(detail);
    VehicleLabel->setObjectName(QStringLiteral("VehicleLabel"));
    // Plates, names and the like are shown exactly as stored: plain text keeps anything that looks
    // like markup from being interpreted, and keeps the newline that showJob puts between its two
    // lines.
    VehicleLabel->setTextFormat(Qt::PlainText);
    VehicleLabel->setWordWrap(true);
    detailLayout->addWidget(VehicleLabel);
    DetailTabs = new QTabWidget(detail);
    DetailTabs->setObjectName(QStringLiteral("DetailTabs"));
    CellsTable = makeTable(DetailTabs, "CellsTable", 4);
    ChangesTable = makeTable(DetailTabs, "ChangesTable", 6);
    CalibrationsTable = makeTable(DetailTabs, "CalibrationsTable", 4);
    EventsTable = makeTable(DetailTabs, "EventsTable", 3);
    // The order here fixes the tab indexes 0 to 3 by which retranslate names the tabs; change both
    // together.
    for (QTableWidget *t : {CellsTable, ChangesTable, CalibrationsTable, EventsTable})
        DetailTabs->addTab(t, QString());
    detailLayout->addWidget(DetailTabs);
    split->addWidget(detail);
    // Height gained by enlarging the window goes about one part to the list and two to the
    // details: of 300 more pixels, roughly 100 and 200.
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 2);
    layout->addWidget(split);

    auto *buttons = new QHBoxLayout;
    PrintSheetBtn = new QPushButton(this);
    PrintSheetBtn->setObjectName(QStringLiteral("PrintSheetBtn"));
    SettingsBtn = new QPushButton(this);
    SettingsBtn->setObjectName(QStringLiteral("SettingsBtn"));
    RefreshBtn = new QPushButton(this);
    RefreshBtn->setObjectName(QStringLiteral("RefreshBtn"));
    CloseBtn = new QPushButton(this);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
    buttons->addWidget(PrintSheetBtn);
    buttons->addStretch();
    buttons->addWidget(SettingsBtn);
    buttons->addWidget(RefreshBtn);
    buttons->addWidget(CloseBtn);
    layout->addLayout(buttons);

    m_filterTimer = new QTimer(this);
    m_filterTimer->setSingleShot(true);
    m_filterTimer->setInterval(FilterPauseMs);
    connect(m_filterTimer, &QTimer::timeout, this, &THistoryForm::applyFilter);
    // Starting a running timer begins its pause anew, so a burst of changes ends in one query.
    // With keys at 0, 200 and 400 ms and a pause of 300 ms, the list is asked once, at 700 ms.
    auto later = [this] { m_filterTimer->start(); };
    connect(PlateEdit, &QLineEdit::textChanged, this, later);
    connect(VinEdit, &QLineEdit::textChanged, this, later);
    connect(FromEdit, &QDateEdit::dateChanged, this, later);
    connect(ToEdit, &QDateEdit::dateChanged, this, later);
    // The selection model exists only after setModel, and another setModel would replace it and
    // lose this connection. With no current row the index is invalid and its row is -1, which
    // showRow has to bear.
    connect(JobTable->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { showRow(current.row()); });
    // The count follows the model's resets, so whatever makes the model reload also updates the
    // label without a call from here.
    connect(m_model, &QAbstractItemModel::modelReset, this, &THistoryForm::showCount);
    connect(PrintSheetBtn, &QPushButton::clicked, this, &THistoryForm::PrintSheetBtnClick);
    connect(SettingsBtn, &QPushButton::clicked, this, &THistoryForm::SettingsBtnClick);
    connect(RefreshBtn, &QPushButton::clicked, this, [this] { m_model->refresh(); });
    connect(CloseBtn, &QPushButton::clicked, this, &QWidget::close);

    retranslate();
    resize(860, 620);
    applyFilter();
}

// The widgets, the model and the timer are children of the window and are deleted by Qt; the
// history, settings and dictionary are only borrowed.
THistoryForm::~THistoryForm() = default;

// Sets every caption in the current language. It ends by running showCount and showJob again,
// because the count, the vehicle line and the table items hold texts already translated when they
// were filled. It reads m_job but does not load it again.
void THistoryForm::retranslate()
{
    setWindowTitle(tr("Service history"));
    m_plateLabel->setText(tr("Plate:"));
    m_vinLabel->setText(tr("VIN:"));
    m_fromLabel->setText(tr("From:"));
    m_toLabel->setText(tr("To:"));
    FromEdit->setSpecialValueText(tr("any"));
    ToEdit->setSpecialValueText(tr("any"));
    DetailTabs->setTabText(0, tr("Cells"));
    DetailTabs->setTabText(1, tr("Journal"));
    DetailTabs->setTabText(2, tr("Calibrations"));
    DetailTabs->setTabText(3, tr("Events"));
    // The first column has no name: it holds only the mark of a cell that differs.
    CellsTable->setHorizontalHeaderLabels({QString(), tr("Cell"), tr("As found"), tr("As left")});
    ChangesTable->setHorizontalHeaderLabels(
        {tr("Time"), tr("Source"), tr("Cell"), tr("Old"), tr("New"), tr("Outcome")});
    CalibrationsTable->setHorizontalHeaderLabels(
        {tr("Time"), tr("Procedure"), tr("Result"), tr("Ok/Annulla")});
    EventsTable->setHorizontalHeaderLabels({tr("Time"), tr("What"), tr("File")});
    PrintSheetBtn->setText(tr("Print job sheet"));
    SettingsBtn->setText(tr("Settings..."));
    RefreshBtn->setText(tr("Refresh"));
    CloseBtn->setText(tr("Close"));
    m_model->retranslate();
    showCount();
    showJob();
}

void THistoryForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void THistoryForm::applyFilter()
{
    // A pause still running is cut short, since the fields are read now; otherwise the same query
    // would run a second time when it ended.
    m_filterTimer->stop();
    history::JobFilter filter;
    filter.plate = PlateEdit->text();
    filter.vin = VinEdit->text();
    // A field standing at NoDate leaves its bound unset in the filter. From at 5 March 2024 with
    // To at "any" gives only a lower bound.
    if (FromEdit->date() != NoDate)
        filter.from = FromEdit->date();
    if (ToEdit->date() != NoDate)
        filter.to = ToEdit->date();
    m_model->setFilter(filter);
    // The job is dropped by hand because Qt's selection model does not announce a new current row
    // when its model is reset, so showRow could not be relied on to clear the details.
    m_job.reset();
    showJob();
}

// A negative total stands for a history that could not be asked, while 0 is a true count and is
// shown as such. The number also picks the plural form in the translation.
void THistoryForm::showCount()
{
    const int total = m_model->total();
    if (total < 0)
        CountLabel->setText(tr("The history does not answer."));
    else
        CountLabel->setText(tr("%n job(s)", nullptr, total));
}

void THistoryForm::showRow(int row)
{
    const history::JobSummary *s = m_model->summary(row);
    history::Store *store = m_model->store();
    // Cleared before the read, so a row without a summary, a missing store or a job that cannot be
    // read leaves the details empty rather than showing the job chosen before.
    m_job.reset();
    if (s && store)
        m_job = store->job(s->id);
    showJob();
}

// Brings everything that depends on m_job up to date, and works with no job too: printing is then
// disabled, the label asks for a choice, and each fill method empties its table and returns.
void THistoryForm::showJob()
{
    PrintSheetBtn->setEnabled(m_job.has_value());
    if (!m_job) {
        VehicleLabel->setText(tr("Choose a job in the list."));
    } else {
        const history::Job &j = *m_job;
        const history::Vehicle &v = j.vehicle;
        QStringList parts;
        // Each label is filled on its own before joining, so a percent sign in one value cannot
        // disturb another. An unknown odometer leaves its place empty instead of showing 0 km.
        parts << tr("Plate: %1").arg(v.plate) << tr("VIN: %1").arg(v.vin)
              << tr("Make and model: %1").arg(v.makeModel)
              << tr("Odometer: %1").arg(v.odometerKm ? QLocale().toString(*v.odometerKm)
                                                           + QStringLiteral(" km")
                                                     : QString());
        QString when = timeText(j.start);
        // A job without a valid end shows its start alone, with no dangling dash.
        if (j.end.isValid())
            when += QStringLiteral(" - ") + timeText(j.end);
        // The three values go in with a single arg call, which replaces all places in one pass: a
        // fitter's name containing "%3" stays as it is, where chained calls would put the PC
        // there.
        VehicleLabel->setText(parts.join(QStringLiteral("   ")) + QLatin1Char('\n')
                              + tr("Job: %1   Fitter: %2   PC: %3").arg(when, j.fitter, j.pc));
    }
    fillCells();
    fillChanges();
    fillCalibrations();
    fillEvents();
}

// Shows one row per cell of the block, so the row number is the cell number; the marking and the
// scrolling below depend on that.
void THistoryForm::fillCells()
{
    CellsTable->setRowCount(0);
    if (!m_job)
        return;
    const CellUnits units = cellUnits(m_texts);
    const auto &found = m_job->asFound;
    const auto &left = m_job->asLeft;
    CellsTable->setRowCount(Cell::BlockSize);
    int firstDiffering = -1;
    for (int cell = 0; cell < Cell::BlockSize; ++cell) {
        // Gives the text for one side. A set that was not recorded reads "not known" in every row;
        // a cell with option texts lists them one to a line, and any other shows its value through
        // the units.
        const auto shown = [&](const std::optional<history::Cells> &set) {
            if (!set)
                return tr("not known");
            const std::uint8_t raw = (*set)[std::size_t(cell)];
            const QStringList options = cellOptionTexts(cell, raw, m_texts);
            return options.isEmpty() ? cellShownText(cell, raw, units)
                                     : options.join(QLatin1Char('\n'));
        };
        // Both sets must be present before they are compared, so a job lacking one of them marks
        // nothing. The raw bytes are compared, not the texts, so a difference shows even if both
        // read alike.
        const bool differs = found && left && (*found)[std::size_t(cell)] != (*left)[std::size_t(cell)];
        // The number is padded to two places so that names line up: cell 7 begins with a space,
        // cell 12 does not.
        setRow(CellsTable, cell,
               {differs ? QStringLiteral("≠") : QString(),
                QStringLiteral("%1  %2").arg(cell, 2).arg(cellTitle(cell, m_texts)), shown(found),
                shown(left)});
        if (differs) {
            if (firstDiffering < 0)
                firstDiffering = cell;
            for (int c = 0; c < CellsTable->columnCount(); ++c) {
                QTableWidgetItem *item = CellsTable->item(cell, c);
                QFont font = item->font();
                font.setBold(true);
                item->setFont(font);
                item->setBackground(DifferBackground);
            }
        }
    }
    CellsTable->resizeColumnsToContents();
    // The cell's name as the pages give it can be long: wrapped within a width that leaves the
    // two values side by side in sight.
    const int nameWidth = CellsTable->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 40;
    if (CellsTable->columnWidth(1) > nameWidth)
        CellsTable->setColumnWidth(1, nameWidth);
    CellsTable->setWordWrap(true);
    // Row heights come last, because the height of a wrapped name depends on the final column
    // width.
    CellsTable->resizeRowsToContents();
    // The first cell the job changed in sight, once the table has laid its rows out.
    if (firstDiffering >= 0)
        QTimer::singleShot(0, CellsTable, [table = CellsTable, firstDiffering] {
            // The item is looked up when the timer fires, not captured, since the table may have
            // been emptied or refilled by then. The table is also the timer's context, so the call
            // is dropped if the table is gone.
            if (QTableWidgetItem *item = table->item(firstDiffering, 0))
                table->scrollToItem(item, QAbstractItemView::PositionAtTop);
        });
}

namespace {

// Turns the stored word into a translated one. A word not listed is shown as it stands, so an
// outcome added elsewhere still appears. The context is named by hand because a free function has
// no tr of the form.
QString outcomeText(const QString &outcome)
{
    // The journal's words, in the fitter's language.
    if (outcome == QLatin1String("stored"))
        return QCoreApplication::translate("THistoryForm", "stored");
    if (outcome == QLatin1String("unconfirmed"))
        return QCoreApplication::translate("THistoryForm", "may have been stored");
    if (outcome == QLatin1String("differs"))
        return QCoreApplication::translate("THistoryForm", "read back another value");
    if (outcome == QLatin1String("not sent"))
        return QCoreApplication::translate("THistoryForm", "not sent");
    return outcome;
}

// Works as outcomeText does, for the kinds of events; an unlisted kind passes through
// untranslated.
QString eventText(const QString &kind)
{
    if (kind == QLatin1String("load"))
        return QCoreApplication::translate("THistoryForm", "File loaded");
    if (kind == QLatin1String("save"))
        return QCoreApplication::translate("THistoryForm", "File saved");
    if (kind == QLatin1String("report"))
        return QCoreApplication::translate("THistoryForm", "Report printed");
    if (kind == QLatin1String("recording"))
        return QCoreApplication::translate("THistoryForm", "Recording");
    return kind;
}

} // namespace

void THistoryForm::fillChanges()
{
    ChangesTable->setRowCount(0);
    if (!m_job)
        return;
    const CellUnits units = cellUnits(m_texts);
    ChangesTable->setRowCount(int(m_job->changes.size()));
    for (int r = 0; r < int(m_job->changes.size()); ++r) {
        const history::JobChange &c = m_job->changes[std::size_t(r)];
        // The cell as the pages name it; an option byte by the options that changed.
        QStringList from, to;
        if (c.oldRaw) {
            // One row can hold several lines: if two options changed in the byte, Old and New get
            // two lines each. Both lists grow together, so line n on one side always answers line
            // n on the other.
            for (const CellChange &change : cellChanges(c.cell, *c.oldRaw, c.newRaw, m_texts, units)) {
                const QString caption =
                    change.caption.isEmpty() ? QString() : change.caption + QStringLiteral(": ");
                from << caption + change.from;
                to << caption + change.to;
            }
        }
        // Reached when the old value is unknown or the comparison gave no lines. The whole value
        // is shown instead, so the row is never blank; without an old value, Old reads "not known"
        // and New still shows what was written.
        if (from.isEmpty()) {
            from = {c.oldRaw ? cellShownText(c.cell, *c.oldRaw, units) : tr("not known")};
            to = {cellShownText(c.cell, c.newRaw, units)};
        }
        setRow(ChangesTable, r,
               {timeText(c.time), journalSourceText(c.source),
                QStringLiteral("%1  %2").arg(c.cell, 2).arg(cellTitle(c.cell, m_texts)),
                from.join(QLatin1Char('\n')), to.join(QLatin1Char('\n')),
                outcomeText(c.outcome)});
    }
    constexpr int CellColumnMax = 360;
    ChangesTable->resizeColumnsToContents();
    // Caps the cell column before the row heights are measured: a name needing 500 pixels gets 360
    // and wraps, one needing 200 keeps 200.
    ChangesTable->setColumnWidth(2, std::min(ChangesTable->columnWidth(2), CellColumnMax));
    ChangesTable->resizeRowsToContents();
}

// One row per calibration in the job's order. An empty result is replaced by the history's own
// wording for no change, so the column is not left blank.
void THistoryForm::fillCalibrations()
{
    CalibrationsTable->setRowCount(0);
    if (!m_job)
        return;
    CalibrationsTable->setRowCount(int(m_job->calibrations.size()));
    for (int r = 0; r < int(m_job->calibrations.size()); ++r) {
        const history::JobCalibration &c = m_job->calibrations[std::size_t(r)];
        setRow(CalibrationsTable, r,
               {timeText(c.time), history::procedureTitle(c.procedure),
                c.result.isEmpty() ? history::noChangeText() : c.result,
                c.kept ? tr("kept (Ok)") : tr("cancelled (Annulla)")});
    }
    CalibrationsTable->resizeColumnsToContents();
}

void THistoryForm::fillEvents()
{
    EventsTable->setRowCount(0);
    if (!m_job)
        return;
    EventsTable->setRowCount(int(m_job->events.size()));
    for (int r = 0; r < int(m_job->events.size()); ++r) {
        const history::JobEvent &e = m_job->events[std::size_t(r)];
        QString detail = e.detail;
        // A report with no detail is one that named no file, so the printer is named in its place.
        // Other kinds keep an empty detail.
        if (e.kind == QLatin1String("report") && detail.isEmpty())
            detail = tr("the default printer");
        setRow(EventsTable, r, {timeText(e.time), eventText(e.kind), detail});
    }
    EventsTable->resizeColumnsToContents();
}

// Errors go through the same m_modal as the dialogs, so whoever made the window decides how boxes
// are run.
void THistoryForm::failure(const QString &text)
{
    MessageBoxSpec spec;
    spec.icon = QMessageBox::Critical;
    spec.title = QApplication::applicationName();
    spec.text = text;
    spec.objectName = QStringLiteral("MessageBox");
    spec.over = this;
    showMessageBox(m_modal, spec);
}

void THistoryForm::PrintSheetBtnClick()
{
    // The method is public and can be called while the button is disabled, so the missing job is
    // checked here too.
    if (!m_job)
        return;
    // The sheet is built from the job already loaded, without asking the store again, but with the
    // workshop name and units as they are at this moment.
    const QStringList lines =
        history::jobSheetLines(*m_job, m_settings.workshop(), cellUnits(m_texts));
    if (const QString error = report::print(lines, m_printToPdf); !error.isEmpty())
        failure(error);
}

// Nothing is stored until the dialog is accepted and the database text has passed the check. The
// running history is not switched; only the settings change.
void THistoryForm::SettingsBtnClick()
{
    THistorySettingsForm form;
    form.WorkshopEdit->setText(m_settings.workshop());
    form.DatabaseEdit->setText(m_settings.database());
    if (m_modal(&form) != QDialog::Accepted)
        return;
    // A password never goes into a file of ours: a URL that carries one is refused whole.
    const QString database = form.DatabaseEdit->text().trimmed();
    QString why;
    // Only server URLs are parsed; a file path, or an empty field for this PC's file, goes through
    // unchecked. A refusal returns before either setting is touched, so a new workshop name typed
    // in the same dialog is not kept either.
    if (history::isServerUrl(database) && !history::parseServerUrl(database, &why)) {
        failure(why);
        return;
    }
    m_settings.setWorkshop(form.WorkshopEdit->text());
    m_settings.setDatabase(database);
    // Setting the values does not prove that they reached the file, so the result of the write is
    // checked and a failure names the file.
    if (!m_settings.sync())
        failure(tr("The settings cannot be written to %1.").arg(m_settings.file()));
}
