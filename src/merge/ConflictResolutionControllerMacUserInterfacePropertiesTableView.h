#pragma once

#include <QWidget>

#include <vector>

class ConflictResolutionControllerConflictBaseProperty;
class ConflictResolutionControllerMacUserInterfacePropertiesTableView;
class QLabel;
class QToolButton;

// A column of the property table: where it starts and how wide it is.
struct ConflictPropertyColumn
{
    int start = 0;
    int length = 0;
    int end() const { return start + length; }
};

// A row of the property table: the property's name in the first column, lines below the row and
// after the name.
class ConflictResolutionControllerMacUserInterfacePropertiesTableViewBasePropertyView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int TopBottomPadding = 8;
    ConflictResolutionControllerMacUserInterfacePropertiesTableViewBasePropertyView(
        const QRect &frame, ConflictResolutionControllerConflictBaseProperty *property,
        ConflictResolutionControllerMacUserInterfacePropertiesTableView *tableView);
    ~ConflictResolutionControllerMacUserInterfacePropertiesTableViewBasePropertyView() override;

    ConflictResolutionControllerConflictBaseProperty *property() const { return m_property; }
    QLabel *propertyDescriptionLabel() const { return m_label; }
    virtual int requiredHeightForWidth(int width) const;
    virtual void update();
    virtual void teardown();

protected:
    // Made once by create(); subclasses add theirs after the base's.
    virtual void buildControls();
    virtual void layoutControls();
    virtual void drawBackgroundInRect(QPainter &painter, const QRect &rect);
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    ConflictResolutionControllerMacUserInterfacePropertiesTableView *tableView() const { return m_tableView; }
    QLabel *makeValueLabel(const QString &text);

private:
    ConflictResolutionControllerMacUserInterfacePropertiesTableView *m_tableView;
    ConflictResolutionControllerConflictBaseProperty *m_property;
    QLabel *m_label = nullptr;

    friend class ConflictResolutionControllerMacUserInterfacePropertiesTableView;
};

// A row with a choice: the mark between the values (a click toggles the side), the row tinted
// red while undecided and green once decided, with the kept value's column stronger; a click on
// a value keeps it.
class ConflictResolutionControllerMacUserInterfacePropertiesTableViewBaseResolutionPropertyView
    : public ConflictResolutionControllerMacUserInterfacePropertiesTableViewBasePropertyView
{
    Q_OBJECT
public:
    using ConflictResolutionControllerMacUserInterfacePropertiesTableViewBasePropertyView::
        ConflictResolutionControllerMacUserInterfacePropertiesTableViewBasePropertyView;
    QToolButton *resolutionButton() const { return m_resolutionButton; }
    void resolutionButtonClicked();
    void update() override;

protected:
    void buildControls() override;
    void layoutControls() override;
    void drawBackgroundInRect(QPainter &painter, const QRect &rect) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QToolButton *m_resolutionButton = nullptr;
};

// The row of a property with a left and a right value, each shown as text or as a picture.
class ConflictResolutionControllerMacUserInterfacePropertiesTableViewLeftRightPropertyView
    : public ConflictResolutionControllerMacUserInterfacePropertiesTableViewBaseResolutionPropertyView
{
    Q_OBJECT
public:
    using ConflictResolutionControllerMacUserInterfacePropertiesTableViewBaseResolutionPropertyView::
        ConflictResolutionControllerMacUserInterfacePropertiesTableViewBaseResolutionPropertyView;
    QLabel *leftValueLabel() const { return m_leftLabel; }
    QLabel *rightValueLabel() const { return m_rightLabel; }
    QLabel *leftValueImageView() const { return m_leftImage; }
    QLabel *rightValueImageView() const { return m_rightImage; }
    int requiredHeightForWidth(int width) const override;
    void teardown() override;

protected:
    void buildControls() override;
    void layoutControls() override;

private:
    QLabel *m_leftLabel = nullptr;
    QLabel *m_rightLabel = nullptr;
    QLabel *m_leftImage = nullptr;
    QLabel *m_rightImage = nullptr;
};

// The properties of one conflict, one row each, stacked: name, left value, mark, right value.
class ConflictResolutionControllerMacUserInterfacePropertiesTableView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int LabelColumnWidth = 150;
    static constexpr int ResolutionColumnWidth = 32;

    explicit ConflictResolutionControllerMacUserInterfacePropertiesTableView(const QRect &frame, QWidget *parent = nullptr);
    ~ConflictResolutionControllerMacUserInterfacePropertiesTableView() override;

    const std::vector<ConflictResolutionControllerConflictBaseProperty *> &propertiesToDisplay() const
    {
        return m_properties;
    }
    void setPropertiesToDisplay(const std::vector<ConflictResolutionControllerConflictBaseProperty *> &properties);
    void update();
    void layoutViews();
    const std::vector<ConflictResolutionControllerMacUserInterfacePropertiesTableViewBasePropertyView *> &propertyViews() const
    {
        return m_views;
    }
    void teardown();

    static ConflictPropertyColumn viewXRangeForPropertyLabelForWidth(int width);
    static ConflictPropertyColumn viewXRangeForPropertyLeftSideValueForWidth(int width);
    static ConflictPropertyColumn viewXRangeForPropertyResolutionForWidth(int width);
    static ConflictPropertyColumn viewXRangeForPropertyRightSideValueForWidth(int width);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    std::vector<ConflictResolutionControllerConflictBaseProperty *> m_properties;
    std::vector<ConflictResolutionControllerMacUserInterfacePropertiesTableViewBasePropertyView *> m_views;
    bool m_layingOut = false;
};
