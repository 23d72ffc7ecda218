/*
 * Distributes a group's children over pages of a tab widget and, in condensed mode, replaces the
 * tab bar with a combo box. The order of calls matters: buildSubviews creates the widgets,
 * addSubControl sorts children by placement identifier, and allSubControlsHaveBeenAdded then
 * builds the pages from that map. Afterwards the tab widget is the one record of the pages, and
 * measuring, layout and teardown reach them through pages(). The page index, stored as item data,
 * links combo box and tabs in both directions.
 */
#include "ConfigurationViewMidGroupControl.h"

#include "core/configuration/MidGroupConfigurationUserInterfaceControlConfiguration.h"
#include "platform/CommonColorsHelper.h"

#include <QComboBox>
#include <QPainter>
#include <QPainterPath>
#include <QTabBar>
#include <QTabWidget>

ConfigurationViewMidGroupControlPlacementContentView::
    ConfigurationViewMidGroupControlPlacementContentView(ConfigurationView *configurationView,
                                                         int displayIntent)
    : ConfigurationViewBaseGroupControl(configurationView, displayIntent)
{
    if (displayIntent == 0) {
        setLeftRightMargins(6);
        setTopMargin(12);
        setBottomMargin(10);
        setXInterControlSpacing(12);
        setYInterControlSpacing(8);
    } else {
        setLeftRightMargins(0);
        setTopMargin(16);
        setBottomMargin(4);
        setXInterControlSpacing(6);
        setYInterControlSpacing(6);
    }
}

void ConfigurationViewMidGroupControlPlacementContentView::addSubControl(
    ConfigurationViewBaseControl *control)
{
    ConfigurationViewBaseGroupControl::addSubControl(control);
    if (control) {
        control->setParent(this);
        control->show();
    }
}

int ConfigurationViewMidGroupControlPlacementContentView::requiredHeightForWidth(int width)
{
    return layoutSubControlsAndReturnHeightForWidth(width, true, 0);
}

void ConfigurationViewMidGroupControlPlacementContentView::layoutSubviews()
{
    layoutSubControlsAndReturnHeightForWidth(width(), false, height());
}

void ConfigurationViewMidGroupControlPlacementContentView::resizeEvent(QResizeEvent *event)
{
    ConfigurationViewBaseGroupControl::resizeEvent(event);
    if (!isTornDown())
        layoutSubviews();
}

void ConfigurationViewMidGroupControlCondensedPopupButtonBackgroundView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool dark = CommonColorsHelper::isDarkAppearance();
    // The insets turn a 100 × 30 widget into a shape of 86 × 26 at (7, 2.5).
    const QRectF r = QRectF(rect()).adjusted(7, 2.5, -7, -1.5);
    QPainterPath path;
    path.addRoundedRect(r, 6, 6);
    painter.fillPath(path,
                     dark ? QColor::fromRgbF(0.2, 0.2, 0.2) : QColor::fromRgbF(0.95, 0.95, 0.95));
}

ConfigurationViewMidGroupControl::ConfigurationViewMidGroupControl(
    const std::shared_ptr<MidGroupConfigurationUserInterfaceControlConfiguration> &configuration,
    ConfigurationView *configurationView, int displayIntent)
    : ConfigurationViewBaseGroupControl(configurationView, displayIntent)
    , m_configuration(configuration)
{
}

ConfigurationViewMidGroupControl::~ConfigurationViewMidGroupControl()
{
    // The base destructor can no longer reach this override, so the class's own cleanup has to be
    // started here.
    ConfigurationViewMidGroupControl::teardown();
}

void ConfigurationViewMidGroupControl::buildSubviews()
{
    m_tabView = new QTabWidget(this);
    if (isCondensed()) {
        m_tabView->tabBar()->hide();
        m_popupBackground =
            new ConfigurationViewMidGroupControlCondensedPopupButtonBackgroundView(this);
        m_popup = new QComboBox(this);
        // activated fires only on a user's choice, not on setCurrentIndex(), so the handler below
        // can update the combo box without calling back into this slot.
        connect(m_popup, &QComboBox::activated, this,
                &ConfigurationViewMidGroupControl::condensedModeTabSeleectPopupButtonChanged);
        // The pop-up shows the page however it was chosen.
        connect(m_tabView, &QTabWidget::currentChanged, m_popup, [this](int index) {
            // Adding the first tab emits currentChanged before its item exists. findData() then
            // returns -1 and the step is skipped; the combo box selects its first item by itself
            // when that is added.
            const int item = m_popup->findData(index);
            if (item >= 0)
                m_popup->setCurrentIndex(item);
        });
    }
}

// Children are only recorded here; they get their parent later, when the pages exist. A child with
// an empty identifier stays out of the map but is still registered with the base.
void ConfigurationViewMidGroupControl::addSubControl(ConfigurationViewBaseControl *control)
{
    ConfigurationViewBaseGroupControl::addSubControl(control);
    if (control && !control->midGroupPlacementIdentifier().isEmpty())
        m_placementIdentifierToSubControlsMap[control->midGroupPlacementIdentifier()].append(
            control);
}

