/*
 * Keeps an inline editor in step with what is selected in the tree. A selection change is stored
 * in the pane's description, then mapped to an editor class name; an editor of that class is kept,
 * another is torn down and replaced, and the editor then receives the selected object as its new
 * root. When the page is added to the inspector, the stored selection is read back and applied to
 * the tree. Edit requests travel the other way, from the editor through a delegate call to the
 * tree or the pane. Teardown cuts the observers before it drops the editor.
 */
#include "InteractiveTreePane_SectionedPersonListView_EditControllerContentView.h"

#include "controls/PlaceholderView.h"
#include "core/edit/InteractiveTreeEditAssociateRelationController.h"
#include "core/edit/InteractiveTreeEditFamilyController.h"
#include "core/edit/InteractiveTreeEditFamilySearchPersonController.h"
#include "core/edit/InteractiveTreeEditPersonController.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/trees/InteractiveTreeViewBaseBuilder.h"
#include "core/trees/InteractiveTreeViewBaseInfo.h"
#include "corewidgets/InteractiveTreeView.h"
#include "lists/inspector/SegmentedInspectorView.h"
#include "treeviews/InteractiveTreePane.h"

#include "platform/CommonColorsHelper.h"
#include "platform/ImageCatalog.h"
#include "platform/L10n.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

namespace {
QString text(const char *key)
{
    return L10n::app(QString::fromLatin1(key), QStringLiteral("InteractiveTreePaneStrings"));
}
} // namespace

InteractiveTreePane_SectionedPersonListView_EditControllerContentBackgroundView::
    InteractiveTreePane_SectionedPersonListView_EditControllerContentBackgroundView(QWidget *parent)
    : QWidget(parent)
{
    // The gradient covers the whole page, so mouse events have to pass through it to what lies
    // below.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void InteractiveTreePane_SectionedPersonListView_EditControllerContentBackgroundView::paintEvent(
    QPaintEvent *)
{
    QPainter painter(this);
    painter.setClipRect(rect());
    const QColor tint = CommonColorsHelper::generalAppTintColor();
    // The gradient runs from fully transparent at the top to a tint at the bottom, at alpha 0.6
    // for a nonzero appearance and 0.08 for appearance 0; at half height the latter is about 0.04.
    // Both stops share one colour, so only the alpha fades.
    QColor top;
    QColor bottom;
    if (CommonColorsHelper::userInterfaceAppearance() != 0) {
        const QColor dark = CommonColorsHelper::blendedColor(tint, 0.85, Qt::black);
        top = CommonColorsHelper::colorWithAlpha(dark, 0);
        bottom = CommonColorsHelper::colorWithAlpha(dark, 0.6);
    } else {
        top = CommonColorsHelper::colorWithAlpha(tint, 0);
        bottom = CommonColorsHelper::colorWithAlpha(tint, 0.08);
    }
    QLinearGradient gradient(QPointF(0, 0), QPointF(0, height()));
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    painter.fillRect(rect(), gradient);
}

InteractiveTreePane_SectionedPersonListView_EditControllerContentView::
    InteractiveTreePane_SectionedPersonListView_EditControllerContentView(
        const QRect &frame, SegmentedInspectorView *inspector, InteractiveTreeView *interactiveTreeView,
        InteractiveTreePane *interactiveTreePane)
    : SegmentedInspectorContentView(frame, inspector)
    , m_interactiveTreeView(interactiveTreeView)
    , m_interactiveTreePane(interactiveTreePane)
{
    m_backgroundView = new InteractiveTreePane_SectionedPersonListView_EditControllerContentBackgroundView(this);
    m_backgroundView->setGeometry(rect());
    if (m_interactiveTreeView)
        m_interactiveTreeView->observable().addObserver(
            this, InteractiveTreeView::SelectedObjectsKey, [this](const QString &, bool prior) {
                // Notifications come before and after a change; the prior one is skipped because
                // the selection still holds its old value then.
                if (prior || !m_interactiveTreePane || !m_interactiveTreeView)
                    return;
                // Stored so that didAddToSegmentedInspectorView() can restore the selection when a
                // page is added again.
                m_interactiveTreePane->setDescriptionAttribute(InteractiveTreePane::SelectedObjectsKey,
                                                               m_interactiveTreeView->selectedObjects());
                updateRootObjectInEditController();
            });
    // Like the selection observer, this one captures the page, so teardown() has to remove it
    // before the page is destroyed.
    UserDefaults::standardUserDefaults().addObserver(
        this, SizeModeDefaultsKey, [this](const QString &, const QVariant &) { updateEditControllerSizeMode(); });
    m_userDefaultsObserversAdded = true;
}

