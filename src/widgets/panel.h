#pragma once
// A caption panel: coloured background, centred caption in plain text, a bevelled edge.
// Setting a caption or colour it already has repaints nothing.
#include <QLabel>
#include <cstdint>

class TPanel : public QLabel {
    Q_OBJECT
public:
    enum class Bevel { None, Lowered, Raised, LoweredInner };
    explicit TPanel(QWidget *parent = nullptr);

    QString Caption() const { return text(); }
    void setCaption(const QString &caption);
    std::uint32_t Color() const { return m_color; }
    void setColor(std::uint32_t bgr);          // 0xBBGGRR
    std::uint32_t FontColor() const { return m_fontColor; }
    void setFontColor(std::uint32_t bgr);
    void setBevel(Bevel bevel);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void applyPalette();
    std::uint32_t m_color;
    std::uint32_t m_fontColor = 0x000000;
};
