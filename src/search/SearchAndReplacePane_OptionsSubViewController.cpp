/*
 * Hosts the options view in a plain content widget and hands it the search-and-replace controller
 * of the enclosing pane. An event filter keeps the view as large as the content widget, and
 * teardown ends the view before the base class.
 */
#include "SearchAndReplacePane_OptionsSubViewController.h"

#include "SearchAndReplacePane.h"
#include "SearchAndReplacePaneOptionsView.h"

#include <QEvent>

SearchAndReplacePane_OptionsSubViewController::SearchAndReplacePane_OptionsSubViewController(
    FunctionPaneContainerView *containerView)
    : BaseFunctionPaneContainerSubViewController(containerView)
{
}

SearchAndReplacePane_OptionsSubViewController::~SearchAndReplacePane_OptionsSubViewController()
{
    teardown();
}

SearchAndReplaceController *
SearchAndReplacePane_OptionsSubViewController::searchAndReplaceController() const
{
    // The cast gives null when the pane is of another type, and the result is then null as well.
    auto *pane = qobject_cast<SearchAndReplacePane *>(functionPane());
    return pane ? pane->searchAndReplaceController() : nullptr;
}

bool SearchAndReplacePane_OptionsSubViewController::manuallyCreateContentView()
{
    auto *content = new QWidget;
    content->resize(100, 100);
    setContentView(content);
    auto *pane = qobject_cast<SearchAndReplacePane *>(functionPane());
    m_optionsView = new SearchAndReplacePaneOptionsView(
        content->rect(), searchAndReplaceController(), pane, content);
    content->installEventFilter(this);
    return true;
}

bool SearchAndReplacePane_OptionsSubViewController::eventFilter(QObject *watched, QEvent *event)
{
    // Size changes reach the view here, as the content widget has no layout; the event still goes
    // on to the base class.
    if (watched == contentView() && event->type() == QEvent::Resize && m_optionsView)
        m_optionsView->setGeometry(contentView()->rect());
    return BaseFunctionPaneContainerSubViewController::eventFilter(watched, event);
}

void SearchAndReplacePane_OptionsSubViewController::teardown()
{
    if (m_optionsView)
        m_optionsView->teardown();
    BaseFunctionPaneContainerSubViewController::teardown();
}

ALR_REGISTER_SUBVIEW_CONTROLLER(SearchAndReplacePane_OptionsSubViewController)
