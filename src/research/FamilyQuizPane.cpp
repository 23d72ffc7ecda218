/*
 * Runs a quiz on cards that swing into a graphics scene and fly out once answered. The pane owns
 * the question generator and creates the view; the view asks for a question, builds a card and
 * waits for its verdict on the click. Each verdict updates the score, writes it to the pane's
 * description, starts a star burst and requests the next question. A flag and two timers keep one
 * question on its way at a time. Teardown stops the timers and drops the card pointers before the
 * scene deletes its items.
 */
#include "research/FamilyQuizPane.h"

#include "controls/ErrorBadgeLayer.h"
#include "panes/FunctionPaneRegistration.h"
#include "platform/CommonColorsHelper.h"
#include "platform/ImageCatalog.h"
#include "platform/L10n.h"
#include "stats/TovaneStats.h"

#include <QDateTime>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTimer>
#include <QVariantAnimation>

#include <cmath>

namespace {

// Empty until setSeedForTesting fills it. The static lives inside the function, so it is
// constructed on first use, whatever the order of static initialisation.
std::optional<quint32> &testSeed()
{
    static std::optional<quint32> seed;
    return seed;
}

// Starts and ends with zero speed: 0.25 gives 0.0625 * 2.5 = 0.156, 0.5 gives 0.5. Clamping keeps
// input outside 0 to 1 at the end values.
qreal easeInOut(qreal u)
{
    u = std::clamp(u, 0.0, 1.0);
    return u * u * (3 - 2 * u);
}

// A cubic Bézier curve: u = 0 gives p0, u = 1 gives p1, and c1 and c2 only pull the path towards
// themselves.
QPointF cubic(const QPointF &p0, const QPointF &c1, const QPointF &c2, const QPointF &p1, qreal u)
{
    const qreal v = 1 - u;
    return v * v * v * p0 + 3 * v * v * u * c1 + 3 * v * u * u * c2 + u * u * u * p1;
}

// Angles of the quiz are counter-clockwise in radians with y upwards; the scene turns
// clockwise in degrees with y downwards.
qreal sceneDegrees(qreal radians)
{
    return -radians * 180.0 / M_PI;
}

QImage starImage(const QColor &color)
{
    QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath star;
    // Ten corners in steps of 36 degrees, starting at the top, alternate between radius 10 and
    // radius 4, which makes five points.
    for (int i = 0; i < 10; ++i) {
        const qreal r = i % 2 ? 4.0 : 10.0;
        const qreal a = -M_PI / 2 + i * M_PI / 5;
        const QPointF pt(10 + r * std::cos(a), 10 + r * std::sin(a));
        i ? star.lineTo(pt) : star.moveTo(pt);
    }
    star.closeSubpath();
    p.fillPath(star, color);
    return image;
}

QString text(const char *key)
{
    return L10n::app(QString::fromLatin1(key));
}

} // namespace

// --- answer button -----------------------------------------------------------------------

FamilyQuizPaneAnswerButton::FamilyQuizPaneAnswerButton(const QString &title, QGraphicsItem *parent)
    : QGraphicsObject(parent)
    , m_title(title)
{
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    setCursor(Qt::PointingHandCursor);
}

void FamilyQuizPaneAnswerButton::setMark(Mark mark)
{
    m_mark = mark;
    update();
}

void FamilyQuizPaneAnswerButton::setSize(const QSizeF &size)
{
    // The scene must hear of the change while boundingRect still returns the old size, or its
    // index and repainting go wrong.
    prepareGeometryChange();
    m_size = size;
}

// Must use the same 24 pixel font as paint. The text starts at 48, behind the box, and 20 is left
// after it: a title 100 wide needs 168.
qreal FamilyQuizPaneAnswerButton::requiredWidth() const
{
    QFont font;
    font.setPixelSize(24);
    return 48 + QFontMetricsF(font).horizontalAdvance(m_title) + 20;
}

QRectF FamilyQuizPaneAnswerButton::boundingRect() const
{
    return QRectF(QPointF(0, 0), m_size);
}

