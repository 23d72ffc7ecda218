/*
 * Gives a pane its Options button and the popover behind it. A click reaches openOptionsWidget(),
 * which fetches the controller and its presenter, makes whichever is absent, and passes the
 * presenter on with the button. Edited values come back through the two preference methods,
 * because the pane sets itself as the controller's saving delegate. After teardown() no controller
 * is made on request any more.
 */
#include "panes/BaseOptionsFunctionPaneController.h"

#include "controls/ButtonBar.h"
#include "controls/ButtonBarButton.h"
#include "core/panes/BaseOptionsController.h"
#include "panes/ExternalViewWidget.h"
#include "panes/OptionsPresenter.h"
#include "panes/PaneBarButtons.h"
#include "platform/L10n.h"

BaseOptionsFunctionPaneController::BaseOptionsFunctionPaneController(
    const FunctionPaneDescriptionPtr &description)
    : BaseFunctionPaneController(description)
{
}

BaseOptionsFunctionPaneController::~BaseOptionsFunctionPaneController()
{
    // Virtual calls in a destructor do not reach subclasses, so the class is named outright. If
    // teardown() ran before, the flag skips the options part here.
    BaseOptionsFunctionPaneController::teardown();
}

BaseOptionsController *BaseOptionsFunctionPaneController::optionsController()
{
    // optionsObject() is read only at this moment; a different answer later does not reach a
    // controller that already exists.
    if (!m_optionsController && !m_optionsTornDown) {
        m_optionsController = new BaseOptionsController(optionsObject(), managedObjectContext());
        m_optionsController->setOptionsSavingDelegate(this);
    }
    return m_optionsController;
}

void BaseOptionsFunctionPaneController::setOptionsController(BaseOptionsController *controller)
{
    // Setting the current controller again must stop here, or it would be deleted below and then
    // stored as a dangling pointer.
    if (controller == m_optionsController)
        return;
    if (m_optionsController) {
        m_optionsController->teardown();
        delete m_optionsController;
    }
    m_optionsController = controller;
}

OptionsPresenter *
BaseOptionsFunctionPaneController::createOptionsPresenter(BaseOptionsController *controller,
                                                          const QString &nibName)
{
    return new OptionsPresenter(controller, nibName);
}

std::shared_ptr<ExternalViewWidget>
BaseOptionsFunctionPaneController::openOptionsWidget(QObject *sender)
{
    BaseOptionsController *controller = optionsController();
    if (!controller)
        return nullptr;
    // The presenter is kept on the controller, so a replaced controller gets a newly made
    // presenter at the next opening.
    auto *presenter = qobject_cast<OptionsPresenter *>(controller->optionsPresenter());
    if (!presenter) {
        presenter = createOptionsPresenter(controller, optionsNibName());
        if (!presenter)
            return nullptr;
        // Runs before the controller knows the presenter, so an override must use its argument
        // rather than ask the controller.
        prepareOptionPresenterForPresentation(presenter);
        controller->setOptionsPresenter(presenter);
    }
    return OptionsPresenter::openOptionsWidget(presenter, m_optionsButton, sender, this);
}

bool BaseOptionsFunctionPaneController::savePreferenceValue(const QVariant &value,
                                                            const QString &key)
{
    // Only an empty key is refused; an invalid value is still passed on and reported as saved.
    if (key.isEmpty())
        return false;
    setPreferenceValue(key, value);
    return true;
}

QVariant BaseOptionsFunctionPaneController::loadPreferenceValueForKey(const QString &key)
{
    return key.isEmpty() ? QVariant() : preferenceValue(key);
}

void BaseOptionsFunctionPaneController::populateBottomButtonBar(ButtonBar *bar)
{
    BaseFunctionPaneController::populateBottomButtonBar(bar);
    if (!bar || optionsNibName().isEmpty())
        return;
    // Repopulating reuses the button. If its bar deleted it, the QPointer is null and a new one is
    // made.
    if (!m_optionsButton) {
        // A button owned by a bar can outlive the pane; the guarded pointer turns a late click
        // into a no-op.
        QPointer<BaseOptionsFunctionPaneController> self(this);
        m_optionsButton = PaneBarButtons::makeButton(
            QStringLiteral("OptionsIcon"),
            L10n::app(QStringLiteral("_BaseOptionsFunctionPaneController_OptionsButton")),
            L10n::app(QStringLiteral("_BaseOptionsFunctionPaneController_OptionsButtonToolTip")),
            [self](QWidget *sender) {
                if (self)
                    self->openOptionsWidget(sender);
            },
            ButtonBarButton::EdgeInsets());
    }
    bar->addView(m_optionsButton, true, ButtonBar::Right);
}

void BaseOptionsFunctionPaneController::teardown()
{
    if (!m_optionsTornDown) {
        // Set before the cleanup, so that a call to optionsController() from within it cannot
        // create a fresh controller.
        m_optionsTornDown = true;
        // A button a bar holds belongs to that bar; only one never placed is ours.
        if (m_optionsButton && !m_optionsButton->parentWidget())
            delete m_optionsButton.data();
        m_optionsButton = nullptr;
        setOptionsController(nullptr);
    }
    BaseFunctionPaneController::teardown();
}
