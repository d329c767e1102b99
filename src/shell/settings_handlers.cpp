// The choices of port and language on the "Various" page.
#include "core/textfile.h"
#include "link/mscomm.h"
#include "shell/kes_main.h"
#include "shell/ui_host.h"
#include "widgets/radiogroup.h"

void TMain::RadioComPortClick()
{
    const int entry = Var.RadioComPort->ItemIndex();
    if (entry < 0)
        return;
    MSComm->ClosePort();
    MSComm->setPort(static_cast<quint8>(entry + 1));
    if (!MSComm->OpenPort())
        reportPortNotOpened();
    // The choice is saved whether or not the port could be opened.
    try {
        settings::writeCfgLine(settings::withPort(settings::readCfgLine(), entry + 1));
    } catch (const FileError &error) {
        reportFileError(error);
    }
}

void TMain::RadioLanguageClick()
{
    // The loader itself selects the entry during the first load.
    if (State.LanguageLoading)
        return;
    const int entry = Var.RadioLanguage->ItemIndex();
    if (entry < 0)
        return;
    try {
        const QString updated = settings::withLanguage(settings::readCfgLine(), entry + 1);
        // A language without its section ends the program, and once saved it would end every
        // later start as well: the file is left as it was.
        const QChar key = settings::languageChar(updated);
        if (!dictionary::findSection(textfile::readLines(dictionary::DizFileName), key)) {
            Errorproc(LanguageFailedText, ErrorCode::LanguageMissing);
            uiHost().endProgram(ExitLanguageMissing);
            return;
        }
        settings::writeCfgLine(updated);
        LoadDictionary();
    } catch (const FileError &error) {
        reportFileError(error);
    }
}
