/*
 * Shows media as a scrolling list, opens one medium in an overlay, and has a second mode in which
 * pictures are picked for a slideshow. Preferences hold the configuration;
 * updateMediaListController pushes them into the list controller, and the option views and buttons
 * are brought in line afterwards. Clicks, keys and buttons change the controller's selection, and
 * its callback then opens or removes the overlay and enables the buttons. What a selection means
 * depends on m_slideshowMode. The views are built first, the controller is configured and started
 * once the pane has been added, stopped when it is removed, and teardown runs its steps a single
 * time.
 */
#include "media/MediaGalleryPane.h"

#include "controls/ButtonBar.h"
#include "controls/ButtonBarButton.h"
#include "controls/ErrorBadgeLayer.h"
#include "core/model/BaseMedia.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/MediaRelation.h"
#include "core/panes/ObjectEditFunctionPaneDescription.h"
#include "media/MediaGalleryPaneOverlayMediaView.h"
#include "media/MediaListOptionsViews.h"
#include "media/SlideshowConfigurationSheet.h"
#include "panes/BaseFloatingWidget.h"
#include "panes/ExternalViewWidget.h"
#include "panes/FunctionPaneRegistration.h"
#include "panes/PaneBarButtons.h"
#include "panes/PathPaneContainerController.h"
#include "panes/PresentObjectEditPane.h"
#include "panes/SheetRegistry.h"
#include "platform/CommonColorsHelper.h"
#include "platform/L10n.h"
#include "platform/NotificationCenter.h"
#include "platform/TQDrawing_ImagesHelper.h"
#include "platform/widgets/WindowTint.h"
#include "stats/TovaneStats.h"

#include <QComboBox>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPropertyAnimation>

#include <cmath>

namespace {

QString text(const QString &key)
{
    return L10n::app(key);
}

QString panesText(const QString &key)
{
    return L10n::app(key, QStringLiteral("EditMediaPanes"));
}

// Checked before a title click asks for the object's edit pane: a group header may still refer to
// an object that is null, deleted or without a context.
bool isLive(const BaseObject *object)
{
    return object && !object->isDeleted() && object->managedObjectContext();
}

// The one list behind the default values, the configuration loop and the media types view. A
// switch added here gets a default of true and is read from the preferences in all three places.
const QList<MediaContainerListController::Switch> &gallerySwitches()
{
    using L = MediaContainerListController;
    static const QList<L::Switch> switches = {L::EvaluatePersons,     L::EvaluateFamilies, L::EvaluatePersonEvents,
                                              L::EvaluateFamilyEvents, L::EvaluatePersonFacts, L::EvaluateSources,
                                              L::EvaluatePlaces,      L::EvaluatePictures, L::EvaluateVideos,
                                              L::EvaluatePDFs,        L::EvaluateAudio,    L::EvaluateURLs};
    return switches;
}

// Fades through an opacity effect that is made on first use and then reused. The effect stays on
// the widget when the fade ends, so a caller that wants it gone removes it in done. The widget is
// the context of that connection, so done is not called once the widget has been destroyed.
void fade(QWidget *widget, double from, double to, int milliseconds, std::function<void()> done = {})
{
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(widget->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(widget);
        widget->setGraphicsEffect(effect);
    }
    effect->setOpacity(from);
    auto *animation = new QPropertyAnimation(effect, "opacity", widget);
    animation->setDuration(milliseconds);
    animation->setStartValue(from);
    animation->setEndValue(to);
    if (done)
        QObject::connect(animation, &QPropertyAnimation::finished, widget, std::move(done));
    // The animation deletes itself when it stops; as a child of the widget it also goes if the
    // widget is destroyed in the middle of a fade.
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace

// The list controller exists from construction on, while the views come later with
// manuallyCreateContentView. That is why methods below test the view pointers but use the
// controller directly.
MediaGalleryPane::MediaGalleryPane(const FunctionPaneDescriptionPtr &description)
    : BaseFunctionPaneController(description)
{
    ManagedObjectContext *context = description ? description->managedObjectContext() : nullptr;
    m_listController = std::make_unique<MediaContainerListController>(context ? context->coreDataPackageController()
                                                                              : nullptr);
    m_listController->setGroupingMode(MediaContainerListController::GroupByObjectWithEvents);
    m_listController->addDelegate(this);
}

// Virtual calls in a destructor do not reach a subclass, so the call names this class outright. If
// teardown has already run, it returns at once.
MediaGalleryPane::~MediaGalleryPane()
{
    MediaGalleryPane::teardown();
}

QString MediaGalleryPane::displayNameWithDescription(const FunctionPaneDescription &)
{
    return L10n::core(QStringLiteral("_FunctionTitle_MediaGalleryName"), QStringLiteral("CoreFunctionPaneNames"));
}

QImage MediaGalleryPane::displayIconWithDescription(const FunctionPaneDescription &)
{
    return TQDrawing_ImagesHelper::imageNamed(QStringLiteral("MediaGalleryMaskIcon"));
}

// A valid default is also what marks a key as one the gallery reacts to:
// preferenceValueForKeyHasBeenChanged ignores keys for which this returns an invalid value. A new
// preference needs its default here, or in the base class, before a change to it can reach the
// list.
QVariant MediaGalleryPane::paneClassDefaultValueForKey(const QString &key)
{
    if (key == QLatin1String("topLevelGroupsAreAlwaysFullWidth"))
        return false;
    for (MediaContainerListController::Switch which : gallerySwitches())
        if (key == MediaContainerListController::keyForSwitch(which))
            return true;
    if (key == QLatin1String("groupingMode"))
        return 1;
    if (key == QLatin1String("separateEventsFromGroups"))
        return false;
    if (key == QLatin1String("sortingMode") || key == QLatin1String("coloringMode"))
        return 0;
    // Matches the popup entry with the data 128, so a gallery without a stored height still finds
    // an entry to show.
    if (key == QLatin1String("nonGroupItemHeight"))
        return 128;
    if (key == QLatin1String("spacingFactor"))
        return 1.0;
    return BaseFunctionPaneController::paneClassDefaultValueForKey(key);
}

// Builds the views and nothing more. The list is neither configured nor started here; that waits
// for pathPaneContainerControllerDidFinishAddingPane.
bool MediaGalleryPane::manuallyCreateContentView()
{
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("mediaGalleryContentView"));
    m_content->resize(1000, 700);
    // No layout manages the content view, so the list and the overlay follow its size through this
    // filter. The size set above is only a starting point.
    m_content->installEventFilter(this);
    m_listView = new MediaContainerListView(m_listController.get(), m_content->rect(), m_content);
    m_listView->setObjectName(QStringLiteral("mediaContainerListView"));
    m_listView->setNonGroupItemHeight(128);
    m_listView->setSelectionStyle(0);
    m_listView->setDelegate(this);
    m_listView->setDrawsWhiteBackground(false);
    m_listView->setSupportsDraggingMedia(true);
    setContentView(m_content);
    // Remembered so that teardown unregisters only a pane that has registered.
    m_observing = true;
    NotificationCenter::defaultCenter().addObserver(this, CommonColorsHelper::UserInterfaceAppearanceDidChangeNotification,
                                                    [this](const Notification &) { appearanceChanged(); });
    // The notification reports later changes only, so the present appearance is applied once by
    // hand.
    appearanceChanged();
    return true;
}

// The list takes the whole content rectangle, also beneath the bars, and keeps its rows clear of
// them by edge insets. The overlay is placed between the bars instead. The event is only watched
// and still goes on to the base class.
bool MediaGalleryPane::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_content && event->type() == QEvent::Resize) {
        if (m_listView)
            m_listView->setGeometry(m_content->rect());
        layoutOverlayMediaView();
    }
    return BaseFunctionPaneController::eventFilter(watched, event);
}