void FamilyQuizPaneAnswerButton::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF box(12, (m_size.height() - 24) / 2, 24, 24);
    // Once the card has been answered its buttons are inactive, and hovering no longer tints them.
    if (m_hovered && m_active)
        painter->fillRect(boundingRect().adjusted(0, 4, 0, -4), QColor(0, 0, 0, 14));
    QColor fill = Qt::white;
    if (m_mark == CorrectMark)
        fill = QColor(60, 170, 80);
    else if (m_mark == WrongMark)
        fill = QColor(210, 60, 60);
    painter->setPen(QPen(QColor(0, 0, 0, 90), 1.5));
    painter->setBrush(fill);
    painter->drawRoundedRect(box, 5, 5);
    painter->setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (m_mark == CorrectMark) {
        painter->drawPolyline(QPolygonF{box.topLeft() + QPointF(6, 12), box.topLeft() + QPointF(10.5, 17),
                                        box.topLeft() + QPointF(18.5, 7)});
    } else if (m_mark == WrongMark) {
        painter->drawLine(box.topLeft() + QPointF(7, 7), box.bottomRight() - QPointF(7, 7));
        painter->drawLine(box.topRight() + QPointF(-7, 7), box.bottomLeft() + QPointF(7, -7));
    }
    QFont font;
    font.setPixelSize(24);
    painter->setFont(font);
    painter->setPen(Qt::black);
    // The text area begins at 48, and eliding at width - 52 leaves 4 pixels free on the right.
    painter->drawText(boundingRect().adjusted(48, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                      QFontMetricsF(font).elidedText(m_title, Qt::ElideRight, m_size.width() - 52));
}

// Accepting the press makes this item the mouse grabber; otherwise the release would never arrive
// here.
void FamilyQuizPaneAnswerButton::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    event->accept();
}

// The click counts on release, so dragging off the button before letting go cancels it.
void FamilyQuizPaneAnswerButton::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (boundingRect().contains(event->pos()) && m_active)
        Q_EMIT clicked(this);
}

void FamilyQuizPaneAnswerButton::hoverEnterEvent(QGraphicsSceneHoverEvent *)
{
    m_hovered = true;
    update();
}

void FamilyQuizPaneAnswerButton::hoverLeaveEvent(QGraphicsSceneHoverEvent *)
{
    m_hovered = false;
    update();
}

// --- card ----------------------------------------------------------------------------------

FamilyQuizPaneQuestionLayer::FamilyQuizPaneQuestionLayer(std::shared_ptr<QuizQuestion> question,
                                                         const QSizeF &size)
    : m_question(std::move(question))
    , m_size(size)
{
    // Buttons are created in the order of the answers, so a button's position in m_buttons is also
    // its answer index. answerClicked relies on this.
    for (int i = 0; i < m_question->localizedAnswers.size(); ++i) {
        auto *button = new FamilyQuizPaneAnswerButton(reformatAnswerString(m_question->localizedAnswers.at(i)), this);
        connect(button, &FamilyQuizPaneAnswerButton::clicked, this,
                [this](FamilyQuizPaneAnswerButton *b) { answerClicked(b); });
        m_buttons.push_back(button);
    }
    auto *shadow = new QGraphicsDropShadowEffect;
    shadow->setBlurRadius(20);
    shadow->setColor(QColor(0, 0, 0, 32));
    shadow->setOffset(3, 3);
    setGraphicsEffect(shadow);
    // Rotation turns the card about its centre; without this it would pivot on the item's origin.
    setTransformOriginPoint(cardRect().center());
    layoutSublayers();
}

// Sets a space after each full stop: "J.R." becomes "J. R. " and the trim removes the space at the
// end.
QString FamilyQuizPaneQuestionLayer::reformatAnswerString(const QString &answer)
{
    QString out = answer;
    out.replace(QLatin1Char('.'), QStringLiteral(". "));
    return out.trimmed();
}

// The pin is centred at y = -150 with a radius of 8, so the 180 added on top covers it with room
// to spare. Painting outside this rectangle would leave traces when the card moves.
QRectF FamilyQuizPaneQuestionLayer::boundingRect() const
{
    // The rope rises above the card.
    return cardRect().adjusted(0, -180, 0, 0);
}

