/*
 * Sets up a bare print dialog at one fixed size.
 */
#include "files/kes_prn.h"

TPrintForm::TPrintForm(QWidget *parent) : QDialog(parent)
{
    setObjectName("PrintForm");
    setWindowTitle("PrintForm");
    setFixedSize(426, 321);
}