void MediaGalleryPane::appearanceChanged()
{
    if (m_listView)
        m_listView->setUserInterfaceColorMode(CommonColorsHelper::userInterfaceAppearance() == CommonColorsHelper::Dark);
}

// Null until the media types button has been pressed for the first time, and null again after
// teardown.
MediaListMediaTypesView *MediaGalleryPane::selectMediaTypesWidgetView() const
{
    return m_mediaTypesView;
}

MediaListSortingAndGroupingView *MediaGalleryPane::selectSortingAndGroupingWidgetView() const
{
    return m_sortingView;
}

// --- Life ----------------------------------------------------------------------------------

void MediaGalleryPane::pathPaneContainerControllerDidFinishAddingPane()
{
    // The order of the steps below counts. The preferences reach the controller before it starts,
    // so the first list is already filtered and grouped as wanted, and the margins are applied
    // before the scrolling offset, which is measured against them.
    BaseFunctionPaneController::pathPaneContainerControllerDidFinishAddingPane();
    if (m_galleryTornDown)
        return;
    if (TovaneStats *stats = TovaneStats::sharedStats())
        stats->incrementCounterForStatsKey(className());
    if (m_listView && m_content)
        m_listView->setTintColor(tintColorIfAvailableOrDefaultColor(m_content));
    updateMediaListController();
    updateSortingPopupButton();
    m_listController->start();
    layoutMarginsChanged();
    // Back in the history the gallery stands where it was left; the first time its first row
    // starts below the navigation bar.
    if (m_listView) {
        const QVariant stored = functionPaneDescription()->attribute(ScrollingOffsetKey);
        // Without this flag the scroll callback would write the offset straight back into the
        // description, and a gallery that nobody has scrolled would count as one with a remembered
        // position.
        m_restoringScroll = true;
        // With nothing stored and a top margin of 50 the offset becomes -50, which leaves the
        // first row 50 below the upper edge.
        m_listView->setScrollingOffset(QPoint(0, stored.isValid() ? stored.toInt() : -topLayoutMargin()));
        m_restoringScroll = false;
    }
    // Has to come after start, since updateBadge does nothing while the controller is not started.
    updateBadge();
}

