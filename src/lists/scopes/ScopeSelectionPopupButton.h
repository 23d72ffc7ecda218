#pragma once

#include <QPointer>
#include <QPushButton>

class PreferenceStore;
class Scope;
class ScopeSelectionPopupButton;
class SectionedListController;

class ScopeSelectionPopupButtonDelegateProtocol
{
public:
    virtual ~ScopeSelectionPopupButtonDelegateProtocol() = default;
    virtual bool scopeSelectionPopupButtonShouldShowEditScopesMenuEntry(ScopeSelectionPopupButton *button) = 0;
    // Whether the delegate opens the scopes sheet itself.
    virtual bool implementsOpenScopesEditSheet() const { return false; }
    virtual void scopeSelectionPopupButtonOpenScopesEditSheet(ScopeSelectionPopupButton *button,
                                                              SectionedListController *controller)
    {
        Q_UNUSED(button)
        Q_UNUSED(controller)
    }
};

// A pop-up button that chooses the scope of a list controller (the large list widgets place
// it in their bars). Choosing no scope removes the remembered value.
class ScopeSelectionPopupButton : public QPushButton
{
    Q_OBJECT
public:
    explicit ScopeSelectionPopupButton(QWidget *parent = nullptr);
    ~ScopeSelectionPopupButton() override;

    // Once, after the widget's views were built. Neither argument is owned.
    void configureWithSectionedListController(SectionedListController *controller,
                                              PreferenceStore *objectForHandlingPreferences,
                                              ScopeSelectionPopupButtonDelegateProtocol *delegate);
    Scope *selectedScope() const { return m_selectedScope; }
    void setSelectedScope(Scope *scope);
    void selectScope(Scope *scope);
    void updateMenu();
    void teardown();

private:
    void editScopes();

    SectionedListController *m_controller = nullptr;
    PreferenceStore *m_preferences = nullptr;
    ScopeSelectionPopupButtonDelegateProtocol *m_delegate = nullptr;
    Scope *m_selectedScope = nullptr;
    bool m_observing = false;
};
