/*
 * Shows conflicts one after another in one sheet, with a spinner in the gaps. open() picks a
 * window and starts the spinner, presentConflict() puts a conflict view in its place, and
 * conflictIsDone() drops that view and spins until the next conflict comes. Spinner and conflict
 * view are both children of the content view, whose resizes the event filter follows. teardown()
 * ends it all and also runs from the destructor.
 */
#include "ConflictResolutionControllerMacUserInterface.h"

#include "merge/ConflictResolutionControllerMacUserInterfaceConflictView.h"

#include "core/store/CoreDataPackageController.h"
#include "platform/L10n.h"

#include <QEvent>
#include <QProgressBar>

namespace {
// A static inside a function is built on first use, so the lookup can be set during start-up in
// whatever order. It is empty until then, which open() checks.
ConflictResolutionControllerMacUserInterface::WindowForPackageController &lookup()
{
    static ConflictResolutionControllerMacUserInterface::WindowForPackageController l;
    return l;
}
} // namespace

void ConflictResolutionControllerMacUserInterface::setWindowForPackageControllerLookup(WindowForPackageController l)
{
    lookup() = std::move(l);
}

void ConflictResolutionControllerMacUserInterface::registerAsUserInterface()
{
    // The sheet gets no QObject parent, because the shared pointer owns it and a parent would
    // delete it a second time.
    ConflictResolutionController::setUserInterfaceFactory([](ConflictResolutionController *controller) {
        return std::make_shared<ConflictResolutionControllerMacUserInterface>(controller);
    });
}

ConflictResolutionControllerMacUserInterface::ConflictResolutionControllerMacUserInterface(
    ConflictResolutionController *controller, QObject *parent)
    : BaseSheet(parent)
    , m_controller(controller)
{
}

ConflictResolutionControllerMacUserInterface::~ConflictResolutionControllerMacUserInterface()
{
    ConflictResolutionControllerMacUserInterface::teardown();
}

QString ConflictResolutionControllerMacUserInterface::titleForHeader() const
{
    return L10n::app(QStringLiteral("_ConflictResolutionControllerMacUserInterface_Title"));
}

void ConflictResolutionControllerMacUserInterface::manuallyCreateAndAssignContentViewAndBottomBarContentView()
{
    auto *content = new QWidget;
    content->resize(900, 520);
    setContentView(content);
    m_spinner = new QProgressBar(content);
    // A range of 0 to 0 makes the bar a busy indicator without a percentage.
    m_spinner->setRange(0, 0);
    m_spinner->setTextVisible(false);
    m_spinner->setFixedSize(32, 32);
    m_spinner->hide();
    // The content is a plain QWidget, so its resizes can be seen only through a filter.
    content->installEventFilter(this);
}

bool ConflictResolutionControllerMacUserInterface::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == contentView() && event->type() == QEvent::Resize) {
        // The 16 is half the spinner's 32: a content of 900 by 520 puts it at 434, 244.
        const QRect bounds = contentView()->rect();
        if (m_spinner)
            m_spinner->move(bounds.width() / 2 - 16, bounds.height() / 2 - 16);
        if (m_conflictView)
            m_conflictView->setGeometry(bounds);
    }
    return BaseSheet::eventFilter(watched, event);
}

bool ConflictResolutionControllerMacUserInterface::isSpinning() const
{
    // Asks isHidden() and not isVisible(), so a started spinner counts even while the sheet itself
    // is not on screen.
    return m_spinner && !m_spinner->isHidden();
}

void ConflictResolutionControllerMacUserInterface::startSpinner()
{
    if (m_spinner) {
        m_spinner->move(contentView()->width() / 2 - 16, contentView()->height() / 2 - 16);
        m_spinner->show();
        m_spinner->raise();
    }
}

void ConflictResolutionControllerMacUserInterface::stopSpinner()
{
    if (m_spinner)
        m_spinner->hide();
}

void ConflictResolutionControllerMacUserInterface::open()
{
    if (isOpen() || !m_controller)
        return;
    QObject *attachment = m_controller->attachmentInformationForUserInterface();
    QWidget *window = nullptr;
    if (auto *package = qobject_cast<CoreDataPackageController *>(attachment)) {
        if (lookup())
            window = lookup()(package);
    } else if (auto *widget = qobject_cast<QWidget *>(attachment)) {
        window = widget->window();
    }
    if (window)
        openAsSheetModalForWindow(window);
    else
        openAsWindow();
    startSpinner();
}

void ConflictResolutionControllerMacUserInterface::dropConflictView()
{
    if (!m_conflictView)
        return;
    // The view stops observing the conflict before anything else. It is deleted later, not here,
    // since this call may come from a click on one of its own buttons; until then it is hidden.
    m_conflictView->teardown();
    m_conflictView->hide();
    m_conflictView->deleteLater();
    m_conflictView = nullptr;
}

void ConflictResolutionControllerMacUserInterface::presentConflict(ConflictResolutionControllerConflict *conflict)
{
    dropConflictView();
    m_conflict = conflict;
    if (!conflict || !contentView())
        return;
    stopSpinner();
    m_conflictView = new ConflictResolutionControllerMacUserInterfaceConflictView(contentView()->rect(), conflict, this,
                                                                                   true, false, contentView());
    m_conflictView->show();
}

void ConflictResolutionControllerMacUserInterface::conflictIsDone(ConflictResolutionControllerConflict *conflict)
{
    // A report about another conflict than the one shown is ignored, so a late one cannot remove
    // the next conflict's view.
    if (!conflict || conflict != m_conflict)
        return;
    dropConflictView();
    m_conflict = nullptr;
    startSpinner();
}

void ConflictResolutionControllerMacUserInterface::close()
{
    if (isOpen())
        BaseSheet::close(this);
}

void ConflictResolutionControllerMacUserInterface::teardown()
{
    if (m_tornDown)
        return;
    // Set first, so a nested or second call returns at once. The conflict view goes before the
    // base sheet is torn down.
    m_tornDown = true;
    dropConflictView();
    m_conflict = nullptr;
    m_spinner = nullptr;
    m_controller = nullptr;
    BaseSheet::teardown();
}
