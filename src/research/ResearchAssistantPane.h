/*
 * Lets the user work through a family tree's research questions in a pane made of three sub views:
 * the question itself, the list of questions and the tree around the person concerned. The pane
 * holds the state they share, namely the assistant, the open questions, the current question and
 * the objects to ask about, and the sub views reach it through pane(). A choice made in a sub view
 * goes in through pane calls such as setCurrentQuestion(), and the pane's signals report changes
 * without carrying values, so receivers read the new state back from its getters. The pane also
 * places the sub views, using two splitters.
 */
#pragma once

#include "controls/ButtonBarButton.h"
#include "core/research/ResearchAssistant.h"
#include "corewidgets/InteractiveTreeView.h"
#include "corewidgets/InteractiveTreeViewDelegate.h"
#include "panes/BaseFunctionPaneContainerSubViewController.h"
#include "panes/BaseOptionsFunctionPaneController.h"
#include "research/ResearchAssistantNoMoreQuestionsView.h"
#include "research/ResearchAssistantQuestionView.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QTableView>

#include <memory>

// A forward declaration is enough because the header holds the picker only through a weak_ptr.
class PersonSelectionWidget;
class QTimer;
// The classes below name the pane before it is defined, so none of their inline functions may call
// into it; such code belongs where the full definition is visible.
class ResearchAssistantPane;

// The question column's background: a plain view under the question view.
class ResearchAssistantPane_Question_BackgroundView : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
};

// The current question at the top left: its question view, or the no-more-questions view.
class ResearchAssistantPane_Question : public BaseFunctionPaneContainerSubViewController
{
    Q_OBJECT
public:
    explicit ResearchAssistantPane_Question(FunctionPaneContainerView *containerView);
    ~ResearchAssistantPane_Question() override;

    ResearchAssistantPane *pane() const;
    // Null before the view is created and again once Qt has destroyed it, since the QPointer
    // behind it clears itself; the two getters below behave the same way.
    ResearchAssistantQuestionView *questionView() const { return m_questionView; }
    ResearchAssistantNoMoreQuestionsView *noMoreQuestionsView() const { return m_noMoreQuestionsView; }
    QWidget *backgroundView() const { return m_backgroundView; }

    void updateQuestionView();
    void makeSuitableControlFirstResponder();
    void nextQuestion();
    // The height depends on the width, so the column's width has to be settled before the
    // question's height can be asked for.
    int requiredHeightForWidth(int width) const;

    bool manuallyCreateContentView() override;
    QString subViewDisplayName() const override;
    bool showHeaderTab() const override { return false; }
    int backgroundMode() const override { return 12; }
    void subViewDidAddToContainerView() override;
    void subViewWillBeRemoved() override;
    void teardown() override;

protected:
    // Qt calls this only for objects on which this controller was installed as event filter;
    // returning true keeps the event from reaching the watched object.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QRect questionFrame() const;

    QPointer<ResearchAssistantPane_Question_BackgroundView> m_backgroundView;
    QPointer<ResearchAssistantQuestionView> m_questionView;
    QPointer<ResearchAssistantNoMoreQuestionsView> m_noMoreQuestionsView;
    // Keeps the handle needed to disconnect later; destroying or overwriting a
    // QMetaObject::Connection does not end the connection itself.
    QMetaObject::Connection m_observation;
    bool m_questionTornDown = false;
};

// The rows of the question list: the answered questions (grey), then the open ones.
class ResearchAssistantPane_QuestionListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit ResearchAssistantPane_QuestionListModel(ResearchAssistantPane *pane, QObject *parent = nullptr);
    void reload();
    ResearchAssistantQuestionPtr questionForRow(int row) const;
    int rowForQuestion(const ResearchAssistantBaseQuestion *question) const;
    bool isAnsweredRow(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    // Unlike the base class declaration, role has no default here, so a call through this type
    // must pass one, while a call through QAbstractItemModel may still omit it.
    QVariant data(const QModelIndex &index, int role) const override;

private:
    // Does not keep the pane alive and turns null when the pane is destroyed, so it needs a test
    // before use.
    QPointer<ResearchAssistantPane> m_pane;
    // The model has its own two lists, so a change to the pane's questions does not alter the rows
    // by itself. With three answered and two open questions, rows 0 to 2 are answered and row 3 is
    // the first entry of m_open.
    QList<ResearchAssistantQuestionPtr> m_answered;
    QList<ResearchAssistantQuestionPtr> m_open;
};

// The list of questions on the right; choosing a row shows its question, the context menu
// ignores the object or the question.
class ResearchAssistantPane_QuestionList : public BaseFunctionPaneContainerSubViewController
{
    Q_OBJECT
public:
    explicit ResearchAssistantPane_QuestionList(FunctionPaneContainerView *containerView);
    ~ResearchAssistantPane_QuestionList() override;

