/*
 * Runs a pane that asks research questions about a tree, with a column for the question, one for
 * the list and one for the tree context. nextQuestion() is the centre: it hands the chosen objects
 * to the ResearchAssistant, fetches the open questions, makes the first one current and signals
 * both changes. The columns listen to these signals while they are in the container. They steer
 * the pane by setting the current question, or by limiting the objects and calling nextQuestion().
 * Undo steps lead to the same fetch through a short timer.
 */
#include "research/ResearchAssistantPane.h"

#include "controls/ButtonBar.h"
#include "controls/ButtonBarButton.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/panes/BaseOptionsController.h"
#include "core/store/CoreDataPackageController.h"
#include "core/trees/InteractiveTreeViewBaseInfo.h"
#include "corewidgets/InteractiveTreeView.h"
#include "corewidgets/InteractiveTreeView3DViewer.h"
#include "corewidgets/InteractiveTreeViewFlatViewer.h"
#include "lists/pickers/PersonSelectionWidget.h"
#include "panes/BaseFloatingWidget.h"
#include "panes/FunctionPaneContainerView.h"
#include "panes/FunctionPaneContainerViewSplitterView.h"
#include "panes/FunctionPaneRegistration.h"
#include "panes/FunctionPaneSubViewContainerView.h"
#include "panes/PaneBarButtons.h"
#include "panes/PathPaneContainerController.h"
#include "platform/ImageCatalog.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_GeometryHelper.h"
#include "platform/TQDrawing_ImagesHelper.h"
#include "research/ResearchAssistantNoMoreQuestionsView.h"
#include "research/ResearchAssistantOptionsPresenter.h"
#include "research/ResearchAssistantQuestionView.h"
#include "stats/TovaneStats.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QEvent>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QTableView>
#include <QTimer>
#include <QUndoStack>

namespace {

QString text(const char *key)
{
    return L10n::app(QString::fromLatin1(key), QStringLiteral("ResearchAssistantPane"));
}

// These names are used to find the columns in the container and are compared with className() when
// the columns are laid out. A column whose class name differs from its constant gets an empty
// rectangle.
const QString QuestionSubViewName = QStringLiteral("ResearchAssistantPane_Question");
const QString QuestionListSubViewName = QStringLiteral("ResearchAssistantPane_QuestionList");
const QString ContextSubViewName = QStringLiteral("ResearchAssistantPane_Context");

// Objects are held while the user edits and undoes, so they can be deleted or lose their context
// in the meantime. This test comes before such an object is used. It reads the object, so the
// pointer itself must still be valid.
bool isAlive(const BaseObject *object)
{
    return object && !object->isDeleted() && object->managedObjectContext();
}

// A content widget that tells its owner when it is resized.
QWidget *makeContent(QObject *owner)
{
    // The widget has no parent yet; the caller passes it on with setContentView(). Its starting
    // size gives the children placed in it a usable rectangle before the first resize.
    auto *content = new QWidget;
    content->resize(300, 300);
    content->installEventFilter(owner);
    return content;
}

} // namespace

// --- question column -----------------------------------------------------------------------

ResearchAssistantPane_Question::ResearchAssistantPane_Question(FunctionPaneContainerView *containerView)
    : BaseFunctionPaneContainerSubViewController(containerView)
{
}

ResearchAssistantPane_Question::~ResearchAssistantPane_Question()
{
    // The column may have been torn down already. The flag in teardown() keeps its own part from
    // running a second time.
    teardown();
}

// Gives null when the column has no function pane or one of another class, so each use is checked.
ResearchAssistantPane *ResearchAssistantPane_Question::pane() const
{
    return qobject_cast<ResearchAssistantPane *>(functionPane());
}

bool ResearchAssistantPane_Question::manuallyCreateContentView()
{
    QWidget *content = makeContent(this);
    // The background is the parent of both the question view and the notice that takes its place,
    // so their frames are given in its coordinates.
    m_backgroundView = new ResearchAssistantPane_Question_BackgroundView(content);
    m_backgroundView->setGeometry(content->rect());
    setContentView(content);
    return true;
}

QString ResearchAssistantPane_Question::subViewDisplayName() const
{
    return text("ResearchAssistantPane_QuestionName");
}

// The area below the top margin. A background of 300 by 300 with a margin of 40 gives a frame that
// starts at y 40 and is 260 high.
QRect ResearchAssistantPane_Question::questionFrame() const
{
    const QRect bounds = m_backgroundView ? m_backgroundView->rect() : QRect();
    return bounds.adjusted(0, topLayoutMargin(), 0, 0);
}

bool ResearchAssistantPane_Question::eventFilter(QObject *watched, QEvent *event)
{
    // No layout manages these children, so they are resized by hand. The background comes first,
    // because questionFrame() is taken from its size. The event still goes on to the base class.
    if (watched == contentView() && event->type() == QEvent::Resize && m_backgroundView) {
        m_backgroundView->setGeometry(contentView()->rect());
        const QRect frame = questionFrame();
        if (m_questionView)
            m_questionView->setGeometry(frame);
        if (m_noMoreQuestionsView)
            m_noMoreQuestionsView->setGeometry(frame);
    }
    return BaseFunctionPaneContainerSubViewController::eventFilter(watched, event);
}

