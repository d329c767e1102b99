#pragma once
// TMotoMetr: a round rev-counter gauge with a 270-degree scale, numbered and
// minor marks, a title and units text, an optional danger-zone arc and a
// needle that moves without redrawing the dial.
#include "widgets/text_place.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QVector>
#include <QWidget>

// The layout's typefaces ("System", "MS Sans Serif", "Century Gothic") are
// missing on most desktops: a missing family gives way to the platform's
// general user-interface font.
QString kesFontFamily(const QString &requested);
// A font of that family with the character height in pixels kept.
QFont kesFont(const QString &requested, int pixelHeight, bool bold = false);

// Where DrawDial puts things, so the dial can be checked without pixels.
struct TMotoMetrDial {
    struct Mark {
        double scaleDegrees = 0;   // 0 at the scale's start, 270 at its end
        QPoint outer;              // on radius R
        QPoint inner;
    };
    struct Number {
        QString text;
        QPoint labelPoint;         // centre of the number
        QPoint textAnchor;         // horizontally centred, bottom of the text
    };

    int cx = 0, cy = 0, R = 0;
    int hub = 0;                   // hub radius
    QRect faceRect;                // face ellipse box; its exclusive corner is (x+w, y+h)
    QRect hubRect;
    int textPointSize = 0;         // title, units and the mark under the hub
    int numberPointSize = 0;       // bold numbers
    QPoint titleAt, unitsAt, markTextAt;

    bool zone = false;
    int zoneFirstDegree = 0;       // whole scale degrees, both included
    int zoneLastDegree = 0;
    QVector<QPoint> zonePolygon;   // outer arc forward, inner arc back

    QVector<Mark> majorMarks;
    QVector<Number> numbers;
    QVector<Mark> minorMarks;
};

struct TMotoMetrNeedle {
    bool drawn = false;
    int scaleDegrees = 0;
    QPoint from;                   // inner end of the marks
    QPoint to;                     // edge of the hub
};

class TMotoMetr : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString FontName READ FontName WRITE setFontName)
    Q_PROPERTY(QColor ColorScale READ ColorScale WRITE setColorScale)
    Q_PROPERTY(QColor ColorBack READ ColorBack WRITE setColorBack)
    Q_PROPERTY(QColor ColorFont READ ColorFont WRITE setColorFont)
    Q_PROPERTY(QColor ColorNeedle READ ColorNeedle WRITE setColorNeedle)
    Q_PROPERTY(int MaxValue READ MaxValue WRITE setMaxValue)
    Q_PROPERTY(float Position READ Position WRITE setPosition)
    Q_PROPERTY(qint16 Marks READ Marks WRITE setMarks)
    Q_PROPERTY(QString Units READ Units WRITE setUnits)
    Q_PROPERTY(QString Title READ Title WRITE setTitle)
    Q_PROPERTY(bool DangerZone READ DangerZone WRITE setDangerZone)
    Q_PROPERTY(float DangerZoneMin READ DangerZoneMin WRITE setDangerZoneMin)
    Q_PROPERTY(float DangerZoneMax READ DangerZoneMax WRITE setDangerZoneMax)
    Q_PROPERTY(QColor ColorDangerZ READ ColorDangerZ WRITE setColorDangerZ)
    Q_PROPERTY(QColor ColorBorder READ ColorBorder WRITE setColorBorder)

public:
    // The short mark drawn under the hub.
    static const QString DialMark;

    explicit TMotoMetr(QWidget *parent = nullptr);

    int MaxValue() const { return m_maxValue; }
    float Position() const { return m_position; }
    float DangerZoneMin() const { return m_dangerZoneMin; }
    float DangerZoneMax() const { return m_dangerZoneMax; }
    QString Units() const { return m_units; }
    QString Title() const { return m_title; }
    qint16 Marks() const { return m_marks; }
    bool DangerZone() const { return m_dangerZone; }
    QColor ColorBack() const { return m_colorBack; }
    QColor ColorScale() const { return m_colorScale; }
    QColor ColorFont() const { return m_colorFont; }
    QColor ColorNeedle() const { return m_colorNeedle; }
    QColor ColorDangerZ() const { return m_colorDangerZ; }
    QColor ColorBorder() const { return m_colorBorder; }
    QString FontName() const { return m_fontName; }

    // Moves the needle only: erased at the old value, drawn at the new one.
    // The value is clamped to 0..MaxValue and the clamped value is kept.
    void setPosition(float value);

    // Every other property: stored when different, then a repaint of the whole
    // control (dial and needle) is scheduled.
    void setMaxValue(int value);
    void setDangerZoneMin(float value);
    void setDangerZoneMax(float value);
    void setUnits(const QString &text);      // up to 255 characters
    void setTitle(const QString &text);      // up to 255 characters
    void setMarks(qint16 value);
    void setDangerZone(bool on);
    void setColorBack(const QColor &color);
    void setColorScale(const QColor &color);
    void setColorFont(const QColor &color);
    void setColorNeedle(const QColor &color);
    void setColorDangerZ(const QColor &color);
    void setColorBorder(const QColor &color);
    void setFontName(const QString &name);   // cut to 31 characters

    // The dial as the current size and properties lay it out.
    TMotoMetrDial dialLayout() const;
    // The needle at the current Position on the layout of the last dial
    // paint (not drawn while MaxValue is not positive).
    TMotoMetrNeedle needleLayout() const;
    // The title, units, mark and numbers where the dial paints them, each with the face as its
    // room.
    QVector<TextPlace> textPlaces() const;

    // What is on screen: the cached dial with the needle XORed on it, in the screen's pixels
    // (devicePixelRatio() of them to the widget's one).
    QImage picture();

    // Counters for the paint paths: dial rebuilds, needle draws (each XOR
    // pass, erase or draw) and paint events.
    int dialBuildCount() const { return m_dialBuilds; }
    int needleDrawCount() const { return m_needleDraws; }
    int paintCount() const { return m_paintCount; }

    QSize sizeHint() const override { return QSize(210, 210); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void changed();                       // a dial property changed
    void rebuildFrame();
    bool frameFits() const;               // the cached dial is for this size and screen
    void drawDial(QImage &target, const TMotoMetrDial &dial) const;
    // Clamps Position (always, as the needle is about to use it) and XORs
    // the needle onto `target` when there is one; returns its bounds.
    QRect drawNeedle(QImage *target);
    QFont textFont(int pointSize, bool bold) const;

    int m_maxValue = 70;
    float m_position = 0.0f;
    float m_dangerZoneMin = 70 / 3;
    float m_dangerZoneMax = 70 / 2;
    QString m_units = QStringLiteral("1/min");
    QString m_title = QStringLiteral("x 100");
    qint16 m_marks = 7;
    bool m_dangerZone = true;
    QColor m_colorBack, m_colorScale, m_colorFont, m_colorNeedle, m_colorDangerZ, m_colorBorder;
    QString m_fontName = QStringLiteral("Century Gothic");

    // Layout of the last dial paint; the needle reuses it.
    int m_cx = 0, m_cy = 0, m_radius = 0;
    QImage m_frame;
    bool m_frameValid = false;

    int m_dialBuilds = 0;
    int m_needleDraws = 0;
    int m_paintCount = 0;
};

// A tachometer as the window's design draws them all: font, dial colours, units "1/min" and the
// title "x 100", no danger zone; maxValue and marks set its scale.
TMotoMetr *designTachometer(QWidget *parent, const char *name, const QRect &at, int maxValue,
                            int marks);
