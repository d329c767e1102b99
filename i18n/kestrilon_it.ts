<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>AsFound</name>
    <message>
        <source>No values were kept at connect: the board's first full read after its wake did not complete.</source>
        <translation>Al collegamento non è stato conservato alcun valore: la prima lettura completa della centralina dopo il risveglio non è terminata.</translation>
    </message>
    <message>
        <source>The board stopped answering after %1 of %2 cells were read. Nothing was compared or written.</source>
        <translation>La centralina ha smesso di rispondere dopo aver letto %1 di %2 celle. Non è stato confrontato né scritto nulla.</translation>
    </message>
    <message>
        <source>%1
The folder could not be made.</source>
        <translation>%1
Non è stato possibile creare la cartella.</translation>
    </message>
    <message>
        <source>The board holds the same 42 values as %1.</source>
        <translation>La centralina contiene gli stessi 42 valori: nessuna differenza con %1.</translation>
    </message>
    <message>
        <source>Compare with a file</source>
        <translation>Confronta con un file</translation>
    </message>
    <message>
        <source>Compare</source>
        <translation>Confronta</translation>
    </message>
    <message>
        <source>No parameter file was chosen: pick one in the list of files.</source>
        <translation>Non è stato scelto alcun file di parametri: sceglierne uno nell'elenco dei file.</translation>
    </message>
    <message>
        <source>the file %1</source>
        <translation>il file %1</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>the values found at connect</source>
        <translation>i valori trovati al collegamento</translation>
    </message>
    <message>
        <source>Found at connect</source>
        <translation>Trovati al collegamento</translation>
    </message>
    <message>
        <source>The board already holds the values found at connect.</source>
        <translation>La centralina contiene già i valori trovati al collegamento.</translation>
    </message>
    <message numerus="yes">
        <source>Write the values found at connect back to the board? %n cell(s) differ and will be written.</source>
        <translation>
            <numerusform>Riscrivere nella centralina i valori trovati al collegamento? %n cella è diversa e sarà scritta.</numerusform>
            <numerusform>Riscrivere nella centralina i valori trovati al collegamento? %n celle sono diverse e saranno scritte.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 (%2): %3 instead of %4</source>
        <translation>%1 (%2): %3 invece di %4</translation>
    </message>
    <message>
        <source>Restoring was cut short: the board stopped answering after %1 of %3 writes and %2 of %3 read-backs.</source>
        <translation>Ripristino interrotto: la centralina ha smesso di rispondere dopo %1 di %3 scritture e %2 di %3 riletture.</translation>
    </message>
    <message>
        <source>These cells read back another value:
%1</source>
        <translation>Rilette, queste celle hanno dato un altro valore:
%1</translation>
    </message>
    <message>
        <source>As found at connect, %1</source>
        <translation>Valori trovati al collegamento, %1</translation>
    </message>
</context>
<context>
    <name>BlockWrite</name>
    <message>
        <source>%1 (%2) may have been stored: its write got no reply</source>
        <translation>%1 (%2) potrebbe essere stata memorizzata: la sua scrittura non ha avuto risposta</translation>
    </message>
</context>
<context>
    <name>BoardReset</name>
    <message>
        <source>The board was not reset: VUPE.DEF was missing or incomplete when the program started. It needs a heading line and then 42 lines, each a whole number from 0 to 255.
Nothing was written to the board.</source>
        <translation>Il reset della centralina non è stato fatto: all'avvio del programma VUPE.DEF mancava o era incompleto. Deve avere una riga di intestazione e poi 42 righe, ciascuna con un numero intero da 0 a 255.
Nella centralina non è stato scritto nulla.</translation>
    </message>
    <message>
        <source>Write the 42 defaults of VUPE.DEF to the board?</source>
        <translation>Scrivere nella centralina i 42 valori di default di VUPE.DEF?</translation>
    </message>
    <message>
        <source>The reset was cut short: the board stopped answering after %1 of %2 writes and %3 of %2 read-backs.</source>
        <translation>Reset interrotto: la centralina ha smesso di rispondere dopo %1 di %2 scritture e %3 di %2 riletture.</translation>
    </message>
</context>
<context>
    <name>BoardUndo</name>
    <message>
        <source>Nothing to undo.</source>
        <translation>Niente da annullare.</translation>
    </message>
    <message>
        <source>Nothing was undone: the window is being filled again with the board's values. Undo again once they are shown.</source>
        <translation>Non è stato annullato nulla: la finestra si sta riempiendo di nuovo con i valori della centralina. Annullare di nuovo quando sono visibili.</translation>
    </message>
    <message>
        <source>%1 cannot be undone: the values its cells held before are not known:
%2</source>
        <translation>%1 non si può annullare: i valori che le sue celle avevano prima non sono noti:
