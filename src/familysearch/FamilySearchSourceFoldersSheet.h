#pragma once

#include "familysearch/FamilySearchBaseSheet.h"
#include "familysearch/FamilySearchSourceFoldersView.h"

#include <QPushButton>

// The user's FamilySearch source box as a resizable sheet with a Done button; the view's
// handler runs while the sheet is open. Registered as "FamilySearchSourceFoldersSheet" for the
// source editor, made with the request's database.
class FamilySearchSourceFoldersSheet : public FamilySearchBaseSheet
{
    Q_OBJECT
public:
    explicit FamilySearchSourceFoldersSheet(FamilySearchDocumentManager *manager, QObject *parent = nullptr);
    ~FamilySearchSourceFoldersSheet() override;
    static void registerSheet();

    FamilySearchSourceFoldersView *sourceFoldersView() const { return m_sourceFoldersView; }
    QPushButton *doneButton() const { return m_doneButton; }

    QString titleForHeader() const override;
    bool isResizable() const override { return true; }
    void done();
    void teardown() override;

protected:
    void manuallyCreateAndAssignContentViewAndBottomBarContentView() override;
    void sheetWillAppear() override;
    void sheetWillClose() override;

private:
    QPointer<FamilySearchSourceFoldersView> m_sourceFoldersView;
    QPointer<QPushButton> m_doneButton;
};
