#pragma once

#include "controls/AquaSelectionInfoTableView.h"
#include "controls/ButtonBarPopUpButton.h"
#include "controls/ControlsSpinner.h"
#include "core/familysearch/FamilySearchBaseBackgroundScannerListHandler.h"
#include "familysearch/FamilySearchBasePane.h"

#include <QAbstractListModel>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QVariantMap>

#include <memory>

class ButtonBarButton;
class FamilySearchBackgroundScannerListCellView;
class FamilySearchBaseBackgroundScannerListPane;
class Person;

// The rows of a task list: one per person of the list handler's sorted and filtered results;
// the row dictionaries are made when a row is first shown and forgotten at every reload.
class FamilySearchBackgroundScannerListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit FamilySearchBackgroundScannerListModel(FamilySearchBaseBackgroundScannerListPane *pane);
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    void reload();

private:
    FamilySearchBaseBackgroundScannerListPane *m_pane;
    mutable QHash<int, QVariantMap> m_dictionaries;
};

// The common base of the task lists the FamilySearch overview opens: a list handler over one
// background scan, a table of person cells, a sort pop-up and a search field at the right of the
// bottom bar (kept across the bar's rebuilds), a spinner with a scanning text while the scan runs,
// and the empty-list text of the scan's state. A double click on a row opens the person's editor;
// a cell's buttons open the person's FamilySearch status sheet at the list's section.
class FamilySearchBaseBackgroundScannerListPane : public FamilySearchBasePane,
                                                  public FamilySearchBaseBackgroundScannerListHandlerDelegate,
                                                  public ButtonBarPopUpButtonDelegateProtocol
{
    Q_OBJECT
public:
    static inline const QString AscendingSortOrder = QStringLiteral("ASC");
    static inline const QString DescendingSortOrder = QStringLiteral("DESC");
    static inline const QString SectionedViewSheetName = QStringLiteral("FamilySearchSectionedViewSheet");

    FamilySearchBaseBackgroundScannerListPane(const FunctionPaneDescriptionPtr &description,
                                              std::unique_ptr<FamilySearchBaseBackgroundScannerListHandler> handler);
    ~FamilySearchBaseBackgroundScannerListPane() override;

    // The document manager of a pane description's database.
    static FamilySearchDocumentManager *documentManagerForDescription(const FunctionPaneDescriptionPtr &description);

    FamilySearchBaseBackgroundScannerListHandler *backgroundScannerListHandler() const { return m_handler.get(); }
    ButtonBarPopUpButton *sortingPopupButton() const { return m_sortingPopupButton; }
    QMenu *sortingPopupMenu() const { return m_sortingMenu; }
    QLineEdit *searchField() const { return m_searchField; }
    AquaSelectionInfoTableView *tableView() const { return m_tableView; }
    FamilySearchBackgroundScannerListModel *listModel() const { return m_model; }
    ControlsSpinner *scanningProgressIndicator() const { return m_scanningSpinner; }
    QLabel *scanningLabel() const { return m_scanningLabel; }

    // The scan the list follows, and the text stem of its empty-list and scanning texts.
    FamilySearchBackgroundScanner *backgroundScanner() const;
    virtual QString textKeyStem() const = 0;
    // The cell the member's rows use (made once, owned by the table).
    virtual FamilySearchBackgroundScannerListCellView *createCellView() = 0;
    // The bar buttons of the member, made once, left to right.
    virtual QList<ButtonBarButton *> memberBarButtons() { return {}; }
    // The button enabled only while the list has rows.
    virtual ButtonBarButton *countDependentButton() const { return nullptr; }
    virtual bool answersQuestions() const { return true; }

    Person *personAtRow(int row) const;
    // A text of the table "FamilySearch".
    QString familySearchText(const QString &key) const;
    // A finding as a row dictionary holds it: "familySearchID", "count" and "ids".
    static QVariantMap resultDictionary(const FamilySearchBackgroundScannerResult &result);
    // The row's dictionary: "personFullName", "personBirthDate", "personBirthLocation",
    // "personDeathDate", "personDeathLocation", "personGenderIcon", "personPicture", "labelImage"
    // and the member's own keys; a value the person lacks is left out.
    QVariantMap rowDictionaryForPerson(Person *person) const;

    void pathPaneContainerControllerDidFinishAddingPane() override;
    void paneWillBeRemoved() override;
    void teardown() override;
    void layoutMarginsChanged() override;
    void populateBottomButtonBar(ButtonBar *bar) override;

    void sortingPopupButtonChanged(QAction *sender);
    void sortingPopupOrderChanged(QAction *sender);
    void searchFieldDidChange();
    void updateSelectionInSortingPopup();
    void rowDoubleClicked(const QModelIndex &index);
    void updateEmptyListInformativeString();
    // The person's FamilySearch status sheet on the pane's window with that section in front
    // (empty: the overview); the edit pane while the sheet is not in this program.
    void openPersonStatusSheet(Person *person, const QString &frontSectionClassName);

    void familySearchBackgroundScannerListHandlerDidUpdateSortedResults(
        FamilySearchBaseBackgroundScannerListHandler *handler) override;
    void familySearchDocumentManagerBackgroundScannerDidChangeState(FamilySearchDocumentManager *manager,
                                                                    FamilySearchBackgroundScanner *scanner) override;
    void familySearchHandlerWantsToAskTheUserAQuestion(FamilySearchBaseHandler *handler, const Question &question,
                                                       std::function<void(int answer)> completionHandler) override;
    QMenu *menuForButtonBarPopUpButton(ButtonBarPopUpButton *button) override;

protected:
    QWidget *createContainerViewForContent() override;
    // The member's keys of a row dictionary.
    virtual void addMemberKeysToRowDictionary(QVariantMap &dictionary, Person *person) const
    {
        Q_UNUSED(dictionary) Q_UNUSED(person)
    }
    // A bar button of the members: their mask image, label and action, no tooltip.
    ButtonBarButton *makeBarButton(const QString &maskImage, const QString &labelKey, const QString &objectName,
                                   std::function<void()> action);
    QString text(const QString &key) const { return familySearchText(key); }

private:
    std::unique_ptr<FamilySearchBaseBackgroundScannerListHandler> m_handler;
    QPointer<QWidget> m_container;
    QPointer<AquaSelectionInfoTableView> m_tableView;
    QPointer<FamilySearchBackgroundScannerListModel> m_model;
    QPointer<FamilySearchBackgroundScannerListCellView> m_cellView;
    QPointer<ButtonBarPopUpButton> m_sortingPopupButton;
    QPointer<QMenu> m_sortingMenu;
    QPointer<QLineEdit> m_searchField;
    QPointer<ControlsSpinner> m_scanningSpinner;
    QPointer<QLabel> m_scanningLabel;
    bool m_listTornDown = false;
};
