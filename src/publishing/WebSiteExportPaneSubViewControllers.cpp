/*
 * Supplies the two columns of the web site editor pane: a live preview, and an inspector with one
 * page for the site's settings and one for its themes. Both columns find their pane through
 * functionPane() and take the pane's WebSiteExportController, which is the state they share.
 * Content views are made first. Once the pane has been added, the preview loads its start page and
 * the inspector gets its pages. A change of the selected theme reaches the themes page through an
 * observer on the controller, and the page then swaps its configuration panel or shows a
 * placeholder. Each class does its own teardown work once behind a flag, then calls the base
 * teardown.
 */
#include "WebSiteExportPaneSubViewControllers.h"

#include "configuration/ConfigurationView.h"
#include "core/web/WebSite.h"
#include "core/web/WebSiteBaseTheme.h"
#include "core/web/WebSiteConfiguration.h"
#include "core/web/WebSiteExportController.h"
#include "corewidgets/WebSitePreviewView.h"
#include "panes/FunctionPaneContainerView.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"
#include "publishing/WebSiteExportEditWebSitePane.h"
#include "publishing/WebSiteExportThemeSelectionView.h"

#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// Looks the key up in the CoreWebSiteExport table. Keys are read as Latin-1, so they have to stay
// within that character set.
QString text(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreWebSiteExport"));
}
constexpr int PlaceholderFadeInMs = 1500;
} // namespace

// Preview column ---------------------------------------------------------------------------------

WebSiteExportPane_PreviewSubViewController::~WebSiteExportPane_PreviewSubViewController()
{
    // A virtual call in a destructor runs this class's own version, so the preview view is torn
    // down even if nobody called teardown() before. If somebody did, the flag skips that part.
    teardown();
}

// Null when the column has no pane or sits in a pane of another type, so callers check the result.
WebSiteExportEditWebSitePane *WebSiteExportPane_PreviewSubViewController::pane() const
{
    return qobject_cast<WebSiteExportEditWebSitePane *>(functionPane());
}

bool WebSiteExportPane_PreviewSubViewController::manuallyCreateContentView()
{
    auto *content = new QWidget;
    content->resize(100, 100);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    WebSiteExportEditWebSitePane *editPane = pane();
    m_previewView = new WebSitePreviewView(editPane ? editPane->webSiteExportController() : nullptr, content);
    layout->addWidget(m_previewView);
    // The connection ends with this object, its context. The handler looks the pane up anew on
    // each history change, so the back and forward buttons are updated only while there is an
    // editor pane.
    QPointer<WebSiteExportPane_PreviewSubViewController> self(this);
    connect(m_previewView, &WebSitePreviewView::historyChanged, this, [self] {
        if (self && self->pane())
            self->pane()->updateBackAndForwardButtons();
    });
    setContentView(content);
    return true;
}

void WebSiteExportPane_PreviewSubViewController::pathPaneContainerControllerDidFinishAddingPane()
{
    BaseFunctionPaneContainerSubViewController::pathPaneContainerControllerDidFinishAddingPane();
    // Loads the start page only into a view that has no URL yet, so a repeated call does not throw
    // away the page the user has browsed to.
    if (m_previewView && m_previewView->url().isEmpty())
        m_previewView->loadStartPage();
}

void WebSiteExportPane_PreviewSubViewController::teardown()
{
    if (!m_previewTornDown) {
        m_previewTornDown = true;
        if (m_previewView)
            m_previewView->teardown();
    }
    BaseFunctionPaneContainerSubViewController::teardown();
}

// Inspector column -------------------------------------------------------------------------------

WebSiteExportPane_InspectorSubViewController::~WebSiteExportPane_InspectorSubViewController()
{
    teardown();
}

// May be null, as in the preview column. The inspector passes the result on to its pages
// unchecked, and both of them handle a null pane.
WebSiteExportEditWebSitePane *WebSiteExportPane_InspectorSubViewController::pane() const
{
    return qobject_cast<WebSiteExportEditWebSitePane *>(functionPane());
}

bool WebSiteExportPane_InspectorSubViewController::manuallyCreateContentView()
{
    auto *content = new QWidget;
    content->resize(100, 100);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    m_segmentedInspectorView = new SegmentedInspectorView(QRect(0, 0, 100, 100), content);
    layout->addWidget(m_segmentedInspectorView);
    setContentView(content);
    return true;
}

