/*
 * Joins one templates controller to the widgets that edit its templates. The base class owns the
 * controller and carries the delegate overrides, while two thin subclasses only choose the
 * template kind. The citation views of a sheet read its kind and controller through the accessors
 * here and add themselves as delegates of that same controller, so one change can reach the sheet
 * and its views side by side. A view registers only while it is constructed, so the controller has
 * to exist before the first view is built.
 */
#pragma once

#include "core/edit/EditTemplatesController.h"
#include "panes/BaseSheet.h"
#include "TemplateSheetTables.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include <memory>

class AquaSelectionInfoTableView;
class EditTemplatesSheetCitationsViewBase;
class ManagedObjectContext;
class TemplateKeyRelationsModel;
class TemplateKeyTableView;

// The template list: the name, how many sources or places use it (with the default mark) and,
// for places, the country's flag.
class TemplatesListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    void setTemplates(const QList<BaseTemplate *> &templates);
    // Returns a reference to the model's own list, not a copy; a caller that loops while something
    // may replace the templates needs its own copy.
    const QList<BaseTemplate *> &templates() const { return m_templates; }
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    // Bare pointers that do not turn null when a template is deleted, so the list has to be
    // replaced before a deleted template could be read through it.
    QList<BaseTemplate *> m_templates;
};

// The templates of one kind for the whole database: the list, the selected template's name,
// flags and country, its keys in order with their settings, and one citation view per mode.
// Every change goes to the templates controller and comes back through its delegate.
class EditTemplatesSheetBase : public BaseSheet, public EditTemplatesControllerDelegate
{
    Q_OBJECT
public:
    static constexpr int ScrollMargin = 24;

    ~EditTemplatesSheetBase() override;

    // Each citation view reads this once in its constructor and keeps the result, so the kind has
    // to be settled before views are built.
    TemplateKind kind() const { return m_kind; }
    // A borrowed pointer: the sheet keeps ownership and callers must not delete it. The citation
    // views test it for null before each use.
    EditTemplatesController *controller() const { return m_controller.get(); }
    ManagedObjectContext *managedObjectContext() const { return m_context; }

    QString nibName() const override;
    QString titleForHeader() const override;
    bool isResizable() const override { return true; }
    // Minimum and maximum share the width 1053, so resizing changes only the height, between 550
    // and 2000.
    QSize minSheetSize() const override { return QSize(1053, 550); }
    QSize maxSheetSize() const override { return QSize(1053, 2000); }

    // This and the widget accessors below read a QPointer, so they give null before the widget is
    // made and again after it is destroyed.
    AquaSelectionInfoTableView *templatesTableView() const { return m_templatesTable; }
    TemplatesListModel *templatesModel() const { return m_templatesModel; }
    QPushButton *addTemplateButton() const { return m_addTemplateButton; }
    QPushButton *removeTemplateButton() const { return m_removeTemplateButton; }
    QToolButton *mergeTemplatePopUpButton() const { return m_mergeButton; }
    QLabel *noTemplatesPresentLabel() const { return m_noTemplatesLabel; }
    QWidget *templateContainerView() const { return m_templateContainer; }
    QLineEdit *templateName() const { return m_templateName; }
    QCheckBox *defaultTemplateCheckbox() const { return m_defaultCheckbox; }
    QCheckBox *favoriteTemplateCheckbox() const { return m_favoriteCheckbox; }
    QComboBox *countryIdentifierTemplatePopupButton() const { return m_countryPopup; }
    TemplateKeyTableView *templateKeysTableView() const { return m_keysTable; }
    TemplateKeyRelationsModel *templateKeysModel() const { return m_keysModel; }
    QToolButton *addTemplateKeyPopupButton() const { return m_addKeyButton; }
    QPushButton *removeTemplateKeyButton() const { return m_removeKeyButton; }
    QPushButton *manageTemplateKeysButton() const { return m_manageKeysButton; }
    QList<EditTemplatesSheetCitationsViewBase *> citationsViews() const;

    // The menus as they are built each time they open.
    void addTemplateKeyPopupButtonWillPopUp();
    void mergeTemplatePopupButtonWillPopUp();
    void templateNameChanged();
    void countryIdentifierTemplatePopupButonChanged(int index);
    // The manage-keys button's action: the key sheet on top of this sheet.
    void manageTemplateKeysButton(QObject *sender);
    void close(QObject *sender = nullptr) override;
    void teardown() override;

