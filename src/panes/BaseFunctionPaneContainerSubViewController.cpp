/*
 * Builds one column of a pane, its content inside a frame view, and asks the pane behind the
 * container view for almost everything else. initializeColumn() gets the content first, by hand or
 * from a nib builder, and then makes the frame around it. The pane is looked up afresh on each
 * use, so getters fall back to null or 0 while there is none. teardown() deletes the views before
 * the base class finishes.
 */
#include "panes/BaseFunctionPaneContainerSubViewController.h"

#include "core/panes/FunctionPaneClass.h"
#include "panes/BaseFunctionPaneController.h"
#include "panes/FunctionPaneContainerView.h"
#include "panes/FunctionPaneSubViewContainerView.h"
#include "panes/NibCache.h"

#include <QWidget>

BaseFunctionPaneContainerSubViewController::BaseFunctionPaneContainerSubViewController(
    FunctionPaneContainerView *containerView)
    : m_containerView(containerView)
{
}

BaseFunctionPaneContainerSubViewController::~BaseFunctionPaneContainerSubViewController()
{
    // Does nothing when teardown() has already run. A subclass's override can't be reached from
    // here, because that part of the object is gone by now.
    BaseFunctionPaneContainerSubViewController::teardown();
}

void BaseFunctionPaneContainerSubViewController::initializeColumn()
{
    if (m_subView)
        return;
    // Content comes before the frame, since the frame takes in only the content view that exists
    // when it is built.
    if (!manuallyCreateContentView())
        loadContentViewNib();
    buildContainerViewsAndAddContentView();
}

void BaseFunctionPaneContainerSubViewController::loadContentViewNib()
{
    if (m_contentView)
        return;
    // With no builder of that name the column gets a frame without content, and the bindings are
    // not enabled here.
    if (const NibCache::Builder *builder = NibCache::nibNamed(nibName())) {
        m_contentView = (*builder)(this).contentView;
        enableUIBindings();
    }
}

void BaseFunctionPaneContainerSubViewController::buildContainerViewsAndAddContentView()
{
    // m_subView has to be set before contentRect() is called below, which answers an empty
    // rectangle without it.
    m_subView = new FunctionPaneSubViewContainerView(QRect(0, 0, 1000, 500), this);
    if (m_contentView) {
        // The frame becomes the owner of the content here. setParent() also hides a widget, which
        // is why show() follows.
        m_contentView->setParent(m_subView);
        m_contentView->setGeometry(contentRect());
        m_contentView->show();
    }
}

BaseFunctionPaneController *BaseFunctionPaneContainerSubViewController::functionPane() const
{
    return m_containerView ? m_containerView->functionPaneController() : nullptr;
}

FunctionPaneDescriptionPtr
BaseFunctionPaneContainerSubViewController::functionPaneDescription() const
{
    BaseFunctionPaneController *pane = functionPane();
    return pane ? pane->functionPaneDescription() : nullptr;
}

ManagedObjectContext *BaseFunctionPaneContainerSubViewController::managedObjectContext() const
{
    BaseFunctionPaneController *pane = functionPane();
    return pane ? pane->managedObjectContext() : nullptr;
}

PathPaneContainerController *
BaseFunctionPaneContainerSubViewController::pathPaneContainerController() const
{
    BaseFunctionPaneController *pane = functionPane();
    return pane ? pane->pathPaneContainerController() : nullptr;
}

int BaseFunctionPaneContainerSubViewController::leftLayoutMargin() const
{
    BaseFunctionPaneController *pane = functionPane();
    return pane ? pane->leftLayoutMargin() : 0;
}

int BaseFunctionPaneContainerSubViewController::topLayoutMargin() const
{
    BaseFunctionPaneController *pane = functionPane();
    return pane ? pane->topLayoutMargin() : 0;
}

int BaseFunctionPaneContainerSubViewController::bottomLayoutMargin() const
{
    BaseFunctionPaneController *pane = functionPane();
    return pane ? pane->bottomLayoutMargin() : 0;
}

int BaseFunctionPaneContainerSubViewController::marginsForContent() const
{
    BaseFunctionPaneController *pane = functionPane();
    return pane && pane->functionPaneContainerViewStyle() != 0 ? 6 : 0;
}

QRect BaseFunctionPaneContainerSubViewController::contentRect() const
{
    if (!m_subView)
        return {};
    BaseFunctionPaneController *pane = functionPane();
    return m_subView->rectForContentWithStyle(pane ? pane->functionPaneContainerViewStyle() : 0);
}

// Key k of column class C in a pane saving under P becomes P_C_k, so one column class keeps
// separate settings in differently named panes. Without a pane the result is _C_k.
QString BaseFunctionPaneContainerSubViewController::globalKeyForKey(const QString &key) const
{
    BaseFunctionPaneController *pane = functionPane();
    const QString paneName = pane ? pane->nameForSavingPreferences() : QString();
    return QStringLiteral("%1_%2_%3").arg(paneName, className(), key);
}

QVariant BaseFunctionPaneContainerSubViewController::valueForUndefinedKey(const QString &key)
{
    // A stored 0 or false is still valid and is kept; only an invalid value falls through to the
    // default.
    const QVariant value = PreferenceSavingPaneController::valueForUndefinedKey(key);
    return value.isValid() ? value : defaultValueForKeyFromFunctionPane(key);
}

// The lookup key leaves out the pane's name (C_k for class C and key k), because the pane's own
// class is the one being asked.
QVariant BaseFunctionPaneContainerSubViewController::defaultValueForKeyFromFunctionPane(
    const QString &key) const
{
    BaseFunctionPaneController *pane = functionPane();
    const FunctionPaneClass *cls = pane ? pane->paneClass() : nullptr;
    return cls ? cls->defaultValueForKey(QStringLiteral("%1_%2").arg(className(), key))
               : QVariant();
}

void BaseFunctionPaneContainerSubViewController::backgroundModeDidChange()
{
    announceDidChangeValueForKey(QStringLiteral("backgroundMode"));
    if (m_subView)
        m_subView->update();
}

void BaseFunctionPaneContainerSubViewController::teardown()
{
    if (m_tornDown)
        return;
    // Set before anything is deleted, so a call that comes back in during the deletions returns at
    // once.
    m_tornDown = true;
    if (m_subView) {
        m_subView->setController(nullptr);
        delete m_subView;
    }
    // Deleting the frame also deletes the content inside it and clears this pointer, so only
    // content that never got into a frame is deleted here.
    delete m_contentView;
    disableUIBindings();
    PreferenceSavingPaneController::teardown();
}

FunctionPaneSubViewContainerView *BaseFunctionPaneContainerSubViewController::view() const
{
    return m_subView;
}

QWidget *BaseFunctionPaneContainerSubViewController::contentView() const
{
    return m_contentView;
}

FunctionPaneContainerView *
BaseFunctionPaneContainerSubViewController::functionPaneContainerView() const
{
    return m_containerView;
}

QWidget *BaseFunctionPaneContainerSubViewController::firstKeyView() const
{
    return m_firstKeyView;
}

QWidget *BaseFunctionPaneContainerSubViewController::lastKeyView() const
{
    return m_lastKeyView;
}
