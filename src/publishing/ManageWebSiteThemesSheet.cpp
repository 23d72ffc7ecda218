/*
 * Shows the themes of a web site as tiles that can be reordered, reset, removed and added to. The
 * view is the delegate of the tile viewer and reads its themes from the export controller; each
 * change goes to the controller's web site, after which the viewer is reloaded. The view also acts
 * as the configuration object behind the add popover: a pick there arrives through setValue() and
 * adds a theme. The sheet wraps the view with its buttons and either borrows a controller from the
 * request or owns one it made, and at teardown the view has to let go of the controller first.
 */
#include "ManageWebSiteThemesSheet.h"

#include "configuration/ConfigurationView.h"
#include "core/configuration/MajorGroupConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/ThumbnailSelectionConfigurationUserInterfaceControlConfiguration.h"
#include "core/web/WebSite.h"
#include "core/web/WebSiteBaseTheme.h"
#include "core/model/SavedWebsite.h"
#include "core/web/WebSiteExportController.h"
#include "panes/BaseFloatingWidget.h"
#include "platform/L10n.h"

#include <QCollator>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Looks up keys of the CoreWebSiteExport table; strings from other tables call L10n::core
// directly.
QString text(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreWebSiteExport"));
}
} // namespace

// The controller is borrowed and is stored before the viewer gets its delegate, as the delegate
// methods read it. The scroll area takes ownership of the viewer. Its starting size of 100 by 100
// is a placeholder that layoutViews() replaces once the data is loaded.
ManageWebSiteThemesView::ManageWebSiteThemesView(const QRect &frame, WebSiteExportController *controller,
                                                 QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
{
    setGeometry(frame);
    m_themesImagesViewerScrollView = new QScrollArea(this);
    m_themesImagesViewerScrollView->setFrameShape(QFrame::NoFrame);
    m_themesImagesViewerScrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area must not size the viewer itself, since layoutViews() works out its height.
    m_themesImagesViewerScrollView->setWidgetResizable(false);
    m_themesImagesViewerScrollView->viewport()->setAutoFillBackground(false);
    m_themesImagesViewer = new TiledImagesViewer(QRect(0, 0, 100, 100), false);
    m_themesImagesViewer->setItemsCentered(true);
    m_themesImagesViewer->setItemsAreShadowed(true);
    m_themesImagesViewer->setTiledImagesViewerDelegate(this);
    m_themesImagesViewerScrollView->setWidget(m_themesImagesViewer);
    m_themesImagesViewer->reloadData();
    layoutViews();
}

ManageWebSiteThemesView::~ManageWebSiteThemesView()
{
    teardown();
}

// Runs once, either from the sheet or from the destructor. The viewer loses its delegate before
// its own teardown, so it cannot call back into this half-closed view. With the controller
// cleared, the delegate methods report no images and find no themes.
void ManageWebSiteThemesView::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    if (m_addThemeConfigurationView) {
        m_addThemeConfigurationView->teardown();
        m_addThemeConfigurationView->deleteLater();
    }
    m_themesImagesViewer->setTiledImagesViewerDelegate(nullptr);
    m_themesImagesViewer->teardown();
    m_controller = nullptr;
}

void ManageWebSiteThemesView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutViews();
}

// Gives the viewer the full visible width and at least the visible height. With 300 pixels visible
// and 520 required it becomes 520 high and scrolls; with 120 required it still fills the 300. Call
// it after a change in the number of themes as well as on resize, because the required height can
// change with them.
void ManageWebSiteThemesView::layoutViews()
{
    m_themesImagesViewerScrollView->setGeometry(rect());
    const int width = m_themesImagesViewerScrollView->viewport()->width();
    const int height = std::max(m_themesImagesViewerScrollView->viewport()->height(),
                                m_themesImagesViewer->requiredHeightForWidth(width));
    m_themesImagesViewer->setGeometry(0, 0, width, height);
}

// The theme's address serves as a mere key. It is not turned back into a pointer;
// themeForRepresentedObject() compares it with the themes currently present.
QVariant ManageWebSiteThemesView::representedObjectForTheme(WebSiteBaseTheme *theme)
{
    return QVariant::fromValue(reinterpret_cast<quintptr>(theme));
}

WebSiteBaseTheme *ManageWebSiteThemesView::themeForRepresentedObject(const QVariant &object) const
{
    // Only a theme the site still holds is ever used.
    if (!m_controller)
        return nullptr;
    // A variant without such a number gives key 0, which matches no existing theme. The search is
    // linear and runs again for each lookup, so a tile or menu that refers to a removed theme gets
    // null.
    const quintptr key = object.value<quintptr>();
    for (WebSiteBaseTheme *theme : m_controller->themes())
        if (reinterpret_cast<quintptr>(theme) == key)
            return theme;
    return nullptr;
}

