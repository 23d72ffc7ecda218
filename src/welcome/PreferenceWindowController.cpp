/*
 * Runs the preferences window: it owns the panes, builds a toolbar item for each and swaps the
 * chosen pane's view into the window. Panes are added first, and the first open() then makes the
 * window from those present. A toolbar click, a selection by identifier and the initial choice all
 * end in selectionChanged(), which removes the old pane, stores the new identifier, resizes the
 * window and refreshes the new pane. The nib name ties it together, as it identifies a pane in the
 * list, in its action's data and in the user defaults.
 */
#include "PreferenceWindowController.h"

#include "core/cloud/CloudKitCoordinator.h"
#include "PreferencePane.h"
#include "PreferencePaneRegistry.h"
#include "platform/CommonColorsHelper.h"
#include "platform/GraphicsAdditions.h"
#include "platform/ImageCatalog.h"
#include "platform/L10n.h"
#include "platform/UserDefaults.h"

#include <QShortcut>
#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionToolBar>
#include <QToolBar>
#include <QVBoxLayout>

// The signal goes out before the base class handles the event, so the controller can reach the
// current pane while the window is still up.
void PreferenceWindowController_Window::closeEvent(QCloseEvent *event)
{
    Q_EMIT windowWillClose();
    QMainWindow::closeEvent(event);
}

PreferenceWindowController::PreferenceWindowController(UserDefaults *defaults)
    : m_defaults(defaults ? defaults : &UserDefaults::standardUserDefaults())
{
}

PreferenceWindowController::~PreferenceWindowController()
{
    teardown();
}

void PreferenceWindowController::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    // This comes first because it takes the pane's view out of the window; a view left inside
    // would be deleted with the window as its child. The panes get their teardown() while the list
    // still owns them, and the window goes last.
    removeCurrentPane();
    for (auto &pane : m_panes)
        pane->teardown();
    m_panes.clear();
    delete m_preferenceWindow.data();
}

QList<PreferencePane *> PreferenceWindowController::panes() const
{
    // The pointers are borrowed: m_panes keeps the ownership, and they dangle once teardown() has
    // cleared it.
    QList<PreferencePane *> result;
    for (const auto &pane : m_panes)
        result.append(pane.get());
    return result;
}

// Add panes before the first open(). createWindow() makes the toolbar items once from the panes in
// the list, so a pane added later can be found by name but has no item to select it.
PreferencePane *PreferenceWindowController::addPreferencePaneFromNibFileNamed(
    const QString &nibName, const QString &paneName, const QString &iconName,
    const QString &customPaneClassName)
{
    std::unique_ptr<PreferencePane> pane = PreferencePaneRegistry::createPane(customPaneClassName);
    if (!pane)
        pane = std::make_unique<PreferencePane>();
    pane->setPaneName(paneName);
    pane->setNibName(nibName);
    pane->setIconName(iconName);
    // Kept because the move leaves the unique_ptr empty. loadNib() then runs on a pane that has
    // its names and is in the list already.
    PreferencePane *raw = pane.get();
    m_panes.push_back(std::move(pane));
    raw->loadNib();
    return raw;
}

PreferencePane *PreferenceWindowController::addPreferencePaneFromNibFileNamed(
    const QString &nibName, const QString &paneName, const QString &iconName)
{
    // Unless a class is registered under this name, the lookup yields null and the plain base pane
    // is made.
    return addPreferencePaneFromNibFileNamed(nibName, paneName, iconName,
                                             QStringLiteral("PreferencePane"));
}

