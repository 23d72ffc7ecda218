/*
 * Builds the popover of a database on this computer and keeps it in step with the item view it
 * belongs to. loadNibNamed() creates the controls, then nibDidLoad() fills them from the package's
 * metadata and connects them; changes of favourite and label are written straight back. The cloud
 * area is a stack of pages chosen by the database info. A cloud request brings up a busy page and
 * goes to the item, whose signals later select the page that fits. m_updatingControls marks
 * changes made by the code, so that they are not written as if the user had made them.
 */
#include "WelcomeWindowDatabasesDatabaseFileWidget.h"

#include "welcome/WelcomeWindowDatabaseFilePopoverParts.h"

#include "BackupConfigurationSheet.h"
#include "core/cloud/CloudKitCoordinator.h"
#include "core/cloud/CloudKitCoordinatorDatabaseHandler.h"
#include "core/database/BackupRestoreManager.h"
#include "corewidgets/AvailableDatabasesLocalDatabaseItemView.h"
#include "welcome/CloudKitSheetBars.h"

#include "core/database/DatabasesManager.h"
#include "core/database/PackageMetadata.h"
#include "core/store/CoreDataPackageController.h"
#include "core/store/PackageFormat.h"
#include "corewidgets/AvailableDatabasesItemView.h"
#include "platform/CommonColorsHelper.h"
#include "platform/ImageCatalog.h"
#include "platform/L10n.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QProgressBar>
#include <QStackedLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A plain frame line is drawn in the palette's WindowText colour, so that is the role to change.
// The colour is read once, when the line is created.
QFrame *separator(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setFixedHeight(1);
    QPalette palette = line->palette();
    palette.setColor(QPalette::WindowText, CommonColorsHelper::tertiarySeparatorColor());
    line->setPalette(palette);
    return line;
}

using Parts = WelcomeWindowDatabaseFilePopoverParts;

// An invalid colour gives an empty icon of the same size, which keeps the text of the entry
// without a label aligned with the others.
QIcon labelIcon(const QColor &color)
{
    QPixmap pixmap(QSize(12, 12));
    // A new pixmap has undefined content, so it is cleared even when nothing is drawn on it.
    pixmap.fill(Qt::transparent);
    if (color.isValid()) {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(color.darker(125), 1.0));
        painter.setBrush(color);
        // The circle leaves one pixel free on each side: the pen reaches half a pixel beyond the
        // rectangle, from 0.5 to 11.5 within the 12 pixels, so the rim is not cut off.
        painter.drawEllipse(QRectF(1, 1, 10, 10));
    }
    return QIcon(pixmap);
}

} // namespace

// Ties each label's number to its text key and colour. The number is the item data in the popup,
// while the package stores the colour. Changing a colour here therefore means that packages marked
// with the former one are no longer matched and show it as a foreign colour. The list is built at
// the first call and shared from then on.
const QList<WelcomeWindowDatabasesDatabaseFileWidget::Label> &
WelcomeWindowDatabasesDatabaseFileWidget::allLabels()
{
    static const QList<Label> labels = {
        {0, QStringLiteral("_StartupWindow_NoLabel"), QColor()},
        {1, QStringLiteral("_StartupWindow_LabelRed"), QColor(0xe5, 0x48, 0x4d)},
        {2, QStringLiteral("_StartupWindow_LabelOrange"), QColor(0xf2, 0x8c, 0x28)},
        {3, QStringLiteral("_StartupWindow_LabelYellow"), QColor(0xf0, 0xc0, 0x20)},
        {4, QStringLiteral("_StartupWindow_LabelGreen"), QColor(0x46, 0xa7, 0x58)},
        {5, QStringLiteral("_StartupWindow_LabelBlue"), QColor(0x3b, 0x82, 0xf6)},
        {6, QStringLiteral("_StartupWindow_LabelPurple"), QColor(0x8e, 0x4e, 0xc6)},
        {7, QStringLiteral("_StartupWindow_LabelGray"), QColor(0x8b, 0x8d, 0x98)},
    };
    return labels;
}

// Returns 0 for no colour, the label's number for a colour of the table and -1 for a foreign one:
// #e5484d gives 1, #123456 gives -1. The comparison uses rgb(), which leaves transparency out.
int WelcomeWindowDatabasesDatabaseFileWidget::labelNumberForColor(const QColor &color)
{
    if (!color.isValid())
        return 0;
    for (const Label &label : allLabels())
        if (label.color.isValid() && label.color.rgb() == color.rgb())
            return label.number;
    return -1;
}

