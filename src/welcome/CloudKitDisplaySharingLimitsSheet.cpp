/*
 * Fills a read-only table with the measured use of a database's share against the service limits.
 * The constructor obtains the package controller for the database's URL, the building hook creates
 * an empty table and two labels, and the evaluation starts only in sheetDidAppear(), whose
 * completion handler fills those widgets. Teardown gives the package controller back and may run
 * more than once.
 */
#include "welcome/CloudKitDisplaySharingLimitsSheet.h"

#include "core/cloud/CloudKitCoordinator.h"
#include "core/cloud/CloudKitCoordinatorDatabaseHandler.h"
#include "core/store/CoreDataPackageController.h"
#include "platform/L10n.h"
#include "welcome/CloudKitSheetBars.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

CloudKitDisplaySharingLimitsSheet::CloudKitDisplaySharingLimitsSheet(const QUrl &url, QObject *parent)
    : BaseSheet(parent)
    , m_packageController(CoreDataPackageController::getOrCreatePackageControllerForURL(url))
{
}

CloudKitDisplaySharingLimitsSheet::~CloudKitDisplaySharingLimitsSheet()
{
    CloudKitDisplaySharingLimitsSheet::teardown();
}

void CloudKitDisplaySharingLimitsSheet::teardown()
{
    if (m_tornDown)
        return;
    // Set before anything is released, so a second call, such as the destructor's after an
    // explicit teardown, returns above and the controller is removed only once.
    m_tornDown = true;
    if (m_packageController) {
        // The removal needs the raw pointer, so it comes before the reset that drops this sheet's
        // own reference.
        CoreDataPackageController::removePackageController(m_packageController.get());
        m_packageController.reset();
    }
    BaseSheet::teardown();
}

QString CloudKitDisplaySharingLimitsSheet::titleForHeader() const
{
    return L10n::app(QStringLiteral("_CloudKitDisplaySharingLimitsSheet_Title"));
}

void CloudKitDisplaySharingLimitsSheet::manuallyCreateAndAssignContentViewAndBottomBarContentView()
{
    auto *content = new QWidget;
    content->resize(520, 320);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(20, 16, 20, 16);
    m_messageLabel = new QLabel(L10n::app(QStringLiteral("_CloudKitDisplaySharingLimitsSheet_DefaultMessage")), content);
    m_messageLabel->setWordWrap(true);
    // Later texts come from the evaluation; as plain text, any markup characters in them are shown
    // literally.
    m_messageLabel->setTextFormat(Qt::PlainText);
    m_table = new QTableWidget(0, 3, content);
    m_table->setHorizontalHeaderLabels({L10n::app(QStringLiteral("_CloudKitDisplaySharingLimitsSheet_ItemColumn")),
                                        L10n::app(QStringLiteral("_CloudKitDisplaySharingLimitsSheet_UsedColumn")),
                                        L10n::app(QStringLiteral("_CloudKitDisplaySharingLimitsSheet_LimitColumn"))});
    m_table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_table->verticalHeader()->hide();
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_suggestionLabel = new QLabel(content);
    m_suggestionLabel->setWordWrap(true);
    m_suggestionLabel->setTextFormat(Qt::PlainText);
    layout->addWidget(m_messageLabel);
    layout->addWidget(m_table, 1);
    layout->addWidget(m_suggestionLabel);
    setContentView(content);
    setBottomBarContentView(CloudKitSheetBars::doneBottomBar(this));
}

void CloudKitDisplaySharingLimitsSheet::showUsages(const QVariantList &usages)
{
    // The sort works on a copy and is stable, so equal uses keep their incoming order; an entry
    // without a "used" number counts as 0. Uses of 10, 80 and 10 give the rows 80, 10, 10, with
    // the two tens in the order received.
    QVariantList sorted = usages;
    std::stable_sort(sorted.begin(), sorted.end(), [](const QVariant &a, const QVariant &b) {
        return a.toMap().value(QStringLiteral("used")).toDouble() > b.toMap().value(QStringLiteral("used")).toDouble();
    });
    m_table->setRowCount(int(sorted.size()));
    for (int row = 0; row < sorted.size(); ++row) {
        const QVariantMap entry = sorted.at(row).toMap();
        // The key order must match the column headers set when the table was built.
        const QString keys[] = {QStringLiteral("name"), QStringLiteral("used"), QStringLiteral("limit")};
        for (int column = 0; column < 3; ++column)
            m_table->setItem(row, column, new QTableWidgetItem(entry.value(keys[column]).toString()));
    }
}

void CloudKitDisplaySharingLimitsSheet::sheetDidAppear()
{
    // The pointer is empty after teardown, and then no evaluation is started.
    if (!m_packageController)
        return;
    CloudKitCoordinatorDatabaseHandler *handler =
        CloudKitCoordinator::sharedCloudKitCoordinator()->databaseHandlerForPackageController(m_packageController.get());
    // A callback that outlives the sheet finds this pointer null instead of dangling.
    QPointer<CloudKitDisplaySharingLimitsSheet> self = this;
    handler->evalulateSharingLimitsWithCompletionHandler(
        [self](const Error &error, const QVariantList &usages, bool, const QString &message, const QString &suggestion) {
            if (!self || !self->m_table)
                return;
            // A failed evaluation shows its reason instead of an empty table.
            if (error) {
                self->m_messageLabel->setText(error.localizedDescription());
                self->m_table->hide();
                return;
            }
            self->showUsages(usages);
            // An empty message leaves the default text from the building step in place.
            if (!message.isEmpty())
                self->m_messageLabel->setText(message);
            if (!suggestion.isEmpty())
                self->m_suggestionLabel->setText(suggestion);
        });
}
