#pragma once
// A picture from the program's resources (":/images/<name>.svg"): stretched over the whole
// control, or at its natural size from the top-left corner. Raises clicked on a left press.
#include <QString>
#include <QWidget>
#include <memory>

class QSvgRenderer;

class TImage : public QWidget {
    Q_OBJECT
public:
    explicit TImage(QWidget *parent = nullptr);
    ~TImage() override;

    QString Picture() const { return m_picture; }
    void setPicture(const QString &resource);
    // Shows the picture another control holds (the hidden sources of the calibration page).
    void setPictureFrom(const TImage *source);
    bool Stretch() const { return m_stretch; }
    void setStretch(bool on);
    // False when the resource could not be read: nothing is drawn.
    bool hasPicture() const;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QString m_picture;
    bool m_stretch = false;
    std::unique_ptr<QSvgRenderer> m_renderer;
};
