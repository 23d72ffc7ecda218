/*
 * Backs editors of stored objects with the steps that depend on order: the question on leaving,
 * the finish button, the inspector column with its splitter, the top bar and reading a chosen
 * file. An editor records its path first, because a cancelled question restores that recorded
 * path. The other answers run the pending completion, either at once or after a save. That pending
 * completion doubles as the mark that a question is open. The inspector panel puts a configuration
 * view into a scroll area and sizes it by hand.
 */
#include "SavedObjectEditorSupport.h"

#include "configuration/ConfigurationView.h"
#include "controls/ButtonBar.h"
#include "controls/ButtonBarButton.h"
#include "core/database/Question.h"
#include "core/panes/FunctionPaneDescriptionsContainer.h"
#include "panes/BaseFunctionPaneController.h"
#include "panes/FunctionPaneContainerViewSplitterView.h"
#include "panes/PaneBarButtons.h"
#include "panes/PathPaneContainerController.h"
#include "panes/QuestionPresentationHelper.h"
#include "platform/L10n.h"
#include "platform/UserDefaults.h"

#include <QFile>
#include <QFileDialog>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <memory>

namespace {
QString commonText(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreCommon"));
}
} // namespace

SavedObjectEditorSupport::SavedObjectEditorSupport(BaseFunctionPaneController *pane)
    : m_pane(pane)
{
}

QString SavedObjectEditorSupport::displayName(const QString &functionName, const QString &title)
{
    // arg() works on the literal alone, before the joining, so a "%1" inside functionName stays as
    // it is.
    return title.isEmpty() ? functionName : functionName + QStringLiteral(" \u2013 %1").arg(title);
}

void SavedObjectEditorSupport::rememberPathWhenAdded()
{
    // Without a container or a path the list recorded before stays, which is empty at first. A
    // cancelled question hands this list back to the container, so this has to run before the user
    // can leave.
    if (PathPaneContainerController *container = m_pane ? m_pane->pathPaneContainerController() : nullptr)
        if (const auto path = container->functionPaneDescriptionContainer())
            m_pathWhenAdded = path->functionPaneDescriptions();
}

void SavedObjectEditorSupport::askWhetherToSaveBeforeLeaving(const LeaveQuestion &texts, QWidget *window,
                                                             std::function<void()> completionHandler, Save save)
{
    // An empty handler is turned away here because only a non-empty m_pendingLeaveCompletion shows
    // that a question is open.
    if (!completionHandler)
        return;
    // Read before the member is overwritten; afterwards it would be true on each call. A second
    // request replaces only the completion, while the texts and the save function of the first
    // stay in force.
    const bool alreadyAsking = bool(m_pendingLeaveCompletion);
    m_pendingLeaveCompletion = std::move(completionHandler);
    if (alreadyAsking)
        return;
    Question question(texts.message, texts.informative);
    question.setIconName(texts.iconName);
    question.setOkButtonTitle(commonText("_Common_Save"));
    question.setOtherButtonsTitles({commonText("_Common_Discard")});
    question.setCancelButtonTitle(commonText("_Common_CancelButton"));
    // The support lives in its pane: while the pane exists, so does this.
    QPointer<BaseFunctionPaneController> pane = m_pane;
    QuestionPresentationHelper::showQuestion(&question, window, [this, pane, save = std::move(save)](int answer) {
        if (!pane)
            return;
        // The completion is taken out and the member emptied before anything runs, so
        // isLeaveQuestionOpen() is false again by then and a new request to leave can ask anew. A
        // moved-from std::function has no guaranteed state, hence the explicit nullptr.
        std::function<void()> completion = std::move(m_pendingLeaveCompletion);
        m_pendingLeaveCompletion = nullptr;
        if (answer == Question::CancelAnswer) {
            // The user stays: the path goes back to this pane and the change is dropped.
            if (PathPaneContainerController *container = pane->pathPaneContainerController())
                container->restoreFunctionPaneDescriptionsWithoutRebuilding(m_pathWhenAdded);
            return;
        }
        // Discard leaves at once, and so does Save in an editor that passed no save function. The
        // completion can be empty here, since teardown() clears it while the question may still be
        // open.
        if (answer != Question::OKAnswer || !save) {
            if (completion)
                completion();
            return;
        }
        // Leaving waits for the save, but never longer than the limit.
        auto once = std::make_shared<std::function<void()>>(std::move(completion));
        // The timer and the save share one completion through the pointer, and whichever comes
        // first uses it up. A save done after 3 seconds leaves then, and the timer at 10 seconds
        // finds nothing to run; a save that takes 12 seconds leaves at 10, and its own call at 12
        // does nothing.
        const auto leave = [once] {
            if (*once) {
                // Emptied before the run, so a call that comes back in from inside the completion
                // finds nothing and cannot leave twice.
                auto run = std::move(*once);
                *once = nullptr;
                run();
            }
        };
        // The timer starts before the save, so the limit also covers a save that never reports
        // back. With the pane as context, it does not fire once the pane is destroyed.
        QTimer::singleShot(SaveTimeLimitMs, pane, leave);
        save(leave);
    });
}

