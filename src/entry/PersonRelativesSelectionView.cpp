/*
 * Shows the options for selecting a person's relatives in one direction and keeps the controls in
 * step with a PersonRelativesSelectionController, which holds the actual state. Loading builds the
 * widgets, then nibDidLoad fills in the texts from twinValues(), connects the signals and does a
 * first sync. A change by the user goes to the controller; its observer call writes the value back
 * to the controls, and its delegate call refreshes the count. twinValues() is pure virtual, so
 * loading has to start in a derived class's constructor or later. teardown() cuts the ties to
 * delegate and controller once.
 */
#include "PersonRelativesSelectionView.h"

#include "PersonRelativesAncestorsSelectionView.h"
#include "PersonRelativesDescendantsSelectionView.h"
#include "PersonRelativesSelectionSheet.h"

#include "core/model/Person.h"
#include "panes/BaseFloatingWidget.h"
#include "panes/ExternalViewWidget.h"
#include "platform/CommonColorsHelper.h"
#include "platform/L10n.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

QString relativesText(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CorePersonRelativesSelection"));
}

} // namespace

PersonRelativesSelectionView::PersonRelativesSelectionView(
    const QRect &frame, Person *person, int personRelativesSelectionMode,
    PersonRelativesSelectionSheet *personRelativesSelectionSheet)
    : QWidget(nullptr)
    , m_controller(
          std::make_unique<PersonRelativesSelectionController>(person, personRelativesSelectionMode))
    , m_sheet(personRelativesSelectionSheet)
{
    // No controls are built here: nibDidLoad needs twinValues(), and the derived class that
    // supplies it does not exist yet while this constructor runs.
    setGeometry(frame);
}

void PersonRelativesSelectionView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A resize can arrive before loadNibNamed has made the content, and the content is in no
    // layout of this view, so it is sized by hand.
    if (m_contentView)
        m_contentView->setGeometry(rect());
}

PersonRelativesSelectionView::~PersonRelativesSelectionView()
{
    // Inside the destructor this call resolves to this class's teardown, because the derived part
    // is gone by now. If teardown ran earlier, m_tornDown turns it into a no-op.
    teardown();
}

// The result is a std::function rather than a view, so nothing is built until the caller invokes
// it. For an unknown mode it is empty, and invoking an empty std::function throws, so test it
// first.
PersonRelativesSelectionView::Factory
PersonRelativesSelectionView::personRelativesSelectionViewClassForMode(int mode)
{
    if (mode == PersonRelativesSelectionController::DescendantsMode)
        return [](const QRect &frame, Person *person, PersonRelativesSelectionSheet *sheet)
                   -> PersonRelativesSelectionView * {
            return new PersonRelativesDescendantsSelectionView(frame, person, sheet);
        };
    if (mode == PersonRelativesSelectionController::AncestorsMode)
        return [](const QRect &frame, Person *person, PersonRelativesSelectionSheet *sheet)
                   -> PersonRelativesSelectionView * {
            return new PersonRelativesAncestorsSelectionView(frame, person, sheet);
        };
    return {};
}

ObjectList PersonRelativesSelectionView::selectedRelatives() const
{
    return m_controller ? m_controller->selectedRelatives() : ObjectList();
}

