/*
 * Declares a scanner list pane for persons with record hints and the cell view for its rows. The
 * pane plugs into the shared list base through overrides, and row data travels in a QVariantMap:
 * the pane adds its keys per person, and the cell view receives such a map to word its information
 * text.
 */
#pragma once

#include "core/familysearch/FamilySearchLocalPersonRecordMatchesHandler.h"
#include "familysearch/FamilySearchBackgroundScannerListCellView.h"
#include "familysearch/FamilySearchBaseBackgroundScannerListPane.h"

// Linked persons with record hints; a cell opens the records or marks its hints as seen.
class FamilySearchLocalPersonRecordMatchesListPane : public FamilySearchBaseBackgroundScannerListPane
{
    Q_OBJECT
public:
    explicit FamilySearchLocalPersonRecordMatchesListPane(const FunctionPaneDescriptionPtr &description);

    static QString displayNameWithDescription(const FunctionPaneDescription &description);
    static QImage displayIconWithDescription(const FunctionPaneDescription &description);

    // The cast is unchecked, so it relies on the base pane holding a handler of this very type.
    FamilySearchLocalPersonRecordMatchesHandler *localPersonRecordMatchesHandler() const { return static_cast<FamilySearchLocalPersonRecordMatchesHandler *>(backgroundScannerListHandler()); }
    ButtonBarButton *markAsSeenButton() const { return m_markAsSeenButton; }

    QString textKeyStem() const override { return QStringLiteral("_FamilySearchLocalPersonRecordMatchesListPane"); }
    FamilySearchBackgroundScannerListCellView *createCellView() override;
    QList<ButtonBarButton *> memberBarButtons() override;
    // No button is named here, so the base gets null and has to cope with it.
    ButtonBarButton *countDependentButton() const override { return nullptr; }
    void teardown() override;

protected:
    void addMemberKeysToRowDictionary(QVariantMap &dictionary, Person *person) const override;

private:
    // QPointer turns null by itself once the button is destroyed, so the getter can return null
    // but no dangling pointer.
    QPointer<ButtonBarButton> m_markAsSeenButton;
};

class FamilySearchLocalPersonRecordMatchesListPaneCellView : public FamilySearchBackgroundScannerListCellView
{
    Q_OBJECT
public:
    using FamilySearchBackgroundScannerListCellView::FamilySearchBackgroundScannerListCellView;
    QList<CellAction> cellActions() const override;
    QString informationTextForDictionary(const QVariantMap &dictionary) const override;
};