QList<QWidget *> SavedObjectEditorSupport::viewsWithFinishButton(QList<QWidget *> views, const QString &title,
                                                                 std::function<void()> finish)
{
    PathPaneContainerController *container = m_pane ? m_pane->pathPaneContainerController() : nullptr;
    const auto path = container ? container->functionPaneDescriptionContainer() : nullptr;
    // Alone in its path the editor has nowhere to go back to.
    if (!path || path->count() <= 1)
        return views;
    // Made once and reused, so the title and finish of later calls have no effect while the button
    // exists. If a bar has deleted it, the QPointer is null and a new one is made.
    if (!m_finishButton)
        m_finishButton = PaneBarButtons::makeFinishButton(title, std::move(finish));
    views << m_finishButton;
    return views;
}

QRect SavedObjectEditorSupport::rectOfColumn(const QString &columnName, const QString &editColumnName,
                                             const QString &inspectorColumnName, const QRect &bounds,
                                             int inspectorPosition)
{
    // With bounds 1000 wide and a position of 700, the editing column gets x 0 to 699, the
    // splitter keeps the one pixel at 700, and the inspector starts at 701 and is 299 wide. The
    // position serves as a width here and as an x coordinate below, so the bounds are expected to
    // start at x 0.
    if (columnName == editColumnName)
        return QRect(bounds.x(), bounds.y(), inspectorPosition, bounds.height());
    if (columnName == inspectorColumnName)
        return QRect(inspectorPosition + 1, bounds.y(), bounds.width() - inspectorPosition - 1, bounds.height());
    // An unknown column name gives a null rectangle.
    return {};
}

FunctionPaneContainerViewSplitterView *
SavedObjectEditorSupport::newInspectorSplitter(BaseFunctionPaneController *pane,
                                               BaseFunctionPaneContainerSubViewController *inspector)
{
    // The identifier links three places: dragInspectorSplitter() accepts only splitters that carry
    // it, and inspectorSplitterPosition() builds its defaults key from it.
    auto *splitter = new FunctionPaneContainerViewSplitterView(InspectorSplitterIdentifier,
                                                               FunctionPaneContainerViewSplitterView::Vertical, pane);
    splitter->setSetsRightMarginForBars(true);
    if (inspector)
        splitter->setAttachedSubViewControllerForVisualization(inspector, FunctionPaneContainerViewSplitterView::MinXEdge);
    return splitter;
}

int SavedObjectEditorSupport::inspectorSplitterPosition(const QString &paneClassName, const QRect &bounds,
                                                         int fixedWidth, int minimumOffset, int maximumOffset)
{
    const QString key = QStringLiteral("SplitterUserInfo_%1_%2").arg(paneClassName, InspectorSplitterIdentifier);
    // A missing entry reads as 0 before the limits apply. A negative offset moves the splitter
    // left and widens the inspector: with bounds 1000 wide, a fixed width of 300 and the default
    // limits, a stored -500 counts as -200 and gives position 500, while a stored 90 counts as 70
    // and gives 770.
    const int offset =
        std::clamp(UserDefaults::standardUserDefaults().dictionaryForKey(key).value(QStringLiteral("offset")).toInt(),
                   minimumOffset, maximumOffset);
    return bounds.width() - fixedWidth + offset;
}

bool SavedObjectEditorSupport::dragInspectorSplitter(FunctionPaneContainerViewSplitterView *splitter, int delta,
                                                     int minimumOffset, int maximumOffset)
{
    if (!splitter || splitter->identifier() != InspectorSplitterIdentifier)
        return false;
    // The sum is limited, not the step: from offset 60 a delta of 30 ends at the default limit of
    // 70.
    splitter->setOffset(std::clamp(splitter->offset() + delta, minimumOffset, maximumOffset));
    return true;
}

QRect SavedObjectEditorSupport::rectForTopBar(const QWidget *contentView, int top, int rightMargin, int height)
{
    // No content view, or one narrower than the margin, ends in a width of 0: 100 less 120 would
    // be -20, which std::max below turns into 0.
    const int width = contentView ? contentView->width() - rightMargin : 0;
    return QRect(0, top, std::max(0, width), height);
}

void SavedObjectEditorSupport::setUpTopBar(ButtonBar *bar, int leftSpacing)
{
    bar->setLeftSpacing(leftSpacing);
    bar->setHasShadowOnBottom(true);
    bar->setSpaceBetweenViews(6);
    // A child added to a parent that is already visible stays hidden until it is shown. Raising it
    // puts it above the siblings that exist at this moment.
    bar->show();
    bar->raise();
}