%2</translation>
    </message>
    <message>
        <source>Undoing %1 was cut short: the board stopped answering after %2 of %3 cells were put back.</source>
        <translation>L'annullamento di %1 si è interrotto: la centralina ha smesso di rispondere dopo aver rimesso %2 di %3 celle.</translation>
    </message>
    <message>
        <source>It is not undone yet: once the board answers again, undo writes its old values again.</source>
        <translation>Non è ancora annullato: quando la centralina risponderà di nuovo, l'annullamento riscriverà i valori di prima.</translation>
    </message>
    <message>
        <source>Undoing %1: every cell was written, but the board stopped answering after %2 of %3 read-backs.</source>
        <translation>Annullamento di %1: ogni cella è stata scritta, ma la centralina ha smesso di rispondere dopo %2 di %3 riletture.</translation>
    </message>
    <message>
        <source>%1: %2 instead of %3</source>
        <translation>%1: %2 invece di %3</translation>
    </message>
    <message>
        <source>These cells read back another value:
%1</source>
        <translation>Rilette, queste celle hanno dato un altro valore:
%1</translation>
    </message>
    <message>
        <source>These cells of %1 were not put back, as the values they held before are not known:
%2</source>
        <translation>Queste celle di %1 non sono state rimesse, perché i valori che avevano prima non sono noti:
%2</translation>
    </message>
</context>
<context>
    <name>CalibrationLeftovers</name>
    <message>
        <source>%1 (%2): %3 on the board, %4 before the calibration</source>
        <translation>%1 (%2): %3 nella centralina, %4 prima della taratura</translation>
    </message>
    <message numerus="yes">
        <source>The board did not answer, so %n cell(s) could not be put back to the values from before the calibration:
%1
Those values are kept: when the board answers again you will be asked whether to write them back.</source>
        <translation>
            <numerusform>La centralina non ha risposto, quindi %n cella non è stata riportata al valore di prima della taratura:
%1
Quel valore viene conservato: quando la centralina risponderà di nuovo verrà chiesto se riscriverlo.</numerusform>
            <numerusform>La centralina non ha risposto, quindi %n celle non sono state riportate ai valori di prima della taratura:
%1
Quei valori vengono conservati: quando la centralina risponderà di nuovo verrà chiesto se riscriverli.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The board answers again. A calibration was cancelled while it was off line, so %n cell(s) still differ from the values before the calibration:
%1
Write the values from before the calibration back to the board?</source>
        <translation>
            <numerusform>La centralina risponde di nuovo. Una taratura è stata annullata mentre era fuori linea, quindi %n cella è ancora diversa dal valore di prima della taratura:
%1
Riscrivere nella centralina i valori di prima della taratura?</numerusform>
            <numerusform>La centralina risponde di nuovo. Una taratura è stata annullata mentre era fuori linea, quindi %n celle sono ancora diverse dai valori di prima della taratura:
%1
Riscrivere nella centralina i valori di prima della taratura?</numerusform>
        </translation>
    </message>
    <message>
        <source>Writing back was cut short: the board stopped answering after %1 of %3 writes and %2 of %3 read-backs.</source>
        <translation>Riscrittura interrotta: la centralina ha smesso di rispondere dopo %1 di %3 scritture e %2 di %3 riletture.</translation>
    </message>
    <message>
        <source>The cells not read back are offered again when the board answers again.</source>
        <translation>Le celle non rilette verranno riproposte quando la centralina risponderà di nuovo.</translation>
    </message>
    <message>
        <source>%1 (%2): %3 instead of %4</source>
        <translation>%1 (%2): %3 invece di %4</translation>
    </message>
    <message>
        <source>These cells read back another value:
%1</source>
        <translation>Rilette, queste celle hanno dato un altro valore:
%1</translation>
    </message>
    <message numerus="yes">
        <source>The values from before the calibration are back on the board: %n cell(s) written and read back.</source>
        <translation>
            <numerusform>I valori di prima della taratura sono di nuovo nella centralina: %n cella scritta e riletta.</numerusform>
            <numerusform>I valori di prima della taratura sono di nuovo nella centralina: %n celle scritte e rilette.</numerusform>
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
    <name>DemoEnginePanel</name>
    <message>
        <source>Mixture right at step</source>
        <translation>Carburazione giusta al passo</translation>
    </message>
    <message>
        <source>Demo engine</source>
        <translation>Motore dimostrativo</translation>
    </message>
    <message>
        <source>The simulated board's engine: you are the driver.</source>
        <translation>Il motore della centralina simulata: alla guida ci siete voi.</translation>
    </message>
    <message>
        <source>Drive cycle (idle, revs, back to idle)</source>
        <translation>Ciclo di guida (minimo, giri, di nuovo minimo)</translation>
    </message>
    <message>
        <source>Hold %1 rpm</source>
        <translation>Tenere %1 giri</translation>
    </message>
    <message>
        <source>Idle (%1 rpm)</source>
        <translation>Minimo (%1 giri)</translation>
    </message>
    <message>
        <source>Stop the engine</source>
        <translation>Spegnere il motore</translation>
    </message>
    <message>
        <source>Lambda probe stuck (never switches)</source>
        <translation>Sonda lambda bloccata (non commuta mai)</translation>
    </message>
    <message>
        <source>Keep %1 rpm after the gas calibration's 20 s hold</source>
        <translation>Tenere %1 giri dopo i 20 s della taratura a gas</translation>
    </message>