void MediaGalleryPane::paneWillBeRemoved()
{
    BaseFunctionPaneController::paneWillBeRemoved();
    // Not animated, so the overlay is torn down before the controller it works with is stopped.
    removeOverlay(false);
    m_listController->stop();
}

void MediaGalleryPane::didEndOrderInPaneAnimation()
{
    BaseFunctionPaneController::didEndOrderInPaneAnimation();
    if (m_listView)
        m_listView->updateTrackingAreas();
}

// The list, the overlay and the badge each take the margins in their own way, so a change has to
// be passed to all three. The overlay and the badge may be missing at this point.
void MediaGalleryPane::layoutMarginsChanged()
{
    BaseFunctionPaneController::layoutMarginsChanged();
    if (m_listView)
        m_listView->setEdgeInsets(QMargins(0, topLayoutMargin(), 0, bottomLayoutMargin()));
    layoutOverlayMediaView();
    if (m_badge)
        m_badge->updateInsets(topLayoutMargin(), bottomLayoutMargin(), 0, 0);
}

void MediaGalleryPane::teardown()
{
    if (m_galleryTornDown)
        return;
    // Set before anything is taken apart, so that a bar being filled or a preference changing
    // during the teardown finds the flag and returns early.
    m_galleryTornDown = true;
    if (m_observing)
        NotificationCenter::defaultCenter().removeObserver(this);
    if (m_content)
        m_content->removeEventFilter(this);
    removeOverlay(false);
    // The view goes before the controller, because it was built on a plain pointer to it.
    if (m_listView) {
        m_listView->teardown();
        delete m_listView.data();
    }
    if (m_listController) {
        // The pane stops listening first, so whatever stop and teardown report no longer reaches a
        // pane whose views are gone.
        m_listController->removeDelegate(this);
        m_listController->stop();
        m_listController->teardown();
    }
    // Only the buttons of a mode that has been shown exist, hence the null check. They are torn
    // down but not deleted, as they belong to the bar.
    for (ButtonBarButton *button :
         {m_selectMediaTypesButton.data(), m_selectSortingAndGroupingButton.data(), m_configureSlideshowButton.data(),
          m_startSlideshowButton.data(), m_cancelConfigureSlideshowButton.data(), m_selectAllButton.data(),
          m_deselectAllButton.data()})
        if (button)
            button->teardown();
    // The bar owns its views; the badge and the option views are the pane's.
    delete m_badge.data();
    delete m_mediaTypesView.data();
    delete m_sortingView.data();
    BaseFunctionPaneController::teardown();
}

// --- Configuration -------------------------------------------------------------------------

void MediaGalleryPane::updateMediaListController()
{
    MediaContainerListController *list = m_listController.get();
    // The setters up to endChangingConfiguration count as one change. These brackets nest:
    // preferenceValueForKeyHasBeenChanged puts its own pair around this method.
    list->beginChangingConfiguration();
    list->setTopLevelGroupsAreAlwaysFullWidth(preferenceValue(QStringLiteral("topLevelGroupsAreAlwaysFullWidth")).toBool());
    const double spacing = preferenceValue(QStringLiteral("spacingFactor")).toDouble();
    // With a spacing factor of 2, full-width groups get a scaling of 2 at both levels. Otherwise
    // the top level gets 6, while the inner groups stay at 0.25 whatever the factor is.
    if (list->topLevelGroupsAreAlwaysFullWidth()) {
        list->setCenterContentLevelGroupsIfFullWidth(false);
        if (m_listView) {
            m_listView->setTopLevelSpaceScaling(spacing);
            m_listView->setInnerGroupSpaceScaling(spacing);
        }
    } else {
        list->setCenterContentLevelGroupsIfFullWidth(true);
        if (m_listView) {
            m_listView->setTopLevelSpaceScaling(3 * spacing);
            m_listView->setInnerGroupSpaceScaling(0.25);
        }
    }
    for (MediaContainerListController::Switch which : gallerySwitches()) {
        // Relies on the order of the enum: each switch from EvaluatePictures on counts as a kind
        // of media, so a switch for something else must be declared before it. In slideshow mode
        // pictures are forced on and the other kinds of media off. The preferences themselves are
        // not touched and apply again when the mode ends.
        const bool media = which >= MediaContainerListController::EvaluatePictures;
        if (!media || !m_slideshowMode)
            list->setEvaluates(which, preferenceValue(MediaContainerListController::keyForSwitch(which)).toBool());
        else
            list->setEvaluates(which, which == MediaContainerListController::EvaluatePictures);
    }
    list->setSortingMode(preferenceValue(QStringLiteral("sortingMode")).toInt());
    const int grouping = preferenceValue(QStringLiteral("groupingMode")).toInt();
    // The preferences know grouping by object as one mode, and separateEventsFromGroups decides
    // which of the controller's two variants is used. Any other grouping is passed on as it is and
    // that preference has no effect, which is why its button is disabled then.
    const bool byObject = grouping == MediaContainerListController::GroupByObject;
    if (m_sortingView)
        m_sortingView->separateGroupsForEventsButton()->setEnabled(byObject);
    list->setGroupingMode(byObject ? (preferenceValue(QStringLiteral("separateEventsFromGroups")).toBool()
                                          ? MediaContainerListController::GroupByObject
                                          : MediaContainerListController::GroupByObjectWithEvents)
                                   : grouping);
    // Set again: a sorting the previous grouping did not offer is taken now.
    list->setSortingMode(preferenceValue(QStringLiteral("sortingMode")).toInt());
    list->setColoringMode(preferenceValue(QStringLiteral("coloringMode")).toInt());
    if (m_listView)
        m_listView->setNonGroupItemHeight(preferenceValue(QStringLiteral("nonGroupItemHeight")).toInt());
    list->endChangingConfiguration();
}

