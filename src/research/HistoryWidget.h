#pragma once

#include "panes/BaseFloatingWidget.h"

#include <QDate>
#include <QList>
#include <QPointer>

#include "core/history/HistoryDatabase.h"

#include "controls/AquaSelectionInfoTableView.h"

#include <QToolButton>

class BaseObject;
#include "research/HistoryDatabaseCategorySelectorView.h"
class QStandardItemModel;

// A lifetime beside history: the historical events between the reference dates (a person's
// birth and death, a family's first and last date, ten years around an event, a story's
// span) with the object's own dated events, by date, and the person's age at each. The
// categories shown are chosen with the options button and kept per pane class in the opening
// pane's preference "enabledHistoryCategories". A row with an article opens it in the web
// browser widget. Registered in the WidgetRegistry as "HistoryWidget": the request's first
// object, its arguments "referenceStartDate", "referenceEndDate" and "functionPane".
class HistoryWidget : public BaseFloatingWidget
{
    Q_OBJECT
public:
    static inline const QString EnabledHistoryCategoriesKey = QStringLiteral("enabledHistoryCategories");
    static inline const QSize ContentSize = QSize(560, 420);
    enum Column { TitleColumn = 0, DateColumn, AgeColumn, LinkColumn, ColumnCount };

    HistoryWidget(BaseObject *objectForHistory, const QDate &referenceStartDateForAge,
                  const QDate &referenceEndDateForAge, QObject *functionPane, QObject *parent = nullptr);
    ~HistoryWidget() override;

    static void registerWidget();
    // The reference dates of an object, as the edit panes give them to the widget.
    static std::pair<QDate, QDate> referenceDatesForObject(const BaseObject *object);

    QString nibName() const override { return QStringLiteral("HistoryWidget"); }

    void refresh();
    void categoriesChanged();
    // Opens the article of the row (the link column's click and a double click).
    void openInBrowser(int row, QWidget *sender);
    void openOptionsWidget(QWidget *sender);

    BaseObject *objectForHistory() const { return m_objectForHistory; }
    const QList<HistoryEventWrapper> &wrappers() const { return m_wrappers; }
    bool showsAgeColumn() const;
    AquaSelectionInfoTableView *tableView() const { return m_tableView; }
    QToolButton *optionsButton() const { return m_optionsButton; }
    HistoryDatabaseCategorySelectorView *categorySelectorView() const { return m_categorySelector.data(); }

    void teardown() override;

protected:
    void nibDidLoad() override;
    void widgetDidOpen() override;

private:
    std::optional<QStringList> storedCategories() const;

    BaseObject *m_objectForHistory;
    QDate m_referenceStartDateForAge;
    QDate m_referenceEndDateForAge;
    QPointer<QObject> m_functionPane;
    QPointer<AquaSelectionInfoTableView> m_tableView;
    QPointer<QToolButton> m_optionsButton;
    QStandardItemModel *m_model = nullptr;
    QPointer<HistoryDatabaseCategorySelectorView> m_categorySelector;
    QList<HistoryEventWrapper> m_wrappers;
    bool m_tornDown = false;
};
