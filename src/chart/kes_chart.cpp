/*
 * Draws either the live history or an opened recording in a stack of strips that share one time
 * range. viewRange() derives that range from the zoom, the newest live point or the kept right
 * edge m_right, and the drawing methods hand it to every strip together with the off-line bands
 * found for it. Buttons, strips and scroll bar change m_zoom, m_paused, m_file or m_right first
 * and redraw afterwards, so the state must be complete before refresh() runs. Recording is
 * independent of viewing: the recorder is only referenced, and what it reports changes nothing but
 * texts.
 */
#include "chart/kes_chart.h"

#include "chart/live_history.h"
#include "chart/strip_view.h"
#include "record/live_feed.h"
#include "record/recording.h"
#include "widgets/message_box.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using chart::Band;
using chart::StripSpec;
using chart::StripView;
using chart::Trace;

namespace {

// In the order of SpanMs, because the combo's index picks from both. The macro only marks the
// texts; retranslate() looks them up, so a change of language reaches them.
const char *const SpanNames[] = {QT_TRANSLATE_NOOP("TChartForm", "1 minute"),
                                  QT_TRANSLATE_NOOP("TChartForm", "5 minutes"),
                                  QT_TRANSLATE_NOOP("TChartForm", "30 minutes")};

// One pixel wide: a wider line is stroked as a polygon, which costs the chart about half as much
// again as drawing it.
QPen pen(QColor colour, Qt::PenStyle style = Qt::SolidLine)
{
    QPen p(colour, 1, style);
    // A cosmetic pen keeps its pixel width whatever scale the painter is set to.
    p.setCosmetic(true);
    return p;
}

// The order matters: the constructor gives extra height by index, and retranslate() matches titles
// to strips by index. Titles stay untranslated here because they serve as the lookup keys for
// tr().
std::vector<StripSpec> stripSpecs()
{
    return {
        {QStringLiteral(QT_TRANSLATE_NOOP("TChartForm", "Speed (rpm)")),
         {{Trace::EngineSpeed, pen(QColor(20, 70, 190))}}, 0, 1000, false, 0},
        {QStringLiteral(QT_TRANSLATE_NOOP("TChartForm", "Lambda (V)")),
         {{Trace::Lambda, pen(QColor(30, 140, 60))},
          {Trace::FilteredLambda, pen(QColor(230, 120, 0))},
          {Trace::LambdaThreshold, pen(QColor(200, 30, 30), Qt::DashLine)}},
         0, 1, false, 2},
        {QStringLiteral(QT_TRANSLATE_NOOP("TChartForm", "TPS (V)")), {{Trace::Tps, pen(QColor(120, 40, 160))}}, 0, 5, true, 1},
        {QStringLiteral(QT_TRANSLATE_NOOP("TChartForm", "Step motor")),
         {{Trace::StepPosition, pen(QColor(0, 130, 140))}}, 0, 100, false, 0},
        {QStringLiteral(QT_TRANSLATE_NOOP("TChartForm", "Vaporizer (°C)")),
         {{Trace::Vaporizer, pen(QColor(170, 60, 20))}}, 0, 100, false, 0},
    };
}

} // namespace