int ManageWebSiteThemesView::numberOfImages()
{
    return m_controller ? int(m_controller->themes().size()) : 0;
}

QVariant ManageWebSiteThemesView::representedObjectForImageAtIndex(int index)
{
    return m_controller ? representedObjectForTheme(m_controller->themes().value(index)) : QVariant();
}

// The picture belongs to the kind of theme, not to the single theme, so it is found through the
// identifier. The completion is called before this method returns, and with a null image when
// theme or kind is unknown, so the caller still gets an answer.
void ManageWebSiteThemesView::imageForRepresentedObject(const QVariant &object, ImageCompletion completion)
{
    WebSiteBaseTheme *theme = themeForRepresentedObject(object);
    const WebSiteThemeClass *themeClass = theme ? WebSiteBaseTheme::themeClassWithIdentifier(theme->themeIdentifier()) : nullptr;
    if (completion)
        completion(themeClass ? themeClass->platformThumbnail() : QImage());
}

QString ManageWebSiteThemesView::titleForRepresentedObject(const QVariant &object)
{
    WebSiteBaseTheme *theme = themeForRepresentedObject(object);
    return theme ? theme->localizedThemeName() : QString();
}

// The web site changes the order and the reload makes the tiles follow it. The number of themes
// stays the same, so no new layout is needed.
void ManageWebSiteThemesView::reorderItemWithRepresentedObject(const QVariant &object, int toIndex)
{
    WebSiteBaseTheme *theme = themeForRepresentedObject(object);
    if (!theme || !m_controller || !m_controller->webSite())
        return;
    m_controller->webSite()->reorderTheme(theme, toIndex);
    m_themesImagesViewer->reloadData();
}

// Returns a new menu that has this view as its parent, or null if the theme is gone or there is no
// web site. Remove is offered only when the web site allows it for this theme.
QMenu *ManageWebSiteThemesView::optionsMenuForRepresentedObject(const QVariant &object)
{
    WebSiteBaseTheme *theme = themeForRepresentedObject(object);
    if (!theme || !m_controller || !m_controller->webSite())
        return nullptr;
    auto *menu = new QMenu(this);
    QPointer<ManageWebSiteThemesView> self(this);
    // The action captures the key and not the theme pointer, and looks the theme up when it is
    // triggered. If the theme has gone by then, resetTheme() receives null and does nothing.
    // Removal below works the same way.
    connect(menu->addAction(text("_WebSiteExport_ResetThemeToDefaults")), &QAction::triggered, this, [self, object] {
        if (self)
            self->resetTheme(self->themeForRepresentedObject(object));
    });
    if (m_controller->webSite()->canRemoveWebSiteTheme(theme)) {
        menu->addSeparator();
        connect(menu->addAction(L10n::core(QStringLiteral("_Common_RemoveButton"), QStringLiteral("CoreCommon"))),
                &QAction::triggered, this, [self, object] {
                    if (self)
                        self->removeTheme(self->themeForRepresentedObject(object));
                });
    }
    return menu;
}

void ManageWebSiteThemesView::resetTheme(WebSiteBaseTheme *theme)
{
    if (!theme || !m_controller || !m_controller->webSite())
        return;
    m_controller->webSite()->resetWebSiteTheme(theme);
    m_themesImagesViewer->reloadData();
    layoutViews();
}

// The theme pointer must not be used after the removal. Reloading comes before the layout, so that
// the required height is asked for the tiles that remain.
void ManageWebSiteThemesView::removeTheme(WebSiteBaseTheme *theme)
{
    if (!theme || !m_controller || !m_controller->webSite())
        return;
    m_controller->webSite()->removeWebSiteTheme(theme);
    m_themesImagesViewer->reloadData();
    layoutViews();
}

// A click while the popover is showing closes it and stops here, so the button works as a toggle.
// Otherwise the configuration view is prepared first, as it does not exist before the first use.
void ManageWebSiteThemesView::openAddThemeConfigurationAttachedToView(QWidget *view)
{
    if (BaseFloatingWidget::closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(view))
        return;
    createOrUpdateConfigurationViewForAddThemes();
    m_addThemeConfigurationView->showAsPopoverAttachedToView(view, BaseFloatingWidget::Edge::Top, 600);
}

// The configuration view is made on first use and kept. Later calls hand it this object again, so
// that it displays the current state, and teardown() disposes of it.
void ManageWebSiteThemesView::createOrUpdateConfigurationViewForAddThemes()
{
    if (!m_addThemeConfigurationView)
        m_addThemeConfigurationView = new ConfigurationView({this}, nullptr, ConfigurationView::CompactDisplayIntent);
    else
        m_addThemeConfigurationView->setConfigurationUserInterfaceObjectsToDisplay({this});
}

