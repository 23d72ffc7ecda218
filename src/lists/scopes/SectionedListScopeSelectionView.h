#pragma once

#include <QLabel>

#include "core/model/BaseObject.h"
#include "lists/inspector/SegmentedInspectorContentViewTopView.h"

#include <functional>

class PreferenceStore;
class QAction;
class QMenu;
class Scope;
struct Notification;
class SectionedListController;

// Draws the scope icon at the left (dimmed without a scope) and the pop-up mark at the right.
class SectionedListScopeSelectionContentView : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
    double scopeIconFraction() const { return m_scopeIconFraction; }
    void setScopeIconFraction(double fraction);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_scopeIconFraction = 0.5;
};

// The scope bar of an inspector list page: shows the scope restricting the page's list (or
// that there is none), offers the entity's scopes, no scope and the scopes sheet in a menu, and
// remembers the choice on the preference store. It follows the database: an edited scope is
// applied again, a deleted one falls back to no scope.
class SectionedListScopeSelectionView : public SegmentedInspectorContentViewTopView
{
    Q_OBJECT
public:
    static inline const QString ScopeUniqueIDKey =
        QStringLiteral("ScopesScopeUniqueIDSelectionKeyForPreferences");
    static inline const QString NoScopeSelectedValue =
        QStringLiteral("ScopesNoScopeSelectedValueForPreferences");
    static inline const QSize BorderSize{8, 2};
    static inline const QSize Spacing{4, 4};
    static constexpr int PopUpIconSize = 16;
    static constexpr int ScopeIconSize = 18;

    // Neither is owned; both outlive the bar.
    SectionedListScopeSelectionView(const QRect &frame, PreferenceStore *objectForHandlingPreferences,
                                    SectionedListController *sectionedListController,
                                    bool selectAnyScopeInitially, QWidget *parent = nullptr);
    ~SectionedListScopeSelectionView() override;

    bool showEditScopesMenuEntry() const { return m_showEditScopesMenuEntry; }
    void setShowEditScopesMenuEntry(bool on) { m_showEditScopesMenuEntry = on; }
    Scope *selectedScope() const { return m_selectedScope; }
    void setSelectedScope(Scope *scope);

    // Sets the list's scope and remembers the choice (null: no scope).
    void selectScope(Scope *scope);
    void editScopes();
    // The menu (owned by the caller); *activeItem gets the marked item.
    QMenu *menuForScopes(QAction **activeItem);
    enum class ScopeChange { None, Updated, Deleted };
    // What a context change did to the chosen scope.
    static ScopeChange changeOfScopeInNotification(const Notification &notification, const Scope *scope);
    // The scope menu of the choosers: the scopes, a separator, no scope, a separator and the
    // edit entry when asked; the marked item goes to *activeItem.
    static QMenu *scopesMenu(const ObjectList &scopes, Scope *current, bool withEditEntry, int minimumWidth,
                             QObject *context, const std::function<void(Scope *)> &choose,
                             const std::function<void()> &edit, QAction **activeItem);
    void updateScopeName();
    QLabel *textField() const { return m_textField; }
    SectionedListScopeSelectionContentView *contentView() const { return m_contentView; }

    void teardown() override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutScopeSelectionViewSubViews();
    void startObservingContext();
    void stopObservingContext();
    QFont scopesFont() const;

    PreferenceStore *m_preferences = nullptr;
    SectionedListController *m_controller = nullptr;
    Scope *m_selectedScope = nullptr;
    bool m_showEditScopesMenuEntry = true;
    QPointer<SectionedListScopeSelectionContentView> m_contentView;
    QPointer<QLabel> m_textField;
    QString m_fullName;
    bool m_observingContext = false;
    bool m_tornDown = false;
};