// m_live refers to the history's own buffer and is no copy, so the history and the recorder must
// both outlive the window.
TChartForm::TChartForm(chart::LiveHistory &history, live::Recorder &recorder, ShowModal showModal,
                       QWidget *parent)
    : QWidget(parent, Qt::Window), m_history(history), m_recorder(recorder),
      m_showModal(std::move(showModal)), m_live(history.buffer())
{
    setObjectName(QStringLiteral("ChartForm"));
    resize(1040, 800);

    auto *top = new QHBoxLayout;
    m_spanLabel = new QLabel;
    m_spanLabel->setObjectName(QStringLiteral("SpanLabel"));
    top->addWidget(m_spanLabel);
    SpanCombo = new QComboBox;
    SpanCombo->setObjectName(QStringLiteral("SpanCombo"));
    // Empty items, named later by retranslate(). The first one becomes current at once, so the
    // window starts with the shortest span; the index signal is connected further down and does
    // not fire for it.
    for (int i = 0; i < 3; ++i)
        SpanCombo->addItem(QString());
    top->addWidget(SpanCombo);
    PauseBtn = new QPushButton;
    PauseBtn->setObjectName(QStringLiteral("PauseBtn"));
    PauseBtn->setCheckable(true);
    top->addWidget(PauseBtn);
    ResetZoomBtn = new QPushButton;
    ResetZoomBtn->setObjectName(QStringLiteral("ResetZoomBtn"));
    top->addWidget(ResetZoomBtn);
    top->addStretch(1);
    RecordBtn = new QPushButton;
    RecordBtn->setObjectName(QStringLiteral("RecordBtn"));
    top->addWidget(RecordBtn);
    OpenBtn = new QPushButton;
    OpenBtn->setObjectName(QStringLiteral("OpenBtn"));
    top->addWidget(OpenBtn);
    LiveBtn = new QPushButton;
    LiveBtn->setObjectName(QStringLiteral("LiveBtn"));
    top->addWidget(LiveBtn);

    CursorLabel = new QLabel;
    CursorLabel->setObjectName(QStringLiteral("CursorLabel"));
    CursorLabel->setTextFormat(Qt::PlainText);
    // All values of a moment, on two lines where the window is too narrow for one; the height
    // stays that of two lines, so the strips do not jump as the mouse moves.
    CursorLabel->setWordWrap(true);
    CursorLabel->setFixedHeight(2 * CursorLabel->fontMetrics().lineSpacing() + 2);

    auto *strips = new QVBoxLayout;
    strips->setSpacing(0);
    const std::vector<StripSpec> specs = stripSpecs();
    for (std::size_t i = 0; i < specs.size(); ++i) {
        auto *strip = new StripView(specs[i]);
        // The strips share one time axis, so the bottom one labels it for all.
        strip->setTimeLabelsVisible(i + 1 == specs.size());
        // The lambda strip holds three lines, the last one the time labels too.
        strips->addWidget(strip, i == 1 || i + 1 == specs.size() ? 3 : 2);
        Strips.push_back(strip);
        connect(strip, &StripView::cursorMoved, this, &TChartForm::setCursorTime);
        // A drag in one strip is marked in all of them, since the zoom it leads to applies to all.
        connect(strip, &StripView::dragged, this, [this](std::optional<Band> band) {
            for (StripView *s : Strips)
                s->setDragBand(band);
        });
        connect(strip, &StripView::zoomRequested, this, &TChartForm::zoomTo);
        connect(strip, &StripView::resetZoomRequested, this, &TChartForm::resetZoom);
        connect(strip, &StripView::yRangeChanged, this, &TChartForm::scheduleAlign);
        connect(strip, &StripView::plotAreaChanged, this, &TChartForm::scheduleAlign);
    }

    TimeScroll = new QScrollBar(Qt::Horizontal);
    TimeScroll->setObjectName(QStringLiteral("TimeScroll"));

    StatusLabel = new QLabel;
    StatusLabel->setObjectName(QStringLiteral("StatusLabel"));
    StatusLabel->setTextFormat(Qt::PlainText);
    NoteLabel = new QLabel;
    NoteLabel->setObjectName(QStringLiteral("NoteLabel"));
    NoteLabel->setTextFormat(Qt::PlainText);
    NoteLabel->setWordWrap(true);
    NoteLabel->setStyleSheet(QStringLiteral("color: #a04000;"));
    NoteLabel->hide();

    // The widgets above were made without a parent; adding their layouts to this one, which is
    // installed on the window, makes them its children.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(4);
    layout->addLayout(top);
    layout->addWidget(CursorLabel);
    layout->addLayout(strips, 1);
    layout->addWidget(TimeScroll);
    layout->addWidget(NoteLabel);
    layout->addWidget(StatusLabel);

    // The zoom goes first, as following() and viewRange() both depend on it. A recording that
    // starts at 10,000 ms and is set to 5 minutes gets m_right = 310,000 and shows 10,000 to
    // 310,000. A paused live view keeps m_right and only moves its left edge.
    connect(SpanCombo, &QComboBox::currentIndexChanged, this, [this] {
        m_zoom.reset();
        if (!following()) {
            // Keep the right edge where it was; a recording keeps its start.
            if (m_file)
                m_right = m_file->empty() ? 0 : m_file->front().ms + spanMs();
        }
        refresh();
    });
    connect(PauseBtn, &QPushButton::toggled, this, &TChartForm::setPaused);
    connect(ResetZoomBtn, &QPushButton::clicked, this, &TChartForm::resetZoom);
    connect(RecordBtn, &QPushButton::clicked, this, &TChartForm::RecordBtnClick);
    connect(OpenBtn, &QPushButton::clicked, this, &TChartForm::OpenBtnClick);
    connect(LiveBtn, &QPushButton::clicked, this, &TChartForm::showLive);
    // valueChanged also fires when code sets the value, which is why updateScroll() blocks the
    // bar's signals.
    connect(TimeScroll, &QScrollBar::valueChanged, this, &TChartForm::scrolled);

    connect(&m_history, &chart::LiveHistory::appended, this, &TChartForm::takeLast);
    // The row count of a running recording moves on with every sample, folded or not.
    connect(&m_history.feed(), &live::LiveFeed::sampled, this, [this] {
        if (m_recorder.isRecording())
            updateRecordState();
    });
    // A recording that stopped on a row it could not write is told here in the status line; the
    // main window, which owns the recording, tells it in a box once, never in a calibration.
    connect(&m_recorder, &live::Recorder::recordingChanged, this, &TChartForm::updateRecordState);

    // Texts first, then a first drawing, so points already in the history show without waiting for
    // the next sample.
    retranslate();
    refresh();
}

