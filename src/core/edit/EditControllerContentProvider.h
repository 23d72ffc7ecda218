#pragma once

#include "core/edit/BaseEditContentController.h"
#include "core/forms/FreeformControlsDescription.h"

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

    // The forms shown below the navigation bar and above the bottom bar (none: no strip).
    FreeformControlsDescriptionPtr topFreeformControlsDescription() const { return m_topForm; }
    void setTopFreeformControlsDescription(FreeformControlsDescriptionPtr form)
    {
        m_topForm = std::move(form);
    }
    FreeformControlsDescriptionPtr bottomFreeformControlsDescription() const { return m_bottomForm; }
    void setBottomFreeformControlsDescription(FreeformControlsDescriptionPtr form)
    {
        m_bottomForm = std::move(form);
    }

    // A card to bring into view at the next layout of the view that shows the provider, with an
    // optional element inside it (a row identifier as a string, or a row); the view flushes it
    // once it has scrolled.
    void setContentControllerToScrollToVisibleDuringLayout(BaseEditContentController *controller,
                                                           const QVariant &element = {});
    BaseEditContentController *contentControllerToScrollToVisibleDuringLayout() const
    {
        return m_scrollToVisible;
    }
    QVariant elementInContentControllerToScrollToVisibleDuringLayout() const
    {
        return m_scrollToVisibleElement;
    }
    void flushScrollToVisibleInformation();
    // A card whose control gets the keyboard focus after the next layout; the user info names
    // it ("row", "rowIdentifier", "controlIdentifier").
    void setContentControllerToMakeKeyViewAfterLayout(BaseEditContentController *controller,
                                                      const QVariantMap &userInfo = {});
    BaseEditContentController *contentControllerToMakeKeyViewAfterLayout() const
    {
        return m_makeKey;
    }
    QVariantMap userInfoForContentControllerToMakeKeyViewAfterLayout() const
    {
        return m_makeKeyUserInfo;
    }
    void flushContentControllersToMakeKey();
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
    BaseEditContentController *m_scrollToVisible = nullptr;
    QVariant m_scrollToVisibleElement;
    BaseEditContentController *m_makeKey = nullptr;
    QVariantMap m_makeKeyUserInfo;
    FreeformControlsDescriptionPtr m_topForm;
    FreeformControlsDescriptionPtr m_bottomForm;
};
