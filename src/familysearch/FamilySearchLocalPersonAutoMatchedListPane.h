/*
 * Declares the pane for automatic matches and the cell view it creates for its rows. The pane
 * supplies the handler, the bar button and the row data; the cell view supplies the row's action
 * and text.
 */
#pragma once

#include "core/familysearch/FamilySearchLocalPersonAutoMatchedHandler.h"
#include "familysearch/FamilySearchBackgroundScannerListCellView.h"
#include "familysearch/FamilySearchBaseBackgroundScannerListPane.h"

// Linked persons with a match the service is sure of, to review and approve.
class FamilySearchLocalPersonAutoMatchedListPane : public FamilySearchBaseBackgroundScannerListPane
{
    Q_OBJECT
public:
    explicit FamilySearchLocalPersonAutoMatchedListPane(const FunctionPaneDescriptionPtr &description);

    static QString displayNameWithDescription(const FunctionPaneDescription &description);
    static QImage displayIconWithDescription(const FunctionPaneDescription &description);

    // An unchecked cast. It holds because the constructor gives the base class a handler of
    // exactly this type.
    FamilySearchLocalPersonAutoMatchedHandler *localPersonAutoMatchedHandler() const { return static_cast<FamilySearchLocalPersonAutoMatchedHandler *>(backgroundScannerListHandler()); }
    ButtonBarButton *approveAllAutoMatchesButton() const { return m_approveAllAutoMatchesButton; }

    // The same stem as in FamilySearchLocalPersonMatchesListPane, so texts looked up through it
    // are shared with that pane. Texts of this pane alone use their full keys in the code.
    QString textKeyStem() const override { return QStringLiteral("_FamilySearchLocalPersonMatchesListPane"); }
    FamilySearchBackgroundScannerListCellView *createCellView() override;
    QList<ButtonBarButton *> memberBarButtons() override;
    // Null until memberBarButtons() has created the button, and again after teardown().
    ButtonBarButton *countDependentButton() const override { return m_approveAllAutoMatchesButton; }
    void teardown() override;

protected:
    void addMemberKeysToRowDictionary(QVariantMap &dictionary, Person *person) const override;

private:
    // Cleared by Qt if the button is deleted, which makes memberBarButtons() create a new one.
    QPointer<ButtonBarButton> m_approveAllAutoMatchesButton;
};

class FamilySearchLocalPersonAutoMatchedListPaneCellView : public FamilySearchBackgroundScannerListCellView
{
    Q_OBJECT
public:
    using FamilySearchBackgroundScannerListCellView::FamilySearchBackgroundScannerListCellView;
    QList<CellAction> cellActions() const override;
    QString informationTextForDictionary(const QVariantMap &dictionary) const override;
};
