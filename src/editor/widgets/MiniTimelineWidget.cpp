/*
 * Shows a mini timeline in a popover that fits its height to the content. The registered nib
 * builder makes the scroll area and the options button and hands them over through setNibOutlets;
 * nibDidLoad then puts the timeline into the scroll area. From there updatePopoverSize does the
 * layout: after loading, on opening, and whenever the timeline reports a changed height. The
 * options button opens a second popover on the timeline's own configuration, and teardown puts
 * that one away before the timeline.
 */
#include "editor/widgets/MiniTimelineWidget.h"

#include "configuration/ConfigurationView.h"
#include "corewidgets/MiniTimelineViewConfiguration.h"
#include "panes/ExternalViewWidget.h"
#include "panes/NibCache.h"
#include "platform/ImageCatalog.h"
#include "platform/L10n.h"
#include "stats/TovaneStats.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>

namespace {
// Room below the scroll view for the options button, and the fallback height when there is no
// content view to measure.
constexpr int OptionsRowHeight = 30;

const bool nibRegistered = [] {
    NibCache::registerNib(QStringLiteral("MiniTimelineWidget"), [](QObject *owner) {
        NibContents contents;
        auto *view = new QWidget;
        view->resize(MiniTimelineWidget::ContentWidth, 200);
        // The options row lies below the scroll view, so the scroll view's y is the room it takes.
        auto *scroll = new QScrollArea(view);
        scroll->setFrameShape(QFrame::NoFrame);
        // updatePopoverSize sets the timeline's geometry itself; a resizable widget would be
        // stretched by the scroll area instead.
        scroll->setWidgetResizable(false);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setGeometry(0, 0, MiniTimelineWidget::ContentWidth, 200 - OptionsRowHeight);
        auto *options = new QToolButton(view);
        options->setIcon(QIcon(QPixmap::fromImage(ImageCatalog::imageNamed(QStringLiteral("OptionsIcon"), QSize(16, 16)))));
        options->setToolTip(L10n::app(QStringLiteral("_MiniTimelineWidget_OptionsButton"), QStringLiteral("Edit")));
        options->setAutoRaise(true);
        options->setGeometry(MiniTimelineWidget::ContentWidth - 32, 200 - OptionsRowHeight + 3, 24, 24);
        // The outlets must be set while the nib is built, because nibDidLoad creates no timeline
        // without a scroll view.
        if (auto *widget = qobject_cast<MiniTimelineWidget *>(owner))
            widget->setNibOutlets(scroll, options);
        contents.contentView = view;
        return contents;
    });
    return true;
}();
} // namespace

MiniTimelineWidget::MiniTimelineWidget(const ObjectList &rootPersons,
                                       CoreDataPackageController *coreDataPackageController,
                                       const QString &configurationIdentifier, MiniTimelineViewDelegate *delegate,
                                       QObject *parent)
    : BaseFloatingWidget(parent)
    , m_rootPersons(rootPersons)
    , m_coreDataPackageController(coreDataPackageController)
    , m_configurationIdentifier(configurationIdentifier)
    , m_miniTimelineViewDelegate(delegate)
{
    setContentViewSpacing(0);
}

MiniTimelineWidget::~MiniTimelineWidget()
{
    MiniTimelineWidget::teardown();
}

// Each call adds a click connection, so a second call with the same button would make one click
// open the options twice.
void MiniTimelineWidget::setNibOutlets(QScrollArea *scrollView, QAbstractButton *optionsButton)
{
    m_scrollView = scrollView;
    m_optionsButton = optionsButton;
    if (m_optionsButton) {
        QPointer<MiniTimelineWidget> self(this);
        QPointer<QAbstractButton> button(optionsButton);
        connect(optionsButton, &QAbstractButton::clicked, this, [self, button] {
            if (self)
                self->openConfiguration(button);
        });
    }
}

void MiniTimelineWidget::nibDidLoad()
{
    BaseFloatingWidget::nibDidLoad();
    if (!m_scrollView)
        return;
    m_miniTimelineView = new MiniTimelineView(m_scrollView->viewport()->rect(), m_rootPersons,
                                              m_coreDataPackageController, m_configurationIdentifier,
                                              m_miniTimelineViewDelegate, this, this);
    // The spacings are set before updatePopoverSize asks for the required height. The scroll area
    // takes ownership of the timeline in setWidget, which is why teardown does not delete it.
    m_miniTimelineView->setTopBottomSpacing(10);
    m_miniTimelineView->setLeftRightSpacing(20);
    m_scrollView->setWidget(m_miniTimelineView);
    updatePopoverSize();
}