// The info is taken over at once, so the content can be built from it without asking the item
// again; without an item it is a default-constructed one.
WelcomeWindowDatabasesDatabaseFileWidget::WelcomeWindowDatabasesDatabaseFileWidget(
    AvailableDatabasesItemView *fileView)
    : m_fileView(fileView)
    , m_databaseInfo(fileView ? fileView->databaseInfo() : DatabasesManagerDatabaseInfo())
{
}

WelcomeWindowDatabasesDatabaseFileWidget::~WelcomeWindowDatabasesDatabaseFileWidget()
{
    teardown();
}

void WelcomeWindowDatabasesDatabaseFileWidget::teardown()
{
    // From here on databaseInfoChanged() returns early and the requests find no item to act on.
    m_fileView = nullptr;
    BaseFloatingWidget::teardown();
}

bool WelcomeWindowDatabasesDatabaseFileWidget::loadNibNamed(const QString &nib)
{
    // Refuses a name other than this popover's own before anything is created.
    if (nib != nibName())
        return false;
    const DatabasesManagerDatabaseInfo &info = databaseInfo();
    auto *content = new QWidget;
    content->setMinimumWidth(340);
    auto *layout = Parts::contentLayout(content);

    // Header: icon, name and where the package lies.
    auto *header = Parts::headerWithDocumentIcon(content);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    auto *name = Parts::nameLabel(info.name(), content);
    name->setObjectName(QStringLiteral("nameLabel"));
    titles->addWidget(name);
    // Starts without text because the path is shortened to 250 pixels as measured in the smaller
    // font, which has to be known first. For a package /data/trees/Oak.tree the label shows the
    // folder /data/trees, and the tooltip shows the whole path.
    auto *where = Parts::secondaryLabel(QString(), content);
    QFont whereFont = where->font();
    whereFont.setPixelSize(11);
    where->setFont(whereFont);
    where->setText(QFontMetrics(whereFont).elidedText(
        QDir::toNativeSeparators(QFileInfo(info.databasePath()).absolutePath()), Qt::ElideMiddle,
        250));
    where->setToolTip(QDir::toNativeSeparators(info.databasePath()));
    titles->addWidget(where);
    titles->addStretch(1);
    header->addLayout(titles, 1);
    layout->addLayout(header);
    layout->addWidget(separator(content));

    // Counts and size.
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(5);
    // The dash stays in place when the package's metadata cannot be read, as
    // readMetadataIntoControls() then returns without touching the labels.
    const QString none = QStringLiteral("–");
    m_personsCount = new QLabel(none, content);
    m_familiesCount = new QLabel(none, content);
    m_size = new QLabel(none, content);
    const QList<QPair<QString, QLabel *>> rows = {
        {L10n::app("_WelcomeWindow_PersonsCountTitle", "WelcomeWindowStrings"), m_personsCount},
        {L10n::app("_WelcomeWindow_FamiliesCountTitle", "WelcomeWindowStrings"), m_familiesCount},
        {L10n::app("_WelcomeWindow_SizeTitle", "WelcomeWindowStrings"), m_size},
    };
    for (int row = 0; row < rows.size(); ++row) {
        QLabel *title = Parts::secondaryLabel(rows.at(row).first, content);
        grid->addWidget(title, row, 0, Qt::AlignLeft);
        rows.at(row).second->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(rows.at(row).second, row, 1);
    }
    // The column of values takes the spare width, so the right-aligned numbers end at the edge of
    // the popover.
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    layout->addWidget(separator(content));

    // Favourite and label.
    auto *marks = new QHBoxLayout;
    marks->setSpacing(8);
    // Not connected yet: nibDidLoad() does that after the stored value has been set.
    m_favorite = new QCheckBox(L10n::app("_WelcomeWindow_MarkedAsFavorite", "WelcomeWindowStrings"),
                               content);
    marks->addWidget(m_favorite);
    marks->addStretch(1);
    marks->addWidget(
        Parts::secondaryLabel(L10n::app("_WelcomeWindow_LabelTitle", "WelcomeWindowStrings"),
                              content));
    m_labelPopup = new QComboBox(content);
    // The separator after the first entry takes an index of its own: the label with number 1 sits
    // at index 2. Entries must therefore be found by their item data, not by taking the number as
    // an index.
    for (const Label &label : allLabels()) {
        m_labelPopup->addItem(labelIcon(label.color),
                              L10n::core(label.key, QStringLiteral("CoreStartupWindow")),
                              label.number);
        if (label.number == 0)
            m_labelPopup->insertSeparator(m_labelPopup->count());
    }
    m_labelPopup->setMinimumWidth(110);
    marks->addWidget(m_labelPopup);
    layout->addLayout(marks);
    layout->addWidget(separator(content));

    // Where the database lives, and the cloud requests that fit.
    layout->addWidget(buildTopViews(content));
    layout->addWidget(separator(content));

    // Buttons.
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    // The key is read once, while the popover is built. The result decides both the title and the
    // slot of the button, so the two cannot disagree if the key is released later. By default Qt
    // reports the Command key as ControlModifier on macOS.
    m_deleteRevealsInFinder =
        QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
    m_deleteButton =
        new QPushButton(m_deleteRevealsInFinder ? L10n::app("_WelcomeWindow_RevealInFinderButton",
                                                            "WelcomeWindowStrings")
                                                : L10n::core("_Common_DeleteButton", "CoreCommon"),
                        content);
    // Auto-default is switched off for the buttons beside Open, so that Return keeps opening the
    // database whichever of them has the focus.
    m_deleteButton->setAutoDefault(false);
    if (m_deleteRevealsInFinder)
        connect(m_deleteButton, &QPushButton::clicked, this,
                &WelcomeWindowDatabasesDatabaseFileWidget::revealInFinder);
    else
        connect(m_deleteButton, &QPushButton::clicked, this,
                &WelcomeWindowDatabasesDatabaseFileWidget::deleteDatabase);
    buttons->addWidget(m_deleteButton);
    m_backupConfigurationButton =
        new QPushButton(L10n::app("_MainMenu_BackupSettings"), content);
    m_backupConfigurationButton->setObjectName(QStringLiteral("backupConfigurationButton"));
    m_backupConfigurationButton->setAutoDefault(false);
    {
        // The path is the one field filled in here; the backup manager decides from it whether the
        // settings can be managed, and the button is enabled accordingly.
        BackupRestoreManagerPackageState state;
        state.packagePath = databaseInfo().databasePath();
        m_backupConfigurationButton->setEnabled(
            BackupRestoreManager::sharedBackupRestoreManager()
                .canManageBackupSettingsOfCoreDataPackageController(state));
    }
    connect(m_backupConfigurationButton, &QPushButton::clicked, this,
            &WelcomeWindowDatabasesDatabaseFileWidget::backupConfiguration);
    buttons->addWidget(m_backupConfigurationButton);
    buttons->addStretch(1);
    m_renameButton = new QPushButton(
        L10n::app("_WelcomeWindow_RenameEllipsisButton", "WelcomeWindowStrings"), content);
    m_renameButton->setAutoDefault(false);
    connect(m_renameButton, &QPushButton::clicked, this,
            &WelcomeWindowDatabasesDatabaseFileWidget::rename);
    buttons->addWidget(m_renameButton);
    m_openButton =
        new QPushButton(L10n::app("_WelcomeWindow_OpenButton", "WelcomeWindowStrings"), content);
    m_openButton->setDefault(true);
    connect(m_openButton, &QPushButton::clicked, this,
            &WelcomeWindowDatabasesDatabaseFileWidget::open);
    buttons->addWidget(m_openButton);
    layout->addLayout(buttons);

    // Measured last, when the top views have their texts and the page is chosen.
    Parts::sizeToFit(content);
    setContentView(content);
    return true;
}

