#pragma once

#include "core/familysearch/FamilySearchSourceFolder.h"
#include "familysearch/FamilySearchBaseSheet.h"

#include <QLineEdit>
#include <QPushButton>

#include <optional>

// The form for a new folder's title or a folder's new title. Ends with 1 (confirmed; a folder
// being renamed has the new title) or 2 (cancelled). Done needs a title.
class FamilySearchCreateOrUpdateSourceFolderSheet : public FamilySearchBaseSheet
{
    Q_OBJECT
public:
    enum Result { Confirmed = 1, Cancelled = 2 };

    // A new folder (no document manager: the form stays on a sign-out, it only collects a title).
    explicit FamilySearchCreateOrUpdateSourceFolderSheet(QObject *parent = nullptr);
    FamilySearchCreateOrUpdateSourceFolderSheet(const FamilySearchSourceFolder &folder,
                                                FamilySearchDocumentManager *manager, QObject *parent = nullptr);

    std::optional<FamilySearchSourceFolder> sourceFolderToUpdate() const { return m_folder; }
    QString title() const;
    QString titleForHeader() const override;

    QLineEdit *titleTextField() const { return m_titleTextField; }
    QPushButton *doneButton() const { return m_doneButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }

    void createOrUpdate();
    void cancel();
    void updateDoneButton();
    void teardown() override;

protected:
    void manuallyCreateAndAssignContentViewAndBottomBarContentView() override;

private:
    std::optional<FamilySearchSourceFolder> m_folder;
    QString m_title;
    QPointer<QLineEdit> m_titleTextField;
    QPointer<QPushButton> m_doneButton;
    QPointer<QPushButton> m_cancelButton;
};