</context>
<context>
    <name>GasCalibration</name>
    <message>
        <source>Gas calibration cut short: the board did not confirm every value written, so it may not hold these values:</source>
        <translation>Taratura a gas interrotta: la centralina non ha confermato tutti i valori scritti, quindi potrebbe non contenere questi valori:</translation>
    </message>
    <message>
        <source>This result cannot be right:</source>
        <translation>Questo risultato non può essere giusto:</translation>
    </message>
    <message>
        <source>%1 %2 is outside the range of its editor, %3 to %4: the page "%5" can neither show nor set it.</source>
        <translation>%1 %2 è fuori dal campo del suo comando, da %3 a %4: la pagina "%5" non può né mostrarlo né impostarlo.</translation>
    </message>
    <message>
        <source>The step motor was closed right down to its end before the engine came back to idle: %1 %2 is the whole way from the middle, not what the engine needed. Release the throttle as soon as the bar is full.</source>
        <translation>Il passo-passo è stato chiuso fino in fondo prima che il motore tornasse al minimo: %1 %2 è tutta la corsa dal punto medio, non quanto serviva al motore. Rilasciare l'acceleratore appena la barra è piena.</translation>
    </message>
    <message>
        <source>TPS: at rest (%1) the throttle reads %4 against the threshold %2 with the hysteresis %3: the board never sees it closed.</source>
        <translation>TPS: a riposo (%1) l'acceleratore risulta %4 con la soglia %2 e l'isteresi %3: la centralina non lo vede mai chiuso.</translation>
    </message>
    <message>
        <source>TPS: at rest (%1) the throttle lies inside the hysteresis %3 of the threshold %2: once opened, it reads %4 at rest too.</source>
        <translation>TPS: a riposo (%1) l'acceleratore cade dentro l'isteresi %3 della soglia %2: dopo un'apertura risulta %4 anche a riposo.</translation>
    </message>
    <message>
        <source>A hysteresis of at most %1 fits this threshold.</source>
        <translation>Con questa soglia serve un'isteresi di al massimo %1.</translation>
    </message>
    <message>
        <source>"%1" keeps it all the same; "%2" puts the values from before the calibration back.</source>
        <translation>"%1" lo conserva comunque; "%2" riscrive i valori di prima della taratura.</translation>
    </message>
    <message>
        <source>Release the throttle now!</source>
        <translation>Rilasciare subito l'acceleratore!</translation>
    </message>
</context>
<context>
    <name>History</name>
    <message>
        <source>The service history cannot be kept: %1</source>
        <translation>Lo storico degli interventi non può essere tenuto: %1</translation>
    </message>
    <message>
        <source>The workshop's history server does not answer (%1). Jobs are kept on this PC and sent when it answers again.</source>
        <translation>Il server dello storico dell'officina non risponde (%1). Gli interventi restano su questo PC e vengono inviati quando risponde di nuovo.</translation>
    </message>
    <message>
        <source>The job cannot be stored in %1: %2</source>
        <translation>L'intervento non può essere registrato in %1: %2</translation>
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
        <translation>L'indirizzo dello storico non deve contenere una password: mettila in ~/.pgpass o in PGPASSWORD.</translation>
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
        <translation>Modificato rispetto all'arrivo: nulla, la centralina è uscita come è entrata.</translation>
    </message>
    <message>
        <source>Changed from as found (%1):</source>
        <translation>Modificato rispetto all'arrivo (%1):</translation>
    </message>
    <message>
        <source>Changed from as found: not known, the board's values were not all read.</source>
        <translation>Modificato rispetto all'arrivo: non noto, i valori della centralina non sono stati letti tutti.</translation>
    </message>
    <message>
        <source>Parameters as left:</source>
        <translation>Parametri alla consegna:</translation>
    </message>
    <message>
        <source>Parameters as left: not known, the board's values were not all read.</source>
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
    <message>
        <source>%1, cancelled</source>
        <translation>%1, annullata</translation>
    </message>
    <message>
        <source>load %1</source>
        <translation>caricamento %1</translation>
    </message>
    <message>
        <source>command line: write %1</source>
        <translation>riga di comando: scrittura %1</translation>
    </message>
    <message>
        <source>reset</source>
        <translation>reset</translation>
    </message>
    <message>
        <source>command line: reset</source>
        <translation>riga di comando: reset</translation>
    </message>
    <message>
        <source>undo</source>
        <translation>annullamento</translation>
    </message>
    <message>
        <source>restore as found</source>
        <translation>ripristino dei valori trovati</translation>
    </message>
    <message>
        <source>restore safety copy</source>
        <translation>ripristino della copia di sicurezza</translation>
    </message>
    <message>
        <source>write</source>
        <translation>scrittura</translation>
    </message>
    <message>
        <source>calibration: rpm setting</source>
        <translation>taratura: settaggio giri</translation>
    </message>
    <message>
        <source>calibration: lambda probe</source>
        <translation>taratura: sonda lambda</translation>
    </message>
    <message>
        <source>calibration: gas</source>
        <translation>taratura: gas</translation>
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
        <translation>Sonda riconosciuta, ma la centralina non ha confermato la scrittura: potrebbe avere ancora il tipo di prima. Controllare il cavo, premere Annulla e ripetere la prova. Tipo di sonda trovato:</translation>
    </message>
