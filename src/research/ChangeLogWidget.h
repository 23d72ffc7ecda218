#pragma once

#include "core/model/BaseObject.h"
#include "panes/BaseFloatingWidget.h"

#include <QPointer>

class AquaSelectionInfoTableView;
class DatabaseChangesController;
class QLabel;
class QStandardItemModel;

// A popover with the changes of one object: every recorded sub-entry, newest first, as
// "key: old → new" with the date of its entry. Read-only: rows cannot be selected.
class ChangeLogWidget : public BaseFloatingWidget
{
    Q_OBJECT
public:
    static inline const QSize ContentSize = QSize(480, 320);

    ChangeLogWidget(BaseObject *objectForChanges, DatabaseChangesController *databaseChangesController,
                    QObject *parent = nullptr);
    ~ChangeLogWidget() override;

    // Makes the change-log button of every pane open this widget for the pane's object.
    static void installAsChangeLogPresenter();

    QString nibName() const override { return QStringLiteral("ChangeLogWidget"); }
    BaseObject *objectForChanges() const { return m_objectForChanges; }
    AquaSelectionInfoTableView *changesTableView() const;
    QLabel *titleLabel() const;
    int changesCount() const;
    void teardown() override;

    void setNibOutlets(QLabel *title, AquaSelectionInfoTableView *table);

protected:
    void nibDidLoad() override;
    void widgetDidOpen() override;

private:
    BaseObject *m_objectForChanges = nullptr;
    QPointer<DatabaseChangesController> m_databaseChangesController;
    QPointer<AquaSelectionInfoTableView> m_changesTableView;
    QPointer<QLabel> m_titleLabel;
    QStandardItemModel *m_model = nullptr;
    bool m_widgetTornDown = false;
};
