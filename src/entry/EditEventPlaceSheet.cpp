/*
 * Runs a sheet in which one section at a time edits the place held by a shared controller.
 * loadNibNamed builds the widgets, sheetWillAppear creates the sections and brings one to the
 * front, and changes in the sections or the controller then come back here to refresh the bottom
 * buttons. Assigning goes through the front section and removing goes straight to the controller;
 * both close the sheet with result 1 once their completion handler reports success. The sheet is
 * the controller's UI delegate from construction until teardown.
 */
#include "EditEventPlaceSheet.h"

#include "EditEventPlaceSheetLookupNewPlaceSection.h"
#include "EditEventPlaceSheetManualEnterPlaceSection.h"
#include "EditEventPlaceSheetSelectExistingPlaceSection.h"
#include "EditEventPlaceSheetTopContainer.h"
#include "PlaceLookupSheet.h"
#include "PlaceSheetBottomBar.h"

#include "core/model/Place.h"
#include "panes/QuestionPresentationHelper.h"
#include "platform/L10n.h"
#include "platform/UserDefaults.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>

namespace {

QString sheetText(const char *key)
{
    return L10n::app(QLatin1String(key), QStringLiteral("Edit"));
}

} // namespace

EditEventPlaceSheet::EditEventPlaceSheet(std::shared_ptr<EditEventPlaceController> controller, QObject *parent)
    : BaseSheet(parent)
    , m_controller(std::move(controller))
{
    if (m_controller) {
        m_controller->setUiDelegate(this);
        m_controller->setAutocompleteIfOnlyFirstKeyRelationIsSet(true);
    }
}

EditEventPlaceSheet::~EditEventPlaceSheet()
{
    // Inside a destructor this resolves to this class's teardown; m_tornDown turns it into a no-op
    // when the sheet was already torn down.
    teardown();
}

QString EditEventPlaceSheet::titleForHeader() const
{
    return sheetText("_EditEventPlaceSheet_Title");
}

QSize EditEventPlaceSheet::initialSheetSizeWithBottomBarHeight(int bottomBarHeight, int titleBarHeight) const
{
    // Nearly fills the parent window: a parent of 1200 x 800 gives 1176 x 736. Without a parent
    // the base size applies.
    if (QWidget *parentWindow = windowForSheet())
        return QSize(parentWindow->width() - 24, parentWindow->height() - 64);
    return BaseSheet::initialSheetSizeWithBottomBarHeight(bottomBarHeight, titleBarHeight);
}

