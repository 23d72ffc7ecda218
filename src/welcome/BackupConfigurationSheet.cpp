/*
 * Shows one database's backup settings as a form in a sheet and puts the questions, errors and
 * progress windows of the edit controller over that sheet. The edit controller supplies the form's
 * description; nibDidLoad builds the form from it inside the widgets that loadNibNamed has made,
 * so loading must come first. Height reports from the form lead to updateSheetSize, which fits the
 * window around it. The use of the package controller taken in the constructor is given back by
 * closing the open sheet or by teardown, whichever comes first.
 */
#include "BackupConfigurationSheet.h"

#include "OrganizeBackupsSheet.h"
#include "WelcomeWindowController.h"
#include "panes/ProgressWindow.h"
#include "panes/QuestionPresentationHelper.h"
#include "platform/L10n.h"
#include "platform/widgets/AlertPresenter.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

BackupConfigurationSheet::BackupConfigurationSheet(CoreDataPackageController *packageController,
                                                   QObject *parent)
    : BaseSheet(parent)
    , m_packageController(packageController)
{
    // Takes the sheet's own use first, so the package controller is already held when the edit
    // controller is built on it.
    CoreDataPackageController::increaseUsageCountForPackageController(m_packageController);
    m_editController = std::make_unique<BackupRestoreManagerEditBackupConfigurationController>(
        m_packageController, this);
}

std::shared_ptr<BackupConfigurationSheet>
BackupConfigurationSheet::sheetForPackageControllerURL(const QUrl &url)
{
    CoreDataPackageController::Pointer controller =
        CoreDataPackageController::getOrCreatePackageControllerForURL(url);
    if (!controller)
        return nullptr;
    // For a moment two uses are held, the one from the lookup above and the sheet's own. Giving
    // the first back only after the sheet exists keeps the count from running out in between.
    auto sheet = std::make_shared<BackupConfigurationSheet>(controller.get());
    // The sheet's own use remains.
    CoreDataPackageController::removePackageController(controller.get());
    return sheet;
}

BackupConfigurationSheet::~BackupConfigurationSheet()
{
    teardown();
}

// Runs by direct call and again from the destructor; the flag lets the work happen once.
void BackupConfigurationSheet::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    if (m_errorAlert)
        m_errorAlert->teardown();
    if (m_formView) {
        // The delegate is cut off first, so a height change during the form's own teardown no
        // longer reaches updateSheetSize.
        m_formView->setDelegate(nullptr);
        m_formView->teardown();
    }
    if (m_editController) {
        m_editController->teardown();
        m_editController.reset();
    }
    givePackageControllerBack();
    BaseSheet::teardown();
}

// Both close and teardown come here. The field is cleared before the release, so a second or
// nested call finds null and does not give the same use back twice.
void BackupConfigurationSheet::givePackageControllerBack()
{
    if (!m_packageController)
        return;
    CoreDataPackageController *controller = m_packageController;
    m_packageController = nullptr;
    CoreDataPackageController::removePackageController(controller);
}

void BackupConfigurationSheet::close(QObject *sender)
{
    // Read before the base class closes the sheet, since the answer may differ afterwards. Closing
    // a sheet that was not open leaves its use in place until teardown.
    const bool wasOpen = isOpen();
    BaseSheet::close(sender);
    if (wasOpen)
        givePackageControllerBack();
}

QString BackupConfigurationSheet::titleForHeader() const
{
    return L10n::localizedString(QStringLiteral("core"),
                                 QStringLiteral("_BackupRestoreManagerEditBackupConfigurationController_Title"),
                                 QString(), QStringLiteral("CoreBackupRestoreManager"));
}

QSize BackupConfigurationSheet::initialSheetSizeWithBottomBarHeight(int, int) const
{
    return QSize(SheetWidth, MinimumHeight);
}

bool BackupConfigurationSheet::loadNibNamed(const QString &name)
{
    // Any other name is refused before a widget is made.
    if (name != nibName())
        return false;
    auto *content = new QWidget;
    content->resize(SheetWidth, 360);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    m_scrollView = new QScrollArea(content);
    m_scrollView->setObjectName(QStringLiteral("freeformControlsViewScrollView"));
    m_scrollView->setFrameShape(QFrame::NoFrame);
    m_scrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area must not stretch the form: updateSheetSize gives it its full height, and a
    // form taller than the visible part then scrolls.
    m_scrollView->setWidgetResizable(false);
    m_scrollView->viewport()->setAutoFillBackground(false);
    layout->addWidget(m_scrollView);
    setContentView(content);

    auto *bottomBar = new QWidget;
    auto *buttons = new QHBoxLayout(bottomBar);
    buttons->setContentsMargins(20, 6, 20, 6);
    m_showAllButton =
        new QPushButton(L10n::app("_BackupConfigurationSheet_ShowAllBackupsButton"), bottomBar);
    m_showAllButton->setObjectName(QStringLiteral("showAllBackupsButton"));
    buttons->addWidget(m_showAllButton);
    buttons->addStretch(1);
    m_okButton = new QPushButton(L10n::app("_BackupConfigurationSheet_OKButton"), bottomBar);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_okButton->setDefault(true);
    buttons->addWidget(m_okButton);
    setBottomBarContentView(bottomBar);
    return true;
}