QStringList ManageWebSiteThemesView::propertyNamesToRequestControlConfigurations() const
{
    return {IdentifierOfThemeToAddKey};
}

// Describes the one property of the add popover, a grid of thumbnails with an entry for each
// available kind of theme. Other property names give null.
ConfigurationUserInterface::ControlConfigurationPointer
ManageWebSiteThemesView::userInterfaceControlConfigurationForPropertyName(const QString &propertyName)
{
    if (propertyName != IdentifierOfThemeToAddKey)
        return nullptr;
    auto control = std::make_shared<ThumbnailSelectionConfigurationUserInterfaceControlConfiguration>();
    control->setMajorGroupIdentifier(ThemeMajorGroupIdentifier);
    control->setShowShadowBehindThumbnails(true);
    control->setThumbnailDisplayWidth(160);
    control->setThumbnailDisplayHeight(160);
    control->setThumbnailSelectionControlHeight(400);
    QList<WebSiteThemeClass> classes = WebSiteBaseTheme::availableThemeClasses();
    // A collator compares by the rules of the user's language, so accented names fall where a
    // reader expects them and not behind Z, as with plain character codes.
    QCollator collator;
    std::sort(classes.begin(), classes.end(), [&](const WebSiteThemeClass &a, const WebSiteThemeClass &b) {
        return collator.compare(a.localizedThemeName(), b.localizedThemeName()) < 0;
    });
    QList<ThumbnailItemConfigurationUserInterfaceControlConfiguration> items;
    for (const WebSiteThemeClass &themeClass : classes) {
        ThumbnailItemConfigurationUserInterfaceControlConfiguration item;
        item.setTitle(themeClass.localizedThemeName());
        // The item stands for the theme's identifier, the string that setIdentifierOfThemeToAdd()
        // passes on to the web site.
        item.setRepresentedObject(themeClass.themeIdentifier);
        // The callback is stored in the item and can run after this method has returned, when the
        // local list no longer exists. It therefore holds its own copy of the class.
        const WebSiteThemeClass copy = themeClass;
        item.setGeneratePlatformImageCallback([copy](auto completion) {
            if (completion)
                completion(copy.platformThumbnail());
        });
        items.append(item);
    }
    control->setThumbnailItems(items);
    return control;
}

// Supplies the group that the thumbnail control names as its own; both use
// ThemeMajorGroupIdentifier, which ties them together.
std::shared_ptr<MajorGroupConfigurationUserInterfaceControlConfiguration>
ManageWebSiteThemesView::userInterfaceMajorGroupConfigurationForMajorGroupIdentifier(const QString &identifier)
{
    if (identifier != ThemeMajorGroupIdentifier)
        return nullptr;
    auto group = std::make_shared<MajorGroupConfigurationUserInterfaceControlConfiguration>();
    group->setMajorGroupIdentifier(identifier);
    group->setTitle(L10n::core(QStringLiteral("_BookEditor_BookConfiguration_General_BookMajorGroupName"),
                               QStringLiteral("CoreBooks")));
    return group;
}

QVariant ManageWebSiteThemesView::value(const QString &key) const
{
    return key == IdentifierOfThemeToAddKey ? QVariant(m_identifierOfThemeToAdd) : QVariant();
}

// Entry point for a choice made in the popover. False tells the caller that the key is not handled
// here.
bool ManageWebSiteThemesView::setValue(const QString &key, const QVariant &value)
{
    if (key != IdentifierOfThemeToAddKey)
        return false;
    setIdentifierOfThemeToAdd(value.toString());
    return true;
}

// Setting the property is what adds a theme. A pick of "X" changes the value from empty to "X",
// notifies and adds the theme; the deferred call then sets it back to empty, which notifies again
// but stops at the empty test. Without that reset, a second "X" would equal the stored value and
// return at the top.
void ManageWebSiteThemesView::setIdentifierOfThemeToAdd(const QString &identifier)
{
    if (identifier == m_identifierOfThemeToAdd)
        return;
    // The two notifications must enclose the assignment, so that observers can see both the old
    // and the new value.
    willChangeValueForKey(IdentifierOfThemeToAddKey);
    m_identifierOfThemeToAdd = identifier;
    didChangeValueForKey(IdentifierOfThemeToAddKey);
    if (identifier.isEmpty() || !m_controller || !m_controller->webSite())
        return;
    // The popover is closed before the web site changes and the tiles are rebuilt.
    BaseFloatingWidget::closeCurrentWidgetsInWindow(window());
    m_controller->webSite()->addWebSiteThemeWithIdentifier(identifier, m_controller->managedObjectContext());
    m_themesImagesViewer->reloadData();
    layoutViews();
    // Cleared on the next turn, so that the same kind can be chosen again.
    QPointer<ManageWebSiteThemesView> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->setIdentifierOfThemeToAdd(QString());
    });
}

