/*
 * Joins a text field and a dictation button to a form's description object, in both directions.
 * Text leaves through the field's signals: a finished edit is assigned to the description, while a
 * keystroke refits the field's height and is assigned at once if the description updates
 * continuously. Values and settings come back through the two "has been changed" methods, which
 * write into the field. Dictation itself runs in the description; observers added in
 * initWithFrame() keep the button, its pulse and the field's editability in step with it, and
 * teardown() takes them off again before it calls the base class.
 */
#include "FreeformControlsTextFieldControl.h"

#include "freeform/FreeformControlsBorderedNSTextField.h"
#include "platform/CommonColorsHelper.h"
#include "platform/TQDrawing_FontHelper.h"
#include "platform/TQDrawing_ImagesHelper.h"
#include "platform/widgets/AlertPresenter.h"
#include "platform/widgets/ViewAnimator.h"

#include <QEvent>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>
#include <QToolButton>

#include <cmath>

namespace {

// The stop image is shown in its own colours, while the microphone image serves as a mask tinted
// with the secondary label colour.
QIcon speechIcon(bool recording)
{
    if (recording)
        return QIcon(QPixmap::fromImage(TQDrawing_ImagesHelper::imageNamed(
            QStringLiteral("EditMicrophoneStopIcon"), QSize(32, 32))));
    const QImage mask =
        TQDrawing_ImagesHelper::imageNamed(QStringLiteral("EditMicrophoneIcon"), QSize(32, 32));
    return QIcon(QPixmap::fromImage(TQDrawing_ImagesHelper::colorizedImageFromPlatformImage(
        mask, CommonColorsHelper::secondaryLabelColor())));
}

} // namespace

FreeformControlsTextFieldControl::FreeformControlsTextFieldControl() = default;

FreeformControlsTextFieldControl::~FreeformControlsTextFieldControl()
{
    // A virtual call from a destructor runs this class's teardown(), not a subclass's. After an
    // earlier teardown() it finds no button, field or observer left to release, because the
    // pointers and the flag were cleared then.
    teardown();
}

FreeformControlsTextFieldControlDescription *
FreeformControlsTextFieldControl::textFieldControlDescription() const
{
    // Null when there is no description or it is of another type.
    return dynamic_cast<FreeformControlsTextFieldControlDescription *>(controlDescription());
}

void FreeformControlsTextFieldControl::initWithFrame(
    const QRect &frame, FreeformControlsSectionView *sectionView,
    FreeformControlsBaseControlDescriptionPtr controlDescription)
{
    // The base class goes first. The description is moved into it, so the parameter must not be
    // read afterwards and the code below asks textFieldControlDescription() instead.
    FreeformControlsBaseLabeledControl::initWithFrame(frame, sectionView,
                                                      std::move(controlDescription));
    if (FreeformControlsTextFieldControlDescription *d = textFieldControlDescription()) {
        // One handler serves both keys: recording changes the icon and locks the field, and
        // setting up or tearing down disables the button.
        const auto changed = [this](const QString &, bool) {
            updateSpeechButton();
            updateStatesOfTextFieldConcerningSpeech();
        };
        d->addObserver(this, FreeformControlsTextFieldControlDescription::IsRecordingSpeechKey,
                       changed);
        d->addObserver(
            this,
            FreeformControlsTextFieldControlDescription::SpeechIsCurrentlySettingUpOrTearingDownKey,
            changed);
        d->addTextFieldDelegate(this);
        // Tells teardown() that there is an observer and a delegate to remove. It stays false for
        // a description of another type.
        m_speechObserversAdded = true;
    }
}

// Look 0 gives a field without a bezel, 1 a bezeled one and 2 a bezeled one on a tinted
// background. Other values give null and the control then has no field, which is why the methods
// here test m_textField. The new field has no parent yet; buildContentViews() gives it one.
FreeformControlsBorderedNSTextField *
FreeformControlsTextFieldControl::createTextFieldForLook(int look)
{
    if (look < 0 || look > 2)
        return nullptr;
    auto *field = new FreeformControlsBorderedNSTextField;
    field->setBezeled(look != 0);
    if (look != 0)
        field->setIsOnTintedBackground(look == 2);
    return field;
}

void FreeformControlsTextFieldControl::buildContentViews()
{
    FreeformControlsBaseLabeledControl::buildContentViews();
    const int look = controlDescription() ? controlDescription()->look() : 0;
    m_textField = createTextFieldForLook(look);
    if (m_textField) {
        m_textField->setParent(this);
        m_textField->setGeometry(contentRect());
        m_textField->show();
        connect(m_textField, &FreeformControlsBorderedNSTextField::action, this,
                &FreeformControlsTextFieldControl::textFieldChanged);
        connect(m_textField, &QPlainTextEdit::textChanged, this, [this] {
            if (!m_textField || !m_textField->hasFocus())
                return; // set by the program, not typed
            controlTextDidChange();
            textChangedContent();
        });
    }
    // Made after the field, a new button lies above it among the siblings.
    updateSpeechButton();
}

