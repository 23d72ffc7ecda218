#pragma once

#include "lists/inspector/SegmentedInspectorContentViewTopView.h"

#include <QPointer>

class QLabel;
class QMenu;
class WebSiteBaseTheme;
class WebSiteExportController;

// Draws the bar's two icons: the themes icon at the left, the pop-up mark at the right.
class WebSiteExportThemeSelectionContentView : public QWidget
{
    Q_OBJECT
public:
    static constexpr QSize Border{8, 2};
    static constexpr QSize ThemeIconSize{18, 18};
    static constexpr QSize PopUpIconSize{16, 16};
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The bar above the themes page: the selected theme's name, and on a click the menu of the
// web site's themes (the selected one ticked) ending with the entry that opens the themes
// sheet. It follows the selection and the themes' names as they change (through the
// controller, which outlives every theme it had); without a selected theme the name is cleared.
class WebSiteExportThemeSelectionView : public SegmentedInspectorContentViewTopView
{
    Q_OBJECT
public:
    static constexpr int Height = 28;

    WebSiteExportThemeSelectionView(const QRect &frame, WebSiteExportController *controller, QWidget *parent = nullptr);
    ~WebSiteExportThemeSelectionView() override;
    void teardown() override;

    void updateSelection();
    // The menu of the themes; activeItem gets the item of the selected theme.
    QMenu *menuForThemesReturnActiveThemeMenuItemPointer(QAction **activeItem);
    void selectTheme(WebSiteBaseTheme *theme);
    void editThemes();
    QLabel *textField() const { return m_textField; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutThemeSelectionViewSubViews();

    QPointer<WebSiteExportController> m_controller;
    WebSiteExportThemeSelectionContentView *m_contentView = nullptr;
    QLabel *m_textField = nullptr;
    bool m_tornDown = false;
};