void MediaGalleryPane::preferenceValueForKeyHasBeenChanged(const QString &key)
{
    BaseFunctionPaneController::preferenceValueForKeyHasBeenChanged(key);
    // Keys without a default are not the gallery's, and for them a rebuild of the configuration
    // would be wasted.
    if (m_galleryTornDown || !paneClassDefaultValueForKey(key).isValid())
        return;
    // This outer bracket keeps the change open until the sorting has been written back below, so
    // the list is not brought up to date between the two steps.
    m_listController->beginChangingConfiguration();
    updateMediaListController();
    if (key == QLatin1String("groupingMode")) {
        // The controller may have settled on another sorting than the stored one, because not
        // every grouping offers every sorting. Storing its choice keeps the preference, the popup
        // and the list in agreement.
        setPreferenceValue(QStringLiteral("sortingMode"), m_listController->sortingMode());
        updateSortingPopupButton();
    }
    m_listController->endChangingConfiguration();
    if (key == QLatin1String("nonGroupItemHeight"))
        updateSizePopupButton();
    // The option views are refreshed last, when the sorting preference has its final value.
    if (m_sortingView)
        m_sortingView->refresh();
    if (m_mediaTypesView)
        m_mediaTypesView->refresh();
}

// Both modes come from the controller and not from the preferences, as the two can differ: a
// stored GroupByObject runs as GroupByObjectWithEvents when events are not separated.
void MediaGalleryPane::updateSortingPopupButton()
{
    if (m_sortingView)
        m_sortingView->updateSortingPopupButton(m_listController->groupingMode(), m_listController->sortingMode());
}

void MediaGalleryPane::updateSizePopupButton()
{
    if (!m_sizePopupButton)
        return;
    // Setting the index in code must not be reported as a change; the popup only mirrors the
    // preference here.
    const QSignalBlocker blocker(m_sizePopupButton);
    // A stored height that is not among the entries, such as 150, makes findData return -1, and
    // the box then shows no entry.
    m_sizePopupButton->setCurrentIndex(
        m_sizePopupButton->findData(preferenceValue(QStringLiteral("nonGroupItemHeight")).toInt()));
}

// Writes the preference only; the list takes the height from there in updateMediaListController.
// An index of -1 carries no height and is ignored.
void MediaGalleryPane::sizePopupDidChange()
{
    if (m_sizePopupButton && m_sizePopupButton->currentIndex() >= 0)
        setPreferenceValue(QStringLiteral("nonGroupItemHeight"), m_sizePopupButton->currentData().toInt());
}

// --- Bottom bar ----------------------------------------------------------------------------

