/*
 * Watches the input of the whole application, narrows it to this window's widgets and decides,
 * before a widget sees an event, whether the window takes it: eventFilter screens events and
 * repeats, then handleInputEvent deals with animations, keys, floating widgets and splitter drags.
 * Undo, redo, their names and their validation share one order of choice: typing in the focused
 * field, then the focused control's stack, then the pane's or the document's. Until
 * initializeContent has made the controller, pane commands do nothing. Both closeEvent and
 * teardown delete the controller, and the QPointer to it keeps the second from deleting it again.
 */
#include "panes/PathPaneContainerWindow.h"

#include "panes/BaseFunctionPaneController.h"
#include "panes/FunctionPaneContainerView.h"
#include "panes/PaneColors.h"
#include "panes/PaneFloatingWidgets.h"
#include "panes/PathPaneBackgroundView.h"
#include "panes/PathPaneDocument.h"
#include "platform/L10n.h"
#include "platform/NotificationCenter.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMimeData>
#include <QDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QUndoStack>

namespace {

// The focused text field with typing to undo (or redo) of its own, or none.
QWidget *textFieldWithTyping(QWidget *focus, bool undo)
{
    // A null focus fails each cast and falls through to the final nullptr. A read-only field
    // counts as having no typing, so the request moves on to an undo stack. Only the asked
    // direction is tested: a field whose typing has all been undone gives nullptr for undo but is
    // still returned for redo.
    if (auto *plain = qobject_cast<QPlainTextEdit *>(focus))
        return !plain->isReadOnly() && (undo ? plain->document()->isUndoAvailable()
                                             : plain->document()->isRedoAvailable())
                   ? focus
                   : nullptr;
    if (auto *rich = qobject_cast<QTextEdit *>(focus))
        return !rich->isReadOnly() && (undo ? rich->document()->isUndoAvailable()
                                            : rich->document()->isRedoAvailable())
                   ? focus
                   : nullptr;
    if (auto *line = qobject_cast<QLineEdit *>(focus))
        return !line->isReadOnly() && (undo ? line->isUndoAvailable() : line->isRedoAvailable())
                   ? focus
                   : nullptr;
    return nullptr;
}

bool isTextField(QWidget *widget)
{
    return qobject_cast<QPlainTextEdit *>(widget) || qobject_cast<QTextEdit *>(widget) ||
           qobject_cast<QLineEdit *>(widget);
}

bool isInputEvent(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::ShortcutOverride:
        return true;
    default:
        return false;
    }
}

} // namespace

PathPaneContainerWindow::PathPaneContainerWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setMaximumSize(8000, 6000);
    // Below this the navigation bar and a pane have no room to be used.
    setMinimumSize(MinimumWindowSize);
    // Installed on the application, the filter also sees widgets added later, so no pane has to
    // register its views. In return eventFilter must discard other windows' events itself, and
    // teardown must take the filter off again.
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now && now->window() == this)
            NotificationCenter::defaultCenter().postNotification(
                ControlDidBecomeFirstResponderNotification, now);
    });
}

PathPaneContainerWindow::~PathPaneContainerWindow()
{
    PathPaneContainerWindow::teardown();
}

void PathPaneContainerWindow::initializeContent(PathPaneDocument *document)
{
    if (m_controller)
        return;
    m_controller = new PathPaneContainerController(this);
    m_controller->setDocument(document);
    // The stack's signals about position, availability and text are merged into undoStateChanged.
    // One step can emit several of them, so a receiver should expect repeats.
    if (QUndoStack *stack = document ? document->undoStack() : nullptr) {
        const auto changed = [this] { emit undoStateChanged(); };
        connect(stack, &QUndoStack::indexChanged, this, changed);
        connect(stack, &QUndoStack::cleanChanged, this, changed);
        connect(stack, &QUndoStack::canUndoChanged, this, changed);
        connect(stack, &QUndoStack::canRedoChanged, this, changed);
        connect(stack, &QUndoStack::undoTextChanged, this, changed);
        connect(stack, &QUndoStack::redoTextChanged, this, changed);
    }
    m_controller->setDelegate(this);
    m_controller->addAsSubViewToContainerView(containerViewForPathPaneContainerController());
}

QWidget *PathPaneContainerWindow::containerViewForPathPaneContainerController()
{
    if (!centralWidget())
        setCentralWidget(new QWidget(this));
    return centralWidget();
}

BaseFunctionPaneController *PathPaneContainerWindow::visiblePane() const
{
    return m_controller ? m_controller->currentPaneController() : nullptr;
}

void PathPaneContainerWindow::goBackInHistory()
{
    if (m_controller && m_controller->functionPaneDescriptionContainer())
        m_controller->functionPaneDescriptionContainer()->goBackInHistory();
}