namespace {

// Explains or reports something on a page of the cloud area. The text may be empty at first and be
// set later through the pointer the caller keeps.
QLabel *smallWrappedLabel(const QString &text, QWidget *parent, const char *objectName)
{
    QLabel *label = WelcomeWindowDatabaseFilePopoverParts::secondaryLabel(text, parent);
    label->setObjectName(QLatin1String(objectName));
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPixelSize(11);
    label->setFont(font);
    return label;
}

QLabel *titleLabel(const char *key, QWidget *parent)
{
    auto *title = new QLabel(L10n::app(QLatin1String(key), QStringLiteral("WelcomeWindowStrings")), parent);
    QFont font = title->font();
    font.setWeight(QFont::DemiBold);
    title->setFont(font);
    return title;
}

// The buttons on the pages must not compete with Open for the Return key, hence no auto-default.
QPushButton *topButton(const char *key, QWidget *parent, const char *objectName)
{
    auto *button = new QPushButton(L10n::app(QLatin1String(key), QStringLiteral("WelcomeWindowStrings")), parent);
    button->setObjectName(QLatin1String(objectName));
    button->setAutoDefault(false);
    return button;
}

// One top view: an optional cloud logo, a title with texts below it, and buttons at the right.
QWidget *topView(QWidget *parent, const char *objectName, bool logo, QLabel *title, const QList<QWidget *> &texts,
                 const QList<QPushButton *> &buttons)
{
    auto *view = new QWidget(parent);
    view->setObjectName(QLatin1String(objectName));
    auto *row = new QHBoxLayout(view);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    if (logo) {
        row->addWidget(WelcomeWindowDatabaseFilePopoverParts::templateImageLabel(QStringLiteral("CloudKitLogoMedium"),
                                                                                 28, view),
                       0, Qt::AlignTop);
    }
    auto *column = new QVBoxLayout;
    column->setSpacing(2);
    // The title, texts and buttons arrive with another parent. They are moved to the view here
    // because the column has no widget behind it until it is added to the row.
    title->setParent(view);
    column->addWidget(title);
    for (QWidget *text : texts) {
        text->setParent(view);
        column->addWidget(text);
    }
    row->addLayout(column, 1);
    auto *buttonColumn = new QVBoxLayout;
    buttonColumn->setSpacing(4);
    for (QPushButton *button : buttons) {
        button->setParent(view);
        buttonColumn->addWidget(button);
    }
    // The stretch below the buttons keeps them at the top, level with the title, when the texts
    // are higher.
    buttonColumn->addStretch(1);
    row->addLayout(buttonColumn);
    return view;
}

} // namespace