void WebSiteExportPane_InspectorSubViewController::pathPaneContainerControllerDidFinishAddingPane()
{
    BaseFunctionPaneContainerSubViewController::pathPaneContainerControllerDidFinishAddingPane();
    // Pages are added once: a second call finds them in place and returns, and after teardown none
    // are made. Without this check, a repeated call would build a second pair.
    if (!m_segmentedInspectorView || m_inspectorTornDown || !m_segmentedInspectorView->segmentedInspectorContentViews().isEmpty())
        return;
    WebSiteExportEditWebSitePane *editPane = pane();
    m_segmentedInspectorView->setInspectorViewSelectionDelegate(this);
    m_segmentedInspectorView->setObjectForHandlingPreferences(this);
    const QRect frame = contentView() ? contentView()->rect() : QRect(0, 0, 100, 100);
    auto *settings = new WebSiteExportInspectorWebSiteSettingsContentView(frame, m_segmentedInspectorView, editPane);
    auto *themes = new WebSiteExportInspectorThemesContentView(frame, m_segmentedInspectorView, editPane);
    m_segmentedInspectorView->setSegmentedInspectorContentViews({settings, themes});
}

// Tears the inspector view down without setting m_inspectorTornDown, so a later teardown() calls
// the view again. SegmentedInspectorView::teardown() therefore has to tolerate being called twice.
void WebSiteExportPane_InspectorSubViewController::subViewWillBeRemoved()
{
    BaseFunctionPaneContainerSubViewController::subViewWillBeRemoved();
    if (m_segmentedInspectorView)
        m_segmentedInspectorView->teardown();
}

void WebSiteExportPane_InspectorSubViewController::teardown()
{
    if (!m_inspectorTornDown) {
        m_inspectorTornDown = true;
        if (m_segmentedInspectorView)
            m_segmentedInspectorView->teardown();
    }
    BaseFunctionPaneContainerSubViewController::teardown();
}

// Settings page ----------------------------------------------------------------------------------

WebSiteExportInspectorWebSiteSettingsContentView::WebSiteExportInspectorWebSiteSettingsContentView(
    const QRect &frame, SegmentedInspectorView *inspector, WebSiteExportEditWebSitePane *pane)
    : SegmentedInspectorContentView(frame, inspector)
    , m_pane(pane)
{
}

WebSiteExportInspectorWebSiteSettingsContentView::~WebSiteExportInspectorWebSiteSettingsContentView()
{
    teardown();
}

QString WebSiteExportInspectorWebSiteSettingsContentView::title() const
{
    return text("_WebSiteExport_Inspector_WebSiteSettingsTitle");
}

QImage WebSiteExportInspectorWebSiteSettingsContentView::icon() const
{
    return TQDrawing_ImagesHelper::imageNamed(QStringLiteral("WebSiteExport_WebSiteSettings_InspectorIcon"), true);
}

void WebSiteExportInspectorWebSiteSettingsContentView::addSubviews()
{
    SegmentedInspectorContentView::addSubviews();
    updateSubViews();
}

// Shows the site's configuration in the panel, or empties the panel when the pane, its controller
// or the configuration is missing. The layout runs in both cases because the panel's content may
// have changed.
void WebSiteExportInspectorWebSiteSettingsContentView::updateSubViews()
{
    WebSiteExportController *controller = m_pane ? m_pane->webSiteExportController() : nullptr;
    WebSiteConfiguration *configuration = controller ? controller->webSiteConfiguration() : nullptr;
    if (configuration)
        m_panel.show({configuration}, this, nullptr);
    else
        m_panel.remove();
    layoutSegmentedInspectorContentViewSubViews();
}

void WebSiteExportInspectorWebSiteSettingsContentView::layoutSubViewsInRect(const QRect &rect)
{
    m_panel.layoutInRect(rect);
}

void WebSiteExportInspectorWebSiteSettingsContentView::teardown()
{
    if (!m_pageTornDown) {
        m_pageTornDown = true;
        m_panel.teardown();
        // With the pane cleared, a late updateSubViews() finds no configuration and takes the
        // branch that removes the panel.
        m_pane = nullptr;
    }
    SegmentedInspectorContentView::teardown();
}

// Themes page ------------------------------------------------------------------------------------

WebSiteExportInspectorThemesContentView::WebSiteExportInspectorThemesContentView(const QRect &frame,
                                                                                 SegmentedInspectorView *inspector,
                                                                                 WebSiteExportEditWebSitePane *pane)
    : SegmentedInspectorContentView(frame, inspector)
    , m_pane(pane)
    , m_controller(pane ? pane->webSiteExportController() : nullptr)
{
    // The callback holds a plain this pointer, so teardown() must remove the observer before the
    // page goes away.
    if (m_controller)
        m_controller->observable().addObserver(this, WebSiteExportController::SelectedWebSiteThemeKey,
                                               [this](const QString &, bool isPrior) {
                                                   // Notifications flagged as prior are skipped. Those
                                                   // that arrive before the subviews exist can be
                                                   // ignored too, since addSubviews() calls
                                                   // updateConfigurationView() itself and picks up the
                                                   // theme selected by then.
                                                   if (!isPrior && subViewsAdded())
                                                       updateConfigurationView();
                                               });
}

WebSiteExportInspectorThemesContentView::~WebSiteExportInspectorThemesContentView()
{
    teardown();
}