void PathPaneContainerWindow::goForwardInHistory()
{
    if (m_controller && m_controller->functionPaneDescriptionContainer())
        m_controller->functionPaneDescriptionContainer()->goForwardInHistory();
}

bool PathPaneContainerWindow::canGoBackInHistory() const
{
    return m_controller && m_controller->functionPaneDescriptionContainer() &&
           m_controller->functionPaneDescriptionContainer()->canGoBackInHistory();
}

bool PathPaneContainerWindow::canGoForwardInHistory() const
{
    return m_controller && m_controller->functionPaneDescriptionContainer() &&
           m_controller->functionPaneDescriptionContainer()->canGoForwardInHistory();
}

void PathPaneContainerWindow::closeCurrentPane()
{
    if (m_controller)
        m_controller->removeLastFunctionPane();
}

QUndoStack *PathPaneContainerWindow::firstResponderUndoStack() const
{
    // The nearest widget wins, so a control can override the stack set on a container around it. A
    // widget without the property yields a null pointer and the walk goes on.
    for (QWidget *w = focusWidget(); w; w = w->parentWidget())
        if (auto *stack = w->property("alrUndoStack").value<QUndoStack *>())
            return stack;
    return nullptr;
}

QUndoStack *PathPaneContainerWindow::windowUndoStack() const
{
    // A stack returned by the pane replaces the document's even when it has nothing to undo.
    if (BaseFunctionPaneController *pane = visiblePane())
        if (QUndoStack *stack = pane->undoManagerToUseWhenPaneIsVisible())
            return stack;
    return m_controller && m_controller->document() ? m_controller->document()->undoStack()
                                                    : nullptr;
}

QUndoStack *PathPaneContainerWindow::effectiveUndoStack(bool undo) const
{
    // The two directions are decided separately: if the focused control's stack can undo but not
    // redo, Undo uses it while Redo goes to the window's stack. A stack that cannot take the step
    // is never returned, so callers may read a non-null result as enabled.
    QUndoStack *first = firstResponderUndoStack();
    if (first && (undo ? first->canUndo() : first->canRedo()))
        return first;
    QUndoStack *window = windowUndoStack();
    return window && (undo ? window->canUndo() : window->canRedo()) ? window : nullptr;
}

void PathPaneContainerWindow::undo()
{
    QWidget *focus = focusWidget();
    if (QWidget *field = textFieldWithTyping(focus, true)) {
        // The three field classes share no base that declares undo(), but each has it as a slot,
        // so it is invoked by name. The return below keeps one command from also moving an undo
        // stack.
        QMetaObject::invokeMethod(field, "undo");
        return;
    }
    if (QUndoStack *stack = effectiveUndoStack(true)) {
        stack->undo();
        forgetTypingOfFocusedField();
    }
}

void PathPaneContainerWindow::forgetTypingOfFocusedField()
{
    // Once the document's steps move, a redo of the field's earlier typing would come in the
    // wrong order: the field starts a new history.
    if (auto *plain = qobject_cast<QPlainTextEdit *>(focusWidget()))
        plain->document()->clearUndoRedoStacks();
    else if (auto *rich = qobject_cast<QTextEdit *>(focusWidget()))
        rich->document()->clearUndoRedoStacks();
}

void PathPaneContainerWindow::redo()
{
    if (QWidget *field = textFieldWithTyping(focusWidget(), false)) {
        QMetaObject::invokeMethod(field, "redo");
        return;
    }
    if (QUndoStack *stack = effectiveUndoStack(false)) {
        stack->redo();
        forgetTypingOfFocusedField();
    }
}

QString PathPaneContainerWindow::undoActionName(bool undo) const
{
    // Follows the same order as undo() and redo(), so the name belongs to the step that would be
    // taken: typing in the focused field gives the typing label even if a stack holds named steps.
    if (textFieldWithTyping(focusWidget(), undo))
        return L10n::app(QStringLiteral("_MainMenu_TypingActionName"));
    QUndoStack *stack = effectiveUndoStack(undo);
    return stack ? (undo ? stack->undoText() : stack->redoText()) : QString();
}

void PathPaneContainerWindow::toggleEditMode(QObject *sender)
{
    if (BaseFunctionPaneController *pane = visiblePane())
        pane->toggleEditMode(sender);
}

bool PathPaneContainerWindow::validRequestorForPasteboard(const QMimeData *data) const
{
    BaseFunctionPaneController *pane = visiblePane();
    return pane && data && pane->isDocumentScanValidRequestorForSendType(data->formats());
}

bool PathPaneContainerWindow::readSelectionFromPasteboard(const QMimeData *data)
{
    BaseFunctionPaneController *pane = visiblePane();
    return pane && data && pane->scanDocumentFromNSPasteboard(data);
}

