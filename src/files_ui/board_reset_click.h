#pragma once
// The reset as the window's button runs it.
#include "files_ui/files_context.h"

class BoardReset {
public:
    explicit BoardReset(const FilesContext &context);

    void ResetBtnClick();

private:
    FilesContext m_c;
};
