#pragma once

#include "panes/PreferenceSavingPaneController.h"

#include <QPointer>

class QScrollArea;
class QWidget;

// A controller that owns one root view, the content view, which it builds once - from the nib
// builder named by nibName() (see NibCache) or in code in manuallyCreateContentView() - and
// places into a container view or a scroll area.
class NibLoadingPaneController : public PreferenceSavingPaneController
{
    Q_OBJECT
public:
    explicit NibLoadingPaneController(QObject *parent = nullptr);
    ~NibLoadingPaneController() override;

    void loadNib();
    bool nibHasBeenLoaded() const { return m_nibHasBeenLoaded; }
    // Places the content view filling the container (loading it first).
    void addAsSubViewToContainerView(QWidget *containerView);
    void addAsSubViewToScrollView(QScrollArea *scrollView);
    void removeFromSuperView();
    void teardown() override;

    QWidget *containerView() const;
    QScrollArea *scrollContainerView() const;
    QWidget *contentView() const;
    QWidget *topBar() const;

protected:
    // Hooks.
    virtual QString nibName() const { return QString(); }
    virtual void nibDidLoad() {}
    // Builds the content view in code with setContentView() and answers true.
    virtual bool manuallyCreateContentView() { return false; }
    virtual void contentViewDidAddToSuperView() {}
    virtual void contentViewWillBeRemovedFromSuperView();

    void setContentView(QWidget *view) { m_contentView = view; }
    void setTopBar(QWidget *view) { m_topBar = view; }

private:
    bool placeInContainer();
    bool placeInScrollView();

    QPointer<QWidget> m_containerView;
    QPointer<QScrollArea> m_scrollContainerView;
    QPointer<QWidget> m_contentView;
    QPointer<QWidget> m_topBar;
    bool m_nibHasBeenLoaded = false;
    bool m_tornDown = false;
};
