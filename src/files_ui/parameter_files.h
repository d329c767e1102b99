#pragma once
// Saving the board's parameter cells to a .VPE file and loading a file into the board, through
// the file dialog, the wait dialog and the messages.
#include "core/dictionary.h"
#include "files_ui/files_context.h"

#include <memory>

class TFileForm;

class ParameterFiles {
public:
    explicit ParameterFiles(const FilesContext &context);

    void SaveBtnClick();
    void LoadBtnClick();

private:
    enum class Mode { Save, Load };
    void run(Mode mode);
    std::unique_ptr<TFileForm> makeDialog(Mode mode) const;
    void save(const TFileForm &form);
    // Asks before an existing file is replaced; true only for "Yes".
    bool mayReplace(const QString &fileName);
    void load(const TFileForm &form);
    QString text(TextLine line) const;

    FilesContext m_c;
};