InteractiveTreePane_SectionedPersonListView_EditControllerContentView::
    ~InteractiveTreePane_SectionedPersonListView_EditControllerContentView()
{
    teardown();
}

QString InteractiveTreePane_SectionedPersonListView_EditControllerContentView::title() const
{
    return text("_InteractiveTreePane_SectionedPersonListView_EditControllerContentView_Title");
}

QImage InteractiveTreePane_SectionedPersonListView_EditControllerContentView::icon() const
{
    return ImageCatalog::imageNamed(QStringLiteral("SectionedListEditIcon"), QSize(16, 16));
}

// The last selected value decides alone: a person followed by a family gives the family editor.
// Nothing selected gives the person editor, which then shows the tree's root, unless the last info
// is a local family connection; an empty result means no editor.
QString InteractiveTreePane_SectionedPersonListView_EditControllerContentView::
    editControllerClassNameForSelection(const QVariantList &selectedObjects,
                                        const InteractiveTreeViewBaseInfo *lastInfo)
{
    const QVariant last = selectedObjects.isEmpty() ? QVariant() : selectedObjects.last();
    if (!last.isValid()) {
        if (lastInfo && lastInfo->kind() == InteractiveTreeViewBaseInfo::LocalFamilyConnectionKind)
            return {};
        return QStringLiteral("InteractiveTreeEditPersonController");
    }
    // Tested before the object lookup, because a string is a FamilySearch ID with no database
    // object behind it.
    if (last.userType() == QMetaType::QString)
        return QStringLiteral("InteractiveTreeEditFamilySearchPersonController");
    BaseObject *object = interactiveTreeObjectFromSelectionValue(last);
    if (!object)
        return {};
    if (object->isKindOfEntity(QStringLiteral("Person")))
        return QStringLiteral("InteractiveTreeEditPersonController");
    if (object->isKindOfEntity(QStringLiteral("Family")))
        return QStringLiteral("InteractiveTreeEditFamilyController");
    if (object->isKindOfEntity(QStringLiteral("AssociateRelation")))
        return QStringLiteral("InteractiveTreeEditAssociateRelationController");
    return {};
}

void InteractiveTreePane_SectionedPersonListView_EditControllerContentView::didAddToSegmentedInspectorView(
    SegmentedInspectorView *inspector)
{
    SegmentedInspectorContentView::didAddToSegmentedInspectorView(inspector);
    if (!m_interactiveTreeView || !m_interactiveTreePane)
        return;
    QVariantList stored = m_interactiveTreePane->descriptionAttribute(InteractiveTreePane::SelectedObjectsKey).toList();
    QVariantList live;
    // Strings are kept as they are, objects only if they are not deleted and still have a context.
    // Stored values of one deleted person and one ID thus restore just the ID, and the initial
    // objects are used only when nothing is left.
    for (const QVariant &v : stored) {
        BaseObject *o = interactiveTreeObjectFromSelectionValue(v);
        if ((o && !o->isDeleted() && o->managedObjectContext()) || v.userType() == QMetaType::QString)
            live << v;
    }
    if (live.isEmpty())
        for (BaseObject *o : m_interactiveTreePane->initialObjectsToSelect())
            live << interactiveTreeSelectionValue(o);
    m_interactiveTreeView->setSelectedObjects(live);
}

// Observing starts here and stops in willDisappear() or teardown(), so a hidden page does not
// react to inserted persons.
void InteractiveTreePane_SectionedPersonListView_EditControllerContentView::willAppear()
{
    SegmentedInspectorContentView::willAppear();
    startContextObserving();
}