// Call this once, after buildSubviews() and the last addSubControl(): each call appends a full set
// of pages, and children added later would reach no page.
void ConfigurationViewMidGroupControl::allSubControlsHaveBeenAdded()
{
    if (!m_tabView || !m_configuration)
        return;
    const QStringList ids = m_configuration->midGroupPlacementIdentifiers();
    const QStringList titles = m_configuration->midGroupPlacementTitles();
    for (int k = 0; k < ids.size(); ++k) {
        auto *page = new ConfigurationViewMidGroupControlPlacementContentView(configurationView(),
                                                                              displayIntent());
        page->setObjectName(ids.at(k));
        // An identifier without children yields an empty list, so its page is still created and
        // the page indexes keep matching the configuration's order.
        for (ConfigurationViewBaseControl *child :
             m_placementIdentifierToSubControlsMap.value(ids.at(k)))
            page->addSubControl(child);
        // Titles may be fewer than identifiers: with three identifiers and two titles, the third
        // page gets an empty title.
        const QString title = k < titles.size() ? titles.at(k) : QString();
        m_tabView->addTab(page, title);
        if (m_popup)
            m_popup->addItem(title, k);
    }
    // Children on no known page are kept (and torn down) but never shown.
    for (ConfigurationViewBaseControl *child : subControls())
        if (!ids.contains(child->midGroupPlacementIdentifier())) {
            child->setParent(this);
            // The explicit hide() also keeps the child hidden when this group is shown later; Qt
            // would otherwise show it along with its parent.
            child->hide();
        }
}

QList<ConfigurationViewMidGroupControlPlacementContentView *>
ConfigurationViewMidGroupControl::pages() const
{
    QList<ConfigurationViewMidGroupControlPlacementContentView *> list;
    if (!m_tabView)
        return list;
    for (int i = 0; i < m_tabView->count(); ++i)
        if (auto *page = qobject_cast<ConfigurationViewMidGroupControlPlacementContentView *>(
                m_tabView->widget(i)))
            list.append(page);
    return list;
}

void ConfigurationViewMidGroupControl::condensedModeTabSeleectPopupButtonChanged(int index)
{
    if (!m_popup || !m_tabView)
        return;
    const int tag = m_popup->itemData(index).toInt();
    if (tag >= 0 && tag < m_tabView->count())
        m_tabView->setCurrentIndex(tag);
}

// The tallest page decides, so switching pages never changes the required height. Pages that need
// 120 and 200 give 226 when condensed and 244 with tabs, each measured 18 narrower than the group.
int ConfigurationViewMidGroupControl::requiredHeightForWidth(int width)
{
    int tallest = 0;
    for (auto *page : pages())
        tallest = std::max(tallest, page->requiredHeightForWidth(width - 18));
    return tallest + (isCondensed() ? 26 : 44);
}

void ConfigurationViewMidGroupControl::layoutSubviews()
{
    if (!m_tabView)
        return;
    const int w = width();
    if (m_popup) {
        const int h = int(std::ceil(m_popup->sizeHint().height() + 4.0));
        m_popup->setGeometry(10, 0, w - 20, h);
        m_popupBackground->setGeometry(m_popup->geometry());
        // The tab widget starts 10 below the top, partly under the combo box. With a size hint of
        // 24 the combo box is 28 high and covers the first 18 pixels, which is why it must be
        // raised.
        m_tabView->setGeometry(0, 10, w, height() - 10);
        m_popupBackground->lower();
        m_popup->raise();
    } else {
        m_tabView->setGeometry(rect());
    }
    // A page whose size has not changed gets no resize event, so each page is laid out directly.
    for (auto *page : pages())
        page->layoutSubviews();
}

void ConfigurationViewMidGroupControl::resizeEvent(QResizeEvent *event)
{
    ConfigurationViewBaseGroupControl::resizeEvent(event);
    if (!isTornDown())
        layoutSubviews();
}

bool ConfigurationViewMidGroupControl::mayExpandHeightToFillEmptySpace() const
{
    const auto all = pages();
    return std::any_of(all.cbegin(), all.cend(),
                       [](auto *p) { return p->mayExpandHeightToFillEmptySpace(); });
}

// The order matters. The map goes first because it holds raw pointers to the children, and the
// pages are torn down while the tab widget still lists them. Deleting the tab widget then deletes
// its pages. The QPointer members become null, so a second run from the destructor finds nothing
// left to delete.
void ConfigurationViewMidGroupControl::teardown()
{
    m_placementIdentifierToSubControlsMap.clear();
    ConfigurationViewBaseGroupControl::teardown();
    for (auto *page : pages())
        page->teardown();
    delete m_tabView;
    delete m_popup;
    delete m_popupBackground;
    m_configuration.reset();
}
