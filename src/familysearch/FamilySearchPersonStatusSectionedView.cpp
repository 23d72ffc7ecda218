/*
 * Builds the status view for one person and puts it into a sheet, either on a request through the
 * sheet registry or straight from openSheet. Both ways end in a view around one status handler,
 * which the view makes itself or is lent. The roster pairs section class names with questions to
 * that handler, and both the list of sections and the badge identifiers given to the handler are
 * read from it. An own handler gets its person, ID and badges before it starts, and the base is
 * initialised after that; teardown goes the other way, base first and handler last. The static
 * helpers open the compare sheet and the person popover for the list sections.
 */
#include "familysearch/FamilySearchPersonStatusSectionedView.h"

#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/store/CoreDataPackageController.h"
#include "editor/widgets/PersonContextWidget.h"
#include "familysearch/FamilySearchPersonBatchDownloadSheet.h"
#include "familysearch/FamilySearchSectionViewRegistry.h"
#include "familysearch/FamilySearchSectionedViewSheet.h"
#include "panes/BaseFloatingWidget.h"
#include "panes/SheetRegistry.h"
#include "panes/WindowAdditions.h"
#include "platform/L10n.h"

#include <QApplication>

namespace {

using Handler = FamilySearchPersonStatusHandler;

// Shared by makeSheet and openSheet, so a sheet gets the same measure whichever way it is opened.
QSize sheetSizeFor(QWidget *window)
{
    return WindowAdditions::sizeForSheetWithXSpacing(window, 50, 200, QSize(1000, 750));
}

// The factory the registry calls for SheetClassName. A null result means that no sheet can be
// made: the request has no package, or it lends a handler that cannot be used.
std::unique_ptr<BaseSheet> makeSheet(const SheetRequest &request)
{
    CoreDataPackageController *package =
        request.managedObjectContext ? request.managedObjectContext->coreDataPackageController() : nullptr;
    if (!package)
        return nullptr;
    Person *person = nullptr;
    // The first Person in the list wins. A failed cast writes null back into person, so a list
    // without any Person ends with null and the ID is used instead.
    for (BaseObject *object : request.objects)
        if ((person = dynamic_cast<Person *>(object)))
            break;
    const QString id = request.arguments.value(QStringLiteral("familySearchPersonID")).toString();
    // A missing argument reads as an invalid size. Both tests below matter to a reader: QSize(0,
    // 500) counts as valid in Qt, yet it is empty and would give a sheet without width.
    QSize size = request.arguments.value(QStringLiteral("size")).toSize();
    // Openers that do not say it get the size for the window in front, where the sheet opens.
    if ((!size.isValid() || size.isEmpty()) && QApplication::activeWindow())
        size = sheetSizeFor(WindowAdditions::findRootParentWindow(QApplication::activeWindow()));
    // Reached with no usable size when the application has no active window, or when the size
    // worked out from that window is itself unusable.
    if (!size.isValid() || size.isEmpty())
        size = QSize(1000, 700);
    // An editor that already runs a handler for the person lends it; the sheet leaves it running.
    auto *lent = qobject_cast<FamilySearchPersonStatusHandler *>(
        request.arguments.value(QStringLiteral("familySearchPersonStatusHandler")).value<QObject *>());
    // A lent handler must still be in use and belong to the document manager of the request's
    // package. Otherwise the request fails; it does not fall back to a handler of the view's own.
    // Without the argument, lent is null and this test is passed over.
    if (lent && (lent->isReturnedToDocumentManager() || lent->documentManager() != package->familySearchDocumentManager()))
        return nullptr;
    // With a lent handler the person and ID of the request are not used, since the handler has its
    // own. Without one the person goes before the ID: the ID is passed on only when no person was
    // found.
    auto *view = lent ? new FamilySearchPersonStatusSectionedView(size, lent)
                      : new FamilySearchPersonStatusSectionedView(size, person, person ? QString() : id,
                                                                  package->familySearchDocumentManager());
    const QString front = request.arguments.value(FamilySearchPersonStatusSectionedView::FrontSectionArgument).toString();
    if (!front.isEmpty())
        view->setFrontSectionViewOfClassNameAsFrontViewNowOrWhenProgressIsDone(front);
    return std::make_unique<FamilySearchSectionedViewSheet>(view);
}

// The initialiser runs the registration while the program's static objects are set up, so the
// sheet can be asked for by name before any such view exists. The bool is there just to give the
// lambda a place to run.
const bool sheetRegistered = [] {
    SheetRegistry::instance().registerClass(FamilySearchPersonStatusSectionedView::SheetClassName, makeSheet);
    return true;
}();

} // namespace

