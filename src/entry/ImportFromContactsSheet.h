#pragma once

#include "controls/AquaSelectionTableView.h"
#include <QPushButton>
#include <QStandardItemModel>

#include "core/contacts/ImportFromContactsController.h"
#include "panes/BaseSheet.h"

#include <QPointer>

#include <memory>

class AquaSelectionTableView;
class ContactSelectionWidget;
class CoreDataPackageController;
class ImportFromContactsSheetCellView;
class ManagedObjectContext;
class QPushButton;
class QStandardItemModel;

// Turns contacts of a vCard file into persons: the rows the core's import controller proposes
// (the user, the parents, a partner, children) are filled with contacts picked from a
// searchable popover; genders can be changed and persons taken out before importing. The first
// imported person's edit pane opens afterwards.
class ImportFromContactsSheet : public BaseSheet, public ImportFromContactsControllerDelegate
{
    Q_OBJECT
public:
    explicit ImportFromContactsSheet(CoreDataPackageController *packageController,
                                     QObject *parent = nullptr);
    explicit ImportFromContactsSheet(ManagedObjectContext *context, QObject *parent = nullptr);
    ~ImportFromContactsSheet() override;

    QString nibName() const override { return QStringLiteral("ImportFromContactsSheet"); }
    QString titleForHeader() const override;
    QSize initialSheetSizeWithBottomBarHeight(int bottomBarHeight,
                                              int titleBarHeight) const override;

    ImportFromContactsController *importFromContactsController() const { return m_controller.get(); }
    AquaSelectionTableView *tableView() const { return m_tableView; }
    QPushButton *importButton() const { return m_importButton; }
    ImportFromContactsSheetCellView *cellViewAtRow(int row) const;
    ContactSelectionWidget *contactSelectionWidget() const { return m_widget.get(); }

    static int heightOfRowType(const QString &type);
    bool isGroupRow(int row) const;
    // The table never keeps a selection; a single "select" row opens the contact popover.
    QList<int> selectionIndexesForProposedSelection(const QList<int> &rows);

    void removeButtonClickedForCellView(ImportFromContactsSheetCellView *cell);
    void genderChangedForCellView(ImportFromContactsSheetCellView *cell);
    void contactSelectionWidgetDidCommit(ContactSelectionWidget *widget);
    void import();
    void updateBottomBarButtons();

    void importFromContactsControllerDidUpdateTableViewDictionaries(
        ImportFromContactsController *controller) override;
    void teardown() override;

protected:
    bool loadNibNamed(const QString &name) override;
    void sheetWillAppear() override;

private:
    void reloadTable();

    std::unique_ptr<ImportFromContactsController> m_controller;
    QPointer<AquaSelectionTableView> m_tableView;
    QPointer<QStandardItemModel> m_model;
    QPointer<QPushButton> m_importButton;
    std::shared_ptr<ContactSelectionWidget> m_widget;
    // The action the open popover's choice goes to.
    std::function<void(const VCardContact *)> m_pendingSelectAction;
    bool m_tornDown = false;
};