// Defined here because the header only declares live::RecordedRows, and the unique_ptr holding it
// needs the full type to delete it.
TChartForm::~TChartForm() = default;

QString TChartForm::cursorHint()
{
    return tr("Move the mouse over the strips to read the values; drag across them to zoom, "
              "right-click to zoom out.");
}

// Changes texts only: view, zoom and recording stay as they are, so it may run at any time after
// the widgets exist.
void TChartForm::retranslate()
{
    m_spanLabel->setText(tr("Span:"));
    for (int i = 0; i < SpanCombo->count(); ++i)
        SpanCombo->setItemText(i, tr(SpanNames[i]));
    PauseBtn->setText(tr("Pause"));
    ResetZoomBtn->setText(tr("Reset zoom"));
    OpenBtn->setText(tr("Open..."));
    LiveBtn->setText(tr("Live"));
    TimeScroll->setToolTip(tr("Move through the time kept (paused or a recording)"));
    // The specs are built again for their original titles; a title already translated could not be
    // looked up in another language.
    const std::vector<StripSpec> specs = stripSpecs();
    for (std::size_t i = 0; i < Strips.size() && i < specs.size(); ++i)
        Strips[i]->setTitle(tr(specs[i].title.toUtf8().constData()));
    // Only the window's own note is translated again. A note from the reader is finished text and
    // stays as it came.
    if (m_file && m_fileRows && m_fileRows->empty() && m_fileNote.isEmpty())
        NoteLabel->setText(tr("The recording holds no rows."));
    updateRecordState();
    updateTitle();
    updateCursorLabel();
}

void TChartForm::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

qint64 TChartForm::spanMs() const
{
    // With nothing selected the index is -1, which the clamp turns into the first span.
    return SpanMs[std::clamp(SpanCombo->currentIndex(), 0, 2)];
}

// The zoom wins over everything, then the live end, then the kept right edge. With the newest
// point at 100,000 ms and a span of one minute, the following view is 40,000 to 100,000.
std::pair<qint64, qint64> TChartForm::viewRange() const
{
    if (m_zoom)
        return *m_zoom;
    if (following()) {
        // Before the first point arrives the clock stands in for it, so the axis shows the present
        // time.
        const qint64 right = m_live.empty() ? QDateTime::currentMSecsSinceEpoch() : m_live.back().ms;
        return {right - spanMs(), right};
    }
    return {m_right - spanMs(), m_right};
}