// Takes the height from the timeline and caps it at the window, with 600 as the lowest cap. With a
// row of 30, a timeline of 500 gives a popover of 530. One of 900 in a window of 700 gives a
// popover of 700 and a scroll view of 670 that scrolls.
void MiniTimelineWidget::updatePopoverSize()
{
    if (!m_scrollView || !m_miniTimelineView || m_updatingSize)
        return;
    // Setting the geometry below can make the timeline report a new height, which leads back here;
    // the flag ends that loop.
    m_updatingSize = true;
    QWidget *content = contentView();
    // Must be measured before the scroll view is resized. At first it is 200 - 169 - 1 = 30, since
    // bottom() is the last row inside the rectangle.
    const int rowHeight = content ? content->height() - m_scrollView->geometry().bottom() - 1 : OptionsRowHeight;
    // Scroll bars that take room narrow the timeline.
    const bool legacy = !m_scrollView->style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, m_scrollView);
    // The 20 points are kept free whether or not the bar shows, because the height depends on the
    // width and the bar policy on the height.
    const int width = m_scrollView->width() - (legacy ? 20 : 0);
    const int height = m_miniTimelineView->requiredHeightForWidth(width);
    m_miniTimelineView->setGeometry(0, 0, width, height);
    const int wanted = height + qMax(0, rowHeight);
    QWidget *window = attachedToWindow() ? attachedToWindow() : (attachedToView() ? attachedToView()->window() : nullptr);
    const int limit = window && window->height() > MinimumHeightLimit ? window->height() : MinimumHeightLimit;
    const int total = qMin(wanted, limit);
    m_scrollView->setVerticalScrollBarPolicy(wanted <= limit ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    const int scrollWidth = m_scrollView->width();
    m_scrollView->resize(scrollWidth, total - qMax(0, rowHeight));
    if (m_optionsButton)
        m_optionsButton->move(m_optionsButton->x(), total - qMax(0, rowHeight) + 3);
    resizeToSize(QSize(scrollWidth, total), false);
    m_updatingSize = false;
}

void MiniTimelineWidget::miniTimelineViewMayHaveChangedHeight(MiniTimelineView *)
{
    updatePopoverSize();
}

bool MiniTimelineWidget::miniTimelineViewShouldHandleClickOnSubView(MiniTimelineView *, BaseObject *)
{
    // While the options popover is open, clicks into the timeline only close it.
    return !(m_configurationView && m_configurationView->isVisible());
}

void MiniTimelineWidget::openConfiguration(QWidget *sender)
{
    if (!m_miniTimelineView || !m_miniTimelineView->configuration())
        return;
    // When this returns true the click has done its work by putting a popover away, so it does not
    // open the options again at once.
    if (BaseFloatingWidget::closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(sender))
        return;
    if (m_configurationView) {
        m_configurationView->teardown();
        // Deleted later, not here, so that events of the old popover still in progress can finish.
        m_configurationView->deleteLater();
    }
    m_configurationView = new ConfigurationView({m_miniTimelineView->configuration()}, nullptr,
                                                ConfigurationView::PopoverOrSheetDisplayIntent);
    m_configurationView->showAsPopoverAttachedToView(sender, BaseFloatingWidget::Edge::Top, 350);
}

void MiniTimelineWidget::widgetDidOpen()
{
    BaseFloatingWidget::widgetDidOpen();
    // Measured again because the window that limits the height may not have been known when the
    // nib was loaded.
    updatePopoverSize();
    if (TovaneStats *stats = TovaneStats::sharedStats())
        stats->incrementCounterForStatsKey(QStringLiteral("MiniTimelineWidget"));
}

void MiniTimelineWidget::teardown()
{
    // The destructor calls this too, so after an explicit teardown the second run must do nothing.
    if (m_widgetTornDown)
        return;
    m_widgetTornDown = true;
    if (m_configurationView) {
        m_configurationView->teardown();
        m_configurationView->deleteLater();
    }
    if (m_miniTimelineView)
        m_miniTimelineView->teardown();
    m_rootPersons.clear();
    m_coreDataPackageController = nullptr;
    m_miniTimelineViewDelegate = nullptr;
    BaseFloatingWidget::teardown();
}
