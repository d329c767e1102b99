<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>AsFound</name>
    <message>
        <source>No values were kept at connect: the board&apos;s first full read after its wake did not complete.</source>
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
        <translation>Non è stato scelto alcun file di parametri: sceglierne uno nell&apos;elenco dei file.</translation>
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
        <translation>Il reset della centralina non è stato fatto: all&apos;avvio del programma VUPE.DEF mancava o era incompleto. Deve avere una riga di intestazione e poi 42 righe, ciascuna con un numero intero da 0 a 255.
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
        <source>Nothing was undone: the window is being filled again with the board&apos;s values. Undo again once they are shown.</source>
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
        <translation>L&apos;annullamento di %1 si è interrotto: la centralina ha smesso di rispondere dopo aver rimesso %2 di %3 celle.</translation>
    </message>
    <message>
        <source>It is not undone yet: once the board answers again, undo writes its old values again.</source>
        <translation>Non è ancora annullato: quando la centralina risponderà di nuovo, l&apos;annullamento riscriverà i valori di prima.</translation>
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
        <source>The simulated board&apos;s engine: you are the driver.</source>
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
        <source>Keep %1 rpm after the gas calibration&apos;s 20 s hold</source>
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
        <source>&quot;%1&quot; keeps it all the same; &quot;%2&quot; puts the values from before the calibration back.</source>
        <translation>&quot;%1&quot; lo conserva comunque; &quot;%2&quot; riscrive i valori di prima della taratura.</translation>
    </message>
    <message>
        <source>Release the throttle now!</source>
        <translation>Rilasciare subito l&apos;acceleratore!</translation>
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
        <extracomment>The connection panel off line, on two lines: the dictionary&apos;s word for off line, then the time of day the link went down.</extracomment>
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
        <translation>Non è stato scelto alcun file di parametri: sceglierne uno nell&apos;elenco dei file.</translation>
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
    <name>ReportPrint</name>
    <message>
        <source>No printer is set up on this computer, so the report was not printed.
Set up a printer, or start the program with --print-to-pdf FILE (or with the environment variable KESTRILON_PRINT_PDF=FILE) to print the report into a PDF file.</source>
        <translation>Su questo computer non è installata alcuna stampante, quindi il rapporto non è stato stampato.
Installare una stampante, oppure avviare il programma con --print-to-pdf FILE (o con la variabile d&apos;ambiente KESTRILON_PRINT_PDF=FILE) per stampare il rapporto in un file PDF.</translation>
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
    <name>TErrorForm</name>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
</context>
<context>
    <name>TMain</name>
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
        <source>Chart...</source>
        <translation>Grafico...</translation>
    </message>
</context>
<context>
    <name>TransactionTrace</name>
    <message>
        <source>it exists already and was left as it is</source>
        <translation>esiste già ed è stato lasciato com&apos;è</translation>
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
        <translation>È protetto dalla scrittura; è stato lasciato com&apos;è</translation>
    </message>
    <message>
        <source>Belongs to another user or group, which the new file could not keep; it was left as it is</source>
        <translation>Appartiene a un altro utente o gruppo, che il nuovo file non potrebbe mantenere; è stato lasciato com&apos;è</translation>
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
