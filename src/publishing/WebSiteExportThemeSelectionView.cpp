/*
 * Shows the selected theme's name in a bar and turns a left click into a menu of themes. The
 * controller holds the state: picking an entry calls selectTheme, which sets the controller's
 * selection, and the observers registered in the constructor then bring the new name back through
 * updateSelection. The bar itself never stores the selected theme. teardown ends the observation
 * and drops the controller, after which the methods that use it find null and do nothing with it.
 */
#include "WebSiteExportThemeSelectionView.h"

#include "controls/ControlsMenuPresenter.h"
#include "core/web/WebSite.h"
#include "core/web/WebSiteBaseTheme.h"
#include "core/web/WebSiteExportController.h"
#include "panes/SheetRegistry.h"
#include "platform/L10n.h"
#include "publishing/ManageWebSiteThemesSheet.h"

#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace {
QString text(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreWebSiteExport"));
}
} // namespace

void WebSiteExportThemeSelectionContentView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = SegmentedInspectorContentViewTopView::labelGrey();
    const int h = height(), w = width();
    // The height difference is halved as an integer here but as a floating point number for the
    // pop-up mark. At a height of 29 the themes icon starts at y = 5 and the mark at 6.5; at 28
    // they start at 5 and 6.
    SegmentedInspectorContentViewTopView::drawNamedImage(
        painter, QStringLiteral("WebSiteExport_Themes_InspectorIcon"),
        QRectF(Border.width(), (h - ThemeIconSize.height()) / 2, ThemeIconSize.width(), ThemeIconSize.height()), color);
    SegmentedInspectorContentViewTopView::drawNamedImage(
        painter, QStringLiteral("SectionedListPopUpIcon"),
        QRectF(w - Border.width() - PopUpIconSize.width(), (h - PopUpIconSize.height()) / 2.0, PopUpIconSize.width(),
               PopUpIconSize.height()),
        color);
}

WebSiteExportThemeSelectionView::WebSiteExportThemeSelectionView(const QRect &frame, WebSiteExportController *controller,
                                                                 QWidget *parent)
    : SegmentedInspectorContentViewTopView(frame, parent)
    , m_controller(controller)
{
    m_contentView = new WebSiteExportThemeSelectionContentView(containerView());
    // Qt then skips this widget and its children, the label included, when it delivers mouse
    // events, so a click on the text or the icons can reach mousePressEvent of the bar.
    m_contentView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_textField = new QLabel(m_contentView);
    QFont font = m_textField->font();
    font.setPointSizeF(11);
    m_textField->setFont(font);
    m_textField->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPalette palette = m_textField->palette();
    palette.setColor(QPalette::WindowText, SegmentedInspectorContentViewTopView::labelGrey());
    m_textField->setPalette(palette);
    setCursor(Qt::PointingHandCursor);
    // Two keys are watched because the shown name can change in two ways: another theme is
    // selected, or the selected theme is renamed. Notifications flagged isPrior are skipped, as
    // the controller would still give the old value. The callbacks capture this directly, so they
    // must be removed before the view dies.
    if (m_controller)
        for (const QString &key : {WebSiteExportController::SelectedWebSiteThemeKey, WebSiteExportController::ThemeTitlesKey})
            m_controller->observable().addObserver(this, key, [this](const QString &, bool isPrior) {
                if (!isPrior)
                    updateSelection();
            });
    // The observers report changes only, so the name present at construction has to be fetched
    // once by hand.
    updateSelection();
}

WebSiteExportThemeSelectionView::~WebSiteExportThemeSelectionView()
{
    // Within a destructor the call resolves to this class's own teardown. After an earlier
    // teardown the guarded part is skipped.
    teardown();
}

void WebSiteExportThemeSelectionView::teardown()
{
    if (!m_tornDown) {
        // The observers go before the pointer is cleared, since the controller is needed to remove
        // them. The base teardown below runs on every call, outside the guard.
        m_tornDown = true;
        if (m_controller)
            m_controller->observable().removeObserver(this);
        m_controller = nullptr;
    }
    SegmentedInspectorContentViewTopView::teardown();
}

