// The controls around the interactive tree: the bottom bar (zoom, size to fit, the widget
// popovers, the viewer chooser, the options and the further-actions menu) and the navigation
// bar's way back from the associates view.

#include "InteractiveTreePane.h"

#include "configuration/ConfigurationView.h"
#include "controls/ButtonBar.h"
#include "controls/ButtonBarButton.h"
#include "controls/ButtonBarImage.h"
#include "controls/NSBeginEndSlider.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Family.h"
#include "core/model/Person.h"
#include "core/trees/InteractiveTreeViewBaseBuilder.h"
#include "core/trees/InteractiveTreeViewBaseInfo.h"
#include "core/trees/InteractiveTreeViewConfiguration.h"
#include "corewidgets/InteractiveTreeView.h"
#include "corewidgets/InteractiveTreeViewBaseViewer.h"
#include "corewidgets/InteractiveTreeView3DViewer.h"
#include "corewidgets/InteractiveTreeViewFlatViewer.h"
#include "editor/widgets/MiniTimelineWidget.h"
#include "entry/MapKitWidget.h"
#include "core/panes/ObjectEditFunctionPaneDescription.h"
#include "panes/BaseFloatingWidget.h"
#include "panes/ExternalViewWidget.h"
#include "panes/PaneBarButtons.h"
#include "panes/PathPaneContainerController.h"

#include "platform/L10n.h"
#include "platform/NotificationCenter.h"
#include "platform/TQDrawing_ImagesHelper.h"
#include "platform/CommonColorsHelper.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QSlider>
#include <QToolButton>

namespace {
// Looks a label up in this pane's own string table. The key goes through Latin-1, so it has to
// stay within that character set.
QString paneText(const char *key)
{
    return L10n::app(QString::fromLatin1(key), QStringLiteral("InteractiveTreePaneStrings"));
}

// Looks a label up in the Edit table, which supplies the labels of the three widget buttons and of
// the start-person menu item.
QString editText(const char *key)
{
    return L10n::app(QString::fromLatin1(key), QStringLiteral("Edit"));
}

// The zoom range of a viewer kind (the flat viewer's for any other).
struct ZoomRange
{
    // The member defaults are the flat viewer's limits, so an empty initialiser already gives a
    // complete, usable range.
    float minimum = InteractiveTreeViewFlatViewer::minimumZoom();
    float maximum = InteractiveTreeViewFlatViewer::maximumZoom();
};

// A null viewer fails the cast as well and gets the flat range, so the slider has valid limits
// even before a viewer exists.
ZoomRange zoomRangeOfViewer(const InteractiveTreeViewBaseViewer *viewer)
{
    if (qobject_cast<const InteractiveTreeView3DViewer *>(viewer))
        return {InteractiveTreeView3DViewer::minimumZoom(), InteractiveTreeView3DViewer::maximumZoom()};
    return {};
}

// Gives null for a value without an object, for a deleted object and for another entity such as a
// family. The entity check has to come before the static cast, because the cast itself verifies
// nothing.
Person *personOf(const QVariant &value)
{
    BaseObject *object = interactiveTreeObjectFromSelectionValue(value);
    return object && !object->isDeleted() && object->isKindOfEntity(QStringLiteral("Person"))
               ? static_cast<Person *>(object)
               : nullptr;
}
// A click on the small or large zoom icon beside the slider moves the slider a tenth of its
// range toward it, as a person expects from the icons at its ends.
class ZoomIconClicks : public QObject
{
public:
    // The icon becomes the QObject parent, so the filter is destroyed together with it and the
    // caller need not keep the pointer. Direction is -1 or +1 and gives the sign of the step.
    ZoomIconClicks(QWidget *icon, QSlider *slider, int direction)
        : QObject(icon)
        , m_slider(slider)
        , m_direction(direction)
    {
        icon->installEventFilter(this);
    }

protected:
    // Returning true consumes the release; every other event goes on to the icon unchanged.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The slider is not owned here and may be gone before the icon, in which case the guarded
        // pointer is null and clicks do nothing.
        if (event->type() != QEvent::MouseButtonRelease || !m_slider)
            return false;
        const auto *mouse = static_cast<QMouseEvent *>(event);
        auto *icon = static_cast<QWidget *>(watched);
        // A press that starts on the icon but is released outside it does not count, just as with
        // an ordinary button.
        if (mouse->button() != Qt::LeftButton || !icon->rect().contains(mouse->position().toPoint()))
            return false;
        // Integer division: a span of 175 slider units gives a step of 17, while a span of 9 would
        // give 0 and is raised to 1 so that a click still moves the slider.
        const int step = std::max(1, (m_slider->maximum() - m_slider->minimum()) / 10);
        // QSlider clamps the result to its range, so clicks at either end are harmless. The change
        // emits valueChanged, which sends it down the same path to the viewer as dragging the
        // handle.
        m_slider->setValue(m_slider->value() + m_direction * step);
        return true;
    }

private:
    QPointer<QSlider> m_slider;
    int m_direction;
};

} // namespace

