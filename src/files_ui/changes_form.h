#pragma once
// "Changes...": this connection's journal as a table, oldest first and the newest at the
// bottom, as the file has them: when, what made the change, the cell, what it held before and
// what was sent, each as the pages show it, and what became of the write. Read-only; it stays
// open beside the window and follows the journal as rows are added.
#include <QDialog>

class Dictionary;
class Journal;
class QLabel;
class QPushButton;
class QTableWidget;

class TChangesForm : public QDialog {
    Q_OBJECT
public:
    // The columns, left to right.
    enum Column { TimeColumn, WhatColumn, CellColumn, FromColumn, ToColumn, OutcomeColumn };

    // Both outlive the form.
    TChangesForm(const Journal &journal, const Dictionary &texts, QWidget *parent = nullptr);

    // Shows the journal's rows as they are now.
    void refresh();
    // The form's width that shows every column whole.
    int columnsWidth() const;

    QLabel *CaptionLabel;
    QTableWidget *ChangesTable;
    QPushButton *CloseBtn;

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    const Journal &m_journal;
    const Dictionary &m_texts;
};
