#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <optional>

class AutoCompleteWindow;
class AutoCompleteWindowDelegate;
class QScrollArea;
class QTimer;

// One suggestion of the list: a rounded highlight when selected and the string, truncated in
// the middle.
class AutoCompleteWindowRowView : public QWidget
{
    Q_OBJECT
public:
    AutoCompleteWindowRowView(AutoCompleteWindow *window, const QString &string, QWidget *parent);
    QString autoCompleteString() const { return m_string; }
    bool isSelected() const { return m_selected; }
    void setIsSelected(bool selected);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AutoCompleteWindow *m_window;
    QString m_string;
    bool m_selected = false;
};

// The rows' container: selects the row under the pointer and applies it on release.
class AutoCompleteWindowRowContainerView : public QWidget
{
    Q_OBJECT
public:
    explicit AutoCompleteWindowRowContainerView(AutoCompleteWindow *window);
    void updateSelectedRowViewWithPosition(const QPoint &pos);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    AutoCompleteWindow *m_window;
};

// The list's background: the menu material with rounded corners.
class AutoCompleteWindowContentView : public QWidget
{
    Q_OBJECT
public:
    explicit AutoCompleteWindowContentView(QWidget *parent);
    QWidget *viewForSubviews() { return this; }

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The borderless window of suggestions below (or above) a text control. It follows the control
// when the control's ancestors move or resize (an event filter on each of them) and closes when
// the control is scrolled out of sight.
class AutoCompleteWindow : public QWidget
{
    Q_OBJECT
public:
    static constexpr int RowHeight = 20;
    static constexpr int TopBottomSpacing = 5;
    static constexpr int LeftRightSpacing = 5;
    static constexpr int OcclusionDelayMs = 10;

    // control is the text control (also the delegate) the list belongs to.
    AutoCompleteWindow(AutoCompleteWindowDelegate *delegate, QWidget *control);
    ~AutoCompleteWindow() override;

    AutoCompleteWindowDelegate *autoCompleteWindowDelegate() const { return m_delegate; }
    QStringList autoCompleteStringsToDisplay() const { return m_strings; }
    void setAutoCompleteStringsToDisplay(const QStringList &strings);
    QList<AutoCompleteWindowRowView *> rowViews() const { return m_rowViews; }
    AutoCompleteWindowRowView *selectedRowView() const { return m_selectedRowView; }
    void setSelectedRowView(AutoCompleteWindowRowView *row);
    AutoCompleteWindowRowView *rowViewForAutoCompleteString(const QString &string) const;
    AutoCompleteWindowRowContainerView *rowContainerView() const { return m_rowContainer; }
    QScrollArea *scrollView() const { return m_scrollView; }

    int requiredHeightForWidth(int width) const;
    bool moveSelectionDown();
    bool moveSelectionUp();
    bool applySelection();
    void rebuildRowViews();
    void layoutRowViews();

    // Where a list of the height goes for a control (both in global coordinates) on a screen's
    // visible area: below it, or above when that gives more room; none when it would not show.
    static std::optional<QRect> frameForControl(const QRect &controlRect, int height,
                                                const QRect &visibleScreen);

    void teardown();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void watchAncestors();
    void anyViewFrameChanged();
    void occlusionTimerFired();

    AutoCompleteWindowDelegate *m_delegate;
    QPointer<QWidget> m_control;
    QStringList m_strings;
    AutoCompleteWindowContentView *m_contentView;
    AutoCompleteWindowRowContainerView *m_rowContainer;
    QScrollArea *m_scrollView;
    QList<AutoCompleteWindowRowView *> m_rowViews;
    AutoCompleteWindowRowView *m_selectedRowView = nullptr;
    QTimer *m_occlusionTimer = nullptr;
    QList<QPointer<QWidget>> m_watched;
    bool m_tornDown = false;
};
