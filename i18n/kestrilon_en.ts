<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>AsFound</name>
    <message>
        <source>No values were kept at connect: the board&apos;s first full read after its wake did not complete.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The board stopped answering after %1 of %2 cells were read. Nothing was compared or written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1
The folder could not be made.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The board holds the same 42 values as %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compare with a file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compare</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No parameter file was chosen: pick one in the list of files.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the values found at connect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Found at connect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The board already holds the values found at connect.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Write the values found at connect back to the board? %n cell(s) differ and will be written.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>%1 (%2): %3 instead of %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restoring was cut short: the board stopped answering after %1 of %3 writes and %2 of %3 read-backs.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These cells read back another value:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>As found at connect, %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BlockWrite</name>
    <message>
        <source>%1 (%2) may have been stored: its write got no reply</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BoardReset</name>
    <message>
        <source>The board was not reset: VUPE.DEF was missing or incomplete when the program started. It needs a heading line and then 42 lines, each a whole number from 0 to 255.
Nothing was written to the board.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write the 42 defaults of VUPE.DEF to the board?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The reset was cut short: the board stopped answering after %1 of %2 writes and %3 of %2 read-backs.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BoardUndo</name>
    <message>
        <source>Nothing to undo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing was undone: the window is being filled again with the board&apos;s values. Undo again once they are shown.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot be undone: the values its cells held before are not known:
%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undoing %1 was cut short: the board stopped answering after %2 of %3 cells were put back.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It is not undone yet: once the board answers again, undo writes its old values again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undoing %1: every cell was written, but the board stopped answering after %2 of %3 read-backs.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 instead of %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These cells read back another value:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These cells of %1 were not put back, as the values they held before are not known:
%2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CalibrationLeftovers</name>
    <message>
        <source>%1 (%2): %3 on the board, %4 before the calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>The board did not answer, so %n cell(s) could not be put back to the values from before the calibration:
%1
Those values are kept: when the board answers again you will be asked whether to write them back.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The board answers again. A calibration was cancelled while it was off line, so %n cell(s) still differ from the values before the calibration:
%1
Write the values from before the calibration back to the board?</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Writing back was cut short: the board stopped answering after %1 of %3 writes and %2 of %3 read-backs.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The cells not read back are offered again when the board answers again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (%2): %3 instead of %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These cells read back another value:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>The values from before the calibration are back on the board: %n cell(s) written and read back.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CellCaptions</name>
    <message>
        <source>Whether the board&apos;s emergency function is enabled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Whether the board changes over to gas while the engine accelerates or while it decelerates.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The engine&apos;s cylinders and ignition coils, from which the board counts the engine speed; the speed constant is written with them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The engine speed at which the board changes over to gas.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The engine speed of the limiter.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Whether the engine speed limiter is enabled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Whether the cut-off is enabled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The step count of the cut-off.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The inhibition time of the cut-off.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The engine speed at which the board restores the supply after a cut-off.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The vaporizer temperature threshold.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Whether the vaporizer temperature probe is used.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The throttle position sensor: none, or the way its voltage moves as the throttle opens.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The throttle position between idle and open; it stays at least the TPS hysteresis away from either end.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The lambda probe type; the emulation type and the lambda threshold of the driving style are written with it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The heating time of the lambda probe.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The lambda probe signal the board emulates.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How long the emulated lambda signal stays high.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How long the emulated lambda signal stays low.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The step motor&apos;s default MAX position.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The step motor&apos;s default Min position.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The driving style: writes the style&apos;s lambda threshold for the probe type.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The regulation band: writes the band&apos;s four cells of the step motor&apos;s window.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How long the booster lasts.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The booster&apos;s step-motor steps.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One of the four cells of the step motor&apos;s regulation window.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The lambda voltage between lean and rich; its range also gives the probe type.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The hysteresis around the TPS threshold.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The step motor&apos;s MAX speed when it opens.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The step motor&apos;s MAX speed when it closes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The step motor&apos;s Min speed when it opens.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The step motor&apos;s Min speed when it closes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>other bits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 choices, from %2 to %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choices: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Range: %1 to %2, in steps of %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Range: %1 to %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cell %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cells %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DemoEnginePanel</name>
    <message>
        <source>Mixture right at step</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Demo engine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The simulated board&apos;s engine: you are the driver.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drive cycle (idle, revs, back to idle)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hold %1 rpm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Idle (%1 rpm)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop the engine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lambda probe stuck (never switches)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep %1 rpm after the gas calibration&apos;s 20 s hold</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GasCalibration</name>
    <message>
        <source>Gas calibration cut short: the board did not confirm every value written, so it may not hold these values:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This result cannot be right:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; keeps it all the same; &quot;%2&quot; puts the values from before the calibration back.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Release the throttle now!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2 is outside the range of its editor, %3 to %4: the page &quot;%5&quot; can neither show nor set it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The step motor was closed right down to its end before the engine came back to idle: %1 %2 is the whole way from the middle, not what the engine needed. Release the throttle as soon as the bar is full.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TPS: at rest (%1) the throttle reads %4 against the threshold %2 with the hysteresis %3: the board never sees it closed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TPS: at rest (%1) the throttle lies inside the hysteresis %3 of the threshold %2: once opened, it reads %4 at rest too.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A hysteresis of at most %1 fits this threshold.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>History</name>
    <message>
        <source>The service history cannot be kept: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The workshop&apos;s history server does not answer (%1). Jobs are kept on this PC and sent when it answers again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The job cannot be stored in %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HistoryStore</name>
    <message>
        <source>%1 is not a postgresql:// address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 names no user: postgresql://USER@HOST[:PORT]/DB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The history address must not carry a password: put it in ~/.pgpass or PGPASSWORD.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 names no database: postgresql://USER@HOST[:PORT]/DB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the port is not a number from 1 to 65535</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 names no host</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The PostgreSQL driver of Qt SQL is not installed (libqt6sql6-psql).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The history server %1 cannot be reached: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder %1 cannot be made.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The SQLite driver of Qt SQL is not installed (libqt6sql6-sqlite).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The history file %1 cannot be opened: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The history %1 cannot be brought up to date: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it was made by a newer Kestrilon (schema %1, this one knows %2)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>JobListModel</name>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VIN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make and model</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fitter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changes</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>JobSheet</name>
    <message>
        <source>RPM setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lambda acquisition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gas calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no parameter changed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Job sheet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fitter: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vehicle: %1   %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VIN: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Odometer: %1 km</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Board hardware version: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changed from as found: nothing, the board left as it came in.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changed from as found (%1):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changed from as found: not known, the board&apos;s values were not all read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parameters as left:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parameters as left: not known, the board&apos;s values were not all read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibrations: none.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibrations:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  (%1 earlier ones are in the history)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kept</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cancelled</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Journal</name>
    <message>
        <source>The journal of changes cannot be written to %1: %2. The changes are kept for this session only.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the folder %1 could not be made</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not known</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, cancelled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>load %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>command line: write %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>command line: reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>restore as found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>restore safety copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>write</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>calibration: rpm setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>calibration: lambda probe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>calibration: gas</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KestrilonApp</name>
    <message>
        <source>no file named</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot be shown: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LambdaAcquisition</name>
    <message>
        <source>Probe recognised, but the board did not confirm that it was written: it may still hold the old type. Check the cable, press Cancel and run the test again. Probe type found:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MonitorPolling</name>
    <message>
        <source>%1
