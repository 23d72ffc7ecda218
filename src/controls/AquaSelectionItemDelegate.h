#pragma once

#include <QStyledItemDelegate>

#include <functional>

// Paints cells over the view's own row backgrounds and selection: it draws no selected or
// alternate background, and gives selected cells in the key look the selected text colour.
class AquaSelectionItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    // Set on an index (any value) to paint its row as a group row.
    static constexpr int GroupRowRole = Qt::UserRole + 0x0A51;

    // keyLook answers whether the view currently shows its selection in the key look.
    AquaSelectionItemDelegate(QObject *parent, std::function<bool()> keyLook,
                              std::function<QColor()> selectionColor);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    std::function<bool()> m_keyLook;
    std::function<QColor()> m_selectionColor;
};