void WebSiteExportThemeSelectionView::updateSelection()
{
    if (m_tornDown)
        return;
    // Without a controller or a selected theme the label gets a null string, which clears it.
    WebSiteBaseTheme *theme = m_controller ? m_controller->selectedWebSiteTheme() : nullptr;
    m_textField->setText(theme ? theme->localizedThemeName() : QString());
    // The label's height comes from its size hint, which can change with the text, so the layout
    // follows each new name.
    layoutThemeSelectionViewSubViews();
    update();
}

void WebSiteExportThemeSelectionView::resizeEvent(QResizeEvent *event)
{
    SegmentedInspectorContentViewTopView::resizeEvent(event);
    layoutThemeSelectionViewSubViews();
}

void WebSiteExportThemeSelectionView::layoutThemeSelectionViewSubViews()
{
    using Content = WebSiteExportThemeSelectionContentView;
    m_contentView->setGeometry(containerView()->rect());
    const int w = m_contentView->width(), h = m_contentView->height();
    const int t = m_textField->sizeHint().height();
    // With the current constants the label starts at 18 + 8 + 4 = 30.
    const int x = Content::ThemeIconSize.width() + Content::Border.width() + 4;
    // The clamp keeps the width from going negative in a very narrow bar: at w = 40 the
    // subtraction gives -10, and the label gets width 0.
    m_textField->setGeometry(x, (h - t) / 2, std::max(0, w - (Content::PopUpIconSize.width() + Content::Border.width() + 4)
                                                          - Content::ThemeIconSize.width() - 4),
                             t);
}

// The caller has to dispose of the menu; being a child of this view, it goes with the view at the
// latest. activeItem is written only when a listed theme is the selected one, so the caller must
// set its pointer to null first. Without a controller the menu holds just the separator and the
// manage entry.
QMenu *WebSiteExportThemeSelectionView::menuForThemesReturnActiveThemeMenuItemPointer(QAction **activeItem)
{
    auto *menu = new QMenu(this);
    menu->setMinimumWidth(width());
    QPointer<WebSiteExportThemeSelectionView> self(this);
    WebSiteBaseTheme *selected = m_controller ? m_controller->selectedWebSiteTheme() : nullptr;
    if (m_controller)
        for (WebSiteBaseTheme *theme : m_controller->themes()) {
            QAction *item = menu->addAction(theme->localizedThemeName());
            item->setCheckable(true);
            item->setChecked(theme == selected);
            if (theme == selected && activeItem)
                *activeItem = item;
            // The theme is captured as a bare pointer and may be gone by the time the entry fires;
            // selectTheme checks it against the current list before using it.
            connect(item, &QAction::triggered, this, [self, theme] {
                if (self)
                    self->selectTheme(theme);
            });
        }
    menu->addSeparator();
    QAction *manage = menu->addAction(text("_WebSiteExport_Show_ManageThemes_MenuTitle"));
    connect(manage, &QAction::triggered, this, [self] {
        if (self)
            self->editThemes();
    });
    return menu;
}

void WebSiteExportThemeSelectionView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        SegmentedInspectorContentViewTopView::mousePressEvent(event);
        return;
    }
    QAction *active = nullptr;
    QMenu *menu = menuForThemesReturnActiveThemeMenuItemPointer(&active);
    if (active)
        menu->setActiveAction(active);
    // The menu is destroyed along with this view, which can happen while it is up. The guard is a
    // local, so testing it afterwards touches no member of a view that may no longer exist.
    QPointer<QMenu> guard(menu);
    // The label's geometry is in the coordinates of m_contentView, so that widget must be passed
    // as the reference for the position.
    ControlsMenuPresenter::popUpMenu(menu, m_textField->geometry().bottomLeft(), m_contentView);
    if (guard)
        menu->deleteLater();
}

void WebSiteExportThemeSelectionView::selectTheme(WebSiteBaseTheme *theme)
{
    // contains compares addresses and does not dereference the theme, so a pointer to a theme
    // removed in the meantime is dropped here without effect.
    if (theme && m_controller && m_controller->themes().contains(theme))
        m_controller->setSelectedWebSiteTheme(theme);
}

void WebSiteExportThemeSelectionView::editThemes()
{
    if (!m_controller)
        return;
    auto sheet = std::make_shared<ManageWebSiteThemesSheet>(m_controller);
    sheet->openAsSheetModalForWindow(window());
}