// Uses the scroll area and both buttons without checking them, so it may only run after
// loadNibNamed has succeeded. Without an edit controller the form gets a null description.
void BackupConfigurationSheet::nibDidLoad()
{
    const FreeformControlsDescriptionPtr description =
        m_editController ? m_editController->freeformControlsDescription() : nullptr;
    m_formView = new FreeformControlsView(QRect(QPoint(), m_scrollView->viewport()->size()),
                                          description);
    m_formView->setObjectName(QStringLiteral("freeformControlsView"));
    m_formView->setDelegate(this);
    m_formView->setSkipFadeAnimations(true);
    m_formView->setSkipFrameAnimations(true);
    // The scroll area owns the form from here on; when it is deleted the form goes too, and the
    // guarded pointer m_formView becomes null.
    m_scrollView->setWidget(m_formView);
    // The scroll area fills its widget with the window colour; the form lies on the sheet's own
    // background, as the space below it does.
    m_formView->setAutoFillBackground(false);
    connect(m_okButton, &QPushButton::clicked, this, &BackupConfigurationSheet::ok);
    connect(m_showAllButton, &QPushButton::clicked, this, &BackupConfigurationSheet::showAllBackups);
    // Backups exist only for a saved database.
    m_showAllButton->setEnabled(m_packageController && !m_packageController->isTemporary());
}

void BackupConfigurationSheet::sheetWillAppear()
{
    BaseSheet::sheetWillAppear();
    updateSheetSize();
}

// Fits form and window to each other. With a header of 40, a bottom bar of 50 and a form of 300,
// 390 is needed, so the height is the minimum, 500. With a form of 700, 790 is needed: the window
// opens at 790 and the user can shrink it to 500. Without form, scroll area or window nothing
// happens.
void BackupConfigurationSheet::updateSheetSize()
{
    if (!m_scrollView || !m_formView || !sheet())
        return;
    const int width = m_scrollView->width() > 0 ? m_scrollView->width() : SheetWidth;
    // The width is settled before the height, because the form's height is asked for at exactly
    // this width.
    const int contentWidth = width - m_scrollView->frameWidth() * 2;
    const int formHeight = m_formView->requiredHeightForWidth(contentWidth);
    m_formView->setGeometry(0, 0, contentWidth, formHeight);
    const int header = headerView() ? headerView()->height() : 0;
    const int bottom = bottomBarContentView() ? bottomBarContentView()->height() : 0;
    const int needed = bottom + formHeight + header;
    // The window never gets taller than its form needs, nor shorter than the minimum.
    const int height = std::max(needed, int(MinimumHeight));
    // Both limits carry the same width, so only the height can be changed by the user. They are
    // set before the resize, as an old, smaller maximum would otherwise cut the new height short.
    sheet()->setMinimumSize(width, MinimumHeight);
    sheet()->setMaximumSize(width, height);
    resizeToSize(QSize(width, height));
}

void BackupConfigurationSheet::freeformControlsViewRequiredHeightMightHaveChanged(
    FreeformControlsView *)
{
    updateSheetSize();
}

// The result is set before closing, so it is already in place for whatever the close sets off.
// showAllBackups closes without setting one.
void BackupConfigurationSheet::ok()
{
    setModalSessionResult(1);
    close(m_okButton);
}

// The name must be read before the close, which gives the package controller back and clears the
// field. Only the last suffix is dropped: "Shop.v2.db" gives "Shop.v2". Without a controller the
// organiser is told an empty name.
void BackupConfigurationSheet::showAllBackups()
{
    const QString name = m_packageController
                             ? QFileInfo(m_packageController->packagePath()).completeBaseName()
                             : QString();
    close(m_showAllButton);
    WelcomeWindowController &welcome = WelcomeWindowController::sharedWelcomeWindowController();
    welcome.showOrganizeBackupSheet();
    if (OrganizeBackupsSheet *organizer = welcome.organizeBackupsSheet())
        organizer->setSelectedPackageName(name);
}

void BackupConfigurationSheet::backupRestoreManagerEditBackupConfigurationControllerWantsToAskQuestion(
    BackupRestoreManagerEditBackupConfigurationController *, const Question &question,
    std::function<void(int answer)> completion)
{
    QuestionPresentationHelper::showQuestion(&question, sheet(), std::move(completion));
}

void BackupConfigurationSheet::backupRestoreManagerEditBackupConfigurationControllerWantsToDisplayError(
    BackupRestoreManagerEditBackupConfigurationController *, const Error &error)
{
    if (!error || !sheet())
        return;
    // An earlier alert is taken down before it is replaced, so the sheet has at most one. The
    // presenter stays in the member, even once answered, until the next error or the sheet's
    // teardown.
    if (m_errorAlert)
        m_errorAlert->teardown();
    m_errorAlert = std::make_unique<AlertPresenter>();
    m_errorAlert->setMessageText(error.localizedDescription());
    m_errorAlert->beginSheetModalForWindow(sheet(), {});
}

// Makes a new window at each request; the sheet keeps no reference, so the caller decides how long
// it lives.
std::shared_ptr<ProgressWindowProtocol>
BackupConfigurationSheet::backupRestoreManagerEditBackupConfigurationControllerRequestsProgressWindow(
    BackupRestoreManagerEditBackupConfigurationController *)
{
    return std::make_shared<ProgressWindow>(sheet());
}
