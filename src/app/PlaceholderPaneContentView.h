#pragma once

#include "app/PlaceholderPaneContentViewActionView.h"
#include "app/PlaceholderPaneContentViewSubTitleView.h"
#include "app/PlaceholderPaneContentViewTitleView.h"
#include "panes/PaneCategory.h"

#include <QList>
#include <QMargins>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class PlaceholderPaneContentViewDelegateProtocol;
class PlaceholderPaneContentViewFunctionView;
class PlaceholderPaneContentViewSubTitleView;
class PlaceholderPaneContentViewTitleView;

// The overview of one category: the title in large letters, an optional message, the
// category's functions as big buttons in centred rows (emphasised ones first, at most nine a
// row), and an optional clickable action text. The buttons are scaled down so that everything
// fits; a focus list shows only the listed functions at full strength. Settings take effect at
// the next rebuild().
class PlaceholderPaneContentView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int TitleHeight = 100;
    // The smallest the title shrinks to with the buttons, of its full size.
    static constexpr qreal MinimumTitleScale = 0.35;
    static constexpr int SubtitleHeight = 58;
    static constexpr int ActionHeight = 34;
    static constexpr int MaximumButtonsPerRow = 9;

    explicit PlaceholderPaneContentView(QWidget *parent = nullptr);
    ~PlaceholderPaneContentView() override;

    PaneCategory *paneCategory() const { return m_category; }
    void setPaneCategory(PaneCategory *category);
    QString subtitle() const { return m_subtitle; }
    void setSubtitle(const QString &subtitle) { m_subtitle = subtitle; }
    QStringList paneCategoryFunctionsIdentifierToFocus() const { return m_focus; }
    // An empty list that is set (not null) dims every button.
    void setPaneCategoryFunctionsIdentifierToFocus(const QStringList &identifiers, bool isSet = true)
    {
        m_focus = identifiers;
        m_hasFocusList = isSet;
    }
    QString actionTextBelowCategories() const { return m_actionText; }
    void setActionTextBelowCategories(const QString &text) { m_actionText = text; }
    void setActionBelowCategories(PlaceholderPaneContentViewActionView::Action action)
    {
        m_action = std::move(action);
    }
    bool hideReadWriteOnlyPaneCategoryFunctions() const { return m_hideReadWriteOnly; }
    void setHideReadWriteOnlyPaneCategoryFunctions(bool hide) { m_hideReadWriteOnly = hide; }
    void setIsFamilySearchLoggedIn(bool v) { m_familySearchLoggedIn = v; }
    void setIsFamilySearchLDSAccount(bool v) { m_familySearchLDS = v; }
    QMargins contentInsets() const { return m_insets; }
    void setContentInsets(const QMargins &insets);
    void setDelegate(PlaceholderPaneContentViewDelegateProtocol *delegate) { m_delegate = delegate; }

    void rebuild();
    void layoutViews();
    int layoutFunctionViewsAndReturnHeightForWidth(int width, int x, int y, qreal scaling,
                                                   int *widthForAllEmphasizedFunctionViews,
                                                   bool reallySetFrames);
    static void centerViews(const QList<PlaceholderPaneContentViewFunctionView *> &views, int startX,
                            int totalWidth);

    const QList<PlaceholderPaneContentViewFunctionView *> &functionViews() const { return m_functionViews; }
    PlaceholderPaneContentViewTitleView *titleView() const { return m_titleView; }
    PlaceholderPaneContentViewSubTitleView *subTitleView() const { return m_subTitleView; }
    PlaceholderPaneContentViewActionView *actionView() const { return m_actionView; }
    // The alpha a function view is shown at (1.0 in focus, 0.3 dimmed).
    static qreal alphaOfFunctionView(const PlaceholderPaneContentViewFunctionView *view);
    qreal lastScale() const { return m_lastScale; }

    void functionViewWasClicked(PaneCategoryBaseFunction *function);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void fadeIn(QWidget *view);

    QPointer<PaneCategory> m_category;
    QString m_subtitle;
    QStringList m_focus;
    QString m_actionText;
    PlaceholderPaneContentViewActionView::Action m_action;
    QList<PlaceholderPaneContentViewFunctionView *> m_functionViews;
    QPointer<PlaceholderPaneContentViewTitleView> m_titleView;
    QPointer<PlaceholderPaneContentViewSubTitleView> m_subTitleView;
    QPointer<PlaceholderPaneContentViewActionView> m_actionView;
    PlaceholderPaneContentViewDelegateProtocol *m_delegate = nullptr;
    QMargins m_insets;
    qreal m_lastScale = 1.0;
    bool m_hasFocusList = false;
    bool m_hideReadWriteOnly = false;
    bool m_familySearchLoggedIn = false;
    bool m_familySearchLDS = false;
};