// --- Filling the bar -----------------------------------------------------------------------

void InteractiveTreePane::populateBottomButtonBar(ButtonBar *bar)
{
    // The base class gets its turn even when the bar is null or the pane is torn down; the check
    // below covers just what this class adds.
    BaseFunctionPaneController::populateBottomButtonBar(bar);
    if (!bar || m_paneTornDown)
        return;
    // The callbacks below hold this guarded pointer rather than a plain one, so a click that
    // arrives after the pane is destroyed is ignored.
    QPointer<InteractiveTreePane> self(this);
    using Handler = std::function<void(InteractiveTreePane *, QWidget *)>;
    // The handler type takes the pane and the clicked widget. That lets it hold a lambda as well
    // as a pointer to a member function such as openMapWidget, which is then called on the pane
    // with the widget as its sender.
    const auto make = [self](const QString &image, const QString &label, Handler handler) {
        return PaneBarButtons::makeButton(image, label, QString(),
                                          [self, handler](QWidget *sender) {
                                              if (self)
                                                  handler(self.data(), sender);
                                          },
                                          ButtonBarButton::EdgeInsets());
    };
    // Creates a new image view at each call. The two zoom icons and their click filters are
    // therefore made anew whenever the bar is filled, unlike the slider and the buttons, which are
    // kept in members.
    const auto zoomImage = [](const char *name) {
        return new ButtonBarImage(TQDrawing_ImagesHelper::imageNamed(QString::fromLatin1(name), true, QSize(14, 14)));
    };

    ButtonBarImage *smaller = zoomImage("ZoomSmallerIcon");
    bar->addView(smaller, true, ButtonBar::Left);
    // The slider and its holder are built once and added again on later fills, so the connection
    // below is also made just once.
    if (!m_zoomSlider) {
        m_zoomSliderHolder = new QWidget;
        m_zoomSliderHolder->setFixedSize(110, 32);
        m_zoomSlider = new NSBeginEndSlider(m_zoomSliderHolder);
        m_zoomSlider->setOrientation(Qt::Horizontal);
        m_zoomSlider->setGeometry(0, 6, 110, 20);
        // With tracking on, valueChanged fires while the handle is being dragged, so the tree
        // zooms along instead of jumping on release.
        m_zoomSlider->setTracking(true);
        // The flag separates changes by the user from changes the pane makes itself. Code that
        // sets the slider's range or value without wanting to zoom the viewer must raise it first.
        connect(m_zoomSlider, &QSlider::valueChanged, this, [self] {
            if (self && !self->m_updatingZoomSlider)
                self->zoomSliderChanged();
        });
    }
    bar->addView(m_zoomSliderHolder, false, ButtonBar::Left);
    ButtonBarImage *larger = zoomImage("ZoomLargerIcon");
    bar->addView(larger, true, ButtonBar::Left);
    new ZoomIconClicks(smaller, m_zoomSlider, -1);
    new ZoomIconClicks(larger, m_zoomSlider, +1);
    // The range has to be set before the value below, because QSlider clamps a value to the range
    // it has at that moment.
    updateZoomSliderMinMaxValues();
    {
        // The starting position is the zoom stored for this viewer kind if it is above zero,
        // otherwise the viewer's present zoom. With neither, zoom stays 0 and the slider is left
        // where it is.
        const QVariant stored = preferenceValue(zoomPreferenceKeyForCurrentViewer());
        InteractiveTreeView *view = interactiveTreeView();
        const float zoom = stored.isValid() && stored.toDouble() > 0 ? float(stored.toDouble())
                           : view && view->viewer()                 ? view->viewer()->zoom()
                                                                    : 0.0f;
        if (zoom > 0) {
            // This only positions the handle. Without the flag the value would go straight back to
            // the viewer as if the user had chosen it.
            m_updatingZoomSlider = true;
            m_zoomSlider->setValue(qRound(zoom * ZoomSliderScale));
            m_updatingZoomSlider = false;
        }
    }

    // This button and those below are created on the first fill and reused afterwards, so a refill
    // adds the same objects and keeps their state.
    if (!m_sizeToFitButton)
        m_sizeToFitButton = make(QStringLiteral("SizeToFitButton"), paneText("_InteractiveTreePane_SizeToFitButton"),
                                 [](InteractiveTreePane *pane, QWidget *) { pane->sizeToFit(); });
    bar->addView(m_sizeToFitButton, true, ButtonBar::Left);

    if (!m_showPlausibilityWidgetButton)
        m_showPlausibilityWidgetButton =
            make(QStringLiteral("OpenPlausibilityWidgetButton"),
                 editText("_BaseEditFunctionPaneController_PlausibilityButton"),
                 &InteractiveTreePane::openPlausibilityWidget);
    if (!m_showMapWidgetButton)
        m_showMapWidgetButton = make(QStringLiteral("OpenMapWidget"),
                                     editText("_BaseEditFunctionPaneController_MapButton"),
                                     &InteractiveTreePane::openMapWidget);
    if (!m_showMiniTimelineWidgetButton)
        m_showMiniTimelineWidgetButton = make(QStringLiteral("OpenMiniTimelineButton"),
                                              editText("_BaseEditFunctionPaneController_MiniTimelineButton"),
                                              &InteractiveTreePane::openMiniTimelineWidget);
    bar->addView(m_showPlausibilityWidgetButton, true, ButtonBar::Center);
    bar->addView(m_showMapWidgetButton, true, ButtonBar::Center);
    bar->addView(m_showMiniTimelineWidgetButton, true, ButtonBar::Center);

    // The viewer chooser needs the options view as its popover content; without that view the
    // button is not offered.
    if (m_viewerClassOptionsView) {
        if (!m_viewerClassOptionsButton)
            m_viewerClassOptionsButton = make(QStringLiteral("InteractiveTreeViewerTypeButton"),
                                              paneText("_InteractiveTreePane_ViewerClassOptionsButton"),
                                              &InteractiveTreePane::openViewerClassOptionsWidget);
        bar->addView(m_viewerClassOptionsButton, true, ButtonBar::Right);
    }
    InteractiveTreeView *view = interactiveTreeView();
    // The builder's configuration decides whether the options button appears, although the popover
    // it opens also shows the viewer's configuration when there is one.
    if (view && view->builder() && view->builder()->configuration()) {
        if (!m_configurationButton)
            m_configurationButton = make(QStringLiteral("OptionsIcon"),
                                         paneText("_InteractiveTreePane_ConfigurationButton"),
                                         &InteractiveTreePane::openConfigurationWidget);
        bar->addView(m_configurationButton, true, ButtonBar::Right);
    }

    if (!m_furtherActionsButton) {
        m_furtherActionsButton = new ButtonBarPopUpButton(
            TQDrawing_ImagesHelper::imageNamed(QStringLiteral("FurtherActionsButton"), true),
            paneText("_InteractiveTreePane_FurtherActionsButton"), QString(), {});
        m_furtherActionsButton->setImageInset(0);
        m_furtherActionsButton->setHighlightsOnHover(true);
        // The pane supplies the menu as the button's delegate, through
        // menuForButtonBarPopUpButton. The menu is thus built from the selection at the time it is
        // asked for. teardownBottomBar takes the delegate away again.
        m_furtherActionsButton->setDelegate(this);
    }
    bar->addView(m_furtherActionsButton, true, ButtonBar::Center);
    // Comes last because it enables and glows the buttons created above and skips those that do
    // not exist yet.
    updateBottomButtonStates();
}