QString WebSiteExportInspectorThemesContentView::title() const
{
    return text("_WebSiteExport_Inspector_ThemesTitle");
}

QImage WebSiteExportInspectorThemesContentView::icon() const
{
    return TQDrawing_ImagesHelper::imageNamed(QStringLiteral("WebSiteExport_Themes_InspectorIcon"), true);
}

void WebSiteExportInspectorThemesContentView::addSubviews()
{
    SegmentedInspectorContentView::addSubviews();
    m_themeSelectionView =
        new WebSiteExportThemeSelectionView(QRect(0, 0, 100, WebSiteExportThemeSelectionView::Height), m_controller, this);
    addTopView(m_themeSelectionView);
    updateConfigurationView();
}

void WebSiteExportInspectorThemesContentView::updateConfigurationView()
{
    if (m_pageTornDown)
        return;
    WebSiteBaseTheme *theme = m_controller ? m_controller->selectedWebSiteTheme() : nullptr;
    ConfigurationView *shown = m_panel.configurationView();
    // The panel is rebuilt only if it shows something else. With theme A on display, another
    // notification for A compares {A} with {A} and leaves the view alone, while selecting B
    // differs and calls show().
    if (!theme)
        m_panel.remove();
    else if (!shown || shown->configurationUserInterfaceObjectsToDisplay() != ConfigurationView::Objects{theme})
        m_panel.show({theme}, this, nullptr);
    // The order matters: the placeholder depends on whether the panel now has a configuration
    // view, and the layout then has to place a label that may just have been created.
    updatePlaceholder();
    layoutSegmentedInspectorContentViewSubViews();
}

void WebSiteExportInspectorThemesContentView::updatePlaceholder()
{
    if (m_panel.configurationView()) {
        // Deleting the label also deletes its opacity effect and a fade still running, as it owns
        // both. If there is no label, this does nothing. The next time no theme is selected, a new
        // label is made and fades in again.
        delete m_placeholderLabel.data();
        return;
    }
    if (!m_placeholderLabel) {
        m_placeholderLabel = new QLabel(this);
        m_placeholderLabel->setWordWrap(true);
        m_placeholderLabel->setAlignment(Qt::AlignCenter);
        m_placeholderLabel->setForegroundRole(QPalette::PlaceholderText);
        auto *opacity = new QGraphicsOpacityEffect(m_placeholderLabel);
        // Starts fully transparent, before show(), so the text does not flash up ahead of the
        // fade.
        opacity->setOpacity(0);
        m_placeholderLabel->setGraphicsEffect(opacity);
        // Animates the effect's opacity property evenly from 0 to 1, so it is at 0.5 after 750 of
        // the 1500 ms. The animation deletes itself at the end, and the effect stays at full
        // opacity.
        auto *fade = new QPropertyAnimation(opacity, "opacity", m_placeholderLabel);
        fade->setDuration(PlaceholderFadeInMs);
        fade->setStartValue(0.0);
        fade->setEndValue(1.0);
        fade->start(QAbstractAnimation::DeleteWhenStopped);
        m_placeholderLabel->show();
    }
    m_placeholderLabel->setText(text("_WebSiteExport_NoThemeSelected"));
}

void WebSiteExportInspectorThemesContentView::layoutSubViewsInRect(const QRect &rect)
{
    m_contentRect = rect;
    m_panel.layoutInRect(rect);
    if (m_placeholderLabel) {
        // Centred in the page below the bar.
        const QRect area = rect.adjusted(24, 24, -24, -24);
        // The wrapped text's height, capped at the area's height. A third of the leftover space
        // goes above the label: a 300 x 400 rect at 0,0 gives an area of 252 x 352 at 24,24, and a
        // label 52 high lands at y = 24 + 300 / 3 = 124.
        const int height = std::min(area.height(), m_placeholderLabel->heightForWidth(area.width()));
        m_placeholderLabel->setGeometry(area.x(), area.y() + (area.height() - height) / 3, area.width(), height);
    }
}

void WebSiteExportInspectorThemesContentView::teardown()
{
    if (!m_pageTornDown) {
        m_pageTornDown = true;
        // The observer has to be removed while m_controller is still set, as the pointer is
        // cleared right after. From then on the page flag also makes updateConfigurationView()
        // return at once.
        if (m_controller)
            m_controller->observable().removeObserver(this);
        m_controller = nullptr;
        if (m_themeSelectionView)
            m_themeSelectionView->teardown();
        m_panel.teardown();
        m_pane = nullptr;
    }
    SegmentedInspectorContentView::teardown();
}

// The class names given here are spelled like the pane's PreviewColumnName and InspectorColumnName
// strings. Keep them in step when renaming a class.
ALR_REGISTER_SUBVIEW_CONTROLLER(WebSiteExportPane_PreviewSubViewController)
ALR_REGISTER_SUBVIEW_CONTROLLER(WebSiteExportPane_InspectorSubViewController)
