#pragma once

#include "core/maps/VirtualGlobeListController.h"
#include "lists/inspector/SegmentedInspectorContentViewTopView.h"

#include <QImage>
#include <QLineEdit>
#include <QToolButton>
#include <QPointer>
#include <QWidget>

#include <functional>

class ConfigurationView;
class ManagedObjectContext;
class PreferenceStore;



// The inner view of the globe's search bar: it draws the loupe, half faded while the field is
// empty.
class VirtualGlobePaneSearchContentView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int BorderWidth = 8;
    static constexpr int IconSize = 21;

    explicit VirtualGlobePaneSearchContentView(const QRect &frame, QWidget *parent = nullptr);
    double searchIconFraction() const { return m_searchIconFraction; }
    // Redraws only for a different value.
    void setSearchIconFraction(double fraction);
    QRectF searchIconRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_searchIcon;
    double m_searchIconFraction = 0.5;
};

// The globe's search bar: loupe, text field, clear button and options button in a rounded
// bar. The field and the search options' text stay equal both ways; the options button shows
// the fields to search in a popover.
class VirtualGlobePaneSearchView : public SegmentedInspectorContentViewTopView
{
    Q_OBJECT
public:
    static constexpr int BorderWidth = 8;
    static constexpr int BorderHeight = 2;
    static constexpr int Spacing = 4;
    static constexpr int SearchIconSize = 21;
    static constexpr int ButtonSize = 16;
    static constexpr int OptionsPopoverWidth = 300;

    VirtualGlobePaneSearchView(const QRect &frame, PreferenceStore *objectForHandlingPreferences,
                               VirtualGlobeSearchOptions *searchOptions, ManagedObjectContext *managedObjectContext,
                               QWidget *parent = nullptr);
    ~VirtualGlobePaneSearchView() override;

    QString searchString() const;
    void clearSearchString();
    // Told (with the bar) whenever the text changes.
    void setAction(std::function<void(VirtualGlobePaneSearchView *)> action) { m_action = std::move(action); }
    bool shouldMakeSearchFieldFirstResponder() const { return m_shouldMakeSearchFieldFirstResponder; }
    void setShouldMakeSearchFieldFirstResponder(bool on) { m_shouldMakeSearchFieldFirstResponder = on; }
    double minimalHeight() const;
    // Keeps the origin and width; a height below the minimal height is raised to it.
    void setFrame(const QRect &frame);

    VirtualGlobePaneSearchContentView *contentView() const { return m_contentView; }
    QLineEdit *textField() const { return m_textField; }
    QToolButton *clearButton() const { return m_clearButton; }
    QToolButton *optionsButton() const { return m_optionsButton; }
    ConfigurationView *searchConfigurationView() const { return m_searchConfigurationView; }
    void openSearchConfiguration(QWidget *sender);

    void teardown() override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void searchStringChanged();
    void searchOptionsChanged();
    void layoutSearchViewSubViews();

    PreferenceStore *m_preferences;
    QPointer<VirtualGlobeSearchOptions> m_searchOptions;
    ManagedObjectContext *m_context;
    QPointer<VirtualGlobePaneSearchContentView> m_contentView;
    QPointer<QLineEdit> m_textField;
    QPointer<QToolButton> m_clearButton;
    QPointer<QToolButton> m_optionsButton;
    QPointer<ConfigurationView> m_searchConfigurationView;
    std::function<void(VirtualGlobePaneSearchView *)> m_action;
    bool m_shouldMakeSearchFieldFirstResponder = false;
    bool m_tornDown = false;
};
