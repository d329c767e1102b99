<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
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
    <name>GasCalibration</name>
    <message>
        <source>Gas calibration cut short: the board did not confirm every value written, so it may not hold these values:</source>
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
    <message>
        <source>no parameter changed</source>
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
</context>
<context>
    <name>LambdaAcquisition</name>
    <message>
        <source>Probe recognised, but the board did not confirm that it was written: it may still hold the old type. Check the cable, press Cancel and run the test again. Probe type found:</source>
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
    <name>TMain</name>
    <message>
        <source>Vehicle and job...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Service history...</source>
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
</context>
</TS>
