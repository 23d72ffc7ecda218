/*
 * Declares the person pane, the column with the small tree and the protocol that links the two.
 * The column knows its pane only through the protocol and calls it on a click; the pane finds the
 * column by its class name in the container view and sets its person. What the bottom bar and the
 * widgets may show is answered by overrides, which for the most part go back to selectedPerson().
 */
#pragma once

#include "corewidgets/InteractiveTreeViewDelegate.h"
#include "editor/panes/BaseEditFunctionPaneController.h"

#include <functional>

class InteractiveTreeView;
class Person;
class QMenu;

// What the person-context column tells its pane.
class SharedSubView_PersonContextProtocol
{
public:
    virtual ~SharedSubView_PersonContextProtocol() = default;
    // Called for a click on a person in the tree, never with null. The receiver decides what
    // selecting means.
    virtual void sharedSubViewPersonContextViewDidSelectPerson(Person *person) = 0;
};

// The column under the person list that shows the edited person in a small family tree; a
// click on a person there selects that person in the list.
class SharedSubView_PersonContext : public BaseFunctionPaneContainerSubViewController,
                                    public InteractiveTreeViewDelegate
{
    Q_OBJECT
public:
    explicit SharedSubView_PersonContext(FunctionPaneContainerView *containerView);
    ~SharedSubView_PersonContext() override;

    InteractiveTreeView *interactiveTreeView() const { return m_interactiveTreeView; }
    // Read from the tree's root object; null before the content view is made and after teardown.
    Person *person() const;
    // Has an effect only once the content view exists; null clears the tree.
    void setPerson(Person *person);

    bool showHeaderTab() const override { return false; }
    bool manuallyCreateContentView() override;
    void teardown() override;

    // Reacts to persons only and pays no attention to the click count or the position.
    void interactiveTreeViewDidClickOnInfo(InteractiveTreeView *, InteractiveTreeViewBaseInfo *info, int clickCount,
                                           const QPointF &pointInView) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The content view is the tree's parent and may delete it first; the guarded pointer then
    // turns null instead of dangling.
    QPointer<InteractiveTreeView> m_interactiveTreeView;
    bool m_tornDown = false;
};

// The Persons function of the Edit category and the pane every person's "open" lands in: the
// person editor with the person list beside it and, when "showPersonContextInEdit" is on, the
// edited person's small family tree under the list.
class PathPaneDocument;

// Implements the column's protocol as well, which is how a click in the tree reaches the list.
class EditPersonPane : public BaseEditFunctionPaneController, public SharedSubView_PersonContextProtocol
{
    Q_OBJECT
    Q_PROPERTY(bool showFamilySearchInformation READ showFamilySearchInformation)
public:
    // Read when the columns are collected and observed for the life of the pane, so switching it
    // takes effect on an open pane.
    static inline const QString ShowPersonContextDefaultsKey = QStringLiteral("showPersonContextInEdit");
    // Must stay equal to the name of the column class, since the column is registered and looked
    // up by it.
    static inline const QString ContextColumnClassName = QStringLiteral("SharedSubView_PersonContext");
    static inline const QString ContextSplitterIdentifier = QStringLiteral("contextSplitter");
    // Height under the list at offset 0. Together with the limits below it lets the column range
    // from 150 (200 - 50) to 400 (200 + 200).
    static constexpr int ContextDefaultHeight = 200;
    static constexpr int MinimumContextSplitterOffset = -200;
    static constexpr int MaximumContextSplitterOffset = 50;

    explicit EditPersonPane(const FunctionPaneDescriptionPtr &description);
    ~EditPersonPane() override;

    // What "Import Persons from Address Book…" does for a document (the application installs its
    // contacts import); without one the item is disabled.
    using AddressBookImportHandler = std::function<void(PathPaneDocument *document, QWidget *sender)>;
    // Applies to all person panes; an empty function takes the import away again.
    static void setAddressBookImportHandler(AddressBookImportHandler handler);