// All buttons share the width of the widest one, capped to the card. With c.bottom() at 424 and
// four answers, buttonsTop is 424 - 20 - 240 = 164. The question's rectangle starts 20 below the
// inner top and ends 12 above the first button.
void FamilyQuizPaneQuestionLayer::layoutSublayers()
{
    const QRectF c = cardRect().adjusted(16, 16, -16, -16);
    qreal width = 0;
    for (FamilyQuizPaneAnswerButton *b : m_buttons)
        width = std::max(width, b->requiredWidth() + 10);
    width = std::min(width, c.width() - 20);
    const qreal g = std::floor(width / 2);
    const int count = int(m_buttons.size());
    // The answers stand at the bottom of the card, the question above them.
    const qreal buttonsTop = c.bottom() - 20 - 60 * count;
    for (int i = 0; i < count; ++i) {
        m_buttons[size_t(i)]->setPos(c.x() + c.width() / 2 - g, buttonsTop + 60 * i);
        m_buttons[size_t(i)]->setSize(QSizeF(2 * g, 60));
    }
    m_questionRect = QRectF(c.x() + 20, c.y() + 20, c.width() - 40, buttonsTop - c.y() - 32);
    // A long question gets smaller type until it fits.
    m_questionFontSize = 32;
    // Sizes from 32 down to 16 are measured in steps of 2. If none fits, the loop ends at 14,
    // which is used without measuring.
    while (m_questionFontSize > 14) {
        QFont font;
        font.setPixelSize(int(m_questionFontSize));
        font.setBold(true);
        const QRectF needed = QFontMetricsF(font).boundingRect(m_questionRect, Qt::TextWordWrap | Qt::AlignCenter,
                                                                m_question->localizedQuestionString);
        if (needed.height() <= m_questionRect.height() && needed.width() <= m_questionRect.width())
            break;
        m_questionFontSize -= 2;
    }
}

void FamilyQuizPaneQuestionLayer::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF r = cardRect().adjusted(24, 24, -24, -24);
    // The rope from the pin down to the card's upper corners.
    const QPointF pin(m_size.width() / 2, -150);
    painter->setPen(QPen(QColor(120, 90, 60), 2.5, Qt::SolidLine, Qt::RoundCap));
    painter->drawLine(pin, QPointF(r.left() + r.width() * 0.2, r.top() + 6));
    painter->drawLine(pin, QPointF(r.right() - r.width() * 0.2, r.top() + 6));
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(200, 50, 50));
    painter->drawEllipse(pin, 8, 8);
    painter->setBrush(QColor(255, 255, 255, 120));
    painter->drawEllipse(pin + QPointF(-2.5, -2.5), 2.5, 2.5);

    // The card is painted over the rope, hiding its last few pixels; the knots come afterwards so
    // that they sit on top of the card at the rope's ends.
    QPainterPath card;
    card.addRoundedRect(r, 16, 16);
    painter->fillPath(card, Qt::white);
    QLinearGradient gradient(r.topLeft(), r.bottomLeft());
    gradient.setColorAt(0, QColor(0, 0, 0, 0));
    gradient.setColorAt(1, QColor(0, 0, 0, 13));
    painter->fillPath(card, gradient);
    // The rope's knots on the card.
    painter->setBrush(QColor(120, 90, 60));
    painter->drawEllipse(QPointF(r.left() + r.width() * 0.2, r.top() + 6), 3, 3);
    painter->drawEllipse(QPointF(r.right() - r.width() * 0.2, r.top() + 6), 3, 3);

    QFont font;
    font.setPixelSize(int(m_questionFontSize));
    font.setBold(true);
    painter->setFont(font);
    painter->setPen(Qt::black);
    painter->drawText(m_questionRect, Qt::TextWordWrap | Qt::AlignCenter, m_question->localizedQuestionString);
}

// Only the first click counts. The card marks the buttons itself, while scoring and moving on are
// left to the view through the two signals.
void FamilyQuizPaneQuestionLayer::answerClicked(FamilyQuizPaneAnswerButton *button)
{
    if (m_answered)
        return;
    m_answered = true;
    for (FamilyQuizPaneAnswerButton *b : m_buttons)
        b->setActive(false);
    const int index = int(std::find(m_buttons.begin(), m_buttons.end(), button) - m_buttons.begin());
    // The burst is placed in scene coordinates, so the button's centre is mapped out of the
    // moving, rotated card.
    const QPointF point = button->mapToScene(button->boundingRect().center());
    if (index == m_question->correctAnswerIndex) {
        button->setMark(FamilyQuizPaneAnswerButton::CorrectMark);
        Q_EMIT didSelectCorrectAnswer(point);
    } else {
        button->setMark(FamilyQuizPaneAnswerButton::WrongMark);
        // After a wrong answer the right one is marked as well, provided the index names an
        // existing button.
        if (m_question->correctAnswerIndex >= 0 && m_question->correctAnswerIndex < int(m_buttons.size()))
            m_buttons[size_t(m_question->correctAnswerIndex)]->setMark(FamilyQuizPaneAnswerButton::CorrectMark);
        Q_EMIT didSelectWrongAnswer(point);
    }
}