// Brings the column in line with the pane's current question. Exactly one of the two views is left
// afterwards: the question view, or the notice if there is no question.
void ResearchAssistantPane_Question::updateQuestionView()
{
    ResearchAssistantPane *owner = pane();
    if (!owner || !m_backgroundView)
        return;
    const ResearchAssistantQuestionPtr question = owner->currentQuestion();
    // The same question keeps its view, and with it whatever the user has entered there. Without a
    // question the notice is built anew each time, because its button depends on whether the
    // objects are limited at that moment.
    if (question && m_questionView && m_questionView->question() == question)
        return;
    if (m_questionView) {
        // The signal that leads here can come from a click inside the old view. It is therefore
        // torn down and hidden now, but deleted only when control is back in the event loop.
        m_questionView->teardown();
        m_questionView->hide();
        m_questionView->deleteLater();
        m_questionView = nullptr;
    }
    if (m_noMoreQuestionsView) {
        m_noMoreQuestionsView->hide();
        m_noMoreQuestionsView->deleteLater();
        m_noMoreQuestionsView = nullptr;
    }
    const QRect frame = questionFrame();
    if (question) {
        m_questionView = new ResearchAssistantQuestionView(this, question, m_backgroundView);
        m_questionView->setGeometry(frame);
        m_questionView->show();
        makeSuitableControlFirstResponder();
    } else {
        m_noMoreQuestionsView = new ResearchAssistantNoMoreQuestionsView(frame, this, m_backgroundView);
        m_noMoreQuestionsView->show();
    }
    // The question's height places the context splitter.
    if (FunctionPaneContainerView *container = functionPaneContainerView())
        container->layoutSubViewControllersAndAnimate(false);
}

// Called when a new question view appears and again when the pane's opening animation has ended.
void ResearchAssistantPane_Question::makeSuitableControlFirstResponder()
{
    if (m_questionView)
        if (QWidget *control = m_questionView->firstResponderControl())
            control->setFocus(Qt::OtherFocusReason);
}

void ResearchAssistantPane_Question::nextQuestion()
{
    if (ResearchAssistantPane *owner = pane())
        owner->nextQuestion();
}

// Height the column needs to show its question in full at the given width;
// contextSplitterPosition() uses it to place the splitter. Without a question it is a fixed 300.
int ResearchAssistantPane_Question::requiredHeightForWidth(int width) const
{
    if (!m_questionView)
        return 300;
    // The column's frame around the content takes its share too.
    const int chrome = view() && contentView() ? qMax(0, view()->height() - contentView()->height()) : 0;
    // The added 1 makes up for the pixel that rectOfSubViewController() takes off for the
    // splitter. A question of 200, a margin of 30 and a frame of 40 give 271, and the column then
    // gets the 270 it needs.
    return m_questionView->requiredHeightForWidth(width) + topLayoutMargin() + chrome + 1;
}

void ResearchAssistantPane_Question::subViewDidAddToContainerView()
{
    if (ResearchAssistantPane *owner = pane()) {
        // An earlier connection is dropped first, so that adding the column again does not make it
        // update twice for each signal.
        disconnect(m_observation);
        m_observation = connect(owner, &ResearchAssistantPane::currentQuestionChanged, this,
                                &ResearchAssistantPane_Question::updateQuestionView);
    }
    // The current question may have been set before the column began to listen, so it is fetched
    // once by hand.
    updateQuestionView();
}

void ResearchAssistantPane_Question::subViewWillBeRemoved()
{
    disconnect(m_observation);
}

void ResearchAssistantPane_Question::teardown()
{
    // Only the column's own part is guarded by the flag; the base version is called each time.
    if (!m_questionTornDown) {
        m_questionTornDown = true;
        disconnect(m_observation);
        if (m_questionView)
            m_questionView->teardown();
    }
    BaseFunctionPaneContainerSubViewController::teardown();
}

ALR_REGISTER_SUBVIEW_CONTROLLER(ResearchAssistantPane_Question)

// --- question list -------------------------------------------------------------------------

ResearchAssistantPane_QuestionListModel::ResearchAssistantPane_QuestionListModel(ResearchAssistantPane *pane,
                                                                                 QObject *parent)
    : QAbstractTableModel(parent)
    , m_pane(pane)
{
    reload();
}

// Takes copies of both lists from the pane. The rows stay fixed until the next reload, even if the
// pane changes its lists meanwhile, so every change has to be followed by a reload.
void ResearchAssistantPane_QuestionListModel::reload()
{
    beginResetModel();
    m_answered = m_pane ? m_pane->previouslyAnsweredQuestions() : QList<ResearchAssistantQuestionPtr>();
    m_open = m_pane ? m_pane->currentQuestions() : QList<ResearchAssistantQuestionPtr>();
    endResetModel();
}

// Answered questions come first, then the open ones. With 3 answered and 2 open questions, row 4
// becomes index 1 of the open list, while row 5 becomes index 2 and gives null.
ResearchAssistantQuestionPtr ResearchAssistantPane_QuestionListModel::questionForRow(int row) const
{
    if (row < 0)
        return nullptr;
    if (row < m_answered.size())
        return m_answered[row];
    row -= int(m_answered.size());
    return row < m_open.size() ? m_open[row] : nullptr;
}

// The reverse of questionForRow(). Questions are compared by address, so an equal question from
// another fetch is not found. With 3 answered questions, the second open one is in row 4.
int ResearchAssistantPane_QuestionListModel::rowForQuestion(const ResearchAssistantBaseQuestion *question) const
{
    if (!question)
        return -1;
    for (int i = 0; i < m_answered.size(); ++i)
        if (m_answered[i].get() == question)
            return i;
    for (int i = 0; i < m_open.size(); ++i)
        if (m_open[i].get() == question)
            return int(m_answered.size()) + i;
    return -1;
}

bool ResearchAssistantPane_QuestionListModel::isAnsweredRow(int row) const
{
    return row >= 0 && row < m_answered.size();
}

int ResearchAssistantPane_QuestionListModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent means the children of a cell, and a table has none.
    return parent.isValid() ? 0 : int(m_answered.size() + m_open.size());
}