    static QString displayNameWithDescription(const FunctionPaneDescription &description);
    static QImage displayIconWithDescription(const FunctionPaneDescription &description);
    static int limitedContextSplitterOffset(int offset);

    // Null while the column is switched off.
    SharedSubView_PersonContext *sharedSubView_PersonContext() const;
    // Null also when the selected object is not a person.
    Person *selectedPerson() const;

    std::unique_ptr<BaseEditController> createEditController(ManagedObjectContext *context,
                                                             CoreDataPackageController *package) const override;
    QString rootEntityName() const override { return QStringLiteral("Person"); }
    QString sectionedListSubViewControllerNameForSide() const override
    {
        // This name identifies the list column, under which the context column is attached through
        // its splitter.
        return QStringLiteral("SectionedPersonListSubViewController");
    }
    void sectionedListSubViewControllerWantsToDeleteObject(BaseObject *object) override;
    BaseObject *objectToSelectInitiallyIfNoneFoundInFunctionPaneDescription() const override;
    void editControllerDidAssignNewContentProvider(BaseEditController *controller,
                                                   EditControllerContentProvider *provider) override;
    void sharedSubViewPersonContextViewDidSelectPerson(Person *person) override;

    // The further-actions menu (items disabled, not hidden, when they cannot run now).
    QMenu *menuForFurtherActionsBottomBarButton() override;
    bool hasFurtherActionsBottomBarButton() const override { return true; }
    QString largeListWidgetClass() const override
    {
        return QStringLiteral("LargeSectionedMultiColumnPersonListWidget");
    }
    QString largeListWidgetButtonTitle() const override;
    bool largeListWidgetButtonEnabled() const override;
    bool hasPersonContextWidget() const override { return true; }
    Person *objectForPersonContextWidget() const override { return selectedPerson(); }
    bool hasPlausibilityWarningsWidget() const override { return true; }
    // The selected person followed by that person's families, each family once.
    ObjectList objectsForPlausbilityWarnings() const override;
    bool hasMapWidget() const override { return true; }
    BaseObject *objectForMapWidget() const override;
    bool hasMiniTimelineWidget() const override { return true; }
    // Several persons when the list has a multiple selection, otherwise the selected one.
    ObjectList personsForMiniTimelineWidget() const override;
    bool hasWorldHistoryWidget() const override { return true; }
    BaseObject *objectForWorldHistoryWidget() const override;
    void searchForDuplicatePersons();
    void addPerson();
    void removePerson();
    void selectStartPerson();

    QStringList subViewControllerClassNames() const override;
    QList<FunctionPaneContainerViewSplitterView *> subViewControllerSplittersForBounds(const QRect &bounds) override;
    int positionOfSplitter(FunctionPaneContainerViewSplitterView *splitter, int &minimumRay, int &maximumRay,
                           const QRect &bounds, FunctionPaneContainerView *view) override;
    void splitterHasBeenDraggedByDelta(FunctionPaneContainerViewSplitterView *splitter, int delta,
                                       const QRect &bounds) override;
    bool hasBottomBarButtonForChartsAndViews() const override { return true; }
    QVariant personToUseForChartAndReportBottomBarButtons() const override;
    QVariant familyToUseForChartAndReportBottomBarButtons() const override;
    bool shouldShowChangeLogButtonInBottomBar() const override { return true; }
    QVariant objectForChangeLog() const override;
    void teardown() override;

protected:
    // Empty while the user default is off, which also suppresses the splitter.
    QString contextColumnClassName() const override;
    QString contextSplitterIdentifier() const override { return ContextSplitterIdentifier; }

private:
    void showPersonContextDefaultChanged();

    bool m_editPersonPaneUserDefaultsObserversAdded = false;
    // Never reset: this pane asks for one reload at most.
    bool m_didAlreadyCallRebuildPanesForChangedUserDefaults = false;
    // A flag of this class alone, so the guard works apart from any that the base may have.
    bool m_personPaneTornDown = false;
};
