#include "calib/kes_lamb.h"

TLambdaForm::TLambdaForm(QWidget *parent) : QDialog(parent)
{
    setObjectName("LambdaForm");
    setWindowTitle("Acquisizione Lambda");
    // Single border, no border icons: the procedure closes it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(469, 289);
}