since %2</source>
        <extracomment>The connection panel off line, on two lines: the dictionary&apos;s word for off line, then the time of day the link went down.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ParameterFile</name>
    <message>
        <source>is missing: the file is empty, a parameter file has %1 lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>is missing: the file ends after line %1, a parameter file has %2 lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>is not a whole number from 0 to 255: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>is one too many: a parameter file ends at line %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1
This is not a parameter file that can be loaded: line %2 %3.
Nothing was written to the board.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ParameterFiles</name>
    <message>
        <source>%1 exists already.
Replace it with the parameters read from the board?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No file name was given: type the name of the file to save into after its folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No parameter file was chosen: pick one in the list of files.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1
Saving was cut short: the board stopped answering after %2 of %3 cells were read. Nothing was written to the file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1
Loading was cut short: the board stopped answering after %2 of %3 cells were written.%4 The other cells hold what they held before; load the file again when the board is on line.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QFileDialog</name>
    <message>
        <source>Look in:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File &amp;name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files of type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forward</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parent Directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create New Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detail View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Rename</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show &amp;hidden files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;New Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recent Places</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QFileSystemModel</name>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date Modified</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <comment>All other platforms</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Recording</name>
    <message>
        <source>%1 is not a file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not a recording: its header has no column %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not a recording: it has no header line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The last row was cut short (the recording was interrupted while writing it) and is left out.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 row(s) could not be read and are left out, the first on line %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot be written: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 already exists; it was left as it is</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the recording stopped, a row could not be written: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReportPrint</name>
    <message>
        <source>No printer is set up on this computer, so the report was not printed.
