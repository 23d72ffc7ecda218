#pragma once

#include "SectionedListScopeSelectionView.h"

class ManagedObjectContext;
class ScopeSelectionView;

class ScopeSelectionViewDelegateProtocol
{
public:
    virtual ~ScopeSelectionViewDelegateProtocol() = default;
    // Sent whenever the bar sets its scope (changed or not) and once when the delegate is set.
    virtual void selectedScopeDidChange(ScopeSelectionView *view) = 0;
};

// A stand-alone scope bar for an entity of a database: it drives no list and only reports the
// chosen scope to its delegate, remembering the choice on its preference store.
class ScopeSelectionView : public SegmentedInspectorContentViewTopView
{
    Q_OBJECT
public:
    // Null without a context or with an empty entity name.
    static std::unique_ptr<ScopeSelectionView> create(const QRect &frame, PreferenceStore *objectForHandlingPreferences,
                                                      const QString &entityName, bool selectAnyScopeInitially,
                                                      ManagedObjectContext *managedObjectContext,
                                                      QWidget *parent = nullptr);
    ~ScopeSelectionView() override;

    Scope *selectedScope() const { return m_selectedScope; }
    // Remembers the choice when it differs, then refreshes and tells the delegate.
    void setSelectedScope(Scope *scope);
    void setScopeSelectionViewDelegate(ScopeSelectionViewDelegateProtocol *delegate);
    bool showEditScopesMenuEntry() const { return m_showEditScopesMenuEntry; }
    void setShowEditScopesMenuEntry(bool on) { m_showEditScopesMenuEntry = on; }
    int minimalHeight() const;
    // Only a live scope of this database.
    Scope *scopeForUniqueID(const QString &uniqueID) const;
    QMenu *menuForScopes(QAction **activeItem);
    void editScopes();
    QLabel *textField() const { return m_textField; }

    void teardown() override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    ScopeSelectionView(const QRect &frame, PreferenceStore *preferences, const QString &entityName,
                       bool selectAnyScopeInitially, ManagedObjectContext *context, QWidget *parent);
    void updateScopeName();

    PreferenceStore *m_preferences = nullptr;
    ManagedObjectContext *m_context = nullptr;
    QString m_entityName;
    Scope *m_selectedScope = nullptr;
    bool m_showEditScopesMenuEntry = true;
    ScopeSelectionViewDelegateProtocol *m_delegate = nullptr;
    QPointer<SectionedListScopeSelectionContentView> m_contentView;
    QPointer<QLabel> m_textField;
    QString m_fullName;
    bool m_tornDown = false;
};
