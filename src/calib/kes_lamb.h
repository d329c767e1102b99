#pragma once
#include <QDialog>

class TLambdaForm : public QDialog {
    Q_OBJECT
public:
    explicit TLambdaForm(QWidget *parent = nullptr);
};