// Creates all the pages up front, one for each place a database can live, one for a database gone
// from the service and one that shows progress. The update methods can then write to the labels of
// a page that is not on top. Returns the container, which the caller puts into the popover's
// layout.
QWidget *WelcomeWindowDatabasesDatabaseFileWidget::buildTopViews(QWidget *content)
{
    m_topViewContainerView = new QWidget(content);
    m_topViewContainerView->setObjectName(QStringLiteral("topViewContainerView"));
    // The size hint of a stacked layout covers its largest page, so the popover has room for the
    // others when it is measured with one of them on top.
    auto *stack = new QStackedLayout(m_topViewContainerView);
    stack->setContentsMargins(0, 0, 0, 0);

    // The controls that are connected or updated later are kept in members, while the fixed titles
    // and texts go straight into topView().
    m_enableCloudButton = topButton("_WelcomeWindow_EnableCloudKitButton", content, "enableCloudKitButton");
    m_notAvailableReason = smallWrappedLabel(QString(), content, "cloudKitNotAvailableReasonLabel");
    m_moveToiCloudButton = topButton("_WelcomeWindow_MoveToiCloudButton", content, "moveToiCloudButton");
    m_moveToiCloudDescription = smallWrappedLabel(
        L10n::app("_WelcomeWindow_MoveToiCloudDescription", "WelcomeWindowStrings"), content, "moveToiCloudDescription");
    m_localTreeView = topView(m_topViewContainerView, "localTreeView", true, titleLabel("_WelcomeWindow_LocalTreeTitle", content),
                              {smallWrappedLabel(L10n::app("_WelcomeWindow_LocalTreeInformative", "WelcomeWindowStrings"),
                                                 content, "localTreeInformative"),
                               m_notAvailableReason, m_moveToiCloudDescription},
                              {m_enableCloudButton, m_moveToiCloudButton});

    m_moveFromiCloudButton = topButton("_WelcomeWindow_MoveFromiCloudButton", content, "moveFromiCloudButton");
    m_iCloudStatus = smallWrappedLabel(QString(), content, "iCloudStatus");
    m_oniCloudView = topView(m_topViewContainerView, "oniCloudView", false, titleLabel("_WelcomeWindow_OniCloudTitle", content),
                             {m_iCloudStatus}, {m_moveFromiCloudButton});

    m_disableCloudButton = topButton("_WelcomeWindow_DisableCloudKitButton", content, "disableCloudKitButton");
    m_syncStateMessage = smallWrappedLabel(QString(), content, "currentCloudKitSyncStateMessageTextField");
    m_onCloudKitTreeView = topView(m_topViewContainerView, "onCloudKitTreeView", true,
                                   titleLabel("_WelcomeWindow_OnCloudKitTitle", content), {m_syncStateMessage},
                                   {m_disableCloudButton});

    m_detachCloudButton = topButton("_WelcomeWindow_DetachCloudKitButton", content, "detachCloudKitButton");
    m_goneOnCloudKitTreeView = topView(
        m_topViewContainerView, "goneOnCloudKitTreeView", true, titleLabel("_WelcomeWindow_GoneOnCloudKitTitle", content),
        {smallWrappedLabel(L10n::app("_WelcomeWindow_GoneOnCloudKitInformative", "WelcomeWindowStrings"), content,
                           "goneOnCloudKitInformative")},
        {m_detachCloudButton});

    // The busy page needs no title or button, so it is put together by hand instead of through
    // topView(). It carries a member pointer because isShowingTopViewProgress() recognises it by
    // comparison.
    auto *progress = new QWidget(m_topViewContainerView);
    progress->setObjectName(QStringLiteral("topViewProgressIndicator"));
    auto *progressRow = new QHBoxLayout(progress);
    progressRow->addStretch(1);
    progressRow->addWidget(CloudKitSheetBars::busyIndicator(progress, 60));
    progressRow->addStretch(1);
    m_topViewProgressIndicator = progress;

    for (QWidget *view : {m_localTreeView.data(), m_oniCloudView.data(), m_onCloudKitTreeView.data(),
                          m_goneOnCloudKitTreeView.data(), m_topViewProgressIndicator.data()})
        stack->addWidget(view);

    connect(m_enableCloudButton, &QPushButton::clicked, this, &WelcomeWindowDatabasesDatabaseFileWidget::enableCloudKit);
    connect(m_moveToiCloudButton, &QPushButton::clicked, this, &WelcomeWindowDatabasesDatabaseFileWidget::moveToiCloud);
    connect(m_moveFromiCloudButton, &QPushButton::clicked, this, &WelcomeWindowDatabasesDatabaseFileWidget::moveFromiCloud);
    connect(m_disableCloudButton, &QPushButton::clicked, this,
            &WelcomeWindowDatabasesDatabaseFileWidget::deleteOnCloudKitButKeepLocalCopy);
    connect(m_detachCloudButton, &QPushButton::clicked, this, &WelcomeWindowDatabasesDatabaseFileWidget::detachFromCloudKit);

    CloudKitCoordinator *coordinator = CloudKitCoordinator::sharedCloudKitCoordinator();
    // The availability is asked while the page is built: without the service the button is
    // disabled and the reason appears below the title, with it the reason is hidden.
    m_enableCloudButton->setEnabled(coordinator->isCloudKitAvailable());
    m_notAvailableReason->setText(coordinator->notAvailableReasonToDisplayToUser());
    m_notAvailableReason->setHidden(coordinator->isCloudKitAvailable());
    const bool iCloud = DatabasesManager::sharedDatabasesManager().iCloudAvailable();
    // Without iCloud the button and its description disappear together, which leaves just the
    // cloud service's part of the page.
    m_moveToiCloudButton->setHidden(!iCloud);
    m_moveToiCloudDescription->setHidden(!iCloud);
    // For a type without a page the local page is shown, but m_currentTopView stays null. A later
    // switch, even to the local page, is then not mistaken for one already made.
    m_currentTopView = topViewForInfo();
    stack->setCurrentWidget(m_currentTopView ? m_currentTopView.data() : m_localTreeView.data());
    // Both updates write to labels created above and return early without them, so they have to
    // follow the construction.
    updateICloudStatus();
    updateCloudKitView();
    return m_topViewContainerView;
}

