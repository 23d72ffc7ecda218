#include "editor/renderer/EditControllerView.h"

#include "controls/ControlsSpinner.h"
#include "controls/PlaceholderView.h"
#include "core/edit/BaseEditController.h"
#include "core/edit/EditControllerContentProvider.h"
#include "core/model/Family.h"
#include "core/model/Person.h"
#include "editor/renderer/BaseEditContentControllerView.h"
#include "editor/renderer/EditControllerViewContentProviderView.h"
#include "editor/renderer/EditSnapshotAnimationOverlay.h"
#include "freeform/FreeformControlsView.h"
#include "lists/pickers/EntitySelectionWidgets.h"
#include "lists/pickers/PersonSelectionWidget.h"
#include "panes/QuestionPresentationHelper.h"
#include "panes/SheetRegistry.h"
#include "platform/CommonColorsHelper.h"
#include "platform/ImageCatalog.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"

#include <QApplication>
#include <QEasingCurve>
#include <QParallelAnimationGroup>

#include <algorithm>

namespace {

constexpr int durationMs(double seconds)
{
    return int(seconds * 1000.0);
}

QPointF centreOf(const QRectF &rect)
{
    return rect.center();
}

} // namespace

EditControllerView::EditControllerView(const QRect &frame, BaseEditController *editController,
                                       int style, QWidget *parent)
    : QWidget(parent)
    , m_editController(editController)
    , m_style(style)
{
    setGeometry(frame);
    if (m_editController)
        m_editController->addDelegate(this);
    swapContentProvider();
    NotificationCenter::defaultCenter().addObserver(
        this, CommonColorsHelper::UserInterfaceAppearanceDidChangeNotification,
        [this](const Notification &) { appearanceDidChange(); });
    if (!m_userDefaultsObserversAdded) {
        m_userDefaultsObserversAdded = true;
        UserDefaults::standardUserDefaults().addObserver(
            this, BaseEditController::ShouldTopOverlapDefaultsKey,
            [this](const QString &, const QVariant &) {
                if (m_currentContentProviderView)
                    m_currentContentProviderView->layoutContentAnimated(true);
            });
    }
}

EditControllerView::~EditControllerView()
{
    teardown();
}

double EditControllerView::defaultAnimationDuration()
{
    return FreeformControlsView::defaultAnimationDuration();
}

bool EditControllerView::animationsEnabled()
{
    return FreeformControlsView::animationsEnabled();
}

void EditControllerView::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    NotificationCenter::defaultCenter().removeObserver(this);
    if (m_userDefaultsObserversAdded) {
        UserDefaults::standardUserDefaults().removeObserver(this);
        m_userDefaultsObserversAdded = false;
    }
    m_delegate = nullptr;
    if (m_picker) {
        m_picker->setCommitCallback({});
        m_picker->close();
        m_picker.reset();
    }
    for (const QPointer<QParallelAnimationGroup> &group : std::as_const(m_swapGroups))
        if (group)
            group->stop();
    m_swapGroups.clear();
    qDeleteAll(findChildren<EditSnapshotAnimationOverlay *>(Qt::FindDirectChildrenOnly));
    if (m_editController)
        m_editController->removeDelegate(this);
    m_editController = nullptr;
    if (m_currentContentProviderView) {
        m_currentContentProviderView->teardown();
        delete m_currentContentProviderView;
        m_currentContentProviderView = nullptr;
    }
    const QList<EditControllerViewContentProviderView *> leaving = m_orderingOut;
    m_orderingOut.clear();
    for (EditControllerViewContentProviderView *view : leaving) {
        view->teardown();
        delete view;
    }
    if (m_placeholderView) {
        m_placeholderView->teardown();
        delete m_placeholderView;
        m_placeholderView = nullptr;
    }
    delete m_progressIndicator;
    m_progressIndicator = nullptr;
    m_resignView = nullptr;
}

