/*
 * Lets the user move through folders and pick or name a file. The folder and the mask are the
 * shared state: changeFolder() and setMask() store the new value first and then refill the lists
 * that depend on it. Choosing a file copies its first line and its path into the two text fields,
 * and the owner reads the result with chosenPath(). The folder is kept absolute, cleaned and with
 * "/" between its parts, which the folder tree and the drive search rely on. The file list is
 * first filled when the dialog is shown.
 */
#include "files_ui/kes_file.h"
#include "widgets/make.h"

#include "core/textfile.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QHash>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStorageInfo>
#include <QStyle>
#include <QTreeWidget>

namespace {

const QString DesignFilter = QStringLiteral("File di VUPE|*.VPE|Tutti i Files (*.*)|*.*");
// Holds an item's full path, since its text is just the last part of it.
constexpr int PathRole = Qt::UserRole;

QString absoluteFolder(const QString &path)
{
    // Cleaning folds what is redundant, so "/data/a/../b" becomes "/data/b" and paths can be
    // compared as text.
    return QDir::cleanPath(QDir(path).absolutePath());
}

// A folder as the name field shows it: with the separator after it, ready for a file name.
QString withSeparator(const QString &folder)
{
    const QString native = QDir::toNativeSeparators(folder);
    // A root ends with the separator already and must not get a second one.
    return native.endsWith(QDir::separator()) ? native : native + QDir::separator();
}

// Looking a style icon up costs about half a millisecond, and the dialog is made for every use
// with a dozen of them. The icons are kept for the life of the program and never destroyed, so
// none is torn down after the application.
const QIcon &styleIcon(QStyle::StandardPixmap which)
{
    static auto *const cache = new QHash<int, QIcon>;
    auto it = cache->find(which);
    if (it == cache->end())
        it = cache->insert(which, QApplication::style()->standardIcon(which));
    // The reference points into the hash, and a later insert may move the entries: use it at once,
    // do not keep it.
    return *it;
}

// Whether folder lies in (or is) root, by whole path components.
bool isWithin(const QString &folder, const QString &root)
{
    if (root == QStringLiteral("/") || folder == root)
        return true;
    // The added slash makes whole names count: "/media/data2" does not lie in "/media/data". The
    // root is handled above because it would turn into "//" here and match nothing.
    return folder.startsWith(root + QChar('/'));
}

} // namespace

TFileForm::TFileForm(QWidget *parent) : QDialog(parent)
{
    setObjectName("FileForm");
    setWindowTitle("FileDialog");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // 534 x 433 outside, with the window system's frame around this client area.
    setFixedSize(526, 406);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(534 / 2, 433 / 2));

    DescrizioneLabel = make<QLabel>(this, "DescrizioneLabel", {10, 245, 506, 21});
    DescrizioneLabel->setText("Insert a brief description...");
    NomeFileLabel = make<QLabel>(this, "NomeFileLabel", {10, 305, 506, 21});
    NomeFileLabel->setText("Nome File");
    for (QLabel *label : {DescrizioneLabel, NomeFileLabel})
        label->setTextFormat(Qt::PlainText);

    FileListBox = make<QListWidget>(this, "FileListBox", {10, 10, 246, 191});
    FileListBox->setSelectionMode(QAbstractItemView::SingleSelection);

    DirectoryListBox = make<QTreeWidget>(this, "DirectoryListBox", {270, 10, 246, 191});
    DirectoryListBox->setHeaderHidden(true);
    DirectoryListBox->setColumnCount(1);
    DirectoryListBox->setRootIsDecorated(false);
    DirectoryListBox->setItemsExpandable(false);
    DirectoryListBox->setExpandsOnDoubleClick(false);
    DirectoryListBox->setIndentation(12);
    // Every level is always open: no branch marks that promise otherwise.
    DirectoryListBox->setStyleSheet(QStringLiteral("QTreeView::branch { image: none; }"));

    FilterComboBox = make<QComboBox>(this, "FilterComboBox", {8, 215, 248, 24});
    DriveComboBox = make<QComboBox>(this, "DriveComboBox", {270, 215, 246, 22});

    DescEdit = make<QLineEdit>(this, "DescEdit", {10, 270, 506, 26});
    // Line 1 of a parameter file holds at most this much.
    DescEdit->setMaxLength(255);

    OKBtn = make<QPushButton>(this, "OKBtn", {10, 370, 101, 26});
    OKBtn->setText("OKBtn");
    OKBtn->setIcon(styleIcon(QStyle::SP_DialogOkButton));
    OKBtn->setDefault(true);
    CancelBtn = make<QPushButton>(this, "CancelBtn", {415, 370, 101, 26});
    CancelBtn->setText("Annulla");
    CancelBtn->setIcon(styleIcon(QStyle::SP_DialogCancelButton));

    NomeEdit = make<QLineEdit>(this, "NomeEdit", {10, 330, 511, 26});

    // The folder and the mask must be set before the fill calls below, which read them. As the
    // first mask of the design filter equals this one, setFilter() does not fill the file list
    // yet.
    m_folder = absoluteFolder(QDir::currentPath());
    m_mask = QStringLiteral("*.VPE");
    fillDriveList();
    fillFolderList();
    setFilter(DesignFilter);

    // The signals are connected after the lists are filled. Connected earlier, the choice of a
    // drive in fillDriveList() would call changeFolder() and move from the current folder to the
    // root of that drive.
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(FileListBox, &QListWidget::currentRowChanged, this, [this] { FileListBoxChange(); });
    // The path is taken out of the item before changeFolder() runs, because that clears the tree
    // and deletes the item.
    connect(DirectoryListBox, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem *item) { changeFolder(item->data(0, PathRole).toString()); });
    connect(DriveComboBox, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            changeFolder(DriveComboBox->itemData(index).toString());
    });
    connect(FilterComboBox, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Clearing the list in setFilter() reports index -1, which has no mask.
        if (index >= 0)
            setMask(FilterComboBox->itemData(index).toString());
    });
}