void InteractiveTreePane::teardownBottomBar()
{
    // A button that outlives the teardown must not go on asking this pane for a menu.
    if (m_furtherActionsButton)
        m_furtherActionsButton->setDelegate(nullptr);
    if (m_configurationView) {
        // The view is first told to let go of its work and is then deleted from the event loop, so
        // code still running inside it can finish.
        m_configurationView->teardown();
        m_configurationView->deleteLater();
    }
    // Closing comes before the reset: once the pointer is dropped, the pane has no handle left
    // with which to close the popover.
    if (m_viewerClassOptionsWidget)
        m_viewerClassOptionsWidget->close();
    m_viewerClassOptionsWidget.reset();
    if (m_picker)
        m_picker->close();
    m_picker.reset();
    // Ends the appearance observation that openViewerClassOptionsWidget starts.
    NotificationCenter::defaultCenter().removeObserver(this);
}

// --- States --------------------------------------------------------------------------------

void InteractiveTreePane::updateBottomButtonStates()
{
    // An empty selection, a deleted object and any entity other than a person or family are
    // treated alike: the widget buttons and the change log button are disabled.
    BaseObject *object = interactiveTreeObjectFromSelectionValue(objectForChangeLog());
    const bool personOrFamily = object && !object->isDeleted()
                                && (object->isKindOfEntity(QStringLiteral("Person"))
                                    || object->isKindOfEntity(QStringLiteral("Family")));
    // The change log button has a second condition, so it can stay disabled for a person while the
    // widget buttons are enabled.
    if (ButtonBarButton *button = changeLogButtonForBottomBar())
        button->setEnabled(personOrFamily && canShowChangeLogWidget());
    for (ButtonBarButton *button : {m_showPlausibilityWidgetButton.data(), m_showMapWidgetButton.data(),
                                    m_showMiniTimelineWidgetButton.data()})
        if (button)
            button->setEnabled(personOrFamily);
    if (m_showPlausibilityWidgetButton) {
        // A family enables the button but never makes it glow. Testing personOrFamily first also
        // keeps a null object from being dereferenced.
        const bool person = personOrFamily && object->isKindOfEntity(QStringLiteral("Person"));
        // The results are looked up only when a person is selected, and for the same object list
        // that the popover receives, so the glow and the popover's content refer to the same
        // objects.
        m_showPlausibilityWidgetButton->setGlows(
            person && PlausibilityWidget::hasAnyPlausibilityResultsForObjects(
                          objectsForPlausibilityWidgetForPerson(static_cast<Person *>(object)),
                          managedObjectContext()));
    }
    InteractiveTreeView *view = interactiveTreeView();
    // Depends on the viewer, not on the selection; without a view or viewer there is nothing to
    // fit.
    if (m_sizeToFitButton)
        m_sizeToFitButton->setEnabled(view && view->viewer() && view->viewer()->canSizeToFitZoomForAllContent());
}

