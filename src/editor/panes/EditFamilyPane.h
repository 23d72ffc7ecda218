/*
 * Fits families into the shared edit pane by answering the questions its base class asks: which
 * controller to create, which list to show beside the editor, which widgets to offer and which
 * object each of them gets. The yes-or-no answers written here are constant, so a widget is
 * offered even with no family selected, and its object getter then returns null or an empty list.
 */
#pragma once

#include "editor/panes/BaseEditFunctionPaneController.h"

// Pointers to these classes are all this header needs; the source file includes the full
// definitions because it casts to Family and fills a QMenu.
class Family;
class QMenu;

// The Families function of the Edit category and the pane every family's "open" lands in: the
// family editor with the family list beside it, starting at the start person's family.
class EditFamilyPane : public BaseEditFunctionPaneController
{
    Q_OBJECT
    Q_PROPERTY(bool showFamilySearchInformation READ showFamilySearchInformation)
public:
    using BaseEditFunctionPaneController::BaseEditFunctionPaneController;

    // Static, since a title or icon is worked out from a description without creating the pane.
    static QString displayNameWithDescription(const FunctionPaneDescription &description);
    static QImage displayIconWithDescription(const FunctionPaneDescription &description);

    // Null when the selection is empty or not a family, so check before use.
    Family *selectedFamily() const;

    std::unique_ptr<BaseEditController> createEditController(ManagedObjectContext *context,
                                                             CoreDataPackageController *package) const override;
    // The same entity name is spelled out in the source file for the selection check and the
    // duplicate search; keep them in step.
    QString rootEntityName() const override { return QStringLiteral("Family"); }
    // The list class is given as a string, so the compiler will not notice if that class is
    // renamed.
    QString sectionedListSubViewControllerNameForSide() const override
    {
        return QStringLiteral("SectionedFamilyListSubViewController");
    }
    void sectionedListSubViewControllerWantsToDeleteObject(BaseObject *object) override;
    BaseObject *objectToSelectInitiallyIfNoneFoundInFunctionPaneDescription() const override;

    // The further-actions menu (items disabled, not hidden, when they cannot run now).
    QMenu *menuForFurtherActionsBottomBarButton() override;
    bool hasFurtherActionsBottomBarButton() const override { return true; }
    QString largeListWidgetClass() const override
    {
        return QStringLiteral("LargeSectionedMultiColumnFamilyListWidget");
    }
    QString largeListWidgetButtonTitle() const override;
    bool largeListWidgetButtonEnabled() const override;
    bool hasPersonContextWidget() const override { return true; }
    Person *objectForPersonContextWidget() const override;
    bool hasPlausibilityWarningsWidget() const override { return true; }
    ObjectList objectsForPlausbilityWarnings() const override;
    bool hasMapWidget() const override { return true; }
    BaseObject *objectForMapWidget() const override;
    bool hasMiniTimelineWidget() const override { return true; }
    ObjectList personsForMiniTimelineWidget() const override;
    bool hasWorldHistoryWidget() const override { return true; }
    BaseObject *objectForWorldHistoryWidget() const override;
    void findDuplicateFamilies();
    void addFamily();
    void removeFamily();

    bool hasBottomBarButtonForChartsAndViews() const override { return true; }
    // An invalid QVariant means there is no object to offer.
    QVariant personToUseForChartAndReportBottomBarButtons() const override;
    QVariant familyToUseForChartAndReportBottomBarButtons() const override;
    bool shouldShowChangeLogButtonInBottomBar() const override { return true; }
    QVariant objectForChangeLog() const override;
};
