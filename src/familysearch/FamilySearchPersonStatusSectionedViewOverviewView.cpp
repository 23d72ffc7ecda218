/*
 * Builds a status section with a header of labels and action buttons in the top 35 percent and a
 * scrollable field of badges below. update() pulls texts, button descriptions and badges from the
 * status handler, which is looked up through the handler view on each call and may be null.
 * Placing is done by the two layoutContent() methods, which run again on every resize. A selected
 * badge returns through the delegate method, which turns its action identifier into a section
 * class name and asks the handler view to bring that section forward.
 */
#include "familysearch/FamilySearchPersonStatusSectionedViewOverviewView.h"

#include "core/familysearch/FamilySearchPersonStatusHandler.h"
#include "familysearch/FamilySearchPersonStatusSectionedView.h"
#include "familysearch/FamilySearchSectionViewRegistry.h"
#include "platform/CommonColorsHelper.h"
#include "platform/widgets/WindowTint.h"

#include <QHash>
#include <QPainter>
#include <QResizeEvent>

#include <cmath>

namespace {

// Rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3, where a plain cast would cut
// both towards zero.
int roundedPoint(double value)
{
    return int(std::lround(value));
}

QFont systemFont(int points, bool bold)
{
    QFont font;
    font.setPointSize(points);
    font.setBold(bold);
    return font;
}

} // namespace

// The header's background.

QColor FamilySearchPersonStatusSectionedViewOverviewNameAndStatusBackgroundView::backgroundColor() const
{
    QColor color = CommonColorsHelper::blendedColor(
        tintColorIfAvailableOrDefaultColor(this), 0.975,
        CommonColorsHelper::predominantBackgroundColorShiftedToInvertedByFactor(0.025));
    // In dark appearance the colour is mostly transparent, so what lies behind this widget shows
    // through.
    if (CommonColorsHelper::isDarkAppearance())
        color.setAlphaF(0.3);
    return color;
}

void FamilySearchPersonStatusSectionedViewOverviewNameAndStatusBackgroundView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The colour is worked out anew for each paint, so a changed tint or appearance shows with the
    // next repaint.
    painter.fillRect(rect(), backgroundColor());
}

// The header.

FamilySearchPersonStatusSectionedViewOverviewNameAndStatusView::FamilySearchPersonStatusSectionedViewOverviewNameAndStatusView(
    FamilySearchPersonStatusSectionedViewOverviewView *overviewView)
    : QWidget(overviewView)
    , m_overviewView(overviewView)
{
    // A provisional size; the section's constructor ends with layoutContent(), which sets the real
    // geometry.
    resize(500, 500);
    m_labelsContainerView = new FamilySearchPersonStatusSectionedViewOverviewNameAndStatusBackgroundView(this);
    m_labelsContainerView->setObjectName(QStringLiteral("labelsContainerView"));
}

void FamilySearchPersonStatusSectionedViewOverviewNameAndStatusView::teardown()
{
    // With the back pointer gone, handler() answers null, and a later update() would remove the
    // labels and add no buttons.
    m_overviewView = nullptr;
    // The buttons go now because their click closures hold copies of the handler's actions.
    qDeleteAll(m_barButtons);
    m_barButtons.clear();
}

FamilySearchPersonStatusHandler *FamilySearchPersonStatusSectionedViewOverviewNameAndStatusView::handler() const
{
    return m_overviewView ? m_overviewView->statusHandler() : nullptr;
}

// Keeps a label in existence just as long as it has text. The null answer for an empty text lets
// update() style a label only when there is one.
QLabel *FamilySearchPersonStatusSectionedViewOverviewNameAndStatusView::updateLabel(QPointer<QLabel> &label,
                                                                                    const QString &text,
                                                                                    const char *objectName)
{
    if (text.isEmpty()) {
        // Deleting the label also clears the caller's QPointer, as it is passed by reference, so
        // the next non-empty text creates a fresh label. Deleting a null pointer does nothing.
        delete label;
        return nullptr;
    }
    if (!label) {
        label = new QLabel(this);
        label->setObjectName(QLatin1String(objectName));
        // A child added to a parent that is already visible stays hidden until it is shown
        // explicitly.
        label->show();
    }
    label->setText(text);
    // Keeps the text above the tinted background, which is a sibling widget and would otherwise be
    // able to cover it.
    label->raise();
    return label;
}

