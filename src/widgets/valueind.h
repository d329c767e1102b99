#pragma once
// TValueIndicator: a horizontal or vertical bar in up to three colours, split
// at two colour points. It only paints; it takes no input.
#include <QColor>
#include <QImage>
#include <QWidget>
#include <cstdint>

class TValueIndicator : public QWidget {
    Q_OBJECT
public:
    enum TIndicatorKind { ikHorizontal, ikVertical };
    Q_ENUM(TIndicatorKind)

    Q_PROPERTY(QColor BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(bool Border READ Border WRITE setBorder)
    Q_PROPERTY(bool Border3D READ Border3D WRITE setBorder3D)
    Q_PROPERTY(TIndicatorKind Kind READ Kind WRITE setKind)
    Q_PROPERTY(int MinValue READ MinValue WRITE setMinValue)
    Q_PROPERTY(int MaxValue READ MaxValue WRITE setMaxValue)
    Q_PROPERTY(QColor Part1Color READ Part1Color WRITE setPart1Color)
    Q_PROPERTY(QColor Part2Color READ Part2Color WRITE setPart2Color)
    Q_PROPERTY(QColor Part3Color READ Part3Color WRITE setPart3Color)
    Q_PROPERTY(int FirstPoint READ FirstPoint WRITE setFirstPoint)
    Q_PROPERTY(int SecondPoint READ SecondPoint WRITE setSecondPoint)
    Q_PROPERTY(int Indicator READ Indicator WRITE setIndicator)

public:
    explicit TValueIndicator(QWidget *parent = nullptr);

    int MinValue() const { return m_minValue; }
    int MaxValue() const { return m_maxValue; }
    int Indicator() const { return m_indicator; }
    bool Border() const { return m_border; }
    bool Border3D() const { return m_border3D; }
    QColor BackColor() const { return m_backColor; }
    QColor Part1Color() const { return m_part1Color; }
    QColor Part2Color() const { return m_part2Color; }
    QColor Part3Color() const { return m_part3Color; }
    int FirstPoint() const { return m_firstPoint; }
    int SecondPoint() const { return m_secondPoint; }
    TIndicatorKind Kind() const { return m_kind; }

    // Values below MinValue, above MaxValue or equal to the current one are
    // ignored: the bar keeps showing what it showed.
    void setIndicator(int value);
    void setFirstPoint(int value);
    void setSecondPoint(int value);

    // Stored when different, and a repaint scheduled; nothing else is re-checked, so an
    // Indicator outside a new range stays as it is.
    void setMinValue(int value);
    void setMaxValue(int value);
    void setBackColor(const QColor &color);
    void setPart1Color(const QColor &color);
    void setPart2Color(const QColor &color);
    void setPart3Color(const QColor &color);
    void setKind(TIndicatorKind kind);
    void setBorder(bool on);
    void setBorder3D(bool on);

    // The bar length of a value in picture pixels for a full length `length`.
    int ValueToPixels(int value, int length) const;

    // The control's picture, as the paint event puts it on screen.
    QImage picture() const;

    // Paint events handled so far: a changed property schedules one repaint.
    int paintCount() const { return m_paintCount; }

    QSize sizeHint() const override { return QSize(150, 20); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool acceptsValue(int value, int current) const;
    void scheduleRepaint();

    int m_minValue = 0;
    int m_maxValue = 100;
    int m_indicator = 0;
    bool m_border = true;
    bool m_border3D = true;
    QColor m_backColor;
    QColor m_part1Color;
    QColor m_part2Color;
    QColor m_part3Color;
    int m_firstPoint = 50;
    int m_secondPoint = 90;
    TIndicatorKind m_kind = ikHorizontal;
    int m_paintCount = 0;
};

using TIndicatorKind = TValueIndicator::TIndicatorKind;
constexpr TIndicatorKind ikHorizontal = TValueIndicator::ikHorizontal;
constexpr TIndicatorKind ikVertical = TValueIndicator::ikVertical;