void MediaGalleryPane::populateBottomButtonBar(ButtonBar *bar)
{
    BaseFunctionPaneController::populateBottomButtonBar(bar);
    if (!bar || m_galleryTornDown)
        return;
    // The actions hold a guarded pointer because the buttons belong to the bar and not to the
    // pane. Pressing one after the pane has gone does nothing.
    QPointer<MediaGalleryPane> self(this);
    // Makes a button on first need and keeps it in its field, so a switch between the modes puts
    // the same button back into the bar. When the field is already filled, the image, label and
    // action passed in are not used. A button deleted in the meantime leaves the field null and is
    // made anew.
    const auto make = [&](QPointer<ButtonBarButton> &field, const char *image, const QString &label,
                          std::function<void(MediaGalleryPane *, QWidget *)> action) {
        if (!field)
            field = PaneBarButtons::makeButton(QString::fromLatin1(image), label, QString(),
                                               [self, action](QWidget *sender) {
                                                   if (self)
                                                       action(self, sender);
                                               },
                                               ButtonBarButton::EdgeInsets());
        return field.data();
    };
    if (!m_slideshowMode) {
        bar->addView(make(m_selectMediaTypesButton, "MediaTypesButton", panesText(QStringLiteral("_SelectMediaTypesButton")),
                          [](MediaGalleryPane *pane, QWidget *sender) { pane->selectMediaTypes(sender); }),
                     true, ButtonBar::Right);
        bar->addView(make(m_selectSortingAndGroupingButton, "StyleButton",
                          panesText(QStringLiteral("_SelectSortingAndGroupingButton")),
                          [](MediaGalleryPane *pane, QWidget *sender) { pane->selectSortingAndGrouping(sender); }),
                     true, ButtonBar::Right);
        bar->addSpacerWithWidth(6, ButtonBar::Left);
        if (!m_sizePopupButton) {
            m_sizePopupButton = new QComboBox;
            m_sizePopupButton->setObjectName(QStringLiteral("sizePopupButton"));
            m_sizePopupButton->setFixedSize(150, 32);
            // The number beside each label is the height that gets stored. Entries are looked up
            // by that number, so their order and wording can change without affecting stored
            // preferences.
            m_sizePopupButton->addItem(text(QStringLiteral("_MediaGalleryPane_SizeMenu_Huge")), 256);
            m_sizePopupButton->addItem(text(QStringLiteral("_MediaGalleryPane_SizeMenu_Large")), 196);
            m_sizePopupButton->addItem(text(QStringLiteral("_MediaGalleryPane_SizeMenu_Medium")), 128);
            m_sizePopupButton->addItem(text(QStringLiteral("_MediaGalleryPane_SizeMenu_Small")), 96);
            // QComboBox emits activated for a choice by the user and not for setCurrentIndex, so
            // updateSizePopupButton does not lead back into the preference.
            connect(m_sizePopupButton, &QComboBox::activated, this, [self] {
                if (self)
                    self->sizePopupDidChange();
            });
        }
        // Done on each filling and not just at creation, since the height may have changed while
        // the other mode's buttons were in the bar.
        updateSizePopupButton();
        bar->addView(m_sizePopupButton, false, ButtonBar::Left);
        bar->addView(make(m_configureSlideshowButton, "StartSlideshowButton",
                          text(QStringLiteral("_MediaGalleryPane_ConfigureSlideshowButton")),
                          [](MediaGalleryPane *pane, QWidget *) { pane->startConfiguringSlideshow(); }),
                     true, ButtonBar::Center);
    } else {
        bar->addView(make(m_startSlideshowButton, "StartSlideshowButton",
                          text(QStringLiteral("_MediaGalleryPane_StartSlideshowButton")),
                          [](MediaGalleryPane *pane, QWidget *) { pane->startSlideshow(); }),
                     true, ButtonBar::Center);
        bar->addView(make(m_cancelConfigureSlideshowButton, "CancelButton",
                          text(QStringLiteral("_MediaGalleryPane_CancelConfigureSlideshowButton")),
                          [](MediaGalleryPane *pane, QWidget *) { pane->cancelConfiguringSlideshow(); }),
                     true, ButtonBar::Center);
        bar->addView(make(m_selectAllButton, "SelectAllButton", text(QStringLiteral("_MediaGalleryPane_SelectAllButton")),
                          [](MediaGalleryPane *pane, QWidget *) { pane->selectAll(); }),
                     true, ButtonBar::Right);
        bar->addView(make(m_deselectAllButton, "DeselectAllButton",
                          text(QStringLiteral("_MediaGalleryPane_UnselectAllButton")),
                          [](MediaGalleryPane *pane, QWidget *) { pane->deselectAll(); }),
                     true, ButtonBar::Right);
        bar->addSpacerWithWidth(6, ButtonBar::Left);
        if (!m_hintLabel) {
            m_hintLabel = new QLabel(text(QStringLiteral("_MediaGalleryPane_ConfigureSlideshowHintLabel")));
            m_hintLabel->setObjectName(QStringLiteral("selectMediaHintLabel"));
            QFont small = m_hintLabel->font();
            small.setPointSizeF(small.pointSizeF() * 0.85);
            m_hintLabel->setFont(small);
            m_hintLabel->setForegroundRole(QPalette::PlaceholderText);
            m_hintLabel->setTextInteractionFlags(Qt::NoTextInteraction);
            // Has to follow setFont, or the text would be measured in the larger font. No flag for
            // word wrap is given, so the text breaks only at its own line breaks, and the label is
            // fixed one pixel wider and higher than measured.
            const QSize fits = m_hintLabel->fontMetrics().boundingRect(QRect(0, 0, 1000, 100), 0, m_hintLabel->text()).size();
            m_hintLabel->setFixedSize(fits + QSize(1, 1));
        }
        bar->addView(m_hintLabel, false, ButtonBar::Left);
    }
    // Buttons that have just been made, or that return from the other mode, do not reflect the
    // current selection yet.
    updateBottomBarButtonStates();
}