// Runs after the point is in the buffer, so m_live.back() is already the new one. A paused view
// stays still and only its scroll range is updated; a zoomed view or a recording ignores the
// point, and the next refresh() of the live view picks it up.
void TChartForm::takeLast()
{
    if (following()) {
        const auto [from, to] = viewRange();
        const std::vector<Band> bands = m_live.offLineBands(from, to);
        for (StripView *s : Strips)
            s->appendLast(m_live, from, to, bands);
        // The cursor is fixed to a time, not to a point, so a new point can change what is read
        // there.
        if (m_cursor)
            updateCursorLabel();
    } else if (!m_file && !m_zoom) {
        updateScroll();
    }
}

// Rebuilds every strip and brings buttons, scroll bar and cursor text in line with the state.
// Anything that changes the range or the shown buffer ends here, except the paths that draw for
// themselves: takeLast() and scrolled().
void TChartForm::refresh()
{
    const auto [from, to] = viewRange();
    const std::vector<Band> bands = shownBuffer().offLineBands(from, to);
    for (StripView *s : Strips)
        s->rebuild(shownBuffer(), from, to, bands);
    PauseBtn->setEnabled(!m_file);
    ResetZoomBtn->setEnabled(bool(m_zoom));
    LiveBtn->setEnabled(bool(m_file));
    updateScroll();
    updateCursorLabel();
}

// The bar counts whole seconds, with 0 for the view that starts at the first point. It is disabled
// while the view follows or is zoomed, because m_right does not decide the range then.
void TChartForm::updateScroll()
{
    const chart::ChartBuffer &shown = shownBuffer();
    const bool movable = !following() && !m_zoom && !shown.empty();
    // Without the block, setting range or value would call scrolled(), which would write the
    // rounded position back into m_right and shift a paused view.
    const QSignalBlocker block(TimeScroll);
    TimeScroll->setEnabled(movable);
    if (shown.empty()) {
        TimeScroll->setRange(0, 0);
        return;
    }
    // In seconds from the view that starts at the first point.
    const qint64 firstRight = shown.front().ms + spanMs();
    // Rounded up so that a last part of a second still gets a step. With points from 0 to 150,500
    // ms and a one-minute span, firstRight is 60,000 and the maximum (90,500 + 999) / 1000 = 91.
    // Data shorter than the span gives 0.
    const int maximum = int(std::max<qint64>(0, (shown.back().ms - firstRight + 999) / 1000));
    TimeScroll->setRange(0, maximum);
    // One page is one full view, 60 steps for a minute.
    TimeScroll->setPageStep(int(std::max<qint64>(1, spanMs() / 1000)));
    // While following, m_right is out of date and the newest point is the edge.
    const qint64 right = following() ? shown.back().ms : m_right;
    // The clamp matters when a paused view has been overtaken: once its points are dropped from
    // the front, the bar rests at 0 while m_right stays unchanged.
    TimeScroll->setValue(int(std::clamp<qint64>((right - firstRight) / 1000, 0, maximum)));
}

void TChartForm::scrolled(int value)
{
    const chart::ChartBuffer &shown = shownBuffer();
    // In these states m_right does not set the range, and an empty buffer has no front() to count
    // from.
    if (following() || m_zoom || shown.empty())
        return;
    const qint64 firstRight = shown.front().ms + spanMs();
    // The end of the bar means the last point exactly, not a whole second. In the example of
    // updateScroll(), 91 gives 150,500 and 30 gives 60,000 + 30,000 = 90,000. Where the data is
    // shorter than the span, firstRight keeps the view starting at the first point.
    m_right = value >= TimeScroll->maximum() ? std::max(shown.back().ms, firstRight)
                                             : firstRight + qint64(value) * 1000;
    // Drawn directly, not through refresh(), which would set the bar again from m_right while the
    // user is moving it.
    const auto [from, to] = viewRange();
    const std::vector<Band> bands = shown.offLineBands(from, to);
    for (StripView *s : Strips)
        s->rebuild(shown, from, to, bands);
    updateCursorLabel();
}