void InteractiveTreePane_SectionedPersonListView_EditControllerContentView::didAppear()
{
    SegmentedInspectorContentView::didAppear();
    updateRootObjectInEditController();
}

void InteractiveTreePane_SectionedPersonListView_EditControllerContentView::willDisappear()
{
    SegmentedInspectorContentView::willDisappear();
    stopContextObserving();
}

void InteractiveTreePane_SectionedPersonListView_EditControllerContentView::startContextObserving()
{
    ManagedObjectContext *context = m_interactiveTreeView ? m_interactiveTreeView->context() : nullptr;
    // The flag keeps a second willAppear() from registering twice; without a context it stays
    // false, so the next appearance tries again.
    if (m_observingContext || !context)
        return;
    m_observingContext = true;
    NotificationCenter::defaultCenter().addObserver(
        this, ManagedObjectContext::ObjectsDidChangeNotification, context, [this](const Notification &n) {
            // The first person of an empty tree becomes its root and shows here.
            if (!selectedObjects().empty() || !m_interactiveTreePane)
                return;
            // One inserted person is enough: the pane chooses what to select, so several inserted
            // at once still cause a single update.
            for (BaseObject *o : ManagedObjectContext::objectsForKey(n, ManagedObjectContext::InsertedObjectsKey))
                if (o->isKindOfEntity(QStringLiteral("Person"))) {
                    selectObjects(m_interactiveTreePane->initialObjectsToSelect());
                    updateRootObjectInEditController();
                    break;
                }
        });
}

void InteractiveTreePane_SectionedPersonListView_EditControllerContentView::stopContextObserving()
{
    if (!m_observingContext)
        return;
    m_observingContext = false;
    NotificationCenter::defaultCenter().removeObserver(this, ManagedObjectContext::ObjectsDidChangeNotification);
}

// Gives the tree's root, not the tree's own selection: a list of one object, or an empty list when
// there is no tree or the root yields no object. The context observer relies on this to recognise
// an empty tree.
ObjectList InteractiveTreePane_SectionedPersonListView_EditControllerContentView::selectedObjects() const
{
    if (!m_interactiveTreeView)
        return {};
    BaseObject *root = interactiveTreeObjectFromSelectionValue(m_interactiveTreeView->rootObject());
    return root ? ObjectList{root} : ObjectList{};
}

void InteractiveTreePane_SectionedPersonListView_EditControllerContentView::selectObjects(
    const ObjectList &objects)
{
    if (segmentedInspectorView())
        segmentedInspectorView()->segmentedInspectorContentViewDidSelectObjects(this, objects);
}

