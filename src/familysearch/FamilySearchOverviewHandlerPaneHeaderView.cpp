/*
 * Builds the header's three child widgets once and places them by hand on each resize, without a
 * Qt layout. The constructor sets texts, fonts and colours; resizeEvent then calls layoutContent,
 * which works out the geometry from the current size alone. The ground is painted separately,
 * beneath the children.
 */
#include "familysearch/FamilySearchOverviewHandlerPaneHeaderView.h"

#include "familysearch/FamilySearchLogoView.h"
#include "platform/CommonColorsHelper.h"
#include "platform/L10n.h"

#include <QLabel>
#include <QPainter>
#include <cmath>

FamilySearchOverviewHandlerPaneHeaderView::FamilySearchOverviewHandlerPaneHeaderView(QWidget *parent)
    : QWidget(parent)
    , m_logoImageView(new FamilySearchLogoView(this))
    , m_explanationLabel(new QLabel(this))
    , m_bottomLine(new QWidget(this))
{
    setObjectName(QStringLiteral("headerView"));
    m_explanationLabel->setObjectName(QStringLiteral("explanationLabel"));
    m_explanationLabel->setText(
        L10n::app(QStringLiteral("_FamilySearchOverviewHandlerPaneHeaderView_Explanation"), QStringLiteral("FamilySearch")));
    m_explanationLabel->setWordWrap(true);
    m_explanationLabel->setAlignment(Qt::AlignCenter);
    QFont font = m_explanationLabel->font();
    font.setPointSizeF(11);
    font.setWeight(QFont::Medium);
    m_explanationLabel->setFont(font);
    m_bottomLine->setObjectName(QStringLiteral("bottomLine"));
    // A plain QWidget child does not fill itself with its palette colour unless this is on;
    // without it the separator line would not be seen.
    m_bottomLine->setAutoFillBackground(true);
    QPalette line = m_bottomLine->palette();
    line.setColor(QPalette::Window, CommonColorsHelper::tertiarySeparatorColor());
    m_bottomLine->setPalette(line);
    // While the widget is hidden Qt holds the resize event back until it is shown, so the children
    // get their places then at the latest.
    resize(600, HeaderHeight);
}

void FamilySearchOverviewHandlerPaneHeaderView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutContent();
}

// At 600 x 140 the block is 480 wide and starts at x 60, each half is 240 - 16 = 224 wide and the
// content is 140 - 80 = 60 high. The logo lies at (60, 64), the label starts at x 316 and the line
// is at y 139. At a width of 1000 the block stops at 600 and starts at x 200.
void FamilySearchOverviewHandlerPaneHeaderView::layoutContent()
{
    // Top-down coordinates: 64 points free above the logo and 16 below it.
    const int w = width();
    const int h = height();
    const int block = int(qMin(0.8 * w, 600.0));
    const int x0 = (w - block) / 2;
    const int half = block / 2 - 16;
    // Below a height of 80 there is no room between the margins, and the content height stays 0
    // instead of going negative.
    const int contentHeight = qMax(0, h - 80);
    m_logoImageView->setGeometry(x0, h - 16 - contentHeight, half, contentHeight);
    // Measures how high the wrapped text becomes in its half. The lower bounds of 1 keep the
    // measuring rectangle valid in a very small header.
    const QRect fitted = m_explanationLabel->fontMetrics().boundingRect(
        QRect(0, 0, qMax(1, half), qMax(1, contentHeight)), Qt::TextWordWrap | Qt::AlignCenter, m_explanationLabel->text());
    const int labelHeight = qMin(contentHeight, fitted.height() + 4);
    // Distance from the header's foot to the label's foot, chosen so that label and logo share a
    // centre line. With content 60 and label 34 it is 30 + 16 - 17 = 29, so the label's y is 140 -
    // 29 - 34 = 77 and its centre is 94, as is the logo's (64 + 30).
    const int bottomUp = int(std::lround(contentHeight / 2.0 + 16 - labelHeight / 2.0));
    // block - block / 2 instead of block / 2 keeps the label's right edge on the block's edge when
    // the width is odd.
    m_explanationLabel->setGeometry(x0 + block - block / 2 + 16, h - bottomUp - labelHeight, half, labelHeight);
    m_bottomLine->setGeometry(0, h - 1, w, 1);
}

void FamilySearchOverviewHandlerPaneHeaderView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), CommonColorsHelper::colorWithAlpha(CommonColorsHelper::predominentBackgroundColor(), 0.85));
}
