#pragma once
// Shared test fixtures: clocks that tests drive, a recorder for the dialogs, a working
// directory with the shipped files, and an event-loop wait that does not sleep blindly.
#include "kes_test_clock.h"
#include "shell/kes_errr.h"
#include "shell/ui_host.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QThread>

#include <functional>
#include <map>
#include <mutex>
#include <vector>

namespace kestest {

// Answers every modal dialog at once and keeps what it was shown.
class RecordingUiHost : public UiHost {
public:
    struct Report {
        QString text;
    };
    struct Message {
        QMessageBox::Icon icon;
        QString text;
    };
    int execModal(QDialog *dialog) override
    {
        if (auto *form = qobject_cast<TErrorForm *>(dialog)) {
            errorReports.push_back(form->ErrorMemo->toPlainText());
            return QDialog::Rejected;
        }
        const auto named = answers.find(dialog->objectName());
        if (auto *box = qobject_cast<QMessageBox *>(dialog)) {
            messages.push_back({box->icon(), box->text()});
            // A box no test answers by name is answered by answerBox, or taken with OK.
            if (named == answers.end())
                return answerBox ? answerBox(box) : QMessageBox::Ok;
        } else {
            otherDialogs.push_back(dialog->objectName());
            if (named == answers.end())
                return answer ? answer(dialog) : QDialog::Rejected;
        }
        // Shown first, so that the dialog sees its show event as under a person's eyes; the
        // result is whatever the answer pressed (rejected when it pressed nothing). The answer is
        // copied: it may change the answers while it runs.
        const std::function<void(QDialog *)> respond = named->second;
        dialog->setResult(QDialog::Rejected);
        dialog->show();
        respond(dialog);
        const int result = dialog->result();
        dialog->hide();
        return result;
    }
    void showFileError(QWidget *, const QString &text) override { fileErrors.push_back(text); }
    void endProgram(int exitCode) override { exitCodes.push_back(exitCode); }

    // When set, answers the modal dialogs other than the error report (a test presses one of
    // their buttons, for example); otherwise they are rejected at once.
    std::function<int(QDialog *)> answer;
    // When set, answers the message boxes; otherwise each is answered with Ok.
    std::function<int(QMessageBox *)> answerBox;

    std::vector<QString> errorReports;
    std::vector<QString> otherDialogs;
    // Message boxes and questions (QMessageBox), with their sign, answered or not.
    std::vector<Message> messages;
    // Dialogs and message boxes answered by object name: the answer fills fields and presses a
    // button (Enter, Esc or a close of a box work as the fitter's).
    std::map<QString, std::function<void(QDialog *)>> answers;
    std::vector<QString> fileErrors;
    std::vector<int> exitCodes;
};

struct UiHostScope {
    explicit UiHostScope(UiHost *h) { setUiHost(h); }
    ~UiHostScope() { setUiHost(nullptr); }
};

// A temporary working directory, made current for the life of the object.
class WorkDir {
public:
    WorkDir() : m_previous(QDir::currentPath()) { QDir::setCurrent(m_dir.path()); }
    ~WorkDir() { QDir::setCurrent(m_previous); }
    QString path(const QString &name) const { return m_dir.filePath(name); }
    void write(const QString &name, const QByteArray &bytes) const
    {
        QFile f(path(name));
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    }
    QByteArray read(const QString &name) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // The files as shipped in data/.
    void copyShipped(const QString &name) const
    {
        const QString from = qEnvironmentVariable("KES_DATA_DIR") + "/" + name;
        QFile::remove(path(name));
        QFile::copy(from, path(name));
    }

private:
    QString m_previous;
    QTemporaryDir m_dir;
};

} // namespace kestest