bool EditEventPlaceSheet::loadNibNamed(const QString &name)
{
    // Refuses before any widget exists, so a sheet without a controller or an event gets no
    // content.
    if (name != nibName() || !m_controller || !m_controller->event())
        return false;
    auto *content = new QWidget;
    content->resize(900, 560);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_topContainerView = new EditEventPlaceSheetTopContainer(content);
    auto *topLayout = new QVBoxLayout(m_topContainerView);
    topLayout->setContentsMargins(20, 12, 20, 12);
    m_explanationLabel = new QLabel(m_topContainerView);
    m_explanationLabel->setWordWrap(true);
    m_explanationLabel->setAlignment(Qt::AlignCenter);
    topLayout->addWidget(m_explanationLabel);
    auto *segmentsHost = new QWidget(m_topContainerView);
    segmentsHost->setFixedHeight(SegmentedControlHeight + 4);
    // The segmented control is placed by hand in this host, not by a layout, so the filter has to
    // catch the host's resizes.
    segmentsHost->installEventFilter(this);
    topLayout->addWidget(segmentsHost);
    m_segmentedControl = new QWidget(segmentsHost);
    auto *segmentsLayout = new QHBoxLayout(m_segmentedControl);
    segmentsLayout->setContentsMargins(0, 0, 0, 0);
    segmentsLayout->setSpacing(0);
    m_segments = new QButtonGroup(this);
    m_segments->setExclusive(true);
    // The ids are indexes into m_sections. idClicked fires for clicks but not for setChecked, so
    // marking a segment from code does not switch sections again.
    connect(m_segments, &QButtonGroup::idClicked, this, [this](int index) { sectionSegmentedControlDidChange(index); });
    layout->addWidget(m_topContainerView);
    m_frontSectionContainerView = new QWidget(content);
    m_frontSectionContainerView->installEventFilter(this);
    layout->addWidget(m_frontSectionContainerView, 1);
    setContentView(content);

    m_removeButton = new QPushButton(sheetText("_EditEventPlaceSheet_RemoveButton"));
    m_coordinateButton = new QPushButton(sheetText("_EditEventPlaceSheet_LookupCoordinateButton"));
    m_editButton = new QPushButton(sheetText("_EditEventPlaceSheet_EditPlaceButton"));
    auto *cancelButton = new QPushButton(L10n::core(QStringLiteral("_Common_CancelButton"), QStringLiteral("CoreCommon")));
    m_assignButton = new QPushButton(sheetText("_EditEventPlaceSheet_AssignButton"));
    // In a dialog a focused auto-default button takes over Return; switching that off here leaves
    // Return to the assign button.
    for (QPushButton *button : {m_removeButton.data(), m_coordinateButton.data(), m_editButton.data(), cancelButton})
        button->setAutoDefault(false);
    m_assignButton->setDefault(true);
    setBottomBarContentView(PlaceSheetBottomBar::make(900, {cancelButton, m_assignButton.data()},
                                                      {m_removeButton.data(), m_coordinateButton.data(), m_editButton.data()}));
    connect(m_removeButton, &QPushButton::clicked, this, [this] { removeAssignedPlace(); });
    connect(m_coordinateButton, &QPushButton::clicked, this, [this] { onlyLookupCoordinate(); });
    connect(m_editButton, &QPushButton::clicked, this, [this] { requestToEditPlace(); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
    connect(m_assignButton, &QPushButton::clicked, this, [this] { assign(); });
    return true;
}

void EditEventPlaceSheet::sheetWillAppear()
{
    m_explanationLabel->setText(m_controller->localizedExplanation());
    // The sections have to exist before the remembered index is checked against their number.
    addNecessarySections();
    const UserDefaults &defaults = UserDefaults::standardUserDefaults();
    qint64 index = defaults.objectIsMissing(LastSelectedFrontSectionIndexDefaultsKey)
        ? 0
        : defaults.integerForKey(LastSelectedFrontSectionIndexDefaultsKey);
    // A stored index can be out of range: with three sections, 3 or -1 falls back to 0.
    if (index < 0 || index >= m_sections.size())
        index = 0;
    setFrontSection(m_sections.value(int(index)));
    // setFrontSection returns early when the section is already in front, so the buttons are
    // refreshed here as well.
    updateBottomBarButtons();
}

void EditEventPlaceSheet::sheetDidAppear()
{
    // The sheet opens with the focus where the user types, not on its first button; Return
    // there assigns.
    if (m_frontSection)
        m_frontSection->didAddAsFrontView();
}

void EditEventPlaceSheet::addNecessarySections()
{
    // Sections are created once and keep what they hold for the life of the sheet.
    if (!m_sections.isEmpty())
        return;
    // The position in this list is both the segment's id and the number kept in the user defaults,
    // so reordering makes a remembered choice open a different section.
    m_sections = {new EditEventPlaceSheetLookupNewPlaceSection(this), new EditEventPlaceSheetSelectExistingPlaceSection(this),
                  new EditEventPlaceSheetManualEnterPlaceSection(this)};
    updateSegmentedControlForChangedSections();
}

void EditEventPlaceSheet::updateSegmentedControlForChangedSections()
{
    // buttons() returns a copy of the list, so removing entries in the loop does not disturb the
    // iteration.
    for (QAbstractButton *button : m_segments->buttons()) {
        m_segments->removeButton(button);
        delete button;
    }
    for (int i = 0; i < m_sections.size(); ++i) {
        auto *segment = new QPushButton(m_sections.at(i)->localizedTitle(), m_segmentedControl);
        segment->setCheckable(true);
        segment->setFixedHeight(SegmentedControlHeight);
        m_segmentedControl->layout()->addWidget(segment);
        m_segments->addButton(segment, i);
    }
    layoutSegmentedControl();
}

int EditEventPlaceSheet::segmentedControlWidth(int minimumWidth, int superviewWidth)
{
    // Adds 100 to the minimum width unless that leaves less than 32 in total at the sides. A
    // minimum of 300 gives 400 in a superview of 900, but 348 in one of 380. A superview narrower
    // than 32 gives a negative width, which layoutSegmentedControl raises to 0.
    int width = minimumWidth + 100;
    if (superviewWidth < width + 32)
        width = superviewWidth - 32;
    return width;
}

void EditEventPlaceSheet::layoutSegmentedControl()
{
    if (!m_segmentedControl || !m_segmentedControl->parentWidget())
        return;
    const int superviewWidth = m_segmentedControl->parentWidget()->width();
    const int width = segmentedControlWidth(m_segmentedControl->minimumSizeHint().width(), superviewWidth);
    // Centres the control: a width of 400 in 900 starts at 250, and the reduced 348 in 380 starts
    // at 16. The 2 above matches the 4 extra pixels of the host's height.
    const int x = int(std::round((superviewWidth - width) / 2.0));
    m_segmentedControl->setGeometry(x, 2, std::max(0, width), SegmentedControlHeight);
}

bool EditEventPlaceSheet::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        if (m_segmentedControl && watched == m_segmentedControl->parentWidget())
            layoutSegmentedControl();
        else if (watched == m_frontSectionContainerView && m_frontSection)
            m_frontSection->setGeometry(m_frontSectionContainerView->rect());
    }
    // The resize is only observed here, so the watched widget still handles it.
    return BaseSheet::eventFilter(watched, event);
}

