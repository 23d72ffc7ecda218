/*
 * Declares a sheet for editing the keys that templates are built from, together with the table
 * model that lists them. The sheet owns the key controller and hears from it through the delegate
 * methods, while the model reads through a borrowed controller pointer. Source and place keys
 * share the whole implementation, and the two small subclasses at the end differ in the
 * TemplateKind they pass on.
 */
#pragma once

#include "core/edit/EditTemplateKeysController.h"
#include "panes/BaseSheet.h"

#include <QAbstractTableModel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include <memory>

class AquaSelectionInfoTableView;
class ManagedObjectContext;

// The keys of the vocabulary as rows: name, GEDCOM tag, the type (source keys) and how many
// values were entered under the key.
class TemplateKeysTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    TemplateKeysTableModel(EditTemplateKeysController *controller, QObject *parent = nullptr);
    void reload();
    // Forgets the controller (the sheet's end); the rows go.
    void teardown();
    // An out-of-range row, such as -1 for no selection, gives null, because QList::value falls
    // back to a default-constructed pointer.
    BaseTemplateKey *keyAtRow(int row) const { return m_keys.value(row); }
    // Gives -1 for a key that is not among the rows, null included as long as the list holds no
    // null, so test the result before making an index from it.
    int rowOfKey(BaseTemplateKey *key) const { return int(m_keys.indexOf(key)); }
    int typeColumn() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QStringList columnIdentifiers() const;

    // Borrowed, with no guard that clears it when the controller is destroyed; teardown() has to
    // come before the controller goes.
    EditTemplateKeysController *m_controller = nullptr;
    TemplateKind m_kind;
    // The row order: a row number is an index into this list. The keys are plain pointers that the
    // model does not own.
    QList<BaseTemplateKey *> m_keys;
    QHash<BaseTemplateKey *, int> m_entries;
};

// The vocabulary sheet of one kind of template keys; every change goes to the key controller.
class EditTemplateKeysSheetBase : public BaseSheet, public EditTemplateKeysControllerDelegate
{
    Q_OBJECT
public:
    ~EditTemplateKeysSheetBase() override;

    EditTemplateKeysController *controller() const { return m_controller.get(); }
    TemplateKind kind() const { return m_kind; }
    QString nibName() const override;
    QString titleForHeader() const override;
    bool isResizable() const override { return true; }
    // Minimum and maximum share the width of 900, so resizing changes the height alone, between
    // 500 and 2000.
    QSize minSheetSize() const override { return QSize(900, 500); }
    QSize maxSheetSize() const override { return QSize(900, 2000); }

    AquaSelectionInfoTableView *templatesTableView() const { return m_table; }
    TemplateKeysTableModel *tableModel() const { return m_model; }
    QPushButton *addTemplateKeyButton() const { return m_addButton; }
    QPushButton *removeTemplateKeyButton() const { return m_removeButton; }
    QToolButton *mergeTemplateKeyPopupButton() const { return m_mergeButton; }
    QWidget *containerForKeyPropertiesView() const { return m_container; }
    QLineEdit *nameTextField() const { return m_nameField; }
    // The same widget as nameTextField(); place keys add the international name as a second field
    // instead of having a separate local one.
    QLineEdit *localNameTextField() const { return m_nameField; }
    QLineEdit *internationalNameTextField() const { return m_internationalField; }
    QLineEdit *gedcomTagField() const { return m_gedcomField; }

    // The merge menu as it is built each time it opens.
    void mergeTemplateKeyPopupButtonWillPopUp();
    void nameChanged();
    // Place keys: the local name is the field the source sheet calls the name.
    void localNameChanged() { nameChanged(); }
    void internationalNameChanged();
    void gedcomTagChanged();
    void close(QObject *sender = nullptr) override;
    void teardown() override;

    void editTemplateKeysControllerDidUpdateTemplateKeysToDisplay(EditTemplateKeysController *controller) override;
    void editTemplateKeysControllerDidChangeSelectedTemplateKey(EditTemplateKeysController *controller,
                                                                BaseTemplateKey *selected) override;
    void editTemplateKeysControllerWantsToAskQuestion(EditTemplateKeysController *controller,
                                                      const Question &question,
                                                      std::function<void(int)> completion) override;

protected:
    // Protected, so a sheet is created through a subclass that settles the kind; m_kind has no
    // default of its own.
    EditTemplateKeysSheetBase(ManagedObjectContext *context, TemplateKind kind, QObject *parent);
    bool loadNibNamed(const QString &name) override;
    void sheetWillAppear() override;
    void sheetWillClose() override;

private:
    void updateButtonsAndFields();
    void syncSelection();

    TemplateKind m_kind;
    // The sheet is the sole owner. controller() hands out a borrowed pointer, which is null while
    // this is empty and must not be kept beyond the sheet.
    std::unique_ptr<EditTemplateKeysController> m_controller;
    // This and the guarded pointers below turn null when Qt destroys the object they point to, so
    // code that may run late in the sheet's life can test them before use.
    QPointer<AquaSelectionInfoTableView> m_table;
    QPointer<TemplateKeysTableModel> m_model;
    QPointer<QPushButton> m_addButton;
    QPointer<QPushButton> m_removeButton;
    QPointer<QToolButton> m_mergeButton;
    QPointer<QWidget> m_container;
    QPointer<QLineEdit> m_nameField;
    QPointer<QLineEdit> m_internationalField;
    QPointer<QLineEdit> m_gedcomField;
    bool m_syncing = false;
    bool m_tornDownKeys = false;
};

// Adds nothing but the kind. It stays a class of its own so that callers can open the sheet for
// source keys without naming a TemplateKind.
class EditSourceTemplateKeysSheet : public EditTemplateKeysSheetBase
{
    Q_OBJECT
public:
    explicit EditSourceTemplateKeysSheet(ManagedObjectContext *context, QObject *parent = nullptr)
        : EditTemplateKeysSheetBase(context, TemplateKind::Source, parent)
    {
    }
};

class EditPlaceTemplateKeysSheet : public EditTemplateKeysSheetBase
{
    Q_OBJECT
public:
    explicit EditPlaceTemplateKeysSheet(ManagedObjectContext *context, QObject *parent = nullptr)
        : EditTemplateKeysSheetBase(context, TemplateKind::Place, parent)
    {
    }
};
