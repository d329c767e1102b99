<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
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
        <translation>Se la funzione di emergenza della centralina è attiva.</translation>
    </message>
    <message>
        <source>Whether the board changes over to gas while the engine accelerates or while it decelerates.</source>
        <translation>Se la centralina passa a gas mentre il motore accelera o mentre decelera.</translation>
    </message>
    <message>
        <source>The engine&apos;s cylinders and ignition coils, from which the board counts the engine speed; the speed constant is written with them.</source>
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
        <translation>Il regime a cui la centralina ripristina l&apos;alimentazione dopo un cut-off.</translation>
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
        <translation>La posizione della farfalla tra minimo e aperto; resta lontana da ciascun estremo almeno quanto l&apos;isteresi TPS.</translation>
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
        <source>The step motor&apos;s default MAX position.</source>
        <translation>La posizione MAX di default del motore passo-passo.</translation>
    </message>
    <message>
        <source>The step motor&apos;s default Min position.</source>
        <translation>La posizione Min di default del motore passo-passo.</translation>
    </message>
    <message>
        <source>The driving style: writes the style&apos;s lambda threshold for the probe type.</source>
        <translation>Il tipo di guida: scrive la soglia lambda del tipo scelto per il tipo di sonda.</translation>
    </message>
    <message>
        <source>The regulation band: writes the band&apos;s four cells of the step motor&apos;s window.</source>
        <translation>La fascia di regolazione: scrive le quattro celle della finestra del motore passo-passo per la fascia scelta.</translation>
    </message>
    <message>
        <source>How long the booster lasts.</source>
        <translation>Per quanto tempo dura il booster.</translation>
    </message>
    <message>
        <source>The booster&apos;s step-motor steps.</source>
        <translation>I passi del motore passo-passo del booster.</translation>
    </message>
    <message>
        <source>One of the four cells of the step motor&apos;s regulation window.</source>
        <translation>Una delle quattro celle della finestra di regolazione del motore passo-passo.</translation>
    </message>
    <message>
        <source>The lambda voltage between lean and rich; its range also gives the probe type.</source>
        <translation>La tensione lambda tra magro e ricco; il suo intervallo indica anche il tipo di sonda.</translation>
    </message>
    <message>
        <source>The hysteresis around the TPS threshold.</source>
        <translation>L&apos;isteresi attorno alla soglia TPS.</translation>
    </message>
    <message>
        <source>The step motor&apos;s MAX speed when it opens.</source>
        <translation>La velocità MAX del motore passo-passo in apertura.</translation>
    </message>
    <message>
        <source>The step motor&apos;s MAX speed when it closes.</source>
        <translation>La velocità MAX del motore passo-passo in chiusura.</translation>
    </message>
    <message>
        <source>The step motor&apos;s Min speed when it opens.</source>
        <translation>La velocità Min del motore passo-passo in apertura.</translation>
    </message>
    <message>
        <source>The step motor&apos;s Min speed when it closes.</source>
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
    <name>DemoEnginePanel</name>
    <message>
        <source>Keep 3500 rpm after the gas calibration&apos;s 20 s hold</source>
        <translation>Tenere 3500 giri dopo i 20 s della taratura a gas</translation>
    </message>
    <message>
        <source>Mixture right at step</source>
        <translation>Carburazione giusta al passo</translation>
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
        <translation>Questo risultato non può essere giusto:</translation>
    </message>
    <message>
        <source>%1 %2 is outside the range of its editor, %3 to %4: the page &quot;%5&quot; can neither show nor set it.</source>
        <translation>%1 %2 è fuori dal campo del suo comando, da %3 a %4: la pagina &quot;%5&quot; non può né mostrarlo né impostarlo.</translation>
    </message>
    <message>
        <source>The step motor was closed right down to its end before the engine came back to idle: %1 %2 is the whole way from the middle, not what the engine needed. Release the throttle as soon as the bar is full.</source>
        <translation>Il passo-passo è stato chiuso fino in fondo prima che il motore tornasse al minimo: %1 %2 è tutta la corsa dal punto medio, non quanto serviva al motore. Rilasciare l&apos;acceleratore appena la barra è piena.</translation>
    </message>
    <message>
        <source>TPS: at rest (%1) the throttle reads %4 against the threshold %2 with the hysteresis %3: the board never sees it closed.</source>
        <translation>TPS: a riposo (%1) l&apos;acceleratore risulta %4 con la soglia %2 e l&apos;isteresi %3: la centralina non lo vede mai chiuso.</translation>
    </message>
    <message>
        <source>TPS: at rest (%1) the throttle lies inside the hysteresis %3 of the threshold %2: once opened, it reads %4 at rest too.</source>
        <translation>TPS: a riposo (%1) l&apos;acceleratore cade dentro l&apos;isteresi %3 della soglia %2: dopo un&apos;apertura risulta %4 anche a riposo.</translation>
    </message>
    <message>
        <source>A hysteresis of at most %1 fits this threshold.</source>
        <translation>Con questa soglia serve un&apos;isteresi di al massimo %1.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; keeps it all the same; &quot;%2&quot; puts the values from before the calibration back.</source>
        <translation>&quot;%1&quot; lo conserva comunque; &quot;%2&quot; riscrive i valori di prima della taratura.</translation>
    </message>
    <message>
        <source>Release the throttle now!</source>
        <translation>Rilasciare subito l&apos;acceleratore!</translation>
    </message>
