#pragma once

#include "panes/BaseSheet.h"
#include "search/EditFiltersViewDelegateProtocol.h"
#include "panes/WarningSuppressionKeys.h"

#include <QPointer>

class AlertPresenter;
class EditFiltersView;
class ManagedObjectContext;
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QLineEdit>
#include <QPushButton>
class Scope;

// The sheet in which the user manages the scopes of one entity: choose one, rename it, edit its
// filters, make a new one, delete one, save or cancel. It follows the database, coalescing
// changes that touch scopes into one refresh 0.1 seconds after the last of them.
class ScopesEditSheet : public BaseSheet, public EditFiltersViewDelegateProtocol
{
    Q_OBJECT
public:
    static inline const QString SuppressDeleteScopeAlertKey =
        WarningSuppressionKeys::DeleteScope;
    static constexpr double UpdateDelay = 0.1;

    ScopesEditSheet(const QString &entityName, ManagedObjectContext *managedObjectContext,
                    Scope *scopeToSelectInitially, QObject *parent = nullptr);
    ~ScopesEditSheet() override;

    Scope *scope() const { return m_scope; }
    void setScope(Scope *scope);
    // The scope shown when the sheet closed; null when the entity has no scopes.
    Scope *scopeToSelectAfterSheetHasClosed() const;

    void saveScope();
    void cancel();
    void newScope();
    void deleteScope();
    void finallyDeleteScope(Scope *scope);
    void update();
    void updateButtons();
    void updateScopesPopUpButton();

    QComboBox *scopesPopUpButton() const { return m_scopesPopUpButton; }
    QLineEdit *scopeNameTextField() const { return m_scopeNameTextField; }
    QPushButton *saveButton() const { return m_saveButton; }
    QPushButton *newButton() const { return m_newButton; }
    QPushButton *deleteButton() const { return m_deleteButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }
    QWidget *containerView() const { return m_containerView; }
    EditFiltersView *editFiltersView() const;

    void filtersContainerWasModifiedForEditFiltersView(EditFiltersView *view) override;
    void filtersContainerWasResetForEditFiltersView(EditFiltersView *view) override;
    // The delete question while it is open (for tests), else null.
    AlertPresenter *deleteAlert() const { return m_deleteAlert.get(); }
    // How many refreshes ran (each coalesced batch of changes makes one).
    int updateCount() const { return m_updateCount; }

    QString titleForHeader() const override;
    QString nibName() const override { return QString(); }
    bool isResizable() const override { return true; }
    QSize minSheetSize() const override { return QSize(700, 400); }
    void teardown() override;

protected:
    void manuallyCreateAndAssignContentViewAndBottomBarContentView() override;
    void sheetWillAppear() override;

private:
    void managedObjectContextDidChange(const QVariantMap &userInfo);
    void animateScopesPopUpButton();

    QString m_entityName;
    ManagedObjectContext *m_context = nullptr;
    Scope *m_scope = nullptr;
    QPointer<QComboBox> m_scopesPopUpButton;
    QPointer<QLineEdit> m_scopeNameTextField;
    QPointer<QWidget> m_containerView;
    QPointer<EditFiltersView> m_editFiltersView;
    QPointer<QPushButton> m_saveButton;
    QPointer<QPushButton> m_cancelButton;
    QPointer<QPushButton> m_newButton;
    QPointer<QPushButton> m_deleteButton;
    std::unique_ptr<AlertPresenter> m_deleteAlert;
    bool m_observing = false;
    bool m_updatingPopUp = false;
    int m_updateCount = 0;
    bool m_tornDown = false;
};
