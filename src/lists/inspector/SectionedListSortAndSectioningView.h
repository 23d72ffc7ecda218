#pragma once

#include <QLabel>
#include <QToolButton>

#include "SegmentedInspectorContentViewTopView.h"

class PreferenceStore;
class QAction;
class QMenu;
class SectionedListController;
class SectionedListObjectAttributeInformation;

// Draws the pop-up mark at the right of the sorting bar.
class SectionedListSortAndSectioningContentView : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The lowest bar of an inspector list page: the list's sectioning, a menu to choose another
// one and the order, and a button that flips the order. Both choices go to the list
// controller and are remembered on the preference store, from which the bar restores them.
class SectionedListSortAndSectioningView : public SegmentedInspectorContentViewTopView
{
    Q_OBJECT
public:
    static inline const QString SectioningNameKey =
        QStringLiteral("SectionedListSectioningNameKeyForPreferences");
    static inline const QString UseReversedSortingKey =
        QStringLiteral("SectionedListUseReversedSortingKeyForPreferences");
    static inline const QSize BorderSize{8, 6};
    static inline const QSize Spacing{4, 4};
    static constexpr int PopUpIconSize = 16;
    static constexpr int SortButtonSize = 16;

    // Neither is owned; both outlive the bar.
    SectionedListSortAndSectioningView(const QRect &frame, PreferenceStore *objectForHandlingPreferences,
                                       SectionedListController *sectionedListController,
                                       QWidget *parent = nullptr);
    ~SectionedListSortAndSectioningView() override;

    // The menu (owned by the caller); *activeItem gets the marked sectioning item.
    QMenu *menuForSectioning(QAction **activeItem);
    // The rectangle where a click opens the menu.
    QRect menuClickRect() const;
    void changeSortOrder();
    void selectSectioning(const SectionedListObjectAttributeInformation &information);
    void updateSectioningName();
    void updateSortIcon();

    QToolButton *sortButton() const { return m_sortButton; }
    QLabel *textField() const { return m_textField; }
    QString sortIconName() const { return m_sortIconName; }

    void teardown() override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutSortAndSectioningSubViews();
    QFont sectioningFont() const;

    PreferenceStore *m_preferences = nullptr;
    SectionedListController *m_controller = nullptr;
    QPointer<SectionedListSortAndSectioningContentView> m_contentView;
    QPointer<QToolButton> m_sortButton;
    QPointer<QLabel> m_textField;
    QString m_sortIconName;
    bool m_tornDown = false;
};
