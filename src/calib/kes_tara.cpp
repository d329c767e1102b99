#include "calib/kes_tara.h"

TSelectTarat::TSelectTarat(QWidget *parent) : QDialog(parent)
{
    setObjectName("SelectTarat");
    setWindowTitle("Menu di Taratura");
    // Single border, no border icons: the procedure closes it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(279, 289);
}