    ResearchAssistantPane *pane() const;
    QTableView *tableView() const { return m_tableView; }
    ResearchAssistantPane_QuestionListModel *model() const { return m_model; }
    ResearchAssistantQuestionPtr questionForRow(int row) const;
    int rowForQuestion(const ResearchAssistantBaseQuestion *question) const;
    QList<ResearchAssistantQuestionPtr> selectedObjectsForContextualMenu() const;
    QMenu *menuForSelectedObjects(const QList<ResearchAssistantQuestionPtr> &questions);
    void ignoreObjectForAllQuestion(const ResearchAssistantQuestionPtr &question);
    void ignoreThisQuestion(const ResearchAssistantQuestionPtr &question);
    void reloadData();
    void selectCurrentQuestion();

    bool manuallyCreateContentView() override;
    QString subViewDisplayName() const override;
    int backgroundMode() const override { return 0; }
    int headerTabHeight() const override;
    void subViewDidAddToContainerView() override;
    void subViewWillBeRemoved() override;
    void teardown() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void tableViewSelectionDidChange();

    QPointer<QTableView> m_tableView;
    // A plain pointer, unlike m_tableView: it does not become null by itself when the model is
    // destroyed.
    ResearchAssistantPane_QuestionListModel *m_model = nullptr;
    // Disconnect each entry before clearing the list, because dropping the handles leaves the
    // connections active.
    QList<QMetaObject::Connection> m_observations;
    // Qt reports a selection set in code just as it reports a click, so the signal alone cannot
    // tell selectCurrentQuestion() from a choice by the user.
    bool m_selecting = false;
    bool m_listTornDown = false;
};

// The placeholder picture of the tree context when the question is about neither a person
// nor a family.
class ResearchAssistantPane_ContextPlaceholder : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The tree around the question's person (or the family's representative) under the question;
// a click on a person there asks about that person.
class ResearchAssistantPane_Context : public BaseFunctionPaneContainerSubViewController,
                                      public InteractiveTreeViewDelegate
{
    Q_OBJECT
public:
    explicit ResearchAssistantPane_Context(FunctionPaneContainerView *containerView);
    ~ResearchAssistantPane_Context() override;

    ResearchAssistantPane *pane() const;
    InteractiveTreeView *interactiveTreeView() const { return m_interactiveTreeView; }
    ResearchAssistantPane_ContextPlaceholder *placeholderView() const { return m_placeholderView; }
    void updateContextView();

    // This and the next callback come from the second base class. Keep the QObject-derived
    // controller first in the base list, as moc requires.
    void interactiveTreeViewDidClickOnInfo(InteractiveTreeView *view, InteractiveTreeViewBaseInfo *info,
                                           int clickCount, const QPointF &pointInView) override;
    void interactiveTreeViewDidRebuild(InteractiveTreeView *view, bool rootObjectHasChanged) override;

    bool manuallyCreateContentView() override;
    QString subViewDisplayName() const override;
    bool showHeaderTab() const override { return false; }
    int backgroundMode() const override { return 10; }
    void subViewDidAddToContainerView() override;
    void subViewWillBeRemoved() override;
    void teardown() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutViews();

    QPointer<InteractiveTreeView> m_interactiveTreeView;
    QPointer<ResearchAssistantPane_ContextPlaceholder> m_placeholderView;
    QMetaObject::Connection m_observation;
    bool m_contextTornDown = false;
};

// Asks about the gaps of the tree one question at a time (Edit category, read-write trees):
// the question with its controls at the top left, the tree around its person below, the list
// of questions on the right. A bottom-bar button asks about one chosen person; the options
// switch question kinds on and off and ask put-off or refused questions again.
class ResearchAssistantPane : public BaseOptionsFunctionPaneController
{
    Q_OBJECT
public:
    static inline const QString ClassName = QStringLiteral("ResearchAssistantPane");
    static inline const QString DisabledQuestionClassNamesKey = QStringLiteral("disabledQuestionClassNames");
    // The splitter methods below serve both splitters, so these two identifiers must stay
    // distinct.
    static inline const QString QuestionListSplitterIdentifier = QStringLiteral("questionListSplitter");
    static inline const QString ContextSplitterIdentifier = QStringLiteral("contextSplitter");
    static constexpr int QuestionListDefaultWidth = 300;
    // The range is lopsided, 200 one way and 100 the other, and contains 0, so an unmoved splitter
    // is within it. Against the default list width of 300, even a shift of 200 leaves 100.
    static constexpr int MinimumSplitterOffset = -200;
    static constexpr int MaximumSplitterOffset = 100;
    static constexpr int MinimumContextHeight = 200;

    explicit ResearchAssistantPane(const FunctionPaneDescriptionPtr &description);
    ~ResearchAssistantPane() override;