qint64 EditControllerView::currentYScrollPosition() const
{
    return m_currentContentProviderView ? m_currentContentProviderView->currentYScrollPosition()
                                        : 0;
}

void EditControllerView::setContentInsets(const QMargins &insets)
{
    if (insets == m_contentInsets)
        return;
    m_contentInsets = insets;
    if (m_currentContentProviderView)
        m_currentContentProviderView->updateContentInsets();
}

void EditControllerView::setShouldDisplayProgressPlaceholderIfEmpty(bool on)
{
    if (on == m_showProgressIfEmpty)
        return;
    m_showProgressIfEmpty = on;
    updateProgressIndicator();
}

int EditControllerView::requiredHeightForAllContentForWidth(int width)
{
    return m_currentContentProviderView
               ? m_currentContentProviderView->requiredHeightForAllContentForWidth(width)
               : 0;
}

void EditControllerView::makeFirstKeyViewInFirstControllerKey()
{
    if (m_currentContentProviderView)
        m_currentContentProviderView->makeFirstKeyViewInFirstControllerKey();
}

void EditControllerView::resignFirstResponderInWindow()
{
    QWidget *focus = QApplication::focusWidget();
    if (m_resignView && m_resignView->window() == window()) {
        m_resignView->setFocus(Qt::OtherFocusReason);
        if (QApplication::focusWidget() == m_resignView)
            return;
    }
    if (focus && focus->window() == window())
        focus->clearFocus();
}

bool EditControllerView::isInMainWindow() const
{
    return window() && window()->isActiveWindow();
}

void EditControllerView::removeOrderingOutView(EditControllerViewContentProviderView *view)
{
    if (!view)
        return;
    m_orderingOut.removeAll(view);
    QWidget *focus = QApplication::focusWidget();
    if (focus && view->isAncestorOf(focus))
        resignFirstResponderInWindow();
    view->setParent(nullptr);
    view->teardown();
    delete view;
}

