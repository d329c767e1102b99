#pragma once
// The "Vehicle and job" dialog: the vehicle the job is for (plate, VIN, make and model, the
// odometer; each may stay empty) and the fitter doing it.
#include "history/job.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TVehicleForm : public QDialog {
    Q_OBJECT
public:
    explicit TVehicleForm(QWidget *parent = nullptr);

    void setVehicle(const history::Vehicle &vehicle);
    // As typed, trimmed; the odometer none when left empty.
    history::Vehicle vehicle() const;

    QLabel *JobLabel;
    QLineEdit *PlateEdit;
    QLineEdit *VinEdit;
    QLineEdit *MakeModelEdit;
    QLineEdit *OdometerEdit;
    QLineEdit *FitterEdit;
    QPushButton *OKBtn;
    QPushButton *CancelBtn;
};
