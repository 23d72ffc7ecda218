#pragma once

#include "core/familysearch/FamilySearchCompareTableDescription.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

class FamilySearchCompareTableUserActionButton;
class FamilySearchCompareTableView;

// The highlight behind a value that differs from the other side.
class FamilySearchCompareTableCellViewBackgroundView : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// One compared value: the main text with an optional icon and addendum on the first line and
// up to two smaller lines below, drawn by the cell itself; the value's action buttons appear
// while the mouse is over the cell. The table owns the cell and lends it to the row that shows
// its identifier; the row says which column it stands in, and the cell leans its main text and
// innermost buttons toward the centre.
class FamilySearchCompareTableCellView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int XInsets = 10;
    static constexpr int YInsets = 6;
    static constexpr int InterLabelSpacing = 2;

    FamilySearchCompareTableCellView(const FamilySearchCompareTableBaseCellDescriptionPtr &cellDescription,
                                     FamilySearchCompareTableView *compareTableView, QWidget *parent = nullptr);
    ~FamilySearchCompareTableCellView() override;
    void teardown();

    FamilySearchCompareTableBaseCellDescriptionPtr cellDescription() const { return m_cellDescription; }
    // Brings texts, icon, highlight and buttons up to date; answers whether the look changed.
    bool update();
    // Tints the icon again with the current appearance's colour and repaints (texts take theirs
    // when drawn).
    void appearanceDidChange();
    int requiredHeightForWidth(int width);
    bool isPositionedInRightColumn() const { return m_isPositionedInRightColumn; }
    void setIsPositionedInRightColumn(bool right);

    FamilySearchCompareTableUserActionButton *findButtonForIdentifier(const QString &identifier) const;
    FamilySearchCompareTableUserActionButton *findOrCreateButtonForUserAction(const FamilySearchCompareTableUserActionPtr &action);
    const QList<FamilySearchCompareTableUserActionButton *> &userActionButtons() const { return m_userActionButtons; }
    // The highlight behind the cell while it is highlighted (made once, then shown and hidden).
    FamilySearchCompareTableCellViewBackgroundView *backgroundView() const
    {
        return m_backgroundView && !m_backgroundView->isHidden() ? m_backgroundView.data() : nullptr;
    }
    bool mouseIsInside() const { return m_mouseIsInside; }
    // The table's mark of the last rebuild that used this cell.
    quint64 rebuildMark() const { return m_rebuildMark; }
    void setRebuildMark(quint64 mark) { m_rebuildMark = mark; }

    // What the cell shows, as laid out for its width (empty rectangles for what is not there).
    QString mainText() const { return m_main; }
    QRect mainTextFrame() const { return m_mainFrame; }
    QRect addendumFrame() const { return m_addendumFrame; }
    QRect subDescription1Frame() const { return m_sub1Frame; }
    QRect subDescription2Frame() const { return m_sub2Frame; }
    QRect iconFrame() const { return m_iconFrame; }
    QColor mainTextColor() const;
    QColor subTextColor() const;
    // The frame a text gets: x and y - 2 rounded, width and height rounded up.
    static QRect positionLabelInRect(const QRectF &rect);

    static QFont mainFont();
    static QFont addendumFont();
    static QFont subFont();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    struct Layout
    {
        QRect main, addendum, sub1, sub2, icon;
        QList<QRect> buttons;
        int height = 0;
    };
    // One text's last measurement: measured again only when text, width or alignment change.
    struct TextMeasurement
    {
        QString text;
        int width = -1;
        int flags = 0;
        QRect rect;
    };
    enum FontRole { MainFont, AddendumFont, SubFont };
    QRect measured(TextMeasurement &slot, FontRole role, const QString &text, int width, int flags) const;
    Layout layoutForWidth(int width) const;
    void layoutViews();
    void setButtonsHidden(bool hidden);

    FamilySearchCompareTableBaseCellDescriptionPtr m_cellDescription;
    QPointer<FamilySearchCompareTableView> m_compareTableView;
    bool m_isPositionedInRightColumn = false;
    // What was shown last (compared on update).
    QString m_main, m_addendum, m_sub1, m_sub2;
    // The description's icon as given, and as drawn (tinted for the appearance).
    QImage m_iconSource;
    QImage m_icon;
    qint64 m_iconSourceKey = 0;
    int m_displayMode = -1;
    // The description's revision last taken (0: none yet).
    quint64 m_seenRevision = 0;
    QPointer<FamilySearchCompareTableCellViewBackgroundView> m_backgroundView;
    QList<FamilySearchCompareTableUserActionButton *> m_userActionButtons;
    QHash<QString, FamilySearchCompareTableUserActionButton *> m_identifierToUserActionButtonMap;
    bool m_mouseIsInside = false;
    quint64 m_rebuildMark = 0;
    // The last layout and the width it was made for; dropped when the look changes.
    mutable int m_cachedWidth = -1;
    mutable Layout m_cached;
    mutable TextMeasurement m_mainMeasurement, m_addendumMeasurement, m_narrowAddendumMeasurement, m_sub1Measurement,
        m_sub2Measurement;
    QRect m_mainFrame, m_addendumFrame, m_sub1Frame, m_sub2Frame, m_iconFrame;
};
