/*
 * Wraps a small editor's controller and its view in a floating widget, and registers at program
 * start how such widgets are made. The constructor builds the view on the controller and listens
 * to both; a rebuild reported by the view leads back to updateSize, which measures the content and
 * resizes the widget. Requests from the controller become a focus change or a notification. The
 * widget shares ownership of the controller while the view gets a raw pointer, so teardown takes
 * the view down first and lets go of the controller last.
 */
#include "editor/renderer/EditControllerViewWidget.h"

#include "core/edit/EditLabelsInPopoverController.h"
#include "core/edit/EditNotesInPopoverController.h"
#include "core/edit/EditSourceRelationCertaintySettingsInPopoverController.h"
#include "core/edit/EditSourceRelationsInPopoverController.h"
#include "core/edit/EditStorySectionRelationsInPopoverController.h"
#include "freeform/FreeformControlsPopoverEditors.h"
#include "panes/PathPaneContainerWindow.h"
#include "platform/NotificationCenter.h"
#include "stats/TovaneStats.h"

#include <QApplication>

EditControllerViewWidget::EditControllerViewWidget(
    std::shared_ptr<BaseEditInPopoverController> editController, QObject *parent)
    : BaseFloatingWidget(parent)
    , m_editController(std::move(editController))
{
    setContentViewSpacing(0);
    if (m_editController)
        m_editController->addDelegate(this);
    m_editControllerView =
        new EditControllerView(QRect(0, 0, 300, 300), m_editController.get(), 1);
    m_editControllerView->setDelegate(this);
    m_editControllerView->setAnimateContentControllersOnFrameChange(true);
    setContentView(m_editControllerView);
    // Stays open while the user works in another window (a picker, a sheet).
    setPopOverClosingBehaviour(Behaviour::SemiTransient);
    // The view got its delegate only after it was built, so a rebuild during its construction
    // would not be reported here; this call sets the first size.
    updateSize();
}

EditControllerViewWidget::~EditControllerViewWidget()
{
    teardown();
}

void EditControllerViewWidget::updateSize()
{
    // The view is held by a QPointer that reads as null once it is deleted, and teardown resets
    // the controller, so a late call ends here.
    if (!m_editController || !m_editControllerView)
        return;
    const int width = m_editController->preferredWidth();
    const int height = m_editControllerView->requiredHeightForAllContentForWidth(width);
    // Content that measures 0 still gets a height of one pixel.
    resizeToSize(QSize(width, std::max(1, height)), false);
}

QString EditControllerViewWidget::nameToCompareEqualityToOtherWidgets() const
{
    // Only class names go in, nothing about the edited object, so two widgets whose controllers
    // report the same class name get equal names. Without a controller the part after the dash is
    // empty.
    return QStringLiteral("%1 - %2").arg(QString::fromLatin1(metaObject()->className()),
                                         m_editController ? m_editController->className()
                                                          : QString());
}

void EditControllerViewWidget::editControllerViewDidRebuildContentControllerViews(
    EditControllerView *)
{
    updateSize();
}

void EditControllerViewWidget::editControllerWantsToCommitAnyOutstandingEditsFromControls(
    BaseEditController *)
{
    QWidget *focus = QApplication::focusWidget();
    // Taking the focus away makes the control see a focus-out, which is when Qt's line edits
    // report that editing has finished. The window check leaves a control in another window alone.
    if (focus && m_editControllerView && focus->window() == m_editControllerView->window())
        focus->clearFocus();
}

bool EditControllerViewWidget::editControllerRequestsEditForObject(BaseEditController *,
                                                                   BaseObject *object, bool,
                                                                   const QString &,
                                                                   const QVariantMap &)
{
    if (!object)
        return false;
    // The receiver has to read the entry as a BaseObject pointer, the type stored here. The other
    // arguments of the request are not passed on, and true is returned without knowing whether
    // anyone listens.
    NotificationCenter::defaultCenter().postNotification(
        PathPaneContainerWindow::ShowEditForObjectNotificationName, nullptr,
        QVariantMap{{QStringLiteral("object"), QVariant::fromValue(object)}});
    return true;
}

void EditControllerViewWidget::widgetDidOpen()
{
    BaseFloatingWidget::widgetDidOpen();
    if (TovaneStats *stats = TovaneStats::sharedStats())
        stats->incrementCounterForStatsKey(QStringLiteral("EditControllerViewWidget"));
}

void EditControllerViewWidget::teardown()
{
    // The flag guards only this class's part, as the destructor calls teardown again after an
    // explicit call. The view loses its delegate before its own teardown, so nothing it reports
    // then can reach updateSize.
    if (!m_widgetTornDown) {
        m_widgetTornDown = true;
        if (m_editControllerView) {
            m_editControllerView->setDelegate(nullptr);
            m_editControllerView->teardown();
        }
        if (m_editController) {
            m_editController->removeDelegate(this);
            m_editController->teardown();
        }
    }
    BaseFloatingWidget::teardown();
    m_editController.reset();
}

void EditControllerViewWidget::registerPopoverEditors()
{
    using Factory = FreeformControlsPopoverEditors::ControllerFactory;
    // The names are the keys under which the editors are registered. Note the swapped order: a
    // factory receives package and context, the constructors take context and package.
    const QList<std::pair<QString, Factory>> editors{
        {QStringLiteral("EditNotesInPopoverController"),
         [](CoreDataPackageController *package, ManagedObjectContext *context) {
             return std::make_shared<EditNotesInPopoverController>(context, package);
         }},
        {QStringLiteral("EditLabelsInPopoverController"),
         [](CoreDataPackageController *package, ManagedObjectContext *context) {
             return std::make_shared<EditLabelsInPopoverController>(context, package);
         }},
        {QStringLiteral("EditSourceRelationsInPopoverController"),
         [](CoreDataPackageController *package, ManagedObjectContext *context) {
             return std::make_shared<EditSourceRelationsInPopoverController>(context, package);
         }},
        {QStringLiteral("EditSourceRelationCertaintySettingsInPopoverController"),
         [](CoreDataPackageController *package, ManagedObjectContext *context) {
             return std::make_shared<EditSourceRelationCertaintySettingsInPopoverController>(
                 context, package);
         }},
        {QStringLiteral("EditStorySectionRelationsInPopoverController"),
         [](CoreDataPackageController *package, ManagedObjectContext *context) {
             return std::make_shared<EditStorySectionRelationsInPopoverController>(context, package);
         }},
    };
    for (const auto &[name, factory] : editors)
        FreeformControlsPopoverEditors::registerControllerClass(name, factory);
    FreeformControlsPopoverEditors::setControllerPresenter(
        [](std::shared_ptr<BaseEditInPopoverController> controller, QWidget *control) {
            auto widget = std::make_shared<EditControllerViewWidget>(std::move(controller));
            // The widget keeps itself alive while it is open.
            widget->showAttachedToView(control, QSize(), BaseFloatingWidget::Edge::Bottom);
        });
}

namespace {
// The constant exists for its initializer, which registers the editors during static
// initialization. No QApplication can be counted on at that point, so registering must not create
// widgets; the factories and the presenter do so when called.
const bool popoverEditorsRegistered = [] {
    EditControllerViewWidget::registerPopoverEditors();
    return true;
}();
} // namespace
