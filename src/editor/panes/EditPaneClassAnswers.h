/*
 * Answers the class-level questions about an edit pane (title, icon, editor) by forwarding them to
 * the edit controller class given as template argument. The macro writes the three members into
 * the pane's class body, so a pane needs only to name its controller. That controller class must
 * offer localizedTitleForRootObject and titlePlatformIconForRootObject as static functions and a
 * constructor taking the context and the package.
 */
#pragma once

#include "editor/panes/BaseEditFunctionPaneController.h"
#include "platform/ImageCatalog.h"

#include <memory>

// The class-level answers of an edit pane taken from its edit controller class: the title and
// icon of the object the description names, and the editor the pane makes.
template <typename Controller> struct EditPaneClassAnswers
{
    // Works without a pane instance: the root object comes from the description's RootObjectKey
    // attribute and is resolved by liveObject before the controller class is asked for a title.
    static QString displayName(const FunctionPaneDescription &description)
    {
        return Controller::localizedTitleForRootObject(BaseEditFunctionPaneController::liveObject(
            description.attribute(BaseEditFunctionPaneController::RootObjectKey)));
    }
    static QImage displayIcon(const FunctionPaneDescription &description)
    {
        // The controller class supplies only the icon's name for this root object; the image
        // itself is taken from the catalog at 16 by 16, so different root objects can get
        // different icons.
        return ImageCatalog::imageNamed(
            Controller::titlePlatformIconForRootObject(BaseEditFunctionPaneController::liveObject(
                description.attribute(BaseEditFunctionPaneController::RootObjectKey))),
            QSize(16, 16));
    }
};

// In the class body of a pane: its title, icon and editor from the controller class.
#define ALR_EDIT_PANE_CLASS_ANSWERS(Controller)                                                                     \
    static QString displayNameWithDescription(const FunctionPaneDescription &description)                         \
    {                                                                                                              \
        return EditPaneClassAnswers<Controller>::displayName(description);                                         \
    }                                                                                                              \
    static QImage displayIconWithDescription(const FunctionPaneDescription &description)                          \
    {                                                                                                              \
        return EditPaneClassAnswers<Controller>::displayIcon(description);                                         \
    }                                                                                                              \
    std::unique_ptr<BaseEditController> createEditController(ManagedObjectContext *context,                       \
                                                             CoreDataPackageController *package) const override    \
    {                                                                                                              \
        return std::make_unique<Controller>(context, package);                                                     \
    }
