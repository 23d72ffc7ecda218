/*
 * Wraps a source folders view in a sheet and ties the view's life to the sheet's. The view is made
 * in the constructor and moves into the content widget when the sheet builds its contents. It
 * starts when the sheet is about to appear, stops when the sheet is about to close and is torn
 * down ahead of the base class. A registered factory makes the sheet by name from a request's
 * database.
 */
#include "familysearch/FamilySearchSourceFoldersSheet.h"

#include "core/model/ManagedObjectContext.h"
#include "core/store/CoreDataPackageController.h"
#include "panes/SheetRegistry.h"
#include "platform/L10n.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Runs the registration during static initialisation, so no other code has to call
// registerSheet(); SheetRegistry::instance() must therefore work that early.
const bool sheetRegistered = [] {
    FamilySearchSourceFoldersSheet::registerSheet();
    return true;
}();

} // namespace

void FamilySearchSourceFoldersSheet::registerSheet()
{
    SheetRegistry::instance().registerClass(
        QStringLiteral("FamilySearchSourceFoldersSheet"), [](const SheetRequest &request) -> std::unique_ptr<BaseSheet> {
            CoreDataPackageController *package =
                request.managedObjectContext ? request.managedObjectContext->coreDataPackageController() : nullptr;
            FamilySearchDocumentManager *manager = package ? package->familySearchDocumentManager() : nullptr;
            // Without a manager or a valid access token no sheet is made, and the requester gets
            // null.
            if (!manager || !manager->hasValidAccessToken())
                return nullptr;
            return std::make_unique<FamilySearchSourceFoldersSheet>(manager);
        });
}

FamilySearchSourceFoldersSheet::FamilySearchSourceFoldersSheet(FamilySearchDocumentManager *manager, QObject *parent)
    : FamilySearchBaseSheet(manager, parent)
{
    Q_UNUSED(sheetRegistered)
    m_sourceFoldersView = new FamilySearchSourceFoldersView(QRect(0, 0, 500, 500), manager);
}

// Until the contents are built the view has no parent, so the sheet must delete it. Afterwards the
// content widget owns it, and deleting it here would take it from its owner.
FamilySearchSourceFoldersSheet::~FamilySearchSourceFoldersSheet()
{
    if (m_sourceFoldersView && !m_sourceFoldersView->parentWidget())
        delete m_sourceFoldersView;
}

QString FamilySearchSourceFoldersSheet::titleForHeader() const
{
    return L10n::core(QStringLiteral("_FamilySearchSourceFoldersSheet_Title"), QStringLiteral("CoreFamilySearch"));
}

void FamilySearchSourceFoldersSheet::manuallyCreateAndAssignContentViewAndBottomBarContentView()
{
    auto *content = new QWidget;
    content->resize(640, 500);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    if (m_sourceFoldersView) {
        m_sourceFoldersView->setParent(content);
        layout->addWidget(m_sourceFoldersView);
    }
    setContentView(content);
    auto *bar = new QWidget;
    bar->resize(640, 52);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 8, 12, 8);
    m_doneButton = new QPushButton(L10n::core(QStringLiteral("_Common_Done"), QStringLiteral("CoreCommon")), bar);
    m_doneButton->setObjectName(QStringLiteral("doneButton"));
    m_doneButton->setDefault(true);
    row->addStretch(1);
    row->addWidget(m_doneButton);
    connect(m_doneButton, &QPushButton::clicked, this, &FamilySearchSourceFoldersSheet::done);
    setBottomBarContentView(bar);
}

void FamilySearchSourceFoldersSheet::sheetWillAppear()
{
    FamilySearchBaseSheet::sheetWillAppear();
    if (m_sourceFoldersView)
        m_sourceFoldersView->start();
}

void FamilySearchSourceFoldersSheet::sheetWillClose()
{
    FamilySearchBaseSheet::sheetWillClose();
    if (m_sourceFoldersView)
        m_sourceFoldersView->stop();
}

void FamilySearchSourceFoldersSheet::done()
{
    // The result goes in before close(), so it is already 1 while the sheet closes.
    setModalSessionResult(1);
    close(this);
}

void FamilySearchSourceFoldersSheet::teardown()
{
    if (m_sourceFoldersView)
        m_sourceFoldersView->teardown();
    FamilySearchBaseSheet::teardown();
}
