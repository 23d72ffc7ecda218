#pragma once

#include "core/model/BaseObject.h"
#include "core/panes/FunctionPaneDescription.h"

#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class BaseFunctionPaneContainerSubViewController;
class BaseFunctionPaneController;
class FunctionPaneContainerViewSplitterView;
class ButtonBar;
class ButtonBarButton;
class ConfigurationUserInterface;
class ConfigurationView;
class ConfigurationViewDelegate;
class QScrollArea;
class QWidget;

// What the chart and report editors share about the stored object they edit: finding it in the
// pane's description, counting changes against the last save, the question on leaving, the
// finish button, and the layout of the editing column with the inspector on its right.
//
// Leaving: Save stores and leaves once the save is done (never later than SaveTimeLimitMs),
// Discard leaves, Cancel (Escape) keeps the editor and puts the path back as it was when the
// pane came in. Every change counts; a save marks the count it stored, so edits made while a
// save runs stay unsaved.
class SavedObjectEditorSupport
{
public:
    static constexpr int SaveTimeLimitMs = 10000;

    explicit SavedObjectEditorSupport(BaseFunctionPaneController *pane);

    // The stored object a description names, while it exists.
    template<typename T>
    static T *liveSavedObject(const QVariant &value)
    {
        auto *saved = dynamic_cast<T *>(value.value<BaseObject *>());
        return saved && !saved->isDeleted() && saved->managedObjectContext() ? saved : nullptr;
    }
    // "<function name> – <title>", or the function name alone without a title.
    static QString displayName(const QString &functionName, const QString &title);

    // Changes against the last save.
    void noteChange() { ++m_changeCount; }
    bool hasChangesAfterSave() const { return m_changeCount != m_savedChangeCount; }
    void noteSaved() { m_savedChangeCount = m_changeCount; }

    // The path when the pane came in (at set-up), to go back to when the user stays.
    void rememberPathWhenAdded();

    struct LeaveQuestion
    {
        QString message;
        QString informative;
        QString iconName;
    };
    // save gets the function to run once the save is done.
    using Save = std::function<void(std::function<void()> done)>;
    // Asks on the window; a second request while the question is open replaces the first.
    void askWhetherToSaveBeforeLeaving(const LeaveQuestion &question, QWidget *window,
                                       std::function<void()> completionHandler, Save save);
    bool isLeaveQuestionOpen() const { return bool(m_pendingLeaveCompletion); }

    // The views of the navigation bar with the finish button added, when the path has a pane to
    // go back to.
    QList<QWidget *> viewsWithFinishButton(QList<QWidget *> views, const QString &title, std::function<void()> finish);
    ButtonBarButton *finishButton() const { return m_finishButton; }

    // The editing column fills the bounds left of the inspector position, the inspector the rest.
    static QRect rectOfColumn(const QString &columnName, const QString &editColumnName,
                              const QString &inspectorColumnName, const QRect &bounds, int inspectorPosition);
    // The splitter left of the inspector, which the user drags to widen or narrow it: it sits
    // fixedWidth from the right of the bounds, moved by the offset stored for the pane (limited
    // to MinimumInspectorSplitterOffset ... MaximumInspectorSplitterOffset), and ends the bars
    // at the inspector.
    static inline const QString InspectorSplitterIdentifier = QStringLiteral("inspectorSplitter");
    static constexpr int MinimumInspectorSplitterOffset = -200;
    static constexpr int MaximumInspectorSplitterOffset = 70;
    static FunctionPaneContainerViewSplitterView *newInspectorSplitter(BaseFunctionPaneController *pane,
                                                                       BaseFunctionPaneContainerSubViewController *inspector);
    // An editor whose inspector keeps other limits passes them.
    static int inspectorSplitterPosition(const QString &paneClassName, const QRect &bounds, int fixedWidth,
                                         int minimumOffset = MinimumInspectorSplitterOffset,
                                         int maximumOffset = MaximumInspectorSplitterOffset);
    // Moves the inspector splitter by delta within the limits; false for any other splitter.
    static bool dragInspectorSplitter(FunctionPaneContainerViewSplitterView *splitter, int delta,
                                      int minimumOffset = MinimumInspectorSplitterOffset,
                                      int maximumOffset = MaximumInspectorSplitterOffset);

    // The editing bar under the pane's top margin, as wide as the content less the bars' margin.
    static QRect rectForTopBar(const QWidget *contentView, int top, int rightMargin, int height);
    static void setUpTopBar(ButtonBar *bar, int leftSpacing);
    static void layoutTopBar(ButtonBar *bar, int leftSpacing, const QRect &rect);

    // Asks for one existing file in a sheet on the window; done gets its path, and is not called
    // when the user cancels.
    static void chooseFile(QWidget *window, const QString &nameFilter, std::function<void(const QString &)> done);
    // The file's bytes; nothing when it cannot be read or holds more than maximumBytes.
    static std::optional<QByteArray> readFile(const QString &path, qint64 maximumBytes);

    // Drops a pending leave and deletes the finish button when no bar holds it. Safe twice.
    void teardown();

private:
    QPointer<BaseFunctionPaneController> m_pane;
    QList<FunctionPaneDescriptionPtr> m_pathWhenAdded;
    std::function<void()> m_pendingLeaveCompletion;
    QPointer<ButtonBarButton> m_finishButton;
    quint64 m_changeCount = 0;
    quint64 m_savedChangeCount = 0;
};

// The options panel of an editor's inspector: the selection's configurations in a panel that
// scrolls vertically and is as wide as the inspector.
class EditorInspectorPanel
{
public:
    // A new panel for the configurations in parent (none for an empty list).
    void show(const QList<ConfigurationUserInterface *> &configurations, QWidget *parent,
              ConfigurationViewDelegate *delegate);
    void remove();
    void layoutInRect(const QRect &area);
    void teardown();
    ConfigurationView *configurationView() const { return m_configurationView; }
    QScrollArea *scrollView() const { return m_scrollView; }

private:
    QPointer<QScrollArea> m_scrollView;
    QPointer<ConfigurationView> m_configurationView;
};
