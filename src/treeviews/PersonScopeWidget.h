#pragma once

#include "panes/BaseFloatingWidget.h"
#include "treeviews/AquaSelectionTopicTableView.h"

#include <QPointer>

class Person;

// The popover of the 3D tree's relatives button: the parents, partners, children and brothers
// and sisters of a person under headings; clicking a relative commits with that person.
class PersonScopeWidget : public BaseFloatingWidget, public AquaSelectionTopicTableViewDelegate
{
    Q_OBJECT
public:
    static constexpr int ContentWidth = 280;
    static constexpr int MinimumContentHeight = 60;
    static constexpr int MaximumContentHeight = 420;

    explicit PersonScopeWidget(Person *person, QObject *parent = nullptr);
    ~PersonScopeWidget() override;

    // The rows for the person's relatives, in the order shown.
    static QList<AquaSelectionTopicTableViewRowPtr> rowsForPerson(Person *person, AquaSelectionTopicTableView *table);

    AquaSelectionTopicTableView *tableView() const { return m_tableView; }
    Person *personForScope() const { return m_personForScope; }
    Person *selectedPerson() const { return m_selectedPerson; }
    void rebuildForPerson(Person *person);

    bool shouldSelectRow(AquaSelectionTopicTableView_BaseRow *row) override;
    void selectedRow(AquaSelectionTopicTableView_BaseRow *row) override;

    QString nibName() const override { return QStringLiteral("PersonScopeWidget"); }
    void teardown() override;

protected:
    void widgetDidOpen() override;

private:
    QPointer<AquaSelectionTopicTableView> m_tableView;
    Person *m_personForScope = nullptr;
    Person *m_selectedPerson = nullptr;
    bool m_scopeTornDown = false;
};