Set up a printer, or start the program with --print-to-pdf FILE (or with the environment variable KESTRILON_PRINT_PDF=FILE) to print the report into a PDF file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1
The PDF file cannot be written, so the report was not printed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The printer %1 cannot be used, so the report was not printed.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TChangesForm</name>
    <message>
        <source>stored</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unconfirmed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>differs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not sent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cell</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No change has been made to the board since it was connected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n change(s) made to the board since it was connected, the newest last.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Journal: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TChartForm</name>
    <message>
        <source>1 minute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>5 minutes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>30 minutes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speed (rpm)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lambda (V)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TPS (V)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Step motor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vaporizer (°C)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move the mouse over the strips to read the values; drag across them to zoom, right-click to zoom out.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Span:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset zoom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Live</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move through the time kept (paused or a recording)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The recording holds no rows.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no reading</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>off line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record into</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open a recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recordings (*.csv)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 exists already. Replace it with the new recording?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The recording did not start: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording to %1: %2 rows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not recording. The last recording stopped: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not recording. Last recorded into %1 (%2 rows).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not recording.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot be shown: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kestrilon chart - %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>live</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TCompareForm</name>
    <message>
        <source>Compare</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n cell(s) differ between the board and %1.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Parameter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Board now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Raw values</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TErrorForm</name>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>THistoryForm</name>
    <message>
        <source>Service history</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plate:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VIN:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>any</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cells</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Journal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibrations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Events</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cell</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>As found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>As left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Old</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Procedure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Result</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok/Annulla</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print job sheet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The history does not answer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n job(s)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Choose a job in the list.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plate: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VIN: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make and model: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Odometer: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Job: %1   Fitter: %2   PC: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not known</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stored</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>may have been stored</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>read back another value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not sent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File loaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Report printed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kept (Ok)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cancelled (Annulla)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the default printer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings cannot be written to %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>THistorySettingsForm</name>
    <message>
        <source>History settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>this PC&apos;s file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Workshop (on the job sheet):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>History (file or postgresql://USER@HOST/DB):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Where the history is kept takes effect at the next start; --history-db on the command line wins over it. A server&apos;s password goes in ~/.pgpass, never here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TMSComm</name>
    <message>
        <source>Write error %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device identifier is invalid or unsupported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device is already open.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device is not open.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot allocate queues.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default parameters are in error.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hardware not available (locked by another device).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Specified byte size is invalid.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device baud rate is unsupported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open error %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Receive buffer overflow.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Character was overwritten before it could be retrieved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hardware detected a parity error.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hardware detected a framing error.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hardware detected a break condition.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CTS (clear-to-send) timeout.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DSR (data-set-ready) timeout.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RLSD (receive-line-signal-detect) timeout.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transmit buffer overflow.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timeout during communication with parallel device.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I/O error during communication with parallel device.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parallel device was not selected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parallel device is out of paper.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Requested mode is not supported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General error %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TMain</name>
    <message>
        <source>Changes...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vehicle and job...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Service history...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compare with a file...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compare with the values found at connect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore the values found at connect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chart...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TVehicleForm</name>
    <message>
        <source>Vehicle and job</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plate:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VIN:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make and model:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Odometer (km):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fitter:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TransactionTrace</name>
    <message>
        <source>it exists already and was left as it is</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WindowJobs</name>
    <message>
        <source>The job of the board connected at %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No board is connected yet: this goes with the job of the next connection.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The fitter&apos;s name cannot be kept in %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another board was connected while the dialog was open, so the vehicle was not stored. Enter it again for this job.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This looks like %1, last seen on %2. Use this vehicle?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>chart</name>
    <message>
        <source>Engine speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lambda</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filtered lambda</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lambda threshold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TPS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Step position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vaporizer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rpm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>steps</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>chart::StripView</name>
    <message>
        <source>off line</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>serialdiag</name>
    <message>
        <source>%1 does not exist (is the adapter plugged in?).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No serial device is present on this computer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serial devices present: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Permission denied on %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Permission denied on %1: its group (%2) may not use it either; ask the administrator to give your user read and write access to it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Permission denied on %1: it belongs to the group %2. Join it with &quot;sudo usermod -aG %2 $USER&quot;, then log out and in again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ModemManager takes new adapters for modems: stop it with &quot;sudo systemctl stop ModemManager&quot;, or remove it if this computer has no modem.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>brltty (for braille displays) takes USB-serial adapters: remove it with &quot;sudo apt remove brltty&quot; if no braille display is used.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is in use by another program (see &quot;sudo fuser -v %1&quot;).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is running and may hold it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (process %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is in use by %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (not present)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No serial device is present.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serial devices present:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not a serial device.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not open %1: %2.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>textfile</name>
    <message>
        <source>Is a folder, not a file; nothing was written</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not an ordinary file (a pipe or a device has taken its name); nothing was written</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Is write-protected; it was left as it is</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Belongs to another user or group, which the new file could not keep; it was left as it is</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another program took the temporary file away; nothing was written</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No such file or directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operation not permitted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read-only file system</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No space left on device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disk quota exceeded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Is a directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not a directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File name too long</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input/output error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File too large (more than 1 MiB)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Is a folder, not a file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not an ordinary file (a pipe or a device has taken its name)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>workfolder</name>
    <message>
        <source>The folder %1 cannot be created.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 could not be copied to %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 lacks %2, and none of these folders holds a copy:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