// The order of the entries is the order of the sections. An entry with a null question is shown
// without asking the handler, and an entry with an empty identifier adds no badge.
const QList<FamilySearchPersonStatusSectionedView::RosterEntry> &FamilySearchPersonStatusSectionedView::roster()
{
    // Built on the first call and kept until the program ends, so the reference handed out stays
    // valid.
    static const QList<RosterEntry> entries{
        {QStringLiteral("FamilySearchPersonStatusSectionedViewOverviewView"), nullptr, QString()},
        {QStringLiteral("FamilySearchPersonStatusSectionedViewMatchesView"), &Handler::shouldDisplaySectionForMatches,
         QStringLiteral("DisplayMatches")},
        {QStringLiteral("FamilySearchPersonStatusSectionedViewSearchForMatchView"),
         &Handler::shouldDisplaySectionForSearchForMatches, QStringLiteral("DisplaySearchForMatches")},
        {QStringLiteral("FamilySearchPersonStatusSectionedViewCompareView"), &Handler::shouldDisplaySectionForCompare,
         QStringLiteral("DisplayCompare")},
        {QStringLiteral("FamilySearchPersonStatusSectionedViewDiscussionsView"),
         &Handler::shouldDisplaySectionForDiscussions, QStringLiteral("DisplayDiscussions")},
        {QStringLiteral("FamilySearchPersonStatusSectionedViewSourceReferencesView"),
         &Handler::shouldDisplaySectionForSourceReferences, QString()},
        {QStringLiteral("FamilySearchPersonStatusSectionedViewRecordsView"), &Handler::shouldDisplaySectionForRecords,
         QStringLiteral("DisplayRecordMatches")},
        {QStringLiteral("FamilySearchPersonStatusSectionedViewMemoriesView"), &Handler::shouldDisplaySectionForMemories,
         QStringLiteral("DisplayPersonsWithMemories")},
        {QStringLiteral("FamilySearchPersonStatusSectionedViewOrdinancesView"),
         &Handler::shouldDisplaySectionForOrdinances, QStringLiteral("DisplayOrdinances")},
        {QStringLiteral("FamilySearchPersonStatusSectionedViewChangeHistoryView"),
         &Handler::shouldDisplaySectionForChangeHistory, QStringLiteral("DisplayChangeHistoryAndSetLastSeenDateToCurrent")},
        {QStringLiteral("FamilySearchPersonStatusSectionedViewDuplicatesView"),
         &Handler::shouldDisplaySectionForDuplicates, QStringLiteral("DisplayDuplicates")},
        {QStringLiteral("FamilySearchPersonStatusSectionedViewUploadView"), &Handler::shouldDisplaySectionForUpload,
         QStringLiteral("DisplayUpload")},
    };
    return entries;
}

FamilySearchPersonStatusSectionedView::FamilySearchPersonStatusSectionedView(
    const QSize &size, Person *localPerson, const QString &familySearchIDIfNoLocalPersonIsPresent,
    FamilySearchDocumentManager *documentManager, QWidget *parent)
    : FamilySearchBaseSectionedView(parent)
{
    Q_UNUSED(sheetRegistered)
    resize(size);
    // Without a document manager there is no handler. The view is still built, but
    // sectionViewClassNames then leaves out each entry that has a question, which leaves the
    // overview.
    if (documentManager) {
        m_ownHandler = documentManager->newHandler<FamilySearchPersonStatusHandler>();
        // Must be set before tellHandlerWhichBadgesLead, which uses m_statusHandler without a null
        // test.
        m_statusHandler = m_ownHandler.get();
        m_ownHandler->setLocalPerson(localPerson);
        m_ownHandler->setFamilySearchIDIfLocalPersonIsNotPresent(familySearchIDIfNoLocalPersonIsPresent);
        tellHandlerWhichBadgesLead();
        m_ownHandler->start();
    }
    // Comes last because sectionViewClassNames reads m_statusHandler, which has to be in place
    // before the base works with the handler.
    initWithFamilySearchHandler(m_statusHandler);
}

