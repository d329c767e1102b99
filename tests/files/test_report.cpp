// The parameter report against the simulated board: what the dialog shows, what it reads, and
// what reaches the printed page, read back from the PDF the print setting sends it to.
#include "files_fixture.h"

#include "files_ui/kes_prn.h"
#include "link/board_session.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace kestest;

namespace {

const Cells OnBoard = pattern(0, 6);

// The caption the shipped dictionary gives the window, and its version.
const QString Caption = QStringLiteral("Kestrilon - Ver 1.5");

class ReportTest : public FilesTest {
protected:
    PageBench::Options benchOptions() const override
    {
        PageBench::Options o = FilesTest::benchOptions();
        o.printToPdf = pdf();
        return o;
    }
    QString pdf() const { return work.path("report.pdf"); }

    // The next report dialog is handed to this; what the memo holds when it is done is kept.
    void answerReport(std::function<void(TPrintForm &)> answer)
    {
        host.answers["PrintForm"] = [this, answer](QDialog *dialog) {
            auto *form = qobject_cast<TPrintForm *>(dialog);
            ASSERT_NE(form, nullptr);
            answer(*form);
            memo = form->PrintMemo->toPlainText().split('\n');
        };
    }
    void printReport()
    {
        before = QTime::currentTime();
        bench->procs.PrintBtnClick();
        after = QTime::currentTime();
    }
    // The header as the clock may have read it, any second from the click to its end.
    bool isHeader(const QString &line) const
    {
        // The bench's language, as the window prints it (the forms themselves: ReportHeader).
        const QLocale locale;
        const QString start =
            Caption + " - " + locale.toString(QDate::currentDate(), QLocale::ShortFormat) + " - ";
        for (QTime t = before.addMSecs(-before.msec()); t <= after; t = t.addSecs(1))
            if (line == start + locale.toString(t, QLocale::LongFormat))
                return true;
        return false;
    }
    // The lines with text on them of the printed pages, in order.
    QStringList printedLines() const
    {
        const QString tool = QStringLiteral(KES_PDFTOTEXT);
        if (tool.isEmpty()) {
            ADD_FAILURE() << "pdftotext (poppler-utils) is needed to read the printed report";
            return {};
        }
        QProcess p;
        p.start(tool, {"-layout", pdf(), "-"});
        if (!p.waitForFinished(20000) || p.exitCode() != 0) {
            ADD_FAILURE() << "pdftotext failed on " << pdf().toStdString();
            return {};
        }
        QStringList out;
        for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split('\n')) {
            const QString text = line.trimmed().remove(QChar('\f'));
            if (!text.isEmpty())
                out.append(text);
        }
        return out;
    }
    QStringList cellLines(int answered) const
    {
        QStringList out;
        for (int n = 0; n < 42; ++n)
            out.append(QString::number(n) + ","
                       + (n < answered ? QString::number(OnBoard[std::size_t(n)]) : "--"));
        return out;
    }

    QStringList memo;
    QTime before, after;
};

TEST_F(ReportTest, WithoutACommentThe44LinesArePrinted)
{
    putCells(OnBoard);
    answerReport([](TPrintForm &form) { form.PrintButton->click(); });
    printReport();
    ASSERT_EQ(memo.size(), 44);
    EXPECT_EQ(memo[0], QString());
    EXPECT_TRUE(isHeader(memo[1])) << memo[1].toStdString();
    EXPECT_EQ(memo.mid(2), cellLines(42));
    EXPECT_EQ(wireOf(board.transactions()), cellReads());

    const QStringList printed = printedLines();
    ASSERT_EQ(printed.size(), 43);
    EXPECT_EQ(printed[0], memo[1]);
    EXPECT_EQ(printed.mid(1), cellLines(42));
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(ReportTest, FirstLineFollowsTheCommentField)
{
    const struct {
        const char *typed;
        int deleted;
        const char *first;
    } cases[] = {
        {"Fiat Punto, targa AB123CD", 0, "Fiat Punto, targa AB123CD"},
        {"Fiat", 4, ""},
    };
    putCells(OnBoard);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        forget();
        QFile::remove(pdf());
        answerReport([&](TPrintForm &form) {
            for (const QChar ch : QString::fromUtf8(c.typed))
                form.PrintEdit->insert(ch);
            for (int i = 0; i < c.deleted; ++i)
                form.PrintEdit->backspace();
            form.PrintButton->click();
        });
        printReport();
        ASSERT_EQ(memo.size(), 44);
        EXPECT_EQ(memo[0], QString::fromUtf8(c.first));
        EXPECT_TRUE(isHeader(memo[1])) << memo[1].toStdString();
        EXPECT_EQ(memo.mid(2), cellLines(42));

        QStringList expected = memo;
        if (expected[0].isEmpty())
            expected.removeFirst();
        EXPECT_EQ(printedLines(), expected);
    }
}

TEST_F(ReportTest, CellsNotReadAfterATimeOutAreMarkedNotRead)
{
    SteppingClock clock(1000);
    ClockScope scope(&clock);
    putCells(OnBoard);
    board.silentFrom(board.transactionCount() + 10);
    answerReport([](TPrintForm &form) { form.PrintButton->click(); });
    printReport();
    EXPECT_FALSE(bench->session->linkOnLine());
    ASSERT_EQ(memo.size(), 44);
    EXPECT_EQ(memo.mid(2), cellLines(10));
    // Nothing asked after the read that got no reply.
    EXPECT_EQ(board.transactions().size(), 11u);

    const QStringList printed = printedLines();
    ASSERT_EQ(printed.size(), 43);
    EXPECT_EQ(printed.mid(1), cellLines(10));
}

TEST_F(ReportTest, ClosingTheDialogPrintsNothingAndReadsNothingMore)
{
    putCells(OnBoard);
    answerReport([](TPrintForm &form) {
        form.PrintEdit->insert("comment");
        form.close();
    });
    printReport();
    ASSERT_EQ(memo.size(), 44);
    EXPECT_EQ(wireOf(board.transactions()), cellReads());
    EXPECT_FALSE(QFileInfo::exists(pdf()));
    EXPECT_TRUE(host.messages.empty());
}

} // namespace
