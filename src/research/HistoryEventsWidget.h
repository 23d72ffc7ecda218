#pragma once

#include "panes/BaseFloatingWidget.h"

#include <QDateTime>
#include <QList>
#include <QPointer>

#include "core/history/HistoryDatabase.h"

#include "controls/AquaSelectionInfoTableView.h"

#include <QLabel>

class QStandardItemModel;

// The historical events of a span of years picked on a chart ("Events around 1905"), from
// 1 January of the first year to the end of 31 December of the last (UTC). A row with an
// article opens it in the web browser widget. Registered in the WidgetRegistry as
// "HistoryEventsWidget" with the arguments "startYear" and "endYear".
class HistoryEventsWidget : public BaseFloatingWidget
{
    Q_OBJECT
public:
    static inline const QSize ContentSize = QSize(480, 360);
    enum Column { TitleColumn = 0, DateColumn, LinkColumn, ColumnCount };

    HistoryEventsWidget(qint64 startYear, qint64 endYear, QObject *parent = nullptr);
    ~HistoryEventsWidget() override;

    static void registerWidget();
    // The first and the last moment of the span.
    static std::pair<QDateTime, QDateTime> rangeForYears(qint64 startYear, qint64 endYear);

    QString nibName() const override { return QStringLiteral("HistoryEventsWidget"); }
    void openInBrowser(int row);

    qint64 startYear() const { return m_startYear; }
    qint64 endYear() const { return m_endYear; }
    const QList<HistoryDatabaseEvent> &events() const { return m_events; }
    AquaSelectionInfoTableView *eventsTableView() const { return m_eventsTableView; }
    QLabel *topLabel() const { return m_topLabel; }

protected:
    void nibDidLoad() override;
    void widgetDidOpen() override;

private:
    qint64 m_startYear;
    qint64 m_endYear;
    QPointer<AquaSelectionInfoTableView> m_eventsTableView;
    QPointer<QLabel> m_topLabel;
    QStandardItemModel *m_model = nullptr;
    QList<HistoryDatabaseEvent> m_events;
};