void FreeformControlsTextFieldControl::controlDescriptionHasBeenChanged()
{
    FreeformControlsBaseLabeledControl::controlDescriptionHasBeenChanged();
    FreeformControlsTextFieldControlDescription *d = textFieldControlDescription();
    if (m_textField && d) {
        // The size is rounded to whole points: a scaling of 0.8 gives 11.2 and so 11.
        m_textField->setFont(
            TQDrawing_FontHelper::systemFontOfSize(std::round(float(14.0 * sizeModeScaling()))));
        m_textField->setEnabled(d->enabled());
        m_textField->setPlaceholderText(d->placeholderString());
        m_textField->setLeftContentSpacing(0);
    }
    updateSpeechButton();
}

void FreeformControlsTextFieldControl::valueHasBeenChanged()
{
    if (!m_textField || !controlDescription())
        return;
    // A rebuild for another change of the description keeps what the user is typing.
    if (m_textField->hasUnassignedEdits() &&
        !textFieldControlDescription()->continuouslyUpdatesValue())
        return;
    // An invalid value shows as empty text instead of leaving the previous text in place.
    const QVariant value = controlDescription()->findValue();
    m_textField->setStringValue(value.isValid() ? value.toString() : QString());
}

// Runs for typed text. Without continuous updates it does nothing, and the text waits in the field
// until textFieldChanged() assigns it.
void FreeformControlsTextFieldControl::controlTextDidChange()
{
    FreeformControlsTextFieldControlDescription *d = textFieldControlDescription();
    if (d && m_textField && d->continuouslyUpdatesValue())
        d->assignValue(m_textField->stringValue());
}

void FreeformControlsTextFieldControl::textFieldChanged()
{
    if (controlDescription() && m_textField)
        controlDescription()->assignValue(m_textField->stringValue());
}

// With look 0, a text height of 17 and a minimum of 18, growing gives max(17, 18) + 1 = 19 and
// layout gives max(17 + 1, 18) = 18. With the default minimum of 0 both give 18. Without a field
// the height is 0.
int FreeformControlsTextFieldControl::fieldHeightForContentWidth(int width, bool forGrowing) const
{
    if (!m_textField)
        return 0;
    const int look = controlDescription() ? controlDescription()->look() : 0;
    const int plainExtra = look == 0 ? 1 : 0;
    const int fit =
        m_textField->sizeThatFits(QSize(width, FreeformControlsBorderedNSTextField::UnlimitedWidth))
            .height();
    // Growing while typing adds the plain field's extra point after the minimum, the layout's
    // height before it.
    if (forGrowing)
        return std::max(fit, minimumTextFieldHeight()) + plainExtra;
    return std::max(fit + plainExtra, minimumTextFieldHeight());
}

void FreeformControlsTextFieldControl::textChangedContent()
{
    if (!m_textField || !controlDescription())
        return;
    controlDescription()->markAsPotentialLayoutChanged();
    // The same 4 points and side spacings come off as in requiredHeightForWidth(), so that text
    // wraps alike in both. A content width of 200 with the speech button leaves 200 - 4 - 0 - 20 =
    // 176.
    const int width =
        contentRect().width() - 4 - leftSpacingOfTextField() - rightSpacingOfTextField();
    const int height = fieldHeightForContentWidth(width, true);
    // Starts from the frame the field is heading for, so that typing during an animation changes
    // the height but keeps the intended place and width.
    const QRect frame = ViewAnimator::targetFrame(m_textField);
    ViewAnimator::setFrameDirectly(m_textField,
                                   QRect(frame.topLeft(), QSize(frame.width(), height)));
}