// --- star burst ----------------------------------------------------------------------------

FamilyQuizClickEffectLayer::FamilyQuizClickEffectLayer(const QRectF &area, const QPointF &clickPoint,
                                                       const QColor &color, QRandomGenerator *random)
    : m_area(area)
    , m_color(color)
    , m_starImage(starImage(color))
{
    // The burst covers the whole viewport above the cards, so it must let clicks pass to what lies
    // beneath.
    setAcceptedMouseButtons(Qt::NoButton);
    setZValue(100);
    m_stars.reserve(StarCount);
    // Stars are spread evenly from the left edge across the area. Their heights vary from 20 above
    // to 29 below the click, their start angles from 0 to just under 60 degrees.
    for (int i = 0; i < StarCount; ++i) {
        Star star;
        star.position = QPointF(area.x() + area.width() / StarCount * i,
                                clickPoint.y() - 20 + int(random->bounded(50)));
        star.angle = int(random->bounded(100)) / 100.0 * M_PI / 3;
        m_stars.push_back(star);
    }
}

FamilyQuizClickEffectLayer::~FamilyQuizClickEffectLayer() = default;

// The animation runs in milliseconds, while m_elapsed is kept in seconds for painting. As a child
// of the burst it ends with it, also when the scene is cleared early.
void FamilyQuizClickEffectLayer::start()
{
    m_animation = new QVariantAnimation(this);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(qreal(DurationMSecs));
    m_animation->setDuration(DurationMSecs);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_elapsed = v.toReal() / 1000.0;
        update();
    });
    // When the last star has faded, the burst goes.
    connect(m_animation, &QVariantAnimation::finished, this, &QObject::deleteLater);
    m_animation->start();
}

// Star i starts at i / 500 seconds and lasts one second, so star 50 ends at 1.1 seconds. Stars
// that have not started yet are counted too.
int FamilyQuizClickEffectLayer::animatingLayersCount() const
{
    int count = 0;
    for (int i = 0; i < StarCount; ++i)
        if (m_elapsed < i / 500.0 + 1.0)
            ++count;
    return count;
}

// Uses the stars' initial size of 10 by 10; the growth applied in paint is not included.
QRectF FamilyQuizClickEffectLayer::starsBounds() const
{
    QRectF bounds;
    for (const Star &s : m_stars)
        bounds |= QRectF(s.position - QPointF(5, 5), QSizeF(10, 10));
    return bounds;
}

void FamilyQuizClickEffectLayer::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    for (int i = 0; i < StarCount; ++i) {
        // Each star has its own clock. At t = 0.25 it is drawn at opacity 0.1 and twice its size,
        // with a quarter of its starting angle already unwound.
        const qreal t = m_elapsed - i / 500.0;
        if (t <= 0 || t >= 1.0)
            continue;
        // Fades in to 0.2 for half a second and out again; grows to five times its size.
        const qreal opacity = 0.2 * (t < 0.5 ? t / 0.5 : (1.0 - t) / 0.5);
        const Star &s = m_stars[size_t(i)];
        painter->save();
        painter->translate(s.position);
        painter->rotate(sceneDegrees(s.angle * (1 - t)));
        painter->scale(1 + 4 * t, 1 + 4 * t);
        painter->setOpacity(opacity);
        painter->drawImage(QRectF(-5, -5, 10, 10), m_starImage);
        painter->restore();
    }
}

// --- view ----------------------------------------------------------------------------------