    // Static and fed by the description, so the name and icon can be had without creating a pane.
    static QString displayNameWithDescription(const FunctionPaneDescription &description);
    static QImage displayIconWithDescription(const FunctionPaneDescription &description);
    // Being static, this is not dispatched virtually: it is reached only through this class, and
    // can be asked before a pane exists.
    static bool displayLoadingScreenPriorToOpen() { return true; }
    int pathPaneBackgroundMode() const override { return 0; }
    bool topBarBackgroundIsVisible() const override { return false; }

    // The pane keeps ownership; callers must not delete the assistant or hold the pointer beyond
    // the pane's life.
    ResearchAssistant *researchAssistant() const { return m_researchAssistant.get(); }
    // Returns a reference to the pane's own list, so copy it before looping over code that may
    // change the questions.
    const QList<ResearchAssistantQuestionPtr> &currentQuestions() const { return m_currentQuestions; }
    QList<ResearchAssistantQuestionPtr> previouslyAnsweredQuestions() const;
    ResearchAssistantQuestionPtr currentQuestion() const { return m_currentQuestion; }
    void setCurrentQuestion(const ResearchAssistantQuestionPtr &question);
    ObjectList objectsToAskQuestions() const { return m_objectsToAskQuestions; }
    void setObjectsToAskQuestions(const ObjectList &objects);

    void nextQuestion();
    void selectPerson(QWidget *sender);
    // Second half of selectPerson(): the choice arrives here as a separate call, not as a return
    // value.
    void selectPersonDidEnd(Person *person);
    void resetAllQuestions();
    void resetAllLaterQuestions();
    void setEnabledQuestionClassesInResearchAssistant();

    ResearchAssistantPane_Question *questionSubView() const;
    ResearchAssistantPane_QuestionList *questionListSubView() const;
    ResearchAssistantPane_Context *contextSubView() const;
    ButtonBarButton *selectPersonButton() const { return m_selectPersonButton; }
    // Empty once the picker is gone. The returned shared_ptr keeps the picker alive while held, so
    // do not store it.
    std::shared_ptr<PersonSelectionWidget> personPicker() const { return m_personPicker.lock(); }

    // Options.
    QString optionsNibName() const override { return QStringLiteral("ResearchAssistantOptionsPresenter"); }
    OptionsPresenter *createOptionsPresenter(BaseOptionsController *controller, const QString &nibName) override;
    void optionsDidChangeForOptionsController(BaseOptionsController *controller) override;
    QStringList disabledQuestionClassNames();

    // Columns.
    QStringList subViewControllerClassNames() const override;
    QRect rectOfSubViewController(BaseFunctionPaneContainerSubViewController *column, const QRect &bounds,
                                  FunctionPaneContainerView *view) override;
    QList<FunctionPaneContainerViewSplitterView *> subViewControllerSplittersForBounds(const QRect &bounds) override;
    // Gives its result in three parts: the position is returned, and the limits for dragging go
    // out through minimumRay and maximumRay.
    int positionOfSplitter(FunctionPaneContainerViewSplitterView *splitter, int &minimumRay, int &maximumRay,
                           const QRect &bounds, FunctionPaneContainerView *view) override;
    // The delta is a movement, not a new position, so it has to be combined with the splitter's
    // earlier offset.
    void splitterHasBeenDraggedByDelta(FunctionPaneContainerViewSplitterView *splitter, int delta,
                                       const QRect &bounds) override;
    // The answer ignores the argument, so it is the same for each column.
    bool visibilityOfSubViewControllerCanBeToggled(const QString &) const override { return false; }

    void populateBottomButtonBar(ButtonBar *bar) override;
    void didEndOrderInPaneAnimation() override;
    void pathPaneContainerControllerDidFinishAddingPane() override;
    void teardown() override;

Q_SIGNALS:
    // Directly connected slots run inside the emit and read the getters, so the matching state
    // must be updated before any of these signals is sent.
    void currentQuestionChanged();
    void currentQuestionsChanged();
    void previouslyAnsweredQuestionsChanged();

protected:
    bool manuallyCreateContentView() override;

private:
    int questionListSplitterPosition(const QRect &bounds, FunctionPaneContainerView *view) const;
    int contextSplitterPosition(const QRect &bounds, FunctionPaneContainerView *view) const;

    std::unique_ptr<ResearchAssistant> m_researchAssistant;
    QList<ResearchAssistantQuestionPtr> m_currentQuestions;
    // Stored apart from m_currentQuestions, so replacing that list does not change the current
    // question; code that swaps the list has to deal with both.
    ResearchAssistantQuestionPtr m_currentQuestion;
    ObjectList m_objectsToAskQuestions;
    QPointer<ButtonBarButton> m_selectPersonButton;
    // Does not own the picker: something else must hold a shared_ptr to it for as long as it is in
    // use.
    std::weak_ptr<PersonSelectionWidget> m_personPicker;
    // Null until a timer is created, so test it before stopping or starting it.
    QTimer *m_refetchTimer = nullptr;
    QMetaObject::Connection m_undoConnection;
    bool m_paneTornDown = false;
};