void PersonRelativesSelectionView::loadNibNamed(const QString &name)
{
    // An empty name, which is what the base nibName() returns, builds nothing. A second call
    // returns as well, which keeps the signals and observers in nibDidLoad from being connected
    // twice.
    if (name.isEmpty() || m_contentView)
        return;
    m_contentView = new QWidget(this);
    m_contentView->setGeometry(rect());
    auto *layout = new QVBoxLayout(m_contentView);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(14);
    m_headerTextField = new QLabel(m_contentView);
    QFont headerFont = m_headerTextField->font();
    headerFont.setBold(true);
    headerFont.setPointSizeF(headerFont.pointSizeF() * 1.2);
    m_headerTextField->setFont(headerFont);
    m_headerTextField->setWordWrap(true);
    layout->addWidget(m_headerTextField);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(12);
    grid->addWidget(new QLabel(relativesText("_PersonRelativesSelection_PartnersLabel"),
                               m_contentView),
                    0, 0, Qt::AlignRight);
    auto *modeRow = new QHBoxLayout;
    m_modePopUp = new QComboBox(m_contentView);
    m_modePopUp->setMinimumWidth(360);
    modeRow->addWidget(m_modePopUp);
    m_helpButton = new QPushButton(QStringLiteral("?"), m_contentView);
    m_helpButton->setFixedWidth(28);
    m_helpButton->setToolTip(relativesText("_PersonRelativesSelection_HelpButtonToolTip"));
    modeRow->addWidget(m_helpButton);
    modeRow->addStretch(1);
    grid->addLayout(modeRow, 0, 1);
    m_stepsLabel = new QLabel(m_contentView);
    grid->addWidget(m_stepsLabel, 1, 0, Qt::AlignRight);
    auto *stepsRow = new QHBoxLayout;
    m_stepsSlider = new QSlider(Qt::Horizontal, m_contentView);
    // The slider and the spin box get the same limits, so a value taken from one fits the other
    // without being clamped.
    m_stepsSlider->setRange(PersonRelativesSelectionController::MinimumSteps,
                            PersonRelativesSelectionController::MaximumSteps);
    m_stepsSlider->setTickPosition(QSlider::TicksBelow);
    m_stepsSlider->setMinimumWidth(240);
    stepsRow->addWidget(m_stepsSlider);
    m_stepsField = new QSpinBox(m_contentView);
    m_stepsField->setRange(PersonRelativesSelectionController::MinimumSteps,
                           PersonRelativesSelectionController::MaximumSteps);
    stepsRow->addWidget(m_stepsField);
    stepsRow->addStretch(1);
    grid->addLayout(stepsRow, 1, 1);
    m_includeCheckBox =
        new QCheckBox(relativesText("_PersonRelativesSelection_IncludeMainPerson"), m_contentView);
    grid->addWidget(m_includeCheckBox, 2, 1);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    layout->addStretch(1);
    m_statusTextField = new QLabel(m_contentView);
    m_statusTextField->setWordWrap(true);
    layout->addWidget(m_statusTextField);

    // The help text sits outside the layout and is hidden explicitly, so it does not appear when
    // the view itself is shown; showModeHelp hands it to a floating widget.
    m_helpTextView = new QTextBrowser;
    m_helpTextView->setFixedSize(420, 260);
    m_helpTextView->setFrameShape(QFrame::NoFrame);
    m_helpTextView->hide();
    m_helpTextView->setParent(this);

    m_contentView->setGeometry(rect());
    nibDidLoad();
}

