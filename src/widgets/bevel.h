#pragma once
// A bevel: a lowered box, or a lowered line when it is one pixel high or wide. It only frames
// what lies in it, so it never takes the mouse from the controls it surrounds.
#include <QFrame>

class TBevel : public QFrame {
    Q_OBJECT
public:
    explicit TBevel(QWidget *parent = nullptr);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void applyShape();
};
