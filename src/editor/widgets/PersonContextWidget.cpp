/*
 * Shows an interactive tree around one person, either a local Person or one given by a
 * FamilySearch identifier. The nib builder supplies the host view, and nibDidLoad creates the tree
 * in it with configurationForClass as the source of its settings. The root is set only in
 * widgetDidOpen, and clicks on local persons go to the delegate. The tree is taken down on closing
 * already, and teardown runs the same step again before the remaining references are dropped.
 */
#include "editor/widgets/PersonContextWidget.h"

#include "core/configuration/ConfigurationController.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/trees/InteractiveTreeViewBaseInfo.h"
#include "core/trees/InteractiveTreeViewConfiguration.h"
#include "corewidgets/InteractiveTreeView.h"
#include "corewidgets/InteractiveTreeViewFlatViewer.h"
#include "panes/NibCache.h"
#include "stats/TovaneStats.h"

#include <QEvent>
#include <QToolButton>

namespace {
const bool nibRegistered = [] {
    NibCache::registerNib(QStringLiteral("PersonContextWidget"), [](QObject *owner) {
        NibContents contents;
        auto *view = new QWidget;
        view->resize(PersonContextWidget::ContentSize);
        if (auto *widget = qobject_cast<PersonContextWidget *>(owner))
            widget->setTreeHostView(view);
        contents.contentView = view;
        return contents;
    });
    return true;
}();
} // namespace

// A person already deleted is treated like none, and then neither a context nor a package
// controller is taken from it.
PersonContextWidget::PersonContextWidget(Person *person, QObject *parent)
    : BaseFloatingWidget(parent)
    , m_person(person && !person->isDeleted() ? person : nullptr)
{
    if (m_person) {
        m_context = m_person->managedObjectContext();
        m_coreDataPackageController = m_context ? m_context->coreDataPackageController() : nullptr;
    }
    setContentViewSpacing(0);
}

// The person stays null here, which is what makes widgetDidOpen use the identifier as the root.
PersonContextWidget::PersonContextWidget(const QString &familySearchID,
                                         CoreDataPackageController *coreDataPackageController, QObject *parent)
    : PersonContextWidget(static_cast<Person *>(nullptr), parent)
{
    m_familySearchID = familySearchID;
    m_coreDataPackageController = coreDataPackageController;
    m_familySearchGenerations = FamilySearchIdentifierGenerations;
}

PersonContextWidget::~PersonContextWidget()
{
    PersonContextWidget::teardown();
}

// The deleted flag is read from the object itself, so the Person must stay allocated as long as
// the widget holds it.
Person *PersonContextWidget::person() const
{
    return m_person && !m_person->isDeleted() ? m_person : nullptr;
}

// Gives the tree a private copy of the stored settings, so the generation limits set below do not
// change the stored ones. Returns null for any other class and when the stored configuration or
// its copy cannot be had.
BaseConfiguration *PersonContextWidget::configurationForClass(const QString &className)
{
    if (className != InteractiveTreeViewConfiguration::ClassName)
        return nullptr;
    InteractiveTreeViewConfiguration::registerConfigurationClass();
    BaseConfiguration *stored = ConfigurationController::sharedConfigurationController().getOrCreateConfigurationOfClass(
        className, m_coreDataPackageController, ConfigurationController::KeptPerDatabaseStoreType, QString());
    if (!stored)
        return nullptr;
    BaseConfiguration *copy = stored->createCopyAndReturnNewConfigurationWithLocalStore();
    // The stored configuration was needed only for copying and is given back before the copy is
    // tested, so a failed copy does not keep it in use.
    stored->returnConfiguration();
    if (!copy)
        return nullptr;
    copy->setValue(InteractiveTreeViewConfiguration::GenerationsUpKey, m_generations);
    copy->setValue(InteractiveTreeViewConfiguration::GenerationsDownKey, m_generations);
    copy->setValue(InteractiveTreeViewConfiguration::MaximumFamilySearchExtentLevelKey, m_familySearchGenerations);
    // If the tree asks again, the earlier copy is given back here; otherwise only the last one
    // would be returned at teardown.
    if (m_treeConfiguration)
        m_treeConfiguration->returnConfiguration();
    m_treeConfiguration = copy; // the widget's own use, given back at teardown
    return copy;
}

