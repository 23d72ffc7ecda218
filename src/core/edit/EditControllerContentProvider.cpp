#include "core/edit/EditControllerContentProvider.h"

EditControllerContentProvider::EditControllerContentProvider(
    BaseObject *rootObject, const QVariantMap &auxiliaryInformation)
    : m_rootObject(rootObject)
    , m_auxiliaryInformation(auxiliaryInformation)
{
}

EditControllerContentProvider::~EditControllerContentProvider()
{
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

void EditControllerContentProvider::teardown()
{
    for (const auto &c : m_contentControllers)
        c->teardown();
    m_contentControllers.clear();
}
