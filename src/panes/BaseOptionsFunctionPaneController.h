#pragma once

#include "core/panes/OptionsSavingDelegateProtocol.h"
#include "panes/BaseFunctionPaneController.h"

#include <QPointer>

#include <memory>

class BaseOptionsController;
class ExternalViewWidget;
class OptionsPresenter;

// A pane whose options the user edits in a popover opened from the Options button at the right
// of its bottom bar. The options controller (made on first request for optionsObject() and the
// pane's database) stores every value as a setting of the pane, so it lands in the user
// defaults under the pane's class name, "_" and the key, and a new pane of the class starts
// with it. The options view is built once by the presenter (the nib named optionsNibName(), see
// NibCache) and shown again at every opening; a click on the button while the popover is open
// only closes it. A pane without an options nib has no Options button.
class BaseOptionsFunctionPaneController : public BaseFunctionPaneController,
                                          public OptionsSavingDelegateProtocol
{
    Q_OBJECT
public:
    explicit BaseOptionsFunctionPaneController(const FunctionPaneDescriptionPtr &description);
    ~BaseOptionsFunctionPaneController() override;

    BaseOptionsController *optionsController();
    // Replaces the controller; the pane owns the new one (and tears the former one down).
    void setOptionsController(BaseOptionsController *controller);
    ButtonBarButton *optionsButton() const { return m_optionsButton; }

    // The pane's Options action. Answers the popover shown, or null (no view, or the click
    // closed the popover that was open).
    virtual std::shared_ptr<ExternalViewWidget> openOptionsWidget(QObject *sender);

    // Overridable: the object whose options are edited (none), the options nib (none: no
    // Options button), the presenter made for them, and a last look at the presenter before it
    // is first used.
    virtual QVariant optionsObject() const { return {}; }
    virtual QString optionsNibName() const { return QString(); }
    virtual OptionsPresenter *createOptionsPresenter(BaseOptionsController *controller,
                                                     const QString &nibName);
    virtual void prepareOptionPresenterForPresentation(OptionsPresenter *presenter)
    {
        (void)presenter;
    }

    // OptionsSavingDelegateProtocol: the values are the pane's settings.
    bool savePreferenceValue(const QVariant &value, const QString &key) override;
    QVariant loadPreferenceValueForKey(const QString &key) override;

    void populateBottomButtonBar(ButtonBar *bar) override;
    void teardown() override;

private:
    BaseOptionsController *m_optionsController = nullptr;
    QPointer<ButtonBarButton> m_optionsButton;
    bool m_optionsTornDown = false;
};