void PersonContextWidget::nibDidLoad()
{
    BaseFloatingWidget::nibDidLoad();
    QWidget *host = m_treeHost ? m_treeHost.data() : contentView();
    if (!host)
        return;
    QPointer<PersonContextWidget> self(this);
    // The callback holds a guarded pointer, so a request that comes after the widget is gone gets
    // null.
    m_interactiveTreeView = new InteractiveTreeView(
        host->rect(), m_coreDataPackageController, ConfigurationController::KeptPerDatabaseStoreType, QString(), this,
        QString(),
        [self](const QString &className) { return self ? self->configurationForClass(className) : nullptr; }, host);
    // Without a package controller the tree has no other way to the data, so it gets the context
    // directly.
    if (m_context && !m_coreDataPackageController)
        m_interactiveTreeView->setManagedObjectContext(m_context);
    host->installEventFilter(this);
    m_interactiveTreeView->show();
    // Zoom buttons over the tree's top right corner (the flat viewer has none of its own).
    if (auto *flat = qobject_cast<InteractiveTreeViewFlatViewer *>(m_interactiveTreeView->viewer())) {
        flat->setZoom(0.8f);
        QPointer<InteractiveTreeViewFlatViewer> viewer(flat);
        // Two buttons with a gap of 4 end 8 points from the right edge: 12 is the sum of both.
        // eventFilter repeats this formula, so the two must change together.
        int x = host->width() - 2 * ZoomButtonSize - 12;
        // The factors are inverse, so one click on each button cancels out unless a zoom limit is
        // hit: from 0.8, plus gives 1.0 and minus returns to 0.8.
        for (const auto &[title, factor] : {std::pair<const char *, float>{"\u2212", 1 / 1.25f}, {"+", 1.25f}}) {
            auto *button = new QToolButton(host);
            button->setText(QString::fromUtf8(title));
            button->setGeometry(x, 8, ZoomButtonSize, ZoomButtonSize);
            button->setAutoRaise(false);
            button->setFocusPolicy(Qt::NoFocus);
            // The factor is copied under a new name because a structured binding cannot be
            // captured directly in C++17. The viewer is tested since it can be destroyed before
            // the button.
            QObject::connect(button, &QToolButton::clicked, button, [viewer, f = factor] {
                if (viewer)
                    viewer->setZoom(qBound(InteractiveTreeViewFlatViewer::minimumZoom(), viewer->zoom() * f,
                                           InteractiveTreeViewFlatViewer::maximumZoom()));
            });
            button->show();
            button->raise();
            m_zoomButtons.append(button);
            x += ZoomButtonSize + 4;
        }
    }
}

// Keeps the tree as large as its host and the zoom buttons in the corner. The event is passed on
// to the base class in any case, so the host still handles its own resize.
bool PersonContextWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_treeHost && event->type() == QEvent::Resize && m_interactiveTreeView) {
        m_interactiveTreeView->setGeometry(m_treeHost->rect());
        int x = m_treeHost->width() - 2 * ZoomButtonSize - 12;
        for (QToolButton *button : std::as_const(m_zoomButtons))
            if (button) {
                button->move(x, 8);
                x += ZoomButtonSize + 4;
            }
    }
    return BaseFloatingWidget::eventFilter(watched, event);
}

void PersonContextWidget::widgetDidOpen()
{
    BaseFloatingWidget::widgetDidOpen();
    if (m_interactiveTreeView) {
        // A QVariant keeps the static pointer type, so the person is cast to BaseObject first and
        // arrives as that type.
        if (Person *root = person())
            m_interactiveTreeView->setRootObject(QVariant::fromValue(static_cast<BaseObject *>(root)));
        else
            m_interactiveTreeView->setRootObject(m_familySearchID);
    }
    if (TovaneStats *stats = TovaneStats::sharedStats())
        stats->incrementCounterForStatsKey(QStringLiteral("PersonContextWidget"));
}

void PersonContextWidget::widgetDidClose()
{
    teardownTree();
    BaseFloatingWidget::widgetDidClose();
}

// Limits the number to the allowed range, so -2 becomes 0, and keeps it for a configuration made
// later; a tree that already exists is updated at once, upwards and downwards alike.
void PersonContextWidget::setGenerationsInInteractiveTreeView(int generations)
{
    m_generations = qBound(0, generations, InteractiveTreeViewConfiguration::MaximumGenerations);
    if (m_interactiveTreeView && m_interactiveTreeView->configuration()) {
        m_interactiveTreeView->configuration()->setValue(InteractiveTreeViewConfiguration::GenerationsUpKey,
                                                         m_generations);
        m_interactiveTreeView->configuration()->setValue(InteractiveTreeViewConfiguration::GenerationsDownKey,
                                                         m_generations);
    }
}

void PersonContextWidget::interactiveTreeViewDidClickOnInfo(InteractiveTreeView *, InteractiveTreeViewBaseInfo *info,
                                                            int, const QPointF &)
{
    // Only local persons are reported; FamilySearch persons and family cards are not.
    if (!info || info->kind() != InteractiveTreeViewBaseInfo::PersonKind || !m_delegate)
        return;
    // The cast relies on the kind test above; another kind of info must not get this far.
    Person *clicked = static_cast<InteractiveTreeViewPersonInfo *>(info)->person();
    if (clicked && !clicked->isDeleted())
        m_delegate->personContextWidgetDidSelectPerson(this, clicked);
}

void PersonContextWidget::teardownTree()
{
    // The filter goes first, so a resize of the host no longer reaches a tree that is being taken
    // down.
    if (m_treeHost)
        m_treeHost->removeEventFilter(this);
    if (m_interactiveTreeView) {
        m_interactiveTreeView->teardown();
        // Deleted at once and not later, because the configuration the tree uses is given back
        // right after. That pointer is then set to null, so a second run does not return it twice.
        delete m_interactiveTreeView;
    }
    if (m_treeConfiguration) {
        m_treeConfiguration->returnConfiguration();
        m_treeConfiguration = nullptr;
    }
}

void PersonContextWidget::teardown()
{
    if (m_widgetTornDown)
        return;
    m_widgetTornDown = true;
    // The tree goes while the person, context and controller are still set, since it was built on
    // them.
    teardownTree();
    m_person = nullptr;
    m_familySearchID.clear();
    m_coreDataPackageController = nullptr;
    m_context = nullptr;
    m_delegate = nullptr;
    BaseFloatingWidget::teardown();
}
