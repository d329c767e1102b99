/*
 * Sets up a bare dialog whose size the user cannot change.
 */
#include "files/kes_file.h"

TFileForm::TFileForm(QWidget *parent) : QDialog(parent)
{
    setObjectName("FileForm");
    setWindowTitle("FileDialog");
    setFixedSize(526, 406);
}