void PersonRelativesSelectionView::nibDidLoad()
{
    // Everything below relies on the controls made by loadNibNamed. The connections come before
    // the first sync, which blocks the controls' signals, so loading writes no steps or check
    // state back to the controller.
    m_controller->setPersonRelativesSelectionControllerDelegate(this);
    const TwinValues twin = twinValues();
    // The person's name is an argument of the header, never part of its format.
    Person *person = m_controller->mainPerson();
    const QString header = relativesText(twin.headerKey).arg(person ? person->fullName() : QString());
    if (!header.isEmpty())
        m_headerTextField->setText(header);
    m_stepsLabel->setText(relativesText(twin.stepsLabelKey));

    // The controls follow the controller's options, and the controller the controls.
    connect(m_includeCheckBox, &QCheckBox::toggled, this, [this](bool on) {
        if (m_controller)
            m_controller->setIncludeMainPerson(on);
    });
    // Slider and spin box both write the one step value of the controller. Moving the slider to 3
    // stores 3, and the observer below then sets the spin box to 3.
    connect(m_stepsSlider, &QSlider::valueChanged, this, [this](int steps) {
        if (m_controller)
            m_controller->setMaxStepsFromDirectLine(steps);
    });
    connect(m_stepsField, &QSpinBox::valueChanged, this, [this](int steps) {
        if (m_controller)
            m_controller->setMaxStepsFromDirectLine(steps);
    });
    // One handler serves both keys. Calls flagged as prior are skipped, and on the others the
    // controls are read afresh from the controller.
    for (const QString &key : {PersonRelativesSelectionController::IncludeMainPersonKey,
                               PersonRelativesSelectionController::MaxStepsFromDirectLineKey})
        m_controller->addObserver(this, key, [this](const QString &, bool prior) {
            if (!prior)
                syncControlsFromController();
        });
    syncControlsFromController();

    for (const QString &name : twin.modeNames)
        m_modePopUp->addItem(name);
    // The stored mode number doubles as the index in the pop-up, so the order of twin.modeNames
    // has to match the controller's mode numbers.
    m_modePopUp->setCurrentIndex(currentMode());
    connect(m_modePopUp, &QComboBox::activated, this, [this] { modeChanged(); });
    connect(m_helpButton, &QPushButton::clicked, this, [this] { showModeHelp(); });
    modeChanged();
    // modeChanged returns early when the pop-up already stands on the stored mode, so the enabled
    // state of the steps controls has to be set separately here.
    updateStepsControls();
    // Fills in the count for the initial options, without waiting for the controller to report a
    // first change.
    selectedPersonsChangedForPersonRelativesSelectionController(m_controller.get());
}

void PersonRelativesSelectionView::syncControlsFromController()
{
    if (!m_controller)
        return;
    // The blockers last until the end of the function. Without them setChecked and setValue would
    // emit their signals, and the handlers would write to the controller again in the middle of
    // its own notification.
    const QSignalBlocker blockCheck(m_includeCheckBox);
    const QSignalBlocker blockSlider(m_stepsSlider);
    const QSignalBlocker blockField(m_stepsField);
    m_includeCheckBox->setChecked(m_controller->includeMainPerson());
    m_stepsSlider->setValue(m_controller->maxStepsFromDirectLine());
    m_stepsField->setValue(m_controller->maxStepsFromDirectLine());
}

int PersonRelativesSelectionView::currentMode() const
{
    // Each direction names its own key through twinValues(), and the mode is read from the
    // controller each time rather than cached here. Without a controller it counts as 0.
    return m_controller ? m_controller->value(twinValues().modeKey).toInt() : 0;
}

void PersonRelativesSelectionView::modeChanged()
{
    if (!m_controller || !m_modePopUp)
        return;
    const int index = m_modePopUp->currentIndex();
    // Picking the current entry again still emits activated, so an unchanged mode is filtered out
    // here and the controller is not written to.
    if (index == currentMode())
        return;
    // The order matters: updateStepsControls reads the mode back from the controller, so the new
    // one has to be stored first.
    m_controller->setValue(twinValues().modeKey, index);
    updateStepsControls();
}

void PersonRelativesSelectionView::updateStepsControls()
{
    // The step limit applies to a single mode of each direction. With a stepsMode of 2, index 2
    // enables the slider, field and label, while 0 and 1 disable them.
    const bool enabled = m_controller && currentMode() == twinValues().stepsMode;
    m_stepsSlider->setEnabled(enabled);
    m_stepsField->setEnabled(enabled);
    m_stepsLabel->setEnabled(enabled);
    QPalette palette = m_stepsLabel->palette();
    palette.setColor(QPalette::WindowText,
                     m_stepsLabel->palette().color(enabled ? QPalette::Active : QPalette::Disabled,
                                                   QPalette::WindowText));
    m_stepsLabel->setPalette(palette);
}