</context>
<context>
    <name>MonitorPolling</name>
    <message>
        <source>%1
since %2</source>
        <extracomment>The connection panel off line, on two lines: the dictionary's word for off line, then the time of day the link went down.</extracomment>
        <translation>%1
dalle %2</translation>
    </message>
</context>
<context>
    <name>ParameterFile</name>
    <message>
        <source>is missing: the file is empty, a parameter file has %1 lines</source>
        <translation>manca: il file è vuoto, un file di parametri ha %1 righe</translation>
    </message>
    <message>
        <source>is missing: the file ends after line %1, a parameter file has %2 lines</source>
        <translation>manca: il file finisce dopo la riga %1, un file di parametri ha %2 righe</translation>
    </message>
    <message>
        <source>is not a whole number from 0 to 255: %1</source>
        <translation>non è un numero intero da 0 a 255: %1</translation>
    </message>
    <message>
        <source>is one too many: a parameter file ends at line %1</source>
        <translation>è di troppo: un file di parametri finisce alla riga %1</translation>
    </message>
    <message>
        <source>%1
This is not a parameter file that can be loaded: line %2 %3.
Nothing was written to the board.</source>
        <translation>%1
Questo non è un file di parametri che si possa caricare: la riga %2 %3.
Nella centralina non è stato scritto nulla.</translation>
    </message>
</context>
<context>
    <name>ParameterFiles</name>
    <message>
        <source>%1 exists already.
Replace it with the parameters read from the board?</source>
        <translation>%1 esiste già.
Sostituirlo con i parametri letti dalla centralina?</translation>
    </message>
    <message>
        <source>No file name was given: type the name of the file to save into after its folder.</source>
        <translation>Non è stato dato alcun nome di file: scrivere dopo la cartella il nome del file in cui salvare.</translation>
    </message>
    <message>
        <source>No parameter file was chosen: pick one in the list of files.</source>
        <translation>Non è stato scelto alcun file di parametri: sceglierne uno nell'elenco dei file.</translation>
    </message>
    <message>
        <source>%1
Saving was cut short: the board stopped answering after %2 of %3 cells were read. Nothing was written to the file.</source>
        <translation>%1
Salvataggio interrotto: la centralina ha smesso di rispondere dopo aver letto %2 di %3 celle. Nel file non è stato scritto nulla.</translation>
    </message>
    <message>
        <source>%1
Loading was cut short: the board stopped answering after %2 of %3 cells were written.%4 The other cells hold what they held before; load the file again when the board is on line.</source>
        <translation>%1
Caricamento interrotto: la centralina ha smesso di rispondere dopo aver scritto %2 di %3 celle.%4 Le altre celle hanno ancora i valori di prima; caricare di nuovo il file quando la centralina è in linea.</translation>
    </message>
</context>
<context>
    <name>QFileDialog</name>
    <message>
        <source>Look in:</source>
        <translation>Cerca in:</translation>
    </message>
    <message>
        <source>File &amp;name:</source>
        <translation>&amp;Nome file:</translation>
    </message>
    <message>
        <source>Files of type:</source>
        <translation>File di tipo:</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Indietro</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Avanti</translation>
    </message>
    <message>
        <source>Parent Directory</source>
        <translation>Cartella superiore</translation>
    </message>
    <message>
        <source>Create New Folder</source>
        <translation>Crea una nuova cartella</translation>
    </message>
    <message>
        <source>List View</source>
        <translation>Vista a elenco</translation>
    </message>
    <message>
        <source>Detail View</source>
        <translation>Vista dettagliata</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Apri</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Salva</translation>
    </message>
    <message>
        <source>&amp;Rename</source>
        <translation>&amp;Rinomina</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Elimina</translation>
    </message>
    <message>
        <source>Show &amp;hidden files</source>
        <translation>Mostra i file &amp;nascosti</translation>
    </message>
    <message>
        <source>&amp;New Folder</source>
        <translation>&amp;Nuova cartella</translation>
    </message>
    <message>
        <source>Recent Places</source>
        <translation>Posizioni recenti</translation>
    </message>
