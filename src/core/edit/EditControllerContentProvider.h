#pragma once

#include "core/edit/BaseEditContentController.h"

#include <QVariantMap>

#include <vector>

class BaseObject;

// Keys of the auxiliary information handed with a new root object.
inline const QString EditController_ReplaceAnimationEnumNumber =
    QStringLiteral("EditController_ReplaceAnimationEnumNumber");
inline const QString EditController_PlatformViewToAnimateFromGlobalRectValue =
    QStringLiteral("EditController_PlatformViewToAnimateFromGlobalRectValue");
inline const QString EditController_ShouldAutomaticallyAssignFirstResponderToFirstKeyView =
    QStringLiteral("EditController_ShouldAutomaticallyAssignFirstResponderToFirstKeyView");
inline const QString EditController_ContentControllerClassNameToScrollToVisible =
    QStringLiteral("EditController_ContentControllerClassNameToScrollToVisible");

// What an editor shows for one root object: its content controllers in order. A provider without
// root stands for "nothing to edit" (the view shows the controller's placeholder).
class EditControllerContentProvider
{
public:
    EditControllerContentProvider(BaseObject *rootObject, const QVariantMap &auxiliaryInformation);
    ~EditControllerContentProvider();

    EditControllerContentProvider(const EditControllerContentProvider &) = delete;
    EditControllerContentProvider &operator=(const EditControllerContentProvider &) = delete;

    BaseObject *rootObject() const { return m_rootObject; }
    QVariantMap auxiliaryInformationForRootObject() const { return m_auxiliaryInformation; }
    const std::vector<BaseEditContentControllerPtr> &contentControllers() const
    {
        return m_contentControllers;
    }
    void setContentControllers(std::vector<BaseEditContentControllerPtr> controllers)
    {
        m_contentControllers = std::move(controllers);
    }
    BaseEditContentController *contentControllerForClassName(const QString &className) const;
    template <typename T> T *contentController() const
    {
        for (const auto &c : m_contentControllers)
            if (auto *t = dynamic_cast<T *>(c.get()))
                return t;
        return nullptr;
    }

    void teardown();

private:
    BaseObject *m_rootObject;
    QVariantMap m_auxiliaryInformation;
    std::vector<BaseEditContentControllerPtr> m_contentControllers;
};
