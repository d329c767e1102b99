#pragma once
// The history's jobs, newest first, for a table view: fetched a page at a time as the view
// scrolls (canFetchMore / fetchMore), so a workshop's hundred thousand jobs never load at once.
#include "history/store.h"

#include <QAbstractTableModel>

#include <functional>
#include <vector>

class JobListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { StartColumn, EndColumn, PlateColumn, VinColumn, MakeModelColumn, FitterColumn,
                  ChangesColumn, ColumnCount };
    static constexpr int PageSize = 100;

    // store: where the list comes from, asked again at each setFilter or refresh (the server
    // while it answers, else the local file); null shows no jobs.
    explicit JobListModel(std::function<history::Store *()> store, QObject *parent = nullptr);

    // The jobs the filter lets through: the first page is fetched at once.
    void setFilter(const history::JobFilter &filter);
    void refresh() { setFilter(m_filter); }
    const history::JobFilter &filter() const { return m_filter; }
    // Every job the filter lets through, fetched or not; -1 when the store did not answer.
    int total() const { return m_total; }
    // The store the rows come from (for a row's whole job).
    history::Store *store() const { return m_store; }
    const history::JobSummary *summary(int row) const;
    // Texts again in the language now chosen.
    void retranslate();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

private:
    std::function<history::Store *()> m_source;
    history::Store *m_store = nullptr;
    history::JobFilter m_filter;
    std::vector<history::JobSummary> m_rows;
    int m_total = 0;
    // The last page came back short: there is no more.
    bool m_end = true;
};