</context>
<context>
    <name>History</name>
    <message>
        <source>The service history cannot be kept: %1</source>
        <translation>Lo storico degli interventi non può essere tenuto: %1</translation>
    </message>
    <message>
        <source>The workshop&apos;s history server does not answer (%1). Jobs are kept on this PC and sent when it answers again.</source>
        <translation>Il server dello storico dell&apos;officina non risponde (%1). Gli interventi restano su questo PC e vengono inviati quando risponde di nuovo.</translation>
    </message>
    <message>
        <source>The job cannot be stored in %1: %2</source>
        <translation>L&apos;intervento non può essere registrato in %1: %2</translation>
    </message>
</context>
<context>
    <name>HistoryStore</name>
    <message>
        <source>%1 is not a postgresql:// address</source>
        <translation>%1 non è un indirizzo postgresql://</translation>
    </message>
    <message>
        <source>%1 names no user: postgresql://USER@HOST[:PORT]/DB</source>
        <translation>%1 non indica un utente: postgresql://UTENTE@HOST[:PORTA]/DB</translation>
    </message>
    <message>
        <source>The history address must not carry a password: put it in ~/.pgpass or PGPASSWORD.</source>
        <translation>L&apos;indirizzo dello storico non deve contenere una password: mettila in ~/.pgpass o in PGPASSWORD.</translation>
    </message>
    <message>
        <source>%1 names no database: postgresql://USER@HOST[:PORT]/DB</source>
        <translation>%1 non indica un database: postgresql://UTENTE@HOST[:PORTA]/DB</translation>
    </message>
    <message>
        <source>%1: the port is not a number from 1 to 65535</source>
        <translation>%1: la porta non è un numero da 1 a 65535</translation>
    </message>
    <message>
        <source>%1 names no host</source>
        <translation>%1 non indica un host</translation>
    </message>
    <message>
        <source>The PostgreSQL driver of Qt SQL is not installed (libqt6sql6-psql).</source>
        <translation>Il driver PostgreSQL di Qt SQL non è installato (libqt6sql6-psql).</translation>
    </message>
    <message>
        <source>The history server %1 cannot be reached: %2</source>
        <translation>Il server dello storico %1 non è raggiungibile: %2</translation>
    </message>
    <message>
        <source>The folder %1 cannot be made.</source>
        <translation>La cartella %1 non può essere creata.</translation>
    </message>
    <message>
        <source>The SQLite driver of Qt SQL is not installed (libqt6sql6-sqlite).</source>
        <translation>Il driver SQLite di Qt SQL non è installato (libqt6sql6-sqlite).</translation>
    </message>
    <message>
        <source>The history file %1 cannot be opened: %2</source>
        <translation>Il file dello storico %1 non può essere aperto: %2</translation>
    </message>
    <message>
        <source>The history %1 cannot be brought up to date: %2</source>
        <translation>Lo storico %1 non può essere aggiornato: %2</translation>
    </message>
    <message>
        <source>it was made by a newer Kestrilon (schema %1, this one knows %2)</source>
        <translation>è stato creato da un Kestrilon più recente (schema %1, questo conosce fino al %2)</translation>
    </message>