void PersonRelativesSelectionView::showModeHelp()
{
    if (!m_helpButton || !m_helpTextView)
        return;
    // If this reports a widget at the button, the click opens nothing new, so the button works as
    // a toggle for its help.
    if (BaseFloatingWidget::closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(
            m_helpButton))
        return;
    m_helpTextView->setHtml(twinValues().helpText);
    auto widget = std::make_shared<ExternalViewWidget>(m_helpTextView.data());
    widget->showAttachedToView(m_helpButton, m_helpTextView->size(), ExternalViewWidget::Edge::Bottom);
}

QList<QPushButton *> PersonRelativesSelectionView::rightAlignedBottomButtons()
{
    QList<QPushButton *> buttons;
    // The select button is remembered through a QPointer, so it is reused on later calls and made
    // anew if it has been deleted meanwhile. The cancel button is not remembered and is new on
    // each call. Both come without a parent, so the caller has to take them over.
    if (!m_commitButton)
        m_commitButton = bottomButtonWithTitle(L10n::core("_Common_SelectButton", "CoreCommon"),
                                               this, [this] { commit(); });
    buttons << m_commitButton;
    if (shouldAddCancelButton()) {
        QPushButton *cancelButton = bottomButtonWithTitle(
            L10n::core("_Common_CancelButton", "CoreCommon"), this, [this] { cancel(); });
        cancelButton->setShortcut(QKeySequence(Qt::Key_Escape));
        buttons << cancelButton;
    }
    return buttons;
}

QPushButton *PersonRelativesSelectionView::bottomButtonWithTitle(const QString &title,
                                                                 QObject *target,
                                                                 std::function<void()> action)
{
    auto *button = new QPushButton(title);
    const QSize fitted = button->sizeHint();
    // Leaves 20 points more than the fitted width: a size hint of 70 by 24 gives a button of 90 by
    // 24.
    button->resize(fitted.width() + 20, fitted.height());
    // The target is the context of the connection, so the action, which may capture it, is not
    // called once the target has been destroyed. An empty action is ignored.
    QObject::connect(button, &QPushButton::clicked, target, [action] {
        if (action)
            action();
    });
    return button;
}

void PersonRelativesSelectionView::commit()
{
    // The delegate is told before the sheet closes, so it can still read selectedRelatives() from
    // the view it is given.
    if (m_delegate)
        m_delegate->personRelativesSelectionCommited(this);
    if (m_sheet)
        m_sheet->close(this);
}

void PersonRelativesSelectionView::cancel()
{
    if (m_sheet)
        m_sheet->close(this);
}

void PersonRelativesSelectionView::selectedPersonsChangedForPersonRelativesSelectionController(
    PersonRelativesSelectionController *controller)
{
    if (!controller || !m_statusTextField)
        return;
    // The count is the same in both cases; the controller's flag decides only whether the sentence
    // around it carries a warning.
    const char *key = controller->reachedMainPersonFromWrongDirection()
                          ? "_PersonRelativesSelection_SelectedPersonsMessage_Warning_"
                            "ReachedMainPersonFromWrongDirection_Count"
                          : "_PersonRelativesSelection_SelectedPersonsMessage_Count";
    // QLocale adds the digit grouping of the default locale, so 1234 reads "1,234" in US English.
    m_statusTextField->setText(
        relativesText(key).arg(QLocale().toString(qlonglong(controller->selectedRelatives().size()))));
}

QColor PersonRelativesSelectionView::backgroundColor() const
{
    return CommonColorsHelper::isDarkAppearance() ? QColor::fromRgbF(0.1, 0.1, 0.1)
                                                   : QColor(242, 242, 242);
}

void PersonRelativesSelectionView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The colour is asked for at each paint, so a switch between light and dark appearance takes
    // effect with the next repaint.
    painter.fillRect(rect(), backgroundColor());
}

void PersonRelativesSelectionView::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    // The delegate is a raw pointer and is dropped first. The observer then goes before the
    // controller's own teardown, so changes made there no longer reach syncControlsFromController.
    // The controller object itself lives until the view is destroyed.
    m_delegate = nullptr;
    if (m_controller) {
        m_controller->removeObserver(this);
        m_controller->teardown();
    }
}
