#include "cli/commands.h"

#include "cli/board_link.h"
#include "cli/standard_output.h"
#include "core/cell_captions.h"
#include "core/cell_texts.h"
#include "core/dictionary.h"
#include "core/language.h"
#include "core/conversions.h"
#include "core/board_addresses.h"
#include "core/text_forms.h"
#include "core/textfile.h"
#include "files/block_transfer.h"
#include "files/block_write.h"
#include "files/board_reset.h"
#include "files/differences.h"
#include "files/journal.h"
#include "files/as_found_file.h"
#include "files/report.h"
#include "files/vpe_format.h"
#include "history/history.h"
#include "history/history_settings.h"
#include "history/job_keeper.h"
#include "history/job_sheet.h"
#include "link/serial_diagnosis.h"
#include "core/monitor_rules.h"
#include "core/program_version.h"
#include "core/settings_files.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QTime>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <optional>
#include <unistd.h>

namespace cli {

namespace {

void say(const QString &text)
{
    std::fputs(qPrintable(text + '\n'), stderr);
}

// A bar on standard error while cells move, only when someone watches it.
class Progress {
public:
    Progress(const char *what, int total) : m_what(what), m_total(total), m_on(::isatty(2)) {}
    ~Progress() { end(); }
    void step(int done)
    {
        if (!m_on)
            return;
        constexpr int Width = 30;
        const int filled = m_total > 0 ? done * Width / m_total : Width;
        std::fprintf(stderr, "\r%s [%s%s] %d/%d", m_what, std::string(filled, '#').c_str(),
                     std::string(Width - filled, ' ').c_str(), done, m_total);
        std::fflush(stderr);
        m_drawn = true;
    }
    void end()
    {
        if (m_drawn)
            std::fputc('\n', stderr);
        m_drawn = false;
    }

private:
    const char *m_what;
    int m_total;
    bool m_on;
    bool m_drawn = false;
};

// The pages' words for the cells: the English section of the dictionary the program ships,
// built into it, so what a command prints does not depend on the folder it runs in.
const Dictionary &englishTexts()
{
    static const Dictionary texts = [] {
        Dictionary d;
        QFile file(QStringLiteral(":/cli/VUPE.DIZ"));
        if (!file.open(QIODevice::ReadOnly))
            return d;
        QStringList lines = textfile::decode1252(file.readAll()).split(QLatin1Char('\n'));
        for (QString &line : lines)
            if (line.endsWith(QLatin1Char('\r')))
                line.chop(1);
        // A section is its marker, its key line, then the language's name.
        for (int i = 0; i + 2 < lines.size(); ++i) {
            if (lines[i] != dictionary::SectionMarker || lines[i + 1].size() != 2
                || languageCode(lines[i + 2]) != QLatin1String("en"))
                continue;
            if (const auto section = dictionary::findSection(lines, lines[i + 1].at(1)))
                d.setSection(*section);
            break;
        }
        return d;
    }();
    return texts;
}

BlockRead readCells(BoardSession &board)
{
    Progress bar("reading", Cell::BlockSize);
    return readBlock(board, [&](int cell) { bar.step(cell + 1); });
}

QString cutShort(const char *what, int done)
{
    return QStringLiteral("kestrilon-cli: the board stopped answering after %1 of %2 %3")
        .arg(done)
        .arg(Cell::BlockSize)
        .arg(QLatin1String(what));
}

// The file as the window's load takes it: whole, or refused with its first bad line.
std::optional<vpe::Contents> loadFile(const QString &fileName, int *status)
{
    vpe::Parsed parsed;
    try {
        parsed = vpe::read(fileName);
    } catch (const FileError &error) {
        say(QStringLiteral("kestrilon-cli: ") + error.text());
        *status = FileProblem;
        return std::nullopt;
    }
    if (!parsed.contents) {
        say(vpe::rejectionText(fileName, parsed));
        *status = FileProblem;
    }
    return parsed.contents;
}

// The defaults file as the window reads VUPE.DEF: only a complete one is taken.
std::optional<CellBlock> loadDefaults(const QString &fileName, int *status)
{
    QStringList lines;
    try {
        lines = textfile::readLines(fileName);
    } catch (const FileError &error) {
        say(QStringLiteral("kestrilon-cli: ") + error.text());
        *status = FileProblem;
        return std::nullopt;
    }
    if (!settings::isCompleteDefaultTable(lines)) {
        say(QStringLiteral("kestrilon-cli: %1 is incomplete: it needs a heading line and then 42 "
                           "lines, each a whole number from 0 to 255. Nothing was written to "
                           "the board.")
                .arg(fileName));
        *status = FileProblem;
        return std::nullopt;
    }
    const settings::DefaultTableType table = settings::parseDefaultTable(lines);
    CellBlock cells{};
    for (int k = 0; k < Cell::BlockSize; ++k)
        cells[std::size_t(k)] = std::uint8_t(table[std::size_t(k)]);
    return cells;
}

// The journal of one run's writes: $XDG_DATA_HOME/kestrilon/journal/YYYY-MM-DD_HHMMSS.csv, the
// file made at its first row, so a run that changes nothing leaves none. A journal that cannot be
// written is said once and never stops the write.
class RunJournal {
public:
    explicit RunJournal(BoardSession &board) : m_board(board), m_journal(englishCellUnits())
    {
        m_journal.attach(board);
        const QString folder =
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
            + QStringLiteral("/kestrilon/journal");
        m_journal.startConnection(
            asfound::fileNameFor(folder, QDateTime::currentDateTime(), QStringLiteral(".csv")));
        m_journal.onFileError = [this](const QString &) {
            say(QStringLiteral("kestrilon-cli: the journal of changes cannot be written to %1: "
                               "%2; this write is not in it")
                    .arg(QDir::toNativeSeparators(m_journal.filePath()),
                         m_journal.fileErrorReason()));
        };
    }
    ~RunJournal() { m_board.setWriteObserver({}); }
    RunJournal(const RunJournal &) = delete;
    RunJournal &operator=(const RunJournal &) = delete;