</context>
<context>
    <name>JobListModel</name>
    <message>
        <source>Start</source>
        <translation>Inizio</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Fine</translation>
    </message>
    <message>
        <source>Plate</source>
        <translation>Targa</translation>
    </message>
    <message>
        <source>VIN</source>
        <translation>Telaio (VIN)</translation>
    </message>
    <message>
        <source>Make and model</source>
        <translation>Marca e modello</translation>
    </message>
    <message>
        <source>Fitter</source>
        <translation>Installatore</translation>
    </message>
    <message>
        <source>Changes</source>
        <translation>Modifiche</translation>
    </message>
</context>
<context>
    <name>JobSheet</name>
    <message>
        <source>RPM setting</source>
        <translation>Settaggio giri</translation>
    </message>
    <message>
        <source>Lambda acquisition</source>
        <translation>Acquisizione sonda lambda</translation>
    </message>
    <message>
        <source>Gas calibration</source>
        <translation>Taratura gas</translation>
    </message>
    <message>
        <source>Job sheet</source>
        <translation>Scheda di lavoro</translation>
    </message>
    <message>
        <source>Date: %1</source>
        <translation>Data: %1</translation>
    </message>
    <message>
        <source>Fitter: %1</source>
        <translation>Installatore: %1</translation>
    </message>
    <message>
        <source>Vehicle: %1   %2</source>
        <translation>Veicolo: %1   %2</translation>
    </message>
    <message>
        <source>VIN: %1</source>
        <translation>Telaio (VIN): %1</translation>
    </message>
    <message>
        <source>Odometer: %1 km</source>
        <translation>Chilometri: %1 km</translation>
    </message>
    <message>
        <source>Board hardware version: %1</source>
        <translation>Versione hardware della centralina: %1</translation>
    </message>
    <message>
        <source>Changed from as found: nothing, the board left as it came in.</source>
        <translation>Modificato rispetto all&apos;arrivo: nulla, la centralina è uscita come è entrata.</translation>
    </message>
    <message>
        <source>Changed from as found (%1):</source>
        <translation>Modificato rispetto all&apos;arrivo (%1):</translation>
    </message>
    <message>
        <source>Changed from as found: not known, the board&apos;s values were not all read.</source>
        <translation>Modificato rispetto all&apos;arrivo: non noto, i valori della centralina non sono stati letti tutti.</translation>
    </message>
    <message>
        <source>Parameters as left:</source>
        <translation>Parametri alla consegna:</translation>
    </message>
    <message>
        <source>Parameters as left: not known, the board&apos;s values were not all read.</source>
        <translation>Parametri alla consegna: non noti, i valori della centralina non sono stati letti tutti.</translation>
    </message>
    <message>
        <source>Calibrations: none.</source>
        <translation>Tarature: nessuna.</translation>
    </message>
    <message>
        <source>Calibrations:</source>
        <translation>Tarature:</translation>
    </message>
    <message>
        <source>  (%1 earlier ones are in the history)</source>
        <translation>  (altre %1 precedenti sono nello storico)</translation>
    </message>
    <message>
        <source>kept</source>
        <translation>confermata</translation>
    </message>
    <message>
        <source>cancelled</source>
        <translation>annullata</translation>
    </message>
    <message>
        <source>no parameter changed</source>
        <translation>nessun parametro modificato</translation>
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
    <name>KestrilonApp</name>
    <message>
        <source>no file named</source>
        <translation>nessun file indicato</translation>
    </message>
    <message>
        <source>%1 cannot be shown: %2</source>
        <translation>%1 non può essere mostrato: %2</translation>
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
        <translation>%1
dalle %2</translation>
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
    <name>Recording</name>
    <message>
        <source>%1 is not a file</source>
        <translation>%1 non è un file</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>%1 non può essere letto: %2</translation>
    </message>
    <message>
        <source>%1 is not a recording: its header has no column %2</source>
        <translation>%1 non è una registrazione: la sua intestazione non ha la colonna %2</translation>
    </message>
    <message>
        <source>%1 is not a recording: it has no header line</source>
        <translation>%1 non è una registrazione: non ha una riga di intestazione</translation>
    </message>
    <message>
        <source>The last row was cut short (the recording was interrupted while writing it) and is left out.</source>
        <translation>L&apos;ultima riga è troncata (la registrazione è stata interrotta mentre veniva scritta) ed è stata tralasciata.</translation>
    </message>
    <message>
        <source>%1 row(s) could not be read and are left out, the first on line %2.</source>
        <translation>%1 riga/righe non leggibili sono state tralasciate, la prima alla riga %2.</translation>
    </message>