bool PathPaneContainerWindow::hasAttachedSheet() const
{
    // The search covers the whole object tree, so a dialog counts when its chain of parents leads
    // to this window. Application-modal dialogs count as well as window-modal ones.
    const auto dialogs = findChildren<QDialog *>();
    for (const QDialog *dialog : dialogs)
        if (dialog->isVisible() && dialog->windowModality() != Qt::NonModal)
            return true;
    return false;
}

bool PathPaneContainerWindow::validateAction(const QString &action) const
{
    const FunctionPaneDescriptionsContainerPtr path =
        m_controller ? m_controller->functionPaneDescriptionContainer() : nullptr;
    if (action == QLatin1String("closeCurrentPane"))
        return path && path->count() > 1;
    if (action == QLatin1String("goBackInHistory"))
        return canGoBackInHistory() && !hasAttachedSheet();
    if (action == QLatin1String("goForwardInHistory"))
        return canGoForwardInHistory() && !hasAttachedSheet();
    if (action == QLatin1String("selectFunctionOrCategoryFromMenuItem"))
        return !hasAttachedSheet();
    if (action == QLatin1String("undo") || action == QLatin1String("redo")) {
        const bool undo = action == QLatin1String("undo");
        BaseFunctionPaneController *pane = visiblePane();
        // The pane's veto disables both commands even while the focused field has typing to undo.
        if (pane && pane->undoAndRedoAreCurrentlyForbidden())
            return false;
        return textFieldWithTyping(focusWidget(), undo) || effectiveUndoStack(undo);
    }
    if (action == QLatin1String("toggleEditMode")) {
        BaseFunctionPaneController *pane = visiblePane();
        const bool readOnly = m_controller && m_controller->document() &&
                              m_controller->document()->isInReadOnlyMode();
        return pane && pane->implementsToggleEditMode() && !readOnly;
    }
    return false;
}

void PathPaneContainerWindow::setCustomWindowTintColor(const QColor &color)
{
    if (color == m_customWindowTintColor)
        return;
    m_customWindowTintColor = color;
    ++m_tintChangeCount;
    const auto backgrounds = findChildren<PathPaneBackgroundView *>();
    for (PathPaneBackgroundView *background : backgrounds)
        background->updateForChangedTintColor();
    ::tintColorHasBeenChangedForced(this, false);
}

bool PathPaneContainerWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (!isInputEvent(event->type()) || !watched->isWidgetType())
        return QMainWindow::eventFilter(watched, event);
    auto *receiver = static_cast<QWidget *>(watched);
    // Dialogs and popups are windows of their own, so their input passes through even when this
    // window is their parent. For the rest, the test guarantees that the receiver lies inside this
    // window, which mapTo in handleInputEvent needs.
    if (receiver->window() != this)
        return QMainWindow::eventFilter(watched, event);
    if (event->type() == QEvent::ShortcutOverride && isTextField(receiver)) {
        // A text field claims the undo keys for its own typing; with none to take back they
        // reach the window's Undo and Redo, and so the document's undo stack.
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool undoKey = key->matches(QKeySequence::Undo);
        const bool redoKey = key->matches(QKeySequence::Redo) ||
                             key->keyCombination() ==
                                 QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z);
        // undoKey doubles as the direction: Ctrl+Shift+Z gives undoKey false and redoKey true, so
        // the field is asked about redo. Returning true keeps the event from the field, which
        // would otherwise accept it and receive a plain key press instead of the shortcut firing.
        if ((undoKey || redoKey) && !textFieldWithTyping(receiver, undoKey))
            return true;
    }
    // An event travelling up to parents is judged once.
    SeenEvent seen{event, int(event->type()), 0, QPointF()};
    // Event objects often live on the stack, so a later event can have the same address. The
    // timestamp and, for pointer events, the global position tell it from a repeat. The global
    // position is used because local ones change from a widget to its parent.
    if (event->isInputEvent()) {
        const auto *input = static_cast<const QInputEvent *>(event);
        seen.timestamp = input->timestamp();
        if (event->isPointerEvent())
            seen.globalPosition =
                static_cast<const QPointerEvent *>(event)->points().isEmpty()
                    ? QPointF()
                    : static_cast<const QPointerEvent *>(event)->points().first().globalPosition();
    }
    // A repeat goes on to the parent without being handled. Otherwise a press ignored by a child
    // would be judged again for its parent and could act on floating widgets or splitters twice.
    if (seen.event == m_lastHandledEvent.event && seen.type == m_lastHandledEvent.type &&
        seen.timestamp == m_lastHandledEvent.timestamp &&
        seen.globalPosition == m_lastHandledEvent.globalPosition)
        return false;
    m_lastHandledEvent = seen;
    return handleInputEvent(receiver, event);
}

