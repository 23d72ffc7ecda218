/*
 * Owns the cards shown for one root object and carries two requests for the view: which card to
 * scroll to and which one gets the focus. The view reads a request after layout work and flushes
 * it; a newer request simply replaces the older.
 */
#include "core/edit/EditControllerContentProvider.h"

EditControllerContentProvider::EditControllerContentProvider(
    BaseObject *rootObject, const QVariantMap &auxiliaryInformation)
    : m_rootObject(rootObject)
    , m_auxiliaryInformation(auxiliaryInformation)
{
}

EditControllerContentProvider::~EditControllerContentProvider()
{
    // Harmless after an explicit teardown(), which leaves no cards to visit.
    teardown();
}

BaseEditContentController *
EditControllerContentProvider::contentControllerForClassName(const QString &className) const
{
    for (const auto &c : m_contentControllers)
        if (c->className() == className)
            return c.get();
    return nullptr;
}

void EditControllerContentProvider::setContentControllerToScrollToVisibleDuringLayout(
    BaseEditContentController *controller, const QVariant &element)
{
    m_scrollToVisible = controller;
    m_scrollToVisibleElement = element;
}

void EditControllerContentProvider::flushScrollToVisibleInformation()
{
    m_scrollToVisible = nullptr;
    m_scrollToVisibleElement = QVariant();
}

void EditControllerContentProvider::setContentControllerToMakeKeyViewAfterLayout(
    BaseEditContentController *controller, const QVariantMap &userInfo)
{
    m_makeKey = controller;
    m_makeKeyUserInfo = userInfo;
}

void EditControllerContentProvider::flushContentControllersToMakeKey()
{
    m_makeKey = nullptr;
    m_makeKeyUserInfo.clear();
}

void EditControllerContentProvider::teardown()
{
    // Both requests hold plain pointers to cards owned by the list below, so they are dropped
    // before the cards can be destroyed.
    flushScrollToVisibleInformation();
    flushContentControllersToMakeKey();
    // Every card is torn down before the first is released, so a card can still reach its
    // neighbours meanwhile.
    for (const auto &c : m_contentControllers)
        c->teardown();
    m_contentControllers.clear();
}