// --- Zoom ----------------------------------------------------------------------------------

QString InteractiveTreePane::zoomPreferenceKeyForCurrentViewer() const
{
    // Each of the two viewer kinds has its own key, so a zoom stored for one is not applied to the
    // other. No viewer, or another kind, falls back to the flat key, matching the fallback in
    // zoomRangeOfViewer.
    InteractiveTreeView *view = interactiveTreeView();
    if (view && qobject_cast<InteractiveTreeView3DViewer *>(view->viewer()))
        return ZoomFor3DViewerKey;
    return ZoomForFlatViewerKey;
}

void InteractiveTreePane::updateZoomSliderMinMaxValues()
{
    if (!m_zoomSlider)
        return;
    InteractiveTreeView *view = interactiveTreeView();
    const ZoomRange range = zoomRangeOfViewer(view ? view->viewer() : nullptr);
    // Narrowing the range can make QSlider clamp its value and emit valueChanged. The flag keeps
    // that side effect from being sent to the viewer as a zoom request.
    m_updatingZoomSlider = true;
    m_zoomSlider->setRange(qRound(range.minimum * ZoomSliderScale), qRound(range.maximum * ZoomSliderScale));
    m_updatingZoomSlider = false;
}

void InteractiveTreePane::zoomSliderChanged()
{
    InteractiveTreeView *view = interactiveTreeView();
    InteractiveTreeViewBaseViewer *viewer = view ? view->viewer() : nullptr;
    if (!viewer || !m_zoomSlider)
        return;
    // The slider holds whole numbers, which are the zoom times ZoomSliderScale. If the scale were
    // 100, position 75 would mean a zoom of 0.75.
    const float zoom = float(m_zoomSlider->value()) / ZoomSliderScale;
    // The comparison is made in slider units, so a finer zoom in the viewer survives. With a scale
    // of 100, a viewer at 0.754 rounds to 75; a slider at 75 then leaves it alone instead of
    // forcing it to 0.75.
    if (qRound(viewer->zoom() * ZoomSliderScale) != m_zoomSlider->value())
        viewer->setZoom(zoom);
}

// The opposite direction to zoomSliderChanged: the viewer's zoom moves the handle.
void InteractiveTreePane::updateZoomSliderFromViewer()
{
    InteractiveTreeView *view = interactiveTreeView();
    if (!m_zoomSlider || !view || !view->viewer())
        return;
    // Raised so that the rounded slider value does not travel back and replace the viewer's exact
    // zoom.
    m_updatingZoomSlider = true;
    m_zoomSlider->setValue(qRound(view->viewer()->zoom() * ZoomSliderScale));
    m_updatingZoomSlider = false;
    // Checked again here because whether the content can still be fitted may depend on the zoom
    // that has just changed.
    if (m_sizeToFitButton)
        m_sizeToFitButton->setEnabled(view->viewer()->canSizeToFitZoomForAllContent());
}

void InteractiveTreePane::sizeToFit()
{
    InteractiveTreeView *view = interactiveTreeView();
    if (view && view->viewer())
        view->viewer()->sizeToFitZoomForAllContent();
}

// --- Widget popovers -----------------------------------------------------------------------

// Each opens its popover above the clicked button; a second click closes it.

ObjectList InteractiveTreePane::objectsForPlausibilityWidgetForPerson(Person *person)
{
    // No person gives an empty list rather than a list holding null.
    if (!person)
        return {};
    // The person comes first, followed by the families in which they are a parent; the family they
    // are a child in is not added by this method. Someone who is a parent in two families yields
    // three objects.
    ObjectList objects{person};
    for (BaseObject *family : person->familiesWithPersonAsParent())
        objects.push_back(family);
    return objects;
}

void InteractiveTreePane::openPlausibilityWidget(QWidget *sender)
{
    // Stands before everything else so that a click meant to close the popover neither changes the
    // glow nor builds a new widget.
    if (BaseFloatingWidget::closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(sender))
        return;
    // The glow ends as soon as the user responds to it. It can return the next time
    // updateBottomButtonStates evaluates the selection.
    if (m_showPlausibilityWidgetButton)
        m_showPlausibilityWidgetButton->setGlows(false);
    if (!sender)
        return;
    auto *person = static_cast<Person *>(
        interactiveTreeObjectFromSelectionValue(personToUseForChartAndReportBottomBarButtons()));
    auto widget = std::make_shared<PlausibilityWidget>(objectsForPlausibilityWidgetForPerson(person),
                                                       managedObjectContext(), this);
    widget->showAttachedToView(sender, QSize(), BaseFloatingWidget::Edge::Top);
}

