/*
 * Declares the pane that lists ordinance opportunities and the cell view for its rows. The pane
 * fills each row's dictionary and creates the cells, and the cells draw from that dictionary and
 * call back into the pane.
 */
#pragma once

#include "core/familysearch/FamilySearchPersonOrdinanceOpportunitiesHandler.h"
#include "familysearch/FamilySearchBackgroundScannerListCellView.h"
#include "familysearch/FamilySearchBaseBackgroundScannerListPane.h"

// Linked persons with ordinances ready; the cell shows the six ordinances and opens them.
class FamilySearchOrdinanceOpportunitiesListPane : public FamilySearchBaseBackgroundScannerListPane
{
    Q_OBJECT
public:
    explicit FamilySearchOrdinanceOpportunitiesListPane(const FunctionPaneDescriptionPtr &description);

    // Static, like the icon below, so name and icon can be asked for before a pane exists.
    static QString displayNameWithDescription(const FunctionPaneDescription &description);
    static QImage displayIconWithDescription(const FunctionPaneDescription &description);

    // The unchecked cast holds because the constructor passes the base class a handler of exactly
    // this type; change both together.
    FamilySearchPersonOrdinanceOpportunitiesHandler *personOrdinanceOpportunitiesHandler() const { return static_cast<FamilySearchPersonOrdinanceOpportunitiesHandler *>(backgroundScannerListHandler()); }

    // Common start of this pane's localization keys, such as the one for the cell's button.
    QString textKeyStem() const override { return QStringLiteral("_FamilySearchOrdinanceOpportunitiesListPane"); }
    FamilySearchBackgroundScannerListCellView *createCellView() override;
    QList<ButtonBarButton *> memberBarButtons() override;
    // Null because the pane has no bar button that depends on the number of rows.
    ButtonBarButton *countDependentButton() const override { return nullptr; }
    void teardown() override;

protected:
    void addMemberKeysToRowDictionary(QVariantMap &dictionary, Person *person) const override;

private:
};

// Inherits the base constructors and replaces the actions, the text and the painting of the
// information line, all relying on keys set by addMemberKeysToRowDictionary().
class FamilySearchOrdinanceOpportunitiesListPaneCellView : public FamilySearchBackgroundScannerListCellView
{
    Q_OBJECT
public:
    using FamilySearchBackgroundScannerListCellView::FamilySearchBackgroundScannerListCellView;
    QList<CellAction> cellActions() const override;
    QString informationTextForDictionary(const QVariantMap &dictionary) const override;
protected:
    bool paintInformation(QPainter *painter, const QRect &rect, const QVariantMap &dictionary) const override;
};