void PreferenceWindowController::registerStandardPanes()
{
    struct Row
    {
        const char *identifier;
        const char *icon;
        const char *labelKey;
    };
    // The cloud pane is listed only on a system the cloud coordinator calls compatible (never
    // here). A row whose class is not built yet is left out (it would show an empty pane).
    const bool cloudCompatible = CloudKitCoordinator::sharedCloudKitCoordinator()->systemVersionIsCompatible();
    // The order of the rows is the order of the toolbar items. The identifier is at once the
    // registered class name, the nib name and the value remembered as the last selection, so
    // renaming one makes the window forget that choice. The icon name is separate and can differ,
    // as in the colors row.
    const Row rows[] = {
        {"PreferencePaneGeneral", "PreferencePaneGeneral", "_PreferencePaneGeneralName"},
        {"PreferencePaneCloudKit", "PreferencePaneCloudKit", "_PreferencePaneCloudKitName"},
        {"PreferencePaneCategoryConfigurations", "PreferencePaneCategoryConfigurations",
         "_PreferencePaneCategoryConfigurations"},
        {"PreferencePaneEditControllersConfigurations",
         "PreferencePaneEditControllersConfigurations",
         "_PreferencePaneEditControllersConfigurations"},
        {"PreferencePaneDatabase", "PreferencePaneDatabase", "_PreferencePaneNameDatabase"},
        {"PreferencePaneColors", "PreferencePaneColor", "_PreferencePaneColorName"},
        {"PreferencePaneMaps", "PreferencePaneMaps", "_PreferencePaneMapsName"},
        {"PreferencePaneDateFormats", "PreferencePaneDateFormats", "_PreferencePaneDateFormatsName"},
        {"PreferencePaneNameFormat", "PreferencePaneNameFormat", "_PreferencePaneNameFormatName"},
        {"PreferencePanePDF", "PreferencePanePDF", "_PreferencePaneNamePDF"},
        {"PreferencePaneFamilySearch", "PreferencePaneFamilySearch",
         "_PreferencePaneNameFamilySearch"},
        {"PreferencePaneHistory", "PreferencePaneHistory", "_PreferencePaneNameHistory"},
        {"PreferencePaneDefaultValues", "PreferencePaneDefaultValues",
         "_PreferencePaneDefaultValues"},
        {"PreferencePaneContentDownloadManager", "PreferencePaneContentDownloadManager",
         "_PreferencePaneContentDownloadManager"},
    };
    for (const Row &row : rows) {
        const QString identifier = QString::fromLatin1(row.identifier);
        // The second test skips panes that were added before, so a repeated call adds no
        // duplicates.
        if (!PreferencePaneRegistry::isRegistered(identifier) || paneForNibName(identifier))
            continue;
        if (identifier == QLatin1String("PreferencePaneCloudKit") && !cloudCompatible)
            continue;
        addPreferencePaneFromNibFileNamed(identifier,
                                          L10n::localizedString(QStringLiteral("app"),
                                                                QString::fromLatin1(row.labelKey),
                                                                QString(), QString()),
                                          QString::fromLatin1(row.icon), identifier);
    }
}

PreferencePane *PreferenceWindowController::paneForNibName(const QString &nibName) const
{
    // With duplicate nib names the pane added first wins; an unknown name gives null.
    for (const auto &pane : m_panes)
        if (pane->nibName() == nibName)
            return pane.get();
    return nullptr;
}

PreferencePane *PreferenceWindowController::prefPaneWithIdentifier(const QString &identifier) const
{
    return paneForNibName(identifier);
}

QString PreferenceWindowController::selectedItemIdentifier() const
{
    // Empty until createWindow() has made the action group, and also when no item is checked.
    if (!m_actionGroup || !m_actionGroup->checkedAction())
        return {};
    return m_actionGroup->checkedAction()->data().toString();
}

void PreferenceWindowController::open()
{
    // The panes are gone after teardown(), so a new window would have nothing to show.
    if (m_tornDown)
        return;
    // Only a window that exists needs the refresh here; createWindow() selects a pane, and
    // selectionChanged() updates it.
    if (m_preferenceWindow) {
        if (m_currentPane)
            m_currentPane->update();
    } else {
        createWindow();
    }
    m_preferenceWindow->show();
    m_preferenceWindow->raise();
    m_preferenceWindow->activateWindow();
}