void EditEventPlaceSheet::setFrontSection(EditEventPlaceSheetBaseSection *section)
{
    // Choosing the current section again must not reach the reset below, which would throw away
    // what the user entered.
    if (section == m_frontSection)
        return;
    if (m_frontSection) {
        m_frontSection->hide();
        // Without a parent the section belongs to no widget tree; m_sections keeps it for a later
        // return and teardown deletes it.
        m_frontSection->setParent(nullptr);
    }
    // Whatever was chosen in another section is discarded.
    if (m_controller)
        m_controller->resetAllInformationToOriginallyAssignedPlace();
    m_frontSection = section;
    if (section && m_frontSectionContainerView) {
        // The section has its parent and size before willBeAddedAsFrontView, and is shown before
        // didAddAsFrontView. When the sheet opens, sheetDidAppear calls the latter a second time,
        // so overrides must tolerate repeated calls.
        section->setParent(m_frontSectionContainerView);
        section->setGeometry(m_frontSectionContainerView->rect());
        section->willBeAddedAsFrontView();
        section->show();
        section->didAddAsFrontView();
    }
    updateSegmentedControlForChangedSelection();
    updateBottomBarButtons();
}

void EditEventPlaceSheet::updateSegmentedControlForChangedSelection()
{
    // The index is -1 when no section is in front; the checked segment then stays as it is.
    const int index = int(m_sections.indexOf(m_frontSection.data()));
    if (index >= 0 && m_segments->button(index))
        m_segments->button(index)->setChecked(true);
}

void EditEventPlaceSheet::sectionSegmentedControlDidChange(int index)
{
    if (index < 0 || index >= m_sections.size())
        return;
    setFrontSection(m_sections.at(index));
    // The choice is remembered for clicks on a segment, not for calls of setFrontSection from
    // elsewhere.
    UserDefaults::standardUserDefaults().setInteger(LastSelectedFrontSectionIndexDefaultsKey, index);
}

void EditEventPlaceSheet::updateBottomBarButtons()
{
    // The sheet becomes the controller's delegate in its constructor, so a change may be reported
    // before the buttons are built.
    if (!m_assignButton || !m_controller)
        return;
    // Removing and looking up a coordinate concern the place the event came with, so a new choice
    // in a section does not enable them.
    const bool hasOriginal = m_controller->originalAssignedPlace() != nullptr;
    m_removeButton->setEnabled(hasOriginal);
    m_coordinateButton->setEnabled(hasOriginal);
    m_assignButton->setEnabled(m_frontSection && m_frontSection->canCommit());
    m_editButton->setEnabled(m_controller->canAskDelegatesToEditAssignedPlaceToDisplay());
}

void EditEventPlaceSheet::canCommitOfSectionDidChange(EditEventPlaceSheetBaseSection *section)
{
    // A section in the background may report a change too, but the assign button follows the front
    // one.
    if (section == m_frontSection)
        updateBottomBarButtons();
}

void EditEventPlaceSheet::assign()
{
    if (!m_frontSection)
        return;
    // The handler may run after the sheet has been deleted; the guarded pointer then reads as null
    // and nothing is closed.
    QPointer<EditEventPlaceSheet> self(this);
    m_frontSection->commitWithCompletionHandler([self](bool failedOrCancelled) {
        if (self && !failedOrCancelled) {
            self->setModalSessionResult(1);
            self->close();
        }
    });
}

