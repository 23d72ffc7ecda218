#pragma once

#include <QImage>
#include <QString>
#include <QVariant>

#include <memory>

class FunctionPaneDescription;
class FunctionPaneDescriptionsContainer;
class QObject;

// The class-level answers of a kind of pane, and how to make one. The program registers one per
// pane class (see the pane registration helpers of the pane framework); descriptions find it by
// the pane name. Every answer has the default of the pane base.
class FunctionPaneClass
{
public:
    virtual ~FunctionPaneClass() = default;

    virtual QString className() const = 0;
    // A new pane for the description; the caller owns it.
    virtual QObject *
    createPane(const std::shared_ptr<FunctionPaneDescription> &description) const = 0;

    virtual QString displayNameWithDescription(const FunctionPaneDescription &description) const;
    virtual QImage displayIconWithDescription(const FunctionPaneDescription &description) const;
    virtual void modifyFunctionPaneDescriptionContainerPriorToRebuilding(
        FunctionPaneDescriptionsContainer *) const
    {
    }
    virtual bool isPaneValidForFunctionPaneDescription(const FunctionPaneDescription &) const
    {
        return true;
    }
    virtual bool
    recoverFunctionPaneDescriptionPriorToRebuildingFromInvalidState(FunctionPaneDescription *) const
    {
        return false;
    }
    virtual bool displayLoadingScreenPriorToOpen() const { return false; }
    virtual bool canBeDeferedFromMainWindow() const { return true; }
    virtual int paneUnderCategoryBarLayoutMode() const { return 0; }
    virtual QVariant defaultValueForKey(const QString &) const { return {}; }
};