// m_ownHandler stays empty here. That is what marks the handler as lent: teardown then neither
// stops nor returns it, and this constructor does not start it either.
FamilySearchPersonStatusSectionedView::FamilySearchPersonStatusSectionedView(
    const QSize &size, FamilySearchPersonStatusHandler *lentHandler, QWidget *parent)
    : FamilySearchBaseSectionedView(parent)
    , m_statusHandler(lentHandler)
{
    resize(size);
    // The badges of a lent handler lead to this view's sections too.
    if (lentHandler)
        tellHandlerWhichBadgesLead();
    initWithFamilySearchHandler(lentHandler);
}

FamilySearchPersonStatusSectionedView::~FamilySearchPersonStatusSectionedView()
{
    // In a destructor this call runs the version of this class, while its members still exist. If
    // teardown has run before, m_ownHandler is already empty and the handler is not returned
    // twice.
    teardown();
}

void FamilySearchPersonStatusSectionedView::teardown()
{
    // The base first leaves the handler, then the handler this view made goes.
    FamilySearchBaseSectionedView::teardown();
    // Skipped for a lent handler. An own one is stopped first, then given back to the document
    // manager, and destroyed last, as both calls need the object.
    if (m_ownHandler) {
        m_ownHandler->stop();
        m_ownHandler->teardownAndReturnToDocumentManager();
        m_ownHandler.reset();
    }
    // Drops a lent handler as well, so familySearchPersonStatusHandler gives null from here on and
    // sections that ask for it do nothing.
    m_statusHandler = nullptr;
}

// Needs a non-null m_statusHandler; both constructors see to that before they call it.
void FamilySearchPersonStatusSectionedView::tellHandlerWhichBadgesLead()
{
    QStringList identifiers;
    const FamilySearchSectionViewRegistry &registry = FamilySearchSectionViewRegistry::instance();
    // Asks whether the section's view is registered, not whether the handler would show it now.
    // The list therefore does not depend on the handler's state and can be given before start.
    for (const RosterEntry &entry : roster())
        if (!entry.guiActionIdentifier.isEmpty() && registry.contains(entry.sectionClassName))
            identifiers << entry.guiActionIdentifier;
    // The roster has room for one identifier per section, but two lead to the change history. With
    // the overview, matches and change history registered, the list is DisplayMatches,
    // DisplayChangeHistoryAndSetLastSeenDateToCurrent, DisplayChangeHistory.
    if (identifiers.contains(QStringLiteral("DisplayChangeHistoryAndSetLastSeenDateToCurrent")))
        identifiers << QStringLiteral("DisplayChangeHistory");
    m_statusHandler->setDisplayableGUIActionIdentifiers(identifiers);
}

// Worked out afresh on each call, so the result follows what the handler answers at that moment.
QStringList FamilySearchPersonStatusSectionedView::sectionViewClassNames() const
{
    QStringList names;
    FamilySearchPersonStatusHandler *handler = m_statusHandler;
    const FamilySearchSectionViewRegistry &registry = FamilySearchSectionViewRegistry::instance();
    for (const RosterEntry &entry : roster()) {
        // The roster may name a section whose view class has not been registered; it is left out,
        // as there would be nothing to create.
        if (!registry.contains(entry.sectionClassName))
            continue;
        // A null question lets the section through. Otherwise the member function is called on the
        // handler through the pointer, and having no handler counts as a no.
        if (entry.shouldDisplay && (!handler || !(handler->*entry.shouldDisplay)()))
            continue;
        names << entry.sectionClassName;
    }
    return names;
}

QString FamilySearchPersonStatusSectionedView::proposedTitle() const
{
    return L10n::app(QStringLiteral("_FamilySearchPersonStatusSectionedView_Title"), QStringLiteral("FamilySearch"));
}

void FamilySearchPersonStatusSectionedView::familySearchPersonStatusHandlerWantsToBatchDownloadPersons(
    FamilySearchPersonStatusHandler *handler)
{
    if (!handler || !handler->documentManager())
        return;
    auto sheet = std::make_shared<FamilySearchPersonBatchDownloadSheet>(handler->documentManager());
    sheet->setStartPersonFamilySearchID(handler->familySearchIDToUseOnFamilySearch());
    sheet->openAsSheetModalForWindow(window());
}

