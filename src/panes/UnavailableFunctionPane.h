#pragma once

#include "panes/BaseFunctionPaneController.h"

// Shown in place of a pane whose class cannot be built when the path has nothing to go back to:
// it says that the function is not available instead of leaving the pane area empty.
class UnavailableFunctionPane : public BaseFunctionPaneController
{
    Q_OBJECT
public:
    explicit UnavailableFunctionPane(const FunctionPaneDescriptionPtr &description);
    static QString displayNameWithDescription(const FunctionPaneDescription &description);
    static bool canBeDeferedFromMainWindow() { return false; }
    QString sectionIdentifierForHelp() const override { return QString(); }
    int pathPaneBackgroundMode() const override { return 11; }
    QString messageText() const;

protected:
    bool manuallyCreateContentView() override;
};