bool PathPaneContainerWindow::handleInputEvent(QWidget *receiver, QEvent *event)
{
    if (m_controller && m_controller->areAnyPaneAnimationsInProgress())
        return true;

    // The pane gets the key before the focused widget, and its answer decides whether that widget
    // gets it at all. With no pane the key goes through.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        BaseFunctionPaneController *pane = visiblePane();
        return pane && pane->unhandledEventReceivedInWindows(event);
    }

    auto *mouse = dynamic_cast<QMouseEvent *>(event);
    if (!mouse)
        return false;
    // The receiver can be any nested widget, so positions are first brought to window coordinates:
    // (5, 5) in a child placed at (100, 40) becomes (105, 45).
    const QPoint windowPosition = receiver->mapTo(this, mouse->position().toPoint());
    auto *columns = qobject_cast<FunctionPaneContainerView *>(
        visiblePane() ? visiblePane()->contentView() : nullptr);

    if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
        // The count is read before closing because it decides about the press: one open widget is
        // closed and the press still goes on, while two or more are closed and the press is used
        // up.
        const int openWidgets = PaneFloatingWidgets::currentWidgetCountInWindow(this);
        if (!hasAttachedSheet() && openWidgets > 0) {
            PaneFloatingWidgets::closeCurrentWidgetsInWindow(this);
            if (openWidgets > 1)
                return true;
        }
        if (!m_viewToRedirectMouseEvents && columns && isActiveWindow() &&
            columns->checkForSplitterHitWithEvent(windowPosition)) {
            // Remembering the view lets the drag go on when the pointer leaves the splitter,
            // whichever widget of this window receives the moves. As a QPointer it turns null if
            // the column view is deleted during the drag.
            m_viewToRedirectMouseEvents = columns;
            columns->splitterMouseDown(columns->mapFrom(this, windowPosition));
            return true;
        }
        return false;
    }
    if (event->type() == QEvent::MouseMove && mouse->buttons() == Qt::NoButton && columns &&
        columns->isVisible())
        columns->updateHoveredSplitterForPoint(columns->mapFrom(this, windowPosition));
    if (m_viewToRedirectMouseEvents && columns && m_viewToRedirectMouseEvents == columns) {
        if (event->type() == QEvent::MouseMove && (mouse->buttons() & Qt::LeftButton)) {
            columns->splitterMouseDragged(columns->mapFrom(this, windowPosition));
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton) {
            columns->splitterMouseUp();
            m_viewToRedirectMouseEvents = nullptr;
            return true;
        }
    }
    return false;
}

void PathPaneContainerWindow::closeEvent(QCloseEvent *event)
{
    // An empty handler permits closing. A refusal returns before the controller is touched, so the
    // window stays usable.
    if (m_shouldClose && !m_shouldClose()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
    // The controller goes when the window closes, as the window object itself may live on. The
    // QPointer turns null on delete, so a later teardown() skips this part.
    if (m_controller) {
        m_controller->teardown();
        delete m_controller;
    }
}

void PathPaneContainerWindow::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    // The filter and the focus connection go before the controller, so events caused by its
    // destruction are not routed to panes that are being dismantled.
    qApp->removeEventFilter(this);
    disconnect(qApp, nullptr, this, nullptr);
    if (m_controller) {
        m_controller->teardown();
        delete m_controller;
    }
    m_viewToRedirectMouseEvents = nullptr;
    m_customWindowTintColor = QColor();
}

bool PathPaneContainerWindow::hasObjectForPrinting() const
{
    const BaseFunctionPaneController *pane = visiblePane();
    return pane && pane->hasObjectForPrinting();
}

QObject *PathPaneContainerWindow::objectForPrinting() const
{
    const BaseFunctionPaneController *pane = visiblePane();
    return pane ? pane->objectForPrinting() : nullptr;
}

bool PathPaneContainerWindow::handlesPrintingWithoutDocument() const
{
    const BaseFunctionPaneController *pane = visiblePane();
    return pane && pane->handlesPrintingWithoutDocument();
}

bool PathPaneContainerWindow::printNowWithoutDocument()
{
    BaseFunctionPaneController *pane = visiblePane();
    return pane && pane->printNowWithoutDocument();
}

int PathPaneContainerWindow::horizontalPagination() const
{
    const BaseFunctionPaneController *pane = visiblePane();
    // Without a pane both paging directions fall back to FitPagination, while the other print
    // questions answer false or null.
    return pane ? pane->horizontalPagination() : int(FitPagination);
}

int PathPaneContainerWindow::verticalPagination() const
{
    const BaseFunctionPaneController *pane = visiblePane();
    return pane ? pane->verticalPagination() : int(FitPagination);
}