</context>
<context>
    <name>QFileSystemModel</name>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Dimensione</translation>
    </message>
    <message>
        <source>Date Modified</source>
        <translation>Data di modifica</translation>
    </message>
    <message>
        <source>Type</source>
        <comment>All other platforms</comment>
        <translation>Tipo</translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Sì</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;No</translation>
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
        <translation>L'ultima riga è troncata (la registrazione è stata interrotta mentre veniva scritta) ed è stata tralasciata.</translation>
    </message>
    <message>
        <source>%1 row(s) could not be read and are left out, the first on line %2.</source>
        <translation>%1 riga/righe non leggibili sono state tralasciate, la prima alla riga %2.</translation>
    </message>
    <message>
        <source>%1 cannot be written: %2</source>
        <translation>%1 non può essere scritto: %2</translation>
    </message>
    <message>
        <source>%1 already exists; it was left as it is</source>
        <translation>%1 esiste già; è stato lasciato com'è</translation>
    </message>
    <message>
        <source>%1: the recording stopped, a row could not be written: %2</source>
        <translation>%1: la registrazione si è fermata, una riga non ha potuto essere scritta: %2</translation>
    </message>
</context>
<context>
    <name>ReportPrint</name>
    <message>
        <source>No printer is set up on this computer, so the report was not printed.
Set up a printer, or start the program with --print-to-pdf FILE (or with the environment variable KESTRILON_PRINT_PDF=FILE) to print the report into a PDF file.</source>
        <translation>Su questo computer non è installata alcuna stampante, quindi il rapporto non è stato stampato.
