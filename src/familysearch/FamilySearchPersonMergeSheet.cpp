/*
 * Wraps a FamilySearchPersonMergeView in a sheet with Cancel and Merge buttons, and makes that
 * sheet available by name through the SheetRegistry. The sheet creates the view with both person
 * IDs, starts it when the sheet appears and stops it on closing. The merge itself runs in the view
 * and its handler; the sheet is the view's delegate and reacts to its callbacks by refreshing the
 * Merge button or closing. After a merge it tells its own delegate first and then closes.
 */
#include "familysearch/FamilySearchPersonMergeSheet.h"

#include "core/model/ManagedObjectContext.h"
#include "core/store/CoreDataPackageController.h"
#include "panes/SheetRegistry.h"
#include "platform/L10n.h"

#include "familysearch/FamilySearchSheetBottomBar.h"

#include <QPushButton>

namespace {

QString text(const char *key)
{
    return L10n::app(QLatin1String(key), QStringLiteral("FamilySearch"));
}

// Initialising this constant registers the sheet during static initialisation, so no other code
// has to call registerSheet() first.
const bool sheetRegistered = [] {
    FamilySearchPersonMergeSheet::registerSheet();
    return true;
}();

} // namespace

void FamilySearchPersonMergeSheet::registerSheet()
{
    // arguments: "survivorFamilySearchPersonID", "duplicateFamilySearchPersonID".
    SheetRegistry::instance().registerClass(
        QStringLiteral("FamilySearchPersonMergeSheet"), [](const SheetRequest &request) -> std::unique_ptr<BaseSheet> {
            CoreDataPackageController *package =
                request.managedObjectContext ? request.managedObjectContext->coreDataPackageController() : nullptr;
            // No sheet is created without a package or when the package is read-only, so whoever
            // requests one must expect null.
            if (!package || package->isInReadOnlyMode())
                return nullptr;
            return std::make_unique<FamilySearchPersonMergeSheet>(
                request.arguments.value(QStringLiteral("survivorFamilySearchPersonID")).toString(),
                request.arguments.value(QStringLiteral("duplicateFamilySearchPersonID")).toString(),
                package->familySearchDocumentManager());
        });
}

// The view starts without a parent, and teardown() checks for one before deleting it. The delegate
// is set last, so nothing the ID setters trigger can call back into a sheet that is still being
// built.
FamilySearchPersonMergeSheet::FamilySearchPersonMergeSheet(const QString &survivorFamilySearchPersonID,
                                                           const QString &duplicateFamilySearchPersonID,
                                                           FamilySearchDocumentManager *manager, QObject *parent)
    : FamilySearchBaseSheet(manager, parent)
{
    Q_UNUSED(sheetRegistered)
    m_personMergeView = new FamilySearchPersonMergeView(manager);
    m_personMergeView->setSurvivorFamilySearchPersonID(survivorFamilySearchPersonID);
    m_personMergeView->setDuplicateFamilySearchPersonID(duplicateFamilySearchPersonID);
    m_personMergeView->setDelegate(this);
}

FamilySearchPersonMergeSheet::~FamilySearchPersonMergeSheet()
{
    teardown();
}

void FamilySearchPersonMergeSheet::teardown()
{
    m_delegate = nullptr;
    if (m_personMergeView) {
        m_personMergeView->teardown();
        // A view without a parent was never taken over by a widget, so the sheet still owns it and
        // deletes it. With a parent, deletion is left to that parent. Clearing the pointer makes a
        // second teardown(), such as the one from the destructor, skip this block.
        if (!m_personMergeView->parent())
            delete m_personMergeView;
        m_personMergeView.clear();
    }
    FamilySearchBaseSheet::teardown();
}

QString FamilySearchPersonMergeSheet::titleForHeader() const
{
    return text("_FamilySearchPersonMergeSheet_Title");
}

