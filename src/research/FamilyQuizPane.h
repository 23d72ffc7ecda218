#pragma once

#include "core/research/QuizGenerator.h"
#include "panes/BaseFunctionPaneController.h"

#include <QGraphicsObject>
#include <QGraphicsView>
#include <QPointer>
#include <QRandomGenerator>

#include <memory>
#include <vector>

class ErrorBadgeLayer;
class FamilyQuizPane;
class FamilyQuizPaneView;
class QLabel;
class QPushButton;
class QTimer;
class QVariantAnimation;

// One answer of a card: a square mark (empty, right or wrong) and the answer text.
class FamilyQuizPaneAnswerButton : public QGraphicsObject
{
    Q_OBJECT
public:
    enum Mark { EmptyMark, CorrectMark, WrongMark };
    FamilyQuizPaneAnswerButton(const QString &title, QGraphicsItem *parent);
    QString title() const { return m_title; }
    Mark mark() const { return m_mark; }
    void setMark(Mark mark);
    void setSize(const QSizeF &size);
    qreal requiredWidth() const;
    bool isActive() const { return m_active; }
    void setActive(bool active) { m_active = active; }
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override;

Q_SIGNALS:
    void clicked(FamilyQuizPaneAnswerButton *button);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent *) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *) override;

private:
    QString m_title;
    QSizeF m_size = QSizeF(300, 60);
    Mark m_mark = EmptyMark;
    bool m_active = true;
    bool m_hovered = false;
};

// A card of the quiz: the question, its answers and the rope it hangs on. A click on an answer
// marks it right or wrong, shows the right one and makes the other answers dead.
class FamilyQuizPaneQuestionLayer : public QGraphicsObject
{
    Q_OBJECT
public:
    FamilyQuizPaneQuestionLayer(std::shared_ptr<QuizQuestion> question, const QSizeF &size);
    const QuizQuestion &quizQuestionObject() const { return *m_question; }
    const std::vector<FamilyQuizPaneAnswerButton *> &buttons() const { return m_buttons; }
    bool isAnswered() const { return m_answered; }
    static QString reformatAnswerString(const QString &answer);
    QRectF boundingRect() const override;
    QRectF cardRect() const { return QRectF(QPointF(0, 0), m_size); }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override;

Q_SIGNALS:
    void didSelectCorrectAnswer(QPointF scenePoint);
    void didSelectWrongAnswer(QPointF scenePoint);

private:
    void answerClicked(FamilyQuizPaneAnswerButton *button);
    void layoutSublayers();

    std::shared_ptr<QuizQuestion> m_question;
    QSizeF m_size;
    std::vector<FamilyQuizPaneAnswerButton *> m_buttons;
    qreal m_questionFontSize = 32;
    QRectF m_questionRect;
    bool m_answered = false;
};

// The burst of 250 stars that fade in and out and grow across the width of the quiz at the
// height of the click.
class FamilyQuizClickEffectLayer : public QGraphicsObject
{
    Q_OBJECT
public:
    static constexpr int StarCount = 250;
    static constexpr int DurationMSecs = 1000 + StarCount * 2;
    FamilyQuizClickEffectLayer(const QRectF &area, const QPointF &clickPoint, const QColor &color,
                               QRandomGenerator *random);
    ~FamilyQuizClickEffectLayer() override;
    void start();
    QRectF boundingRect() const override { return m_area; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override;
    int animatingLayersCount() const;
    QRectF starsBounds() const;

private:
    struct Star
    {
        QPointF position;
        qreal angle = 0;
    };
    QRectF m_area;
    QColor m_color;
    QImage m_starImage;
    std::vector<Star> m_stars;
    qreal m_elapsed = 0;
    QVariantAnimation *m_animation = nullptr;
};

// The quiz area: cards swing in on a rope, answered cards fly out three seconds later, the
// score line at the bottom and the Restart button at the bottom right.
class FamilyQuizPaneView : public QGraphicsView
{
    Q_OBJECT
public:
    static constexpr double NextQuestionDelaySeconds = 3.0;
    static constexpr int SwingInMSecs = 3200;
    static constexpr int FlyOutMSecs = 1500;