int ResearchAssistantPane_QuestionListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant ResearchAssistantPane_QuestionListModel::data(const QModelIndex &index, int role) const
{
    const ResearchAssistantQuestionPtr question = questionForRow(index.row());
    if (!question)
        return {};
    // The first column carries only the icon of the question's kind. Text, tooltip and colour
    // belong to the second one.
    if (index.column() == 0 && role == Qt::DecorationRole)
        return question->questionClass()->iconAsTemplate();
    if (index.column() != 1)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return question->question();
    case Qt::ForegroundRole:
        // Answered questions are drawn in the palette's disabled text colour to set them apart
        // from the open ones. They can still be selected.
        if (isAnsweredRow(index.row()))
            return QApplication::palette().color(QPalette::Disabled, QPalette::Text);
        return {};
    default:
        return {};
    }
}

ResearchAssistantPane_QuestionList::ResearchAssistantPane_QuestionList(FunctionPaneContainerView *containerView)
    : BaseFunctionPaneContainerSubViewController(containerView)
{
}

ResearchAssistantPane_QuestionList::~ResearchAssistantPane_QuestionList()
{
    teardown();
}

ResearchAssistantPane *ResearchAssistantPane_QuestionList::pane() const
{
    return qobject_cast<ResearchAssistantPane *>(functionPane());
}

bool ResearchAssistantPane_QuestionList::manuallyCreateContentView()
{
    QWidget *content = makeContent(this);
    m_tableView = new QTableView(content);
    m_tableView->setObjectName(QStringLiteral("questionsTableView"));
    m_tableView->setGeometry(content->rect());
    m_tableView->setFrameShape(QFrame::NoFrame);
    m_tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tableView->setShowGrid(false);
    m_tableView->setWordWrap(true);
    m_tableView->setAlternatingRowColors(true);
    m_tableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView->horizontalHeader()->hide();
    m_tableView->verticalHeader()->hide();
    m_tableView->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_tableView->setIconSize(QSize(16, 16));
    m_tableView->setContextMenuPolicy(Qt::CustomContextMenu);
    // The model belongs to the table view and is destroyed with it.
    m_model = new ResearchAssistantPane_QuestionListModel(pane(), m_tableView);
    m_tableView->setModel(m_model);
    // The icon column stays 26 wide and the text takes the rest. Sections can be set up only now,
    // since they do not exist before the model is set.
    m_tableView->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    m_tableView->horizontalHeader()->resizeSection(0, 26);
    m_tableView->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // The selection model is created by setModel(), so this connection must come after it. Setting
    // another model later would leave the connection on the old selection model.
    connect(m_tableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ResearchAssistantPane_QuestionList::tableViewSelectionDidChange);
    connect(m_tableView, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        if (!m_tableView)
            return;
        const QModelIndex index = m_tableView->indexAt(at);
        // The row under the pointer is selected first, so that the menu applies to it; this also
        // makes its question the current one. A click beside the rows leaves the selection as it
        // is.
        if (index.isValid())
            m_tableView->selectRow(index.row());
        if (QMenu *menu = menuForSelectedObjects(selectedObjectsForContextualMenu())) {
            // popup() returns at once, so the menu cannot be deleted here and deletes itself when
            // it closes.
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(m_tableView->viewport()->mapToGlobal(at));
        }
    });
    setContentView(content);
    setKeyViews(m_tableView, m_tableView);
    return true;
}

QString ResearchAssistantPane_QuestionList::subViewDisplayName() const
{
    return text("ResearchAssistantPane_QuestionListName");
}

int ResearchAssistantPane_QuestionList::headerTabHeight() const
{
    return PathPaneContainerController::navigationBarDefaultHeightWithoutAdditionalViews();
}

bool ResearchAssistantPane_QuestionList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == contentView() && event->type() == QEvent::Resize && m_tableView) {
        m_tableView->setGeometry(contentView()->rect());
        // Word-wrapped rows take their height from the new width.
        m_tableView->resizeRowsToContents();
    }
    return BaseFunctionPaneContainerSubViewController::eventFilter(watched, event);
}

ResearchAssistantQuestionPtr ResearchAssistantPane_QuestionList::questionForRow(int row) const
{
    return m_model ? m_model->questionForRow(row) : nullptr;
}

int ResearchAssistantPane_QuestionList::rowForQuestion(const ResearchAssistantBaseQuestion *question) const
{
    return m_model ? m_model->rowForQuestion(question) : -1;
}

// Fills the list anew and restores the selection, which is lost when the model is reset. While the
// flag is set, a change of selection is not taken for a choice of the user.
void ResearchAssistantPane_QuestionList::reloadData()
{
    if (!m_model)
        return;
    m_selecting = true;
    m_model->reload();
    m_selecting = false;
    selectCurrentQuestion();
}

// Follows the pane's current question in the table. If there is none, or if it is not among the
// rows, the selection is left alone.
void ResearchAssistantPane_QuestionList::selectCurrentQuestion()
{
    ResearchAssistantPane *owner = pane();
    if (!owner || !m_tableView || !owner->currentQuestion())
        return;
    const int row = rowForQuestion(owner->currentQuestion().get());
    if (row < 0)
        return;
    // Without the flag, selecting the row would report back to the pane as if the user had clicked
    // it.
    m_selecting = true;
    m_tableView->selectRow(row);
    m_tableView->scrollTo(m_model->index(row, 1));
    m_selecting = false;
}

// Turns a selection made by the user into the pane's current question. The pane's signal then
// leads to selectCurrentQuestion(), which selects the same row under the flag, so the circle ends
// there.
void ResearchAssistantPane_QuestionList::tableViewSelectionDidChange()
{
    if (m_selecting || !m_tableView)
        return;
    const QModelIndexList rows = m_tableView->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    if (ResearchAssistantQuestionPtr question = questionForRow(rows.front().row()))
        if (ResearchAssistantPane *owner = pane())
            owner->setCurrentQuestion(question);
}