// Refills the header from the handler; this is not QWidget's repaint of the same name. Without a
// handler all three texts are empty, so the labels disappear along with the buttons.
void FamilySearchPersonStatusSectionedViewOverviewNameAndStatusView::update()
{
    FamilySearchPersonStatusHandler *h = handler();
    updateLabel(m_personNameLabel, h ? h->personNameToDisplay() : QString(), "personNameLabel");
    if (updateLabel(m_familySearchIDLabel, h ? h->personFamilySearchIDToDisplay() : QString(), "familySearchIDLabel")) {
        m_familySearchIDLabel->setForegroundRole(QPalette::PlaceholderText);
        m_familySearchIDLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    if (updateLabel(m_statusLabel, h ? h->personFamilySearchStatusToDisplay() : QString(), "statusLabel")) {
        m_statusLabel->setWordWrap(true);
        m_statusLabel->setAlignment(Qt::AlignCenter);
    }
    // Buttons are rebuilt from scratch, so pointers taken from barButtons() do not outlast an
    // update().
    qDeleteAll(m_barButtons);
    m_barButtons.clear();
    if (h) {
        // Two points below the default font, so 13 gives 11. A default font set in pixels reports
        // -1, which would give -3, an invalid size; 9 is used then.
        const QFont small = systemFont(QFont().pointSize() - 2 > 0 ? QFont().pointSize() - 2 : 9, false);
        for (const QVariantMap &description : h->userActionsButtonDescriptions()) {
            auto *button = new QPushButton(description.value(QStringLiteral("title")).toString(), this);
            button->setFont(small);
            // In a dialog, push buttons are auto-default, and Return could trigger one of these
            // actions by accident.
            button->setAutoDefault(false);
            // QVariant::value() gives a default-constructed action when the key is missing or
            // holds another type, which is why the click handler tests it before the call.
            const FamilySearchUserAction action =
                description.value(QStringLiteral("actionValuePointer")).value<FamilySearchUserAction>();
            // The action is captured by value because the description does not live beyond this
            // loop. With the button as context object, the connection ends when the button is
            // deleted.
            QObject::connect(button, &QPushButton::clicked, button, [button, action] {
                if (action)
                    action(button);
            });
            // The size must be set after the font and before layoutContent(), because the line
            // flow reads size() and not the size hint.
            button->resize(button->sizeHint().width() + 6, button->sizeHint().height());
            button->show();
            m_barButtons << button;
        }
    }
    // New texts or buttons cause no resize event here, so the layout has to be asked for.
    layoutContent();
}

// Only the position and width of the rectangle count; its height is not read. With a width of 200
// and three buttons of 90 by 24, the second starts at 92, the third would need 276 and wraps to y
// 24, and the answer is 48.
int FamilySearchPersonStatusSectionedViewOverviewNameAndStatusView::layoutBarButtonsInRectAndReturnHeight(
    const QRect &rect, bool reallySetFrames)
{
    int x = rect.x();
    int y = rect.y();
    int lineHeight = 0;
    QList<QPushButton *> line;
    const int right = rect.x() + rect.width();
    for (QPushButton *button : m_barButtons) {
        const QSize size = button->size();
        // A button wider than the rectangle still gets placed when its line is empty; without that
        // test it would first close an empty line.
        if (right < x + size.width() + 2 && !line.isEmpty()) {
            // The finished line is centred before the list is cleared, since its full extent is
            // known only now.
            if (reallySetFrames)
                xCenterBarButtons(line, rect.x(), rect.width());
            y += lineHeight;
            x = rect.x();
            lineHeight = 0;
            line.clear();
        }
        if (reallySetFrames)
            button->move(x, y);
        x += size.width() + 2;
        lineHeight = qMax(lineHeight, size.height());
        line << button;
    }
    // The loop closes a line only when another button follows, so the last one is closed here.
    // Without buttons the height stays 0.
    if (lineHeight >= 1) {
        if (reallySetFrames)
            xCenterBarButtons(line, rect.x(), rect.width());
        y += lineHeight;
    }
    return y - rect.y();
}

void FamilySearchPersonStatusSectionedViewOverviewNameAndStatusView::xCenterBarButtons(const QList<QPushButton *> &buttons,
                                                                                      int fromX, int width)
{
    if (buttons.isEmpty())
        return;
    const int firstX = buttons.first()->x();
    const int lastRight = buttons.last()->x() + buttons.last()->width();
    // Moves the middle of the line to the middle of the width. A line from 0 to 182 in a width of
    // 200 gets 100 - 91 = 9 and ends up from 9 to 191. The buttons must already stand in order
    // from left to right, as only the first and last are measured.
    const int offset = fromX + width / 2 - firstX - (lastRight - firstX) / 2;
    for (QPushButton *button : buttons)
        button->move(button->x() + offset, button->y());
}

// Works from the bottom up: the button strip is measured first, the labels share what remains, and
// the buttons are moved last.
void FamilySearchPersonStatusSectionedViewOverviewNameAndStatusView::layoutContent()
{
    const QRect bounds = rect();
    int stripHeight = 0;
    int topOffset = 0;
    if (!m_barButtons.isEmpty()) {
        // A dry run that only measures. It uses the same width as the final run, so the lines
        // break alike. The extra 6 leaves 3 above the buttons and 3 below: one line of 24 makes a
        // strip of 30.
        stripHeight = layoutBarButtonsInRectAndReturnHeight(QRect(0, 0, bounds.width(), 100), false) + 6;
        topOffset = 3;
    }
    QRectF area = QRectF(bounds).adjusted(20, 20, -20, -20);
    // A header 200 high with a strip of 30 leaves 130 and gets the large fonts; at 160 it leaves
    // 90 and gets the small ones. The clamp keeps a very low header from giving a negative height.
    area.setHeight(qMax(0.0, area.height() - stripHeight));
    const bool small = area.height() < 100;
    // Fonts are set before measuring, because the size hints below depend on them.
    if (m_personNameLabel)
        m_personNameLabel->setFont(systemFont(small ? 20 : 32, true));
    if (m_familySearchIDLabel)
        m_familySearchIDLabel->setFont(systemFont(small ? 11 : 13, false));
    if (m_labelsContainerView)
        m_labelsContainerView->setGeometry(bounds.x(), bounds.y(), bounds.width(), bounds.height() - stripHeight);

    // Sizes are capped to the area so that a long name cannot run past the margins. The invalid
    // size for a missing label is never used, as each use below checks its label first.
    auto measure = [&area](QLabel *label) {
        if (!label)
            return QSizeF();
        QSizeF size = label->sizeHint();
        // The size hint of a wrapping label does not know the width available here, so the text is
        // measured against the area's width with practically unlimited height.
        if (label->wordWrap())
            size = label->fontMetrics()
                       .boundingRect(QRect(0, 0, int(area.width()), 100000), Qt::TextWordWrap | Qt::AlignCenter,
                                     label->text())
                       .size();
        return QSizeF(qMin(size.width(), area.width()), qMin(size.height(), area.height()));
    };
    // Sizes are rounded up, since cutting a fraction off could clip the text.
    auto place = [](QLabel *label, double x, double y, const QSizeF &size) {
        label->setGeometry(roundedPoint(x), roundedPoint(y), int(std::ceil(size.width())), int(std::ceil(size.height())));
    };
    const QSizeF nameSize = measure(m_personNameLabel);
    const QSizeF idSize = measure(m_familySearchIDLabel);
    const QSizeF statusSize = measure(m_statusLabel);
    QRectF nameFrame;
    QRectF idFrame;
    if (m_personNameLabel) {
        // The name's centre lies a sixth of the way down the area. With the area at y 20, 120
        // high, and a name 40 high, the top is 20 + 20 - 20 = 20 and the bottom 60.
        nameFrame = QRectF(area.x() + (area.width() - nameSize.width()) / 2,
                           area.y() + area.height() / 6 - nameSize.height() / 2, nameSize.width(), nameSize.height());
        place(m_personNameLabel, nameFrame.x(), nameFrame.y(), nameSize);
    }
    if (m_familySearchIDLabel) {
        // The ID hangs directly below the name and shares its centre; without a name it is centred
        // on a third of the width and half the height.
        if (m_personNameLabel)
            idFrame = QRectF(nameFrame.center().x() - idSize.width() / 2, nameFrame.bottom(), idSize.width(),
                             idSize.height());
        else
            idFrame = QRectF(area.x() + area.width() / 3 - idSize.width() / 2,
                             area.y() + area.height() / 2 - idSize.height() / 2, idSize.width(), idSize.height());
        place(m_familySearchIDLabel, idFrame.x(), idFrame.y(), idSize);
    }
    if (m_statusLabel) {
        double top = area.y();
        if (m_familySearchIDLabel)
            top = idFrame.bottom() + 6;
        else if (m_personNameLabel)
            top = nameFrame.bottom();
        // The status is centred in the space left under the lowest label. If the ID ends at 76,
        // top is 82; with the area ending at 140 that leaves 58, and a status 30 high starts at
        // 96.
        const double spaceHeight = area.bottom() - top;
        place(m_statusLabel, area.x() + (area.width() - statusSize.width()) / 2,
              top + (spaceHeight - statusSize.height()) / 2, statusSize);
    }
    // The second run really moves the buttons, starting 3 below the upper edge of the strip.
    if (!m_barButtons.isEmpty())
        layoutBarButtonsInRectAndReturnHeight(
            QRect(bounds.x(), bounds.y() + bounds.height() - stripHeight + topOffset, bounds.width(), stripHeight), true);
}

void FamilySearchPersonStatusSectionedViewOverviewNameAndStatusView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutContent();
}