// The sender has to be a widget, because the popover is placed on it. Either a local person or an
// ID is enough to say whom to show.
void FamilySearchPersonStatusSectionedView::familySearchPersonStatusHandlerWantsToShowContextOfLocalPerson(
    FamilySearchPersonStatusHandler *handler, Person *localPerson, const QString &familySearchID, QObject *sender)
{
    auto *view = qobject_cast<QWidget *>(sender);
    if (!view || (!localPerson && familySearchID.isEmpty()))
        return;
    // A true result ends the call without a new popover, so a click that closes one does not open
    // it again at once.
    if (BaseFloatingWidget::closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(view))
        return;
    std::shared_ptr<PersonContextWidget> widget;
    if (localPerson) {
        widget = std::make_shared<PersonContextWidget>(localPerson);
    } else {
        // Only the way by ID needs the handler, for the package controller; a local person is
        // shown even when handler is null.
        FamilySearchDocumentManager *manager = handler ? handler->documentManager() : nullptr;
        if (!manager || !manager->packageController())
            return;
        widget = std::make_shared<PersonContextWidget>(familySearchID, manager->packageController());
    }
    // The point is in the view's own coordinates: for a view of 200 by 40 it is (99, 19).
    widget->showAtPoint(view->rect().center(), view);
}

bool FamilySearchPersonStatusSectionedView::canOpenCompareSheet()
{
    return SheetRegistryHelper::isRegistered(CompareSheetClassName);
}

// The local person is optional and is left out of the request when the handler has none; the
// manager, the section's window and the ID are required. The result is the registry helper's own
// answer.
bool FamilySearchPersonStatusSectionedView::openCompareSheet(QWidget *section, FamilySearchPersonStatusHandler *handler,
                                                             const QString &familySearchID)
{
    FamilySearchDocumentManager *manager = handler ? handler->documentManager() : nullptr;
    QWidget *top = section ? section->window() : nullptr;
    if (!manager || !top || familySearchID.isEmpty())
        return false;
    SheetRequest request;
    request.managedObjectContext = manager->managedObjectContext();
    if (Person *person = handler->localPerson())
        request.objects.push_back(person);
    request.arguments.insert(QStringLiteral("familySearchPersonID"), familySearchID);
    // Leaves a margin inside the window: one of 1000 by 750 gives a sheet of 968 by 620.
    request.arguments.insert(QStringLiteral("size"), QSize(top->width() - 32, top->height() - 130));
    request.arguments.insert(QStringLiteral("closeSheetWhenLocalPersonHasBeenPinnedToFamilySearchID"), true);
    return SheetRegistryHelper::openSheet(CompareSheetClassName, request, top);
}

void FamilySearchPersonStatusSectionedView::showContextOfFamilySearchID(FamilySearchDocumentManager *manager,
                                                                        const QString &familySearchID,
                                                                        QWidget *responsibleView)
{
    if (!manager || !responsibleView || familySearchID.isEmpty())
        return;
    if (BaseFloatingWidget::closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(responsibleView))
        return;
    // Unlike the handler's request for a popover, the caller has just an ID here, so the local
    // person is looked up first. The package controller is needed only if none is found.
    Person *local = manager->managedObjectContext() ? manager->managedObjectContext()->personForFamilySearchID(familySearchID)
                                                     : nullptr;
    if (!local && !manager->packageController())
        return;
    std::shared_ptr<PersonContextWidget> widget =
        local ? std::make_shared<PersonContextWidget>(local)
              : std::make_shared<PersonContextWidget>(familySearchID, manager->packageController());
    widget->showAttachedToView(responsibleView, QSize(), BaseFloatingWidget::Edge::Bottom);
}

// Makes the sheet directly, without the sheet registry, and with a handler of the view's own. True
// means that the sheet was made and told to open; false means that window or manager was missing.
bool FamilySearchPersonStatusSectionedView::openSheet(QWidget *window, Person *localPerson, const QString &familySearchID,
                                                      FamilySearchDocumentManager *documentManager,
                                                      const QString &frontSectionClassName)
{
    if (!window || !documentManager)
        return false;
    // The ID is dropped when there is a local person, the same order of preference as in
    // makeSheet.
    auto *view = new FamilySearchPersonStatusSectionedView(sheetSizeFor(window), localPerson,
                                                           localPerson ? QString() : familySearchID, documentManager);
    if (!frontSectionClassName.isEmpty())
        view->setFrontSectionViewOfClassNameAsFrontViewNowOrWhenProgressIsDone(frontSectionClassName);
    auto sheet = std::make_shared<FamilySearchSectionedViewSheet>(view);
    sheet->openAsSheetModalForWindow(window);
    return true;
}