void MediaGalleryPane::updateBottomBarButtonStates()
{
    // Compares numbers and not members. With 3 of 10 items selected all three buttons are enabled,
    // with 10 of 10 selecting all is disabled, and an empty list, 0 of 0, disables all three.
    const qsizetype selected = m_listController->selectedItems().size();
    if (m_deselectAllButton)
        m_deselectAllButton->setEnabled(selected > 0);
    if (m_selectAllButton)
        m_selectAllButton->setEnabled(selected != m_listController->allItems().size());
    if (m_startSlideshowButton)
        m_startSlideshowButton->setEnabled(selected > 0);
}

void MediaGalleryPane::showOptionsWidget(QWidget *sender, QWidget *content)
{
    if (!sender)
        return;
    // The pane reuses its option views, so a floating widget that may still hold one is closed
    // before the view is attached again.
    BaseFloatingWidget::closeCurrentWidgetsInWindow(sender->window());
    // The widget keeps itself alive while open and is released when it closes.
    auto widget = std::make_shared<ExternalViewWidget>(content, this);
    widget->showAttachedToView(sender, QSize(), BaseFloatingWidget::Edge::Bottom);
}

void MediaGalleryPane::selectMediaTypes(QWidget *sender)
{
    // Made on the first press and kept until teardown; each later press refreshes and shows the
    // same view.
    if (!m_mediaTypesView) {
        m_mediaTypesView = new MediaListMediaTypesView(this, gallerySwitches());
        m_mediaTypesView->hide();
    }
    m_mediaTypesView->refresh();
    showOptionsWidget(sender, m_mediaTypesView);
}

void MediaGalleryPane::selectSortingAndGrouping(QWidget *sender)
{
    if (!m_sortingView) {
        m_sortingView = new MediaListSortingAndGroupingView(
            this, MediaListSortingAndGroupingView::ColoringChoice | MediaListSortingAndGroupingView::SpacingChoice);
        m_sortingView->hide();
        // Earlier calls passed over the view because it did not exist, so its sorting popup is
        // filled here once.
        updateSortingPopupButton();
    }
    m_sortingView->refresh();
    // updateMediaListController sets the same state, but it could not do so for a view that has
    // only now been made.
    m_sortingView->separateGroupsForEventsButton()->setEnabled(
        preferenceValue(QStringLiteral("groupingMode")).toInt() == MediaContainerListController::GroupByObject);
    showOptionsWidget(sender, m_sortingView);
}

// --- Slideshow -----------------------------------------------------------------------------

void MediaGalleryPane::setIsInSlideshowConfigurationMode(bool mode)
{
    // Setting the present mode again must not clear the picks, which the steps below would do.
    if (mode == m_slideshowMode)
        return;
    // Changed before the rest, because the selection callback, the configuration and the filling
    // of the bar all read it.
    m_slideshowMode = mode;
    // A selection does not carry over, as it means different things in the two modes. If picks
    // were kept on cancelling, the first of them would open in the overlay.
    m_listController->setSelectedItems(MediaContainerListItems{});
    if (m_listView)
        m_listView->setSelectionStyle(mode ? 2 : 0);
    updateMediaListController();
    startBottomButtonBarPopulate();
}

void MediaGalleryPane::startConfiguringSlideshow()
{
    setIsInSlideshowConfigurationMode(true);
}

void MediaGalleryPane::cancelConfiguringSlideshow()
{
    setIsInSlideshowConfigurationMode(false);
}

void MediaGalleryPane::selectAll()
{
    // The same list that updateBottomBarButtonStates counts against, so the button for selecting
    // all is disabled afterwards.
    m_listController->setSelectedItems(m_listController->allItems());
}

void MediaGalleryPane::deselectAll()
{
    m_listController->setSelectedItems(MediaContainerListItems{});
}

// Collects the media behind the picks in the order of the selection and hands them to the
// configuration sheet. The picking mode and the picks stay as they are, so the choice is still
// there when the sheet closes.
void MediaGalleryPane::startSlideshow()
{
    if (m_listController->selectedItems().isEmpty())
        return;
    ObjectList media;
    for (MediaContainerListControllerBaseItem *item : m_listController->selectedItems()) {
        // Has to come before the cast below, which holds only for items that are not groups. Group
        // items can be in the selection through selectAll.
        if (item->isGroupItem())
            continue;
        auto *mediaItem = static_cast<MediaContainerListControllerMediaRelationItem *>(item);
        // Items without a relation or without a medium are left out, so the sheet may get fewer
        // objects than there are picks.
        if (MediaRelation *relation = mediaItem->mediaRelation())
            if (BaseObject *medium = relation->baseMedia())
                media.push_back(medium);
    }
    if (!managedObjectContext())
        return;
    // The sheet keeps itself while it is open.
    auto sheet = std::make_shared<SlideshowConfigurationSheet>(managedObjectContext());
    sheet->setAvailableObjects(media);
    sheet->openAsSheetModalForWindow(m_content ? m_content->window() : nullptr, [](qint64) {});
}

