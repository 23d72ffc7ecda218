#pragma once

#include <QAbstractTableModel>
#include <QImage>
#include <QPointer>
#include <QSet>
#include <QVariant>
#include <QWidget>

#include <functional>

class QTableView;

// Rows of a label and an icon, each with a check box, reporting the identifiers checked. A
// client adds rows, calls finishedAdding, and hears of every change through the change signal
// or the changes action. Rows are never selected: a click only toggles a box.
class CheckBoxSelectionView : public QWidget
{
    Q_OBJECT
public:
    enum Column { CheckBoxColumn = 0, IconColumn = 1, LabelColumn = 2 };
    static constexpr int IconSize = 16;
    using ChangesAction = std::function<void(CheckBoxSelectionView *view)>;

    explicit CheckBoxSelectionView(const QRect &frame, QWidget *parent = nullptr);
    ~CheckBoxSelectionView() override;

    // Appends a row without showing it yet.
    void addRowWithIdentifier(const QVariant &identifier, const QString &label, const QImage &icon,
                              bool checked);
    void sortRowsByLabel();
    void finishedAdding();

    // Unordered; identifiers of no row are kept.
    QVariantList checkedIdentifiers() const;
    void setCheckedIdentifiers(const QVariantList &identifiers);

    void setChangesAction(ChangesAction action) { m_changesAction = std::move(action); }
    QTableView *tableView() const { return m_tableView; }
    int numberOfRows() const;
    QImage iconOfRow(int row) const;
    // What a click on a row's box does.
    void toggleRow(int row);

Q_SIGNALS:
    void checkedIdentifiersChanged(const QVariantList &checkedIdentifiers);

private:
    class Model;
    void selectionChanged();

    struct Item
    {
        QVariant identifier;
        QString label;
        QImage icon;
    };
    QList<Item> m_items;
    QList<QVariant> m_checked;
    Model *m_model = nullptr;
    QPointer<QTableView> m_tableView;
    ChangesAction m_changesAction;
};
