#pragma once
// VUPE.DIZ: one section per language. A section is the marker "###", the key line "#" + one
// character, then exactly SectionLines positional lines.
#include <QString>
#include <QStringList>
#include <optional>

namespace dictionary {

inline const QString DizFileName = QStringLiteral("VUPE.DIZ");
inline const QString SectionMarker = QStringLiteral("###");
constexpr int SectionLines = 170;

// The names for the language list, in file order: for each marker the line after its key
// line, with its first character replaced by a blank.
QStringList languageNames(const QStringList &fileLines);

// Lines 1..SectionLines of the section whose key is "#" + key, matched exactly against every
// line of the file from its start (the first equal line wins). Index 0 holds the key line;
// lines missing at the end of the file are empty. No value when no line equals the key.
std::optional<QStringList> findSection(const QStringList &fileLines, QChar key);

} // namespace dictionary

// The dictionary lines that the code uses by name; the number is the line of the section.
// Lines that only label a control are in the loader's control table instead.
enum class TextLine : int {
    Caption = 2,            // main window caption, before " - Ver 1.5"
    TPSBelow = 3,           // throttle at or below its switch point
    TPSAbove = 4,           // throttle above its switch point
    VoltUnit = 5,
    BoostTimeUnit = 6,
    HeatingUnit = 7,
    ThresholdLabel = 8,
    LambdaAbove = 9,        // lambda above its switch point
    LambdaBelow = 10,       // lambda at or below its switch point
    StepLabel = 11,         // before the step-motor position
    NoGas = 12,             // fuel panel with the gas bit clear; status panel for status 1
    GasFull = 13,
    SpeedLabel = 14,        // before an engine speed; also its unit
    CutOffAhead = 15,       // the speed reading runs ahead of the second one
    CutOffBehind = 16,      // the speed reading lags the second one
    CutOffSteady = 17,
    CutOffActive = 18,
    GasLow = 19,
    BoardNormal = 20,
    BoardLocked = 21,
    OnLine = 22,
    OffLine = 23,
    TemperatureUnit = 24,
    Cylinders = 27,         // after the cylinder count of an RPM option
    Coils = 28,             // after the coil count of an RPM option
    ProbeStraight = 70,     // the 0..5 V probe
    ProbeInverted = 71,     // the 5..0 V probe
    EmulationOutput = 76,   // the emulated output of the last two emulation items
    FirstStyle = 81,        // the three driving-style presets, 81..83
    CustomStyle = 84,       // the fourth driving style, for a stored value that matches none
    FirstBand = 85,         // the three regulation-band presets, 85..87
    CustomBand = 88,        // the fourth band, for stored cells that match none
    FirstPage = 55,         // the six notebook page captions, 55..60
    CancelButton = 123,     // the "Annulla" buttons
    TesterPressed = 127,
    TesterReleased = 128,
    CalibrationTPSLabel = 131,
    CalibrationMenu = 132,  // the menu's caption; its four buttons are 133..136
    FirstMenuButton = 133,
    LowSpeedWarning = 138,  // over the tachometer while the engine turns too slowly
    OkButton = 139,
    // The RPM setting's and the lambda acquisition's texts.
    RpmOutOfScale = 137,    // over the RPM setting's dial while the speed is past its end
    LambdaFailed = 157,     // the error report of a lambda acquisition without a result
    LambdaWaitSpeed = 159,  // the lambda acquisition's memo, step by step: 159..163
    LambdaSampling = 160,
    LambdaFound = 161,      // followed by the probe type found
    LambdaNoSwing = 162,    // the speed was right, the probe did not switch
    LambdaSpeedTooLow = 163,
    RpmSettingGuide = 164,  // the RPM setting's memo
    NoteTooLow = 142,       // the step-motor default is too low for the fuel
    NoteTooHigh = 143,
    NoteFit = 144,
    CalibrationGuide = 145, // the text of the calibration page's memo
    GasTPSHeading = 146,    // the gas calibration's TPS panel
    BackupWait = 147,       // the wait dialog while the backup is read
    RestoreWait = 148,      // the wait dialog while the backup is written back
    GasFirstStep = 152,     // the gas calibration's first instruction, in large print
    // Parameter files, the report and the reset.
    FileDialogTitle = 118,  // after the pressed button's caption
    ParameterFilter = 119,  // the filter names of the file dialog
    AllFilesFilter = 120,
    DescriptionPrompt = 121, // saving; also the report's instruction
    DescriptionShown = 122,  // loading
    FileNameLabel = 124,
    Done = 125,             // after a save, a load or a reset that succeeded
    SaveWait = 149,
    LoadWait = 150,
    ResetWait = 151,
    ResetCheckFailed = 155,
    PortNotOpened = 153,
    NotOnLine = 154,
    BackupIncomplete = 158, // the calibration backup missed cells: they will not be written back
    // The gas calibration's memo, one line per phase, and the two lines of its summary.
    GasEngineCheck = 165,
    GasMixtureSearch = 166,
    GasHold = 167,
    GasSummary = 168,
    GasKeepOrCancel = 169,
    GasIdleHold = 170,
};

// The texts of the chosen language, by line number; lines never loaded read as empty.
class Dictionary {
public:
    QString line(TextLine n) const { return line(static_cast<int>(n)); }
    QString line(int n) const;
    void setSection(const QStringList &section) { m_lines = section; }
    bool isLoaded() const { return !m_lines.isEmpty(); }

private:
    QStringList m_lines;
};
