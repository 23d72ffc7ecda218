#pragma once

#include "configuration/ConfigurationView.h"
#include "core/edit/ToDoWizard.h"
#include "panes/BaseSheet.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

class ManagedObjectContext;
class ToDoWizardSheet;

// Told which object the user wants to see from the wizard's list.
class ToDoWizardSheetDelegate
{
public:
    virtual ~ToDoWizardSheetDelegate() = default;
    virtual void toDoWizardSheetWantsToShowObject(ToDoWizardSheet *sheet, BaseObject *object) = 0;
};

// The to-do wizard: choose a kind of to-do and its options, see how many to-dos it would make
// and for whom, and make them in one go. The sheet owns its wizard; closing the sheet cancels
// a query still running.
class ToDoWizardSheet : public BaseSheet, public ToDoWizardDelegate
{
    Q_OBJECT
public:
    explicit ToDoWizardSheet(ManagedObjectContext *context, QObject *parent = nullptr);
    ~ToDoWizardSheet() override;

    ToDoWizard *toDoWizard() const { return m_toDoWizard; }
    void setToDoWizardSheetDelegate(ToDoWizardSheetDelegate *delegate) { m_delegate = delegate; }
    ToDoWizardSheetDelegate *toDoWizardSheetDelegate() const { return m_delegate; }

    QString nibName() const override { return QStringLiteral("ToDoWizardSheet"); }
    QString titleForHeader() const override;
    void teardown() override;

    // Outlets of the code-built nib.
    QComboBox *creatorsPopupButton() const { return m_creatorsPopupButton; }
    QLabel *creatorExplanationLabel() const { return m_creatorExplanationLabel; }
    QPushButton *createButton() const { return m_createButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }
    QProgressBar *progressIndicator() const { return m_progressIndicator; }
    QLabel *toDoCountLabel() const { return m_toDoCountLabel; }
    QPushButton *showObjectsForToDoButton() const { return m_showObjectsForToDoButton; }
    ConfigurationView *configurationView() const { return m_configurationView; }
    // How often the sheet was resized for its options (for tests).
    int configurationResizeCount() const { return m_resizeCount; }

    void create();
    void creatorsPopupButtonChanged();
    void showObjectsForToDo(QWidget *sender);
    // The picker's choice: the delegate is told and the wizard closes; without a delegate the
    // wizard stays open.
    void showObject(BaseObject *object);

    // ToDoWizardDelegate
    void toDoWizardDidUpdateCurrentCreator(ToDoWizard *) override;
    void toDoWizardDidUpdateCountForCurrentCreator(ToDoWizard *) override;
    void toDoWizardDidBeginQuerying(ToDoWizard *) override;
    void toDoWizardDidEndQuerying(ToDoWizard *) override;
    void toDoWizardDidUpdateCanCreateToDos(ToDoWizard *) override;
    void toDoWizardDidUpdateObjectsToBeUsedForToDos(ToDoWizard *) override;

    // The code-built nib "ToDoWizardSheet": builds the views and sets the outlets of its owner.
    static void registerNib();
    QWidget *makeNibContentView();

protected:
    bool loadNibNamed(const QString &name) override;
    void sheetWillAppear() override;
    // A query still running is cancelled; its result never arrives.
    void sheetWillClose() override;

private:
    void updateConfigurationView();
    void resizeSheetToFitConfigurationView();

    ManagedObjectContext *m_context = nullptr;
    QPointer<ToDoWizard> m_toDoWizard;
    ToDoWizardSheetDelegate *m_delegate = nullptr;
    QPointer<QComboBox> m_creatorsPopupButton;
    QPointer<QLabel> m_creatorExplanationLabel;
    QPointer<QPushButton> m_createButton;
    QPointer<QPushButton> m_cancelButton;
    QPointer<QProgressBar> m_progressIndicator;
    QPointer<QLabel> m_toDoCountLabel;
    QPointer<QPushButton> m_showObjectsForToDoButton;
    QPointer<QWidget> m_configurationViewContainerView;
    QPointer<ConfigurationView> m_configurationView;
    bool m_updatingPopup = false;
    bool m_tornDownSheet = false;
    int m_resizeCount = 0;
};