    // The citation views implement this call with an empty body, so a change of the template list
    // alone does not refill their tables.
    void editTemplatesControllerDidUpdateTemplatesToDisplay(EditTemplatesController *controller) override;
    // The citation views answer the same call by reloading their keys and sample.
    void editTemplatesControllerDidChangeSelectedTemplate(EditTemplatesController *controller,
                                                          BaseTemplate *selected) override;
    void editTemplatesControllerDidUpdateTemplateKeyRelationsToDisplay(EditTemplatesController *controller) override;
    void editTemplatesControllerDidChangeSelectedTemplateKeyRelation(EditTemplatesController *controller,
                                                                     BaseTemplateKeyRelation *selected) override;
    // The citation views return false for the same question, which leaves the asking to the sheet.
    bool editTemplatesControllerWantsToAskQuestion(EditTemplatesController *controller, const Question &question,
                                                   std::function<void(int)> completion) override;

protected:
    // Protected, so a sheet is made through a subclass that fixes the kind.
    EditTemplatesSheetBase(ManagedObjectContext *context, TemplateKind kind, QObject *parent);
    bool loadNibNamed(const QString &name) override;
    void sheetWillAppear() override;
    void sheetWillClose() override;

private:
    QList<TemplateKeyColumn> keyColumns();
    void syncTemplateSelection();
    void syncKeySelection();
    void showSelectedTemplate();
    void updateTemplateButtons();
    void updateKeyButtons();
    void buildCountryMenu();

    // A plain pointer that does not become null by itself; the context has to outlive its use
    // here.
    ManagedObjectContext *m_context = nullptr;
    TemplateKind m_kind;
    // The citation views store no pointer to the controller but fetch it through controller() each
    // time. Once this is reset they get null and skip their calls, including the one that removes
    // them as delegates.
    std::unique_ptr<EditTemplatesController> m_controller;
    // The QPointer members do not own their widgets. They turn null when a widget is destroyed, so
    // test them before use.
    QPointer<AquaSelectionInfoTableView> m_templatesTable;
    QPointer<TemplatesListModel> m_templatesModel;
    QPointer<QPushButton> m_addTemplateButton;
    QPointer<QPushButton> m_removeTemplateButton;
    QPointer<QToolButton> m_mergeButton;
    QPointer<QLabel> m_noTemplatesLabel;
    QPointer<QWidget> m_templateContainer;
    QPointer<QLineEdit> m_templateName;
    QPointer<QCheckBox> m_defaultCheckbox;
    QPointer<QCheckBox> m_favoriteCheckbox;
    QPointer<QComboBox> m_countryPopup;
    QPointer<TemplateKeyTableView> m_keysTable;
    QPointer<TemplateKeyRelationsModel> m_keysModel;
    QPointer<QToolButton> m_addKeyButton;
    QPointer<QPushButton> m_removeKeyButton;
    QPointer<QPushButton> m_manageKeysButton;
    QList<QPointer<EditTemplatesSheetCitationsViewBase>> m_citationsViews;
    // Shared ownership: the key sheet stays alive at least as long as this member holds it.
    std::shared_ptr<BaseSheet> m_keysSheet;
    bool m_syncing = false;
    bool m_tornDownTemplates = false;
};

// A citation view on this sheet reads TemplateKind::Source, and so gets the font column and shows
// its sample as rich text.
class EditSourceTemplatesSheet : public EditTemplatesSheetBase
{
    Q_OBJECT
public:
    explicit EditSourceTemplatesSheet(ManagedObjectContext *context, QObject *parent = nullptr)
        : EditTemplatesSheetBase(context, TemplateKind::Source, parent)
    {
    }
};

// A citation view on this sheet reads TemplateKind::Place, and so has no font column, shows the
// combined key names and prints its sample as plain text.
class EditPlaceTemplatesSheet : public EditTemplatesSheetBase
{
    Q_OBJECT
public:
    explicit EditPlaceTemplatesSheet(ManagedObjectContext *context, QObject *parent = nullptr)
        : EditTemplatesSheetBase(context, TemplateKind::Place, parent)
    {
    }
};
