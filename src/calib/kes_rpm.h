#pragma once
#include <QDialog>

class TGiriForm : public QDialog {
    Q_OBJECT
public:
    explicit TGiriForm(QWidget *parent = nullptr);
};
