#pragma once

#include "SegmentedInspectorContentViewTopView.h"

#include <QLineEdit>
#include <QToolButton>

#include <functional>
#include <memory>

class ConfigurationView;
class ManagedObjectContext;
class SectionedListSearchOptions;

// The loupe drawn left of the search text, at full opacity while something is typed.
class SectionedListSearchContentView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Border = 8;
    static constexpr int SearchIconSize = 21;

    explicit SectionedListSearchContentView(QWidget *parent = nullptr);
    double searchIconFraction() const { return m_searchIconFraction; }
    void setSearchIconFraction(double fraction);
    QRectF searchIconRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_searchIconFraction = 0.5;
};

// The search bar of an inspector page: the text filters the page's list through the list
// controller's search options, in both directions (typing changes the options, a change of the
// options elsewhere changes the text). The options button opens the search configuration in a
// popover.
class SectionedListSearchView : public SegmentedInspectorContentViewTopView
{
    Q_OBJECT
public:
    static inline const QSize BorderSize{8, 2};
    static inline const QSize Spacing{4, 4};
    static constexpr int SearchIconRoom = 18;
    static constexpr int ButtonSize = 16;
    static constexpr int PopoverWidth = 300;

    // Neither the options nor the context is owned; both outlive the bar (the page's list).
    SectionedListSearchView(const QRect &frame, SectionedListSearchOptions *searchOptions,
                            ManagedObjectContext *managedObjectContext, QWidget *parent = nullptr);
    ~SectionedListSearchView() override;

    bool shouldMakeSearchFieldFirstResponder() const { return m_makeFirstResponder; }
    void setShouldMakeSearchFieldFirstResponder(bool on) { m_makeFirstResponder = on; }
    // Called after every change step, with the bar.
    void setChangeCallback(std::function<void(SectionedListSearchView *)> callback)
    {
        m_changeCallback = std::move(callback);
    }

    QString searchString() const;
    void clearSearchString();
    int minimalHeight() const;
    static int minimalHeightForFieldHeight(int fieldHeight);
    // Raises the height to the minimal height.
    void setFrame(const QRect &frame);
    void openSearchConfiguration(QWidget *sender);
    // The text field's edit signal; ignores other fields.
    void controlTextDidChange(QObject *field);

    QLineEdit *textField() const { return m_textField; }
    QToolButton *clearButton() const { return m_clearButton; }
    QToolButton *optionsButton() const { return m_optionsButton; }
    SectionedListSearchContentView *contentView() const { return m_contentView; }
    ConfigurationView *searchConfigurationView() const;
    SectionedListSearchOptions *searchOptions() const { return m_searchOptions; }

    void updateAppearance() override;
    void teardown() override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void searchStringChanged();
    void searchOptionsChanged();
    void layoutSearchViewSubViews();

    SectionedListSearchOptions *m_searchOptions = nullptr;
    ManagedObjectContext *m_context = nullptr;
    QPointer<SectionedListSearchContentView> m_contentView;
    QPointer<QLineEdit> m_textField;
    QPointer<QToolButton> m_clearButton;
    QPointer<QToolButton> m_optionsButton;
    QPointer<ConfigurationView> m_configurationView;
    std::function<void(SectionedListSearchView *)> m_changeCallback;
    bool m_makeFirstResponder = false;
    bool m_tornDown = false;
};