FamilyQuizPaneView::FamilyQuizPaneView(FamilyQuizPane *pane, QWidget *parent)
    : QGraphicsView(parent)
    , m_pane(pane)
    , m_random(testSeed().value_or(quint32(QDateTime::currentMSecsSinceEpoch())))
{
    setObjectName(QStringLiteral("FamilyQuizPaneView"));
    m_scene = new QGraphicsScene(this);
    setScene(m_scene);
    setRenderHint(QPainter::Antialiasing);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Pins the scene to the top left corner, so that with the scene rectangle of layoutControls
    // scene and viewport coordinates agree.
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Only the view lets the pane's background through; its label and button keep their own look.
    setStyleSheet(QStringLiteral("QGraphicsView#FamilyQuizPaneView { background: transparent; }"));
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);

    m_scoreLabel = new QLabel(this);
    m_scoreLabel->setObjectName(QStringLiteral("correctAnswersTextLayer"));
    m_scoreLabel->setAlignment(Qt::AlignCenter);
    QFont font = m_scoreLabel->font();
    font.setPixelSize(14);
    m_scoreLabel->setFont(font);

    m_restartButton = new QPushButton(text("_FamilyQuizPane_RestartButton"), this);
    m_restartButton->setObjectName(QStringLiteral("restartButton"));
    m_restartButton->setEnabled(false);
    connect(m_restartButton, &QPushButton::clicked, this, [this] { restart(); });

    m_orderOutTimer = new QTimer(this);
    m_orderOutTimer->setSingleShot(true);
    // Taking the card out of m_current first means that it is sent off only once and that
    // m_current is free for its successor.
    connect(m_orderOutTimer, &QTimer::timeout, this, [this] {
        if (FamilyQuizPaneQuestionLayer *card = std::exchange(m_current, nullptr))
            orderOutQuestionLayer(card);
    });
    m_nextTimer = new QTimer(this);
    m_nextTimer->setSingleShot(true);
    connect(m_nextTimer, &QTimer::timeout, this, [this] { animateNextQuestionView(); });
    // A null event stands for the first colouring of the score label, which had to exist before
    // this.
    changeEvent(nullptr);
}

FamilyQuizPaneView::~FamilyQuizPaneView()
{
    teardown();
}

// Runs once, whether the pane or the destructor comes first. Fly-out animations belong to the view
// and may outlive their cards, but they find m_movingOut empty when they finish and do nothing.
void FamilyQuizPaneView::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    m_orderOutTimer->stop();
    m_nextTimer->stop();
    removeErrorBadge();
    m_current = nullptr;
    m_movingOut.clear();
    m_scene->clear();
}

// Resumes the score kept in the pane's description, so restarting is offered at once if answers
// were stored. The first card waits 100 milliseconds and is skipped if the view has been torn down
// meanwhile.
void FamilyQuizPaneView::start()
{
    if (m_pane) {
        const FunctionPaneDescriptionPtr d = m_pane->functionPaneDescription();
        m_totalAnswers = d->attribute(FamilyQuizPane::TotalAnswersKey).toInt();
        m_correctAnswers = d->attribute(FamilyQuizPane::CorrectAnswersKey).toInt();
    }
    m_restartButton->setEnabled(m_totalAnswers > 0);
    updateAnswersLabel();
    QPointer<FamilyQuizPaneView> self(this);
    QTimer::singleShot(100, this, [self] {
        if (self && !self->m_tornDown)
            self->showNextQuestion();
    });
}

// Two correct answers out of three give 66.67, shown as 67. With no answers the percentage is 0,
// which avoids dividing by zero.
QString FamilyQuizPaneView::answersString(int correctAnswers, int totalAnswers)
{
    const int percent =
        totalAnswers > 0 ? qRound(float(correctAnswers) / float(totalAnswers) * 100.0f) : 0;
    return text("_FamilyQuizPane_AnswersString").arg(correctAnswers).arg(totalAnswers).arg(percent);
}

void FamilyQuizPaneView::updateAnswersLabel()
{
    const QString line = answersString(m_correctAnswers, m_totalAnswers);
    if (m_scoreLabel->text() == line)
        return;
    m_scoreLabel->setText(line);
}