// Maps the database type to its page. A synchronised database has two: the usual one, and another
// when its zone prefix was not found on the service. A null result means that no page fits, and
// callers then leave the current one.
QWidget *WelcomeWindowDatabasesDatabaseFileWidget::topViewForInfo() const
{
    switch (m_databaseInfo.databaseType()) {
    case DatabasesManagerDatabaseInfo::LocalOnly:
        return m_localTreeView;
    case DatabasesManagerDatabaseInfo::KeptOniCloudDrive:
        return m_oniCloudView;
    case DatabasesManagerDatabaseInfo::SyncedWithCloudKit:
        return m_databaseInfo.zonePrefixNotFoundOnCloudKit() ? m_goneOnCloudKitTreeView : m_onCloudKitTreeView;
    }
    return nullptr;
}

bool WelcomeWindowDatabasesDatabaseFileWidget::isShowingTopViewProgress() const
{
    // Before the pages are built both pointers are null and would compare equal, so the busy page
    // has to exist first.
    return m_topViewProgressIndicator && m_currentTopView == m_topViewProgressIndicator;
}

// Takes the new info from the item and brings the cloud area in line with it. This also ends the
// wait on the busy page, since topViewForInfo() does not return that page: after a successful
// request for a local database the type may read SyncedWithCloudKit, and the cloud page replaces
// the indicator.
void WelcomeWindowDatabasesDatabaseFileWidget::databaseInfoChanged()
{
    if (!m_fileView)
        return;
    m_databaseInfo = m_fileView->databaseInfo();
    if (QWidget *view = topViewForInfo())
        switchToTopViewIfNecessary(view);
    // The texts are refreshed even when the page stays the same, for example when the percentage
    // of an upload has moved on.
    updateICloudStatus();
    updateCloudKitView();
}

// Does nothing for a null view, for the page already on top or without a container, so callers can
// pass the result of topViewForInfo() unchecked.
void WelcomeWindowDatabasesDatabaseFileWidget::switchToTopViewIfNecessary(QWidget *view)
{
    if (!view || view == m_currentTopView || !m_topViewContainerView)
        return;
    // m_currentTopView and the stack have to change together, because the comparison above relies
    // on the member. The cast holds because buildTopViews() gives the container a QStackedLayout.
    m_currentTopView = view;
    static_cast<QStackedLayout *>(m_topViewContainerView->layout())->setCurrentWidget(view);
}

