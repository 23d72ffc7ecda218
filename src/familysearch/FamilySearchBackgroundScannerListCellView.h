#pragma once

#include <QPointer>
#include <QStyledItemDelegate>
#include <QVariantMap>

#include <functional>

class FamilySearchBaseBackgroundScannerListPane;
class Person;

// The person cell of the FamilySearch task lists, drawn from the row's dictionary: the
// picture (or the gender icon), the name, birth and death, one line of what was found, and the
// member's buttons on the right. A click on a button runs its action for the row's person.
class FamilySearchBackgroundScannerListCellView : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int RowHeight = 76;
    static constexpr int PictureSize = 56;

    struct CellAction
    {
        QString identifier; // the object name tests and tours find the button by
        QString title;
        std::function<void(Person *person, const QVariantMap &dictionary)> perform;
    };

    explicit FamilySearchBackgroundScannerListCellView(FamilySearchBaseBackgroundScannerListPane *pane);

    FamilySearchBaseBackgroundScannerListPane *pane() const { return m_pane; }
    virtual QList<CellAction> cellActions() const = 0;
    // The line under the dates: the count of findings or what the member describes.
    virtual QString informationTextForDictionary(const QVariantMap &dictionary) const = 0;

    // Where a row's button is drawn, in the table viewport's coordinates (empty for none).
    QRect buttonRect(const QRect &cellRect, int actionIndex) const;
    int actionIndexAtPoint(const QRect &cellRect, const QPoint &point) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

protected:
    // The member's extra drawing in the information line's place (the ordinance icons).
    virtual bool paintInformation(QPainter *painter, const QRect &rect, const QVariantMap &dictionary) const
    {
        Q_UNUSED(painter) Q_UNUSED(rect) Q_UNUSED(dictionary)
        return false;
    }

private:
    QPointer<FamilySearchBaseBackgroundScannerListPane> m_pane;
    int m_pressedAction = -1;
    int m_pressedRow = -1;
};