void TFileForm::setFilter(const QString &filter)
{
    const QStringList parts = filter.split(QChar('|'));
    FilterComboBox->clear();
    // Takes the parts in pairs: "A|*.A|B|*.B" gives two entries, each with its mask as data. A
    // last name without a mask is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        FilterComboBox->addItem(parts.at(i), parts.at(i + 1));
    if (FilterComboBox->count() > 0) {
        FilterComboBox->setCurrentIndex(0);
        // Called directly because the signal is not connected yet during construction, and because
        // choosing an index that is current already raises none. A repeated call costs nothing, as
        // setMask() returns on an equal mask.
        setMask(FilterComboBox->itemData(0).toString());
    }
}

void TFileForm::setMask(const QString &mask)
{
    if (mask == m_mask)
        return;
    m_mask = mask;
    fillFileList();
}

void TFileForm::changeFolder(const QString &path)
{
    // The steps depend on this order: both lists read the stored folder, and the last call looks
    // at whether the refilled file list has a chosen file. The drive list keeps its choice.
    m_folder = absoluteFolder(path);
    fillFolderList();
    fillFileList();
    DirectoryListBoxChange();
}

QString TFileForm::chosenPath() const
{
    const QString typed = NomeEdit->text();
    // In the folder "/data/sets" the name "a.VPE" gives "/data/sets/a.VPE". An empty field stays
    // empty instead of turning into the folder, so the caller can tell that no name was given.
    if (typed.isEmpty() || QDir::isAbsolutePath(typed))
        return typed;
    return QDir(m_folder).filePath(typed);
}

void TFileForm::fillFileList()
{
    QStringList patterns;
    for (const QString &p : m_mask.split(QChar(';'), Qt::SkipEmptyParts))
        // "*.*" means every file, also one without a dot in its name.
        patterns.append(p.trimmed() == QStringLiteral("*.*") ? QStringLiteral("*") : p.trimmed());
    // Clearing can raise FileListBoxChange() with no current item; it returns then, and both text
    // fields keep their text.
    FileListBox->clear();
    // Letter case does not count, as it does not in the extension rule.
    FileListBox->addItems(
        QDir(m_folder).entryList(patterns, QDir::Files, QDir::Name | QDir::IgnoreCase));
}

