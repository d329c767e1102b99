<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>CalibrationLeftovers</name>
    <message>
        <source>%1 (%2): %3 on the board, %4 before the calibration</source>
        <translation type="unfinished" />
    </message>
    <message numerus="yes">
        <source>The board did not answer, so %n cell(s) could not be put back to the values from before the calibration:
%1
Those values are kept: when the board answers again you will be asked whether to write them back.</source>
        <translation type="unfinished">
            <numerusform />
            <numerusform />
        </translation>
    </message>
    <message numerus="yes">
        <source>The board answers again. A calibration was cancelled while it was off line, so %n cell(s) still differ from the values before the calibration:
%1
Write the values from before the calibration back to the board?</source>
        <translation type="unfinished">
            <numerusform />
            <numerusform />
        </translation>
    </message>
    <message>
        <source>Writing back was cut short: the board stopped answering after %1 of %3 writes and %2 of %3 read-backs.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The cells not read back are offered again when the board answers again.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>%1 (%2): %3 instead of %4</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>These cells read back another value:
%1</source>
        <translation type="unfinished" />
    </message>
    <message numerus="yes">
        <source>The values from before the calibration are back on the board: %n cell(s) written and read back.</source>
        <translation type="unfinished">
            <numerusform />
            <numerusform />
        </translation>
    </message>
</context>
<context>
    <name>CellCaptions</name>
    <message>
        <source>Whether the board's emergency function is enabled.</source>
        <translation>Se la funzione di emergenza della centralina è attiva.</translation>
    </message>
    <message>
        <source>Whether the board changes over to gas while the engine accelerates or while it decelerates.</source>
        <translation>Se la centralina passa a gas mentre il motore accelera o mentre decelera.</translation>
    </message>
    <message>
        <source>The engine's cylinders and ignition coils, from which the board counts the engine speed; the speed constant is written with them.</source>
        <translation>I cilindri e le bobine del motore, da cui la centralina conta i giri; con essi viene scritta la costante dei giri.</translation>
    </message>
    <message>
        <source>The engine speed at which the board changes over to gas.</source>
        <translation>Il regime a cui la centralina passa a gas.</translation>
    </message>
    <message>
        <source>The engine speed of the limiter.</source>
        <translation>Il regime del limitatore.</translation>
    </message>
    <message>
        <source>Whether the engine speed limiter is enabled.</source>
        <translation>Se il limitatore di giri è attivo.</translation>
    </message>
    <message>
        <source>Whether the cut-off is enabled.</source>
        <translation>Se il cut-off è attivo.</translation>
    </message>
    <message>
        <source>The step count of the cut-off.</source>
        <translation>Il numero di passi del cut-off.</translation>
    </message>
    <message>
        <source>The inhibition time of the cut-off.</source>
        <translation>Il tempo di inibizione del cut-off.</translation>
    </message>
    <message>
        <source>The engine speed at which the board restores the supply after a cut-off.</source>
        <translation>Il regime a cui la centralina ripristina l'alimentazione dopo un cut-off.</translation>
    </message>
    <message>
        <source>The vaporizer temperature threshold.</source>
        <translation>La soglia di temperatura del riduttore.</translation>
    </message>
    <message>
        <source>Whether the vaporizer temperature probe is used.</source>
        <translation>Se la sonda di temperatura del riduttore è usata.</translation>
    </message>
    <message>
        <source>The throttle position sensor: none, or the way its voltage moves as the throttle opens.</source>
        <translation>Il sensore di posizione della farfalla: assente, o il verso in cui varia la sua tensione quando la farfalla si apre.</translation>
    </message>
    <message>
        <source>The throttle position between idle and open; it stays at least the TPS hysteresis away from either end.</source>
        <translation>La posizione della farfalla tra minimo e aperto; resta lontana da ciascun estremo almeno quanto l'isteresi TPS.</translation>
    </message>
    <message>
        <source>The lambda probe type; the emulation type and the lambda threshold of the driving style are written with it.</source>
        <translation>Il tipo di sonda lambda; con esso vengono scritti il tipo di emulazione e la soglia lambda del tipo di guida.</translation>
    </message>
    <message>
        <source>The heating time of the lambda probe.</source>
        <translation>Il tempo di riscaldamento della sonda lambda.</translation>
    </message>
    <message>
        <source>The lambda probe signal the board emulates.</source>
        <translation>Il segnale della sonda lambda che la centralina emula.</translation>
    </message>
    <message>
        <source>How long the emulated lambda signal stays high.</source>
        <translation>Per quanto tempo il segnale lambda emulato resta alto.</translation>
    </message>
    <message>
        <source>How long the emulated lambda signal stays low.</source>
        <translation>Per quanto tempo il segnale lambda emulato resta basso.</translation>
    </message>
    <message>
        <source>The step motor's default MAX position.</source>
        <translation>La posizione MAX di default del motore passo-passo.</translation>
    </message>
    <message>
        <source>The step motor's default Min position.</source>
        <translation>La posizione Min di default del motore passo-passo.</translation>
    </message>
    <message>
        <source>The driving style: writes the style's lambda threshold for the probe type.</source>
        <translation>Il tipo di guida: scrive la soglia lambda del tipo scelto per il tipo di sonda.</translation>
    </message>
    <message>
        <source>The regulation band: writes the band's four cells of the step motor's window.</source>
        <translation>La fascia di regolazione: scrive le quattro celle della finestra del motore passo-passo per la fascia scelta.</translation>
    </message>
    <message>
        <source>How long the booster lasts.</source>
        <translation>Per quanto tempo dura il booster.</translation>
    </message>
    <message>
        <source>The booster's step-motor steps.</source>
        <translation>I passi del motore passo-passo del booster.</translation>
    </message>
    <message>
        <source>One of the four cells of the step motor's regulation window.</source>
        <translation>Una delle quattro celle della finestra di regolazione del motore passo-passo.</translation>
    </message>
    <message>
        <source>The lambda voltage between lean and rich; its range also gives the probe type.</source>
        <translation>La tensione lambda tra magro e ricco; il suo intervallo indica anche il tipo di sonda.</translation>
    </message>
    <message>
        <source>The hysteresis around the TPS threshold.</source>
        <translation>L'isteresi attorno alla soglia TPS.</translation>
    </message>
    <message>
        <source>The step motor's MAX speed when it opens.</source>
        <translation>La velocità MAX del motore passo-passo in apertura.</translation>
    </message>
    <message>
        <source>The step motor's MAX speed when it closes.</source>
        <translation>La velocità MAX del motore passo-passo in chiusura.</translation>
    </message>
    <message>
        <source>The step motor's Min speed when it opens.</source>
        <translation>La velocità Min del motore passo-passo in apertura.</translation>
    </message>
    <message>
        <source>The step motor's Min speed when it closes.</source>
        <translation>La velocità Min del motore passo-passo in chiusura.</translation>
    </message>
    <message>
        <source>other bits</source>
        <translation>altri bit</translation>
    </message>
    <message>
        <source>%1 choices, from %2 to %3</source>
        <translation>%1 scelte, da %2 a %3</translation>
    </message>
    <message>
        <source>Choices: %1</source>
        <translation>Scelte: %1</translation>
    </message>
    <message>
        <source>Range: %1 to %2, in steps of %3</source>
        <translation>Valori: da %1 a %2, a passi di %3</translation>
    </message>
    <message>
        <source>Range: %1 to %2</source>
        <translation>Valori: da %1 a %2</translation>
    </message>
    <message>
        <source>Cell %1</source>
        <translation>Cella %1</translation>
    </message>
    <message>
        <source>Cells %1</source>
        <translation>Celle %1</translation>
    </message>
