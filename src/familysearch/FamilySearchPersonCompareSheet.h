#pragma once

#include "familysearch/FamilySearchBaseSheet.h"
#include "familysearch/FamilySearchPersonCompareContentView.h"
#include "familysearch/FamilySearchPersonMergeSheet.h"

#include <QPointer>
#include <QSize>

#include <memory>

#include <QPushButton>

class Person;

// A person of the tree compared with a FamilySearch person in a sheet of its own. It closes
// after a link when asked to (the status sheet's sections ask), and after a merge it started.
class FamilySearchPersonCompareSheet : public FamilySearchBaseSheet,
                                       public FamilySearchPersonCompareContentViewDelegate,
                                       public FamilySearchPersonMergeSheetDelegate
{
    Q_OBJECT
public:
    FamilySearchPersonCompareSheet(Person *localPerson, const QString &familySearchPersonID,
                                   FamilySearchDocumentManager *manager, const QSize &initialSheetSize,
                                   QObject *parent = nullptr);
    ~FamilySearchPersonCompareSheet() override;
    void teardown() override;
    static void registerSheet();

    // Opens a compare sheet on the window (a zero size takes the sheet's standard size) and
    // answers it; the sheet keeps itself alive while open. Null without a manager or window.
    static std::shared_ptr<FamilySearchPersonCompareSheet>
    openForLocalPerson(Person *localPerson, const QString &familySearchPersonID, FamilySearchDocumentManager *manager,
                       QWidget *window, const QSize &initialSheetSize = QSize(),
                       bool closeSheetWhenLocalPersonHasBeenPinnedToFamilySearchID = false);
    // The way the status sheet's sections open it: the window's width less 32 by its height
    // less 130, closing after a link.
    static std::shared_ptr<FamilySearchPersonCompareSheet>
    openForLocalPersonFromPersonStatusSection(Person *localPerson, const QString &familySearchPersonID,
                                              FamilySearchDocumentManager *manager, QWidget *window);

    QString titleForHeader() const override;
    bool isResizable() const override { return true; }
    QSize minSheetSize() const override { return QSize(500, 400); }
    QSize maxSheetSize() const override { return QSize(2000, 2000); }
    QSize initialSheetSizeWithBottomBarHeight(int bottomBarHeight, int titleBarHeight) const override;

    bool closeSheetWhenLocalPersonHasBeenPinnedToFamilySearchID() const { return m_closeAfterPin; }
    void setCloseSheetWhenLocalPersonHasBeenPinnedToFamilySearchID(bool close) { m_closeAfterPin = close; }
    FamilySearchPersonCompareContentView *personCompareContentView() const { return m_personCompareContentView; }
    QPushButton *doneButton() const { return m_doneButton; }
    // The merge sheet this sheet opened, while it is open.
    FamilySearchPersonMergeSheet *openMergeSheet() const { return m_mergeSheet.get(); }

    void familySearchPersonCompareContentViewDidPinLocalPerson(FamilySearchPersonCompareContentView *view, Person *person,
                                                               const QString &familySearchID) override;
    bool familySearchPersonCompareContentViewWantsToStartPersonMerge(FamilySearchPersonCompareContentView *view,
                                                                     const QString &survivorFamilySearchID,
                                                                     const QString &duplicateFamilySearchID) override;
    void familySearchPersonMergeSheetDidMergeFamilySearchPersonID(FamilySearchPersonMergeSheet *sheet, const QString &survivor,
                                                                  const QString &duplicate) override;

protected:
    void manuallyCreateAndAssignContentViewAndBottomBarContentView() override;
    void sheetWillAppear() override;
    void sheetWillClose() override;

private:
    QPointer<FamilySearchPersonCompareContentView> m_personCompareContentView;
    QPointer<QPushButton> m_doneButton;
    QSize m_initialSheetSize;
    bool m_closeAfterPin = false;
    std::shared_ptr<FamilySearchPersonMergeSheet> m_mergeSheet;
};
