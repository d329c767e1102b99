#pragma once
// Raw sensor bytes of the board and what the user sees of them.
// Plain functions, no widgets: the monitor, the editors and the calibration
// dialogs all apply the same rules to the same kinds of value.
#include <QString>
#include <QtGlobal>
#include <array>

using TTemperatureTable = std::array<qint16, 256>;

// Vaporizer probe: degrees Celsius for every raw byte, non-increasing, in
// steps of 5. Built once; every byte is a valid index.
TTemperatureTable buildTemperatureTable();

// The table the program runs on, built on first use by buildTemperatureTable().
const TTemperatureTable &TemperatureTable();

// Temperature of a raw probe byte, degrees Celsius.
int probeTemperature(quint8 raw);

// "<degrees> º<unit>" for a raw probe byte (º is Windows-1252 0xBA, U+00BA).
QString probeTemperatureText(quint8 raw, const QString &unit);

// Lambda and TPS voltage: raw * 5 / 256 (so raw 255 is 4.980, never 5.000).
double probeVolts(int raw);

// The voltage with three decimals (half-way cases up) and a point, never the
// locale's separator, padded with leading spaces to at least `width` characters.
QString volts(int raw, int width);

// volts(raw, width) + " " + unit.
QString voltsText(int raw, int width, const QString &unit);

// Inverted lambda probe or decreasing TPS: the reading seen the right way up.
quint8 mirroredReading(quint8 raw);

// Step-motor position from its RAM byte (or a stored default position):
// (s - 27) modulo 256.
quint8 stepPosition(quint8 raw);

// Engine speed and the RPM thresholds travel in units of 100 rpm.
int engineSpeedRpm(quint8 hundreds);
// decimal(hundreds) + "00", so 35 reads 3500 (and 0 reads 000).
QString engineSpeedText(quint8 hundreds);
QString rpmThresholdText(quint8 hundreds);

// Lambda heating time left: the board counts in units of 4 seconds.
int heatingSecondsLeft(quint8 raw);
QString heatingText(quint8 raw);
