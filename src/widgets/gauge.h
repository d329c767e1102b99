#pragma once
// A horizontal progress gauge with its percentage in the middle. A progress outside
// MinValue..MaxValue is ignored: the gauge keeps what it showed.
#include "widgets/text_place.h"

#include <QWidget>
#include <cstdint>

class TGauge : public QWidget {
    Q_OBJECT
public:
    explicit TGauge(QWidget *parent = nullptr);

    int MinValue() const { return m_min; }
    int MaxValue() const { return m_max; }
    int Progress() const { return m_progress; }
    std::uint32_t ForeColor() const { return m_foreColor; }   // 0xBBGGRR
    std::uint32_t BackColor() const { return m_backColor; }

    void setProgress(int value);
    // A range bound that would cross the other one is ignored; a progress left outside the
    // narrowed range moves to its nearer end, so the gauge never shows more than full.
    void setMinValue(int value);
    void setMaxValue(int value);
    void setForeColor(std::uint32_t bgr);
    void setBackColor(std::uint32_t bgr);

    // 0..100; a range of zero width shows empty.
    int PercentDone() const;
    // The percentage as paint puts it: centred inside the one-pixel edge.
    TextPlace textPlace() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_min = 0;
    int m_max = 100;
    int m_progress = 0;
    std::uint32_t m_foreColor = 0x000000;
    std::uint32_t m_backColor = 0xFFFFFF;
};
