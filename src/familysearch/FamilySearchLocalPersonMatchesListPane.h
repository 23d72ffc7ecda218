/*
 * Declares the pane for possible matches and its cell view. It is the plain variant of the scanner
 * panes: it adds one result to each row and has no bar button.
 */
#pragma once

#include "core/familysearch/FamilySearchLocalPersonMatchesHandler.h"
#include "familysearch/FamilySearchBackgroundScannerListCellView.h"
#include "familysearch/FamilySearchBaseBackgroundScannerListPane.h"

// Linked persons with possible matches in the FamilySearch tree; a cell opens the matches.
class FamilySearchLocalPersonMatchesListPane : public FamilySearchBaseBackgroundScannerListPane
{
    Q_OBJECT
public:
    explicit FamilySearchLocalPersonMatchesListPane(const FunctionPaneDescriptionPtr &description);

    static QString displayNameWithDescription(const FunctionPaneDescription &description);
    static QImage displayIconWithDescription(const FunctionPaneDescription &description);

    // The cast is not checked at run time, so the handler made in the constructor and this type
    // have to be changed together.
    FamilySearchLocalPersonMatchesHandler *localPersonMatchesHandler() const { return static_cast<FamilySearchLocalPersonMatchesHandler *>(backgroundScannerListHandler()); }

    QString textKeyStem() const override { return QStringLiteral("_FamilySearchLocalPersonMatchesListPane"); }
    FamilySearchBackgroundScannerListCellView *createCellView() override;
    QList<ButtonBarButton *> memberBarButtons() override;
    // Null tells the caller that no button here depends on the number of rows, so callers have to
    // allow for null.
    ButtonBarButton *countDependentButton() const override { return nullptr; }
    void teardown() override;

protected:
    void addMemberKeysToRowDictionary(QVariantMap &dictionary, Person *person) const override;

private:
};

// Created by createCellView() with the pane as its argument. Both overrides work from the row
// dictionary or the pane and keep no data of their own.
class FamilySearchLocalPersonMatchesListPaneCellView : public FamilySearchBackgroundScannerListCellView
{
    Q_OBJECT
public:
    using FamilySearchBackgroundScannerListCellView::FamilySearchBackgroundScannerListCellView;
    QList<CellAction> cellActions() const override;
    QString informationTextForDictionary(const QVariantMap &dictionary) const override;
};