// The label is refreshed before the check of the flag, so a restart while a question is pending
// still shows the new score. The pending question then comes from the new generator, as it is
// fetched only when the timer fires.
void FamilyQuizPaneView::showNextQuestionWithDelay(double delay)
{
    if (m_tornDown)
        return;
    updateAnswersLabel();
    if (m_newQuestionIsComing)
        return;
    m_newQuestionIsComing = true;
    if (m_current) {
        // The delay is in seconds, so 1.5 starts both timers at 1500 milliseconds. The old card
        // has to leave m_current before animateNextQuestionView stores the new one there;
        // otherwise the new card would be sent away.
        m_orderOutTimer->start(int(delay * 1000));
        m_nextTimer->start(int(delay * 1000));
    } else {
        animateNextQuestionView();
    }
}

// Gives the card's centre over 3 seconds: a curve from beyond the upper left until 1.95 s, a swing
// back until 2.4 s, then rest. In an 800 by 600 viewport it goes from (-400, -600) to (420, 300),
// (385, 300) and finally (400, 300).
QPointF FamilyQuizPaneView::swingInPosition(qreal seconds, const QSizeF &size)
{
    const qreal w = size.width();
    const qreal h = size.height();
    const qreal t = std::clamp(seconds / 3.0, 0.0, 1.0);
    const QPointF p1(w / 2 + 20, h / 2);
    const QPointF p2(w / 2 - 15, h / 2);
    const QPointF p3(w / 2, h / 2);
    if (t < 0.65)
        return cubic(QPointF(-w / 2, -h), QPointF(-w, 0), QPointF(0, h / 2), p1, easeInOut(t / 0.65));
    if (t < 0.8)
        return p1 + (p2 - p1) * easeInOut((t - 0.65) / 0.15);
    return p2 + (p3 - p2) * easeInOut((t - 0.8) / 0.2);
}

// Five angles in radians make four stretches of 0.8 seconds each. At 0.4 seconds the card is
// halfway from 0.9 to -0.2, at 0.35. Capping i at 3 keeps values[i + 1] inside the array at the
// very end.
qreal FamilyQuizPaneView::swingInRotation(qreal seconds)
{
    static const qreal values[] = {0.9, -0.2, 0.1, -0.02, 0};
    const qreal t = std::clamp(seconds / 3.2, 0.0, 1.0) * 4;
    const int i = std::min(int(t), 3);
    return values[i] + (values[i + 1] - values[i]) * easeInOut(t - i);
}

void FamilyQuizPaneView::animateNextQuestionView()
{
    if (m_tornDown)
        return;
    std::shared_ptr<QuizQuestion> question =
        m_pane && m_pane->quizGenerator() ? m_pane->quizGenerator()->nextQuestion() : nullptr;
    // Without a question the badge says whether the data never sufficed or has run out, judged by
    // the answers given so far. The flag must be cleared here too, or a later restart would be
    // ignored.
    if (!question) {
        removeErrorBadge();
        m_errorBadge = ErrorBadgeLayer::showErrorBadgeWithString(
            m_totalAnswers == 0 ? text("_FamilyQuizPane_NotEnoughData") : text("_FamilyQuizPane_EnterMoreData"),
            viewport(), 0, 0, 0, 0);
        m_newQuestionIsComing = false;
        return;
    }
    removeErrorBadge();
    const QSizeF viewSize = viewport()->size();
    // The size is fixed when the card is made: an 800 by 600 viewport gives 600 by 440, and
    // smaller ones no less than 360 by 320.
    const QSizeF cardSize(std::max(360.0, viewSize.width() - 200), std::max(320.0, viewSize.height() - 160));
    auto *card = new FamilyQuizPaneQuestionLayer(question, cardSize);
    m_scene->addItem(card);
    m_current = card;
    connect(card, &FamilyQuizPaneQuestionLayer::didSelectCorrectAnswer, this,
            [this](QPointF p) { didSelectCorrectAnswer(p); });
    connect(card, &FamilyQuizPaneQuestionLayer::didSelectWrongAnswer, this,
            [this](QPointF p) { didSelectWrongAnswer(p); });
    // The viewport is read again at each step, so a resize during the swing still brings the card
    // to the new centre.
    auto place = [this, card, cardSize](qreal seconds) {
        const QSizeF size = viewport()->size();
        card->setPos(swingInPosition(seconds, size) - QPointF(cardSize.width() / 2, cardSize.height() / 2));
        card->setRotation(sceneDegrees(swingInRotation(seconds)));
    };
    // Puts the card outside the view before it is first painted, so it does not flash up at the
    // scene's origin.
    place(0);
    // The animation is a child of the card, so it cannot run on after the card it moves has been
    // deleted.
    auto *animation = new QVariantAnimation(card);
    animation->setStartValue(0.0);
    animation->setEndValue(qreal(SwingInMSecs) / 1000.0);
    animation->setDuration(SwingInMSecs);
    connect(animation, &QVariantAnimation::valueChanged, card, [place](const QVariant &v) { place(v.toReal()); });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    m_newQuestionIsComing = false;
}