// The section.

FamilySearchPersonStatusSectionedViewOverviewView::FamilySearchPersonStatusSectionedViewOverviewView(
    FamilySearchBaseSectionedView *handlerView)
    : FamilySearchSectionedViewBaseSectionView(handlerView)
{
    m_nameAndStatusView = new FamilySearchPersonStatusSectionedViewOverviewNameAndStatusView(this);
    m_nameAndStatusView->setObjectName(QStringLiteral("nameAndStatusView"));
    m_infoBadgesScrollView = new QScrollArea(this);
    m_infoBadgesScrollView->setObjectName(QStringLiteral("infoBadgesScrollView"));
    m_infoBadgesScrollView->setFrameShape(QFrame::NoFrame);
    m_infoBadgesScrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_infoBadgesScrollView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_infoBadgesScrollView->viewport()->setAutoFillBackground(false);
    m_infoBadgesScrollView->setAutoFillBackground(false);
    // Created without a parent because setWidget() below hands ownership to the scroll area.
    m_infoBadgesView = new InfoBadgesView;
    m_infoBadgesView->setObjectName(QStringLiteral("infoBadgesView"));
    // A scroll area does not resize its widget by default, so the badges view needs a size of its
    // own.
    m_infoBadgesView->resize(1000, 1000);
    m_infoBadgesView->setDelegate(this);
    m_infoBadgesScrollView->setWidget(m_infoBadgesView);
    m_separatorLineBox = new QFrame(this);
    m_separatorLineBox->setFrameShape(QFrame::HLine);
    m_separatorLineBox->setFrameShadow(QFrame::Sunken);
    layoutContent();
}

