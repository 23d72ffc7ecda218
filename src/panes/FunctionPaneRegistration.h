/*
 * Wraps a pane class T in an object the class registry can hold, so that panes can be queried and
 * created from a class name at run time. The macro calls registerFunctionPane during static
 * initialization, which registers one FunctionPaneClassFor<T> under the class's name as text.
 * Virtual calls on that object then forward to T's static functions, while createPane makes
 * instances. T has to define or inherit each static named here, otherwise registering it does not
 * compile.
 */
#pragma once

#include "core/panes/FunctionPaneClass.h"
#include "core/panes/FunctionPaneClassRegistry.h"
#include "core/panes/FunctionPaneDescription.h"

#include <memory>

// The class object of pane class T: its static answers, and making a T for a description.
template <typename T> class FunctionPaneClassFor : public FunctionPaneClass
{
public:
    explicit FunctionPaneClassFor(QString className)
        : m_className(std::move(className))
    {
    }
    QString className() const override { return m_className; }
    // The pane is given no parent here, and the caller receives the bare pointer.
    QObject *createPane(const FunctionPaneDescriptionPtr &description) const override
    {
        auto *pane = new T(description);
        // Set after construction, so T's constructor cannot read the registered name yet.
        pane->setRegisteredClassName(m_className);
        return pane;
    }
    QString displayNameWithDescription(const FunctionPaneDescription &d) const override
    {
        return T::displayNameWithDescription(d);
    }
    QImage displayIconWithDescription(const FunctionPaneDescription &d) const override
    {
        return T::displayIconWithDescription(d);
    }
    // The pointer is not const, so T can edit the container in place, whereas the display queries
    // above get const references.
    void modifyFunctionPaneDescriptionContainerPriorToRebuilding(
        FunctionPaneDescriptionsContainer *container) const override
    {
        T::modifyFunctionPaneDescriptionContainerPriorToRebuilding(container);
    }
    bool isPaneValidForFunctionPaneDescription(const FunctionPaneDescription &d) const override
    {
        return T::isPaneValidForFunctionPaneDescription(d);
    }
    bool recoverFunctionPaneDescriptionPriorToRebuildingFromInvalidState(
        FunctionPaneDescription *d) const override
    {
        return T::recoverFunctionPaneDescriptionPriorToRebuildingFromInvalidState(d);
    }
    bool displayLoadingScreenPriorToOpen() const override
    {
        return T::displayLoadingScreenPriorToOpen();
    }
    bool canBeDeferedFromMainWindow() const override { return T::canBeDeferedFromMainWindow(); }
    int paneUnderCategoryBarLayoutMode() const override
    {
        return T::paneUnderCategoryBarLayoutMode();
    }
    QVariant defaultValueForKey(const QString &key) const override
    {
        // T's static has a different name from this virtual: a pane class supplies its defaults by
        // defining paneClassDefaultValueForKey.
        return T::paneClassDefaultValueForKey(key);
    }

private:
    QString m_className;
};

// Registers pane class T under its class name, so descriptions naming it can build it.
template <typename T> void registerFunctionPane(const QString &className)
{
    // The class object holds nothing but the name, so one shared instance serves every pane of T.
    FunctionPaneClassRegistry::registerClass(std::make_shared<FunctionPaneClassFor<T>>(className));
}

// Registers a pane class when the library loads; put it in the class's .cpp file.
#define ALR_REGISTER_FUNCTION_PANE(Class)                                                          \
    namespace {                                                                                    \
    const bool alrFunctionPaneRegistered_##Class = [] {                                            \
        registerFunctionPane<Class>(QStringLiteral(#Class));                                       \
        return true;                                                                               \
    }();                                                                                           \
    }
