#pragma once
#include <QDialog>

class TCalibrationForm : public QDialog {
    Q_OBJECT
public:
    explicit TCalibrationForm(QWidget *parent = nullptr);
};