FamilySearchPersonStatusSectionedViewOverviewView::~FamilySearchPersonStatusSectionedViewOverviewView()
{
    // The badges view is a child and is deleted by the QWidget destructor, after this class's part
    // is gone; it must not keep a delegate pointer to it until then.
    if (m_infoBadgesView)
        m_infoBadgesView->setDelegate(nullptr);
}

void FamilySearchPersonStatusSectionedViewOverviewView::teardown()
{
    if (m_nameAndStatusView)
        m_nameAndStatusView->teardown();
    if (m_infoBadgesView) {
        m_infoBadgesView->setDelegate(nullptr);
        m_infoBadgesView->teardown();
    }
    FamilySearchSectionedViewBaseSectionView::teardown();
}

FamilySearchPersonStatusHandler *FamilySearchPersonStatusSectionedViewOverviewView::statusHandler() const
{
    // The cast gives null both for a missing handler view and for one of another class.
    auto *view = qobject_cast<FamilySearchPersonStatusSectionedView *>(handlerView());
    return view ? view->familySearchPersonStatusHandler() : nullptr;
}

void FamilySearchPersonStatusSectionedViewOverviewView::update()
{
    // The header is updated even without a handler, so that it empties itself; the badges then
    // keep their last description.
    if (m_nameAndStatusView)
        m_nameAndStatusView->update();
    FamilySearchPersonStatusHandler *handler = statusHandler();
    if (m_infoBadgesView && handler)
        m_infoBadgesView->setInfoBadgesDescription(handler->infoBadgesDescriptionToDisplay());
}