void EditEventPlaceSheet::removeAssignedPlace()
{
    if (!m_controller)
        return;
    // The place is cleared before the commit is asked for. The front section takes no part, so its
    // canCommit does not matter here.
    m_controller->setCurrentAssignedPlace(nullptr);
    QPointer<EditEventPlaceSheet> self(this);
    m_controller->commitCurrentPlaceNamesToDatabaseWithCompletionHandler([self](bool failedOrCancelled) {
        if (self && !failedOrCancelled) {
            self->setModalSessionResult(1);
            self->close();
        }
    });
}

void EditEventPlaceSheet::onlyLookupCoordinate()
{
    Place *place = m_controller ? m_controller->originalAssignedPlace() : nullptr;
    // Window and place are read while this sheet is still open, because the lookup sheet takes its
    // place on the same window after close.
    QWidget *window = windowForSheet();
    if (!place)
        return;
    auto lookup = std::make_shared<PlaceLookupSheet>(PlaceLookupView::initWithPlace(place, m_controller->managedObjectContext()));
    close();
    lookup->openAsSheetModalForWindow(window);
}

void EditEventPlaceSheet::requestToEditPlace()
{
    // When the request is not accepted the sheet stays open.
    if (m_controller && m_controller->askDelegatesToEditAssignedPlaceToDisplay())
        close();
}

void EditEventPlaceSheet::cancel()
{
    setModalSessionResult(0);
    close();
}

void EditEventPlaceSheet::editEventPlaceControllerDidChangePlaceNameComponentsAndCoordinatesAndCanCommitToDisplay(
    EditEventPlaceController *controller)
{
    // Sections that are out of sight are told as well, so they can follow the controller before
    // they come back to the front.
    for (EditEventPlaceSheetBaseSection *section : std::as_const(m_sections))
        section->editEventPlaceControllerDidChangePlaceNameComponentsAndCoordinatesAndCanCommitToDisplay(controller);
    updateBottomBarButtons();
}

void EditEventPlaceSheet::editEventPlaceControllerWantsToAskQuestion(EditEventPlaceController *, const QString &title,
                                                                     const QString &informative, const QStringList &choices,
                                                                     std::function<void(int)> completionHandler)
{
    Question question(title, informative);
    question.setIconName(QStringLiteral("EditPlaceMaskIcon"));
    if (!choices.isEmpty())
        question.setOkButtonTitle(choices.first());
    // The last choice is the one that changes nothing: it is the Cancel button, which Escape
    // presses.
    if (choices.size() > 1) {
        // Takes the choices between the first and the last: of A, B, C and D these are B and C.
        // With two choices the length is 0 and no further button is added.
        question.setOtherButtonsTitles(choices.mid(1, choices.size() - 2));
        question.setCancelButtonTitle(choices.last());
    }
    const int count = int(choices.size());
    QWidget *window = sheet() ? static_cast<QWidget *>(sheet()) : windowForSheet();
    // The callback captures the handler and the count but not the sheet, so the answer is passed
    // on even if the sheet has gone.
    QuestionPresentationHelper::showQuestion(&question, window, [completionHandler, count](int answer) {
        // OK is the first choice, the further buttons the others; Escape the last.
        int index = count - 1;
        // With four choices OK gives 0, the further buttons give 1 and 2, and an answer that is
        // neither gives 3.
        if (answer == Question::OKAnswer)
            index = 0;
        else if (answer >= Question::FirstOtherButtonAnswer)
            index = answer - Question::FirstOtherButtonAnswer + 1;
        if (completionHandler)
            completionHandler(index);
    });
}

void EditEventPlaceSheet::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    for (EditEventPlaceSheetBaseSection *section : std::as_const(m_sections)) {
        // This drops the section's pointer to the sheet, so nothing it does later can call back
        // here.
        section->teardown();
        // The front section still has the container as its parent and is deleted with it; the
        // detached ones have no other owner.
        if (!section->parent())
            delete section;
    }
    m_sections.clear();
    // The controller is shared and may outlive the sheet, so it must not keep calling it.
    if (m_controller)
        m_controller->setUiDelegate(nullptr);
    BaseSheet::teardown();
}
