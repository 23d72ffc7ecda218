/*
 * Lets the user pick a target place in an inspector and turns the controller's place into a detail
 * of it. A selection sets the target in the controller, whose canConvertPlaceToPlaceDetail()
 * decides whether the convert button is enabled. Committing runs the conversion with a callback,
 * which stores the result, sets the modal result to 1 and closes the sheet; cancelling closes it
 * with 0. The controller is owned here and calls back as a delegate until teardown.
 */
#include "PlaceConvertToPlaceDetailSheet.h"

#include "PlaceSheetBottomBar.h"

#include "core/model/Place.h"
#include "core/model/Predicate.h"
#include "lists/inspector/SegmentedInspectorSectionedListContentViews.h"
#include "lists/inspector/SegmentedInspectorView.h"
#include "platform/L10n.h"

#include <QLabel>
#include <QVBoxLayout>

PlaceConvertToPlaceDetailSheet::PlaceConvertToPlaceDetailSheet(std::unique_ptr<PlaceConvertToPlaceDetailController> controller,
                                                               QObject *parent)
    : BaseSheet(parent)
    , m_controller(std::move(controller))
{
    // The controller is given a pointer to this sheet, which teardown() has to take back before
    // the sheet is gone.
    if (m_controller)
        m_controller->addDelegate(this);
}

PlaceConvertToPlaceDetailSheet::~PlaceConvertToPlaceDetailSheet()
{
    teardown();
}

QString PlaceConvertToPlaceDetailSheet::titleForHeader() const
{
    return L10n::core(QStringLiteral("_PlaceConvertToPlaceDetail_Title"), QStringLiteral("CorePlaceLookup"));
}

bool PlaceConvertToPlaceDetailSheet::loadNibNamed(const QString &name)
{
    Place *place = m_controller ? m_controller->placeToConvertToPlaceDetail() : nullptr;
    // Both the explanation and the list filter need the place, so loading fails without one. Past
    // this check m_controller is known to be non-null, as the place came from it.
    if (name != nibName() || !place)
        return false;
    auto *content = new QWidget;
    content->resize(900, 440);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(20, 16, 20, 0);
    m_explanationLabel = new QLabel(
        L10n::core(QStringLiteral("_PlaceConvertToPlaceDetail_Explanation"), QStringLiteral("CorePlaceLookup"))
            .arg(place->normalLocationString()),
        content);
    m_explanationLabel->setWordWrap(true);
    layout->addWidget(m_explanationLabel);
    auto *container = new QWidget(content);
    layout->addWidget(container, 1);
    auto *containerLayout = new QVBoxLayout(container);
    containerLayout->setContentsMargins(0, 0, 0, 0);
    m_inspector = new SegmentedInspectorView(container->rect(), container);
    containerLayout->addWidget(m_inspector);
    m_inspector->setInspectorViewSelectionDelegate(this);
    m_inspector->setObjectForHandlingPreferences(&m_preferences);
    ManagedObjectContext *context = m_controller->managedObjectContext();
    QList<SegmentedInspectorContentView *> pages;
    // Makes two pages over the same context that differ in the scopes flag alone; the settings
    // below apply to both.
    for (const bool scopes : {false, true}) {
        auto *page = new SegmentedInspectorSectionedPlaceListContentView(container->rect(), m_inspector, scopes, false, false,
                                                                        context);
        page->setShowContextMenu(false);
        page->setShouldMakeSearchFieldFirstResponder(true);
        // Filters the place out of both pages, so it cannot be chosen as its own target.
        page->setAdditionalFilterPredicates({Predicate::objectNotIn(ObjectList{place})});
        pages.append(page);
    }
    m_inspector->setSegmentedInspectorContentViews(pages);
    setContentView(content);
    auto *cancelButton = new QPushButton(L10n::core(QStringLiteral("_Common_CancelButton"), QStringLiteral("CoreCommon")));
    m_commitButton = new QPushButton(L10n::app("_PlaceConvertToPlaceDetailSheet_ConvertButton"));
    setBottomBarContentView(PlaceSheetBottomBar::make(900, {cancelButton, m_commitButton.data()}));
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
    connect(m_commitButton, &QPushButton::clicked, this, [this] { commit(); });
    // Nothing has been selected through this sheet yet, so the button takes its first state from
    // the controller here.
    updateBottomBarButtons();
    return true;
}

void PlaceConvertToPlaceDetailSheet::updateBottomBarButtons()
{
    if (m_commitButton)
        m_commitButton->setEnabled(m_controller && m_controller->canConvertPlaceToPlaceDetail());
}

void PlaceConvertToPlaceDetailSheet::segmentedInspectorViewDidSelectObjects(SegmentedInspectorView *, const ObjectList &objects)
{
    // Multiple selection is turned off, so the first object is the whole selection. An empty
    // selection clears the target, and the button is then checked again.
    if (m_controller)
        m_controller->setTargetPlaceToInsertPlaceDetail(objects.empty() ? nullptr : objects.front());
    updateBottomBarButtons();
}

void PlaceConvertToPlaceDetailSheet::placeConvertToPlaceDetailControllerDidChangeCanConvertState(
    PlaceConvertToPlaceDetailController *)
{
    updateBottomBarButtons();
}

void PlaceConvertToPlaceDetailSheet::commit()
{
    if (!m_controller)
        return;
    // The callback may run after the sheet has been deleted; the QPointer is null by then and the
    // callback returns. If the conversion is cancelled, the sheet stays open with its selection.
    QPointer<PlaceConvertToPlaceDetailSheet> self(this);
    m_controller->convertPlaceAsPlaceDetailOfTargetPlace([self](BaseObject *detail, bool cancelled) {
        if (!self || cancelled)
            return;
        // The detail may be null. The sheet then still ends with result 1, and the user info
        // carries a null object.
        self->m_resultPlaceDetail = detail;
        // The opener selects the place the detail now belongs to.
        self->setUserInfo(QVariant::fromValue<BaseObject *>(detail ? detail->toOne(QStringLiteral("place")) : nullptr));
        self->setModalSessionResult(1);
        self->close();
    });
}

void PlaceConvertToPlaceDetailSheet::cancel()
{
    // The result is set before close(), as in commit, so that it is in place when the sheet ends.
    setModalSessionResult(0);
    close();
}

void PlaceConvertToPlaceDetailSheet::teardown()
{
    if (m_tornDown)
        return;
    // Set before the work, so a nested call or the one from the destructor returns at once. The
    // controller is detached first and the inspector ended next, before the base class tears down
    // its part.
    m_tornDown = true;
    if (m_controller)
        m_controller->removeDelegate(this);
    if (m_inspector)
        m_inspector->teardown();
    BaseSheet::teardown();
}