// Central update, run after a selection change, on appearance and after a first person is
// inserted. It picks the editor class, reuses or replaces the editor, and then hands it the object
// to edit.
void InteractiveTreePane_SectionedPersonListView_EditControllerContentView::updateRootObjectInEditController()
{
    if (m_tornDown || !m_interactiveTreeView)
        return;
    const QVariantList objects = m_interactiveTreeView->selectedObjects();
    const auto infos = m_interactiveTreeView->selectedInfos();
    const QString className = editControllerClassNameForSelection(objects, infos.isEmpty() ? nullptr : infos.last());
    // Going from one person to another keeps the editor and its view; going from a person to a
    // family drops both. The view goes first because it was built on the controller, and the
    // delegate is removed before teardown so that the old editor no longer calls this page.
    if (m_editController && (className.isEmpty() || m_editController->className() != className)) {
        removeEditControllerView();
        m_editController->removeDelegate(this);
        m_editController->teardown();
        m_editController.reset();
    }
    if (className.isEmpty()) {
        updateNotAvailableView(nullptr);
        if (m_notAvailableView)
            m_notAvailableView->hide();
        return;
    }
    ManagedObjectContext *context = m_interactiveTreeView->context();
    CoreDataPackageController *package = m_interactiveTreeView->coreDataPackageController();
    if (!m_editController) {
        // The last branch takes only the associate relation editor, since the mapping returns just
        // these four names or an empty one, handled above. A new editor class needs both places
        // changed.
        if (className == QLatin1String("InteractiveTreeEditPersonController"))
            m_editController = std::make_unique<InteractiveTreeEditPersonController>(context, package);
        else if (className == QLatin1String("InteractiveTreeEditFamilyController"))
            m_editController = std::make_unique<InteractiveTreeEditFamilyController>(context, package);
        else if (className == QLatin1String("InteractiveTreeEditFamilySearchPersonController"))
            m_editController = std::make_unique<InteractiveTreeEditFamilySearchPersonController>(context, package);
        else
            m_editController = std::make_unique<InteractiveTreeEditAssociateRelationController>(context, package);
        // The defaults observer reports only later changes, so a new editor has to be given the
        // current size mode here.
        updateEditControllerSizeMode();
        m_editController->addDelegate(this);
        m_editControllerView = new EditControllerView(rect(), m_editController.get(), 0, this);
        m_editControllerView->show();
    }
    // A stored scroll position belongs to the editor of an earlier visit; this page keeps none.
    if (m_interactiveTreePane)
        m_interactiveTreePane->setDescriptionAttribute(
            InteractiveTreePane::EditControllerContentViewScrollPositionKey, QVariant());
    // With nothing selected the page edits the tree's root person.
    BaseObject *object = interactiveTreeObjectFromSelectionValue(
        objects.isEmpty() ? m_interactiveTreeView->rootObject() : objects.last());
    // The tree view is wrapped as a plain QObject pointer, so a reader of this map has to ask the
    // QVariant for that type and cast it back.
    QVariantMap auxiliary{
        {InteractiveTreeEditPersonController::InteractiveTreeViewKey,
         QVariant::fromValue(static_cast<QObject *>(m_interactiveTreeView.data()))},
        {InteractiveTreeEditPersonController::ReplaceAnimationKey, 1}};
    m_editController->setNewContentProviderWithRootObject(object, auxiliary, !m_editController->isReadOnly());
    // A FamilySearch person is no object of the database: the editor is told its ID.
    if (auto *online = qobject_cast<InteractiveTreeEditFamilySearchPersonController *>(m_editController.get()))
        online->setFamilySearchPersonID(objects.isEmpty() ? QString() : objects.last().toString());
    if (m_editControllerView) {
        if (m_notAvailableView)
            m_notAvailableView->hide();
        return;
    }
    updateNotAvailableView(object);
}

void InteractiveTreePane_SectionedPersonListView_EditControllerContentView::removeEditControllerView()
{
    if (!m_editControllerView)
        return;
    m_editControllerView->teardown();
    delete m_editControllerView;
}