ManageWebSiteThemesSheet::ManageWebSiteThemesSheet(WebSiteExportController *controller, QObject *parent)
    : BaseSheet(parent)
    , m_controller(controller)
{
}

ManageWebSiteThemesSheet::~ManageWebSiteThemesSheet() = default;

// Uses the controller passed in the arguments if there is one; a missing or wrong argument ends up
// as null in the cast. Otherwise it makes a controller for the first requested object, restoring
// its web site if that is a SavedWebsite and starting with a new WebSite if not.
std::unique_ptr<BaseSheet> ManageWebSiteThemesSheet::sheetForRequest(const SheetRequest &request)
{
    auto *given = qobject_cast<WebSiteExportController *>(
        request.arguments.value(QStringLiteral("webSiteExportController")).value<QObject *>());
    if (given)
        return std::make_unique<ManageWebSiteThemesSheet>(given);
    auto own = std::make_unique<WebSiteExportController>(request.managedObjectContext);
    SavedWebsite *saved = request.objects.empty() ? nullptr : dynamic_cast<SavedWebsite *>(request.objects.front());
    own->setWebSite(saved ? saved->restoreWebSite() : std::make_unique<WebSite>(), saved);
    // The sheet gets the plain pointer first and the ownership on the next line. Moving the
    // unique_ptr does not move the controller, so the pointer stays valid.
    auto sheet = std::make_unique<ManageWebSiteThemesSheet>(own.get());
    sheet->m_ownController = std::move(own);
    return sheet;
}

namespace {
// The constant exists for its initializer, which registers the sheet by name during static
// initialization, before main() runs. Callers can then request it from the registry by that
// string.
const bool manageThemesSheetRegistered = [] {
    SheetRegistry::instance().registerClass(QStringLiteral("ManageWebSiteThemesSheet"),
                                            [](const SheetRequest &request) { return ManageWebSiteThemesSheet::sheetForRequest(request); });
    return true;
}();
} // namespace

QString ManageWebSiteThemesSheet::titleForHeader() const
{
    return text("_WebSiteExport_ManageWebSiteExportThemes");
}

// Creates an empty container for the themes view and the bottom bar with its buttons. The view
// itself follows in nibDidLoad(). A name other than nibName() gives false and builds nothing.
bool ManageWebSiteThemesSheet::loadNibNamed(const QString &name)
{
    if (name != nibName())
        return false;
    auto *content = new QWidget;
    content->resize(760, 440);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(12, 12, 12, 12);
    m_containerView = new QWidget(content);
    layout->addWidget(m_containerView, 1);
    setContentView(content);

    auto *bottomBar = new QWidget;
    auto *buttons = new QHBoxLayout(bottomBar);
    buttons->setContentsMargins(20, 6, 20, 6);
    m_addThemeButton = new QPushButton(text("_WebSiteExport_AddThemeButton"), bottomBar);
    buttons->addWidget(m_addThemeButton);
    buttons->addStretch(1);
    m_doneButton = new QPushButton(L10n::core(QStringLiteral("_Common_DoneButton"), QStringLiteral("CoreCommon")), bottomBar);
    m_doneButton->setDefault(true);
    buttons->addWidget(m_doneButton);
    setBottomBarContentView(bottomBar);
    return true;
}

// Needs the container and buttons from loadNibNamed(). The layout keeps the themes view as large
// as the container, so resizing the sheet reaches the view's resizeEvent() and lays out the tiles
// again.
void ManageWebSiteThemesSheet::nibDidLoad()
{
    BaseSheet::nibDidLoad();
    auto *layout = new QVBoxLayout(m_containerView);
    layout->setContentsMargins(0, 0, 0, 0);
    m_manageWebSiteThemesView = new ManageWebSiteThemesView(m_containerView->rect(), m_controller, m_containerView);
    layout->addWidget(m_manageWebSiteThemesView);
    QPointer<ManageWebSiteThemesSheet> self(this);
    connect(m_addThemeButton, &QPushButton::clicked, this, [self] {
        if (self && self->m_manageWebSiteThemesView)
            self->m_manageWebSiteThemesView->openAddThemeConfigurationAttachedToView(self->m_addThemeButton);
    });
    connect(m_doneButton, &QPushButton::clicked, this, [self] {
        if (self)
            self->close(self->m_doneButton);
    });
}

// The order matters: the view drops its controller pointer first, then the sheet does, and the
// controller itself is torn down last, when neither uses it any more. A controller supplied by the
// caller is left alone, since m_ownController is set only for one made in sheetForRequest().
void ManageWebSiteThemesSheet::teardown()
{
    if (m_manageWebSiteThemesView)
        m_manageWebSiteThemesView->teardown();
    m_controller = nullptr;
    BaseSheet::teardown();
    if (m_ownController)
        m_ownController->teardown();
}
