/*
 * Declares a scanner list specialised for change history, together with the cell view it creates;
 * most of the list's behaviour comes from the two base classes.
 */
#pragma once

#include "core/familysearch/FamilySearchChangeHistoryPersonUpdatesHandler.h"
#include "familysearch/FamilySearchBackgroundScannerListCellView.h"
#include "familysearch/FamilySearchBaseBackgroundScannerListPane.h"

// Linked persons changed on FamilySearch since the last look; a cell opens the changes or marks them as read.
class FamilySearchPersonChangeHistoryUpdatesListPane : public FamilySearchBaseBackgroundScannerListPane
{
    Q_OBJECT
public:
    explicit FamilySearchPersonChangeHistoryUpdatesListPane(const FunctionPaneDescriptionPtr &description);

    static QString displayNameWithDescription(const FunctionPaneDescription &description);
    static QImage displayIconWithDescription(const FunctionPaneDescription &description);

    // The cast holds because the constructor hands the base class a handler of exactly this type.
    FamilySearchChangeHistoryPersonUpdatesHandler *changeHistoryPersonUpdatesHandler() const { return static_cast<FamilySearchChangeHistoryPersonUpdatesHandler *>(backgroundScannerListHandler()); }
    ButtonBarButton *discardAllUpdatesButton() const { return m_discardAllUpdatesButton; }

    // The pane's text keys start with this stem, so a changed stem needs matching keys in the
    // string table.
    QString textKeyStem() const override { return QStringLiteral("_FamilySearchPersonChangeHistoryUpdatesListPane"); }
    FamilySearchBackgroundScannerListCellView *createCellView() override;
    QList<ButtonBarButton *> memberBarButtons() override;
    // Null until memberBarButtons() has run, and again after teardown().
    ButtonBarButton *countDependentButton() const override { return m_discardAllUpdatesButton; }
    void teardown() override;

protected:
    void addMemberKeysToRowDictionary(QVariantMap &dictionary, Person *person) const override;

private:
    QPointer<ButtonBarButton> m_discardAllUpdatesButton;
};

// Adds no state of its own: it reads the row dictionary and reaches the handler through its pane.
class FamilySearchPersonChangeHistoryUpdatesListPaneCellView : public FamilySearchBackgroundScannerListCellView
{
    Q_OBJECT
public:
    using FamilySearchBackgroundScannerListCellView::FamilySearchBackgroundScannerListCellView;
    QList<CellAction> cellActions() const override;
    QString informationTextForDictionary(const QVariantMap &dictionary) const override;
};