// The time is kept as well as passed on, so the label can be read anew when the view or the data
// changes under a resting mouse.
void TChartForm::setCursorTime(std::optional<qint64> ms)
{
    m_cursor = ms;
    for (StripView *s : Strips)
        s->setCursorTime(ms);
    updateCursorLabel();
}

// Falls through from the least known to the most: no cursor gives the hint, no point at that time
// "no reading", a point without a link its state, and only an on-line point its values.
void TChartForm::updateCursorLabel()
{
    if (!m_cursor) {
        CursorLabel->setText(cursorHint());
        return;
    }
    // The milliseconds after the language's decimal separator.
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(*m_cursor);
    const QString time = at.toString(QStringLiteral("hh:mm:ss")) + QLocale().decimalPoint()
                         + at.toString(QStringLiteral("zzz"));
    const chart::ChartPoint *p = shownBuffer().at(*m_cursor);
    if (!p) {
        CursorLabel->setText(time + QStringLiteral("   ") + tr("no reading"));
        return;
    }
    if (p->link != live::Link::OnLine) {
        CursorLabel->setText(time + QStringLiteral("   ")
                             + (p->link == live::Link::OffLine ? tr("off line") : tr("not read")));
        return;
    }
    QStringList parts;
    // A trace without a value is shown as a dash, which keeps it apart from a real zero.
    for (int t = 0; t < chart::TraceCount; ++t) {
        const auto trace = Trace(t);
        const std::optional<double> v = (*p)[trace];
        parts << chart::traceName(trace) + QStringLiteral(" ")
                     + (v ? chart::traceText(trace, *v) : QStringLiteral("-"));
    }
    CursorLabel->setText(time + QStringLiteral("   ") + parts.join(QStringLiteral("   ")));
}

// An empty or reversed range is ignored. m_right and m_paused are left alone, so resetZoom() can
// return to the view from before; meanwhile the set zoom is enough to stop following.
void TChartForm::zoomTo(qint64 from, qint64 to)
{
    if (to <= from)
        return;
    m_zoom = std::pair{from, to};
    refresh();
}

void TChartForm::resetZoom()
{
    if (!m_zoom)
        return;
    m_zoom.reset();
    refresh();
}

// Also called from code, so the button is brought in line here, with its signal blocked to keep
// toggled from calling back. A recording cannot be paused, so any request becomes false while one
// is shown.
void TChartForm::setPaused(bool paused)
{
    if (m_file)
        paused = false;
    {
        const QSignalBlocker block(PauseBtn);
        PauseBtn->setChecked(paused);
    }
    if (paused == m_paused)
        return;
    // Must come before m_paused is set: following() is false after that, and viewRange() would
    // return the old m_right. Pausing at a newest point of 100,000 ms keeps 100,000; pausing while
    // zoomed keeps the zoom's end.
    if (paused)
        m_right = viewRange().second;
    m_paused = paused;
    // Back to live: the latest span, not zoomed.
    if (!paused)
        m_zoom.reset();
    refresh();
}

// This window may be closed and freed while one of its dialogs shows (the main window's end, or
// the fitter under the main window's failure box), so no dialog is its child or on the stack of
// its handlers, and a handler that showed one touches nothing of the window once it is gone.

int TChartForm::showMessage(int icon, const QString &text, const QString &name,
                            QMessageBox::StandardButtons buttons,
                            QMessageBox::StandardButton defaultButton)
{
    MessageBoxSpec spec;
    spec.icon = QMessageBox::Icon(icon);
    spec.title = windowTitle();
    spec.text = text;
    spec.objectName = name;
    spec.buttons = buttons;
    spec.defaultButton = defaultButton;
    spec.over = this;
    // Nothing of the window is used after this call, as it may be gone by then; callers that go on
    // must check for themselves.
    return showMessageBox(m_showModal, spec);
}

