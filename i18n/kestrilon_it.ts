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
    <name>TMain</name>
    <message>
        <source>Vehicle and job...</source>
        <translation>Veicolo e intervento...</translation>
    </message>
    <message>
        <source>Service history...</source>
        <translation>Storico interventi...</translation>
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
        <translation type="unfinished" />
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
