#pragma once

#include "panes/BaseFloatingWidget.h"

#include <QPointer>
#include <QVariantList>

#include "controls/AquaSelectionInfoTableView.h"
class EditFiltersView;
#include <QLineEdit>
class QStandardItemModel;
class QueryObjectsControllerBaseFilter;
class QueryObjectsControllerCompoundFilter;

// The popover of a compound filter's add button: every filter the core offers for the edited
// entity, in sections, narrowed by a search that ignores case and accents. Choosing a row adds
// the filter to the group whose button opened the widget and closes the widget. Section rows
// cannot be chosen.
class EditFiltersViewAddFilterWidget : public BaseFloatingWidget
{
    Q_OBJECT
public:
    static constexpr int WidgetWidth = 280;
    static constexpr int WidgetHeight = 360;

    EditFiltersViewAddFilterWidget(EditFiltersView *editFiltersView,
                                   QueryObjectsControllerCompoundFilter *compoundFilter);
    ~EditFiltersViewAddFilterWidget() override;
    void teardown() override;

    QString nibName() const override { return QStringLiteral("EditFiltersViewAddFilterWidget"); }
    QString entityName() const { return m_entityName; }
    QueryObjectsControllerCompoundFilter *compoundFilter() const { return m_compoundFilter; }

    // The rows for a search text: each section with a match, followed by its matching filters.
    static QVariantList flattenedAvailableFiltersFromAvailableFilters(const QVariantList &availableFilters,
                                                                      const QString &searchString);
    static bool isSectionRow(const QVariantMap &row) { return row.contains(QStringLiteral("FilterItems")); }

    const QVariantList &filteredFlattenedAvailableFilters() const { return m_filteredFlattenedAvailableFilters; }
    QLineEdit *searchField() const { return m_searchField; }
    AquaSelectionInfoTableView *tableView() const { return m_tableView; }

    void controlTextDidChange();
    // A row was chosen: its filter goes to the group and the widget closes.
    void selectRow(int row);

protected:
    bool loadNibNamed(const QString &name) override;
    void nibDidLoad() override;

private:
    void setupGUI();
    void reloadRows(const QString &searchString);

    QPointer<EditFiltersView> m_editFiltersView;
    QueryObjectsControllerCompoundFilter *m_compoundFilter = nullptr;
    QString m_entityName;
    QVariantList m_availableFilters;
    QVariantList m_filteredFlattenedAvailableFilters;
    QPointer<QLineEdit> m_searchField;
    QPointer<AquaSelectionInfoTableView> m_tableView;
    QStandardItemModel *m_model = nullptr;
};