// The table allows a single selected row, so the result holds one question or is empty.
QList<ResearchAssistantQuestionPtr> ResearchAssistantPane_QuestionList::selectedObjectsForContextualMenu() const
{
    if (!m_tableView)
        return {};
    const QModelIndexList rows = m_tableView->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return {};
    ResearchAssistantQuestionPtr question = questionForRow(rows.front().row());
    return question ? QList<ResearchAssistantQuestionPtr>{question} : QList<ResearchAssistantQuestionPtr>{};
}

// Builds the menu for the first of the given questions, or returns null if there is none. The menu
// is a child of the table, and the caller sees to its deletion after use.
QMenu *ResearchAssistantPane_QuestionList::menuForSelectedObjects(const QList<ResearchAssistantQuestionPtr> &questions)
{
    if (questions.isEmpty() || !m_tableView)
        return nullptr;
    const ResearchAssistantQuestionPtr question = questions.front();
    auto *menu = new QMenu(m_tableView);
    menu->setObjectName(QStringLiteral("questionListContextMenu"));
    const bool readOnly = pane() && pane()->isInReadOnlyMode();
    QAction *ignoreObject =
        menu->addAction(text("_ResearchAssistantPane_QuestionList_IgnoreObjectForFurtherQuestionsMenuItem"));
    QAction *ignoreQuestion = menu->addAction(text("_ResearchAssistantPane_QuestionList_IgnoreThisQuestionMenuItem"));
    QPointer<ResearchAssistantPane_QuestionList> self(this);
    // The question is captured as a shared pointer, so it lives on even if the list is fetched
    // again while the menu is open. The column is held by a guarded pointer and checked before
    // use.
    connect(ignoreObject, &QAction::triggered, this, [self, question] {
        if (self)
            self->ignoreObjectForAllQuestion(question);
    });
    connect(ignoreQuestion, &QAction::triggered, this, [self, question] {
        if (self)
            self->ignoreThisQuestion(question);
    });
    // A read-only tree keeps no marks.
    ignoreObject->setEnabled(!readOnly && question->objectToUseForMarkAsCompleted());
    ignoreQuestion->setEnabled(!readOnly && question->objectToUseForMarkAsCompleted());
    return menu;
}

// Marks the object for every kind of question, so that nothing more is asked about it. The fetch
// afterwards brings the list up to date.
void ResearchAssistantPane_QuestionList::ignoreObjectForAllQuestion(const ResearchAssistantQuestionPtr &question)
{
    if (!question)
        return;
    ResearchAssistant::markAsCompletedForAllQuestions(question->objectToUseForMarkAsCompleted());
    if (ResearchAssistantPane *owner = pane())
        owner->nextQuestion();
}

// Marks the object only for the kind of this question; other kinds may still ask about it.
void ResearchAssistantPane_QuestionList::ignoreThisQuestion(const ResearchAssistantQuestionPtr &question)
{
    if (!question)
        return;
    question->questionClass()->markQuestionAsCompletedForObject(question->objectToUseForMarkAsCompleted(), QString());
    if (ResearchAssistantPane *owner = pane())
        owner->nextQuestion();
}

void ResearchAssistantPane_QuestionList::subViewDidAddToContainerView()
{
    ResearchAssistantPane *owner = pane();
    if (!owner)
        return;
    // The old connections are cut first, because otherwise a column added twice would reload twice
    // for each signal.
    for (const QMetaObject::Connection &c : std::as_const(m_observations))
        disconnect(c);
    // A change in either list fills the whole table again, while a change of the current question
    // only moves the selection.
    m_observations = {
        connect(owner, &ResearchAssistantPane::currentQuestionsChanged, this,
                &ResearchAssistantPane_QuestionList::reloadData),
        connect(owner, &ResearchAssistantPane::previouslyAnsweredQuestionsChanged, this,
                &ResearchAssistantPane_QuestionList::reloadData),
        connect(owner, &ResearchAssistantPane::currentQuestionChanged, this,
                &ResearchAssistantPane_QuestionList::selectCurrentQuestion)};
    reloadData();
}

void ResearchAssistantPane_QuestionList::subViewWillBeRemoved()
{
    for (const QMetaObject::Connection &c : std::as_const(m_observations))
        disconnect(c);
    m_observations.clear();
}

void ResearchAssistantPane_QuestionList::teardown()
{
    if (!m_listTornDown) {
        m_listTornDown = true;
        subViewWillBeRemoved();
        // Once the view has let go of the model, it asks for no more rows while the pane is being
        // taken down.
        if (m_tableView)
            m_tableView->setModel(nullptr);
    }
    BaseFunctionPaneContainerSubViewController::teardown();
}

ALR_REGISTER_SUBVIEW_CONTROLLER(ResearchAssistantPane_QuestionList)

// --- tree context --------------------------------------------------------------------------

void ResearchAssistantPane_ContextPlaceholder::paintEvent(QPaintEvent *)
{
    const QImage image = TQDrawing_ImagesHelper::imageNamed(QStringLiteral("ResearchAssistantContextPlaceholder"));
    if (image.isNull())
        return;
    // A margin of 16 on each side is kept free. A widget 32 wide or high, or smaller, has no room
    // left, and nothing is drawn.
    const QRectF bounds = QRectF(rect()).adjusted(16, 16, -16, -16);
    if (bounds.width() <= 0 || bounds.height() <= 0)
        return;
    const QRectF target = TQDrawing_GeometryHelper::fittedRectInBounds(bounds, QSizeF(image.size()));
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setOpacity(0.25);
    painter.drawImage(target, image);
}