void InteractiveTreePane_SectionedPersonListView_EditControllerContentView::updateNotAvailableView(
    BaseObject *object)
{
    if (!m_notAvailableView) {
        m_notAvailableView = new PlaceholderView(this);
        m_notAvailableView->setHasBackground(false);
    }
    QString title = text("_InteractiveTreePane_EditNothingSelected");
    QString icon = QStringLiteral("EditPersonMaskIcon");
    if (object && object->isKindOfEntity(QStringLiteral("Person"))) {
        title = static_cast<Person *>(object)->fullNameWithBirthDateIfAvailable();
    } else if (object) {
        title = object->objectDescription();
        icon = object->objectIcon();
    }
    m_notAvailableView->setTitle(title);
    if (QLabel *label = m_notAvailableView->titleLabel()) {
        QFont font = label->font();
        font.setPixelSize(18);
        label->setFont(font);
    }
    m_notAvailableView->setMessage(object ? QString() : text("_InteractiveTreePane_EditNothingSelectedMessage"));
    // The mask icon in the secondary text colour of the appearance.
    QImage mask = ImageCatalog::imageNamed(icon, QSize(48, 48)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    {
        // SourceIn keeps the icon's alpha and replaces its colour: a half-covered pixel gets half
        // the label colour, an empty one stays empty. The block ends the painter before the image
        // is handed on.
        QPainter painter(&mask);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(mask.rect(), CommonColorsHelper::secondaryLabelColor());
    }
    m_notAvailableView->setIcon(mask);
    m_notAvailableView->show();
    m_notAvailableView->raise();
    m_notAvailableView->setFrameAndLayoutInRect(rect().adjusted(0, 60, 0, 0));
}

void InteractiveTreePane_SectionedPersonListView_EditControllerContentView::updateEditControllerSizeMode()
{
    // Without an editor nothing needs storing, because the mode is read from the defaults again
    // when one is made.
    if (m_editController)
        m_editController->setControlSizeMode(
            int(UserDefaults::standardUserDefaults().integerForKey(SizeModeDefaultsKey)));
}

void InteractiveTreePane_SectionedPersonListView_EditControllerContentView::layoutSubViewsInRect(const QRect &rect)
{
    SegmentedInspectorContentView::layoutSubViewsInRect(rect);
    // The parameter hides the method rect(), hence this->: the background and the editor fill the
    // whole page, while the placeholder stays within the given area, starting 40 below its top.
    if (m_backgroundView)
        m_backgroundView->setGeometry(this->rect());
    if (m_notAvailableView)
        m_notAvailableView->setFrameAndLayoutInRect(rect.adjusted(0, 40, 0, 0));
    if (m_editControllerView)
        m_editControllerView->setGeometry(this->rect());
}

// Returns whether the request was handled. A person is shown in this tree; any other object goes
// to the pane, whose answer is passed on.
bool InteractiveTreePane_SectionedPersonListView_EditControllerContentView::editControllerRequestsEditForObject(
    BaseEditController *, BaseObject *object, bool forceEnterEditingMode,
    const QString &contentControllerClassName, const QVariantMap &usageInformation)
{
    if (!object || !m_interactiveTreeView || !m_interactiveTreePane)
        return false;
    if (object->isKindOfEntity(QStringLiteral("Person"))) {
        const QVariant container = usageInformation.value(InteractiveTreeEditPersonController::AssociateContainerKey);
        const QVariant added = usageInformation.value(InteractiveTreeEditPersonController::AddedAssociatePersonKey);
        // Both values are needed for the associate case: the container becomes the root under the
        // associate builder and the added person is selected. With just one of them the requested
        // person simply becomes the root.
        if (container.isValid() && added.isValid()) {
            m_interactiveTreePane->updateForChangedRootObjectOfInteractiveTree(
                container, InteractiveTreeViewBaseBuilder::AssociatePersonsBuilderClassName);
            m_interactiveTreeView->setSelectedObjects({added});
            return true;
        }
        // The root changes before the selection, so that the selection refers to the tree just
        // set.
        m_interactiveTreeView->setRootObject(interactiveTreeSelectionValue(object));
        m_interactiveTreeView->setSelectedObjects({interactiveTreeSelectionValue(object)});
        return true;
    }
    return m_interactiveTreePane->appendEditPaneForObject(object, forceEnterEditingMode,
                                                          contentControllerClassName);
}

// Applies to the whole window: a focused field outside this page loses its focus too, whichever
// controller asked.
void InteractiveTreePane_SectionedPersonListView_EditControllerContentView::
    editControllerWantsToCommitAnyOutstandingEditsFromControls(BaseEditController *)
{
    // Ends editing in whatever field has the focus, so that its value is stored.
    if (QWidget *focus = window() ? window()->focusWidget() : nullptr)
        focus->clearFocus();
}

void InteractiveTreePane_SectionedPersonListView_EditControllerContentView::teardown()
{
    if (m_tornDown) {
        SegmentedInspectorContentView::teardown();
        return;
    }
    // The flag is set before anything is taken apart, so a late call of
    // updateRootObjectInEditController() returns at once and cannot build a new editor.
    m_tornDown = true;
    if (m_userDefaultsObserversAdded)
        UserDefaults::standardUserDefaults().removeObserver(this);
    m_userDefaultsObserversAdded = false;
    stopContextObserving();
    m_interactiveTreePane = nullptr;
    // Done while the pointer is still set: once it is cleared below, the observer could not be
    // reached for removal.
    if (m_interactiveTreeView)
        m_interactiveTreeView->observable().removeObserver(this);
    m_interactiveTreeView = nullptr;
    removeEditControllerView();
    if (m_editController) {
        m_editController->removeDelegate(this);
        m_editController->teardown();
        m_editController.reset();
    }
    if (m_notAvailableView)
        m_notAvailableView->teardown();
    SegmentedInspectorContentView::teardown();
}