void InteractiveTreePane::openMapWidget(QWidget *sender)
{
    if (BaseFloatingWidget::closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(sender))
        return;
    BaseObject *person = interactiveTreeObjectFromSelectionValue(personToUseForChartAndReportBottomBarButtons());
    // Checked after the closing step above, so a second click still closes an open popover even if
    // the person has been deleted in the meantime.
    if (!person || person->isDeleted() || !sender)
        return;
    auto widget = std::make_shared<MapKitWidget>(QList<BaseObject *>{person}, this);
    widget->showAttachedToView(sender, QSize(), BaseFloatingWidget::Edge::Top);
}

void InteractiveTreePane::openMiniTimelineWidget(QWidget *sender)
{
    if (BaseFloatingWidget::closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(sender))
        return;
    BaseObject *person = interactiveTreeObjectFromSelectionValue(personToUseForChartAndReportBottomBarButtons());
    if (!person || person->isDeleted() || !sender)
        return;
    // Without a context the timeline is still created, with a null package controller.
    ManagedObjectContext *context = managedObjectContext();
    auto widget = std::make_shared<MiniTimelineWidget>(ObjectList{person},
                                                       context ? context->coreDataPackageController() : nullptr,
                                                       ClassName, this);
    widget->showAttachedToView(sender, QSize(), BaseFloatingWidget::Edge::Top);
}

void InteractiveTreePane::plausibilityWidgetDidCreateToDos(PlausibilityWidget *, const ObjectList &toDos)
{
    // The list must be non-empty before front() is used below.
    if (toDos.empty() || !pathPaneContainerController())
        return;
    // Just the first of the new to-dos is opened: if three were created, the other two are not
    // shown here. An object without an edit pane description opens nothing.
    if (FunctionPaneDescriptionPtr description = objectEditFunctionPaneDescription(toDos.front()))
        pathPaneContainerController()->modifyFunctionPaneDescriptionsToPresentFunctionPaneDescription(description);
}

void InteractiveTreePane::mapKitWidgetDidSelectPlace(MapKitWidget *, BaseObject *place)
{
    // The object comes from a popover that may have been open for a while, so it can have been
    // deleted since it was displayed.
    if (!place || place->isDeleted() || !pathPaneContainerController())
        return;
    // The edit pane is appended to the path, so the tree pane stays in it before the new one.
    if (FunctionPaneDescriptionPtr description = objectEditFunctionPaneDescription(place))
        pathPaneContainerController()->appendFunctionPaneWithFunctionPaneDescription(description);
}

void InteractiveTreePane::miniTimelineViewDidClickOnObject(MiniTimelineView *, BaseObject *object)
{
    if (!object || object->isDeleted())
        return;
    // A person is shown in the tree itself, as its new root. The family tree builder is named
    // explicitly, so a click made from the associates view also leads back to the family tree.
    // Other objects open in an edit pane instead.
    if (object->isKindOfEntity(QStringLiteral("Person"))) {
        updateForChangedRootObjectOfInteractiveTree(interactiveTreeSelectionValue(object),
                                                    InteractiveTreeViewBaseBuilder::TreeBuilderClassName);
    } else if (pathPaneContainerController()) {
        if (FunctionPaneDescriptionPtr description = objectEditFunctionPaneDescription(object))
            pathPaneContainerController()->appendFunctionPaneWithFunctionPaneDescription(description);
    }
    // Reached for persons and other objects alike, even if no edit pane could be opened; only a
    // null or deleted object leaves the popover standing.
    if (QWidget *view = contentView())
        BaseFloatingWidget::closeCurrentWidgetsInWindow(view->window());
}

// --- Viewer chooser ------------------------------------------------------------------------

QList<QToolButton *> InteractiveTreePane::viewerClassSelectionButtons() const
{
    // Buttons that have been destroyed are left out, so a position in the result need not equal
    // the index of the viewer class. The tag property of a button holds that index.
    QList<QToolButton *> buttons;
    for (const QPointer<QToolButton> &button : m_viewerClassSelectionButtons)
        if (button)
            buttons << button.data();
    return buttons;
}

