#pragma once

#include "familysearch/FamilySearchBaseSheet.h"
#include "familysearch/FamilySearchPersonMergeView.h"

#include <QPointer>

#include <QPushButton>

class FamilySearchPersonMergeSheet;

class FamilySearchPersonMergeSheetDelegate
{
public:
    virtual ~FamilySearchPersonMergeSheetDelegate() = default;
    virtual void familySearchPersonMergeSheetDidMergeFamilySearchPersonID(FamilySearchPersonMergeSheet *sheet,
                                                                          const QString &survivorFamilySearchID,
                                                                          const QString &duplicateFamilySearchID)
    {
        Q_UNUSED(sheet) Q_UNUSED(survivorFamilySearchID) Q_UNUSED(duplicateFamilySearchID)
    }
};

// Merges a duplicate FamilySearch person into a survivor: both side by side, then Merge after
// the service's questions, or Cancel. Merge is pressed once: it stays disabled while the merge
// runs and afterwards, and while the handler is busy, so the service never gets the merge
// twice. A finished merge is told to the delegate and closes the sheet.
class FamilySearchPersonMergeSheet : public FamilySearchBaseSheet, public FamilySearchPersonMergeViewDelegate
{
    Q_OBJECT
public:
    FamilySearchPersonMergeSheet(const QString &survivorFamilySearchPersonID, const QString &duplicateFamilySearchPersonID,
                                 FamilySearchDocumentManager *manager, QObject *parent = nullptr);
    ~FamilySearchPersonMergeSheet() override;
    void teardown() override;
    static void registerSheet();

    QString titleForHeader() const override;
    bool isResizable() const override { return true; }
    QSize minSheetSize() const override { return QSize(500, 400); }
    QSize initialSheetSizeWithBottomBarHeight(int bottomBarHeight, int titleBarHeight) const override;

    FamilySearchPersonMergeSheetDelegate *delegate() const { return m_delegate; }
    void setDelegate(FamilySearchPersonMergeSheetDelegate *delegate) { m_delegate = delegate; }
    FamilySearchPersonMergeView *personMergeView() const { return m_personMergeView; }
    QPushButton *mergeButton() const { return m_mergeButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }

    void merge();
    void cancel();

    void familySearchPersonMergeViewDidMergeFamilySearchPersonID(FamilySearchPersonMergeView *view, const QString &survivor,
                                                                 const QString &duplicate) override;
    void familySearchPersonMergeViewDidReceivePersonIDsDidChange(FamilySearchPersonMergeView *view) override;
    void familySearchPersonMergeViewDidUpdateState(FamilySearchPersonMergeView *view) override;

protected:
    void manuallyCreateAndAssignContentViewAndBottomBarContentView() override;
    void sheetWillAppear() override;
    void sheetWillClose() override;

private:
    void updateMergeButton();

    QPointer<FamilySearchPersonMergeView> m_personMergeView;
    FamilySearchPersonMergeSheetDelegate *m_delegate = nullptr;
    QPointer<QPushButton> m_mergeButton;
    QPointer<QPushButton> m_cancelButton;
    bool m_mergePressed = false;
};