    Journal &journal() { return m_journal; }

private:
    BoardSession &m_board;
    Journal m_journal;
};

// Where the history is kept: --history-db, else the window's setting on this PC, else the default
// file.
history::Place historyPlace(const Options &o)
{
    return history::placeOf(o.historyDb, history::Settings().database());
}

// The run as a job of the service history, as the window keeps one per connection: begun once
// the 42 cells are read (the set as found), the journal's rows as its changes as they come, and
// ended with what the board record holds. Every run that read the board is a job, the vehicle
// and the fitter filled in when given. A job that cannot be stored is said once on standard
// error and changes no exit status.
class RunJob {
public:
    RunJob(BoardSession &board, const Options &o)
        : m_board(board), m_options(o), m_place(historyPlace(o)),
          m_history(m_place.localFile, m_place.serverUrl),
          m_keeper(m_history, QStringLiteral("cli"))
    {
        m_history.onNotice = [](const QString &text) {
            say(QStringLiteral("kestrilon-cli: ") + text);
        };
    }
    ~RunJob() { end(); }
    RunJob(const RunJob &) = delete;
    RunJob &operator=(const RunJob &) = delete;

    // The history is opened only now, so a run that never read the board leaves no job.
    void begin(const CellBlock &asFound, Journal *journal)
    {
        m_history.open();
        m_keeper.begin(asFound, std::nullopt,
                       m_options.fitter.isEmpty() ? history::Settings().fitter().trimmed()
                                                  : m_options.fitter);
        const history::Vehicle vehicle{m_options.plate, m_options.vin, QString(), std::nullopt};
        if (!vehicle.empty())
            m_keeper.setVehicle(vehicle);
        m_journal = journal;
        if (m_journal)
            m_journal->onRowsAdded = [this] { takeRows(); };
    }
    void addEvent(const QString &kind, const QString &detail)
    {
        m_keeper.addEvent(kind, detail);
    }
    // What the board record holds now is the set as left; cells the run could not be sure of
    // (a write without a reply) leave it unknown rather than guessed.
    void end()
    {
        if (!m_keeper.active() || m_keeper.job()->end.isValid())
            return;
        takeRows();
        if (m_journal)
            m_journal->onRowsAdded = {};
        m_keeper.leave(m_board.image().allCells());
    }

private:
    void takeRows()
    {
        if (!m_journal)
            return;
        const std::vector<JournalRow> &rows = m_journal->rows();
        std::vector<history::JobChange> changes;
        for (; m_taken < rows.size(); ++m_taken) {
            const JournalRow &r = rows[m_taken];
            changes.push_back({r.time, r.source, r.cell, r.oldRaw, r.newRaw,
                               journalOutcomeName(r.outcome)});
        }
        if (!changes.empty())
            m_keeper.addChanges(changes);
    }

