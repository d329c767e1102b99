#include "calib/kes_gas.h"

TCalibrationForm::TCalibrationForm(QWidget *parent) : QDialog(parent)
{
    setObjectName("CalibrationForm");
    setWindowTitle("Taratura a Gas");
    // Single border, no border icons: the procedure closes it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(621, 466);
}