// The busy page is left in one of two ways, both started by the item view: databaseInfoChanged()
// selects the page for the new info, or the removal of the item's progress indicator brings back
// the former page.
void WelcomeWindowDatabasesDatabaseFileWidget::showProgressIndicatorInTopViewAndWaitForNewTopView()
{
    switchToTopViewIfNecessary(m_topViewProgressIndicator);
}

// Words the state of a database on iCloud Drive; for other databases it says whether iCloud could
// be used at all.
void WelcomeWindowDatabasesDatabaseFileWidget::updateICloudStatus()
{
    if (!m_iCloudStatus)
        return;
    const DatabasesManagerDatabaseInfo &info = m_databaseInfo;
    const QString table = QStringLiteral("WelcomeWindowStrings");
    QString status;
    if (info.databaseType() == DatabasesManagerDatabaseInfo::KeptOniCloudDrive) {
        // The upload decides first: a file not fully uploaded counts as uploading, whatever its
        // download state. An uploaded one that is 41.6 percent downloaded ends in "42 %", since
        // qRound() gives 42. The last percent sign of the pattern has no digit after it, so arg()
        // leaves it alone.
        if (info.isUploaded() && info.isDownloaded())
            status = L10n::app("_WelcomeWindow_AvailableOniCloudStatus", table);
        else if (info.isUploaded())
            status = QStringLiteral("%1 - %2 %").arg(L10n::app("_WelcomeWindow_DownloadingToICloudStatus", table))
                         .arg(qRound(info.percentageDownloaded()));
        else
            status = QStringLiteral("%1 - %2 %").arg(L10n::app("_WelcomeWindow_UploadingToICloudStatus", table))
                         .arg(qRound(info.percentageUploaded()));
    } else if (DatabasesManager::sharedDatabasesManager().iCloudAvailable()) {
        status = L10n::app("_WelcomeWindow_NotOniCloudStatus", table);
    } else {
        status = L10n::app("_WelcomeWindow_iCloudNotConfiguredStatus", table);
    }
    m_iCloudStatus->setText(status);
}

// Picks the first text that is not empty: the state of a running synchronisation, then the reason
// why the service is unavailable, then the general message that the database is synchronised.
void WelcomeWindowDatabasesDatabaseFileWidget::updateCloudKitView()
{
    if (!m_syncStateMessage)
        return;
    CloudKitCoordinator *coordinator = CloudKitCoordinator::sharedCloudKitCoordinator();
    // An open database's handler knows what its synchronisation is doing.
    QString message;
    bool syncing = false;
    // A closed database has no controller and an open one may have no handler. In both cases
    // syncing stays false and the message is left to the fallbacks below.
    if (const auto open = CoreDataPackageController::getPackageControllerForURL(m_databaseInfo.databaseURL())) {
        if (CloudKitCoordinatorDatabaseHandler *handler = coordinator->databaseHandlerForPackageController(open.get())) {
            syncing = handler->isCurrentlySyncing();
            if (syncing)
                message = handler->localizedStateToDisplay();
        }
    }
    if (message.isEmpty())
        message = coordinator->notAvailableReasonToDisplayToUser();
    if (message.isEmpty())
        message = L10n::app("_WelcomeWindow_CloudKitSyncedWithSkyGroveMessage", "WelcomeWindowStrings");
    m_syncStateMessage->setText(message);
    // The copy on the service cannot be removed while a synchronisation is running, nor when the
    // coordinator does not permit removal. For a closed database the coordinator's answer alone
    // counts.
    m_disableCloudButton->setEnabled(coordinator->canRemove() && !syncing);
}

void WelcomeWindowDatabasesDatabaseFileWidget::enableCloudKit()
{
    // Shown before the request is made: the item may report the end of its work before the call
    // returns, and that report has to find the busy page on top to switch away from it.
    showProgressIndicatorInTopViewAndWaitForNewTopView();
    if (auto *item = qobject_cast<AvailableDatabasesLocalDatabaseItemView *>(fileView()))
        item->enableCloudKit();
}

// Same order as in enableCloudKit(): first the busy page, then the request to the item.
void WelcomeWindowDatabasesDatabaseFileWidget::moveToiCloud()
{
    showProgressIndicatorInTopViewAndWaitForNewTopView();
    if (auto *item = qobject_cast<AvailableDatabasesLocalDatabaseItemView *>(fileView()))
        item->moveToiCloud();
}

