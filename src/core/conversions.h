#pragma once
// Raw sensor bytes of the board as numbers: temperatures, voltages, positions, times.
// Plain functions, no widgets; their texts are in text_forms.h.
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

// Lambda and TPS voltage: raw * 5 / 256 (so raw 255 is 4.980, never 5.000).
double probeVolts(int raw);

// Inverted lambda probe or decreasing TPS: the reading seen the right way up.
quint8 mirroredReading(quint8 raw);

// Step-motor position from its RAM byte (or a stored default position):
// (s - 27) modulo 256.
quint8 stepPosition(quint8 raw);

// Engine speed and the RPM thresholds travel in units of 100 rpm.
int engineSpeedRpm(quint8 hundreds);

// Lambda heating: the configured time and the time left both count in units of 4 seconds.
int heatingSeconds(quint8 raw);