// Returns an empty string when the user cancels and also when the dialog was destroyed while it
// showed.
QString TChartForm::chooseFile(bool saving)
{
    const QPointer<QFileDialog> dialog = new QFileDialog(
        nullptr, saving ? tr("Record into") : tr("Open a recording"));
    dialog->setObjectName(saving ? QStringLiteral("ChartRecordFile") : QStringLiteral("ChartOpenFile"));
    // Qt's own dialog, so that it goes through showModal like every other.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    // Replacing a file is asked below, where the answer is kept.
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    dialog->setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog->setNameFilters({tr("Recordings (*.csv)"), tr("All files (*)")});
    // A typed name such as run1 becomes run1.csv, so RecordBtnClick() checks for the file that
    // will really be written.
    if (saving)
        dialog->setDefaultSuffix(QStringLiteral("csv"));
    // A copy on the stack, because the member is destroyed with the window, possibly while this
    // very call is running.
    const ShowModal showModal = m_showModal;
    const bool accepted = showModal(dialog) == QDialog::Accepted;
    // The pointer is tested before use, since the dialog may have been deleted meanwhile; deleting
    // a null pointer below does nothing.
    const QString chosen = accepted && dialog ? dialog->selectedFiles().value(0) : QString();
    delete dialog.data();
    return chosen;
}

// One button for both directions: it stops a running recording without asking, otherwise it asks
// for a file and starts one.
void TChartForm::RecordBtnClick()
{
    if (m_recorder.isRecording()) {
        m_recorder.stop();
        return;
    }
    const QPointer<TChartForm> alive(this);
    const QString path = chooseFile(true);
    if (!alive || path.isEmpty())
        return;
    // Turns true only after a Yes. For a path that was free when checked the recorder is still
    // told not to overwrite.
    bool overwrite = false;
    if (QFileInfo::exists(path)) {
        const int answer =
            showMessage(QMessageBox::Question,
                        tr("%1 exists already. Replace it with the new recording?")
                            .arg(QFileInfo(path).fileName()),
                        QStringLiteral("ChartOverwrite"), QMessageBox::Yes | QMessageBox::No,
                        QMessageBox::No);
        if (!alive || answer != QMessageBox::Yes)
            return;
        overwrite = true;
    }
    // The failure box is modal too, so the window has to be checked once more before its labels
    // are touched.
    if (!m_recorder.start(path, overwrite))
        showMessage(QMessageBox::Critical,
                    tr("The recording did not start: %1").arg(m_recorder.error()));
    if (alive)
        updateRecordState();
}

// While idle, an error is told before the path, so a recording that broke off is not reported like
// one that ended normally.
void TChartForm::updateRecordState()
{
    if (m_recorder.isRecording()) {
        RecordBtn->setText(tr("Stop"));
        StatusLabel->setText(tr("Recording to %1: %2 rows")
                                 .arg(QDir::toNativeSeparators(m_recorder.path()))
                                 .arg(m_recorder.rows()));
        return;
    }
    RecordBtn->setText(tr("Record"));
    if (!m_recorder.error().isEmpty())
        StatusLabel->setText(tr("Not recording. The last recording stopped: %1")
                                 .arg(m_recorder.error()));
    else if (!m_recorder.path().isEmpty())
        StatusLabel->setText(tr("Not recording. Last recorded into %1 (%2 rows).")
                                 .arg(QDir::toNativeSeparators(m_recorder.path()))
                                 .arg(m_recorder.rows()));
    else
        StatusLabel->setText(tr("Not recording."));
}

void TChartForm::OpenBtnClick()
{
    const QPointer<TChartForm> alive(this);
    const QString path = chooseFile(false);
    // The window is checked first; openRecording() works on its members.
    if (alive && !path.isEmpty())
        openRecording(path);
}

bool TChartForm::openRecording(const QString &path)
{
    return showRecording(path, live::readRecording(path));
}