Installare una stampante, oppure avviare il programma con --print-to-pdf FILE (o con la variabile d'ambiente KESTRILON_PRINT_PDF=FILE) per stampare il rapporto in un file PDF.</translation>
    </message>
    <message>
        <source>%1
The PDF file cannot be written, so the report was not printed.</source>
        <translation>%1
Il file PDF non può essere scritto, quindi il rapporto non è stato stampato.</translation>
    </message>
    <message>
        <source>The printer %1 cannot be used, so the report was not printed.</source>
        <translation>La stampante %1 non può essere usata, quindi il rapporto non è stato stampato.</translation>
    </message>
</context>
<context>
    <name>TChangesForm</name>
    <message>
        <source>stored</source>
        <translation>memorizzato</translation>
    </message>
    <message>
        <source>unconfirmed</source>
        <translation>non confermato</translation>
    </message>
    <message>
        <source>differs</source>
        <translation>diverso</translation>
    </message>
    <message>
        <source>not sent</source>
        <translation>non inviato</translation>
    </message>
    <message>
        <source>Changes</source>
        <translation>Modifiche</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Ora</translation>
    </message>
    <message>
        <source>What</source>
        <translation>Cosa</translation>
    </message>
    <message>
        <source>Cell</source>
        <translation>Cella</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Da</translation>
    </message>
    <message>
        <source>To</source>
        <translation>A</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>Esito</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>No change has been made to the board since it was connected.</source>
        <translation>Nessuna modifica alla centralina da quando è stata collegata.</translation>
    </message>
    <message numerus="yes">
        <source>%n change(s) made to the board since it was connected, the newest last.</source>
        <translation>
            <numerusform>%n modifica alla centralina da quando è stata collegata, la più recente in fondo.</numerusform>
            <numerusform>%n modifiche alla centralina da quando è stata collegata, la più recente in fondo.</numerusform>
        </translation>
    </message>
    <message>
        <source>Journal: %1</source>
        <translation>Registro: %1</translation>
    </message>
</context>
<context>
    <name>TChartForm</name>
    <message>
        <source>1 minute</source>
        <translation>1 minuto</translation>
    </message>
    <message>
        <source>5 minutes</source>
        <translation>5 minuti</translation>
    </message>
    <message>
        <source>30 minutes</source>
        <translation>30 minuti</translation>
    </message>
    <message>
        <source>Speed (rpm)</source>
        <translation>Regime (giri/min)</translation>
    </message>
    <message>
        <source>Lambda (V)</source>
        <translation>Lambda (V)</translation>
    </message>
    <message>
        <source>TPS (V)</source>
        <translation>TPS (V)</translation>
    </message>
    <message>
        <source>Step motor</source>
        <translation>Passo-passo</translation>
    </message>
    <message>
        <source>Vaporizer (°C)</source>
        <translation>Riduttore (°C)</translation>
    </message>
    <message>
        <source>Move the mouse over the strips to read the values; drag across them to zoom, right-click to zoom out.</source>
        <translation>Passare il mouse sui grafici per leggerne i valori; trascinare su di essi per ingrandire, clic destro per tornare indietro.</translation>
    </message>
    <message>
        <source>Span:</source>
        <translation>Intervallo:</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Reset zoom</source>
        <translation>Annulla ingrandimento</translation>
    </message>
    <message>
        <source>Open...</source>
        <translation>Apri...</translation>
    </message>
    <message>
        <source>Live</source>
        <translation>In diretta</translation>
    </message>
    <message>
        <source>Move through the time kept (paused or a recording)</source>
        <translation>Scorrere il tempo conservato (in pausa o in una registrazione)</translation>
    </message>
    <message>
        <source>The recording holds no rows.</source>
        <translation>La registrazione non contiene righe.</translation>
    </message>
    <message>
        <source>no reading</source>
        <translation>nessuna lettura</translation>
    </message>
    <message>
        <source>off line</source>
        <translation>fuori linea</translation>
    </message>
    <message>
        <source>not read</source>
        <translation>non letto</translation>
    </message>
    <message>
        <source>Record into</source>
        <translation>Registra in</translation>
    </message>
    <message>
        <source>Open a recording</source>
        <translation>Apri una registrazione</translation>
    </message>
    <message>
        <source>Recordings (*.csv)</source>
        <translation>Registrazioni (*.csv)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Tutti i file (*)</translation>
    </message>
    <message>
        <source>%1 exists already. Replace it with the new recording?</source>
        <translation>%1 esiste già. Sostituirlo con la nuova registrazione?</translation>
    </message>
    <message>
        <source>The recording did not start: %1</source>
        <translation>La registrazione non è partita: %1</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Ferma</translation>
    </message>
    <message>
        <source>Recording to %1: %2 rows</source>
        <translation>Registrazione in %1: %2 righe</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Registra</translation>
    </message>
    <message>
        <source>Not recording. The last recording stopped: %1</source>
        <translation>Nessuna registrazione in corso. L'ultima registrazione si è fermata: %1</translation>
    </message>
    <message>
        <source>Not recording. Last recorded into %1 (%2 rows).</source>
        <translation>Nessuna registrazione in corso. Ultima registrazione in %1 (%2 righe).</translation>
    </message>
    <message>
        <source>Not recording.</source>
        <translation>Nessuna registrazione in corso.</translation>
    </message>
    <message>
        <source>%1 cannot be shown: %2</source>
        <translation>Non è possibile mostrare %1: %2</translation>
    </message>
    <message>
        <source>Kestrilon chart - %1</source>
        <translation>Grafico Kestrilon - %1</translation>
    </message>
    <message>
        <source>live</source>
        <translation>in diretta</translation>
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
        <translation>All'arrivo</translation>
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
        <translation>Scegli un intervento nell'elenco.</translation>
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
        <source>this PC's file</source>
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
        <source>Where the history is kept takes effect at the next start; --history-db on the command line wins over it. A server's password goes in ~/.pgpass, never here.</source>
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
    <name>TMSComm</name>
    <message>
        <source>Write error %1</source>
        <translation>Errore di scrittura %1</translation>
    </message>
    <message>
        <source>Device identifier is invalid or unsupported</source>
        <translation>Identificativo del dispositivo non valido o non supportato</translation>
    </message>
    <message>
        <source>Device is already open.</source>
        <translation>Il dispositivo è già aperto.</translation>
    </message>
    <message>
        <source>Device is not open.</source>
        <translation>Il dispositivo non è aperto.</translation>
    </message>
    <message>
        <source>Cannot allocate queues.</source>
        <translation>Impossibile allocare le code.</translation>
    </message>
    <message>
        <source>Default parameters are in error.</source>
        <translation>I parametri predefiniti sono errati.</translation>
    </message>
    <message>
        <source>Hardware not available (locked by another device).</source>
        <translation>Hardware non disponibile (bloccato da un altro dispositivo).</translation>
    </message>
    <message>
        <source>Specified byte size is invalid.</source>
        <translation>La dimensione del byte indicata non è valida.</translation>
    </message>
    <message>
        <source>Device baud rate is unsupported.</source>
        <translation>Velocità (baud) non supportata dal dispositivo.</translation>
    </message>
    <message>
        <source>Open error %1</source>
        <translation>Errore di apertura %1</translation>
    </message>
    <message>
        <source>Receive buffer overflow.</source>
        <translation>Buffer di ricezione pieno: dati persi.</translation>
    </message>
    <message>
        <source>Character was overwritten before it could be retrieved.</source>
        <translation>Un carattere è stato sovrascritto prima di essere letto.</translation>
    </message>
    <message>
        <source>Hardware detected a parity error.</source>
        <translation>L'hardware ha rilevato un errore di parità.</translation>
    </message>
    <message>
        <source>Hardware detected a framing error.</source>
        <translation>L'hardware ha rilevato un errore di trama (framing).</translation>
    </message>
    <message>
        <source>Hardware detected a break condition.</source>
        <translation>L'hardware ha rilevato una condizione di break.</translation>
    </message>
    <message>
        <source>CTS (clear-to-send) timeout.</source>
        <translation>Tempo scaduto in attesa di CTS (clear-to-send).</translation>
    </message>
    <message>
        <source>DSR (data-set-ready) timeout.</source>
        <translation>Tempo scaduto in attesa di DSR (data-set-ready).</translation>
    </message>
    <message>
        <source>RLSD (receive-line-signal-detect) timeout.</source>
        <translation>Tempo scaduto in attesa di RLSD (receive-line-signal-detect).</translation>
    </message>
    <message>
        <source>Transmit buffer overflow.</source>
        <translation>Buffer di trasmissione pieno.</translation>
    </message>
    <message>
        <source>Timeout during communication with parallel device.</source>
        <translation>Tempo scaduto nella comunicazione con il dispositivo parallelo.</translation>
    </message>
    <message>
        <source>I/O error during communication with parallel device.</source>
        <translation>Errore di I/O nella comunicazione con il dispositivo parallelo.</translation>
    </message>
    <message>
        <source>Parallel device was not selected.</source>
        <translation>Il dispositivo parallelo non è stato selezionato.</translation>
    </message>
    <message>
        <source>Parallel device is out of paper.</source>
        <translation>Il dispositivo parallelo è senza carta.</translation>
    </message>
    <message>
        <source>Requested mode is not supported</source>
        <translation>La modalità richiesta non è supportata</translation>
    </message>
    <message>
        <source>General error %1</source>
        <translation>Errore generico %1</translation>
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
        <translation>Modifiche...</translation>
    </message>
    <message>
        <source>Undo %1</source>
        <translation>Annulla %1</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Compare with a file...</source>
        <translation>Confronta con un file...</translation>
    </message>
    <message>
        <source>Compare with the values found at connect</source>
        <translation>Confronta con i valori trovati al collegamento</translation>
    </message>
    <message>
        <source>Restore the values found at connect</source>
        <translation>Ripristina i valori trovati al collegamento</translation>
    </message>
    <message>
        <source>Chart...</source>
        <translation>Grafico...</translation>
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
        <translation>esiste già ed è stato lasciato com'è</translation>
    </message>
</context>
<context>
    <name>WindowJobs</name>
    <message>
        <source>The job of the board connected at %1.</source>
        <translation>L'intervento della centralina collegata il %1.</translation>
    </message>
    <message>
        <source>No board is connected yet: this goes with the job of the next connection.</source>
        <translation>Nessuna centralina è ancora collegata: questo va con l'intervento del prossimo collegamento.</translation>
    </message>
    <message>
        <source>The fitter's name cannot be kept in %1.</source>
        <translation>Il nome dell'installatore non può essere tenuto in %1.</translation>
    </message>
    <message>
        <source>Another board was connected while the dialog was open, so the vehicle was not stored. Enter it again for this job.</source>
        <translation>Mentre la finestra era aperta è stata collegata un'altra centralina, quindi il veicolo non è stato registrato. Inseriscilo di nuovo per questo intervento.</translation>
    </message>
    <message>
        <source>This looks like %1, last seen on %2. Use this vehicle?</source>
        <translation>Sembra %1, visto l'ultima volta il %2. Usare questo veicolo?</translation>
    </message>
</context>
<context>
    <name>chart</name>
    <message>
        <source>Engine speed</source>
        <translation>Giri motore</translation>
    </message>
    <message>
        <source>Lambda</source>
        <translation>Lambda</translation>
    </message>
    <message>
        <source>Filtered lambda</source>
        <translation>Lambda filtrata</translation>
    </message>
    <message>
        <source>Lambda threshold</source>
        <translation>Soglia lambda</translation>
    </message>
    <message>
        <source>TPS</source>
        <translation>TPS</translation>
    </message>
    <message>
        <source>Step position</source>
        <translation>Posizione passo-passo</translation>
    </message>
    <message>
        <source>Vaporizer</source>
        <translation>Riduttore</translation>
    </message>
    <message>
        <source>rpm</source>
        <translation>giri/min</translation>
    </message>
    <message>
        <source>steps</source>
        <translation>passi</translation>
    </message>
</context>
<context>
    <name>chart::StripView</name>
    <message>
        <source>off line</source>
        <translation>fuori linea</translation>
    </message>
</context>
<context>
    <name>serialdiag</name>
    <message>
        <source>%1 does not exist (is the adapter plugged in?).</source>
        <translation>%1 non esiste (l'adattatore è collegato?).</translation>
    </message>
    <message>
        <source>No serial device is present on this computer.</source>
        <translation>Su questo computer non c'è nessun dispositivo seriale.</translation>
    </message>
    <message>
        <source>Serial devices present: %1.</source>
        <translation>Dispositivi seriali presenti: %1.</translation>
    </message>
    <message>
        <source>Permission denied on %1.</source>
        <translation>Accesso negato a %1.</translation>
    </message>
    <message>
        <source>Permission denied on %1: its group (%2) may not use it either; ask the administrator to give your user read and write access to it.</source>
        <translation>Accesso negato a %1: nemmeno il suo gruppo (%2) può usarlo; chiedere all'amministratore di dare al proprio utente l'accesso in lettura e scrittura.</translation>
    </message>
    <message>
        <source>Permission denied on %1: it belongs to the group %2. Join it with "sudo usermod -aG %2 $USER", then log out and in again.</source>
        <translation>Accesso negato a %1: appartiene al gruppo %2. Entrare nel gruppo con "sudo usermod -aG %2 $USER", poi uscire dalla sessione e rientrare.</translation>
    </message>
    <message>
        <source>ModemManager takes new adapters for modems: stop it with "sudo systemctl stop ModemManager", or remove it if this computer has no modem.</source>
        <translation>ModemManager prende i nuovi adattatori per dei modem: fermarlo con "sudo systemctl stop ModemManager", o rimuoverlo se questo computer non ha un modem.</translation>
    </message>
    <message>
        <source>brltty (for braille displays) takes USB-serial adapters: remove it with "sudo apt remove brltty" if no braille display is used.</source>
        <translation>brltty (per i display braille) prende gli adattatori USB-seriale: rimuoverlo con "sudo apt remove brltty" se non si usa un display braille.</translation>
    </message>
    <message>
        <source>%1 is in use by another program (see "sudo fuser -v %1").</source>
        <translation>%1 è in uso da parte di un altro programma (vedere "sudo fuser -v %1").</translation>
    </message>
    <message>
        <source>%1 is running and may hold it.</source>
        <translation>%1 è in esecuzione e potrebbe occuparlo.</translation>
    </message>
    <message>
        <source>%1 (process %2)</source>
        <translation>%1 (processo %2)</translation>
    </message>
    <message>
        <source>%1 is in use by %2.</source>
        <translation>%1 è in uso da parte di %2.</translation>
    </message>
    <message>
        <source>%1 (not present)</source>
        <translation>%1 (non presente)</translation>
    </message>
    <message>
        <source>No serial device is present.</source>
        <translation>Nessun dispositivo seriale presente.</translation>
    </message>
    <message>
        <source>Serial devices present:</source>
        <translation>Dispositivi seriali presenti:</translation>
    </message>
    <message>
        <source>%1 is not a serial device.</source>
        <translation>%1 non è un dispositivo seriale.</translation>
    </message>
    <message>
        <source>Could not open %1: %2.</source>
        <translation>Impossibile aprire %1: %2.</translation>
    </message>
</context>
<context>
    <name>textfile</name>
    <message>
        <source>Is a folder, not a file; nothing was written</source>
        <translation>È una cartella, non un file; non è stato scritto nulla</translation>
    </message>
    <message>
        <source>Not an ordinary file (a pipe or a device has taken its name); nothing was written</source>
        <translation>Non è un file normale (una pipe o un dispositivo ne ha preso il nome); non è stato scritto nulla</translation>
    </message>
    <message>
        <source>Is write-protected; it was left as it is</source>
        <translation>È protetto dalla scrittura; è stato lasciato com'è</translation>
    </message>
    <message>
        <source>Belongs to another user or group, which the new file could not keep; it was left as it is</source>
        <translation>Appartiene a un altro utente o gruppo, che il nuovo file non potrebbe mantenere; è stato lasciato com'è</translation>
    </message>
    <message>
        <source>Another program took the temporary file away; nothing was written</source>
        <translation>Un altro programma ha tolto il file temporaneo; non è stato scritto nulla</translation>
    </message>
    <message>
        <source>No such file or directory</source>
        <translation>File o cartella inesistente</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>Permesso negato</translation>
    </message>
    <message>
        <source>Operation not permitted</source>
        <translation>Operazione non permessa</translation>
    </message>
    <message>
        <source>Read-only file system</source>
        <translation>File system in sola lettura</translation>
    </message>
    <message>
        <source>No space left on device</source>
        <translation>Spazio esaurito sul dispositivo</translation>
    </message>
    <message>
        <source>Disk quota exceeded</source>
        <translation>Quota del disco superata</translation>
    </message>
    <message>
        <source>Is a directory</source>
        <translation>È una cartella</translation>
    </message>
    <message>
        <source>Not a directory</source>
        <translation>Non è una cartella</translation>
    </message>
    <message>
        <source>File name too long</source>
        <translation>Nome del file troppo lungo</translation>
    </message>
    <message>
        <source>Input/output error</source>
        <translation>Errore di input/output</translation>
    </message>
    <message>
        <source>File too large (more than 1 MiB)</source>
        <translation>File troppo grande (più di 1 MiB)</translation>
    </message>
    <message>
        <source>Is a folder, not a file</source>
        <translation>È una cartella, non un file</translation>
    </message>
    <message>
        <source>Not an ordinary file (a pipe or a device has taken its name)</source>
        <translation>Non è un file normale (una pipe o un dispositivo ne ha preso il nome)</translation>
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