</context>
<context>
    <name>TChangesForm</name>
    <message>
        <source>stored</source>
        <translation type="unfinished">memorizzato</translation>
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
        <translation type="unfinished">non inviato</translation>
    </message>
    <message>
        <source>Changes</source>
        <translation type="unfinished">Modifiche</translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished">Ora</translation>
    </message>
    <message>
        <source>What</source>
        <translation type="unfinished">Cosa</translation>
    </message>
    <message>
        <source>Cell</source>
        <translation type="unfinished">Cella</translation>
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
        <translation type="unfinished">Esito</translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished">Chiudi</translation>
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
    <name>TErrorForm</name>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
</context>
<context>
    <name>THistoryForm</name>
    <message>
        <source>Service history</source>
        <translation>Storico interventi</translation>
    </message>
    <message>
        <source>Plate:</source>
        <translation>Targa:</translation>
    </message>
    <message>
        <source>VIN:</source>
        <translation>Telaio (VIN):</translation>
    </message>
    <message>
        <source>From:</source>
        <translation>Dal:</translation>
    </message>
    <message>
        <source>To:</source>
        <translation>Al:</translation>
    </message>
    <message>
        <source>any</source>
        <translation>qualsiasi</translation>
    </message>
    <message>
        <source>Cells</source>
        <translation>Celle</translation>
    </message>
    <message>
        <source>Journal</source>
        <translation>Registro</translation>
    </message>
    <message>
        <source>Calibrations</source>
        <translation>Tarature</translation>
    </message>
    <message>
        <source>Events</source>
        <translation>Eventi</translation>
    </message>
    <message>
        <source>Cell</source>
        <translation>Cella</translation>
    </message>
    <message>
        <source>As found</source>
        <translation>All&apos;arrivo</translation>
    </message>
    <message>
        <source>As left</source>
        <translation>Alla consegna</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Ora</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Origine</translation>
    </message>
    <message>
        <source>Old</source>
        <translation>Prima</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Dopo</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>Esito</translation>
    </message>
    <message>
        <source>Procedure</source>
        <translation>Procedura</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Risultato</translation>
    </message>
    <message>
        <source>Ok/Annulla</source>
        <translation>Ok/Annulla</translation>
    </message>
    <message>
        <source>What</source>
        <translation>Cosa</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Print job sheet</source>
        <translation>Stampa scheda di lavoro</translation>
    </message>
    <message>
        <source>Settings...</source>
        <translation>Impostazioni...</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aggiorna</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>The history does not answer.</source>
        <translation>Lo storico non risponde.</translation>
    </message>
    <message numerus="yes">
        <source>%n job(s)</source>
        <translation>
            <numerusform>%n intervento</numerusform>
            <numerusform>%n interventi</numerusform>
        </translation>
    </message>
    <message>
        <source>Choose a job in the list.</source>
        <translation>Scegli un intervento nell&apos;elenco.</translation>
    </message>
    <message>
        <source>Plate: %1</source>
        <translation>Targa: %1</translation>
    </message>
    <message>
        <source>VIN: %1</source>
        <translation>Telaio (VIN): %1</translation>
    </message>
    <message>
        <source>Make and model: %1</source>
        <translation>Marca e modello: %1</translation>
    </message>
    <message>
        <source>Odometer: %1</source>
        <translation>Chilometri: %1</translation>
    </message>
    <message>
        <source>Job: %1   Fitter: %2   PC: %3</source>
        <translation>Intervento: %1   Installatore: %2   PC: %3</translation>
    </message>
    <message>
        <source>not known</source>
        <translation>non noto</translation>
    </message>
    <message>
        <source>stored</source>
        <translation>memorizzato</translation>
    </message>
    <message>
        <source>may have been stored</source>
        <translation>forse memorizzato</translation>
    </message>
    <message>
        <source>read back another value</source>
        <translation>riletto un altro valore</translation>
    </message>
    <message>
        <source>not sent</source>
        <translation>non inviato</translation>
    </message>
    <message>
        <source>File loaded</source>
        <translation>File caricato</translation>
    </message>
    <message>
        <source>File saved</source>
        <translation>File salvato</translation>
    </message>
    <message>
        <source>Report printed</source>
        <translation>Rapporto stampato</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>Registrazione</translation>
    </message>
    <message>
        <source>kept (Ok)</source>
        <translation>confermata (Ok)</translation>
    </message>
    <message>
        <source>cancelled (Annulla)</source>
        <translation>annullata (Annulla)</translation>
    </message>
    <message>
        <source>the default printer</source>
        <translation>la stampante predefinita</translation>
    </message>
    <message>
        <source>The settings cannot be written to %1.</source>
        <translation>Le impostazioni non possono essere scritte in %1.</translation>
    </message>