void InteractiveTreePane::rebuildViewerButtons()
{
    // Deletion is deferred to the event loop, so for a moment the old buttons exist beside the new
    // ones. Clearing the list below makes sure that the other methods no longer see them.
    for (const QPointer<QToolButton> &button : m_viewerClassSelectionButtons)
        if (button)
            button->deleteLater();
    m_viewerClassSelectionButtons.clear();
    // Returning here leaves the list empty, which openViewerClassOptionsWidget takes as the sign
    // that the buttons still have to be built.
    if (!m_viewerClassOptionsView || !m_viewerClassOptionsViewButtonsContainer)
        return;
    const QStringList classes = InteractiveTreeView::availableViewerClasses();
    QPointer<InteractiveTreePane> self(this);
    for (int i = 0; i < classes.size(); ++i) {
        auto *button = new QToolButton(m_viewerClassOptionsViewButtonsContainer);
        // The buttons stand side by side without gaps: index 0 starts at 0, index 2 at twice the
        // button width.
        button->setGeometry(ViewerButtonWidth * i, 0, ViewerButtonWidth, ViewerButtonHeight);
        button->setCheckable(true);
        button->setAutoRaise(true);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        // The index into availableViewerClasses, which viewerButtonHasBeenClicked reads back. It
        // stays meaningful as long as that list keeps its order.
        button->setProperty("tag", i);
        const QString name = InteractiveTreeView::localizedNameForViewerClass(classes.at(i));
        // Long names are shortened in the middle, with 8 pixels kept free of text; the tooltip
        // carries the full name.
        button->setText(button->fontMetrics().elidedText(name, Qt::ElideMiddle, ViewerButtonWidth - 8));
        button->setToolTip(name);
        const QImage image = InteractiveTreeView::platformPreviewImageForViewerClass(classes.at(i), false);
        const QImage selected = InteractiveTreeView::platformPreviewImageForViewerClass(classes.at(i), true);
        QIcon icon;
        icon.addPixmap(QPixmap::fromImage(image), QIcon::Normal, QIcon::Off);
        icon.addPixmap(QPixmap::fromImage(selected), QIcon::Normal, QIcon::On);
        // The button of the current viewer is both checked and disabled. Without an entry for that
        // combination, Qt would derive a greyed image for it and the selection would look
        // inactive.
        icon.addPixmap(QPixmap::fromImage(selected), QIcon::Disabled, QIcon::On);
        button->setIcon(icon);
        button->setIconSize(QSize(ViewerButtonWidth - 24, ViewerButtonHeight - 44));
        connect(button, &QToolButton::clicked, this, [self, button] {
            if (self)
                self->viewerButtonHasBeenClicked(button);
        });
        // Qt keeps a child hidden when it is added to a parent that is already visible, which
        // happens if the popover is open during a rebuild.
        button->show();
        m_viewerClassSelectionButtons << button;
    }
    // The container becomes exactly as large as the buttons; the margins around it stay.
    const QRect container = m_viewerClassOptionsViewButtonsContainer->geometry();
    // Measured before the container is resized, since the difference would be wrong afterwards. A
    // view of 220 by 130 around a container of 200 by 100 has margins of 20 by 30, and these are
    // added to the new button area.
    const QSize margins(m_viewerClassOptionsView->width() - container.width(),
                        m_viewerClassOptionsView->height() - container.height());
    const QSize wanted(int(classes.size()) * ViewerButtonWidth, ViewerButtonHeight);
    m_viewerClassOptionsViewButtonsContainer->setGeometry(QRect(container.topLeft(), wanted));
    // A container larger than its view would give negative margins; they count as zero, so the
    // view never becomes smaller than the buttons.
    m_viewerClassOptionsView->resize(wanted + QSize(qMax(0, margins.width()), qMax(0, margins.height())));
    // New buttons start unchecked and enabled, so the current one has to be marked again.
    updateViewerButtonsState();
}

void InteractiveTreePane::updateViewerButtonsState()
{
    InteractiveTreeView *view = interactiveTreeView();
    const QStringList classes = InteractiveTreeView::availableViewerClasses();
    // Without a configuration, or with a class that is not in the list, the index ends up beyond
    // the last button. With three classes it becomes 3, so no button is checked and all can be
    // clicked.
    qsizetype current = view && view->configuration() ? classes.indexOf(view->configuration()->viewerClassName()) : -1;
    if (current < 0)
        current = classes.size();
    // Relies on the button list having the same order as the classes, which is how
    // rebuildViewerButtons fills it.
    for (int i = 0; i < m_viewerClassSelectionButtons.size(); ++i)
        if (QToolButton *button = m_viewerClassSelectionButtons.at(i)) {
            button->setChecked(i == current);
            // Disabling the current button keeps a further click from unchecking it, which a
            // checkable button would otherwise do by itself.
            button->setEnabled(i != current);
        }
}

void InteractiveTreePane::viewerButtonHasBeenClicked(QWidget *button)
{
    InteractiveTreeView *view = interactiveTreeView();
    const QStringList classes = InteractiveTreeView::availableViewerClasses();
    const int tag = button ? button->property("tag").toInt() : -1;
    // The list is fetched anew at each click, so the tag is checked against its present length
    // before it is used as an index.
    if (!view || !view->configuration() || tag < 0 || tag >= classes.size())
        return;
    // The choice is written to the configuration only; no viewer is replaced in this method.
    view->configuration()->setValue(InteractiveTreeViewConfiguration::ViewerClassNameKey, classes.at(tag));
    // The click has already toggled the button's own check mark. This brings the whole row back in
    // line with the configuration.
    updateViewerButtonsState();
}