void TFileForm::fillFolderList()
{
    DirectoryListBox->clear();
    // The way down from the root, then the folders inside the current one.
    QTreeWidgetItem *parent = nullptr;
    QString path;
    const QStringList parts = m_folder.split(QChar('/'), Qt::SkipEmptyParts);
    // Index -1 stands for the root. For "/data/sets" the loop makes "/", "/data" and "/data/sets",
    // each the child of the one before. Cleaning removes the double slash that joining to the root
    // produces.
    for (int i = -1; i < parts.size(); ++i) {
        path = i < 0 ? QStringLiteral("/") : QDir::cleanPath(path + QChar('/') + parts.at(i));
        const QString text = i < 0 ? QStringLiteral("/") : parts.at(i);
        auto *item = parent ? new QTreeWidgetItem(parent, {text})
                            : new QTreeWidgetItem(DirectoryListBox, {text});
        item->setData(0, PathRole, path);
        item->setIcon(0, styleIcon(QStyle::SP_DirOpenIcon));
        parent = item;
    }
    // The parent is now the current folder's own item, so the folders inside it are added one
    // level below.
    const QFileInfoList inside = QDir(m_folder).entryInfoList(
        QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &info : inside) {
        auto *item = new QTreeWidgetItem(parent, {info.fileName()});
        item->setData(0, PathRole, absoluteFolder(info.absoluteFilePath()));
        item->setIcon(0, styleIcon(QStyle::SP_DirClosedIcon));
    }
    DirectoryListBox->expandAll();
    // Making an item current does not activate it, so this does not lead back into changeFolder().
    DirectoryListBox->setCurrentItem(parent);
    DirectoryListBox->scrollToItem(parent);
}

void TFileForm::fillDriveList()
{
    // The home folder first, then every mounted volume; the one holding the folder is shown.
    const QString home = absoluteFolder(QDir::homePath());
    // Entries are added without clearing the list, so this is meant to run once for each dialog,
    // after the folder is set.
    DriveComboBox->addItem(styleIcon(QStyle::SP_DirHomeIcon),
                           QDir::toNativeSeparators(home), home);
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        // A drive without a medium, for example, is listed by the system but cannot be entered.
        if (!volume.isValid() || !volume.isReady())
            continue;
        const QString root = absoluteFolder(volume.rootPath());
        const QString name = volume.name();
        DriveComboBox->addItem(styleIcon(QStyle::SP_DriveHDIcon),
                               name.isEmpty() ? QDir::toNativeSeparators(root)
                                              : QDir::toNativeSeparators(root) + "  [" + name + "]",
                               root);
    }
    // The longest root that holds the folder wins. For "/home/u/sets" both "/" and "/home/u"
    // match, and the second is taken. Among equal lengths the first stays, which favours the home
    // folder. Without a match the index remains -1 and no drive is shown.
    int best = -1;
    qsizetype bestLength = -1;
    for (int i = 0; i < DriveComboBox->count(); ++i) {
        const QString root = DriveComboBox->itemData(i).toString();
        if (isWithin(m_folder, root) && root.size() > bestLength) {
            best = i;
            bestLength = root.size();
        }
    }
    DriveComboBox->setCurrentIndex(best);
}

void TFileForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Shown by its owner, not brought back by the window system.
    if (!event->spontaneous())
        FormActivate();
}

void TFileForm::FormActivate()
{
    // Filled at showing, so the list follows the mask and the folder the owner has set since
    // construction.
    fillFileList();
    if (FileListBox->count() > 0)
        FileListBox->setCurrentRow(0);   // raises FileListBoxChange
}

void TFileForm::FileListBoxChange()
{
    const QListWidgetItem *item = FileListBox->currentItem();
    if (!item)
        return;
    const QString path = QDir(m_folder).filePath(item->text());
    QString description;
    try {
        // Both fields are set together, after the read has succeeded. On a failure they keep their
        // text and the owner is told, if it has set a handler.
        description = textfile::readLeadingLine(path);
    } catch (const FileError &error) {
        if (OnFileError)
            OnFileError(error.text());
        return;
    }
    DescEdit->setText(description);
    NomeEdit->setText(QDir::toNativeSeparators(path));
}

void TFileForm::DirectoryListBoxChange()
{
    // A chosen file keeps its path in the field; the folder is written there only when none is
    // chosen.
    if (!FileListBox->currentItem())
        NomeEdit->setText(withSeparator(m_folder));
}
