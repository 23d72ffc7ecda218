/*
 * Builds the frame shared by the maintenance dialogs and gives them their helpers for texts,
 * buttons, record lists and alerts. The frame is made in one pass: the subclass fills the content
 * first, then hands over its bottom buttons. Record rows hold an object's ID instead of a pointer
 * and are resolved through the context on each use, so the lookup gives null once teardown has
 * cleared the context. Helpers that close the dialog take what they still need from it beforehand.
 */
#include "merge/DatabaseMaintenanceBaseDialog.h"

#include "core/model/ManagedObjectContext.h"
#include "merge/BulkChangeGuard.h"
#include "panes/PathPaneContainerWindow.h"
#include "platform/NotificationCenter.h"
#include "platform/L10n.h"
#include "platform/L10nCount.h"
#include "stats/TovaneStats.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

DatabaseMaintenanceBaseDialog::DatabaseMaintenanceBaseDialog(ManagedObjectContext *context, QObject *parent)
    : BaseSheet(parent), m_context(context)
{
}

DatabaseMaintenanceBaseDialog::~DatabaseMaintenanceBaseDialog()
{
    // The class is named because virtual dispatch in a destructor no longer reaches a subclass;
    // its own teardown has to run before destruction.
    DatabaseMaintenanceBaseDialog::teardown();
}

void DatabaseMaintenanceBaseDialog::teardown()
{
    if (m_tornDown)
        return;
    // Set before the base call, so a nested teardown, or the destructor after an explicit one,
    // returns at once.
    m_tornDown = true;
    m_context = nullptr;
    BaseSheet::teardown();
}

QString DatabaseMaintenanceBaseDialog::titleForHeader() const
{
    return text(QStringLiteral("_") + dialogClassName() + QStringLiteral("_HeaderTitle"));
}

QString DatabaseMaintenanceBaseDialog::text(const QString &key)
{
    return L10n::app(key, QStringLiteral("DatabaseMaintenance"));
}

QString DatabaseMaintenanceBaseDialog::countText(const char *key, qint64 count)
{
    // The count is used twice: it selects the wording, then arg() puts it into the placeholder of
    // the chosen form.
    return L10n::appCount(QLatin1String(key), count, QStringLiteral("DatabaseMaintenance")).arg(count);
}

QString DatabaseMaintenanceBaseDialog::coreText(const QString &key)
{
    return L10n::core(key, QStringLiteral("CoreCommon"));
}

void DatabaseMaintenanceBaseDialog::manuallyCreateAndAssignContentViewAndBottomBarContentView()
{
    auto *content = new QWidget;
    content->setObjectName(dialogClassName());
    content->resize(560, 300);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(10);
    // Runs before bottomButtons() is asked below, so a subclass may rely there on the controls it
    // made here.
    buildContent(layout);
    setContentView(content);

    auto *bar = new QWidget;
    bar->resize(560, 48);
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(15, 8, 15, 8);
    barLayout->addStretch();
    m_closeButton = new QPushButton(coreText(QStringLiteral("_Common_CloseButton")), bar);
    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    connect(m_closeButton, &QPushButton::clicked, this, [this] { close(); });
    barLayout->addWidget(m_closeButton);
    for (QPushButton *button : bottomButtons()) {
        // makeButton() creates buttons without a parent; from here on the bar owns them.
        button->setParent(bar);
        barLayout->addWidget(button);
    }
    setBottomBarContentView(bar);
}

QPushButton *DatabaseMaintenanceBaseDialog::makeButton(const QString &title,
                                                       void (DatabaseMaintenanceBaseDialog::*slot)())
{
    auto *button = new QPushButton(title);
    // The slot may be a subclass method cast to the base type, so it may only be called on a
    // dialog that really is of that subclass.
    connect(button, &QPushButton::clicked, this, [this, slot] { (this->*slot)(); });
    return button;
}

QProgressBar *DatabaseMaintenanceBaseDialog::makeBusyIndicator(QWidget *parent)
{
    auto *indicator = new QProgressBar(parent);
    // An equal minimum and maximum of 0 puts the bar into its busy mode, without a percentage.
    indicator->setRange(0, 0);
    indicator->setTextVisible(false);
    indicator->setMaximumHeight(8);
    indicator->hide();
    return indicator;
}

void DatabaseMaintenanceBaseDialog::showAndDraw(QProgressBar *indicator, bool visible)
{
    if (!indicator)
        return;
    indicator->setVisible(visible);
    // repaint() draws immediately, whereas a queued update would wait for the event loop, which
    // stands still while the work runs.
    if (visible)
        indicator->repaint();
}

void DatabaseMaintenanceBaseDialog::sheetDidAppear()
{
    if (TovaneStats *stats = TovaneStats::sharedStats())
        stats->incrementCounterForStatsKey(dialogClassName());
}

void DatabaseMaintenanceBaseDialog::closeAndShowAlert(const QString &message, const QString &informative)
{
    // Fetched before close(), while the sheet is still attached; the QPointer turns null if the
    // window is destroyed meanwhile.
    QPointer<QWidget> window = windowForSheet();
    close();
    BulkChangeGuard::showAlert(window, message, informative, {coreText(QStringLiteral("_Common_OKButton"))});
}

QTreeWidget *DatabaseMaintenanceBaseDialog::makeObjectList(QWidget *parent, const QStringList &headers)
{
    auto *list = new QTreeWidget(parent);
    list->setColumnCount(int(headers.size()));
    list->setHeaderLabels(headers);
    list->setRootIsDecorated(false);
    // Spares the view measuring every row, but requires that all rows have the same height.
    list->setUniformRowHeights(true);
    list->setAlternatingRowColors(true);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->header()->setStretchLastSection(true);
    list->setMinimumHeight(160);
    return list;
}

QTreeWidgetItem *DatabaseMaintenanceBaseDialog::addObjectRow(QTreeWidget *list, BaseObject *object,
                                                            const QStringList &columns)
{
    auto *item = new QTreeWidgetItem(columns);
    // Without a context or object the row is still added, just with no ID stored.
    if (m_context && object)
        item->setData(0, Qt::UserRole, m_context->idForObject(object));
    list->addTopLevelItem(item);
    return item;
}

BaseObject *DatabaseMaintenanceBaseDialog::objectOfRow(const QTreeWidgetItem *item) const
{
    if (!item || !m_context)
        return nullptr;
    BaseObject *object = m_context->objectForID(item->data(0, Qt::UserRole).toString());
    return object && !object->isDeleted() ? object : nullptr;
}

void DatabaseMaintenanceBaseDialog::showObjectAndClose(BaseObject *object)
{
    if (!object)
        return;
    QVariantMap info;
    // Stored as a BaseObject pointer, so the receiver has to read exactly that type from the
    // variant.
    info.insert(PathPaneContainerWindow::ObjectKey, QVariant::fromValue(object));
    close();
    NotificationCenter::defaultCenter().postNotification(PathPaneContainerWindow::ShowEditForObjectNotificationName,
                                                         nullptr, info);
}
