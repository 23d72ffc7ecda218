#pragma once

#include "core/familysearch/FamilySearchDocumentManager.h"
#include "panes/BaseSheet.h"

#include <QPointer>

// The base of the FamilySearch sheets: each belongs to a database's document manager, closes
// itself when the sign-in is lost, and closes when the program is asked to edit a local object
// (so that the window below can open the editor).
class FamilySearchBaseSheet : public BaseSheet, public FamilySearchDocumentManagerDelegate
{
    Q_OBJECT
public:
    explicit FamilySearchBaseSheet(FamilySearchDocumentManager *manager, QObject *parent = nullptr);
    ~FamilySearchBaseSheet() override;
    void teardown() override;

    FamilySearchDocumentManager *familySearchDocumentManager() const { return m_familySearchDocumentManager; }

    void familySearchDocumentManagerDidChangeLoginInformation(FamilySearchDocumentManager *manager) override;
    void familySearchDocumentManagerRequestsEditForALRObject(FamilySearchDocumentManager *manager,
                                                             BaseObject *object) override;

protected:
    void sheetWillClose() override;

private:
    QPointer<FamilySearchDocumentManager> m_familySearchDocumentManager;
};