// The request is passed to the item with the busy page on top. updateCloudKitView() keeps its
// button disabled while the database's handler is synchronising.
void WelcomeWindowDatabasesDatabaseFileWidget::deleteOnCloudKitButKeepLocalCopy()
{
    showProgressIndicatorInTopViewAndWaitForNewTopView();
    if (auto *item = qobject_cast<AvailableDatabasesLocalDatabaseItemView *>(fileView()))
        item->deleteCloudKitButKeepLocalCopy();
}

void WelcomeWindowDatabasesDatabaseFileWidget::moveFromiCloud()
{
    showProgressIndicatorInTopViewAndWaitForNewTopView();
    // qobject_cast gives null for an item of another kind and for a missing item, so the request
    // goes to local database items alone.
    if (auto *item = qobject_cast<AvailableDatabasesLocalDatabaseItemView *>(fileView()))
        item->moveFromiCloud();
}

// Leaves the present page on top instead of the busy one; the page changes when the item reports a
// new info.
void WelcomeWindowDatabasesDatabaseFileWidget::detachFromCloudKit()
{
    if (auto *item = qobject_cast<AvailableDatabasesLocalDatabaseItemView *>(fileView()))
        item->detachCloudKit();
}

// Runs on the finished controls. The item's signals are connected first, then the stored values
// are read, and the user's controls come last, so that filling them in does not look like a change
// by the user.
void WelcomeWindowDatabasesDatabaseFileWidget::nibDidLoad()
{
    if (m_fileView) {
        connect(m_fileView, &AvailableDatabasesItemView::databaseInfoChanged, this,
                &WelcomeWindowDatabasesDatabaseFileWidget::databaseInfoChanged);
        // A request that ended without moving the database (an error, a cancelled question)
        // brings the top view back.
        connect(m_fileView, &AvailableDatabasesItemView::progressIndicatorRemoved, this, [this] {
            // The same signal may come while an ordinary page is on top, and then nothing needs to
            // change. Otherwise the page follows from m_databaseInfo, which still describes the
            // database as it was if the request moved nothing.
            if (isShowingTopViewProgress())
                switchToTopViewIfNecessary(topViewForInfo());
        });
    }
    readMetadataIntoControls();
    connect(m_favorite, &QCheckBox::toggled, this,
            &WelcomeWindowDatabasesDatabaseFileWidget::markedAsFavoriteChanged);
    connect(m_labelPopup, &QComboBox::currentIndexChanged, this,
            &WelcomeWindowDatabasesDatabaseFileWidget::labelPopupButtonChanged);
}

// Sets the controls to what the package holds. Used for the first display and again when writing a
// label has failed, so it must not trigger the slots that write.
void WelcomeWindowDatabasesDatabaseFileWidget::readMetadataIntoControls()
{
    const DatabasesManagerDatabaseInfo &info = databaseInfo();
    const QVariantMap metadata = PackageMetadata::readFromPackage(info.databasePath());
    if (metadata.isEmpty())
        return; // unreadable: the controls keep their neutral state
    // setChecked() and setCurrentIndex() emit the signals the writing slots are connected to; the
    // flag makes those slots return at once.
    m_updatingControls = true;
    const QLocale locale;
    m_personsCount->setText(
        locale.toString(metadata.value(PackageFormat::MetadataNumberOfPersons).toInt()));
    m_familiesCount->setText(
        locale.toString(metadata.value(PackageFormat::MetadataNumberOfFamilies).toInt()));
    m_size->setText(locale.formattedDataSize(info.byteSize()));
    m_favorite->setChecked(metadata.value(PackageFormat::MetadataIsFavorite).toBool());
    // A missing entry gives an empty string and thus an invalid colour, which
    // labelNumberForColor() turns into 0, the entry without a label.
    const QColor color(metadata.value(PackageFormat::MetadataLabelColor).toString());
    const int number = labelNumberForColor(color);
    // For a foreign colour the number is -1, which no entry carries. The index found here is then
    // replaced by that of the entry appended below.
    int index = m_labelPopup->findData(number);
    if (number < 0) {
        // A colour of no label of ours: shown as it is, so that nothing changes unasked.
        m_labelPopup->addItem(labelIcon(color), color.name(), QVariant(color.name()));
        index = m_labelPopup->count() - 1;
    }
    m_labelPopup->setCurrentIndex(index);
    m_updatingControls = false;
}