</context>
<context>
    <name>THistorySettingsForm</name>
    <message>
        <source>History settings</source>
        <translation>Impostazioni dello storico</translation>
    </message>
    <message>
        <source>this PC&apos;s file</source>
        <translation>il file di questo PC</translation>
    </message>
    <message>
        <source>Workshop (on the job sheet):</source>
        <translation>Officina (sulla scheda di lavoro):</translation>
    </message>
    <message>
        <source>History (file or postgresql://USER@HOST/DB):</source>
        <translation>Storico (file o postgresql://UTENTE@HOST/DB):</translation>
    </message>
    <message>
        <source>Where the history is kept takes effect at the next start; --history-db on the command line wins over it. A server&apos;s password goes in ~/.pgpass, never here.</source>
        <translation>Dove si tiene lo storico vale dal prossimo avvio; --history-db sulla riga di comando ha la precedenza. La password di un server va in ~/.pgpass, mai qui.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
</context>
<context>
    <name>TMain</name>
    <message>
        <source>Vehicle and job...</source>
        <translation>Veicolo e intervento...</translation>
    </message>
    <message>
        <source>Service history...</source>
        <translation>Storico interventi...</translation>
    </message>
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
</context>
<context>
    <name>TVehicleForm</name>
    <message>
        <source>Vehicle and job</source>
        <translation>Veicolo e intervento</translation>
    </message>
    <message>
        <source>Plate:</source>
        <translation>Targa:</translation>
    </message>
    <message>
        <source>VIN:</source>
        <translation>Telaio (VIN):</translation>
    </message>
    <message>
        <source>Make and model:</source>
        <translation>Marca e modello:</translation>
    </message>
    <message>
        <source>Odometer (km):</source>
        <translation>Chilometri (km):</translation>
    </message>
    <message>
        <source>Fitter:</source>
        <translation>Installatore:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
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
        <translation>L&apos;intervento della centralina collegata il %1.</translation>
    </message>
    <message>
        <source>No board is connected yet: this goes with the job of the next connection.</source>
        <translation>Nessuna centralina è ancora collegata: questo va con l&apos;intervento del prossimo collegamento.</translation>
    </message>
    <message>
        <source>The fitter&apos;s name cannot be kept in %1.</source>
        <translation>Il nome dell&apos;installatore non può essere tenuto in %1.</translation>
    </message>
    <message>
        <source>Another board was connected while the dialog was open, so the vehicle was not stored. Enter it again for this job.</source>
        <translation>Mentre la finestra era aperta è stata collegata un&apos;altra centralina, quindi il veicolo non è stato registrato. Inseriscilo di nuovo per questo intervento.</translation>
    </message>
    <message>
        <source>This looks like %1, last seen on %2. Use this vehicle?</source>
        <translation>Sembra %1, visto l&apos;ultima volta il %2. Usare questo veicolo?</translation>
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
<context>
    <name>workfolder</name>
    <message>
        <source>The folder %1 cannot be created.</source>
        <translation>La cartella %1 non può essere creata.</translation>
    </message>
    <message>
        <source>%1 could not be copied to %2.</source>
        <translation>Non è stato possibile copiare %1 in %2.</translation>
    </message>
    <message>
        <source>%1 lacks %2, and none of these folders holds a copy:</source>
        <translation>%1 non contiene %2, e nessuna di queste cartelle ne ha una copia:</translation>
    </message>
</context>
</TS>
