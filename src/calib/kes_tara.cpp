/*
 * Offers the three calibration procedures and a way out. The menu owns no procedure: it is handed
 * their dialogs through setProcedureDialogs, shows the one chosen and closes itself. The choice is
 * passed on only by which dialog is then visible.
 */
#include "calib/kes_tara.h"

#include <QPushButton>

namespace {
QPushButton *menuButton(QDialog *menu, const char *name, int y, const char *caption)
{
    auto *button = new QPushButton(QString::fromLatin1(caption), menu);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(10, y, 256, 56);
    return button;
}
} // namespace

TSelectTarat::TSelectTarat(QWidget *parent) : QDialog(parent)
{
    setObjectName("SelectTarat");
    setWindowTitle("Menu di Taratura");
    // Single border, no border icons: the menu closes only through its buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(279, 289);

    TaraGiriBtn = menuButton(this, "TaraGiriBtn", 10, "Settaggio Giri");
    TaraLambdaBtn = menuButton(this, "TaraLambdaBtn", 80, "Taratura sonda Lambda");
    TaraGasBtn = menuButton(this, "TaraGasBtn", 150, "Taratura a Gas");
    AnnullaTaraBtn = menuButton(this, "AnnullaTaraBtn", 220, "Annulla taratura");

    connect(TaraGiriBtn, &QPushButton::clicked, this, &TSelectTarat::TaraGiriBtnClick);
    connect(TaraLambdaBtn, &QPushButton::clicked, this, &TSelectTarat::TaraLambdaBtnClick);
    connect(TaraGasBtn, &QPushButton::clicked, this, &TSelectTarat::TaraGasBtnClick);
    connect(AnnullaTaraBtn, &QPushButton::clicked, this, &TSelectTarat::AnnullaTaraBtnClick);
}

// To be called before the menu is used, because until then the pointers are null and a procedure
// button merely closes the menu.
void TSelectTarat::setProcedureDialogs(QDialog *giri, QDialog *lambda, QDialog *gas)
{
    m_giri = giri;
    m_lambda = lambda;
    m_gas = gas;
}

void TSelectTarat::TaraGiriBtnClick()
{
    showProcedure(m_giri);
}

void TSelectTarat::TaraLambdaBtnClick()
{
    showProcedure(m_lambda);
}

void TSelectTarat::TaraGasBtnClick()
{
    showProcedure(m_gas);
}

// Closes without showing a dialog, which is what tells a cancelled menu from a choice.
void TSelectTarat::AnnullaTaraBtnClick()
{
    close();
}

// The dialog is shown before the menu closes, so it is already visible to whoever was waiting for
// the menu to end.
void TSelectTarat::showProcedure(QDialog *dialog)
{
    // Non-modal: the procedure's own passes keep it responsive.
    if (dialog)
        dialog->show();
    close();
}
