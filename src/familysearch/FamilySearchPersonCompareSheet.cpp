/*
 * Puts the comparison view into a sheet and looks after its life: the constructor creates and
 * configures the view, appearing starts it, closing stops it and teardown releases it. A sheet
 * comes either from the registry, by name and arguments, or from the static open functions. As
 * delegate of the view it closes after a pin if told to, and opens a merge sheet on request, whose
 * success closes this sheet too.
 */
#include "familysearch/FamilySearchPersonCompareSheet.h"

#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/store/CoreDataPackageController.h"
#include "panes/SheetRegistry.h"
#include "platform/L10n.h"

#include "familysearch/FamilySearchSheetBottomBar.h"

#include <QPushButton>

namespace {

// Looks the key up in the FamilySearch table. Keys have to be plain Latin-1 text.
QString text(const char *key)
{
    return L10n::app(QLatin1String(key), QStringLiteral("FamilySearch"));
}

// Registers the sheet during static initialisation, so it can be opened by name without any setup
// call.
const bool sheetRegistered = [] {
    FamilySearchPersonCompareSheet::registerSheet();
    return true;
}();

} // namespace

void FamilySearchPersonCompareSheet::registerSheet()
{
    // objects: the local person (or none); arguments: "familySearchPersonID", optionally
    // "size" (a QSize) and "closeSheetWhenLocalPersonHasBeenPinnedToFamilySearchID".
    SheetRegistry::instance().registerClass(
        QStringLiteral("FamilySearchPersonCompareSheet"), [](const SheetRequest &request) -> std::unique_ptr<BaseSheet> {
            CoreDataPackageController *package =
                request.managedObjectContext ? request.managedObjectContext->coreDataPackageController() : nullptr;
            // Linking and merging change data, so a request without a package, or with a read-only
            // one, gets no sheet.
            if (!package || package->isInReadOnlyMode())
                return nullptr;
            Person *person = nullptr;
            // Other entities and null entries are skipped. If several persons are passed, the last
            // one is used.
            for (BaseObject *object : request.objects)
                if (object && object->isKindOfEntity(QStringLiteral("Person")))
                    person = static_cast<Person *>(object);
            QString id = request.arguments.value(QStringLiteral("familySearchPersonID")).toString();
            // An ID given in the arguments wins; the one stored on the person only fills the gap.
            // With neither, the ID stays empty.
            if (id.isEmpty() && person)
                id = person->familySearchID();
            // A missing size argument converts to an invalid QSize, which leads to the standard
            // size later on.
            auto sheet = std::make_unique<FamilySearchPersonCompareSheet>(person, id, package->familySearchDocumentManager(),
                                                                          request.arguments.value(QStringLiteral("size")).toSize());
            sheet->setCloseSheetWhenLocalPersonHasBeenPinnedToFamilySearchID(
                request.arguments.value(QStringLiteral("closeSheetWhenLocalPersonHasBeenPinnedToFamilySearchID")).toBool());
            return sheet;
        });
}

std::shared_ptr<FamilySearchPersonCompareSheet>
FamilySearchPersonCompareSheet::openForLocalPerson(Person *localPerson, const QString &familySearchPersonID,
                                                   FamilySearchDocumentManager *manager, QWidget *window,
                                                   const QSize &initialSheetSize, bool closeAfterPin)
{
    if (!manager || !window)
        return nullptr;
    auto sheet = std::make_shared<FamilySearchPersonCompareSheet>(localPerson, familySearchPersonID, manager, initialSheetSize);
    sheet->setCloseSheetWhenLocalPersonHasBeenPinnedToFamilySearchID(closeAfterPin);
    // Opened on the top-level window, so a caller may pass any widget inside it.
    sheet->openAsSheetModalForWindow(window->window());
    return sheet;
}

std::shared_ptr<FamilySearchPersonCompareSheet>
FamilySearchPersonCompareSheet::openForLocalPersonFromPersonStatusSection(Person *localPerson, const QString &familySearchPersonID,
                                                                          FamilySearchDocumentManager *manager, QWidget *window)
{
    QWidget *top = window ? window->window() : nullptr;
    // A window of 1200 by 900 gives a sheet of 1168 by 770. One only 120 high would give a height
    // of -10, which is not positive, so the standard size applies instead. Without a window,
    // openForLocalPerson() answers null.
    const QSize size = top ? QSize(top->width() - 32, top->height() - 130) : QSize();
    return openForLocalPerson(localPerson, familySearchPersonID, manager, top, size, true);
}

// The view gets its persons here but does not start working until the sheet appears. It has no
// parent yet, so until it becomes the sheet's content this object alone is responsible for it.
FamilySearchPersonCompareSheet::FamilySearchPersonCompareSheet(Person *localPerson, const QString &familySearchPersonID,
                                                               FamilySearchDocumentManager *manager,
                                                               const QSize &initialSheetSize, QObject *parent)
    : FamilySearchBaseSheet(manager, parent), m_initialSheetSize(initialSheetSize)
{
    Q_UNUSED(sheetRegistered)
    m_personCompareContentView = new FamilySearchPersonCompareContentView(manager);
    m_personCompareContentView->setLocalPerson(localPerson);
    m_personCompareContentView->setFamilySearchPersonID(familySearchPersonID);
    m_personCompareContentView->setDelegate(this);
}