void FreeformControlsTextFieldControl::layoutContentViewsAnimated(bool animated)
{
    FreeformControlsBaseLabeledControl::layoutContentViewsAnimated(animated);
    const QRect content = contentRect();
    const int left = leftSpacingOfTextField();
    const int right = rightSpacingOfTextField();
    if (m_textField) {
        const QRect frame(content.x() + left, content.y(), content.width() - left - right,
                          content.height());
        // A field being edited jumps to its frame, so the text does not glide under the cursor.
        // The first layout is not animated either.
        ViewAnimator animator(animated && hasBeenLayoutedBefore() && !m_textField->isBeingEdited());
        animator.setFrame(m_textField, frame);
    }
    if (m_speechButton) {
        // Right-aligned and centred on the content: for x 10, y 0, width 200 and height 30 the
        // button's corner lies at 10 + 200 - 16 = 194 and 15 - 8 = 7.
        const QRect frame(content.x() + content.width() - SpeechButtonSize,
                          int(std::round(content.y() + content.height() / 2.0 - 8)),
                          SpeechButtonSize, SpeechButtonSize);
        // A button made since the last layout still has the empty frame from updateSpeechButton().
        // It is placed directly, or it would fly in from the corner.
        ViewAnimator animator(animated && hasBeenLayoutedBefore() &&
                              !ViewAnimator::isZeroFrame(m_speechButton->geometry()));
        animator.setFrame(m_speechButton, frame);
    }
}

int FreeformControlsTextFieldControl::requiredHeightForWidth(int width)
{
    const int field = fieldHeightForContentWidth(
        width - leftSpacingOfTextField() - rightSpacingOfTextField() - 4, false);
    return FreeformControlsBaseLabeledControl::requiredHeightForWidth(width) + field;
}

bool FreeformControlsTextFieldControl::isResponderAndCanBecomeKeyAtPoint(const QPoint &)
{
    return true;
}

QWidget *FreeformControlsTextFieldControl::firstKeyView() const
{
    return m_textField;
}

int FreeformControlsTextFieldControl::rightSpacingOfTextField() const
{
    const FreeformControlsTextFieldControlDescription *d = textFieldControlDescription();
    // Room for the 16 point button and a gap of 4. The condition must match the one in
    // updateSpeechButton(), or the field would leave a hole or run beneath the button.
    return d && d->supportsSpeech() && d->speechIsAvailable() ? 20 : 0;
}

// Works as a toggle. The icon is not changed here; that happens when the description reports its
// new recording state to the observers.
void FreeformControlsTextFieldControl::recordSpeech()
{
    FreeformControlsTextFieldControlDescription *d = textFieldControlDescription();
    if (!d)
        return;
    if (d->isRecordingSpeech()) {
        d->stopRecordingSpeech();
        return;
    }
    // End the edit in progress first, so that the typed text is assigned before words join it.
    if (m_textField && m_textField->hasFocus())
        m_textField->clearFocus();
    d->startRecordingSpeech();
}

// Brings the button in line with the description and can be called at any time: it creates the
// button when speech becomes available, deletes it when that ends, and otherwise refreshes its
// icon, enabled state and pulse.
void FreeformControlsTextFieldControl::updateSpeechButton()
{
    FreeformControlsTextFieldControlDescription *d = textFieldControlDescription();
    const bool wanted = d && d->supportsSpeech() && d->speechIsAvailable();
    if (!m_speechButton && wanted) {
        m_speechButton = new QToolButton(this);
        m_speechButton->setAutoRaise(true);
        m_speechButton->setFocusPolicy(Qt::NoFocus);
        m_speechButton->setGeometry(QRect());
        m_speechButton->setIconSize(QSize(SpeechButtonSize, SpeechButtonSize));
        m_speechButton->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0; }"));
        connect(m_speechButton, &QToolButton::clicked, this,
                &FreeformControlsTextFieldControl::recordSpeech);
        m_speechButton->show();
        // The field may have to be locked from the start if a recording is already running.
        updateStatesOfTextFieldConcerningSpeech();
        watchWindow();
    }
    if (m_speechButton && !wanted) {
        // The pulse is a child of the button and goes with it; the QPointer then turns null by
        // itself.
        if (m_pulse)
            m_pulse->stop();
        delete m_speechButton;
        m_speechButton = nullptr;
        return;
    }
    if (!m_speechButton)
        return;
    // Here d is not null: a button that is still present means that speech is wanted, and that
    // needs a description.
    m_speechButton->setEnabled(!d->speechIsCurrentlySettingUpOrTearingDown());
    if (!d->isRecordingSpeech()) {
        m_speechButton->setIcon(speechIcon(false));
        if (m_pulse) {
            m_pulse->stop();
            delete m_pulse;
        }
        // The pulse can stop at an in-between size, so the normal one is restored.
        m_speechButton->setIconSize(QSize(SpeechButtonSize, SpeechButtonSize));
    } else {
        m_speechButton->setIcon(speechIcon(true));
        if (!m_pulse) {
            // A slow pulse between 0.7 and 1.1 of the button's size while recording.
            auto *grow = new QPropertyAnimation(m_speechButton, "iconSize");
            grow->setDuration(750);
            // 0.7 and 1.1 times 16 are 11.2 and 17.6, rounded to 11 and 18. One full pulse takes
            // 1.5 seconds.
            grow->setStartValue(QSize(11, 11));
            grow->setEndValue(QSize(18, 18));
            grow->setEasingCurve(QEasingCurve::InOutQuad);
            auto *shrink = new QPropertyAnimation(m_speechButton, "iconSize");
            shrink->setDuration(750);
            shrink->setStartValue(QSize(18, 18));
            shrink->setEndValue(QSize(11, 11));
            shrink->setEasingCurve(QEasingCurve::InOutQuad);
            auto *pulse = new QSequentialAnimationGroup(m_speechButton);
            pulse->setObjectName(QStringLiteral("pulseAnimation"));
            // The group takes ownership of both animations, so deleting it is enough to free them.
            pulse->addAnimation(grow);
            pulse->addAnimation(shrink);
            pulse->setLoopCount(-1);
            m_pulse = pulse;
            // With animations turned off the group exists but does not run, and
            // isSpeechButtonPulsing() still gives true.
            if (ViewAnimator::animationsEnabled())
                pulse->start();
        }
    }
}

