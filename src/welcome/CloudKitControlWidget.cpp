/*
 * Keeps a popover's single content view in step with the state of a database's cloud handler. The
 * constructor registers for state changes, and both the first load and every later change go
 * through updateContentView, which turns the state into a class name and swaps the view if the
 * name differs. Questions from the coordinator are shown over the window the popover is attached
 * to. Closing and teardown both end the registration.
 */
#include "welcome/CloudKitControlWidget.h"

#include "core/database/DatabasesManager.h"
#include "core/store/CoreDataPackageController.h"
#include "panes/QuestionPresentationHelper.h"
#include "welcome/CloudKitControlWidgetCloudKitContentView.h"
#include "welcome/CloudKitControlWidgetDifferentAccountOnCloudKitContentView.h"
#include "welcome/CloudKitControlWidgetEnableContentView.h"
#include "welcome/CloudKitControlWidgetGoneOnCloudKitContentView.h"
#include "welcome/CloudKitControlWidgetNeedToSaveFirstContentView.h"
#include "welcome/CloudKitControlWidgetiCloudContentView.h"

// State changes can arrive from here on, before any container exists; switchToContentViewClass
// ignores them then, and nibDidLoad makes the first choice.
CloudKitControlWidget::CloudKitControlWidget(CloudKitCoordinatorDatabaseHandler *handler, QWidget *windowForSheets,
                                             QObject *parent)
    : BaseFloatingWidget(parent)
    , m_handler(handler)
    , m_windowForSheets(windowForSheets)
{
    if (m_handler)
        m_handler->addDelegate(this);
}

CloudKitControlWidget::~CloudKitControlWidget()
{
    CloudKitControlWidget::teardown();
}

// Setting the flag first also stops switchToContentViewClass from building a new view while this
// one is being taken down.
void CloudKitControlWidget::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    if (m_handler)
        m_handler->removeDelegate(this);
    if (m_currentContentView) {
        m_currentContentView->teardown();
        m_currentContentView->deleteLater();
    }
    m_handler = nullptr;
    m_windowForSheets = nullptr;
    BaseFloatingWidget::teardown();
}

CloudKitControlWidgetBaseContentView *CloudKitControlWidget::currentContentView() const
{
    return m_currentContentView;
}

bool CloudKitControlWidget::loadNibNamed(const QString &)
{
    auto *container = new QWidget;
    container->resize(ContentWidth, 100);
    m_container = container;
    setContentView(container);
    return true;
}

void CloudKitControlWidget::nibDidLoad()
{
    updateContentView();
}

// States 1, 2 and 4 to 10 decide alone; for the rest, such as 0 or 3, the database decides.
// Without a handler the state counts as 0 and there is no package controller, so the result is the
// save-first view.
QString CloudKitControlWidget::contentViewClassNameForState() const
{
    const int state = m_handler ? m_handler->state() : 0;
    switch (state) {
    case 1: case 6: case 7: case 8: case 9: case 10:
        return QStringLiteral("CloudKitControlWidgetCloudKitContentView");
    case 4:
        return QStringLiteral("CloudKitControlWidgetGoneOnCloudKitContentView");
    case 5:
        return QStringLiteral("CloudKitControlWidgetDifferentAccountOnCloudKitContentView");
    case 2:
        return QStringLiteral("CloudKitControlWidgetNeedToSaveFirstContentView");
    default:
        break;
    }
    CoreDataPackageController *controller = m_handler ? m_handler->packageController() : nullptr;
    // A missing controller must return here, because its URL is read next.
    if (!controller || controller->isTemporary())
        return QStringLiteral("CloudKitControlWidgetNeedToSaveFirstContentView");
    if (DatabasesManager::sharedDatabasesManager().isDatabaseAtURLInICloud(controller->url()))
        return QStringLiteral("CloudKitControlWidgetiCloudContentView");
    return QStringLiteral("CloudKitControlWidgetEnableContentView");
}

void CloudKitControlWidget::updateContentView()
{
    switchToContentViewClass(contentViewClassNameForState());
}

// Compares by nibName(), so each content view must return its own class name there. Going from
// state 6 to 7 gives the same name and keeps the view as it is, whereas 6 to 4 replaces it.
void CloudKitControlWidget::switchToContentViewClass(const QString &className)
{
    if (m_tornDown || !m_container)
        return;
    if (m_currentContentView && m_currentContentView->nibName() == className)
        return;
    if (m_currentContentView) {
        m_currentContentView->teardown();
        m_currentContentView->hide();
        m_currentContentView->setParent(nullptr);
        // Deletion waits for the event loop, so a change set off from within the old view can
        // still return through its code.
        m_currentContentView->deleteLater();
        m_currentContentView = nullptr;
    }
    CloudKitControlWidgetBaseContentView *view = nullptr;
    // A name not listed here ends in the enable view.
    if (className == QLatin1String("CloudKitControlWidgetCloudKitContentView"))
        view = new CloudKitControlWidgetCloudKitContentView(this);
    else if (className == QLatin1String("CloudKitControlWidgetGoneOnCloudKitContentView"))
        view = new CloudKitControlWidgetGoneOnCloudKitContentView(this);
    else if (className == QLatin1String("CloudKitControlWidgetDifferentAccountOnCloudKitContentView"))
        view = new CloudKitControlWidgetDifferentAccountOnCloudKitContentView(this);
    else if (className == QLatin1String("CloudKitControlWidgetNeedToSaveFirstContentView"))
        view = new CloudKitControlWidgetNeedToSaveFirstContentView(this);
    else if (className == QLatin1String("CloudKitControlWidgetiCloudContentView"))
        view = new CloudKitControlWidgetiCloudContentView(this);
    else
        view = new CloudKitControlWidgetEnableContentView(this);
    // The content is loaded before the size is read, since popover and container both take their
    // size from the view.
    view->loadContent();
    m_currentContentView = view;
    resizeToSize(view->size(), true);
    m_container->resize(view->size());
    view->setParent(m_container);
    view->move(0, 0);
    // A child added to a parent that is already visible stays hidden until it is shown.
    view->show();
}

void CloudKitControlWidget::cloudKitCoordinatorDatabaseHandlerDidChangeState(CloudKitCoordinatorDatabaseHandler *)
{
    updateContentView();
}

void CloudKitControlWidget::cloudKitCoordinatorWantsToAskQuestion(CloudKitCoordinator *, const Question &question,
                                                                  std::function<void(int)> completion)
{
    // The popover's present window is preferred; the one given to the constructor serves while it
    // is not attached, and may be null if it has been closed and deleted.
    QWidget *window = attachedToView() ? attachedToView()->window() : m_windowForSheets.data();
    // The widget stays alive until the answer has been passed on.
    std::shared_ptr<BaseFloatingWidget> keep;
    // shared_from_this throws when no shared pointer owns the widget. The question is then still
    // asked, only without holding the widget.
    try {
        keep = shared_from_this();
    } catch (const std::bad_weak_ptr &) {
    }
    QuestionPresentationHelper::showQuestion(&question, window, [keep, completion](int answer) {
        if (completion)
            completion(answer);
    });
}

// Ends the registration, so later state changes build no view in a closed popover. The pointers
// and the flag stay as they are, and a later teardown repeats both calls, so handler and content
// view must accept them twice.
void CloudKitControlWidget::widgetWillClose()
{
    if (m_handler)
        m_handler->removeDelegate(this);
    if (m_currentContentView)
        m_currentContentView->teardown();
}