void SavedObjectEditorSupport::layoutTopBar(ButtonBar *bar, int leftSpacing, const QRect &rect)
{
    if (!bar)
        return;
    bar->setLeftSpacing(leftSpacing);
    bar->setGeometry(rect);
    // Raised on each layout, since siblings created after setUpTopBar() would otherwise lie over
    // the bar.
    bar->raise();
    bar->alignViews();
}

void SavedObjectEditorSupport::chooseFile(QWidget *window, const QString &nameFilter,
                                          std::function<void(const QString &)> done)
{
    auto *dialog = new QFileDialog(window);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilter(nameFilter);
    // open() returns at once, so the dialog lives on the heap and deletes itself when it closes.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // done must be callable, as it is connected without a check. The connection ends with the
    // dialog.
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog, std::move(done));
    dialog->open();
}

std::optional<QByteArray> SavedObjectEditorSupport::readFile(const QString &path, qint64 maximumBytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > maximumBytes)
        return std::nullopt;
    // The size can change between the check and the read.
    QByteArray data = file.read(maximumBytes + 1);
    // The read asks for one byte more than allowed, so growth shows up: with a limit of 1000, a
    // file that has grown to 1500 yields 1001 bytes and is rejected, while exactly 1000 passes. An
    // empty file gives an empty array, not nullopt.
    if (data.size() > maximumBytes || file.error() != QFileDevice::NoError)
        return std::nullopt;
    return data;
}

void SavedObjectEditorSupport::teardown()
{
    m_pendingLeaveCompletion = nullptr;
    // A button with a parent is deleted by that parent. The QPointer turns null on deletion, which
    // lets a second call pass over it.
    if (m_finishButton && !m_finishButton->parentWidget())
        delete m_finishButton.data();
}

// --- EditorInspectorPanel ----------------------------------------------------------------------

void EditorInspectorPanel::show(const QList<ConfigurationUserInterface *> &configurations, QWidget *parent,
                                ConfigurationViewDelegate *delegate)
{
    // Runs before the check for an empty list, so showing no configurations clears the former
    // panel.
    remove();
    if (configurations.isEmpty() || !parent)
        return;
    m_scrollView = new QScrollArea(parent);
    m_scrollView->setFrameShape(QFrame::NoFrame);
    m_scrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area leaves the size of its widget alone, so the configuration view gets its
    // width and height only from layoutInRect(), which has to follow show().
    m_scrollView->setWidgetResizable(false);
    m_scrollView->setGeometry(parent->rect());
    m_scrollView->viewport()->setAutoFillBackground(false);
    m_configurationView = new ConfigurationView(configurations, delegate, ConfigurationView::InspectorDisplayIntent);
    m_configurationView->setInnerMargins(8);
    m_configurationView->setWindowForSheets(parent->window());
    // From here on the scroll area owns the configuration view.
    m_scrollView->setWidget(m_configurationView);
    m_scrollView->show();
}

void EditorInspectorPanel::remove()
{
    if (m_configurationView) {
        // Torn down now but deleted later, so this can run from a handler of one of the panel's
        // own controls. The pointer is cleared by hand because the object lives on until the event
        // loop deletes it.
        m_configurationView->teardown();
        m_configurationView->deleteLater();
        m_configurationView = nullptr;
    }
    if (m_scrollView) {
        // Hidden at once, or the old panel would stay visible beside a new one until its deletion.
        m_scrollView->hide();
        m_scrollView->deleteLater();
        m_scrollView = nullptr;
    }
}

void EditorInspectorPanel::layoutInRect(const QRect &area)
{
    if (!m_scrollView)
        return;
    m_scrollView->setGeometry(area);
    if (m_configurationView) {
        // The viewport follows the new geometry only once the scroll view has laid itself out,
        // which a hidden one has not: the width comes from the area itself.
        QScrollBar *bar = m_scrollView->verticalScrollBar();
        const int width = std::max(0, area.width() - 2 * m_scrollView->frameWidth()
                                          - (bar && bar->isVisibleTo(m_scrollView) ? bar->sizeHint().width() : 0));
        // The height follows from the width, so the width must be settled first: an area 300 wide
        // without a frame and with a visible bar of 14 leaves 286. Content taller than the area
        // scrolls.
        m_configurationView->setGeometry(0, 0, width, m_configurationView->requiredHeightForWidth(width));
    }
}

void EditorInspectorPanel::teardown()
{
    // Only the configuration view is told; both widgets and pointers stay, and the parent deletes
    // the scroll area with its other children.
    if (m_configurationView)
        m_configurationView->teardown();
}