void EditControllerView::swapContentProvider()
{
    if (m_tornDown)
        return;
    const bool animate = animationsEnabled();
    EditControllerViewContentProviderView *old = m_currentContentProviderView;
    EditControllerContentProvider *provider =
        m_editController ? m_editController->currentContentProvider() : nullptr;
    // A provider without root object is "nothing to edit": the placeholder shows instead.
    if (provider && !provider->rootObject())
        provider = nullptr;
    const QVariantMap aux = provider ? provider->auxiliaryInformationForRootObject() : QVariantMap();
    const bool replaceAnimation = aux.contains(EditController_ReplaceAnimationEnumNumber);
    const QVariant globalRect = aux.value(EditController_PlatformViewToAnimateFromGlobalRectValue);
    const QRect bounds = rect();
    const int largest = std::max(1, std::max(bounds.width(), bounds.height()));
    QRectF fromRect;
    if (globalRect.isValid()) {
        const QRectF global = globalRect.toRectF();
        fromRect = QRectF(mapFromGlobal(global.topLeft().toPoint()), global.size());
    }

    m_currentContentProviderView = nullptr;
    EditControllerViewContentProviderView *arriving = nullptr;
    if (provider)
        arriving = new EditControllerViewContentProviderView(bounds, this, provider);

    m_lastOrderOut = SwapAnimation();
    m_lastOrderIn = SwapAnimation();
    QPointer<QParallelAnimationGroup> group = animate ? new QParallelAnimationGroup(this) : nullptr;
    QPointer<EditSnapshotAnimationOverlay> outOverlay;
    QPointer<EditSnapshotAnimationOverlay> inOverlay;
    const QEasingCurve curve(QEasingCurve::InOutQuad);
    const int duration = durationMs(defaultAnimationDuration());

    if (!animate) {
        removeOrderingOutView(old);
    } else if (old) {
        m_orderingOut.append(old);
        old->willBeginOrderOutAnimation();
        SwapAnimation &info = m_lastOrderOut;
        info.animated = true;
        QRectF target;
        if (!fromRect.isNull()) {
            target = fromRect;
            info.scale = 0.5;
            info.hasTransform = true;
        }
        if (replaceAnimation) {
            info.scale = 1.0 - 50.0 / largest;
            target = QRectF(bounds).translated(0, -0.05 * bounds.height());
            info.hasTransform = true;
        }
        outOverlay = new EditSnapshotAnimationOverlay(this, old);
        QWidget *focus = QApplication::focusWidget();
        if (focus && old->isAncestorOf(focus))
            resignFirstResponderInWindow();
        old->hide();
        if (info.hasTransform) {
            info.translation = centreOf(bounds) - centreOf(target);
            outOverlay->addTransformAnimation(group, {{0.0, 1.0}, {1.0, info.scale}}, QPointF(),
                                              info.translation, duration, curve);
        }
        info.opacityDuration = info.hasTransform ? defaultAnimationDuration()
                                                 : 0.6 * defaultAnimationDuration();
        outOverlay->addOpacityAnimation(group, 1.0, 0.0, durationMs(info.opacityDuration), curve);
        EditControllerViewContentProviderView *leaving = old;
        connect(group, &QAbstractAnimation::finished, this, [this, leaving, outOverlay] {
            delete outOverlay.data();
            if (m_orderingOut.contains(leaving))
                removeOrderingOutView(leaving);
        });
    }

    if (arriving) {
        m_currentContentProviderView = arriving;
        arriving->show();
        arriving->rebuildContentControllerViews();
        arriving->setCurrentYScrollPosition(m_initialYScrollPosition);
        m_initialYScrollPosition = -1;
        arriving->layoutContentAnimated(false);
    }
    updateProgressIndicator();

    if (animate && arriving && (old || m_placeholderView)) {
        arriving->willBeginOrderInAnimation();
        SwapAnimation &info = m_lastOrderIn;
        info.animated = true;
        double opacity = defaultAnimationDuration();
        QRectF target;
        if (!fromRect.isNull()) {
            target = fromRect;
            info.scale = 0.1;
            info.hasTransform = true;
        }
        if (replaceAnimation && old) {
            opacity = defaultAnimationDuration();
            info.scale = 1.0 + 100.0 / largest;
            target = QRectF(bounds).translated(0, -0.06 * bounds.height());
            info.hasTransform = true;
        } else {
            opacity = 0.15;
        }
        info.opacityDuration = opacity;
        inOverlay = new EditSnapshotAnimationOverlay(this, arriving);
        arriving->hide();
        if (info.hasTransform) {
            info.translation = centreOf(target) - centreOf(bounds);
            inOverlay->addTransformAnimation(group, {{0.0, info.scale}, {1.0, 1.0}},
                                             info.translation, QPointF(), duration, curve);
        }
        if (opacity > 0)
            inOverlay->addOpacityAnimation(group, 0.0, 1.0, durationMs(opacity), curve);
        QPointer<EditControllerViewContentProviderView> shown = arriving;
        connect(group, &QAbstractAnimation::finished, this, [this, shown, inOverlay] {
            delete inOverlay.data();
            if (shown && shown == m_currentContentProviderView)
                shown->show();
        });
    }

    // The end of the swap: the arriving view hears that it is in place.
    auto completion = [this] {
        if (!m_tornDown && m_currentContentProviderView)
            m_currentContentProviderView->didEndOrderInAnimation();
    };
    if (group && group->animationCount() > 0) {
        connect(group, &QAbstractAnimation::finished, this, completion);
        m_swapGroups.removeAll(nullptr);
        m_swapGroups.append(group);
        group->start(QAbstractAnimation::DeleteWhenStopped);
    } else {
        delete group.data();
        completion();
    }
}

