/*
 * Formats raw numbers as display text by layering small helpers, the label and unit forms wrapping
 * the numeric ones. Fractional forms take their separator from shownDecimalPoint, which a
 * per-thread count of live FileNumbers objects switches to a point. The exception is volts, whose
 * point is fixed and which voltsText converts afterwards.
 */
#include "core/text_forms.h"

#include "core/conversions.h"

#include <QLocale>

namespace {

// How many FileNumbers live on this thread.
thread_local int fileNumbers = 0;

// Fixed-point text with three decimals from a value in thousandths (never negative here).
QString thousandths(int milli)
{
    // Padding keeps the fraction's leading zeros: 1053 gives 053 after the separator, not 53.
    return QString::number(milli / 1000) + shownDecimalPoint()
           + QString::number(milli % 1000).rightJustified(3, QLatin1Char('0'));
}

// Integer quotient rounded to nearest, half-way cases up; num >= 0, den > 0.
int roundedDiv(int num, int den)
{
    // Doubling keeps the half exact for odd divisors too: 5 over 3 becomes 13 / 6 = 2.
    return (2 * num + den) / (2 * den);
}

} // namespace

QString shownDecimalPoint()
{
    return fileNumbers > 0 ? QStringLiteral(".") : QLocale().decimalPoint();
}

FileNumbers::FileNumbers()
{
    // A count, not a flag, so with nested objects the point stays until the last is destroyed.
    ++fileNumbers;
}

FileNumbers::~FileNumbers()
{
    --fileNumbers;
}

QString decimal(int n)
{
    return QString::number(n);
}

QString volts(int raw, int width)
{
    // Thousandths in integer maths, half-way cases up (raw 16 is 0.3125 V -> 0.313), and a
    // point whatever the locale says.
    const qint64 magnitude = qAbs(qint64(raw));
    // Half of 512 is added before dividing: raw 16 gives 160256 / 512 = 313. Rounding works on the
    // magnitude, so -16 gives -0.313.
    const qint64 milli = (magnitude * 10000 + 256) / 512;
    const QString text = QStringLiteral("%1%2.%3")
                             .arg(raw < 0 ? QStringLiteral("-") : QString())
                             .arg(milli / 1000)
                             .arg(milli % 1000, 3, 10, QLatin1Char('0'));
    return text.rightJustified(width, QLatin1Char(' '));
}

QString voltsText(int raw, int width, const QString &unit)
{
    // volts() writes exactly one point.
    return volts(raw, width).replace(QLatin1Char('.'), shownDecimalPoint()) + QLatin1Char(' ')
           + unit;
}

QString thresholdVoltsText(int raw, const QString &label, const QString &unit)
{
    return label + QStringLiteral(": ") + voltsText(raw, 1, unit);
}

QString tenthsText(int tenths)
{
    return QString::number(tenths / 10) + shownDecimalPoint() + QString::number(tenths % 10);
}

QString engineSpeedText(int hundreds)
{
    return decimal(hundreds) + QStringLiteral("00");
}

QString engineSpeedLabelText(int hundreds, const QString &label)
{
    return label + QStringLiteral(": ") + engineSpeedText(hundreds);
}

QString speedThresholdText(int n, const QString &label, const QString &unit)
{
    return engineSpeedLabelText(n, label) + QLatin1Char(' ') + unit;
}

QString temperatureText(int degrees, const QString &unit)
{
    return decimal(degrees) + QLatin1Char(' ') + QChar(0x00BA) + unit;
}

QString probeTemperatureText(quint8 raw, const QString &unit)
{
    return temperatureText(probeTemperature(raw), unit);
}

QString heatingText(int raw, const QString &unit)
{
    return decimal(heatingSeconds(quint8(raw))) + QLatin1Char(' ') + unit;
}

QString boostTimeText(int position, const QString &unit)
{
    return decimal(position) + QLatin1Char(' ') + unit;
}

QString speedText(int raw)
{
    // Negatives are caught along with zero, so roundedDiv gets the positive divisor it needs.
    if (raw <= 0)
        return SpeedTextNone;
    // Raw 30 gives 1333, shown as 1.333. Padding never cuts, so raw 3 gives the six characters of
    // 13.333.
    return thousandths(roundedDiv(40000, raw)).rightJustified(5, QLatin1Char(' '));
}