void InteractiveTreePane::userInterfaceAppearanceChanged()
{
    // The preview images are fetched while the buttons are built, so a changed appearance needs a
    // rebuild. Before the chooser has first been opened there is nothing to renew.
    if (!m_viewerClassSelectionButtons.isEmpty())
        rebuildViewerButtons();
}

void InteractiveTreePane::openViewerClassOptionsWidget(QWidget *sender)
{
    if (!sender || !m_viewerClassOptionsView
        || BaseFloatingWidget::closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(sender))
        return;
    // The buttons and the appearance observer are set up on first opening, so a chooser that is
    // never used costs nothing.
    if (m_viewerClassSelectionButtons.isEmpty()) {
        rebuildViewerButtons();
        QPointer<InteractiveTreePane> self(this);
        // If no buttons could be built, the list stays empty and this branch runs again at the
        // next opening. Removing first keeps the observer from being registered twice.
        NotificationCenter::defaultCenter().removeObserver(this);
        NotificationCenter::defaultCenter().addObserver(
            this, CommonColorsHelper::UserInterfaceAppearanceDidChangeNotification, [self](const Notification &) {
                if (self)
                    self->userInterfaceAppearanceChanged();
            });
    }
    // The configuration may have changed since the popover was last open, and existing buttons are
    // not rebuilt for that.
    updateViewerButtonsState();
    // The same options view is handed to a new wrapper each time, so the previous wrapper has to
    // close before the next one takes the view over.
    if (m_viewerClassOptionsWidget)
        m_viewerClassOptionsWidget->close();
    auto widget = std::make_shared<ExternalViewWidget>(m_viewerClassOptionsView.data(), this);
    // Kept so that the next opening or teardownBottomBar can close this popover.
    m_viewerClassOptionsWidget = widget;
    m_viewerClassOptionsView->show();
    // The size is read after any rebuild above, which fits the view to the number of buttons.
    widget->showAttachedToView(sender, m_viewerClassOptionsView->size(), BaseFloatingWidget::Edge::Top);
}

// --- Options -------------------------------------------------------------------------------

void InteractiveTreePane::openConfigurationWidget(QWidget *sender)
{
    InteractiveTreeView *view = interactiveTreeView();
    if (!sender || !view
        || BaseFloatingWidget::closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(sender))
        return;
    // The builder's configuration comes before the viewer's. The list is compared as a whole
    // further down, so its order has to stay the same between calls.
    ConfigurationView::Objects objects;
    if (view->builder() && view->builder()->configuration())
        objects << view->builder()->configuration();
    if (view->viewer() && view->viewer()->configuration())
        objects << view->viewer()->configuration();
    if (objects.isEmpty())
        return;
    // The view is reused while it shows the same configurations. If the viewer has changed and
    // brings another configuration object, the lists differ and a new view replaces the old one.
    if (!m_configurationView || m_configurationView->configurationUserInterfaceObjectsToDisplay() != objects) {
        if (m_configurationView) {
            m_configurationView->teardown();
            m_configurationView->deleteLater();
        }
        m_configurationView = new ConfigurationView(objects, nullptr, ConfigurationView::PopoverOrSheetDisplayIntent);
    }
    m_configurationView->showAsPopoverAttachedToView(sender, BaseFloatingWidget::Edge::Top, ConfigurationPopoverWidth);
}

// --- Further actions -----------------------------------------------------------------------

QMenu *InteractiveTreePane::menuForButtonBarPopUpButton(ButtonBarPopUpButton *button)
{
    // Null tells the caller that this pane has no menu for the button, for example when it belongs
    // to someone else.
    if (!button || button != m_furtherActionsButton)
        return nullptr;
    InteractiveTreeView *view = interactiveTreeView();
    ManagedObjectContext *context = managedObjectContext();
    // Created without a parent and not kept in a member, so disposing of it is up to the caller.
    auto *menu = new QMenu;
    QPointer<InteractiveTreePane> self(this);
    // The menu is the context object, so the connection ends with the menu. The guarded pointer
    // covers the other case, a pane destroyed while its menu is open.
    QAction *add = menu->addAction(paneText("_InteractiveTreePane_AddNewPersonMenuItem"), menu, [self] {
        if (self)
            self->addNewPerson();
    });
    add->setEnabled(!isInReadOnlyMode() && context);
    menu->addSeparator();
    QAction *start = menu->addAction(editText("_EditPersonPane_SelectStartPersonMenuItem"), menu, [self] {
        if (self)
            self->selectStartPerson();
    });
    Person *startPerson = context ? context->startPerson() : nullptr;
    bool startIsShown = false;
    if (view && startPerson) {
        const QVariantList selected = view->selectedObjects();
        // Both conditions must hold: the start person is the first selected object and also the
        // root. If they are selected while their father is the root, the item stays enabled,
        // because choosing it would still change the tree.
        startIsShown = !selected.isEmpty() && personOf(selected.first()) == startPerson
                       && personOf(view->rootObject()) == startPerson;
    }
    start->setEnabled(startPerson && !startPerson->isDeleted() && !startIsShown);
    // With several objects selected, the actions offered are those of the first one.
    if (view && !view->selectedInfos().isEmpty()) {
        if (QMenu *actions = menuFromInfoActions(view->selectedInfos().first()->availableActions())) {
            // The submenu has to live as long as the menu that borrows its actions, so it becomes
            // its child and is destroyed with it. The window flags are passed along because the
            // one-argument setParent would reset them.
            actions->setParent(menu, actions->windowFlags());
            menu->addSeparator();
            // QMenu::addAction does not take ownership of an existing action, so the entries
            // appear here but remain the property of their first owner.
            for (QAction *action : actions->actions())
                menu->addAction(action);
        }
    }
    return menu;
}