ResearchAssistantPane_Context::ResearchAssistantPane_Context(FunctionPaneContainerView *containerView)
    : BaseFunctionPaneContainerSubViewController(containerView)
{
}

ResearchAssistantPane_Context::~ResearchAssistantPane_Context()
{
    teardown();
}

ResearchAssistantPane *ResearchAssistantPane_Context::pane() const
{
    return qobject_cast<ResearchAssistantPane *>(functionPane());
}

bool ResearchAssistantPane_Context::manuallyCreateContentView()
{
    // The content starts out empty. The tree and the placeholder are created by the first
    // updateContextView(), which needs the pane.
    setContentView(makeContent(this));
    return true;
}

QString ResearchAssistantPane_Context::subViewDisplayName() const
{
    return text("ResearchAssistantPane_ContextName");
}

bool ResearchAssistantPane_Context::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == contentView() && event->type() == QEvent::Resize)
        layoutViews();
    return BaseFunctionPaneContainerSubViewController::eventFilter(watched, event);
}

// Either view may still be missing, because a resize can arrive before updateContextView() has
// created them.
void ResearchAssistantPane_Context::layoutViews()
{
    QWidget *content = contentView();
    if (!content)
        return;
    if (m_interactiveTreeView)
        m_interactiveTreeView->setGeometry(content->rect());
    if (m_placeholderView)
        m_placeholderView->setGeometry(content->rect().adjusted(0, bottomLayoutMargin(), 0, 0));
}

// Shows the tree around the person the current question is about, or the placeholder if no such
// person is found. Both views are created once and then only shown or hidden.
void ResearchAssistantPane_Context::updateContextView()
{
    QWidget *content = contentView();
    ResearchAssistantPane *owner = pane();
    if (!content || !owner)
        return;
    if (!m_interactiveTreeView) {
        ManagedObjectContext *context = managedObjectContext();
        CoreDataPackageController *package = context ? context->coreDataPackageController() : nullptr;
        // The column passes itself as the delegate, which is how clicks and rebuilds of the tree
        // reach the two methods below.
        m_interactiveTreeView = new InteractiveTreeView(content->rect(), package, 1, QString(), this, QString(), {},
                                                        content);
        m_interactiveTreeView->setObjectName(QStringLiteral("contextInteractiveTreeView"));
        // Without a package the tree has received no source of data from the constructor, so it is
        // given the context directly.
        if (!package)
            m_interactiveTreeView->setManagedObjectContext(context);
    }
    if (!m_placeholderView) {
        m_placeholderView = new ResearchAssistantPane_ContextPlaceholder(content);
        m_placeholderView->setObjectName(QStringLiteral("contextPlaceholderView"));
    }
    layoutViews();
    BaseObject *object = owner->currentQuestion() ? owner->currentQuestion()->objectToUseForVisualization() : nullptr;
    // A person is used directly and a family through its representative person. An object that is
    // gone, one of another kind, or a family without a representative leaves this null and leads
    // to the placeholder. The entity tests make the static casts valid.
    Person *person = nullptr;
    if (isAlive(object) && object->isKindOfEntity(QStringLiteral("Person")))
        person = static_cast<Person *>(object);
    else if (isAlive(object) && object->isKindOfEntity(QStringLiteral("Family")))
        person = static_cast<Family *>(object)->representativePerson();
    if (person) {
        m_interactiveTreeView->setRootObject(QVariant::fromValue(static_cast<BaseObject *>(person)));
        m_interactiveTreeView->show();
        m_placeholderView->hide();
    } else {
        m_interactiveTreeView->hide();
        m_placeholderView->show();
        // Both views share the content widget, so the placeholder is also brought to the front.
        m_placeholderView->raise();
    }
}

// A click on a person limits the questions to that person and fetches anew. The signal of the
// fetch then updates this column, so the tree follows the new current question and not the click
// itself.
void ResearchAssistantPane_Context::interactiveTreeViewDidClickOnInfo(InteractiveTreeView *, InteractiveTreeViewBaseInfo *info,
                                                                      int, const QPointF &)
{
    // The check of the kind is what allows the static cast below.
    if (!info || info->kind() != InteractiveTreeViewBaseInfo::PersonKind)
        return;
    auto *person = static_cast<InteractiveTreeViewPersonInfo *>(info)->person();
    ResearchAssistantPane *owner = pane();
    if (!owner || !isAlive(person))
        return;
    owner->setObjectsToAskQuestions({person});
    owner->nextQuestion();
}

// Puts the view back on the root object, but only if the root has changed. Other rebuilds keep the
// part of the tree that the user has moved to.
void ResearchAssistantPane_Context::interactiveTreeViewDidRebuild(InteractiveTreeView *view, bool rootObjectHasChanged)
{
    if (!rootObjectHasChanged || !view)
        return;
    if (auto *flat = qobject_cast<InteractiveTreeViewFlatViewer *>(view->viewer()))
        flat->setCameraFocusPosition(QPointF());
    else if (auto *threeD = qobject_cast<InteractiveTreeView3DViewer *>(view->viewer()))
        threeD->setCameraFocusPositionInSceneRelativeToRootObject(QVector3D());
}

void ResearchAssistantPane_Context::subViewDidAddToContainerView()
{
    if (ResearchAssistantPane *owner = pane()) {
        disconnect(m_observation);
        m_observation = connect(owner, &ResearchAssistantPane::currentQuestionChanged, this,
                                &ResearchAssistantPane_Context::updateContextView);
    }
    updateContextView();
}