void PreferenceWindowController::createWindow()
{
    m_preferenceWindow = new PreferenceWindowController_Window;
    m_preferenceWindow->setObjectName(QStringLiteral("PreferenceWindow"));
    m_preferenceWindow->setWindowTitle(L10n::app("_PreferenceWindow_Title"));
    // Closing must only hide the window, because the next open() shows the same one again with its
    // pane.
    m_preferenceWindow->setAttribute(Qt::WA_DeleteOnClose, false);
    auto *central = new QWidget;
    auto *centralLayout = new QVBoxLayout(central);
    centralLayout->setContentsMargins(0, 0, 0, 0);
    m_preferenceWindow->setCentralWidget(central);
    // A starting size only: selecting a pane below replaces it, so it lasts just when there are no
    // panes.
    m_preferenceWindow->resize(PreferencePane::DefaultWidth,
                               PreferencePane::DefaultHeight + ToolbarHeight);
    connect(m_preferenceWindow, &PreferenceWindowController_Window::windowWillClose, this,
            &PreferenceWindowController::windowWillClose);
    // Esc and Ctrl+W close the window, as they close any panel of settings.
    for (const QKeySequence &keys :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        auto *shortcut = new QShortcut(keys, m_preferenceWindow);
        shortcut->setContext(Qt::WindowShortcut);
        // Going through close() runs closeEvent(), so the current pane is told just as when the
        // title bar's button is used.
        connect(shortcut, &QShortcut::activated, m_preferenceWindow, &QWidget::close);
    }

    m_toolbar = new QToolBar(m_preferenceWindow);
    m_toolbar->setObjectName(ToolbarIdentifier);
    m_toolbar->setMovable(false);
    m_toolbar->setFloatable(false);
    m_toolbar->setIconSize(QSize(28, 28));
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_toolbar->setContextMenuPolicy(Qt::PreventContextMenu); // the toolbar cannot be hidden
    m_toolbar->toggleViewAction()->setEnabled(false);
    m_preferenceWindow->addToolBar(Qt::TopToolBarArea, m_toolbar);
    m_actionGroup = new QActionGroup(m_toolbar);
    m_actionGroup->setExclusive(true);
    const QColor iconColor = CommonColorsHelper::labelColor();
    for (const auto &pane : m_panes) {
        QImage image = ImageCatalog::imageNamed(pane->iconName(), QSize(28, 28),
                                                m_preferenceWindow->devicePixelRatioF());
        // Template images are recoloured to the label colour; others keep their own colours. The
        // colour is read once, when the window is made.
        if (ImageCatalog::isTemplate(pane->iconName()))
            image = GraphicsAdditions::imageTintedWithColor(image, iconColor);
        QAction *item = m_toolbar->addAction(QIcon(QPixmap::fromImage(image)), pane->paneName());
        item->setObjectName(pane->nibName());
        item->setData(pane->nibName());
        item->setCheckable(true);
        m_actionGroup->addAction(item);
        // triggered comes from a user's click and not from setChecked(), so code that checks an
        // item must call selectionChanged() itself. A click on the item of the pane on show stops
        // here, which spares removing the pane and adding it again.
        connect(item, &QAction::triggered, this, [this, item] {
            if (m_currentPane && m_currentPane->nibName() == item->data().toString())
                return;
            selectionChanged(item, true);
        });
    }

    // The pane shown last, else the first.
    QAction *first = nullptr;
    const QString remembered = m_defaults->stringForKey(SelectedPaneDefaultsKey);
    // The first item is the fallback until a match replaces it. With items A, B and C and B
    // remembered, first is A and then B; with nothing remembered, or a pane that is no longer
    // listed, it stays A.
    for (QAction *item : m_actionGroup->actions()) {
        if (!first)
            first = item;
        if (item->data().toString() == remembered) {
            first = item;
            break;
        }
    }
    if (first) {
        first->setChecked(true);
        selectionChanged(first, false);
    }
    // Centred only now, because selectionChanged() has just given the window its final size. The
    // available geometry leaves out areas such as a taskbar.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = m_preferenceWindow->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        m_preferenceWindow->move(frame.topLeft());
    }
}

void PreferenceWindowController::removeCurrentPane()
{
    if (!m_currentPane)
        return;
    // The pane is told while its view is still in the window.
    m_currentPane->paneWillBeRemoved();
    if (QWidget *content = m_currentPane->contentView()) {
        content->hide();
        // Taking the parent away hands the view back to its pane, out of reach of the window's
        // deletion. A widget without a parent is a top-level one, so it is hidden first.
        content->setParent(nullptr);
    }
    m_currentPane = nullptr;
}

