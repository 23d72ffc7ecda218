#pragma once

#include "panes/BaseFloatingWidget.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QString>

class Person;
#include <QPushButton>
class QStandardItemModel;
#include <QTableView>

// The popover of the ends of a person's lines, by generation: the ancestors without known
// parents, or the descendants without known children (the two subclasses). A person reached
// along two lines is listed once, at the generation of the first line walked; a tree in which
// someone is their own ancestor ends the walk there. Choosing a person (button or double click)
// tells the delegate and closes the popover. Built in code, once, at creation.
class BaseRelativesEndsWidget : public BaseFloatingWidget
{
    Q_OBJECT
public:
    // A walk never goes further than this many generations.
    static constexpr int MaximumGenerations = 1000;

    // A row of the table: a generation header (person null) or a person.
    struct Row
    {
        QString header;
        Person *person = nullptr;
    };

    ~BaseRelativesEndsWidget() override;

    Person *person() const { return m_person; }
    const QList<Row> &rows() const { return m_rows; }
    QTableView *tableView() const { return m_tableView; }
    QPushButton *selectPersonButton() const { return m_selectPersonButton; }

    // Enables the button exactly when a person row is selected.
    void tableViewSelectionDidChange();
    // The button's and the double click's action.
    void selectPerson();

    void teardown() override;

protected:
    enum class Direction { Ancestors, Descendants };
    BaseRelativesEndsWidget(Person *person, Direction direction, QObject *parent);

    virtual void tellDelegateDidSelectPerson(Person *person) = 0;
    // The usage counter, named by the class.
    virtual QString statsKey() const = 0;
    void widgetDidOpen() override;

private:
    void buildContent();
    void build();
    void walk(Person *person, int generation, QMap<int, QList<Person *>> &generations,
              QSet<Person *> &traversed);
    static void insertPersonAtGeneration(Person *person, int generation,
                                         QMap<int, QList<Person *>> &generations);
    void sortGeneration(QList<Person *> &persons) const;
    Person *selectedRowPerson() const;

    Person *m_person = nullptr;
    Direction m_direction;
    QList<Row> m_rows;
    QPointer<QTableView> m_tableView;
    QPointer<QPushButton> m_selectPersonButton;
    QStandardItemModel *m_model = nullptr;
    bool m_relativesTornDown = false;
};