    BoardSession &m_board;
    const Options &m_options;
    const history::Place m_place;
    history::History m_history;
    history::JobKeeper m_keeper;
    Journal *m_journal = nullptr;
    std::size_t m_taken = 0;
};

int readCommand(BoardSession &board, const Options &o)
{
    RunJob job(board, o);
    const BlockRead read = readCells(board);
    const std::optional<CellBlock> cells = read.values();
    if (!cells) {
        say(cutShort("reads; nothing was written", read.done()));
        return NoAnswer;
    }
    job.begin(*cells, nullptr);
    if (o.output.isEmpty()) {
        QByteArray bytes;
        for (const QString &line : vpe::fileLines(o.description, *cells))
            bytes += textfile::encode1252(line) + "\r\n";
        return writeOut(bytes) ? Done : FileProblem;
    }
    try {
        vpe::write(o.output, o.description, *cells);
    } catch (const FileError &error) {
        say(QStringLiteral("kestrilon-cli: ") + error.text());
        return FileProblem;
    }
    job.addEvent(QStringLiteral("save"), QFileInfo(o.output).fileName());
    return Done;
}

// The cells as the board holds them before a write, so the journal's rows name the old values
// and the job has its set as found. A read cut short is said and nothing is written.
std::optional<CellBlock> readBeforeWriting(BoardSession &board)
{
    const BlockRead read = readCells(board);
    if (const std::optional<CellBlock> cells = read.values())
        return cells;
    say(cutShort("reads; nothing was written", read.done()));
    return std::nullopt;
}

int writeCommand(BoardSession &board, const vpe::Contents &contents, const QString &fileName,
                 const Options &o)
{
    RunJournal journal(board);
    RunJob job(board, o);
    const std::optional<CellBlock> found = readBeforeWriting(board);
    if (!found)
        return NoAnswer;
    job.begin(*found, &journal.journal());
    job.addEvent(QStringLiteral("load"), fileName);
    BlockWriteOutcome outcome;
    {
        // One step of the journal, its read-back inside, so a worn cell is told as differing.
        BoardSession::WriteGroup group(board, QStringLiteral("cli write ") + fileName);
        // One bar while the cells are written, another while they are read back.
        std::optional<Progress> bar;
        bar.emplace("writing", Cell::BlockSize);
        outcome = writeCells(board, blockCellWrites(contents.cells),
                             o.noVerify ? Verify::Skip : Verify::ReadBack,
                             [&](BlockWriteStage stage, int n) {
                                 if (stage == BlockWriteStage::ReadingBack && n == 1) {
                                     bar.reset();
                                     bar.emplace("reading", Cell::BlockSize);
                                 }
                                 if (stage != BlockWriteStage::ReadingBack)
                                     bar->step(n);
                             });
    }
    if (!outcome.allWritten()) {
        QString text = cutShort("writes", outcome.acknowledged());
        if (const auto cell = outcome.unconfirmed())
            text += QStringLiteral("; ") + unconfirmedCellText(*cell);
        say(text);
        return NoAnswer;
    }
    if (o.noVerify) {
        job.end();
        say(QStringLiteral("kestrilon-cli: %1 cells written, not read back (--no-verify)")
                .arg(outcome.total()));
        return Done;
    }
    const std::vector<CellWriteResult> differing = outcome.differing();
    for (const CellWriteResult &c : differing)
        printOut(QStringLiteral("%1  wrote %2, board holds %3\n")
                     .arg(cellName(c.cell))
                     .arg(c.sent)
                     .arg(*c.readBack));
    if (!outcome.allReadBack()) {
        say(cutShort("read-backs; the write is not verified", outcome.readBack()));
        return NoAnswer;
    }
    if (!differing.empty()) {
        say(QStringLiteral("kestrilon-cli: %1 cell(s) read back another value")
                .arg(differing.size()));
        return Differs;
    }
    job.end();
    say(QStringLiteral("kestrilon-cli: %1 cells written and read back").arg(outcome.total()));
    return Done;
}

// "PAGE > CAPTION (NAME)  FROM -> TO  SHOWN -> SHOWN": a cell that differs, raw and as the
// pages show it (an option byte: each option that differs).
QString differenceText(int cell, std::uint8_t from, std::uint8_t to)
{
    return QStringLiteral("%1  %2 -> %3  %4")
        .arg(cellTitle(cell, englishTexts()))
        .arg(from)
        .arg(to)
        .arg(cellChangeTexts(cell, from, to, englishTexts(), englishCellUnits())
                 .join(QStringLiteral("; ")));
}

// "PAGE > CAPTION (NAME)  RAW  SHOWN": a cell as it is.
QString cellText(int cell, std::uint8_t raw)
{
    return QStringLiteral("%1  %2  %3")
        .arg(cellTitle(cell, englishTexts()))
        .arg(raw)
        .arg(cellShownText(cell, raw, englishCellUnits()));
}

// other names what the board was compared with, for the line that says they are the same.
int diffCommand(BoardSession &board, const CellBlock &other, const QString &otherName)
{
    const BlockRead read = readCells(board);
    const std::optional<CellBlock> cells = read.values();
    if (!cells) {
        say(cutShort("reads; nothing compared", read.done()));
        return NoAnswer;
    }
    const std::vector<CellDifference> rows = cellDifferences(*cells, other);
    for (const CellDifference &d : rows)
        printOut(differenceText(d.cell, d.now, d.other) + QLatin1Char('\n'));
    if (!rows.empty())
        return Differs;
    say(QStringLiteral("kestrilon-cli: no difference: the board holds the %1 cells of %2")
            .arg(Cell::BlockSize)
            .arg(otherName));
    return Done;
}

// kestrilon-pdf beside this program (the build tree), else where the installation puts it.
QString pdfProgram()
{
    const QString here = QCoreApplication::applicationDirPath();
    for (const QString &path : {here + QStringLiteral("/kestrilon-pdf"),
                                QDir::cleanPath(here + QStringLiteral("/" KES_BIN_TO_PDF
                                                                      "/kestrilon-pdf"))}) {
        if (QFileInfo(path).isExecutable())
            return path;
    }
    return QString();
}

// The PDF comes from kestrilon-pdf, which has the GUI libraries this program does without.
int printPdf(const QStringList &lines, const QString &pdfFile)
{
    const QString program = pdfProgram();
    if (program.isEmpty()) {
        say(QStringLiteral("kestrilon-cli: kestrilon-pdf, which writes the PDF, is not installed "
                           "beside kestrilon-cli; the report was not written"));
        return FileProblem;
    }
    QProcess pdf;
    pdf.start(program, {pdfFile});
    if (!pdf.waitForStarted(10000)) {
        say(QStringLiteral("kestrilon-cli: %1 cannot be started: %2")
                .arg(program, pdf.errorString()));
        return FileProblem;
    }
    pdf.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    pdf.closeWriteChannel();
    if (!pdf.waitForFinished(60000)) {
        pdf.kill();
        pdf.waitForFinished();
        say(QStringLiteral("kestrilon-cli: writing the PDF did not finish within a minute"));
        return FileProblem;
    }
    const QString failure = QString::fromLocal8Bit(pdf.readAllStandardError()).trimmed();
    if (pdf.exitStatus() != QProcess::NormalExit || pdf.exitCode() != 0) {
        say(QStringLiteral("kestrilon-cli: ")
            + (failure.isEmpty() ? QStringLiteral("the PDF was not written") : failure));
        return FileProblem;
    }
    return Done;
}

int reportCommand(BoardSession &board, const Options &o)
{
    const QDate date = QDate::currentDate();
    const QTime time = QTime::currentTime();
    const BlockRead read = readCells(board);
    const QStringList lines = report::lines(
        report::commentLine(o.comment),
        report::headerLine(QStringLiteral("Kestrilon - ") + VersionText, date, time), read);
    if (!read.complete()) {
        say(cutShort("reads; no report", read.done()));
        return NoAnswer;
    }
    if (o.pdf.isEmpty()) {
        return printOut(lines.join(QLatin1Char('\n')) + QLatin1Char('\n')) ? Done : FileProblem;
    }
    const int status = printPdf(lines, o.pdf);
    if (status == Done)
        say(QStringLiteral("kestrilon-cli: the report was written to %1").arg(o.pdf));
    return status;
}

int resetCommand(BoardSession &board, const CellBlock &defaults, const Options &o)
{
    RunJournal journal(board);
    RunJob job(board, o);
    const std::optional<CellBlock> found = readBeforeWriting(board);
    if (!found)
        return NoAnswer;
    job.begin(*found, &journal.journal());
    BlockWriteOutcome outcome;
    {
        BoardSession::WriteGroup group(board, QStringLiteral("cli reset"));
        Progress bar("resetting", ResetSteps);
        outcome = resetBoard(board, defaults, [&](int step) { bar.step(step); });
    }
    if (!outcome.allWritten() || !outcome.allReadBack()) {
        QString text = QStringLiteral("kestrilon-cli: the reset was cut short: the board stopped "
                                      "answering after %1 of %2 writes and %3 of %2 read-backs")
                           .arg(outcome.acknowledged())
                           .arg(Cell::BlockSize)
                           .arg(outcome.readBack());
        if (const auto cell = outcome.unconfirmed())
            text += QStringLiteral("; ") + unconfirmedCellText(*cell);
        say(text);
        return NoAnswer;
    }
    for (const CellWriteResult &c : outcome.differing())
        printOut(QStringLiteral("%1  did not take its default %2\n")
                     .arg(cellName(c.cell))
                     .arg(c.sent));
    if (!outcome.verified())
        return Differs;
    job.end();
    say(QStringLiteral("kestrilon-cli: %1 cells reset to the defaults of %2 and read back")
            .arg(outcome.total())
            .arg(o.defaults));
    return Done;
}

// One 300 ms tick's live values.
struct Tick {
    std::uint8_t speed, lambda, tps, step, temp, lambdaStatus, heatingLeft, gas, cutOff, status;
    std::optional<int> filtered;
};

bool readTick(BoardSession &board, LambdaFilter &filter, Tick &t)
{
    struct Read {
        std::uint8_t cmd, arg;
        std::uint8_t *into;
    };
    t.heatingLeft = 0;
    const Read reads[] = {
        {CmdReadRAM, Ram::EngineSpeed, &t.speed},   {CmdReadLambda, 0, &t.lambda},
        {CmdReadTPS, 0, &t.tps},                    {CmdReadRAM, Ram::StepMotorPos, &t.step},
        {CmdReadTemp, 0, &t.temp},                  {CmdReadRAM, Ram::LambdaStatus, &t.lambdaStatus},
        {CmdReadRAM, Ram::HeatingLeft, &t.heatingLeft}, {CmdReadRAM, Ram::GasStatus, &t.gas},
        {CmdReadRAM, Ram::CutOffStatus, &t.cutOff}, {CmdReadEE, Cell::BoardStatus, &t.status},
    };
    for (const Read &r : reads) {
        board.ReadSyncData(r.cmd, r.arg, *r.into);
        if (!board.linkOnLine())
            return false;
    }
    t.filtered = filter.take(t.lambda);
    return true;
}

int monitorCommand(BoardSession &board, const Options &o)
{
    constexpr int TickMs = 300;
    // The aligned text: each column right-aligned in the width of its heading, at least 5.
    static const QStringList Headings = {"time_s", "rpm",  "lambda_V", "filtered_V",
                                         "tps_V",  "step", "vapor_C",  "heating_s",
                                         "gas",    "cut-off", "status"};
    auto aligned = [](const QStringList &fields) {
        QStringList padded;
        for (qsizetype i = 0; i < fields.size(); ++i)
            padded << fields[i].rightJustified(
                std::max<qsizetype>(Headings[i].size(), 5) + 1);
        return padded.join(QString());
    };
    const QByteArray header =
        o.csv ? QByteArrayLiteral("time_s,rpm,lambda_v,lambda_filtered_v,tps_v,step,"
                                  "vaporizer_c,heating_left_s,gas,cut_off,board_status\n")
              : (aligned(Headings) + '\n').toLatin1();
    if (!writeOut(header))
        return FileProblem;
    LambdaFilter filter;
    QElapsedTimer clock;
    clock.start();
    const qint64 endMs = o.durationS ? qint64(*o.durationS * 1000) : -1;
    for (qint64 due = 0; endMs < 0 || due < endMs; due += TickMs) {
        if (const qint64 wait = due - clock.elapsed(); wait > 0)
            QThread::msleep(std::uint64_t(wait));
        Tick t{};
        if (!readTick(board, filter, t)) {
            say(QStringLiteral("kestrilon-cli: the board stopped answering after %1 s")
                    .arg(clock.elapsed() / 1000.0, 0, 'f', 1));
            return NoAnswer;
        }
        const bool heated = t.lambdaStatus & Mask::HeatingDone;
        const int heatingLeft = heated ? 0 : heatingSeconds(t.heatingLeft);
        const QString filtered = t.filtered ? volts(*t.filtered) : QString();
        const QString seconds = QString::number(due / 1000.0, 'f', 1);
        const int rpm = engineSpeedRpm(t.speed);
        const int steps = int(t.step) - 27;
        const int temperature = probeTemperature(t.temp);
        const bool gas = t.gas & Mask::GasBit;
        const bool cut = t.cutOff & Mask::CutOffActive;
        const QStringList fields = {seconds, decimal(rpm), volts(t.lambda), filtered,
                                    volts(t.tps), decimal(steps), decimal(temperature),
                                    decimal(heatingLeft), decimal(gas), decimal(cut),
                                    decimal(t.status)};
        const QString line = o.csv ? fields.join(',') : aligned(fields);
        // Nobody gets the rows any more: polling on would only keep the board busy.
        if (!printOut(line + QLatin1Char('\n')))
            return FileProblem;
    }
    return Done;
}

// ---- the commands as the table runs them: files first, then the board ----

// Files are checked before the board is touched: a bad one costs no wait and no write. Then the
// port is opened, and nothing is sent before the board's wake.
template <typename Work>
int onBoard(const Options &o, Work work)
{
    const QString device = o.com ? PortMap().devicePath(*o.com) : o.port;
    BoardLink link;
    if (!link.open(device)) {
        say(QStringLiteral("kestrilon-cli: cannot open %1: %2").arg(device, link.error()));
        return NoAnswer;
    }
    say(QStringLiteral("kestrilon-cli: waiting up to %1 s for the board's wake on %2")
            .arg(o.waitMs / 1000.0)
            .arg(device));
    if (!link.waitForWake(o.waitMs)) {
        say(QStringLiteral("kestrilon-cli: the board did not wake within %1 s; nothing was sent")
                .arg(o.waitMs / 1000.0));
        return NoAnswer;
    }
    say(QStringLiteral("kestrilon-cli: the board woke after %1 ms").arg(link.wokeAfterMs()));
    return work(link.session());
}

int runPorts(const Options &)
{
    return printOut(serialdiag::comPortListing(PortMap().resolver())) ? Done : FileProblem;
}

int runRead(const Options &o)
{
    // A file that may not be replaced is refused before the board: no wait, and no read for it.
    if (!o.output.isEmpty()) {
        try {
            (void)textfile::checkReplaceable(o.output);
        } catch (const FileError &error) {
            say(QStringLiteral("kestrilon-cli: ") + error.text());
            return FileProblem;
        }
    }
    return onBoard(o, [&](BoardSession &board) { return readCommand(board, o); });
}

int runWrite(const Options &o)
{
    int status = Done;
    const std::optional<vpe::Contents> contents = loadFile(o.arguments.first(), &status);
    if (!contents)
        return status;
    // The journal names the file as a fitter knows it, without the folder it was in.
    const QString fileName = QFileInfo(o.arguments.first()).fileName();
    return onBoard(o, [&](BoardSession &board) {
        return writeCommand(board, *contents, fileName, o);
    });
}

int runDiff(const Options &o)
{
    int status = Done;
    std::optional<CellBlock> other;
    if (o.againstDefaults) {
        other = loadDefaults(o.defaults, &status);
    } else if (const std::optional<vpe::Contents> contents = loadFile(o.arguments.first(), &status)) {
        other = contents->cells;
    }
    if (!other)
        return status;
    const QString otherName = o.againstDefaults
                                  ? QStringLiteral("the defaults in %1").arg(o.defaults)
                                  : o.arguments.first();
    return onBoard(o, [&](BoardSession &board) { return diffCommand(board, *other, otherName); });
}

int runReport(const Options &o)
{
    return onBoard(o, [&](BoardSession &board) { return reportCommand(board, o); });
}

int runReset(const Options &o)
{
    int status = Done;
    const std::optional<CellBlock> defaults = loadDefaults(o.defaults, &status);
    if (!defaults)
        return status;
    return onBoard(o, [&](BoardSession &board) { return resetCommand(board, *defaults, o); });
}

int runMonitor(const Options &o)
{
    return onBoard(o, [&](BoardSession &board) { return monitorCommand(board, o); });
}

// ---- the service history, without a board ----

// The history to look at: the workshop's server while it answers, else the file on this PC. A
// file that is not there yet holds no job; it is not made for a look at it.
struct HistoryReading {
    std::unique_ptr<history::History> history;
    history::Store *store = nullptr;   // none: no job yet
    QString location;
};

std::optional<HistoryReading> openHistory(const Options &o)
{
    const history::Place place = historyPlace(o);
    HistoryReading reading;
    reading.location = place.serverUrl.isEmpty() ? place.localFile : place.serverUrl;
    if (place.serverUrl.isEmpty() && !QFileInfo::exists(place.localFile))
        return reading;
    reading.history = std::make_unique<history::History>(place.localFile, place.serverUrl);
    reading.history->onNotice = [](const QString &text) {
        say(QStringLiteral("kestrilon-cli: ") + text);
    };
    if (!reading.history->open())
        return std::nullopt;
    reading.store = reading.history->reader();
    if (!reading.store)
        return std::nullopt;
    reading.location = reading.store->location();
    return reading;
}

// A field of RFC 4180: quoted when it holds a comma, a quote or a line break.
QString csvField(const QString &text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"'))
        && !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString listTime(const QDateTime &time)
{
    return time.isValid() ? time.toString(QStringLiteral("yyyy-MM-dd HH:mm")) : QString();
}

int runHistory(const Options &o)
{
    const std::optional<HistoryReading> reading = openHistory(o);
    if (!reading)
        return FileProblem;
    std::vector<history::JobSummary> jobs;
    if (reading->store) {
        history::JobFilter filter;
        filter.plate = o.plate;
        // Page by page, each walking on from the one before.
        constexpr int Page = 500;
        for (std::vector<history::JobSummary> page = reading->store->list(filter, Page, 0);
             !page.empty();
             page = reading->store->listAfter(filter, jobs.back(), Page)) {
            jobs.insert(jobs.end(), page.begin(), page.end());
            if (int(page.size()) < Page)
                break;
        }
        if (!reading->store->lastError().isEmpty() && jobs.empty()) {
            say(QStringLiteral("kestrilon-cli: the service history %1 cannot be read: %2")
                    .arg(reading->location, reading->store->lastError()));
            return FileProblem;
        }
    }
    const QStringList headings = {"id", "start", "end", "plate", "vin", "fitter", "changes"};
    std::vector<QStringList> rows;
    for (const history::JobSummary &j : jobs)
        rows.push_back({QString::number(j.id),
                        o.csv ? journalTimeText(j.start) : listTime(j.start),
                        j.end.isValid() ? (o.csv ? journalTimeText(j.end) : listTime(j.end))
                                        : QString(),
                        j.plate, j.vin, j.fitter, QString::number(j.changes)});
    QString text;
    if (o.csv) {
        text = headings.join(QLatin1Char(',')) + QStringLiteral("\r\n");
        for (const QStringList &row : rows) {
            QStringList fields;
            for (const QString &f : row)
                fields << csvField(f);
            text += fields.join(QLatin1Char(',')) + QStringLiteral("\r\n");
        }
    } else {
        // Each column as wide as its widest entry; numbers to the right, text to the left.
        std::vector<qsizetype> widths;
        for (const QString &h : headings)
            widths.push_back(h.size());
        for (const QStringList &row : rows)
            for (qsizetype i = 0; i < row.size(); ++i)
                widths[std::size_t(i)] = std::max(widths[std::size_t(i)], row[i].size());
        auto line = [&](const QStringList &fields) {
            QStringList padded;
            for (qsizetype i = 0; i < fields.size(); ++i) {
                const qsizetype w = widths[std::size_t(i)];
                const bool number = i == 0 || i == fields.size() - 1;
                padded << (number ? fields[i].rightJustified(w) : fields[i].leftJustified(w));
            }
            return padded.join(QStringLiteral("  ")) + QLatin1Char('\n');
        };
        text = line(headings);
        for (const QStringList &row : rows)
            text += line(row);
    }
    return printOut(text) ? Done : FileProblem;
}

// One job as text: the vehicle, the times, the fitter, the cells as found beside the cells as
// left (those that differ marked, as diff shows them), the changes, the calibrations and the
// events.
QString jobText(const history::Job &job)
{
    const CellUnits units = englishCellUnits();
    auto orNone = [](const QString &text) {
        return text.trimmed().isEmpty() ? QStringLiteral("-") : text.trimmed();
    };
    QString out;
    auto add = [&out](const QString &line) { out += line + QLatin1Char('\n'); };
    add(QStringLiteral("job %1, %2 on %3").arg(job.id).arg(orNone(job.origin), orNone(job.pc)));
    add(QStringLiteral("plate: ") + orNone(job.vehicle.plate));
    add(QStringLiteral("vin: ") + orNone(job.vehicle.vin));
    add(QStringLiteral("make and model: ") + orNone(job.vehicle.makeModel));
    add(QStringLiteral("odometer: ")
        + (job.vehicle.odometerKm ? QStringLiteral("%1 km").arg(*job.vehicle.odometerKm)
                                  : QStringLiteral("-")));
    add(QStringLiteral("start: ") + journalTimeText(job.start));
    add(QStringLiteral("end: ")
        + (job.end.isValid() ? journalTimeText(job.end) : QStringLiteral("- (still open)")));
    add(QStringLiteral("fitter: ") + orNone(job.fitter));
    add(QStringLiteral("hardware version: ")
        + (job.hardwareVersion ? QString::number(*job.hardwareVersion) : QStringLiteral("-")));

    add(QString());
    if (job.asFound && job.asLeft) {
        add(QStringLiteral("cells as found -> as left (* where they differ):"));
        for (int cell = 0; cell < Cell::BlockSize; ++cell) {
            const std::uint8_t found = (*job.asFound)[std::size_t(cell)];
            const std::uint8_t left = (*job.asLeft)[std::size_t(cell)];
            add(found != left ? QStringLiteral("* ") + differenceText(cell, found, left)
                              : QStringLiteral("  ") + cellText(cell, found));
        }
    } else {
        for (const auto &[set, name] : {std::pair{&job.asFound, "as found"},
                                       std::pair{&job.asLeft, "as left"}}) {
            if (!*set) {
                add(QStringLiteral("cells %1: not known").arg(QLatin1String(name)));
                continue;
            }
            add(QStringLiteral("cells %1:").arg(QLatin1String(name)));
            for (int cell = 0; cell < Cell::BlockSize; ++cell)
                add(QStringLiteral("  ") + cellText(cell, (**set)[std::size_t(cell)]));
        }
    }

    add(QString());
    add(QStringLiteral("changes (%1):").arg(job.changes.size()));
    for (const history::JobChange &c : job.changes) {
        // A value the tool did not know before the write, or a write of the value the cell held.
        const QString change =
            c.oldRaw && *c.oldRaw != c.newRaw
                ? differenceText(c.cell, *c.oldRaw, c.newRaw)
                : QStringLiteral("%1  %2 -> %3  %4 -> %5")
                      .arg(cellTitle(c.cell, englishTexts()),
                           c.oldRaw ? QString::number(*c.oldRaw) : QStringLiteral("?"))
                      .arg(c.newRaw)
                      .arg(c.oldRaw ? cellShownText(c.cell, *c.oldRaw, units)
                                    : QStringLiteral("?"),
                           cellShownText(c.cell, c.newRaw, units));
        add(QStringLiteral("  %1  %2  %3  %4").arg(journalTimeText(c.time), c.source, change,
                                                  c.outcome));
    }
    add(QStringLiteral("calibrations (%1):").arg(job.calibrations.size()));
    for (const history::JobCalibration &c : job.calibrations)
        add(QStringLiteral("  %1  %2: %3  %4")
                .arg(journalTimeText(c.time), history::procedureTitle(c.procedure),
                     c.result.isEmpty() ? history::noChangeText() : c.result,
                     c.kept ? QStringLiteral("kept (Ok)") : QStringLiteral("put back (Annulla)")));
    add(QStringLiteral("events (%1):").arg(job.events.size()));
    for (const history::JobEvent &e : job.events)
        add(QStringLiteral("  %1  %2  %3").arg(journalTimeText(e.time), e.kind, e.detail));
    return out;
}

int runJob(const Options &o)
{
    const std::optional<HistoryReading> reading = openHistory(o);
    if (!reading)
        return FileProblem;
    const std::optional<history::Job> job =
        reading->store ? reading->store->job(o.jobId) : std::nullopt;
    if (!job) {
        if (reading->store && !reading->store->lastError().isEmpty()) {
            say(QStringLiteral("kestrilon-cli: the service history %1 cannot be read: %2")
                    .arg(reading->location, reading->store->lastError()));
            return FileProblem;
        }
        say(QStringLiteral("kestrilon-cli: the service history %1 holds no job %2")
                .arg(reading->location)
                .arg(o.jobId));
        return NoSuchJob;
    }
    if (o.pdf.isEmpty())
        return printOut(jobText(*job)) ? Done : FileProblem;
    // The workshop's name as the window's setting has it, unless given.
    const QString workshop = o.workshop.isEmpty() ? history::Settings().workshop() : o.workshop;
    const int status =
        printPdf(history::jobSheetLines(*job, workshop, englishCellUnits()), o.pdf);
    if (status == Done)
        say(QStringLiteral("kestrilon-cli: the job sheet of job %1 was written to %2")
                .arg(o.jobId)
                .arg(o.pdf));
    return status;
}

using Files = Command::Files;

const std::array<Command, 9> Commands = {{
    {"ports", "ports", "the device of COM1..COM4 and the serial devices present", {}, false,
     Files::None, runPorts},
    {"read", "read [-o FILE] [--description TEXT] [JOB]",
     "read the 42 cells into a .VPE file, or to standard output",
     {"o", "description", "plate", "vin", "fitter", "history-db"}, true, Files::None, runRead},
    {"write", "write FILE [--no-verify] [JOB]",
     "write a .VPE file to the board and read every cell back",
     {"no-verify", "plate", "vin", "fitter", "history-db"}, true, Files::One, runWrite},
    {"diff", "diff FILE | --against-defaults [--defaults FILE]",
     "the cells in which the board differs from the file, as\n"
     "PAGE > CAPTION (NAME)  BOARD -> FILE, raw and as the window\n"
     "shows them (an option byte: each option that differs)",
     {"against-defaults", "defaults"}, true, Files::OneUnlessAgainstDefaults, runDiff},
    {"report", "report [--pdf FILE] [--comment TEXT]",
     "the parameter report as text, or into a PDF file;\n"
     "the comment is its first line",
     {"pdf", "comment"}, true, Files::None, runReport},
    {"reset", "reset [--defaults FILE] [JOB]",
     "write the default cells (VUPE.DEF) and verify them",
     {"defaults", "plate", "vin", "fitter", "history-db"}, true, Files::None, runReset},
    {"monitor", "monitor [--csv] [--duration SECONDS]",
     "the live values every 300 ms (until interrupted)", {"csv", "duration"}, true, Files::None,
     runMonitor},
    {"history", "history [--plate PLATE] [--csv]",
     "the jobs of the service history, newest first; with\n"
     "--plate only those whose plate starts with PLATE",
     {"plate", "csv", "history-db"}, false, Files::None, runHistory},
    {"job", "job ID [--pdf FILE] [--workshop TEXT]",
     "one job of the service history, or its job sheet into\n"
     "a PDF file (the workshop's name at its top)",
     {"pdf", "workshop", "history-db"}, false, Files::JobNumber, runJob},
}};

} // namespace

std::span<const Command> commands()
{
    return Commands;
}

const Command *findCommand(const QString &name)
{
    for (const Command &c : Commands)
        if (name == QLatin1String(c.name))
            return &c;
    return nullptr;
}

int run(const Options &options)
{
    const Command *command = findCommand(options.command);
    if (!command)
        return Usage;
    const int status = command->run(options);
    // A result that did not reach standard output is not done, whatever else the command found.
    return outputFailed() ? FileProblem : status;
}

} // namespace cli
