/*
 * Declares a modal-capable dialog that adds just a constructor to QDialog.
 */
#pragma once
#include <QDialog>

class TFileForm : public QDialog {
    Q_OBJECT
public:
    explicit TFileForm(QWidget *parent = nullptr);
};
