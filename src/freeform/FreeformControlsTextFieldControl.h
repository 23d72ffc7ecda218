/*
 * Declares the form control for typed text together with its dictation button. The base class
 * drives it through the overridden build, change, layout and teardown methods, while the public
 * slots-like methods below them react to the field, the button and the description. Subclasses
 * adapt it by overriding the hooks, which decide the kind of field, the room beside it and its
 * least height.
 */
#pragma once

#include "core/forms/FreeformControlsTextFieldControlDescription.h"
#include "freeform/FreeformControlsBaseLabeledControl.h"

#include <QAbstractAnimation>
#include <QPointer>

#include <memory>

class AlertPresenter;
class FreeformControlsBorderedNSTextField;
class QAbstractAnimation;
class QToolButton;

// Text typed into a form: a wrapping field that grows with its text, assigned to the
// description when editing ends (or at every keystroke when the description asks), with a
// microphone button while dictation is supported and available.
class FreeformControlsTextFieldControl : public FreeformControlsBaseLabeledControl,
                                         public FreeformControlsTextFieldControlDescriptionDelegate
{
    Q_OBJECT
    FREEFORM_CONTROL_CLASS(FreeformControlsTextFieldControl)

public:
    // Side of the square button, also used as its icon size at rest; the default right spacing of
    // 20 is based on it.
    static constexpr int SpeechButtonSize = 16;

    FreeformControlsTextFieldControl();
    ~FreeformControlsTextFieldControl() override;

    void initWithFrame(const QRect &frame, FreeformControlsSectionView *sectionView,
                       FreeformControlsBaseControlDescriptionPtr controlDescription) override;
    void buildContentViews() override;
    void controlDescriptionHasBeenChanged() override;
    void valueHasBeenChanged() override;
    void layoutContentViewsAnimated(bool animated) override;
    int requiredHeightForWidth(int width) override;
    bool isResponderAndCanBecomeKeyAtPoint(const QPoint &point) override;
    QWidget *firstKeyView() const override;
    void teardown() override;

    // Hooks.
    virtual FreeformControlsBorderedNSTextField *createTextFieldForLook(int look);
    // Taken off the content width both when the field is placed and when its height is measured,
    // so an override shifts and narrows the field alike.
    virtual int leftSpacingOfTextField() const { return 0; }
    virtual int rightSpacingOfTextField() const;
    // At 0 the text alone decides the height.
    virtual int minimumTextFieldHeight() const { return 0; }

    FreeformControlsTextFieldControlDescription *textFieldControlDescription() const;
    FreeformControlsBorderedNSTextField *textField() const { return m_textField; }
    QToolButton *speechButton() const { return m_speechButton; }
    AlertPresenter *speechErrorAlert() const { return m_speechErrorAlert.get(); }
    // Tells whether a pulse exists, not whether it is moving.
    bool isSpeechButtonPulsing() const { return m_pulse != nullptr; }

    void textFieldChanged();
    void controlTextDidChange();
    void textChangedContent();
    void recordSpeech();
    void updateSpeechButton();
    void updateStatesOfTextFieldConcerningSpeech();

    void freeformControlsTextFieldControlDescriptionDidEncounterErrorDuringSpeech(
        FreeformControlsTextFieldControlDescription *description, const Error &error) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // The field's height for its text at a content width.
    int fieldHeightForContentWidth(int width, bool forGrowing) const;

private:
    void watchWindow();

    // A child of this control. Null before buildContentViews(), after teardown() and for an
    // unknown look.
    FreeformControlsBorderedNSTextField *m_textField = nullptr;
    QToolButton *m_speechButton = nullptr;
    // Owned by the button, so it turns null when either of them is deleted.
    QPointer<QAbstractAnimation> m_pulse;
    bool m_speechObserversAdded = false;
    // The window whose close or hide ends dictation; it turns null if that window is destroyed
    // first.
    QPointer<QWidget> m_watchedWindow;
    std::unique_ptr<AlertPresenter> m_speechErrorAlert;
};
