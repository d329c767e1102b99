#pragma once
// How the tool writes the board's values for the user: voltages, engine speeds, temperatures,
// heating and boost times, step-motor speeds. The one home of these texts: the full read, the
// live tick, the editors and the calibration dialogs all call them. Dictionary words (units,
// labels) are passed in, so these stay pure.
//
// What the window shows writes its numbers with the decimal separator of the fitter's language
// (QLocale(), which the language setting makes the default): "0,254 Volt" in Italian, "0.254
// Volts" in English, at the same precision in every window. The files keep a point.
#include <QString>
#include <QtGlobal>

// The decimal separator of the shown forms: the default locale's, or a point while a
// FileNumbers lives on this thread.
QString shownDecimalPoint();

// While one lives on this thread, the shown forms write a point whatever the language: for a
// file that keeps the shown forms (the journal's CSV), whose format does not follow the fitter.
class FileNumbers {
public:
    FileNumbers();
    ~FileNumbers();
    FileNumbers(const FileNumbers &) = delete;
    FileNumbers &operator=(const FileNumbers &) = delete;
};

// The integer in decimal without padding.
QString decimal(int n);

// raw * 5 / 256 with three decimals (half-way cases up, raw 16 -> 0.313) and a point, never the
// locale's separator, padded with leading spaces to at least `width` characters. Raw 255 is
// 4.980, never 5.000. The form of the files and the command line.
QString volts(int raw, int width = 1);
// volts(raw, width) with the shown decimal separator + " " + unit: "0,313 Volt" in Italian.
QString voltsText(int raw, int width, const QString &unit);
// label + ": " + voltsText(raw, 1, unit)
QString thresholdVoltsText(int raw, const QString &label, const QString &unit);
// A number of tenths with one decimal and the shown separator: 8 -> "0,8" in Italian, "0.8" in
// English (the probe types' voltage ranges).
QString tenthsText(int tenths);

// Engine speed and the RPM thresholds travel in units of 100 rpm: decimal(hundreds) + "00", so
// 35 reads 3500 (and 0 reads 000).
QString engineSpeedText(int hundreds);
// label + ": " + engineSpeedText(hundreds): the speed panels of the monitor.
QString engineSpeedLabelText(int hundreds, const QString &label);
// label + ": " + engineSpeedText(n) + " " + unit: the threshold editors.
QString speedThresholdText(int n, const QString &label, const QString &unit);

// decimal(degrees) + " " + U+00BA + unit (the degree sign is Windows-1252 0xBA).
QString temperatureText(int degrees, const QString &unit);
// temperatureText of a raw vaporizer probe byte.
QString probeTemperatureText(quint8 raw, const QString &unit);

// decimal(4 * raw) + " " + unit: the heating time, kept by the board in units of 4 seconds.
QString heatingText(int raw, const QString &unit);
// decimal(position) + " " + unit
QString boostTimeText(int position, const QString &unit);

// 40 / raw with three decimals and the shown separator, right-aligned in width 5: a step-motor
// speed. Raw 0 (which no editor writes) has no speed: it shows SpeedTextNone instead of a
// division by zero.
QString speedText(int raw);
inline const QString SpeedTextNone = QStringLiteral("  -  ");
