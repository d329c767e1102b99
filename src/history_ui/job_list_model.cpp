/*
 * Feeds a table view from a history store, one page of jobs at a time. setFilter drops the rows,
 * asks the source callback for a store and takes the first page; the view then pulls further pages
 * through canFetchMore and fetchMore, which append to the row vector that data and summary read.
 * The store pointer is kept without ownership between resets, so it has to stay valid until the
 * next setFilter.
 */
#include "history_ui/job_list_model.h"

#include <QLocale>

#include <utility>

JobListModel::JobListModel(std::function<history::Store *()> store, QObject *parent)
    : QAbstractTableModel(parent), m_source(std::move(store))
{
}

void JobListModel::setFilter(const history::JobFilter &filter)
{
    beginResetModel();
    m_filter = filter;
    m_rows.clear();
    // Without a store the total is -1 and m_end is true, so canFetchMore refuses and the fetchMore
    // below returns at once.
    m_store = m_source ? m_source() : nullptr;
    m_total = m_store ? m_store->count(m_filter) : -1;
    m_end = m_store == nullptr;
    endResetModel();
    // The first page at once: a view asks for more only as it lays itself out or scrolls.
    fetchMore({});
}

// The pointer leads into m_rows: a later fetchMore may move the rows and setFilter clears them, so
// use it at once and don't keep it.
const history::JobSummary *JobListModel::summary(int row) const
{
    if (row < 0 || row >= int(m_rows.size()))
        return nullptr;
    return &m_rows[std::size_t(row)];
}

// No text is stored here: headerData and data build theirs at each call, so the signals alone make
// the view ask again.
void JobListModel::retranslate()
{
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
    if (!m_rows.empty())
        emit dataChanged(index(0, 0), index(int(m_rows.size()) - 1, ColumnCount - 1));
}

int JobListModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and a cell of a table has no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int JobListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant JobListModel::data(const QModelIndex &index, int role) const
{
    const history::JobSummary *s = summary(index.row());
    if (!s)
        return {};
    // The job's id is given for any column of the row.
    if (role == Qt::UserRole)
        return s->id;
    if (role == Qt::TextAlignmentRole && index.column() == ChangesColumn)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    const QLocale locale;
    switch (index.column()) {
    case StartColumn:
        return locale.toString(s->start, QLocale::ShortFormat);
    case EndColumn:
        return s->end.isValid() ? locale.toString(s->end, QLocale::ShortFormat) : QString();
    case PlateColumn:
        return s->plate;
    case VinColumn:
        return s->vin;
    case MakeModelColumn:
        return s->makeModel;
    case FitterColumn:
        return s->fitter;
    case ChangesColumn:
        return locale.toString(s->changes);
    default:
        return {};
    }
}

QVariant JobListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case StartColumn:
        return tr("Start");
    case EndColumn:
        return tr("End");
    case PlateColumn:
        return tr("Plate");
    case VinColumn:
        return tr("VIN");
    case MakeModelColumn:
        return tr("Make and model");
    case FitterColumn:
        return tr("Fitter");
    case ChangesColumn:
        return tr("Changes");
    default:
        return {};
    }
}

bool JobListModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_store && !m_end;
}

void JobListModel::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    // Each page after the last row shown: the thousandth page costs what the first does, and a
    // job stored meanwhile neither repeats a row nor hides one.
    std::vector<history::JobSummary> page =
        m_rows.empty() ? m_store->list(m_filter, PageSize, 0)
                       : m_store->listAfter(m_filter, m_rows.back(), PageSize);
    // Only a short page ends the list.
    m_end = int(page.size()) < PageSize;
    // A list of exactly 200 jobs gives two full pages, so its end shows only on a third, empty
    // one. That page must stop here, since the range below would end before it begins.
    if (page.empty())
        return;
    const int first = int(m_rows.size());
    // The last row is inclusive: with 100 rows held and 30 fetched, rows 100 to 129 are announced.
    beginInsertRows(QModelIndex(), first, first + int(page.size()) - 1);
    for (history::JobSummary &s : page)
        m_rows.push_back(std::move(s));
    endInsertRows();
}
