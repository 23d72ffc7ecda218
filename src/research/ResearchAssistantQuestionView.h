#pragma once

#include "core/research/ResearchAssistant.h"
#include "entry/DateTextFieldView.h"

#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <memory>

class AlertPresenter;
class BaseFloatingWidget;
class QLabel;
class QMenu;
class QPushButton;
class QScrollArea;
class QToolButton;
class ResearchAssistantPane_Question;

// One question of the research assistant: the text on top, the question's input controls in two
// columns (labels left, controls from x 150), the answer buttons centred below, and a pull-down
// that ignores or edits the object. An answer goes to the question, which checks and applies it;
// a refused answer shows the question's reason and changes nothing. Return answers with the
// button whose key equivalent is Return.
class ResearchAssistantQuestionView : public QWidget, public DateTextFieldViewDelegate
{
    Q_OBJECT
public:
    static constexpr int ControlsX = 150;
    static constexpr int RowHeight = 24;
    static constexpr int RowSpacing = 6;
    static constexpr int SideMargin = 48;
    static constexpr int TopMargin = 32;
    static constexpr int ButtonsBottomMargin = 20;
    static constexpr int ButtonsSpacing = 6;
    // Controls are found again by this property.
    static inline const char *const TagProperty = "researchAssistantTag";

    ResearchAssistantQuestionView(ResearchAssistantPane_Question *owner, const ResearchAssistantQuestionPtr &question,
                                  QWidget *parent = nullptr);
    ~ResearchAssistantQuestionView() override;
    void teardown();

    ResearchAssistantQuestionPtr question() const { return m_question; }
    QWidget *firstResponderControl() const { return m_firstResponderControl; }
    int requiredHeightForWidth(int width) const;
    static int questionFontSizeForText(const QString &text);

    int buildControls();
    void rebuildFromControlSet();
    QWidget *controlWithTag(int tag) const;
    static int tagOfControl(const QWidget *control);
    ResearchAssistantControlStates controlStates() const;
    void generateAnswerButtons();
    void layoutAnswerButtons();
    void answerButtonWithTagClicked(int tag);
    void buildOptionsMenu();
    void ignoreObject();
    void editObject();
    void selectExisitingPlace(QWidget *sender);
    void selectExistingPlaceWidgetCommited(const ObjectList &places);
    void selectExisitingSource(QWidget *sender);
    void selectExistingSourceWidgetCommited(const ObjectList &sources);

    // The parts, for the pane and tests.
    QLabel *questionTextField() const { return m_questionTextField; }
    QWidget *controlsContainerView() const { return m_controlsContainerView; }
    QWidget *innerScrollViewDocumentView() const { return m_documentView; }
    const QList<QWidget *> &controls() const { return m_controls; }
    const QList<QLabel *> &labels() const { return m_labels; }
    const QList<QPushButton *> &answerButtons() const { return m_answerButtons; }
    QToolButton *optionsButton() const { return m_optionsButton; }
    QPushButton *returnButton() const;
    const QVariantMap &additionalControlData() const { return m_additionalControlData; }
    AlertPresenter *failureAlert() const { return m_failureAlert.get(); }
    std::shared_ptr<BaseFloatingWidget> openPicker() const { return m_picker.lock(); }

    // DateTextFieldViewDelegate
    void dateTextFieldViewDidHitReturnKeyToCommitEditing(DateTextFieldView *view) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void frameChanged();
    void answerWithReturnButton();
    QWidget *makePopUp(const QVariantMap &description, int width);
    QWidget *makeChoiceButton(const QVariantMap &description, int width);
    bool isReadOnly() const;

    QPointer<ResearchAssistantPane_Question> m_owner;
    ResearchAssistantQuestionPtr m_question;
    QScrollArea *m_innerScrollView = nullptr;
    QWidget *m_documentView = nullptr;
    QLabel *m_questionTextField = nullptr;
    QWidget *m_controlsContainerView = nullptr;
    QList<QWidget *> m_controls;
    QList<QLabel *> m_labels;
    qint64 m_controlsHeight = 0;
    QList<QPushButton *> m_answerButtons;
    QVariantMap m_additionalControlData;
    QToolButton *m_optionsButton = nullptr;
    QPointer<QWidget> m_firstResponderControl;
    std::unique_ptr<AlertPresenter> m_failureAlert;
    std::weak_ptr<BaseFloatingWidget> m_picker;
    bool m_tornDown = false;
};
