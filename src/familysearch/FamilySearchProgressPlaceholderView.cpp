/*
 * Shows a spinner and a message line, placed by hand without a layout. The constructor starts the
 * animation and each resize places both again through layoutContent(); teardown() only stops the
 * animation, and the two widgets are deleted later as Qt children.
 */
#include "familysearch/FamilySearchProgressPlaceholderView.h"

#include "controls/ControlsSpinner.h"

#include <QLabel>
#include <cmath>

FamilySearchProgressPlaceholderView::FamilySearchProgressPlaceholderView(QWidget *parent)
    : QWidget(parent)
    , m_messageLabel(new QLabel(this))
    , m_progressIndicator(new ControlsSpinner(this))
{
    setObjectName(QStringLiteral("FamilySearchProgressPlaceholderView"));
    m_messageLabel->setAlignment(Qt::AlignCenter);
    m_messageLabel->setObjectName(QStringLiteral("messageLabel"));
    // The spinner gets its preferred size, but at least 32 by 32. This must come before
    // layoutContent(), which reads the size to centre it.
    m_progressIndicator->resize(m_progressIndicator->sizeHint().expandedTo(QSize(32, 32)));
    m_progressIndicator->startAnimation();
    layoutContent();
}

FamilySearchProgressPlaceholderView::~FamilySearchProgressPlaceholderView()
{
    teardown();
}

void FamilySearchProgressPlaceholderView::teardown()
{
    if (m_progressIndicator)
        m_progressIndicator->stopAnimation();
}

void FamilySearchProgressPlaceholderView::setMessage(const QString &message)
{
    if (m_messageLabel)
        m_messageLabel->setText(message);
}

QString FamilySearchProgressPlaceholderView::message() const
{
    return m_messageLabel ? m_messageLabel->text() : QString();
}

void FamilySearchProgressPlaceholderView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutContent();
}

void FamilySearchProgressPlaceholderView::layoutContent()
{
    // The spinner sits 10 points above the middle, the message starts at the middle.
    const double w = width();
    const double h = height();
    const QSize spinner = m_progressIndicator->size();
    // In a view of 400 by 300 a 32 by 32 spinner goes to x = 200 - 16 = 184 and y = 150 - 32 - 10
    // = 108. It ends at 140, and the message begins at 150.
    m_progressIndicator->move(int(std::lround(w / 2 - spinner.width() / 2.0)),
                              int(std::lround(h / 2 - spinner.height() - 10)));
    m_messageLabel->setGeometry(0, int(std::lround(h / 2)), width(), 30);
}