void ResearchAssistantPane_Context::subViewWillBeRemoved()
{
    disconnect(m_observation);
    if (m_interactiveTreeView) {
        // The delegate is removed before the tree is torn down, so that the tree cannot call back
        // into a column that is leaving.
        m_interactiveTreeView->setDelegate(nullptr);
        m_interactiveTreeView->teardown();
    }
}

void ResearchAssistantPane_Context::teardown()
{
    if (!m_contextTornDown) {
        m_contextTornDown = true;
        // The container may have removed the column before. Cutting a connection that is already
        // cut has no effect.
        subViewWillBeRemoved();
    }
    BaseFunctionPaneContainerSubViewController::teardown();
}

ALR_REGISTER_SUBVIEW_CONTROLLER(ResearchAssistantPane_Context)

// --- pane ----------------------------------------------------------------------------------

ResearchAssistantPane::ResearchAssistantPane(const FunctionPaneDescriptionPtr &description)
    : BaseOptionsFunctionPaneController(description)
{
    m_researchAssistant = std::make_unique<ResearchAssistant>(managedObjectContext());
    // The assistant's signal is passed on as the pane's own, so the list column needs to know only
    // the pane.
    connect(m_researchAssistant.get(), &ResearchAssistant::previouslyAnsweredQuestionsChanged, this,
            &ResearchAssistantPane::previouslyAnsweredQuestionsChanged);
    // Undo and redo change what is open: the list follows them (an answer's own step is
    // followed at once by the answer's fetch, which stops the timer).
    m_refetchTimer = new QTimer(this);
    // Each start begins the wait again, so a quick series of steps costs a single fetch. Three
    // steps 50 ms apart lead to one fetch, 100 ms after the last.
    m_refetchTimer->setSingleShot(true);
    m_refetchTimer->setInterval(100);
    connect(m_refetchTimer, &QTimer::timeout, this, &ResearchAssistantPane::nextQuestion);
    // The timer is started through the overload without an argument. With the other one, the index
    // sent by the undo stack would be taken for the interval. Without a context or a stack, no
    // step is followed.
    if (ManagedObjectContext *context = managedObjectContext())
        if (QUndoStack *stack = context->undoStack())
            m_undoConnection = connect(stack, &QUndoStack::indexChanged, m_refetchTimer,
                                       qOverload<>(&QTimer::start));
}

ResearchAssistantPane::~ResearchAssistantPane()
{
    teardown();
}

QString ResearchAssistantPane::displayNameWithDescription(const FunctionPaneDescription &)
{
    return text("_ResearchAssistantPaneName");
}

QImage ResearchAssistantPane::displayIconWithDescription(const FunctionPaneDescription &)
{
    return TQDrawing_ImagesHelper::imageNamed(QStringLiteral("ResearchAssistantMaskIcon"));
}

bool ResearchAssistantPane::manuallyCreateContentView()
{
    auto *view = new FunctionPaneContainerView;
    // The container view gets the columns, their rectangles and the splitters from this pane.
    view->setFunctionPaneController(this);
    view->resize(300, 300);
    setContentView(view);
    return true;
}

QList<ResearchAssistantQuestionPtr> ResearchAssistantPane::previouslyAnsweredQuestions() const
{
    // The assistant is released in teardown(), and the list is empty from then on.
    return m_researchAssistant ? m_researchAssistant->previouslyAnsweredQuestions()
                               : QList<ResearchAssistantQuestionPtr>();
}

// Setting the question that is already current sends no signal, which saves the columns an update
// and stops calls from going round in a circle.
void ResearchAssistantPane::setCurrentQuestion(const ResearchAssistantQuestionPtr &question)
{
    if (m_currentQuestion == question)
        return;
    m_currentQuestion = question;
    Q_EMIT currentQuestionChanged();
}

// Only stores the limit. It takes effect with the next nextQuestion(), which callers have to call
// themselves. An empty list means that nothing is limited.
void ResearchAssistantPane::setObjectsToAskQuestions(const ObjectList &objects)
{
    m_objectsToAskQuestions = objects;
}

// Fetches the open questions and starts with the first. It is called after everything that can
// change what is open: a new limit, a reset, a change of options, a mark from the list menu or an
// undo step.
void ResearchAssistantPane::nextQuestion()
{
    if (!m_researchAssistant || m_paneTornDown)
        return;
    // This fetch covers what a waiting timer would have fetched, so the timer is stopped to avoid
    // a second one.
    m_refetchTimer->stop();
    // Objects that are gone are held back from the assistant but stay in the stored limit. One
    // that comes back through undo therefore counts again at the next fetch.
    ObjectList alive;
    for (BaseObject *object : m_objectsToAskQuestions)
        if (isAlive(object))
            alive.push_back(object);
    m_researchAssistant->setObjectsToUseForQuestions(alive);
    m_currentQuestions = m_researchAssistant->questions(ResearchAssistant::DefaultQuestionLimit);
    // Both members are set before the first signal goes out, because the list column reads the
    // current question while it reloads. The signals are sent even if the question is the same as
    // before.
    m_currentQuestion = m_currentQuestions.isEmpty() ? nullptr : m_currentQuestions.front();
    Q_EMIT currentQuestionsChanged();
    Q_EMIT currentQuestionChanged();
}