    FamilyQuizPaneView(FamilyQuizPane *pane, QWidget *parent = nullptr);
    ~FamilyQuizPaneView() override;
    void teardown();

    void start();
    void showNextQuestion() { showNextQuestionWithDelay(NextQuestionDelaySeconds); }
    void showNextQuestionWithDelay(double delay);
    void animateNextQuestionView();
    void orderOutQuestionLayer(FamilyQuizPaneQuestionLayer *layer);
    void updateAnswersLabel();
    void restart();
    void didSelectCorrectAnswer(QPointF scenePoint);
    void didSelectWrongAnswer(QPointF scenePoint);

    static QString answersString(int correctAnswers, int totalAnswers);
    // The swing-in position (in the view, y downwards) and rotation (radians) at a time.
    static QPointF swingInPosition(qreal seconds, const QSizeF &viewSize);
    static qreal swingInRotation(qreal seconds);

    FamilyQuizPaneQuestionLayer *currentQuestionLayer() const { return m_current; }
    int movingOutCount() const { return int(m_movingOut.size()); }
    int totalAnswers() const { return m_totalAnswers; }
    int correctAnswers() const { return m_correctAnswers; }
    bool newQuestionIsComing() const { return m_newQuestionIsComing; }
    QLabel *correctAnswersTextLayer() const { return m_scoreLabel; }
    QPushButton *restartButton() const { return m_restartButton; }
    ErrorBadgeLayer *errorBadge() const { return m_errorBadge; }
    QList<FamilyQuizClickEffectLayer *> effectLayers() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void storeScore();
    void layoutControls();
    void showBurst(const QPointF &scenePoint, const QColor &color);
    void removeErrorBadge();

    QPointer<FamilyQuizPane> m_pane;
    QGraphicsScene *m_scene = nullptr;
    FamilyQuizPaneQuestionLayer *m_current = nullptr;
    std::vector<FamilyQuizPaneQuestionLayer *> m_movingOut;
    QLabel *m_scoreLabel = nullptr;
    QPushButton *m_restartButton = nullptr;
    QPointer<ErrorBadgeLayer> m_errorBadge;
    QTimer *m_orderOutTimer = nullptr;
    QTimer *m_nextTimer = nullptr;
    int m_totalAnswers = 0;
    int m_correctAnswers = 0;
    bool m_newQuestionIsComing = false;
    bool m_tornDown = false;
    QRandomGenerator m_random;
};

// The family quiz (View category): multiple-choice cards about the persons of the tree, the
// score kept across visits of the pane.
class FamilyQuizPane : public BaseFunctionPaneController
{
    Q_OBJECT
public:
    static inline const QString TotalAnswersKey = QStringLiteral("totalAnswers");
    static inline const QString CorrectAnswersKey = QStringLiteral("correctAnswers");

    explicit FamilyQuizPane(const FunctionPaneDescriptionPtr &description);
    ~FamilyQuizPane() override;

    static QString displayNameWithDescription(const FunctionPaneDescription &description);
    static QImage displayIconWithDescription(const FunctionPaneDescription &description);
    int pathPaneBackgroundMode() const override { return 500; }

    void restartQuizGenerator();
    QuizGenerator *quizGenerator() const { return m_quizGenerator.get(); }
    FamilyQuizPaneView *quizView() const { return m_view; }
    // Tests give the quiz a fixed seed.
    static void setSeedForTesting(quint32 seed);

    void pathPaneContainerControllerDidFinishAddingPane() override;
    void teardown() override;

protected:
    bool manuallyCreateContentView() override;

private:
    std::unique_ptr<QuizGenerator> m_quizGenerator;
    QPointer<FamilyQuizPaneView> m_view;
    bool m_quizTornDown = false;
};
