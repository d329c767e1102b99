#include "calib/kes_rpm.h"

TGiriForm::TGiriForm(QWidget *parent) : QDialog(parent)
{
    setObjectName("GiriForm");
    setWindowTitle("Settaggio giri");
    // Single border, no border icons: the procedure closes it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(469, 289);
}