void EditControllerView::updateProgressIndicator()
{
    const bool wanted =
        !m_currentContentProviderView && !m_placeholderView && m_showProgressIfEmpty && !m_tornDown;
    if (wanted && !m_progressIndicator) {
        m_progressIndicator = new ControlsSpinner(this);
        m_progressIndicator->setGeometry(QRect());
        m_progressIndicator->show();
        m_progressIndicator->startAnimation();
        layoutSubviews();
    } else if (!wanted && m_progressIndicator) {
        m_progressIndicator->stopAnimation();
        delete m_progressIndicator;
        m_progressIndicator = nullptr;
    }
}

void EditControllerView::layoutSubviews()
{
    if (m_currentContentProviderView && m_currentContentProviderView->geometry() != rect())
        m_currentContentProviderView->setGeometry(rect());
    if (m_placeholderView)
        m_placeholderView->setFrameAndLayoutInRect(rect());
    if (m_progressIndicator) {
        const QSize size = m_progressIndicator->sizeHint();
        const QPointF origin(width() / 2.0 - size.width() / 2.0,
                             height() / 2.0 - size.height() / 2.0);
        m_progressIndicator->setGeometry(
            QRect(QPoint(qRound(origin.x()), qRound(origin.y())), size));
    }
}

void EditControllerView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutSubviews();
}

void EditControllerView::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (m_mightBeMoved && m_currentContentProviderView)
        m_currentContentProviderView->visibleRectMightHaveBeenChanged();
}

void EditControllerView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange || event->type() == QEvent::PaletteChange)
        appearanceDidChange();
}

void EditControllerView::appearanceDidChange()
{
    if (m_tornDown)
        return;
    const QList<BaseEditContentControllerView *> views =
        findChildren<BaseEditContentControllerView *>();
    for (BaseEditContentControllerView *view : views)
        view->effectiveAppearanceDidChange();
    for (QWidget *child : findChildren<QWidget *>())
        child->update();
    update();
}

void EditControllerView::editControllerWantsToCommitAnyOutstandingEditsFromControls(
    BaseEditController *)
{
    resignFirstResponderInWindow();
}

void EditControllerView::editControllerDidAssignNewContentProvider(BaseEditController *,
                                                                   EditControllerContentProvider *)
{
    swapContentProvider();
}

void EditControllerView::editControllerWantsToDisplayPlaceholder(
    BaseEditController *, const QString &title, const QString &message, const QString &buttonText,
    const std::function<void()> &buttonAction, bool disableButtonWhenPressed,
    const QString &platformIconName)
{
    if (m_tornDown)
        return;
    const bool created = !m_placeholderView;
    if (created) {
        m_placeholderView = new PlaceholderView(this);
        m_placeholderView->show();
    }
    m_placeholderView->setTitle(title);
    m_placeholderView->setMessage(message);
    m_placeholderView->setButtonTitle(buttonText);
    if (buttonAction)
        m_placeholderView->setButtonAction([buttonAction](QWidget *) { buttonAction(); });
    else
        m_placeholderView->setButtonAction({});
    m_placeholderView->setDisablesButtonOnceActionHasFired(disableButtonWhenPressed);
    m_placeholderView->setIcon(platformIconName.isEmpty()
                                   ? QImage()
                                   : ImageCatalog::imageNamed(platformIconName, QSize(64, 64)));
    layoutSubviews();
    if (created && animationsEnabled())
        m_placeholderView->addOrderInAnimation();
    updateProgressIndicator();
}

void EditControllerView::editControllerWantsToRemovePlaceholderIfDisplayed(BaseEditController *)
{
    if (m_placeholderView) {
        m_placeholderView->teardown();
        delete m_placeholderView;
        m_placeholderView = nullptr;
    }
    updateProgressIndicator();
}

// --- Requests that need the user -----------------------------------------------------------

QWidget *EditControllerView::viewToAttachTo(QObject *platformView)
{
    auto *view = qobject_cast<QWidget *>(platformView);
    return view && view->isVisible() ? view : this;
}

void EditControllerView::showPicker(std::shared_ptr<BaseObjectSelectionWidget> picker, QObject *platformView)
{
    if (m_picker)
        m_picker->close();
    m_picker = std::move(picker);
    m_picker->showAttachedToView(viewToAttachTo(platformView), QSize(), BaseFloatingWidget::Edge::Bottom);
}

