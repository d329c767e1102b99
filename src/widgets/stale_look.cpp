#include "widgets/stale_look.h"

#include <QApplication>
#include <QGraphicsEffect>
#include <QIcon>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

namespace {

// Draws the widget as it would draw itself, through the style's disabled-picture rule.
class StaleEffect final : public QGraphicsEffect {
public:
    explicit StaleEffect(QWidget *widget) : QGraphicsEffect(widget), m_widget(widget) {}

protected:
    void draw(QPainter *painter) override
    {
        QPoint offset;
        const QPixmap source = sourcePixmap(Qt::DeviceCoordinates, &offset, NoPad);
        if (source.isNull())
            return;
        // The window's usual palette, not the widget's own: a lamp's colour would tint the grey.
        QStyleOption option;
        option.initFrom(m_widget);
        option.palette = QApplication::palette();
        const QPixmap greyed =
            m_widget->style()->generatedIconPixmap(QIcon::Disabled, source, &option);
        const QTransform keep = painter->worldTransform();
        painter->setWorldTransform(QTransform());
        painter->drawPixmap(offset, greyed);
        painter->setWorldTransform(keep);
    }

private:
    QWidget *m_widget;
};

} // namespace

void setStale(QWidget *widget, bool stale)
{
    if (stale == isStale(widget))
        return;
    // The widget owns the effect; taking it away deletes it.
    widget->setGraphicsEffect(stale ? new StaleEffect(widget) : nullptr);
}

bool isStale(const QWidget *widget)
{
    return dynamic_cast<const StaleEffect *>(widget->graphicsEffect()) != nullptr;
}
