/*
 * Builds bottom-bar buttons from an image name, a label key and an action, and looks after the
 * ones a pane keeps from one population to the next.
 */
#include "editor/panes/EditPaneBarButtons.h"

#include "controls/ButtonBar.h"
#include "controls/ButtonBarButton.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"

namespace EditPaneBarButtons {

ButtonBarButton *makeButton(const char *imageName, const char *labelKey, std::function<void()> action)
{
    auto *button = new ButtonBarButton(TQDrawing_ImagesHelper::imageNamed(QString::fromLatin1(imageName), true),
                                       L10n::app(QString::fromLatin1(labelKey), QStringLiteral("Edit")), QString(),
                                       [action](QWidget *) { action(); });
    // The untranslated key becomes the object name, so the button can be found by it whatever the
    // interface language.
    button->setObjectName(QString::fromLatin1(labelKey));
    return button;
}

void addKeptButton(ButtonBar *bar, QPointer<ButtonBarButton> &button, const char *imageName, const char *labelKey,
                   std::function<void()> action)
{
    // Once the button exists, the image, label and action of a later call are ignored and the
    // button is added again as it was made.
    if (!button)
        button = makeButton(imageName, labelKey, std::move(action));
    bar->addView(button, true, ButtonBar::Center);
}

void releaseKeptButton(QPointer<ButtonBarButton> &button)
{
    // A button still in a bar is the bar's to delete.
    if (button && !button->parent())
        delete button;
    button = nullptr;
}

} // namespace EditPaneBarButtons