// --- Selection and overlay -----------------------------------------------------------------

void MediaGalleryPane::mediaContainerListControllerDidChangeSelectedItemsTo(MediaContainerListController *,
                                                                            const MediaContainerListItems &,
                                                                            const MediaContainerListItems &)
{
    // The methods for clicks, keys and buttons change just the selection; the overlay and the bar
    // follow from here.
    updateOverlayMediaView();
    updateBottomBarButtonStates();
}

// Shows the first selected item that is not a group and has a medium. In slideshow mode nothing is
// looked for, so shown stays null and an overlay that is still up is removed.
void MediaGalleryPane::updateOverlayMediaView()
{
    MediaContainerListControllerBaseItem *shown = nullptr;
    if (!m_slideshowMode)
        for (MediaContainerListControllerBaseItem *item : m_listController->selectedItems()) {
            if (item->isGroupItem())
                continue;
            MediaRelation *relation = static_cast<MediaContainerListControllerMediaRelationItem *>(item)->mediaRelation();
            if (relation && relation->baseMedia()) {
                shown = item;
                break;
            }
        }
    if (!shown) {
        removeOverlay(true);
        return;
    }
    // An overlay that is already up is kept and only given the next item, so stepping through the
    // media with the arrow keys does not fade again.
    if (!m_overlay && m_content) {
        m_overlay = new MediaGalleryPaneOverlayMediaView(m_content->rect(), m_listController.get(), this, m_content);
        layoutOverlayMediaView();
        m_overlay->show();
        m_overlay->raise();
        QPointer<MediaGalleryPaneOverlayMediaView> overlay = m_overlay;
        // Faded in, it draws without the effect (which would render the media view off screen).
        fade(m_overlay, 0.0, 1.0, OverlayFadeMilliseconds, [overlay] {
            if (overlay && overlay->graphicsEffect())
                overlay->setGraphicsEffect(nullptr);
        });
    }
    if (m_overlay)
        m_overlay->setItemToDisplay(shown);
}

void MediaGalleryPane::removeOverlay(bool animated)
{
    if (!m_overlay)
        return;
    // The pane forgets the overlay at once; it goes when it has faded out.
    QPointer<MediaGalleryPaneOverlayMediaView> overlay = m_overlay;
    // With the field cleared before the fade, a medium selected in the meantime gets an overlay of
    // its own, and a second call for the same overlay returns at the top.
    m_overlay = nullptr;
    overlay->setItemToDisplay(nullptr);
    // While it fades, clicks go through to the list beneath.
    overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The guarded pointer covers an overlay that is destroyed together with the content view
    // before its fade ends.
    auto finish = [overlay] {
        if (!overlay)
            return;
        overlay->teardown();
        overlay->deleteLater();
    };
    // Without animation the overlay's teardown is finished on return, which paneWillBeRemoved and
    // teardown count on before they stop the controller. Only the deletion is left to the event
    // loop.
    if (animated)
        fade(overlay, 1.0, 0.0, OverlayFadeMilliseconds, finish);
    else
        finish();
}

void MediaGalleryPane::layoutOverlayMediaView()
{
    if (!m_overlay || !m_content)
        return;
    const QRect bounds = m_content->rect();
    // In a content view 700 high, with margins of 50 and 40, the overlay starts at 50 and is 610
    // high.
    m_overlay->setGeometry(bounds.adjusted(0, topLayoutMargin(), 0, -bottomLayoutMargin()));
}

void MediaGalleryPane::mediaContainerListControllerDidUpdate(MediaContainerListController *,
                                                             const MediaContainerListItems &,
                                                             const MediaContainerListItems &,
                                                             const MediaContainerListItems &,
                                                             const MediaContainerListItems &)
{
    // An update can change the number of items while the selection stays the same, and both the
    // badge and the button for selecting all depend on that number.
    updateBadge();
    if (m_overlay)
        m_overlay->updateButtons();
    updateBottomBarButtonStates();
}

void MediaGalleryPane::updateBadge()
{
    // A list that has not been started is empty without saying anything about the media, so no
    // badge may be drawn from it.
    if (!m_content || !m_listController->isStarted())
        return;
    const bool empty = m_listController->topLevelItems().isEmpty();
    // The list and the badge take turns: exactly when one appears the other goes. If the state
    // already fits, neither branch runs, so repeated updates do not rebuild the badge.
    if (!empty && m_badge) {
        if (m_listView)
            m_listView->show();
        // Deleting it also empties the guarded pointer, and the next empty list can then make a
        // new badge.
        delete m_badge.data();
        return;
    }
    if (empty && !m_badge) {
        if (m_listView)
            m_listView->hide();
        ManagedObjectContext *context = managedObjectContext();
        // Separates a tree without any media from one whose media are merely filtered out; without
        // a context the first message is used.
        const bool anyMedia = context && context->mediaCountInContext() > 0;
        m_badge = ErrorBadgeLayer::showErrorBadgeWithString(
            text(anyMedia ? QStringLiteral("_MediaGalleryPane_MediaFilteredError")
                          : QStringLiteral("_MediaGalleryPane_NoMediaPresentInTreeError")),
            m_content, topLayoutMargin(), bottomLayoutMargin(), 0, 0);
        if (m_badge)
            m_badge->setObjectName(QStringLiteral("errorBadgeLayer"));
    }
}