// Opens a person picker at the sender, or at the pane's own button if there is no sender.
void ResearchAssistantPane::selectPerson(QWidget *sender)
{
    ManagedObjectContext *context = managedObjectContext();
    QWidget *anchor = sender ? sender : m_selectPersonButton.data();
    // A click while a picker is open, or has only just closed, is meant to close it. Going on here
    // would open it again at once.
    if (!anchor || !context
        || BaseFloatingWidget::closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(anchor))
        return;
    auto picker = std::make_shared<PersonSelectionWidget>(context);
    // The picker stores the callback, so a shared pointer inside it would make the picker keep
    // itself alive. The pane is guarded as well, since it may be gone when the choice is made.
    std::weak_ptr<PersonSelectionWidget> weak = picker;
    QPointer<ResearchAssistantPane> self(this);
    picker->setCommitCallback([weak, self] {
        const std::shared_ptr<PersonSelectionWidget> widget = weak.lock();
        if (widget && self)
            self->selectPersonDidEnd(widget->selectedPerson());
    });
    // Only a weak reference is kept: teardown() can close a picker that is still open, but the
    // pane does not prolong its life.
    m_personPicker = picker;
    picker->showAttachedToView(anchor, QSize(400, 600), BaseFloatingWidget::Edge::Top);
}

void ResearchAssistantPane::selectPersonDidEnd(Person *person)
{
    // Also covers a picker closed without a person; the limit then stays as it was.
    if (!isAlive(person))
        return;
    setObjectsToAskQuestions({person});
    nextQuestion();
}

void ResearchAssistantPane::resetAllQuestions()
{
    if (m_researchAssistant)
        m_researchAssistant->resetAllQuestions();
    // The columns know nothing of the reset until the questions are fetched again.
    nextQuestion();
}

void ResearchAssistantPane::resetAllLaterQuestions()
{
    if (m_researchAssistant)
        m_researchAssistant->resetAllQuestionsAnsweredWithLaterWithTimeout(0);
    nextQuestion();
}

// The preference lists the disabled kinds and not the enabled ones, so a kind it does not mention
// is asked about.
QStringList ResearchAssistantPane::disabledQuestionClassNames()
{
    return preferenceValue(DisabledQuestionClassNamesKey).toStringList();
}

// Gives the assistant all kinds except the disabled ones and fetches. With the kinds A, B and C
// and B disabled, it gets A and C in that order.
void ResearchAssistantPane::setEnabledQuestionClassesInResearchAssistant()
{
    if (!m_researchAssistant)
        return;
    const QStringList disabled = disabledQuestionClassNames();
    QList<const ResearchAssistantQuestionClass *> classes;
    for (const ResearchAssistantQuestionClass *c : ResearchAssistant::allQuestionClasses())
        if (!disabled.contains(c->className()))
            classes << c;
    m_researchAssistant->setQuestionClassesToAsk(classes);
    nextQuestion();
}

OptionsPresenter *ResearchAssistantPane::createOptionsPresenter(BaseOptionsController *controller,
                                                                const QString &nibName)
{
    return new ResearchAssistantOptionsPresenter(controller, nibName);
}

void ResearchAssistantPane::optionsDidChangeForOptionsController(BaseOptionsController *)
{
    setEnabledQuestionClassesInResearchAssistant();
}

// Gives null as long as there is no container view or the column is not in it. The two methods
// below work the same way.
ResearchAssistantPane_Question *ResearchAssistantPane::questionSubView() const
{
    FunctionPaneContainerView *view = functionPaneContainerView();
    return view ? qobject_cast<ResearchAssistantPane_Question *>(view->functionPaneSubViewControllerWithName(QuestionSubViewName))
                : nullptr;
}

ResearchAssistantPane_QuestionList *ResearchAssistantPane::questionListSubView() const
{
    FunctionPaneContainerView *view = functionPaneContainerView();
    return view ? qobject_cast<ResearchAssistantPane_QuestionList *>(
                      view->functionPaneSubViewControllerWithName(QuestionListSubViewName))
                : nullptr;
}

ResearchAssistantPane_Context *ResearchAssistantPane::contextSubView() const
{
    FunctionPaneContainerView *view = functionPaneContainerView();
    return view ? qobject_cast<ResearchAssistantPane_Context *>(view->functionPaneSubViewControllerWithName(ContextSubViewName))
                : nullptr;
}

// --- columns -------------------------------------------------------------------------------

QStringList ResearchAssistantPane::subViewControllerClassNames() const
{
    return {QuestionSubViewName, QuestionListSubViewName, ContextSubViewName};
}

// The list has its default width at the right edge, changed by the splitter's offset. An offset of
// 20 moves the splitter 20 to the right and makes the list 20 narrower. Before the splitter exists
// the offset counts as 0, and a value outside the limits is cut to them.
int ResearchAssistantPane::questionListSplitterPosition(const QRect &bounds, FunctionPaneContainerView *view) const
{
    int offset = 0;
    if (FunctionPaneContainerViewSplitterView *splitter = view ? view->splitterForIdentifier(QuestionListSplitterIdentifier)
                                                               : nullptr)
        offset = splitter->offset();
    return bounds.width() - QuestionListDefaultWidth + qBound(MinimumSplitterOffset, offset, MaximumSplitterOffset);
}

// The question gets the height it needs at its current width, but never so much that the context
// falls below its minimum. The width comes first, because wrapped text grows higher in a narrow
// column.
int ResearchAssistantPane::contextSplitterPosition(const QRect &bounds, FunctionPaneContainerView *view) const
{
    const int width = questionListSplitterPosition(bounds, view);
    ResearchAssistantPane_Question *question = questionSubView();
    const int required = question ? question->requiredHeightForWidth(width) : 300;
    return qMin(required, bounds.height() - MinimumContextHeight);
}

