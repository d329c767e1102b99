#pragma once
// The history window (F4): the jobs newest first, filtered by plate, VIN and days; the chosen
// job's vehicle, its cells as found and as left side by side with those that differ marked, its
// journal, calibrations and events; and its job sheet printed as the report is.
#include "history/history.h"
#include "history/history_settings.h"

#include <QDialog>
#include <QWidget>

#include <functional>
#include <optional>

class Dictionary;
class JobListModel;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QTableWidget;
class QTimer;

// The workshop's name for the job sheet and where the history is kept.
class THistorySettingsForm : public QDialog {
    Q_OBJECT
public:
    explicit THistorySettingsForm(QWidget *parent = nullptr);
    QLineEdit *WorkshopEdit;
    QLineEdit *DatabaseEdit;
    QLabel *NoteLabel;
    QPushButton *OKBtn;
    QPushButton *CancelBtn;
};

class THistoryForm : public QWidget {
    Q_OBJECT
public:
    // modal shows the window's message boxes and dialogs; printToPdf: empty for the default
    // printer, else the PDF file the job sheet goes to.
    THistoryForm(history::History &history, history::Settings &settings, const Dictionary &texts,
                 QString printToPdf, std::function<int(QDialog *)> modal,
                 QWidget *parent = nullptr);
    ~THistoryForm() override;

    // The filter fields as they are now, at once (typing applies them after a short pause).
    void applyFilter();
    // Shows the job of that row of the list.
    void showRow(int row);
    const std::optional<history::Job> &shownJob() const { return m_job; }
    // The shown job's sheet, printed; the failure is told in a box.
    void PrintSheetBtnClick();
    void SettingsBtnClick();
    JobListModel &model() { return *m_model; }

    QLineEdit *PlateEdit;
    QLineEdit *VinEdit;
    QDateEdit *FromEdit;
    QDateEdit *ToEdit;
    QLabel *CountLabel;
    QTableView *JobTable;
    QLabel *VehicleLabel;
    QTabWidget *DetailTabs;
    QTableWidget *CellsTable;
    QTableWidget *ChangesTable;
    QTableWidget *CalibrationsTable;
    QTableWidget *EventsTable;
    QPushButton *PrintSheetBtn;
    QPushButton *SettingsBtn;
    QPushButton *RefreshBtn;
    QPushButton *CloseBtn;

    // The first day a date field offers: shown as "any", it sets no bound.
    static const QDate NoDate;
    // Typing waits this long before the list is asked again.
    static constexpr int FilterPauseMs = 300;

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    void showJob();
    void showCount();
    void fillCells();
    void fillChanges();
    void fillCalibrations();
    void fillEvents();
    void failure(const QString &text);

    history::History &m_history;
    history::Settings &m_settings;
    const Dictionary &m_texts;
    QString m_printToPdf;
    std::function<int(QDialog *)> m_modal;
    JobListModel *m_model;
    QTimer *m_filterTimer;
    QLabel *m_plateLabel;
    QLabel *m_vinLabel;
    QLabel *m_fromLabel;
    QLabel *m_toLabel;
    std::optional<history::Job> m_job;
};
