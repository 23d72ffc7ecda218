#pragma once

#include "core/trees/FindKinshipPathsController.h"
#include "panes/BaseFloatingWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

class ManagedObjectContext;
class PersonSelectionWidget;

// The popover of the 3D tree's kinship button: the from and the to person (each picker leaves
// out the other end), "blood lines only" and the found path to mark. Every setting lives in the
// 3D view's path finder, so opening the popover again shows it as it was left.
class FindKinshipPathsConfigurationWidget : public BaseFloatingWidget, public FindKinshipPathsControllerDelegate
{
    Q_OBJECT
public:
    // The controller belongs to owner (the 3D view) when given: it is left alone once the
    // owner is gone.
    FindKinshipPathsConfigurationWidget(FindKinshipPathsController *controller, ManagedObjectContext *context,
                                        QObject *owner = nullptr, QObject *parent = nullptr);
    ~FindKinshipPathsConfigurationWidget() override;

    FindKinshipPathsController *findKinshipPathsController() const;
    QLineEdit *fromPersonTextField() const { return m_fromPersonTextField; }
    QLineEdit *toPersonTextField() const { return m_toPersonTextField; }
    QPushButton *selectFromPersonButton() const { return m_selectFromPersonButton; }
    QPushButton *selectToPersonButton() const { return m_selectToPersonButton; }
    QCheckBox *showOnlyBloodlinesCheckBoxButton() const { return m_showOnlyBloodlinesCheckBoxButton; }
    QComboBox *pathsPopUpButton() const { return m_pathsPopUpButton; }
    QPushButton *resetButton() const { return m_resetButton; }

    // Actions.
    std::shared_ptr<PersonSelectionWidget> selectFromPerson(QWidget *sender);
    std::shared_ptr<PersonSelectionWidget> selectToPerson(QWidget *sender);
    void selectFromPersonWidgetDidCommit(PersonSelectionWidget *picker);
    void selectToPersonWidgetDidCommit(PersonSelectionWidget *picker);
    void changedShowOnlyBloodlines();
    void reset();
    // The chosen item of the paths pop-up.
    void selectedPathChanged(int itemIndex);

    void updateGUI();
    void updatePathsPopupButtonForPaths(const std::vector<FoundKinshipPath> &paths);

    void findKinshipPathsControllerSelectedPath(FindKinshipPathsController *controller, int index) override;
    void findKinshipPathsControllerUpdatedPaths(FindKinshipPathsController *controller) override;

    QString nibName() const override { return QStringLiteral("FindKinshipPathsConfigurationWidget"); }
    void teardown() override;

private:
    std::shared_ptr<PersonSelectionWidget> makePicker(QWidget *sender, bool fromSide);

    FindKinshipPathsController *m_controller = nullptr;
    QPointer<QObject> m_owner;
    bool m_hasOwner = false;
    QPointer<ManagedObjectContext> m_context;
    QPointer<QLineEdit> m_fromPersonTextField;
    QPointer<QLineEdit> m_toPersonTextField;
    QPointer<QPushButton> m_selectFromPersonButton;
    QPointer<QPushButton> m_selectToPersonButton;
    QPointer<QCheckBox> m_showOnlyBloodlinesCheckBoxButton;
    QPointer<QComboBox> m_pathsPopUpButton;
    QPointer<QPushButton> m_resetButton;
    bool m_updatingGUI = false;
    bool m_kinshipTornDown = false;
};