FamilySearchPersonCompareSheet::~FamilySearchPersonCompareSheet()
{
    teardown();
}

// Runs from the destructor as well, so each part is cleared once it has been dealt with.
void FamilySearchPersonCompareSheet::teardown()
{
    if (m_mergeSheet) {
        // Others may still hold the merge sheet, so it must forget this delegate before the
        // reference is dropped; otherwise it could report a merge to a destroyed object.
        m_mergeSheet->setDelegate(nullptr);
        m_mergeSheet.reset();
    }
    if (m_personCompareContentView) {
        m_personCompareContentView->teardown();
        // If the view was never placed in the sheet, nothing else will delete it. With a parent,
        // the parent does.
        if (!m_personCompareContentView->parent())
            delete m_personCompareContentView;
        m_personCompareContentView.clear();
    }
    FamilySearchBaseSheet::teardown();
}

QString FamilySearchPersonCompareSheet::titleForHeader() const
{
    return text("_FamilySearchPersonCompareSheet_Title");
}

QSize FamilySearchPersonCompareSheet::initialSheetSizeWithBottomBarHeight(int bottomBarHeight, int titleBarHeight) const
{
    // Both sides must be positive: 814 by 594 is taken as it is, while 0 by 0, an invalid size or
    // 800 by 0 fall back to the base class's size.
    if (m_initialSheetSize.width() > 0 && m_initialSheetSize.height() > 0)
        return m_initialSheetSize;
    return FamilySearchBaseSheet::initialSheetSizeWithBottomBarHeight(bottomBarHeight, titleBarHeight);
}

void FamilySearchPersonCompareSheet::manuallyCreateAndAssignContentViewAndBottomBarContentView()
{
    if (m_personCompareContentView) {
        m_personCompareContentView->resize(820, 600);
        setContentView(m_personCompareContentView);
    }
    m_doneButton = new QPushButton(L10n::core(QStringLiteral("_Common_DoneButton"), QStringLiteral("CoreCommon")));
    m_doneButton->setObjectName(QStringLiteral("doneButton"));
    setBottomBarContentView(familySearchSheetBottomBar({}, {m_doneButton}));
    connect(m_doneButton, &QPushButton::clicked, this, [this] {
        // The result is set before closing, so that it is in place when the session ends.
        setModalSessionResult(1);
        close();
    });
}

// Starting here rather than in the constructor means that a sheet which is created but never shown
// does not set the handler to work.
void FamilySearchPersonCompareSheet::sheetWillAppear()
{
    FamilySearchBaseSheet::sheetWillAppear();
    if (m_personCompareContentView)
        m_personCompareContentView->start();
}

// Only pauses the handler's work; the view and handler stay until teardown().
void FamilySearchPersonCompareSheet::sheetWillClose()
{
    FamilySearchBaseSheet::sheetWillClose();
    if (m_personCompareContentView)
        m_personCompareContentView->stop();
}

// Without the flag the sheet stays open after a link, so the user can go on comparing.
void FamilySearchPersonCompareSheet::familySearchPersonCompareContentViewDidPinLocalPerson(FamilySearchPersonCompareContentView *,
                                                                                          Person *, const QString &)
{
    if (m_closeAfterPin)
        close();
}

// Answers true once the merge sheet has been opened, not once the merge is done; the outcome
// arrives later through the merge sheet's delegate. Without a window or manager it answers false
// and leaves any earlier merge sheet in place.
bool FamilySearchPersonCompareSheet::familySearchPersonCompareContentViewWantsToStartPersonMerge(
    FamilySearchPersonCompareContentView *view, const QString &survivorFamilySearchID, const QString &duplicateFamilySearchID)
{
    QWidget *window = view ? view->window() : nullptr;
    if (!window || !familySearchDocumentManager())
        return false;
    m_mergeSheet = std::make_shared<FamilySearchPersonMergeSheet>(survivorFamilySearchID, duplicateFamilySearchID,
                                                                  familySearchDocumentManager());
    m_mergeSheet->setDelegate(this);
    m_mergeSheet->openAsSheetModalForWindow(window);
    return true;
}

void FamilySearchPersonCompareSheet::familySearchPersonMergeSheetDidMergeFamilySearchPersonID(FamilySearchPersonMergeSheet *,
                                                                                             const QString &, const QString &)
{
    // After the merge sheet on top of this one has closed.
    QPointer<FamilySearchPersonCompareSheet> self(this);
    // Queued, so the close runs from the event loop after the merge sheet's call has returned, not
    // in the middle of it. The guarded pointer covers this sheet being destroyed in between.
    QMetaObject::invokeMethod(this, [self] {
        if (self)
            self->close();
    }, Qt::QueuedConnection);
}