// Typing is locked out while recording, so that it cannot mix with the words being added.
void FreeformControlsTextFieldControl::updateStatesOfTextFieldConcerningSpeech()
{
    FreeformControlsTextFieldControlDescription *d = textFieldControlDescription();
    if (m_textField && d)
        m_textField->setEditableAndSelectable(!d->isRecordingSpeech());
}

void FreeformControlsTextFieldControl::
    freeformControlsTextFieldControlDescriptionDidEncounterErrorDuringSpeech(
        FreeformControlsTextFieldControlDescription *, const Error &error)
{
    // Held in a member because the sheet stays open after this method returns. A further error
    // replaces the earlier alert.
    m_speechErrorAlert = std::make_unique<AlertPresenter>();
    m_speechErrorAlert->setMessageText(error.localizedDescription());
    m_speechErrorAlert->setAlertStyle(AlertPresenter::Style::Warning);
    m_speechErrorAlert->beginSheetModalForWindow(window(), nullptr);
}

void FreeformControlsTextFieldControl::watchWindow()
{
    QWidget *w = window();
    // A widget without a parent is its own window. The control then waits for showEvent(), which
    // tries again once it sits in a real one.
    if (w == m_watchedWindow || w == this)
        return;
    if (m_watchedWindow)
        m_watchedWindow->removeEventFilter(this);
    m_watchedWindow = w;
    if (w)
        w->installEventFilter(this);
}

void FreeformControlsTextFieldControl::showEvent(QShowEvent *event)
{
    FreeformControlsBaseLabeledControl::showEvent(event);
    if (m_speechButton)
        watchWindow();
}

bool FreeformControlsTextFieldControl::eventFilter(QObject *watched, QEvent *event)
{
    // Dictation ends with the window that shows the field.
    if (watched == m_watchedWindow &&
        (event->type() == QEvent::Close || event->type() == QEvent::Hide)) {
        // A session still being set up is stopped too, otherwise it would begin recording with its
        // window gone. The event itself is passed on untouched.
        FreeformControlsTextFieldControlDescription *d = textFieldControlDescription();
        if (d && (d->isRecordingSpeech() || d->speechIsCurrentlySettingUpOrTearingDown()))
            d->stopRecordingSpeech();
    }
    return FreeformControlsBaseLabeledControl::eventFilter(watched, event);
}

void FreeformControlsTextFieldControl::teardown()
{
    FreeformControlsTextFieldControlDescription *d = textFieldControlDescription();
    if (d) {
        // Stopping comes before the observers are removed and while button and field still exist,
        // so changes reported by the stop can be handled normally.
        if (d->isRecordingSpeech() || d->speechIsCurrentlySettingUpOrTearingDown())
            d->stopRecordingSpeech();
        if (m_speechObserversAdded) {
            d->removeObserver(this);
            d->removeTextFieldDelegate(this);
        }
    }
    m_speechObserversAdded = false;
    if (m_watchedWindow)
        m_watchedWindow->removeEventFilter(this);
    m_watchedWindow = nullptr;
    m_speechErrorAlert.reset();
    if (m_pulse)
        m_pulse->stop();
    delete m_speechButton;
    m_speechButton = nullptr;
    if (m_textField) {
        // A commit from inside the field's own key or focus handling may rebuild the form; the
        // field goes once that handling has returned.
        m_textField->disconnect(this);
        m_textField->deleteLater();
        m_textField = nullptr;
    }
    // Comes last, since the steps above still need the description.
    FreeformControlsBaseLabeledControl::teardown();
}
