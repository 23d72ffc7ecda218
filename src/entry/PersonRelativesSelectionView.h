#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTextBrowser>

#include "core/lists/PersonRelativesSelectionController.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class Person;
class PersonRelativesSelectionSheet;
class PersonRelativesSelectionView;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;
class QTextBrowser;

class PersonRelativesSelectionViewDelegateProtocol
{
public:
    virtual ~PersonRelativesSelectionViewDelegateProtocol() = default;
    virtual void personRelativesSelectionCommited(PersonRelativesSelectionView *view) = 0;
    virtual void personRelativesSelectionCanceled(PersonRelativesSelectionView *view) = 0;
};

// The content of the relatives sheet: the options of the core's relatives selection for one
// direction, the count of the persons they select, and the select and cancel buttons that the
// sheet puts into its bottom bar. The two directions differ only in the texts, the partner
// modes and which mode uses the steps (see TwinValues).
class PersonRelativesSelectionView : public QWidget,
                                     public PersonRelativesSelectionControllerDelegateProtocol
{
    Q_OBJECT
public:
    PersonRelativesSelectionView(const QRect &frame, Person *person,
                                 int personRelativesSelectionMode,
                                 PersonRelativesSelectionSheet *personRelativesSelectionSheet);
    ~PersonRelativesSelectionView() override;

    // The view class's factory for a mode (0 descendants, 1 ancestors); null for other modes.
    using Factory = std::function<PersonRelativesSelectionView *(
        const QRect &frame, Person *person, PersonRelativesSelectionSheet *sheet)>;
    static Factory personRelativesSelectionViewClassForMode(int mode);

    PersonRelativesSelectionController *personRelativesSelectionController() const
    {
        return m_controller.get();
    }
    ObjectList selectedRelatives() const;
    PersonRelativesSelectionViewDelegateProtocol *personRelativesSelectionViewDelegate() const
    {
        return m_delegate;
    }
    void setPersonRelativesSelectionViewDelegate(PersonRelativesSelectionViewDelegateProtocol *d)
    {
        m_delegate = d;
    }

    virtual QString nibName() const { return QString(); }
    QList<QPushButton *> leftAlignedBottomButtons() { return {}; }
    // The select button (made once) and a new cancel button, rightmost first.
    QList<QPushButton *> rightAlignedBottomButtons();
    bool shouldAddCancelButton() const { return true; }
    static QPushButton *bottomButtonWithTitle(const QString &title, QObject *target,
                                              std::function<void()> action);

    void commit();
    void cancel();
    void selectedPersonsChangedForPersonRelativesSelectionController(
        PersonRelativesSelectionController *controller) override;
    QColor backgroundColor() const;

    // The controls, for the sheet and tests.
    QLabel *headerTextField() const { return m_headerTextField; }
    QLabel *statusTextField() const { return m_statusTextField; }
    QCheckBox *includePartnersCheckBoxButton() const { return m_includeCheckBox; }
    QComboBox *modePopUpButton() const { return m_modePopUp; }
    QSlider *maxRelationshipStepsSlider() const { return m_stepsSlider; }
    QSpinBox *maxRelationshipStepsTextField() const { return m_stepsField; }
    QLabel *maxRelationshipStepsLabel() const { return m_stepsLabel; }
    QPushButton *modeHelpButton() const { return m_helpButton; }
    QPushButton *commitButton() const { return m_commitButton; }

    void modeChanged();
    void showModeHelp();
    virtual void teardown();

protected:
    // What makes the two directions differ.
    struct TwinValues
    {
        const char *headerKey;
        const char *stepsLabelKey;
        QStringList modeNames;
        QString modeKey;
        int stepsMode;
        QString helpText;
    };
    virtual TwinValues twinValues() const = 0;
    // Builds the controls ("the nib") and sets them up.
    void loadNibNamed(const QString &name);
    virtual void nibDidLoad();
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int currentMode() const;
    void updateStepsControls();
    void syncControlsFromController();

    std::unique_ptr<PersonRelativesSelectionController> m_controller;
    PersonRelativesSelectionViewDelegateProtocol *m_delegate = nullptr;
    QPointer<PersonRelativesSelectionSheet> m_sheet;
    QPointer<QWidget> m_contentView;
    QPointer<QLabel> m_headerTextField;
    QPointer<QLabel> m_statusTextField;
    QPointer<QCheckBox> m_includeCheckBox;
    QPointer<QComboBox> m_modePopUp;
    QPointer<QSlider> m_stepsSlider;
    QPointer<QSpinBox> m_stepsField;
    QPointer<QLabel> m_stepsLabel;
    QPointer<QPushButton> m_helpButton;
    QPointer<QTextBrowser> m_helpTextView;
    QPointer<QPushButton> m_commitButton;
    bool m_tornDown = false;
};
