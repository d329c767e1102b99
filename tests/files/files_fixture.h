#pragma once
// The pages on line with the simulated board, for the parameter files, the report and the
// reset: cell patterns, the messages shown, and the wait dialog made for the test.
#include "kes_pages_fixture.h"
#include "shell/app_forms.h"
#include "shell/kes_wait.h"

#include <QProgressBar>

#include <array>
#include <vector>

namespace kestest {

using Cells = std::array<int, 42>;

// 42 different values, so a cell that lands in the wrong place shows.
inline Cells pattern(int first, int step)
{
    Cells c{};
    for (int n = 0; n < 42; ++n)
        c[std::size_t(n)] = (first + step * n) & 0xFF;
    return c;
}

// The lines of a parameter file as the tool writes them.
inline QByteArray fileBytes(const QByteArray &description, const Cells &cells,
                            const QByteArray &end = "\r\n")
{
    QByteArray out = description + end;
    for (int v : cells)
        out += QByteArray::number(v) + end;
    return out;
}

inline Wire cellWrites(const Cells &cells)
{
    Wire out;
    for (int n = 0; n < 42; ++n) {
        out.emplace_back(CmdSetAddress, n);
        out.emplace_back(CmdWriteEE, cells[std::size_t(n)]);
    }
    return out;
}

inline Wire cellReads()
{
    Wire out;
    for (int n = 0; n < 42; ++n)
        out.emplace_back(CmdReadEE, n);
    return out;
}

// The shipped dictionary's first language, as VUPE.CFG "12" chooses it.
inline const QString DoneText = QStringLiteral("Operazione completata.");

class FilesTest : public PagesOnBoardTest {
protected:
    void putCells(const Cells &cells)
    {
        for (int n = 0; n < 42; ++n)
            board.setEeprom(n, std::uint8_t(cells[std::size_t(n)]));
    }
    Cells boardCells()
    {
        Cells c{};
        for (int n = 0; n < 42; ++n)
            c[std::size_t(n)] = board.eeprom(n);
        return c;
    }
    std::vector<QString> messagesWith(QMessageBox::Icon icon) const
    {
        std::vector<QString> out;
        for (const auto &m : host.messages)
            if (m.icon == icon)
                out.push_back(m.text);
        return out;
    }
    std::vector<QString> successes() const { return messagesWith(QMessageBox::NoIcon); }
    std::vector<QString> failures() const { return messagesWith(QMessageBox::Critical); }
    // The cell writes of the record, as address and value transactions.
    Wire writesOnTheWire() const
    {
        Wire out;
        for (const auto &t : board.transactions())
            if (t.cmd == CmdSetAddress || t.cmd == CmdWriteEE)
                out.emplace_back(t.cmd, t.arg);
        return out;
    }
    void forget()
    {
        board.clearTransactions();
        host.messages.clear();
        host.errorReports.clear();
        host.otherDialogs.clear();
    }
};

// The shared wait dialog for the length of a scope (the window alone does not make one), with
// every gauge value it was given and the transactions started when it got it.
class WaitDialogScope {
public:
    struct Step {
        int value;
        std::uint64_t transactions;
    };
    explicit WaitDialogScope(const BoardSession &board)
    {
        WaitForm = &m_form;
        QObject::connect(m_form.WaitFormGauge, &QProgressBar::valueChanged, &m_form,
                         [this, &board](int value) {
                             steps.push_back({value, board.transactionsStarted()});
                             if (onValue)
                                 onValue(value);
                         });
    }
    ~WaitDialogScope() { WaitForm = nullptr; }
    TWaitForm &form() { return m_form; }

    std::vector<Step> steps;
    std::function<void(int)> onValue;

private:
    TWaitForm m_form;
};

} // namespace kestest
