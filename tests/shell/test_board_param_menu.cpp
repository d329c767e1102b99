// The main window's context menu of the board parameter group: its entries, each comparison
// running its own operation on the cells found at connect, and the service history's two (the
// journal's entries are tested with the undo).
#include "kes_window_fixture.h"

#include "core/board_addresses.h"
#include "core/switch_points.h"
#include "files_ui/as_found.h"
#include "shell/kes_main.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QMenu>

#include <gtest/gtest.h>

using namespace kestest;

namespace {

class BoardParamMenuTest : public WindowOnBoardTest {
protected:
    AppOptions appOptions() const override
    {
        AppOptions options;
        options.asFoundFolder = work.path("as-found");
        options.journalFolder = work.path("journal");
        return options;
    }
    // The menu entry of the board parameter group with this text.
    void choose(const QString &entry)
    {
        const std::unique_ptr<QMenu> menu = main->makeBoardParamMenu();
        QAction *wanted = nullptr;
        for (QAction *a : menu->actions())
            if (a->text() == entry)
                wanted = a;
        ASSERT_NE(wanted, nullptr) << entry.toStdString();
        wanted->trigger();
    }
};

TEST_F(BoardParamMenuTest, TheMenuOffersTheComparisonsTheVehicleAndTheHistory)
{
    EXPECT_EQ(main->Var.BoardParamGroup->contextMenuPolicy(), Qt::CustomContextMenu);
    const std::unique_ptr<QMenu> menu = main->makeBoardParamMenu();
    QStringList texts;
    for (QAction *a : menu->actions())
        texts << a->text();
    // In the window's language: the shipped VUPE.CFG chooses Italian.
    EXPECT_EQ(texts, (QStringList{"Confronta con un file...",
                                  "Confronta con i valori trovati al collegamento",
                                  "Ripristina i valori trovati al collegamento", "",
                                  "Modifiche...", "Annulla\tCtrl+Z", "",
                                  "Veicolo e intervento...\tF3", "Storico interventi...\tF4"}));
}

TEST_F(BoardParamMenuTest, EachEntryRunsItsOwnOperation)
{
    // The fixture's wake kept the cells found at connect.
    const auto &found = main->asFound().found();
    ASSERT_TRUE(found.has_value());
    const int kept = (*found)[Cell::Soglia_Comm];
    board.setEeprom(Cell::Soglia_Comm, std::uint8_t(kept == 40 ? 41 : 40));

    choose("Confronta con un file...");
    EXPECT_EQ(host.otherDialogs, std::vector<QString>{"FileForm"}) << "the file is asked for";
    host.otherDialogs.clear();

    choose("Confronta con i valori trovati al collegamento");
    EXPECT_EQ(host.otherDialogs, std::vector<QString>{"CompareForm"});
    EXPECT_TRUE(host.messages.empty());
    EXPECT_NE(board.eeprom(Cell::Soglia_Comm), kept) << "a comparison writes nothing";

    choose("Ripristina i valori trovati al collegamento");
    ASSERT_FALSE(host.messages.empty());
    EXPECT_EQ(host.messages[0].icon, QMessageBox::Question);
    EXPECT_EQ(board.eeprom(Cell::Soglia_Comm), kept);
    host.otherDialogs.clear();

    choose("Veicolo e intervento...\tF3");
    EXPECT_EQ(host.otherDialogs, std::vector<QString>{"VehicleForm"});
    choose("Storico interventi...\tF4");
    bool historyShown = false;
    for (QWidget *w : QApplication::topLevelWidgets())
        historyShown = historyShown || (w->objectName() == "HistoryForm" && w->isVisible());
    EXPECT_TRUE(historyShown);
}

} // namespace
