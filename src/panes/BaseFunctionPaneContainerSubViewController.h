/*
 * Declares the base of the columns and the registry that makes them by class name. A column is
 * made in two steps: the constructor only records the container view, and initializeColumn() then
 * calls the virtual hooks, which could not reach the subclass from a base constructor. Views are
 * held through weak pointers, so they read as null once Qt has deleted them. Subclasses supply
 * their content and override the hooks they need.
 */
#pragma once

#include "core/panes/FunctionPaneDescription.h"
#include "panes/ClassRegistry.h"
#include "panes/PreferenceSavingPaneController.h"

#include <QPointer>
#include <QRect>

class BaseFunctionPaneController;
class FunctionPaneContainerView;
class FunctionPaneSubViewContainerView;
class ButtonBar;
class PathPaneContainerController;

// One column of a pane divided into columns. Subclasses build their content in code
// (manuallyCreateContentView) or name a nib builder; register each class with
// ALR_REGISTER_SUBVIEW_CONTROLLER so panes can list it by name.
class BaseFunctionPaneContainerSubViewController : public PreferenceSavingPaneController
{
    Q_OBJECT
public:
    explicit BaseFunctionPaneContainerSubViewController(FunctionPaneContainerView *containerView);
    // Runs this class's teardown() only. A subclass with cleanup of its own needs teardown()
    // called while the subclass part still exists.
    ~BaseFunctionPaneContainerSubViewController() override;

    // Second step of making a column (the registry calls it): loads the content and builds the
    // frame view.
    void initializeColumn();

    // Null until initializeColumn() has run, and null again after teardown().
    FunctionPaneSubViewContainerView *view() const;
    QWidget *contentView() const;
    FunctionPaneContainerView *functionPaneContainerView() const;
    BaseFunctionPaneController *functionPane() const;
    FunctionPaneDescriptionPtr functionPaneDescription() const;
    ManagedObjectContext *managedObjectContext() const;
    PathPaneContainerController *pathPaneContainerController() const;
    int leftLayoutMargin() const;
    int topLayoutMargin() const;
    int bottomLayoutMargin() const;
    QWidget *firstKeyView() const;
    QWidget *lastKeyView() const;

    QRect contentRect() const;
    int marginsForContent() const;
    // Leaves a content view that is already set alone.
    void loadContentViewNib();
    void buildContainerViewsAndAddContentView();

    QString globalKeyForKey(const QString &key) const override;
    QVariant valueForUndefinedKey(const QString &key) override;
    QVariant defaultValueForKeyFromFunctionPane(const QString &key) const;

    // Hooks.
    virtual QString subViewDisplayName() const { return QStringLiteral("No Display Name set!"); }
    virtual bool showHeaderTab() const { return true; }
    virtual int headerTabHeight() const { return 23; }
    virtual int backgroundMode() const { return 10; }
    virtual QString nibName() const { return QString(); }
    // Answer true to skip the nib, after handing the view to setContentView(). Answering true
    // without setting one gives an empty frame.
    virtual bool manuallyCreateContentView() { return false; }
    virtual void subViewWillBeRemoved() {}
    virtual void subViewDidAddToContainerView() {}
    virtual void layoutMarginsChanged() {}
    virtual void pathPaneContainerControllerDidFinishAddingPane() {}
    virtual void didBeginOrderInPaneAnimation(int) {}
    virtual void didEndOrderInPaneAnimation() {}
    virtual void didBeginOrderOutPaneAnimation() {}
    virtual void didEndOrderOutPaneAnimation() {}
    virtual QList<QWidget *> additionalViewsForNavigationButtonBar() { return {}; }
    virtual void willBeginAnimatingSubViewControllers() {}
    virtual void didEndAnimatingSubViewControllers() {}
    virtual void populatePaneBottomButtonBar(ButtonBar *) {}

    // Announces a change of backgroundMode (the frame view redraws).
    void backgroundModeDidChange();
    void teardown() override;

protected:
    // Only stores the pointer. The view is put into the frame by
    // buildContainerViewsAndAddContentView(), so it has to be set before that runs.
    void setContentView(QWidget *view) { m_contentView = view; }
    void setKeyViews(QWidget *first, QWidget *last)
    {
        m_firstKeyView = first;
        m_lastKeyView = last;
    }

private:
    QPointer<FunctionPaneSubViewContainerView> m_subView;
    // Becomes a child of the frame, so it goes when the frame is deleted; the weak pointer keeps
    // teardown() from deleting it twice.
    QPointer<QWidget> m_contentView;
    QPointer<QWidget> m_firstKeyView;
    QPointer<QWidget> m_lastKeyView;
    // Not owned. If the container view goes first, functionPane() answers null and the margins
    // become 0.
    QPointer<FunctionPaneContainerView> m_containerView;
    bool m_tornDown = false;
};

// Column classes by name.
using SubViewControllerRegistry =
    ClassRegistry<BaseFunctionPaneContainerSubViewController, FunctionPaneContainerView *>;

template <typename T> void registerSubViewController(const QString &className)
{
    SubViewControllerRegistry::instance().registerClass(
        className, [className](FunctionPaneContainerView *view) {
            // The name is captured by value because the factory outlives this call. It is set
            // before the column is handed over, so it is in place when the content is built in the
            // second step.
            auto column = std::make_unique<T>(view);
            column->setRegisteredClassName(className);
            return std::unique_ptr<BaseFunctionPaneContainerSubViewController>(std::move(column));
        });
}

// Registers the class during static initialisation, as a side effect of setting a constant. The
// class name is pasted into the constant's name, so several classes can be registered in one
// source file, but a name qualified with :: can't be used.
#define ALR_REGISTER_SUBVIEW_CONTROLLER(Class)                                                     \
    namespace {                                                                                    \
    const bool alrSubViewControllerRegistered_##Class = [] {                                       \
        registerSubViewController<Class>(QStringLiteral(#Class));                                  \
        return true;                                                                               \
    }();                                                                                           \
    }