// The path is laid out from the viewport's centre; adding the offset makes it begin exactly where
// the card stands, without a jump. Squaring the progress gives a slow start: halfway through the
// time, only a quarter of the curve parameter is used. The card turns one radian, about 57
// degrees, counter-clockwise on the way.
void FamilyQuizPaneView::orderOutQuestionLayer(FamilyQuizPaneQuestionLayer *card)
{
    if (!card)
        return;
    m_movingOut.push_back(card);
    const QPointF start = card->pos();
    const qreal baseRotation = card->rotation();
    const QSizeF size = viewport()->size();
    const qreal w = size.width();
    const qreal h = size.height();
    const QPointF offset = start - QPointF(w / 2, h / 2);
    auto *animation = new QVariantAnimation(this);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(FlyOutMSecs);
    connect(animation, &QVariantAnimation::valueChanged, card, [=](const QVariant &v) {
        const qreal u = v.toReal() * v.toReal(); // ease in
        card->setPos(cubic(QPointF(w / 2, h / 2), QPointF(w, h / 2), QPointF(1.5 * w, 0), QPointF(2 * w, -h), u)
                     + offset);
        card->setRotation(baseRotation + sceneDegrees(1.0 * u));
    });
    // All fly-outs last equally long, so they finish in the order they began and the front card is
    // the one that is done. removeItem passes ownership back to the caller, hence the deletion
    // here.
    connect(animation, &QVariantAnimation::finished, this, [this] {
        // The oldest card still flying goes.
        if (m_movingOut.empty())
            return;
        FamilyQuizPaneQuestionLayer *done = m_movingOut.front();
        m_movingOut.erase(m_movingOut.begin());
        m_scene->removeItem(done);
        done->deleteLater();
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void FamilyQuizPaneView::storeScore()
{
    if (!m_pane)
        return;
    FunctionPaneDescriptionPtr d = m_pane->functionPaneDescription();
    d->setAttribute(FamilyQuizPane::TotalAnswersKey, m_totalAnswers);
    d->setAttribute(FamilyQuizPane::CorrectAnswersKey, m_correctAnswers);
}

void FamilyQuizPaneView::showBurst(const QPointF &scenePoint, const QColor &color)
{
    // Drawing from the view's generator makes the stars repeatable when a test seed is set.
    auto *burst = new FamilyQuizClickEffectLayer(QRectF(QPointF(0, 0), viewport()->size()), scenePoint, color, &m_random);
    m_scene->addItem(burst);
    burst->start();
}

// The counters change before the next question is requested, because that request refreshes the
// score label.
void FamilyQuizPaneView::didSelectCorrectAnswer(QPointF scenePoint)
{
    ++m_totalAnswers;
    ++m_correctAnswers;
    storeScore();
    showBurst(scenePoint, QColor::fromRgbF(0.5, 1.0, 0.5));
    showNextQuestion();
    m_restartButton->setEnabled(true);
}

void FamilyQuizPaneView::didSelectWrongAnswer(QPointF scenePoint)
{
    ++m_totalAnswers;
    storeScore();
    showBurst(scenePoint, QColor::fromRgbF(1.0, 0.5, 0.5));
    showNextQuestion();
    m_restartButton->setEnabled(true);
}

void FamilyQuizPaneView::restart()
{
    // The stored score starts again too, so that coming back does not bring the old one.
    m_totalAnswers = 0;
    m_correctAnswers = 0;
    storeScore();
    // The generator is replaced before a question is requested, so an immediate request already
    // draws from the new one.
    if (m_pane)
        m_pane->restartQuizGenerator();
    removeErrorBadge();
    showNextQuestionWithDelay(0);
    m_restartButton->setEnabled(false);
}

QList<FamilyQuizClickEffectLayer *> FamilyQuizPaneView::effectLayers() const
{
    QList<FamilyQuizClickEffectLayer *> out;
    for (QGraphicsItem *item : m_scene->items())
        if (auto *effect = dynamic_cast<FamilyQuizClickEffectLayer *>(item))
            out << effect;
    return out;
}

void FamilyQuizPaneView::removeErrorBadge()
{
    if (m_errorBadge) {
        // Hidden right away, since deleteLater acts only when control returns to the event loop
        // and a new badge may appear before that.
        m_errorBadge->hide();
        m_errorBadge->deleteLater();
    }
    m_errorBadge = nullptr;
}

// The button is 32 wider than its hint and ends 16 from the right edge: with a width of 800 and a
// hint of 100 it spans 652 to 784. The label covers the full width, so the button is raised to
// stay clickable.
void FamilyQuizPaneView::layoutControls()
{
    m_scene->setSceneRect(QRectF(QPointF(0, 0), viewport()->size()));
    m_scoreLabel->setGeometry(0, height() - 32, width(), 32);
    const QSize button = m_restartButton->sizeHint();
    m_restartButton->setGeometry(width() - button.width() - 32 - 16, height() - 12 - button.height(),
                                 button.width() + 32, button.height());
    m_restartButton->raise();
}

void FamilyQuizPaneView::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    layoutControls();
}

void FamilyQuizPaneView::changeEvent(QEvent *event)
{
    if (event)
        QGraphicsView::changeEvent(event);
    // Style changes arrive while the constructor sets the view up, before the label exists.
    if (m_scoreLabel && (!event || event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)) {
        QPalette palette = m_scoreLabel->palette();
        palette.setColor(QPalette::WindowText, CommonColorsHelper::invertedPredominantBackgroundColor());
        m_scoreLabel->setPalette(palette);
    }
}

void FamilyQuizPaneView::hideEvent(QHideEvent *event)
{
    QGraphicsView::hideEvent(event);
}

// --- pane ----------------------------------------------------------------------------------

FamilyQuizPane::FamilyQuizPane(const FunctionPaneDescriptionPtr &description)
    : BaseFunctionPaneController(description)
{
    restartQuizGenerator();
}

FamilyQuizPane::~FamilyQuizPane()
{
    FamilyQuizPane::teardown();
}

// Reaches only generators created afterwards: the view reads the seed when constructed, the pane
// on each restart of its quiz.
void FamilyQuizPane::setSeedForTesting(quint32 seed)
{
    testSeed() = seed;
}

QString FamilyQuizPane::displayNameWithDescription(const FunctionPaneDescription &)
{
    return L10n::core(QStringLiteral("_FunctionTitle_FamilyQuizPaneName"), QStringLiteral("CoreFunctionPaneNames"));
}

QImage FamilyQuizPane::displayIconWithDescription(const FunctionPaneDescription &)
{
    return ImageCatalog::imageNamed(QStringLiteral("FamilyQuizMaskIcon"), QSize(16, 16));
}

// With a test seed set, each restart hands the same seed to the new generator.
void FamilyQuizPane::restartQuizGenerator()
{
    ManagedObjectContext *context = managedObjectContext();
    if (testSeed())
        m_quizGenerator = std::make_unique<QuizGenerator>(context, *testSeed());
    else
        m_quizGenerator = std::make_unique<QuizGenerator>(context);
}

bool FamilyQuizPane::manuallyCreateContentView()
{
    m_view = new FamilyQuizPaneView(this);
    setContentView(m_view);
    // Starting comes last, when the view is already the pane's content; start itself reads the
    // score through the pane.
    m_view->start();
    return true;
}

void FamilyQuizPane::pathPaneContainerControllerDidFinishAddingPane()
{
    BaseFunctionPaneController::pathPaneContainerControllerDidFinishAddingPane();
    if (TovaneStats *stats = TovaneStats::sharedStats())
        stats->incrementCounterForStatsKey(className());
}

// The view goes first, as its timers could otherwise still ask the pane for a question. Like the
// view's own teardown, this part runs once, while the base class is called each time.
void FamilyQuizPane::teardown()
{
    if (!m_quizTornDown) {
        m_quizTornDown = true;
        if (m_view)
            m_view->teardown();
        m_quizGenerator.reset();
    }
    BaseFunctionPaneController::teardown();
}

ALR_REGISTER_FUNCTION_PANE(FamilyQuizPane)