// Takes the read result by value so that its rows can be moved into the window instead of copied.
bool TChartForm::showRecording(const QString &path, live::RecordingRead read)
{
    // On failure the present view stays untouched, and nothing of the window is used after the
    // box.
    if (!read.ok) {
        showMessage(QMessageBox::Critical, tr("%1 cannot be shown: %2")
                                               .arg(QFileInfo(path).fileName(), read.error));
        return false;
    }
    auto buffer = std::make_unique<chart::ChartBuffer>(0);
    // A folder of its own, so the recording is folded by the same rules as live samples without
    // disturbing the live history's folder.
    chart::ReadingFolder folder;
    for (std::size_t row = 0; row < read.samples.size(); ++row)
        for (const chart::ChartPoint &point : folder.take(chart::toPoint(read.samples.withoutTexts(row))))
            buffer->push(point);
    // The rows have ended, so a point the folder still holds is fetched here. The live history has
    // no such step, as its feed has no last sample.
    if (const auto last = folder.flush())
        buffer->push(*last);
    // The old view is replaced only now that the new buffer is complete. The rows are moved out on
    // the next line, so they must have been folded before.
    m_file = std::move(buffer);
    m_fileRows = std::make_unique<live::RecordedRows>(std::move(read.samples));
    m_filePath = path;
    m_zoom.reset();
    // Shows the recording from its start: a first point at 10,000 ms with a one-minute span gives
    // the right edge 70,000.
    m_right = m_file->empty() ? 0 : m_file->front().ms + spanMs();
    // Holds only the reader's note, not the window's own text for an empty recording;
    // retranslate() tells the two apart by it.
    m_fileNote = read.note;
    QString note = read.note;
    if (m_fileRows->empty() && note.isEmpty())
        note = tr("The recording holds no rows.");
    NoteLabel->setText(note);
    NoteLabel->setVisible(!note.isEmpty());
    updateTitle();
    refresh();
    return true;
}

void TChartForm::showLive()
{
    m_file.reset();
    m_fileRows.reset();
    m_filePath.clear();
    m_fileNote.clear();
    m_zoom.reset();
    NoteLabel->clear();
    NoteLabel->hide();
    // A pause from before the recording is not restored, because showRecording() has overwritten
    // its right edge. The call returns without drawing if nothing was paused, hence the refresh()
    // below.
    setPaused(false);
    updateTitle();
    refresh();
}

void TChartForm::updateTitle()
{
    setWindowTitle(tr("Kestrilon chart - %1")
                       .arg(m_file ? QFileInfo(m_filePath).fileName() : tr("live")));
}

// One resize can make several strips report a change. They are gathered into a single pass that
// runs once control is back in the event loop; with this as context, the timer does nothing if the
// window is gone by then.
void TChartForm::scheduleAlign()
{
    if (m_alignPending)
        return;
    m_alignPending = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the work, so that a change reported during alignStrips() can schedule
        // another pass.
        m_alignPending = false;
        alignStrips();
    });
}

void TChartForm::alignStrips()
{

    // The y axes' labels differ in width; the plots are put under each other on the time axis.
    qreal left = 0, right = 1e9;
    // Finds the innermost edges. Plots from 40 to 980 and from 55 to 990 give left 55 and right
    // 980.
    for (StripView *s : Strips) {
        const auto [l, r] = s->naturalEdges();
        left = std::max(left, l);
        right = std::min(right, r);
    }
    // Each strip gets the room it lacks: in that example 15 left and 0 right for the first, 0 left
    // and 10 right for the second.
    for (StripView *s : Strips) {
        const auto [l, r] = s->naturalEdges();
        s->setAlignRoom(left - l, r - right);
    }
    // A plot of another width has other pixel columns: its lines are drawn again for them.
    const auto [from, to] = viewRange();
    // One strip drawn for another column width is enough, as refresh() rebuilds them all.
    for (StripView *s : Strips)
        if (chart::columnMs(std::max<qint64>(1, to - from), s->plotColumns()) != s->drawnColumnMs()) {
            refresh();
            break;
        }
}

void TChartForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    scheduleAlign();
}

// Before the first show the layout may not have its final sizes, so the alignment is asked for
// again here.
void TChartForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    scheduleAlign();
}

// Closing is never refused and does not stop a running recording, which belongs to the recorder.
void TChartForm::closeEvent(QCloseEvent *event)
{
    emit closed();
    event->accept();
}