QSize FamilySearchPersonMergeSheet::initialSheetSizeWithBottomBarHeight(int bottomBarHeight, int titleBarHeight) const
{
    Q_UNUSED(bottomBarHeight) Q_UNUSED(titleBarHeight)
    return QSize(860, 640);
}

// Both buttons exist only from here on, which is why other methods check m_mergeButton before
// using it. The closing update gives Merge its proper state before the first click.
void FamilySearchPersonMergeSheet::manuallyCreateAndAssignContentViewAndBottomBarContentView()
{
    if (m_personMergeView) {
        m_personMergeView->resize(760, 520);
        setContentView(m_personMergeView);
    }
    m_cancelButton = new QPushButton(L10n::core(QStringLiteral("_Common_CancelButton"), QStringLiteral("CoreCommon")));
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_mergeButton = new QPushButton(text("_FamilySearchPersonMergeSheet_Merge"));
    m_mergeButton->setObjectName(QStringLiteral("mergeButton"));
    setBottomBarContentView(familySearchSheetBottomBar({m_cancelButton}, {m_mergeButton}));
    connect(m_mergeButton, &QPushButton::clicked, this, &FamilySearchPersonMergeSheet::merge);
    connect(m_cancelButton, &QPushButton::clicked, this, &FamilySearchPersonMergeSheet::cancel);
    updateMergeButton();
}

void FamilySearchPersonMergeSheet::sheetWillAppear()
{
    FamilySearchBaseSheet::sheetWillAppear();
    if (m_personMergeView)
        m_personMergeView->start();
    updateMergeButton();
}

void FamilySearchPersonMergeSheet::sheetWillClose()
{
    FamilySearchBaseSheet::sheetWillClose();
    if (m_personMergeView)
        m_personMergeView->stop();
}

// Merge is enabled only while there is a view with a handler that reports it can merge. The state
// is worked out afresh on each call, so calling this at any time, even after teardown, is
// harmless.
void FamilySearchPersonMergeSheet::updateMergeButton()
{
    FamilySearchPersonMergeHandler *handler = m_personMergeView ? m_personMergeView->mergeHandler() : nullptr;
    if (m_mergeButton)
        m_mergeButton->setEnabled(handler && handler->canPerformMerge());
}

void FamilySearchPersonMergeSheet::merge()
{
    FamilySearchPersonMergeHandler *handler = m_personMergeView ? m_personMergeView->mergeHandler() : nullptr;
    // The condition is checked again at the click because the handler's state may have changed
    // since the button was last updated.
    if (!handler || !handler->canPerformMerge())
        return;
    // Turned off before the merge begins so that a second click cannot start another; the update
    // afterwards restores whatever the handler then allows.
    if (m_mergeButton)
        m_mergeButton->setEnabled(false);
    m_personMergeView->performMerge();
    updateMergeButton();
}

void FamilySearchPersonMergeSheet::cancel()
{
    close();
    // Checked after close(), since teardown() clears the pointer.
    if (m_personMergeView)
        m_personMergeView->stop();
}

void FamilySearchPersonMergeSheet::familySearchPersonMergeViewDidMergeFamilySearchPersonID(FamilySearchPersonMergeView *,
                                                                                          const QString &survivor,
                                                                                          const QString &duplicate)
{
    updateMergeButton();
    // The delegate may destroy this sheet in its callback. The QPointer then turns null, and
    // close() is not called on a dead object.
    QPointer<FamilySearchPersonMergeSheet> self(this);
    if (m_delegate)
        m_delegate->familySearchPersonMergeSheetDidMergeFamilySearchPersonID(this, survivor, duplicate);
    if (self)
        close();
}

// The sheet closes here without informing its own delegate, which hears only of a completed merge.
void FamilySearchPersonMergeSheet::familySearchPersonMergeViewDidReceivePersonIDsDidChange(FamilySearchPersonMergeView *)
{
    close();
}

void FamilySearchPersonMergeSheet::familySearchPersonMergeViewDidUpdateState(FamilySearchPersonMergeView *)
{
    updateMergeButton();
}
