#pragma once

#include "controls/AquaSelectionContextualTableView.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>

#include <memory>

class AquaSelectionTopicTableView;
class Person;
class QAbstractTableModel;
class QPainter;

// A row of a topic table: a plain object that knows its height and draws itself.
class AquaSelectionTopicTableView_BaseRow
{
public:
    explicit AquaSelectionTopicTableView_BaseRow(AquaSelectionTopicTableView *tableView) : m_tableView(tableView) {}
    virtual ~AquaSelectionTopicTableView_BaseRow() = default;

    AquaSelectionTopicTableView *tableView() const { return m_tableView; }
    virtual float height() const { return 16; }
    virtual void drawInRect(QPainter &painter, const QRectF &rect) const
    {
        (void)painter;
        (void)rect;
    }

private:
    QPointer<AquaSelectionTopicTableView> m_tableView;
};

// A heading band.
class AquaSelectionTopicTableView_TopicRow : public AquaSelectionTopicTableView_BaseRow
{
public:
    AquaSelectionTopicTableView_TopicRow(AquaSelectionTopicTableView *tableView, const QString &title)
        : AquaSelectionTopicTableView_BaseRow(tableView), m_title(title)
    {
    }
    QString title() const { return m_title; }
    float height() const override { return 14; }
    void drawInRect(QPainter &painter, const QRectF &rect) const override;

private:
    QString m_title;
};

// A person: label and gender icons, the name and the birth date.
class AquaSelectionTopicTableView_PersonRow : public AquaSelectionTopicTableView_BaseRow
{
public:
    // One run of the row's line: an inline image, or a text in the main or the small style.
    struct Piece
    {
        enum Kind { Image, MainText, SmallText };
        Kind kind = MainText;
        QString text;
        QImage image;
        QSize imageSize;
    };

    AquaSelectionTopicTableView_PersonRow(AquaSelectionTopicTableView *tableView, Person *person)
        : AquaSelectionTopicTableView_BaseRow(tableView), m_person(person)
    {
    }
    Person *person() const { return m_person; }
    float height() const override { return 19; }
    void drawInRect(QPainter &painter, const QRectF &rect) const override;

    // The row's line: the label image (when there is one), the gender icon, the name and,
    // when the person has a birth date, the birth icon and the date in the small style.
    static QList<Piece> stringWithGenderForPerson(Person *person);

private:
    Person *m_person = nullptr;
};

using AquaSelectionTopicTableViewRowPtr = std::shared_ptr<AquaSelectionTopicTableView_BaseRow>;

// Asked whether a row may be selected and told which row was selected.
class AquaSelectionTopicTableViewDelegate
{
public:
    virtual ~AquaSelectionTopicTableViewDelegate() = default;
    virtual bool shouldSelectRow(AquaSelectionTopicTableView_BaseRow *row) = 0;
    // Null when no row is selected.
    virtual void selectedRow(AquaSelectionTopicTableView_BaseRow *row) = 0;
};

// A single-column table of row objects that draw themselves, with their own heights. Without a
// topic delegate no row can be selected.
class AquaSelectionTopicTableView : public AquaSelectionContextualTableView
{
    Q_OBJECT
public:
    explicit AquaSelectionTopicTableView(QWidget *parent = nullptr);
    ~AquaSelectionTopicTableView() override;

    void awakeFromNib();
    // Replaces the rows, reloads and selects nothing.
    void setItems(const QList<AquaSelectionTopicTableViewRowPtr> &items);
    const QList<AquaSelectionTopicTableViewRowPtr> &items() const { return m_items; }
    AquaSelectionTopicTableView_BaseRow *itemAtRow(int row) const;
    void setTopicTableViewDelegate(AquaSelectionTopicTableViewDelegate *delegate) { m_topicDelegate = delegate; }
    AquaSelectionTopicTableViewDelegate *topicTableViewDelegate() const { return m_topicDelegate; }
    void removeDelegateAndDataSource();

    bool shouldSelectRow(int row) const;
    // Selects the row when the delegate allows it (-1 selects nothing).
    void selectRow(int row);
    int selectedRow() const;
    // The rectangle of the row in the viewport.
    QRect rectOfRow(int row) const;
    // The sum of the rows' heights.
    int contentHeight() const;

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index, const QEvent *event) const override;

private:
    void tableViewSelectionDidChange();

    QList<AquaSelectionTopicTableViewRowPtr> m_items;
    QAbstractTableModel *m_model = nullptr;
    AquaSelectionTopicTableViewDelegate *m_topicDelegate = nullptr;
    bool m_awake = false;
};
