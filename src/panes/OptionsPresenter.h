#pragma once

#include "core/panes/BaseOptionsPresenter.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class BaseOptionsController;
class ExternalViewWidget;

// Presents the options of a pane in a popover: it builds the options view once - from the nib
// of its name in the NibCache (the builder's content view), else from the view builder given -
// and keeps it, so the popover shows the same view each time it opens. The view's controls work
// on the options controller; nibDidLoad() connects them (enableUIBindings), and
// disableUIBindings() disconnects them again.
class OptionsPresenter : public BaseOptionsPresenter
{
    Q_OBJECT
public:
    using ViewBuilder = std::function<QWidget *(OptionsPresenter *presenter)>;

    OptionsPresenter(BaseOptionsController *optionsController, const QString &nibName,
                     ViewBuilder viewBuilder = {});
    ~OptionsPresenter() override;

    QString nibName() const { return m_nibName; }

    // The options view, built on first request; null when it cannot be built.
    QWidget *optionsView();

    // The pane's Options action: shows the options view in a popover attached to the Options
    // button (or to the sender, when the button is not shown and the sender is a view), at the
    // view's own size. A click while that popover is open only closes it. Answers the widget
    // shown, or null.
    static std::shared_ptr<ExternalViewWidget>
    openOptionsWidget(OptionsPresenter *presenter, QWidget *optionsButton, QObject *sender,
                      QObject *functionPane);

protected:
    // Builds the view of the nib. Answers whether there is a view afterwards.
    virtual bool loadNib();
    virtual void nibDidLoad() { enableUIBindings(); }
    virtual void enableUIBindings() {}
    virtual void disableUIBindings() {}

private:
    QString m_nibName;
    ViewBuilder m_viewBuilder;
    QPointer<QWidget> m_optionsView;
    bool m_nibLoaded = false;
};
