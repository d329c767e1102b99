#pragma once
// The chart window: the live values over time in strips on one time axis (engine speed, lambda
// with its filtered value and threshold, TPS, step position, vaporizer temperature), a span of 1,
// 5 or 30 minutes, pause, zoom with the mouse and a cursor that reads the values at its time;
// the recording's Record / Stop, and a recording opened and viewed in the same strips.
//
// It shows the live history the program keeps from its start (so what came before the window
// opened is there) and never reads the board. Its dialogs go through the
// showModal it is given, so a test can answer them, and none of them is owned by the window: it
// may be closed and freed while one shows.
#include "chart/chart_buffer.h"

#include <QMessageBox>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QComboBox;
class QDialog;
class QLabel;
class QPushButton;
class QScrollBar;

namespace live {
class LiveFeed;
class RecordedRows;
class Recorder;
struct RecordingRead;
struct Sample;
} // namespace live

namespace chart {
class LiveHistory;
class StripView;
}

class TChartForm : public QWidget {
    Q_OBJECT
public:
    using ShowModal = std::function<int(QDialog *)>;
    TChartForm(chart::LiveHistory &history, live::Recorder &recorder, ShowModal showModal,
               QWidget *parent = nullptr);
    ~TChartForm() override;

    // The spans of the span list, in its order.
    static constexpr qint64 SpanMs[] = {60'000, 5 * 60'000, 30 * 60'000};

    QComboBox *SpanCombo;
    QPushButton *PauseBtn;
    QPushButton *ResetZoomBtn;
    QPushButton *RecordBtn;
    QPushButton *OpenBtn;
    QPushButton *LiveBtn;
    QLabel *CursorLabel;
    QLabel *StatusLabel;   // the recording: to which file, how many rows, or why it stopped
    QLabel *NoteLabel;     // what the reader of an opened recording had to leave out
    QScrollBar *TimeScroll;
    // Top to bottom: engine speed, lambda, TPS, step position, vaporizer.
    std::vector<chart::StripView *> Strips;

    // What the window holds and shows.
    const chart::ChartBuffer &liveBuffer() const { return m_live; }
    const chart::ChartBuffer &shownBuffer() const { return m_file ? *m_file : m_live; }
    bool showingFile() const { return bool(m_file); }
    QString filePath() const { return m_filePath; }
    // The view moves on with every live sample: live, not paused, not zoomed.
    bool following() const { return !m_file && !m_paused && !m_zoom; }
    bool zoomed() const { return bool(m_zoom); }
    std::pair<qint64, qint64> viewRange() const;
    qint64 spanMs() const;

    // What the mouse and the buttons do.
    void setCursorTime(std::optional<qint64> ms);
    void zoomTo(qint64 from, qint64 to);
    void resetZoom();
    void setPaused(bool paused);
    void RecordBtnClick();
    void OpenBtnClick();
    // The part of Open... after the file was chosen; false (and told) when it is no recording.
    bool openRecording(const QString &path);
    // The same for a recording already read from path (the program's --open-recording).
    bool showRecording(const QString &path, live::RecordingRead read);
    // The rows of the recording on show, as read (every reading, with the texts the window
    // showed); null while live.
    const live::RecordedRows *recordingRows() const { return m_fileRows.get(); }
    void showLive();

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    static QString cursorHint();
    // The texts in the language of the moment.
    void retranslate();
    // The history's newest point: drawn at once while the view follows live.
    void takeLast();
    void refresh();
    void updateScroll();
    void scrolled(int value);
    void updateCursorLabel();
    void updateRecordState();
    void updateTitle();
    void alignStrips();
    void scheduleAlign();
    // A box over this window, owned by none; the button pressed.
    int showMessage(int icon, const QString &text,
                    const QString &name = QStringLiteral("ChartMessage"),
                    QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    QString chooseFile(bool saving);

    chart::LiveHistory &m_history;
    live::Recorder &m_recorder;
    ShowModal m_showModal;
    const chart::ChartBuffer &m_live;
    std::unique_ptr<chart::ChartBuffer> m_file;
    std::unique_ptr<live::RecordedRows> m_fileRows;
    QString m_filePath;
    QString m_fileNote;   // what the reader of the recording on show said it left out
    QLabel *m_spanLabel;
    bool m_paused = false;
    std::optional<std::pair<qint64, qint64>> m_zoom;
    qint64 m_right = 0;   // the view's right edge while it does not follow
    std::optional<qint64> m_cursor;
    bool m_alignPending = false;
};
