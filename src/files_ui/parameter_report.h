#pragma once
// The parameter report: the board's cells read into the report dialog, where the user types a
// comment, then printed.
#include "files_ui/files_context.h"

class ParameterReport {
public:
    explicit ParameterReport(const FilesContext &context);

    void PrintBtnClick();

private:
    FilesContext m_c;
};
