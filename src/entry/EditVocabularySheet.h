#pragma once

#include "EntityObjectsTableModel.h"

#include "controls/AquaSelectionInfoTableView.h"
#include "panes/BaseSheet.h"

#include <QPointer>
#include <QPushButton>

class ManagedObjectContext;

// What the labels and the repositories sheets share: a table of one entity's objects edited in
// place, add and remove buttons, a close button, Undo and Redo acting on the database, and a
// notification (when it has one) posted after every add and remove and once more when the
// sheet closes.
class EditVocabularySheet : public BaseSheet
{
    Q_OBJECT
public:
    ~EditVocabularySheet() override;

    ManagedObjectContext *managedObjectContext() const { return m_context; }
    AquaSelectionInfoTableView *tableView() const { return m_tableView; }
    EntityObjectsTableModel *tableModel() const { return m_model; }
    QPushButton *addButton() const { return m_addButton; }
    QPushButton *removeButton() const { return m_removeButton; }
    QPushButton *closeButton() const { return m_closeButton; }
    ObjectList selectedObjects() const;
    void selectObject(BaseObject *object);
    // Selects the object and opens its first column for typing, the whole text selected.
    void selectObjectAndEditName(BaseObject *object);

    virtual void add() = 0;
    virtual void remove() = 0;
    void close(QObject *sender = nullptr) override;
    void teardown() override;

protected:
    EditVocabularySheet(ManagedObjectContext *context, QString notificationName,
                        QObject *parent = nullptr);
    // Builds the table and the buttons; extra views go below the table.
    void buildContent(const QString &entityName, const QStringList &keys, const QStringList &titles,
                      const QString &undoActionName, QWidget *belowTable = nullptr);
    void postChangeNotification();
    void sheetWillAppear() override;
    // The model of the table; the base makes an EntityObjectsTableModel.
    virtual EntityObjectsTableModel *makeTableModel(const QString &entityName,
                                                    const QStringList &keys,
                                                    const QStringList &titles,
                                                    const QString &undoActionName,
                                                    QObject *parent);
    virtual bool canRemoveSelectedObjects() const { return !selectedObjects().empty(); }
    void updateButtons();

private:

    QPointer<ManagedObjectContext> m_context;
    QString m_notificationName;
    QPointer<AquaSelectionInfoTableView> m_tableView;
    QPointer<EntityObjectsTableModel> m_model;
    QPointer<QPushButton> m_addButton;
    QPointer<QPushButton> m_removeButton;
    QPointer<QPushButton> m_closeButton;
    ObjectList m_selectionBeforeReset;
    bool m_tornDown = false;
};
