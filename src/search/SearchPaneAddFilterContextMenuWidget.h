#pragma once

#include "panes/BaseFloatingWidget.h"

#include <QPointer>
#include <QVariantList>

class QMimeData;
#include <QTableView>
class QStandardItemModel;

// The popover of a result cell's options button: the filters the core made from the cell's
// value, as menu rows. A click announces the row's filter item and closes; a drag carries the
// item to a filter editor. The widget never touches an editor itself: editors observe the
// notifications (sent with the widget as sender) and accept the drop.
class SearchPaneAddFilterContextMenuWidget : public BaseFloatingWidget
{
    Q_OBJECT
public:
    static inline const QString DidClickFilterNotification =
        QStringLiteral("SearchPaneAddFilterContextMenuWidgetDidClickFilter");
    static inline const QString DidStartDraggingFilterNotification =
        QStringLiteral("SearchPaneAddFilterContextMenuWidgetDidStartDraggingFilter");
    static inline const QString DidEndDraggingFilterNotification =
        QStringLiteral("SearchPaneAddFilterContextMenuWidgetDidEndDraggingFilter");
    static inline const QString FilterItemMimeType =
        QStringLiteral("application/x-com.tovanesoftware.arborlore.scopefilteritem");
    static inline const QString FilterClassNameKey = QStringLiteral("FilterClassName");
    static inline const QString FilterTypeKey = QStringLiteral("FilterType");
    static inline const QString SelectionKey = QStringLiteral("Selection");
    static inline const QString LocalizedTitleKey = QStringLiteral("localizedTitle");
    static inline const QString DatabaseIdentifierKey = QStringLiteral("DatabaseIdentifier");
    static constexpr int WidgetWidth = 260;
    static constexpr int RowHeight = 32;
    static constexpr int MinimumHeight = 40;

    // originWindow: the window whose filter editors a click may reach.
    SearchPaneAddFilterContextMenuWidget(const QVariantList &filterItems, QWidget *originWindow);
    ~SearchPaneAddFilterContextMenuWidget() override;
    void teardown() override;

    QString nibName() const override { return QStringLiteral("SearchPaneAddFilterContextMenuWidget"); }
    const QVariantList &filterItems() const { return m_filterItems; }
    QTableView *tableView() const { return m_tableView; }
    QWidget *originWindow() const { return m_originWindow; }
    // The window a live widget (by its notification sender) was opened from; null when unknown.
    static QWidget *originWindowOfSender(const void *sender);
    // The popover's content size for a number of rows.
    static QSize contentSizeForRowCount(int rows);

    // A row was clicked: one click notification with its item, then the widget closes.
    void clickRow(int row);
    // The drag of a row: its data, then the start and end of the drag. The end always follows a
    // start, dropped or not.
    QMimeData *mimeDataForRow(int row) const;
    void draggingSessionWillBegin();
    void draggingSessionEnded();
    bool isRetainedForDragOperation() const { return bool(m_retainedSelf); }

    // The filter item on the pasteboard: a CBOR map; decoding keeps only maps of strings,
    // numbers and dates and answers an empty map for anything else.
    static QByteArray encodedFilterItem(const QVariantMap &item);
    static QVariantMap decodedFilterItem(const QByteArray &data);

protected:
    bool loadNibNamed(const QString &name) override;
    void nibDidLoad() override;

private:
    void setupGUI();
    void startDragOfRow(int row);

    QVariantList m_filterItems;
    QPointer<QWidget> m_originWindow;
    QPointer<QTableView> m_tableView;
    QStandardItemModel *m_model = nullptr;
    std::shared_ptr<BaseFloatingWidget> m_retainedSelf;
};
