#pragma once

#include "core/edit/EditSourceController.h"
#include "editor/panes/EditListedObjectPane.h"
#include "editor/panes/EditPaneClassAnswers.h"

#include <QMetaObject>

class QMenu;

// The Sources function of the Edit category: the source list, the source editor, add and
// remove buttons, the change log and, while the database is signed in to FamilySearch, the
// FamilySearch source folders.
class EditSourcePane : public EditListedObjectPane
{
    Q_OBJECT
public:
    static inline const QString FamilySearchSheetClassName = QStringLiteral("FamilySearchSourceFoldersSheet");

    using EditListedObjectPane::EditListedObjectPane;
    ~EditSourcePane() override;
    ALR_EDIT_PANE_CLASS_ANSWERS(EditSourceController)
    QString rootEntityName() const override { return QStringLiteral("Source"); }
    QString sectionedListSubViewControllerNameForSide() const override
    {
        return QStringLiteral("SectionedSourceListSubViewController");
    }
    void sectionedListSubViewControllerWantsToDeleteObject(BaseObject *object) override;
    void populateBottomButtonBar(ButtonBar *bar) override;
    void teardownBottomBar() override;
    bool hasFurtherActionsBottomBarButton() const { return true; }
    // The duplicate search, disabled while the merge sheet is not available, on a read-only
    // database or without a source.
    QMenu *menuForFurtherActionsBottomBarButton();
    bool shouldShowChangeLogButtonInBottomBar() const override { return true; }
    QVariant objectForChangeLog() const override;
    void pathPaneContainerControllerDidFinishAddingPane() override;
    void teardown() override;

    void addObject() override;
    void removeObject() override;
    void findDuplicateSources();
    // Null unless the database is signed in to FamilySearch with a valid token.
    ButtonBarButton *familySearchButton();
    void familySearchButtonClicked();
    void initFamilySearchIntegration();
    void teardownFamilySearchIntegration();
    void familySearchDocumentManagerDidChangeLoginInformation();

private:
    BaseObject *currentSource() const;

    QPointer<ButtonBarButton> m_familySearchButton;
    QMetaObject::Connection m_familySearchConnection;
    bool m_sourcePaneTornDown = false;
};
