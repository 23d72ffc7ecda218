/*
 * Declares the pane and its cell view, which fill in the hooks of the shared background scanner
 * list: the pane supplies the handler, bar button and row data, and the cell supplies the row's
 * actions and text.
 */
#pragma once

#include "core/familysearch/FamilySearchPersonFurtherInformationHandler.h"
#include "familysearch/FamilySearchBackgroundScannerListCellView.h"
#include "familysearch/FamilySearchBaseBackgroundScannerListPane.h"

// Linked persons for whom FamilySearch holds information the tree lacks; a cell compares or rejects it.
class FamilySearchPersonFurtherInformationListPane : public FamilySearchBaseBackgroundScannerListPane
{
    Q_OBJECT
public:
    explicit FamilySearchPersonFurtherInformationListPane(const FunctionPaneDescriptionPtr &description);

    static QString displayNameWithDescription(const FunctionPaneDescription &description);
    static QImage displayIconWithDescription(const FunctionPaneDescription &description);

    // The cast is unchecked and holds because the constructor gives the base class a handler of
    // exactly this type.
    FamilySearchPersonFurtherInformationHandler *furtherInformationHandler() const { return static_cast<FamilySearchPersonFurtherInformationHandler *>(backgroundScannerListHandler()); }
    ButtonBarButton *rejectAllFurtherInformationButton() const { return m_rejectAllFurtherInformationButton; }

    QString textKeyStem() const override { return QStringLiteral("_FamilySearchPersonFurtherInformationListPane"); }
    FamilySearchBackgroundScannerListCellView *createCellView() override;
    QList<ButtonBarButton *> memberBarButtons() override;
    // Null until memberBarButtons() has made the button, and again after teardown().
    ButtonBarButton *countDependentButton() const override { return m_rejectAllFurtherInformationButton; }
    void teardown() override;

protected:
    void addMemberKeysToRowDictionary(QVariantMap &dictionary, Person *person) const override;

private:
    // A QPointer turns null when the button is destroyed elsewhere, so memberBarButtons() makes a
    // new one instead of returning a dangling pointer.
    QPointer<ButtonBarButton> m_rejectAllFurtherInformationButton;
};

class FamilySearchPersonFurtherInformationListPaneCellView : public FamilySearchBackgroundScannerListCellView
{
    Q_OBJECT
public:
    using FamilySearchBackgroundScannerListCellView::FamilySearchBackgroundScannerListCellView;
    QList<CellAction> cellActions() const override;
    QString informationTextForDictionary(const QVariantMap &dictionary) const override;
};