namespace {
template <typename T> ObjectList objectList(const QList<T *> &objects)
{
    ObjectList list;
    list.reserve(size_t(objects.size()));
    for (T *object : objects)
        list.push_back(object);
    return list;
}
} // namespace

bool EditControllerView::editControllerWantsUserInterfaceToSelectPerson(BaseEditController *controller,
                                                                        const QList<Person *> &excludedPersons,
                                                                        QObject *platformViewToAttachTo,
                                                                        const PersonHandler &completionHandler)
{
    if (!controller || !controller->managedObjectContext())
        return false;
    auto picker = std::make_shared<PersonSelectionWidget>(controller->managedObjectContext());
    picker->setFilteredPersons(objectList(excludedPersons));
    PersonSelectionWidget *raw = picker.get();
    picker->setCommitCallback([raw, completionHandler] {
        if (Person *person = raw->selectedPerson(); person && completionHandler)
            completionHandler(person);
    });
    showPicker(picker, platformViewToAttachTo);
    return true;
}

bool EditControllerView::editControllerWantsUserInterfaceToSelectPersons(BaseEditController *controller,
                                                                         const QList<Person *> &excludedPersons,
                                                                         QObject *platformViewToAttachTo,
                                                                         const PersonsHandler &completionHandler)
{
    if (!controller || !controller->managedObjectContext())
        return false;
    auto picker = std::make_shared<PersonSelectionWidget>(controller->managedObjectContext());
    picker->setFilteredPersons(objectList(excludedPersons));
    picker->setAllowsMultiselect(true);
    PersonSelectionWidget *raw = picker.get();
    picker->setCommitCallback([raw, completionHandler] {
        QList<Person *> persons;
        for (BaseObject *object : raw->selectedPersons())
            if (object && object->isKindOfEntity(QStringLiteral("Person")))
                persons.append(static_cast<Person *>(object));
        if (!persons.isEmpty() && completionHandler)
            completionHandler(persons);
    });
    showPicker(picker, platformViewToAttachTo);
    return true;
}

bool EditControllerView::editControllerWantsUserInterfaceToManagePersonsInPersonGroup(
    BaseEditController *controller, BaseObject *personGroup)
{
    Q_UNUSED(controller)
    if (!personGroup || personGroup->isDeleted())
        return false;
    SheetRequest request;
    request.managedObjectContext = personGroup->managedObjectContext();
    request.entityName = QStringLiteral("PersonGroup");
    request.objects = {personGroup};
    return SheetRegistryHelper::openSheet(QStringLiteral("ManagePersonGroupPersonsSheet"), request,
                                          window());
}

bool EditControllerView::editControllerWantsUserInterfaceToSelectFamily(BaseEditController *controller,
                                                                        const QList<Family *> &excludedFamilies,
                                                                        QObject *platformViewToAttachTo,
                                                                        const FamilyHandler &completionHandler)
{
    if (!controller || !controller->managedObjectContext())
        return false;
    auto picker = std::make_shared<FamilySelectionWidget>(controller->managedObjectContext());
    picker->setFilteredFamilies(objectList(excludedFamilies));
    FamilySelectionWidget *raw = picker.get();
    picker->setCommitCallback([raw, completionHandler] {
        BaseObject *family = raw->selectedFamily();
        if (family && family->isKindOfEntity(QStringLiteral("Family")) && completionHandler)
            completionHandler(static_cast<Family *>(family));
    });
    showPicker(picker, platformViewToAttachTo);
    return true;
}

bool EditControllerView::editControllerWantsToAskQuestion(BaseEditController *, const Question &question,
                                                          const AnswerHandler &completionHandler)
{
    QuestionPresentationHelper::showQuestion(&question, window(), [completionHandler](int answer) {
        if (completionHandler)
            completionHandler(answer);
    });
    return true;
}