void InteractiveTreePane::addNewPerson()
{
    ManagedObjectContext *context = managedObjectContext();
    InteractiveTreeView *view = interactiveTreeView();
    // Read-only mode is tested again although the menu item is disabled then, so the method also
    // holds when called from elsewhere.
    if (!context || !view || isInReadOnlyMode())
        return;
    // The group encloses the creation alone and bears the menu item's text as its name. Changing
    // the root and the selection is not part of it.
    context->beginUndoGrouping(paneText("_InteractiveTreePane_AddNewPersonMenuItem"));
    Person *person = context->createNewPerson();
    context->endUndoGrouping();
    // Processed before the tree is asked to show the person, so the update below does not start
    // from a context with changes still pending.
    context->processPendingChanges();
    const QVariant value = interactiveTreeSelectionValue(person);
    // Keeps the present builder, unlike a click in the mini timeline, which switches to the family
    // tree. The selection follows the root change so that it applies to the tree that contains the
    // new person.
    updateForChangedRootObjectOfInteractiveTree(value, view->builderClassName());
    view->setSelectedObjects({value});
}

void InteractiveTreePane::selectStartPerson()
{
    ManagedObjectContext *context = managedObjectContext();
    InteractiveTreeView *view = interactiveTreeView();
    Person *start = context ? context->startPerson() : nullptr;
    // The start person can be deleted between building the menu and choosing the item, so the
    // check is repeated here.
    if (!view || !start || start->isDeleted())
        return;
    const QVariant value = interactiveTreeSelectionValue(start);
    // Makes the start person the root under the present builder and then selects them. Once the
    // tree has followed both steps, the menu item is disabled the next time the menu is built.
    updateForChangedRootObjectOfInteractiveTree(value, view->builderClassName());
    view->setSelectedObjects({value});
}

// --- Navigation bar ------------------------------------------------------------------------

QList<QWidget *> InteractiveTreePane::additionalViewsForNavigationButtonBarLeftToStandardButtons()
{
    QList<QWidget *> views = BaseFunctionPaneController::additionalViewsForNavigationButtonBarLeftToStandardButtons();
    InteractiveTreeView *view = interactiveTreeView();
    // In the family tree there is nothing to return from, so the views of the base class are
    // passed on unchanged. The button appears with any other builder.
    if (!view || view->builderClassName() == InteractiveTreeViewBaseBuilder::TreeBuilderClassName)
        return views;
    // Made once and handed out again on later calls, as with the buttons of the bottom bar.
    if (!m_finishButtonBarButton) {
        QPointer<InteractiveTreePane> self(this);
        m_finishButtonBarButton = new ButtonBarButton(QImage(), paneText("_InteractiveTreePane_ReturnToFamilyTreeButton"),
                                                      QString(), [self](QWidget *) {
                                                          if (self)
                                                              self->exitAssociatePersonEdit();
                                                      });
        QFont font = m_finishButtonBarButton->labelFont();
        font.setPointSizeF(13);
        font.setWeight(QFont::DemiBold);
        m_finishButtonBarButton->setLabelFont(font);
        m_finishButtonBarButton->setLabelColor(Qt::black);
        m_finishButtonBarButton->setBackgroundColor(QColor::fromRgbF(1.0f, 0.8f, 0.3f, 1.0f));
        m_finishButtonBarButton->setHighlightsOnHover(true);
        m_finishButtonBarButton->setButtonFrameInsets(ButtonBarButton::EdgeInsets{3, 40, 3, 40});
    }
    views << m_finishButtonBarButton;
    return views;
}

void InteractiveTreePane::exitAssociatePersonEdit()
{
    // The root stays the same and just the builder changes, so the person whose associates were
    // shown is the one the family tree opens on.
    if (InteractiveTreeView *view = interactiveTreeView())
        updateForChangedRootObjectOfInteractiveTree(view->rootObject(),
                                                    InteractiveTreeViewBaseBuilder::TreeBuilderClassName);
}
