/*
 * Hosts a segmented inspector in a sub view of a function pane and stands between the two.
 * manuallyCreateContentView() builds the inspector, and setPages() then makes this object its
 * selection delegate and preference handler before handing over the pages. The inspector's
 * questions and events go on to the pane if it implements the delegate protocol; otherwise a
 * default answers or the event is dropped. A button for the navigation bar hides and shows the sub
 * view through the container, which is asked for the hidden state by className().
 */
#include "SectionedListSubViewController.h"

#include "SegmentedInspectorContentView.h"
#include "SegmentedInspectorView.h"

#include "controls/ButtonBarButton.h"
#include "panes/BaseFunctionPaneController.h"
#include "panes/FunctionPaneContainerView.h"
#include "platform/ImageCatalog.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QVBoxLayout>

SectionedListSubViewController::SectionedListSubViewController(FunctionPaneContainerView *containerView)
    : BaseFunctionPaneContainerSubViewController(containerView)
{
}

SectionedListSubViewController::~SectionedListSubViewController()
{
    teardown();
}

SegmentedInspectorView *SectionedListSubViewController::segmentedInspectorView() const
{
    return m_inspector;
}

ButtonBarButton *SectionedListSubViewController::listToggleButton() const
{
    return m_toggleButton;
}

bool SectionedListSubViewController::manuallyCreateContentView()
{
    auto *content = new QWidget;
    content->resize(100, 100);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    m_inspector = new SegmentedInspectorView(QRect(0, 0, 100, 100), content);
    layout->addWidget(m_inspector);
    setContentView(content);
    return true;
}

QRect SectionedListSubViewController::pageFrame() const
{
    return contentView() ? QRect(QPoint(), contentView()->size()) : QRect(0, 0, 100, 100);
}

void SectionedListSubViewController::setPages(const QList<SegmentedInspectorContentView *> &pages)
{
    // Without an inspector the pages are not kept for later, so the content view must have been
    // created first.
    if (!m_inspector)
        return;
    // Delegate and preferences come first, so that they are in place if the inspector uses them
    // while taking over the pages.
    m_inspector->setInspectorViewSelectionDelegate(this);
    m_inspector->setObjectForHandlingPreferences(this);
    m_inspector->setSegmentedInspectorContentViews(pages);
}

ObjectList SectionedListSubViewController::selectedObjects() const
{
    return m_inspector ? m_inspector->selectedObjects() : ObjectList();
}

void SectionedListSubViewController::setSelectedObjects(const ObjectList &objects)
{
    if (m_inspector)
        m_inspector->setSelectedObjects(objects);
}

// Builds the button at the first call that the pane allows and reuses it afterwards. If the pane
// stops allowing it, an existing button is left out of the result but not deleted.
QList<QWidget *> SectionedListSubViewController::additionalViewsForNavigationButtonBar()
{
    BaseFunctionPaneController *pane = functionPane();
    if (!pane || !pane->visibilityOfSubViewControllerCanBeToggled(className()))
        return {};
    if (!m_toggleButton) {
        QPointer<SectionedListSubViewController> self(this);
        // teardown() deletes the button with deleteLater(), so it can outlive this object for a
        // moment, hence the guarded pointer in the handler. The image given here is provisional;
        // updateToggleButton() below sets the one for the real state.
        m_toggleButton = new ButtonBarButton(
            TQDrawing_ImagesHelper::imageNamed(QStringLiteral("HideListViewButton")), QString(),
            QString(), [self](QWidget *) {
                if (self)
                    self->toggleListVisibility();
            });
        m_toggleButton->setImageInset(0);
        ButtonBarButton::EdgeInsets insets;
        insets.top = 0;
        insets.left = 8;
        insets.bottom = 0;
        insets.right = 8;
        m_toggleButton->setButtonFrameInsets(insets);
        m_toggleButton->setHighlightsOnHover(true);
        updateToggleButton();
    }
    return {m_toggleButton};
}

void SectionedListSubViewController::toggleListVisibility()
{
    // The name must be the one used in updateToggleButton(), which asks the container for the
    // result instead of assuming that the toggle took effect.
    if (FunctionPaneContainerView *container = functionPaneContainerView())
        container->toggleSubViewControllerHiddenWithName(className());
    updateToggleButton();
}

void SectionedListSubViewController::updateToggleButton()
{
    if (!m_toggleButton)
        return;
    FunctionPaneContainerView *container = functionPaneContainerView();
    const bool hidden = container && container->isSubViewControllerHidden(className());
    // Tooltip and image tell what a click will do: a hidden list offers to show it. Without a
    // container the list counts as shown.
    m_toggleButton->setToolTip(L10n::app(hidden ? "_SectionedListSubViewController_ShowListView"
                                                : "_SectionedListSubViewController_HideListView"));
    m_toggleButton->setMaskImage(TQDrawing_ImagesHelper::imageNamed(
        hidden ? QStringLiteral("ShowListViewButton") : QStringLiteral("HideListViewButton")));
}

// Leaves m_inspector set, so a later teardown() calls the inspector's teardown() again; that
// method must bear repeated calls.
void SectionedListSubViewController::subViewWillBeRemoved()
{
    if (m_inspector)
        m_inspector->teardown();
}

