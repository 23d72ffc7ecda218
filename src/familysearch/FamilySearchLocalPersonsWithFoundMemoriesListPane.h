#pragma once

#include "core/familysearch/FamilySearchLocalPersonsWithFoundMemoriesHandler.h"
#include "familysearch/FamilySearchBackgroundScannerListCellView.h"
#include "familysearch/FamilySearchBaseBackgroundScannerListPane.h"

// Linked persons with memories on FamilySearch; a cell opens the memories or marks them as seen.
class FamilySearchLocalPersonsWithFoundMemoriesListPane : public FamilySearchBaseBackgroundScannerListPane
{
    Q_OBJECT
public:
    explicit FamilySearchLocalPersonsWithFoundMemoriesListPane(const FunctionPaneDescriptionPtr &description);

    static QString displayNameWithDescription(const FunctionPaneDescription &description);
    static QImage displayIconWithDescription(const FunctionPaneDescription &description);

    FamilySearchLocalPersonsWithFoundMemoriesHandler *localPersonsWithFoundMemoriesHandler() const { return static_cast<FamilySearchLocalPersonsWithFoundMemoriesHandler *>(backgroundScannerListHandler()); }
    ButtonBarButton *markAsSeenButton() const { return m_markAsSeenButton; }
    ButtonBarButton *downloadAllButton() const { return m_downloadAllButton; }

    QString textKeyStem() const override { return QStringLiteral("_FamilySearchLocalPersonsWithFoundMemoriesListPane"); }
    FamilySearchBackgroundScannerListCellView *createCellView() override;
    QList<ButtonBarButton *> memberBarButtons() override;
    ButtonBarButton *countDependentButton() const override { return nullptr; }
    void teardown() override;

protected:
    void addMemberKeysToRowDictionary(QVariantMap &dictionary, Person *person) const override;

private:
    QPointer<ButtonBarButton> m_markAsSeenButton;
    QPointer<ButtonBarButton> m_downloadAllButton;
};

class FamilySearchLocalPersonsWithFoundMemoriesListPaneCellView : public FamilySearchBackgroundScannerListCellView
{
    Q_OBJECT
public:
    using FamilySearchBackgroundScannerListCellView::FamilySearchBackgroundScannerListCellView;
    QList<CellAction> cellActions() const override;
    QString informationTextForDictionary(const QVariantMap &dictionary) const override;
};
