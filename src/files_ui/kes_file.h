#pragma once
// The file dialog of the parameter files: the files of a folder that match the filter, the
// folders and drives to move about, the description of the chosen file and its name. Made for
// each use and released after it.
#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeWidget;

class TFileForm : public QDialog {
    Q_OBJECT
public:
    explicit TFileForm(QWidget *parent = nullptr);

    QLabel *DescrizioneLabel;
    QLabel *NomeFileLabel;
    QListWidget *FileListBox;
    QTreeWidget *DirectoryListBox;
    QComboBox *FilterComboBox;
    QComboBox *DriveComboBox;
    QLineEdit *DescEdit;
    QPushButton *OKBtn;
    QPushButton *CancelBtn;
    QLineEdit *NomeEdit;

    // "name|mask|name|mask...": the entries of the filter list; its first entry is chosen.
    void setFilter(const QString &filter);
    // The file list's mask; several patterns are separated by ";".
    QString mask() const { return m_mask; }
    // The folder both lists show, and what choosing a folder in the folder list does.
    QString folder() const { return m_folder; }
    void changeFolder(const QString &path);
    // The name field's text as a path: a name without a folder lies in the folder shown, not in
    // the program's working folder (which moving about in the dialog leaves alone).
    QString chosenPath() const;

    // A file whose description cannot be read: the dialog's owner tells the user.
    std::function<void(const QString &text)> OnFileError;

    // The dialog's events.
    void FormActivate();
    void FileListBoxChange();
    void DirectoryListBoxChange();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setMask(const QString &mask);
    void fillFileList();
    void fillFolderList();
    void fillDriveList();

    QString m_folder;
    QString m_mask;
};