// --- Scrolling, clicks and keys ------------------------------------------------------------

void MediaGalleryPane::mediaContainerListViewDidScroll(MediaContainerListView *view)
{
    // Skips the offset the pane sets itself and any scrolling before the controller has started,
    // as neither is a position the user chose. The offset is kept in the description, where the
    // next showing looks for it.
    if (m_restoringScroll || !view || !m_listController->isStarted())
        return;
    functionPaneDescription()->setAttribute(ScrollingOffsetKey, view->scrollingOffset().y());
}

bool MediaGalleryPane::mouseDownOnMediaContainerListViewItemView(MediaContainerListViewItemView *itemView,
                                                                 QMouseEvent *event, MediaContainerListView *view)
{
    if (itemView && itemView->isGroupItemView()) {
        auto *groupView = static_cast<MediaContainerListViewGroupItemView *>(itemView);
        MediaContainerListControllerGroupItem *group = groupView->groupItem();
        if (m_slideshowMode) {
            // A header picks all the pictures of its group, or, when they are all picked, none.
            const QSet<MediaContainerListControllerBaseItem *> members = group->recursivelyCollectAllSubItems();
            MediaContainerListItems selection = m_listController->selectedItems();
            const QSet<MediaContainerListControllerBaseItem *> selected(selection.cbegin(), selection.cend());
            // Example with a group of A, B and C: if only A is picked, a press adds B and C; the
            // next press takes out all three. Picks from other groups stay in both cases. A group
            // without members counts as fully picked, and nothing changes.
            if (selected.contains(members)) {
                selection.removeIf([&members](MediaContainerListControllerBaseItem *item) { return members.contains(item); });
            } else {
                for (MediaContainerListControllerBaseItem *item : members)
                    if (!selected.contains(item))
                        selection.append(item);
            }
            m_listController->setSelectedItems(selection);
            return true;
        }
        BaseObject *object = group->groupObject();
        // Turns the position of the press into the coordinates of the title rectangle. A press at
        // 100 with an offset of 300 and a top inset of 50 gives 450. At the starting offset of -50
        // the inset and the offset cancel out.
        const QPoint content = event->position().toPoint() + QPoint(0, view ? view->scrollingOffset().y() + view->edgeInsets().top() : 0);
        // The object is checked before it is used to ask for a description, and the description is
        // asked for only to learn whether there is an edit pane to present.
        if (isLive(object) && groupView->rectOfTitle().contains(content) && objectEditFunctionPaneDescription(object)) {
            presentObjectEditPane(this, object, false);
            return true;
        }
    }
    // Outside the picking mode a medium opens when the button goes up.
    return !m_slideshowMode;
}

bool MediaGalleryPane::mouseUpOnMediaContainerListViewItemView(MediaContainerListViewItemView *itemView, QMouseEvent *,
                                                               MediaContainerListView *)
{
    // Picks are made when the button goes down, so its release must not replace them with the
    // single item below it.
    if (m_slideshowMode)
        return false;
    // Replaces the whole selection with this one item, and the selection callback then opens it in
    // the overlay.
    if (itemView && !itemView->isGroupItemView())
        m_listController->setSelectedItems(MediaContainerListItems{itemView->item()});
    return true;
}

bool MediaGalleryPane::unhandledEventReceivedInWindows(QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    switch (static_cast<QKeyEvent *>(event)->key()) {
    case Qt::Key_Escape:
        // Escape closes an open medium. With nothing selected the key is left to others, and while
        // picking it is not taken either, so it cannot discard the picks.
        if (m_slideshowMode || m_listController->selectedItems().isEmpty())
            return false;
        m_listController->setSelectedItems(MediaContainerListItems{});
        return true;
    case Qt::Key_Left:
    case Qt::Key_Up:
        // While picking, the arrows would replace the picks with one medium.
        return !m_slideshowMode && m_listController->selectPreviousItem();
    case Qt::Key_Right:
    case Qt::Key_Down:
        // The controller is not even asked while picking. Otherwise its answer is returned, so a
        // key that moved nothing counts as unhandled.
        return !m_slideshowMode && m_listController->selectNextItem();
    default:
        return false;
    }
}

ALR_REGISTER_FUNCTION_PANE(MediaGalleryPane)