// Stores one metadata value in the package, through its controller if the database is open and
// directly otherwise. The returned error tests false on success and true when the value was not
// written; the callers then put their control back.
Error WelcomeWindowDatabasesDatabaseFileWidget::writeMetadataValue(const QString &key,
                                                                   const QVariant &value)
{
    const QString path = databaseInfo().databasePath();
    // A package is a directory. A path that is empty, gone or a plain file is reported as missing
    // before anything is written.
    if (path.isEmpty() || !QFileInfo(path).isDir())
        return Error(PackageMetadata::ErrorDomain, PackageMetadata::Missing);
    // An open database keeps its metadata in its controller, which writes them with every
    // save: change them there, or the next save would bring the old value back.
    Error error;
    if (const CoreDataPackageController::Pointer open =
            CoreDataPackageController::getPackageControllerForURL(QUrl::fromLocalFile(path))) {
        open->setMetadataValue(value, key);
        // Written at once, so that the value is in the package without waiting for the next save
        // of the database.
        error = open->writeMetadataToPackage();
    } else {
        error = PackageMetadata::updateInPackage(path, {{key, value}});
    }
    // The manager hears just of changes that reached the package, as a failed write leaves nothing
    // new to show.
    if (!error)
        DatabasesManager::sharedDatabasesManager().noteAvailableDatabasesChanged();
    return error;
}

void WelcomeWindowDatabasesDatabaseFileWidget::markedAsFavoriteChanged()
{
    // Returns for changes made by the code, such as the reset below, which would otherwise start
    // another write.
    if (m_updatingControls)
        return;
    const bool favorite = m_favorite->isChecked();
    if (writeMetadataValue(PackageFormat::MetadataIsFavorite, favorite)) {
        // Not written: show what the package still says.
        m_updatingControls = true;
        // The box has just been toggled, so the opposite of its new state is what was stored
        // before. setChecked() emits toggled() again, hence the flag around it.
        m_favorite->setChecked(!favorite);
        m_updatingControls = false;
    }
}

// Turns the chosen entry into the colour to store. The entry with number 1 gives "#e5484d", a
// foreign colour gives its own name, and the entry without a label gives an invalid QVariant.
void WelcomeWindowDatabasesDatabaseFileWidget::labelPopupButtonChanged()
{
    if (m_updatingControls)
        return;
    const QVariant data = m_labelPopup->currentData();
    QVariant value;
    // The type of the item data tells the entries apart: the table's labels carry an int, a
    // foreign colour carries its name as a string.
    if (data.typeId() == QMetaType::QString) {
        value = data; // the foreign colour chosen again
    } else {
        // The entry with number 0 matches but has no valid colour, so value stays invalid and the
        // label is cleared rather than set to a colour.
        for (const Label &label : allLabels())
            if (label.number == data.toInt() && label.color.isValid())
                value = label.color.name();
    }
    // After a failure the popup still shows the new choice, so the controls are read again from
    // the package.
    if (writeMetadataValue(PackageFormat::MetadataLabelColor, value)) {
        m_updatingControls = true;
        readMetadataIntoControls();
        // Needed although readMetadataIntoControls() clears the flag itself: with unreadable
        // metadata it returns before that point, and later choices by the user would be ignored.
        m_updatingControls = false;
    }
}

// Passes the request to the item and, unlike rename() and deleteDatabase(), does not close the
// popover itself.
void WelcomeWindowDatabasesDatabaseFileWidget::open()
{
    if (AvailableDatabasesItemView *item = fileView())
        item->open();
}

void WelcomeWindowDatabasesDatabaseFileWidget::rename()
{
    AvailableDatabasesItemView *item = fileView();
    close();
    if (item)
        item->rename();
}

void WelcomeWindowDatabasesDatabaseFileWidget::deleteDatabase()
{
    AvailableDatabasesItemView *item = fileView();
    close();
    if (item)
        item->deleteWithSafetyQuestion();
}

void WelcomeWindowDatabasesDatabaseFileWidget::backupConfiguration()
{
    // Path and window are fetched while the popover still has its info and its item. The sheet is
    // attached to the window of the item view, since the popover is about to close.
    const QString path = databaseInfo().databasePath();
    QPointer<QWidget> window = fileView() ? fileView()->window() : nullptr;
    close(); // may release this popover: only locals from here on
    // The QPointer is null if there was no item or if the window has gone since, and a sheet then
    // has nothing to attach to.
    if (path.isEmpty() || !window)
        return;
    // An open sheet keeps itself alive.
    if (auto sheet =
            BackupConfigurationSheet::sheetForPackageControllerURL(QUrl::fromLocalFile(path)))
        sheet->openAsSheetModalForWindow(window);
}

void WelcomeWindowDatabasesDatabaseFileWidget::revealInFinder()
{
    revealPathInFileManager(databaseInfo().databasePath());
}

// Opens the folder that contains the path, not the package itself: /data/trees/Oak.tree opens
// /data/trees. Returns false for an empty path, otherwise whether the desktop services accepted
// the request.
bool WelcomeWindowDatabasesDatabaseFileWidget::revealPathInFileManager(const QString &path)
{
    if (path.isEmpty())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}
