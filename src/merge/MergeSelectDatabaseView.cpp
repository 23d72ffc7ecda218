/*
 * Offers the known databases as the source of a merge and hands the chosen one to the merge
 * controller. The list is rebuilt at construction and at each change notice. A pick by the user,
 * or the first entry when the old pick is gone, passes through selectedDatabase(), which tests it
 * for migration and sets the URL. m_fileURL is the state the steps share: while it is empty, the
 * OK button is off and useSelectedFileURL() does nothing.
 */
#include "MergeSelectDatabaseView.h"

#include "core/database/DatabaseConverter.h"
#include "core/database/DatabasesManager.h"
#include "core/merge/MergeController.h"
#include "core/merge/MergeControllerDelegateProtocol.h"
#include "core/store/CoreDataPackageController.h"
#include "core/store/PackageFormat.h"

#include "platform/NotificationCenter.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// canonicalFilePath() resolves links but gives an empty string for a path that doesn't exist. The
// path itself then stands in, so that two missing databases don't compare as equal.
QString canonical(const QString &path)
{
    const QString c = QFileInfo(path).canonicalFilePath();
    return c.isEmpty() ? path : c;
}
} // namespace

MergeSelectDatabaseView::MergeSelectDatabaseView(const QRect &frame, MergeController *mergeController,
                                                 QWidget *parent)
    : MergeContentView(frame, mergeController, parent)
{
    auto *content = new QWidget(this);
    auto *column = new QVBoxLayout(content);
    m_image = new QLabel(content);
    m_image->setFixedSize(128, 128);
    m_image->setAlignment(Qt::AlignCenter);
    column->addWidget(m_image, 0, Qt::AlignHCenter);
    m_popUp = new QComboBox(content);
    m_popUp->setMinimumWidth(320);
    column->addWidget(m_popUp, 0, Qt::AlignHCenter);
    column->addStretch(1);
    buildStandardLayout(content);
    headerLabel()->setText(text(QStringLiteral("_Merge_SelectDatabaseView_HeaderText_ALRPKG")));
    descriptionLabel()->setText(text(QStringLiteral("_Merge_SelectDatabaseView_Description")));
    // activated is emitted for the user's choice, not for setCurrentIndex(), so a rebuild of the
    // list has to call selectedDatabase() itself.
    connect(m_popUp, qOverload<int>(&QComboBox::activated), this, &MergeSelectDatabaseView::selectedDatabase);
    NotificationCenter::defaultCenter().addObserver(this, AvailableDatabasesChangedNotification,
                                                    [this](const Notification &) { databasesChangedNotification(); });
    databasesChangedNotification();
}

void MergeSelectDatabaseView::teardown()
{
    // The observer's lambda holds this page, so it is removed before the rest is taken down.
    NotificationCenter::defaultCenter().removeObserver(this);
    MergeContentView::teardown();
}

QList<QPushButton *> MergeSelectDatabaseView::rightAlignedBottomButtons()
{
    // Built on the first call and reused afterwards. The constructor may have chosen a database
    // before the button exists, hence the starting state taken from m_fileURL.
    if (!m_okButton) {
        m_okButton = bottomButtonWithTitle(text(QStringLiteral("_Common_OKButton")), [this] { useSelectedFileURL(); });
        m_okButton->setEnabled(!m_fileURL.isEmpty());
    }
    return {m_okButton};
}

void MergeSelectDatabaseView::databasesChangedNotification()
{
    // Read before clear(), which drops the paths stored with the items.
    const QString remembered = m_popUp->currentData().toString();
    m_popUp->clear();
    CoreDataPackageController *open = nullptr;
    if (MergeController *controller = mergeController())
        if (MergeControllerDelegateProtocol *delegate = controller->mergeControllerDelegate())
            open = delegate->currentCoreDataPackageController();
    const QString openPath = open ? canonical(open->packagePath()) : QString();
    const QString openIdentifier = open ? open->databaseIdentifier() : QString();
    int rememberedIndex = -1;
    for (const DatabasesManagerDatabaseInfo &info : DatabasesManager::sharedDatabasesManager().allDatabaseInfos()) {
        const QString path = info.databasePath();
        if (info.name().isEmpty() || path.isEmpty())
            continue;
        if (!openPath.isEmpty() && canonical(path) == openPath)
            continue;
        const QString identifier = CoreDataPackageController::metadataForPackageAtURL(info.databaseURL())
                                       .value(PackageFormat::MetadataDatabaseIdentifier)
                                       .toString();
        // Catches a copy of the open database at another path. An empty identifier of the open
        // database excludes nothing.
        if (!openIdentifier.isEmpty() && identifier == openIdentifier)
            continue;
        m_popUp->addItem(info.treeName(), path);
        if (path == remembered)
            rememberedIndex = m_popUp->count() - 1;
    }
    if (m_popUp->count() == 0) {
        // This entry carries no path: selectedDatabase() returns early for it, and the next
        // rebuild finds nothing to remember and takes the first real entry.
        m_popUp->addItem(text(QStringLiteral("_Merge_SelectDatabaseView_No_Databases_To_Select")));
        m_popUp->setEnabled(false);
        setFileURL({});
        m_image->clear();
        return;
    }
    m_popUp->setEnabled(true);
    if (rememberedIndex >= 0) {
        // The remembered entry keeps its URL, warning and image from before, so selectedDatabase()
        // isn't run for it.
        m_popUp->setCurrentIndex(rememberedIndex);
        return;
    }
    m_popUp->setCurrentIndex(0);
    selectedDatabase(0);
}

void MergeSelectDatabaseView::selectedDatabase(int index)
{
    const QString path = m_popUp->itemData(index).toString();
    if (path.isEmpty())
        return;
    // -1 means that no conversion is needed. Any other result shows the warning and empties the
    // URL, which turns OK off, while the icon below is still drawn.
    if (DatabaseConverter::checkIfDatabaseAtPathNeedsMigration(path) == -1) {
        warningLabel()->clear();
        setFileURL(QUrl::fromLocalFile(path));
    } else {
        warningLabel()->setText(text(QStringLiteral("_Merge_SelectDatabaseView_Warning_Database_Must_Be_Converted")));
        setFileURL({});
    }
    const QImage icon = CoreDataPackageController::generateDocIconForPackageControllerForDatabaseInfo(
        DatabasesManagerDatabaseInfo::readFromPath(path, QFileInfo(path).absolutePath()));
    m_image->setPixmap(QPixmap::fromImage(icon).scaled(m_image->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void MergeSelectDatabaseView::setFileURL(const QUrl &url)
{
    m_fileURL = url;
    if (m_okButton)
        m_okButton->setEnabled(!url.isEmpty());
}

void MergeSelectDatabaseView::useSelectedFileURL()
{
    if (m_fileURL.isEmpty() || !mergeController())
        return;
    // Answers once: the button is off before the answer goes.
    if (m_okButton)
        m_okButton->setEnabled(false);
    // A copy keeps the URL unchanged during the call, even if setFileURL() runs meanwhile.
    const QUrl url = m_fileURL;
    mergeController()->delegateDidSelectFileURL(url);
}