QString FamilySearchPersonStatusSectionedViewOverviewView::sectionClassNameForGUIActionIdentifier(
    const QString &guiActionIdentifier)
{
    // Built once, on the first call. An identifier that is not listed yields an empty string. The
    // class names are plain text, so renaming a section class means changing them here too.
    static const QHash<QString, QString> table{
        {QStringLiteral("DisplayChangeHistory"), QStringLiteral("FamilySearchPersonStatusSectionedViewChangeHistoryView")},
        {QStringLiteral("DisplayChangeHistoryAndSetLastSeenDateToCurrent"),
         QStringLiteral("FamilySearchPersonStatusSectionedViewChangeHistoryView")},
        {QStringLiteral("DisplayMatches"), QStringLiteral("FamilySearchPersonStatusSectionedViewMatchesView")},
        {QStringLiteral("DisplayRecordMatches"), QStringLiteral("FamilySearchPersonStatusSectionedViewRecordsView")},
        {QStringLiteral("DisplayDuplicates"), QStringLiteral("FamilySearchPersonStatusSectionedViewDuplicatesView")},
        {QStringLiteral("DisplaySearchForMatches"), QStringLiteral("FamilySearchPersonStatusSectionedViewSearchForMatchView")},
        {QStringLiteral("DisplayUpload"), QStringLiteral("FamilySearchPersonStatusSectionedViewUploadView")},
        {QStringLiteral("DisplayCompare"), QStringLiteral("FamilySearchPersonStatusSectionedViewCompareView")},
        {QStringLiteral("DisplayDiscussions"), QStringLiteral("FamilySearchPersonStatusSectionedViewDiscussionsView")},
        {QStringLiteral("DisplayPersonsWithMemories"), QStringLiteral("FamilySearchPersonStatusSectionedViewMemoriesView")},
        {QStringLiteral("DisplayOrdinances"), QStringLiteral("FamilySearchPersonStatusSectionedViewOrdinancesView")},
    };
    return table.value(guiActionIdentifier);
}

void FamilySearchPersonStatusSectionedViewOverviewView::infoBadgesViewDidSelectInfoBadgeDescription(
    InfoBadgesView *, const InfoBadgeDescription &, const QString &guiActionIdentifier, InfoBadgeView *)
{
    const QString className = sectionClassNameForGUIActionIdentifier(guiActionIdentifier);
    if (className.isEmpty() || !handlerView())
        return;
    handlerView()->setFrontSectionViewOfClassNameAsFrontViewNowOrWhenProgressIsDone(className);
    // Both change history actions open the same section, but only this one also moves the last
    // seen date.
    if (guiActionIdentifier == QLatin1String("DisplayChangeHistoryAndSetLastSeenDateToCurrent"))
        if (FamilySearchPersonStatusHandler *handler = statusHandler())
            handler->setChangeHistoryLastSeenDateToNow();
}

void FamilySearchPersonStatusSectionedViewOverviewView::layoutContent()
{
    const QRect bounds = rect();
    // The fraction is cut off: a height of 410 gives 143, so the header is 142 high, the separator
    // takes row 142 and the badges fill the remaining 267 from row 143.
    const int headerPart = int(0.35 * bounds.height());
    if (m_nameAndStatusView)
        m_nameAndStatusView->setGeometry(bounds.x(), bounds.y(), bounds.width(), headerPart - 1);
    if (m_infoBadgesScrollView)
        m_infoBadgesScrollView->setGeometry(bounds.x(), bounds.y() + headerPart, bounds.width(),
                                            bounds.height() - headerPart);
    if (m_separatorLineBox)
        m_separatorLineBox->setGeometry(bounds.x(), bounds.y() + headerPart - 1, bounds.width(), 1);
}

void FamilySearchPersonStatusSectionedViewOverviewView::resizeEvent(QResizeEvent *event)
{
    FamilySearchSectionedViewBaseSectionView::resizeEvent(event);
    layoutContent();
}

ALR_REGISTER_FAMILYSEARCH_SECTION_VIEW(FamilySearchPersonStatusSectionedViewOverviewView)