// One pixel is left free for each splitter. With bounds of 1000 by 800, a list position of 700 and
// a context position of 300, the question is 700 by 299, the context starts at y 300 and is 500
// high, and the list starts at x 701 and is 299 wide.
QRect ResearchAssistantPane::rectOfSubViewController(BaseFunctionPaneContainerSubViewController *column,
                                                     const QRect &bounds, FunctionPaneContainerView *view)
{
    const int list = questionListSplitterPosition(bounds, view);
    const int context = contextSplitterPosition(bounds, view);
    const QString name = column ? column->className() : QString();
    if (name == QuestionSubViewName)
        return QRect(bounds.x(), bounds.y(), list, context - 1);
    if (name == ContextSubViewName)
        return QRect(bounds.x(), bounds.y() + context, list, bounds.height() - context);
    if (name == QuestionListSubViewName)
        return QRect(bounds.x() + list + 1, bounds.y(), bounds.width() - list - 1, bounds.height());
    return {};
}

QList<FunctionPaneContainerViewSplitterView *> ResearchAssistantPane::subViewControllerSplittersForBounds(const QRect &)
{
    auto *listSplitter = new FunctionPaneContainerViewSplitterView(
        QuestionListSplitterIdentifier, FunctionPaneContainerViewSplitterView::Vertical, this);
    listSplitter->setAttachedSubViewControllerForVisualization(questionListSubView(),
                                                              FunctionPaneContainerViewSplitterView::MinXEdge);
    listSplitter->setSetsRightMarginForBars(true);
    auto *contextSplitter = new FunctionPaneContainerViewSplitterView(
        ContextSplitterIdentifier, FunctionPaneContainerViewSplitterView::Horizontal, this);
    contextSplitter->setAttachedSubViewControllerForVisualization(contextSubView(),
                                                                 FunctionPaneContainerViewSplitterView::MinYEdge);
    // This splitter follows the height of the question, so dragging it would have no lasting
    // effect.
    contextSplitter->setCanBeMoved(false);
    return {listSplitter, contextSplitter};
}

int ResearchAssistantPane::positionOfSplitter(FunctionPaneContainerViewSplitterView *splitter, int &, int &,
                                              const QRect &bounds, FunctionPaneContainerView *view)
{
    // A result of -1 stands for a splitter this pane does not place.
    if (!splitter)
        return -1;
    if (splitter->identifier() == QuestionListSplitterIdentifier)
        return questionListSplitterPosition(bounds, view);
    if (splitter->identifier() == ContextSplitterIdentifier)
        return contextSplitterPosition(bounds, view);
    return -1;
}

void ResearchAssistantPane::splitterHasBeenDraggedByDelta(FunctionPaneContainerViewSplitterView *splitter, int delta,
                                                          const QRect &bounds)
{
    // The offset is limited while dragging, so movement past the stop is not saved up. At a stop
    // of 100, a drag of 50 more leaves 100, and 10 back gives 90 at once.
    if (splitter && splitter->identifier() == QuestionListSplitterIdentifier)
        splitter->setOffset(qBound(MinimumSplitterOffset, splitter->offset() + delta, MaximumSplitterOffset));
    BaseOptionsFunctionPaneController::splitterHasBeenDraggedByDelta(splitter, delta, bounds);
}

// --- framework -----------------------------------------------------------------------------

void ResearchAssistantPane::populateBottomButtonBar(ButtonBar *bar)
{
    if (!bar)
        return;
    BaseOptionsFunctionPaneController::populateBottomButtonBar(bar);
    // The button is made once and put into the bar again whenever the bar is filled, so it remains
    // the anchor for selectPerson().
    if (!m_selectPersonButton) {
        QPointer<ResearchAssistantPane> self(this);
        m_selectPersonButton = PaneBarButtons::makeButton(
            QStringLiteral("LookingGlassButton"), text("_ResearchAssistantPane_SelectPersonButton"),
            text("_ResearchAssistantPane_SelectPersonTooltip"),
            [self](QWidget *sender) {
                if (self)
                    self->selectPerson(sender);
            },
            ButtonBarButton::EdgeInsets());
        m_selectPersonButton->setObjectName(QStringLiteral("selectPersonButton"));
    }
    bar->addView(m_selectPersonButton, true, ButtonBar::Center);
}

void ResearchAssistantPane::didEndOrderInPaneAnimation()
{
    BaseOptionsFunctionPaneController::didEndOrderInPaneAnimation();
    // The focus is set after the base class has finished, because the first question can appear
    // while the pane is still moving in.
    if (ResearchAssistantPane_Question *question = questionSubView())
        question->makeSuitableControlFirstResponder();
}

void ResearchAssistantPane::pathPaneContainerControllerDidFinishAddingPane()
{
    BaseOptionsFunctionPaneController::pathPaneContainerControllerDidFinishAddingPane();
    // This is the pane's first fetch; the constructor makes none. The stored options are applied
    // before it, so disabled kinds are left out from the start.
    setEnabledQuestionClassesInResearchAssistant();
    if (TovaneStats *stats = TovaneStats::sharedStats())
        stats->incrementCounterForStatsKey(className());
}

// Ends the pane in two stages. First everything that could start another fetch or call back is cut
// off, then the base class is torn down and the questions are released.
void ResearchAssistantPane::teardown()
{
    if (!m_paneTornDown) {
        // Set before anything else, so that a nextQuestion() called during the steps below returns
        // at once.
        m_paneTornDown = true;
        disconnect(m_undoConnection);
        if (m_refetchTimer)
            m_refetchTimer->stop();
        if (const std::shared_ptr<PersonSelectionWidget> picker = m_personPicker.lock())
            picker->close();
        if (m_researchAssistant)
            disconnect(m_researchAssistant.get(), nullptr, this, nullptr);
    }
    BaseOptionsFunctionPaneController::teardown();
    // The questions and the assistant go last, so that they are still there for whatever the base
    // teardown asks of the pane. No signal is sent for this.
    m_currentQuestion.reset();
    m_currentQuestions.clear();
    m_researchAssistant.reset();
}

ALR_REGISTER_FUNCTION_PANE(ResearchAssistantPane)