void SectionedListSubViewController::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    if (m_inspector)
        m_inspector->teardown();
    if (m_toggleButton)
        m_toggleButton->deleteLater();
    m_toggleButton.clear();
    BaseFunctionPaneContainerSubViewController::teardown();
}

// The cast goes across from the pane's class to the protocol and gives null when there is no pane
// or it doesn't implement the protocol. It is made again at each call, so no pointer is kept that
// could go stale.
SegmentedInspectorViewSelectionDelegateProtocol *SectionedListSubViewController::hostingPaneDelegate() const
{
    return dynamic_cast<SegmentedInspectorViewSelectionDelegateProtocol *>(functionPane());
}

bool SectionedListSubViewController::paneShowsFamilySearchInformation() const
{
    const BaseFunctionPaneController *pane = functionPane();
    // An object without this property yields an invalid QVariant, and the result is then false, as
    // with no pane at all.
    const QVariant value = pane ? pane->property("showFamilySearchInformation") : QVariant();
    return value.isValid() && value.toBool();
}

// The pane's answer is passed on unchanged, including an empty optional; the fallback is a
// definite false.
std::optional<bool>
SectionedListSubViewController::segmentedInspectorViewShouldAllowMultiSelection(SegmentedInspectorView *inspector)
{
    if (auto *pane = hostingPaneDelegate())
        return pane->segmentedInspectorViewShouldAllowMultiSelection(inspector);
    return false;
}

bool SectionedListSubViewController::segmentedInspectorViewShouldAllowEmptySelection(SegmentedInspectorView *inspector)
{
    if (auto *pane = hostingPaneDelegate())
        return pane->segmentedInspectorViewShouldAllowEmptySelection(inspector);
    return true;
}

// If the pane implements the protocol, its answer stands alone. Otherwise the pane's own mode
// decides, and with no pane the answer is false.
bool SectionedListSubViewController::segmentedInspectorViewShouldRunInReadOnlyMode(SegmentedInspectorView *inspector)
{
    if (auto *pane = hostingPaneDelegate())
        return pane->segmentedInspectorViewShouldRunInReadOnlyMode(inspector);
    const BaseFunctionPaneController *pane = functionPane();
    return pane && pane->isInReadOnlyMode();
}

void SectionedListSubViewController::segmentedInspectorViewDidSelectObjects(SegmentedInspectorView *inspector,
                                                                            const ObjectList &objects)
{
    if (auto *pane = hostingPaneDelegate())
        pane->segmentedInspectorViewDidSelectObjects(inspector, objects);
}

void SectionedListSubViewController::segmentedInspectorViewDidDoubleClickObject(SegmentedInspectorView *inspector,
                                                                                BaseObject *object)
{
    if (auto *pane = hostingPaneDelegate())
        pane->segmentedInspectorViewDidDoubleClickObject(inspector, object);
}

std::optional<ObjectList>
SectionedListSubViewController::objectsToSelectInitiallyForSegmentedInspectorView(SegmentedInspectorView *inspector)
{
    if (auto *pane = hostingPaneDelegate())
        return pane->objectsToSelectInitiallyForSegmentedInspectorView(inspector);
    // std::nullopt means that no selection was named, which differs from an optional holding an
    // empty list.
    return std::nullopt;
}

bool SectionedListSubViewController::segmentedInspectorViewShouldAllowDeletion(SegmentedInspectorView *inspector)
{
    auto *pane = hostingPaneDelegate();
    return pane && pane->segmentedInspectorViewShouldAllowDeletion(inspector);
}

// This class overrides the delete method whatever the pane can do, so this asks whether the pane
// behind it handles deletion. Without such a pane the answer is false.
bool SectionedListSubViewController::implementsDeleteSelectedObjects() const
{
    auto *pane = hostingPaneDelegate();
    return pane && pane->implementsDeleteSelectedObjects();
}

void SectionedListSubViewController::segmentedInspectorViewDeleteSelectedObjects(SegmentedInspectorView *inspector,
                                                                                 const ObjectList &objects)
{
    if (auto *pane = hostingPaneDelegate())
        pane->segmentedInspectorViewDeleteSelectedObjects(inspector, objects);
}

void SectionedListSubViewController::droppedObjectsOnSegmentedInspectorView(const ObjectList &objects,
                                                                            SegmentedInspectorView *inspector)
{
    if (auto *pane = hostingPaneDelegate())
        pane->droppedObjectsOnSegmentedInspectorView(objects, inspector);
}

void SectionedListSubViewController::segmentedInspectorViewSwitchedToContentView(
    SegmentedInspectorView *inspector, SegmentedInspectorContentView *page)
{
    if (auto *pane = hostingPaneDelegate())
        pane->segmentedInspectorViewSwitchedToContentView(inspector, page);
}

QVariant SectionedListSubViewController::auxiliaryInformationForKey(const QString &key,
                                                                    SegmentedInspectorView *inspector)
{
    if (auto *pane = hostingPaneDelegate())
        return pane->auxiliaryInformationForKey(key, inspector);
    return {};
}

// With no pane to take it the value is dropped, and auxiliaryInformationForKey() goes on returning
// an invalid QVariant.
void SectionedListSubViewController::setAuxiliaryInformation(const QVariant &value, const QString &key,
                                                             SegmentedInspectorView *inspector)
{
    if (auto *pane = hostingPaneDelegate())
        pane->setAuxiliaryInformation(value, key, inspector);
}