</context>
<context>
    <name>GasCalibration</name>
    <message>
        <source>Gas calibration cut short: the board did not confirm every value written, so it may not hold these values:</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>History</name>
    <message>
        <source>The service history cannot be kept: %1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The workshop's history server does not answer (%1). Jobs are kept on this PC and sent when it answers again.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The job cannot be stored in %1: %2</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>HistoryStore</name>
    <message>
        <source>%1 is not a postgresql:// address</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>%1 names no user: postgresql://USER@HOST[:PORT]/DB</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The history address must not carry a password: put it in ~/.pgpass or PGPASSWORD.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>%1 names no database: postgresql://USER@HOST[:PORT]/DB</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>%1: the port is not a number from 1 to 65535</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>%1 names no host</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The PostgreSQL driver of Qt SQL is not installed (libqt6sql6-psql).</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The history server %1 cannot be reached: %2</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The folder %1 cannot be made.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The SQLite driver of Qt SQL is not installed (libqt6sql6-sqlite).</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The history file %1 cannot be opened: %2</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The history %1 cannot be brought up to date: %2</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>it was made by a newer Kestrilon (schema %1, this one knows %2)</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>Journal</name>
    <message>
        <source>The journal of changes cannot be written to %1: %2. The changes are kept for this session only.</source>
        <translation>Il registro delle modifiche non può essere scritto in %1: %2. Le modifiche sono conservate solo per questa sessione.</translation>
    </message>
    <message>
        <source>the folder %1 could not be made</source>
        <translation>non è stato possibile creare la cartella %1</translation>
    </message>
    <message>
        <source>not known</source>
        <translation>non noto</translation>
    </message>
</context>
<context>
    <name>LambdaAcquisition</name>
    <message>
        <source>Probe recognised, but the board did not confirm that it was written: it may still hold the old type. Check the cable, press Cancel and run the test again. Probe type found:</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>ParameterFiles</name>
    <message>
        <source>%1 exists already.
Replace it with the parameters read from the board?</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>TCompareForm</name>
    <message>
        <source>Compare</source>
        <translation>Confronto</translation>
    </message>
    <message numerus="yes">
        <source>%n cell(s) differ between the board and %1.</source>
        <translation>
            <numerusform>%n cella è diversa tra la centralina e %1.</numerusform>
            <numerusform>%n celle sono diverse tra la centralina e %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>Parameter</source>
        <translation>Parametro</translation>
    </message>
    <message>
        <source>Board now</source>
        <translation>Centralina ora</translation>
    </message>
    <message>
        <source>Raw values</source>
        <translation>Valori grezzi</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TransactionTrace</name>
    <message>
        <source>it exists already and was left as it is</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>textfile</name>
    <message>
        <source>Is a folder, not a file; nothing was written</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Not an ordinary file (a pipe or a device has taken its name); nothing was written</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Is write-protected; it was left as it is</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Belongs to another user or group, which the new file could not keep; it was left as it is</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Another program took the temporary file away; nothing was written</source>
        <translation type="unfinished" />
    </message>
</context>
</TS>
