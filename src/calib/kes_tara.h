#pragma once
#include <QDialog>

class TSelectTarat : public QDialog {
    Q_OBJECT
public:
    explicit TSelectTarat(QWidget *parent = nullptr);
};
