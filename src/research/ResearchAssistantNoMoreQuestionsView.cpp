/*
 * Paints the notice that no question is left and, while the questions are limited to certain
 * objects, adds a button that lifts the limit. Whether the button exists is settled once in the
 * constructor, but the message is worked out at each painting. The button works through the
 * owner's pane, which then fetches questions anew.
 */
#include "research/ResearchAssistantNoMoreQuestionsView.h"

#include "platform/CommonColorsHelper.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_GeometryHelper.h"
#include "research/ResearchAssistantPane.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPushButton>

namespace {
QString text(const char *key)
{
    return L10n::app(QString::fromLatin1(key), QStringLiteral("ResearchAssistantPane"));
}
} // namespace

ResearchAssistantNoMoreQuestionsView::ResearchAssistantNoMoreQuestionsView(const QRect &frame,
                                                                           ResearchAssistantPane_Question *owner,
                                                                           QWidget *parent)
    : QWidget(parent)
    , m_owner(owner)
{
    setObjectName(QStringLiteral("noMoreQuestionsView"));
    setGeometry(frame);
    if (isRestricted()) {
        m_useAllObjectsButton = new QPushButton(text("_UseAllObjectsButton"), this);
        m_useAllObjectsButton->setObjectName(QStringLiteral("useAllObjectsButton"));
        m_useAllObjectsButton->setDefault(true);
        connect(m_useAllObjectsButton, &QPushButton::clicked, this,
                &ResearchAssistantNoMoreQuestionsView::useAllObjectsButtonClicked);
        placeButton();
    }
}

// Without an owner or a pane this counts as not limited, so the general message is shown and no
// button is made.
bool ResearchAssistantNoMoreQuestionsView::isRestricted() const
{
    ResearchAssistantPane *pane = m_owner ? m_owner->pane() : nullptr;
    return pane && !pane->objectsToAskQuestions().empty();
}

QString ResearchAssistantNoMoreQuestionsView::message() const
{
    return isRestricted() ? text("_NoMoreQuestionsForPerson") : text("_NoMoreQuestions");
}

void ResearchAssistantNoMoreQuestionsView::useAllObjectsButtonClicked()
{
    ResearchAssistantPane *pane = m_owner ? m_owner->pane() : nullptr;
    if (!pane)
        return;
    // The limit has to be emptied before the fetch, because nextQuestion() reads it. The fetch may
    // also replace this view, so nothing here touches the view afterwards.
    pane->setObjectsToAskQuestions({});
    pane->nextQuestion();
}

void ResearchAssistantNoMoreQuestionsView::placeButton()
{
    if (!m_useAllObjectsButton)
        return;
    const QSize fitted = m_useAllObjectsButton->sizeHint();
    // The button is 4 wider than its hint, which leaves 12 free at the right and 10 at the bottom.
    // In a view of 400 by 300, a hint of 100 by 24 gives x 284, y 266 and width 104.
    m_useAllObjectsButton->setGeometry(width() - 16 - fitted.width(), height() - 10 - fitted.height(),
                                       fitted.width() + 4, fitted.height());
}

void ResearchAssistantNoMoreQuestionsView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeButton();
}

void ResearchAssistantNoMoreQuestionsView::paintEvent(QPaintEvent *)
{
    const QString message = this->message();
    if (message.isEmpty())
        return;
    QFont font = this->font();
    font.setPointSize(18);
    font.setBold(true);
    const QFontMetrics metrics(font);
    // The text is measured against 80 percent of the view, so it wraps before it reaches the
    // edges: in a view 400 wide, lines break at 320.
    const QRect limit(0, 0, int(width() * 0.8), int(height() * 0.8));
    const QSize size = metrics.boundingRect(limit, Qt::AlignCenter | Qt::TextWordWrap, message).size();
    const QRectF target = TQDrawing_GeometryHelper::fittedRectInBounds(QRectF(rect()), QSizeF(size));
    QPainter painter(this);
    painter.setFont(font);
    painter.setPen(CommonColorsHelper::labelColor());
    painter.drawText(target, Qt::AlignCenter | Qt::TextWordWrap, message);
}