// The old pane is removed before the new one is looked up, so a null item or an unknown name
// leaves the window empty, with the remembered identifier unchanged.
void PreferenceWindowController::selectionChanged(QAction *item, bool animate)
{
    Q_UNUSED(animate) // the window changes its size in one step
    removeCurrentPane();
    PreferencePane *pane = item ? paneForNibName(item->data().toString()) : nullptr;
    if (!pane || !m_preferenceWindow)
        return;
    m_currentPane = pane;
    m_defaults->setString(SelectedPaneDefaultsKey, pane->nibName());

    // The view's present size decides the window's size; panes set it at the end of their
    // loadNib(). A pane without a view gets the default size.
    QSize content = pane->contentView() ? pane->contentView()->size()
                                        : QSize(PreferencePane::DefaultWidth,
                                                PreferencePane::DefaultHeight);
    // Every pane's item stays in sight: the window is never narrower than the toolbar's items,
    // and a narrower pane is centred in it.
    const int paneWidth = content.width();
    const int toolbarWidth = fullToolbarWidth();
    content.setWidth(qMax(paneWidth, toolbarWidth));
    const int toolbarHeight = m_toolbar && m_toolbar->isVisible()
                                  ? m_toolbar->sizeHint().height()
                                  : (m_toolbar ? m_toolbar->sizeHint().height() : 0);
    const QRect old = m_preferenceWindow->geometry();
    // The window keeps its horizontal centre and its top edge.
    const QRect frame(old.x() + (old.width() - content.width()) / 2, old.y(), content.width(),
                      content.height() + toolbarHeight);
    // The limits of the previous pane are lifted first, or setGeometry() would be clamped to them.
    m_preferenceWindow->setMinimumSize(0, 0);
    m_preferenceWindow->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    m_preferenceWindow->setGeometry(frame);
    m_preferenceWindow->setMaximumSize(content.width(), content.height() + toolbarHeight);
    // Minimum and maximum height are equal, so only the width can change, and only downwards. With
    // a toolbar of 650, content 900 wide can shrink to 700, but content 700 wide stops at 650, not
    // 500.
    m_preferenceWindow->setMinimumSize(qMax(toolbarWidth, content.width() - NarrowingAllowance),
                                       content.height() + toolbarHeight);

    if (QWidget *view = pane->contentView()) {
        // The cast relies on createWindow() giving the central widget a QVBoxLayout. Adding the
        // view makes it a child of that widget; with no alignment it fills the width.
        auto *layout = static_cast<QVBoxLayout *>(m_preferenceWindow->centralWidget()->layout());
        layout->addWidget(view, 0, paneWidth < toolbarWidth ? Qt::AlignHCenter : Qt::Alignment());
        // Needed because removeCurrentPane() hid the view explicitly, and such a widget does not
        // reappear with its parent.
        view->show();
    }
    // Values may have changed while the pane was out of sight, so it reads them again on every
    // selection.
    pane->update();
}

// Adds the items' preferred widths, the gaps between them and the edges on both sides. With frame
// 1, margin 2, no contents margins, spacing 4 and items of 60, 80 and 70, that is 6 + 210 + 2 * 4
// = 224.
int PreferenceWindowController::fullToolbarWidth() const
{
    if (!m_toolbar)
        return 0;
    QStyleOptionToolBar option;
    option.initFrom(m_toolbar);
    const int frame = m_toolbar->style()->pixelMetric(QStyle::PM_ToolBarFrameWidth, &option, m_toolbar);
    const int margin = m_toolbar->style()->pixelMetric(QStyle::PM_ToolBarItemMargin, &option, m_toolbar);
    const int spacing = m_toolbar->style()->pixelMetric(QStyle::PM_ToolBarItemSpacing, &option, m_toolbar);
    const QMargins contents = m_toolbar->layout() ? m_toolbar->layout()->contentsMargins() : QMargins();
    int width = 2 * (frame + margin) + contents.left() + contents.right();
    int items = 0;
    for (QAction *action : m_toolbar->actions())
        if (QWidget *widget = m_toolbar->widgetForAction(action); widget && action->isVisible()) {
            width += widget->sizeHint().width();
            ++items;
        }
    // There is one gap fewer than items; qMax keeps an empty toolbar from losing a spacing.
    return width + spacing * qMax(0, items - 1);
}

void PreferenceWindowController::selectPrefPaneWithIdentifier(const QString &identifier,
                                                              bool animated)
{
    if (identifier.isEmpty() || !m_toolbar || selectedItemIdentifier() == identifier)
        return;
    for (QAction *item : m_actionGroup->actions()) {
        if (item->data().toString() == identifier) {
            // The exclusive group unchecks the former item. Checking does not emit triggered, so
            // the pane is switched once, by the call below.
            item->setChecked(true);
            selectionChanged(item, animated);
            return;
        }
    }
}

void PreferenceWindowController::windowWillClose()
{
    // The pane stays current and its view stays in the window for the next open(). It gets the
    // same call again when it is later replaced or torn down, so a pane must cope with repeats.
    if (m_currentPane)
        m_currentPane->paneWillBeRemoved();
}
