#pragma once

#include "AquaSelectionItemDelegate.h"
#include "AquaSelectionTableRowView.h"
#include "ControlsColors.h"
#include "platform/CommonColorsHelper.h"
#include "platform/NotificationCenter.h"
#include "platform/widgets/WindowTint.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QPainter>
#include <QPalette>

#include <functional>

// Rows whose data for this role is true are passed over by the arrow, page, Home and End keys
// (section headers that cannot be selected).
inline constexpr int AquaSelectionSkippedByKeysRole = Qt::UserRole + 0x5b1;

// What the program's table and outline share: their own row background and rounded selection
// painted under the cells (in the inactive look while the view is not focused, unless the
// alternate colour is off), Return firing the double action, and a repaint when the focus, the
// window's activation or the appearance changes. QtView is QTableView or QTreeView; the view
// draws the background and the selection for its own rows.
template <class QtView>
class AquaSelectionViewMixin : public QtView
{
public:
    using QtView::QtView;

    bool useAlternateColorIfNotFirstResponder() const { return m_useAlternateColor; }
    void setUseAlternateColorIfNotFirstResponder(bool value)
    {
        m_useAlternateColor = value;
        this->viewport()->update();
    }
    // The double action: Return sends it as well as a double click.
    void setDoubleAction(std::function<void()> action) { m_doubleAction = std::move(action); }

    QColor normalRowColor() const
    {
        return ControlsColors::tableViewBackgroundColorForTintColor(
            tintColorIfAvailableOrNull(this));
    }
    // Whether the selection is drawn in the key look now.
    bool selectionUsesKeyLook() const
    {
        return !m_useAlternateColor || (this->hasFocus() && this->window()->isActiveWindow());
    }

    virtual void drawBackgroundInClipRect(QPainter &painter, const QRectF &clip) = 0;
    virtual void highlightSelectionInClipRect(QPainter &painter, const QRectF &clip) = 0;

    virtual void teardown()
    {
        if (m_tornDown)
            return;
        m_tornDown = true;
        NotificationCenter::defaultCenter().removeObserver(this);
        m_doubleAction = nullptr;
    }

protected:
    // Hides the platform's own selection, installs the item delegate and follows the appearance.
    void setUpSelectionLook()
    {
        this->viewport()->setAutoFillBackground(false);
        // The platform's own selection fill stays invisible: the rounded one is drawn instead.
        QPalette quiet = this->palette();
        quiet.setColor(QPalette::Highlight, Qt::transparent);
        this->setPalette(quiet);
        this->setItemDelegate(new AquaSelectionItemDelegate(
            this, [this] { return selectionUsesKeyLook(); },
            [this] {
                return AquaSelectionTableRowView::selectionColor(tintColorIfAvailableOrNull(this),
                                                                 true, this);
            }));
        NotificationCenter::defaultCenter().addObserver(
            this, CommonColorsHelper::UserInterfaceAppearanceDidChangeNotification,
            [this](const Notification &) { appearanceChanged(); });
    }

    void paintEvent(QPaintEvent *event) override
    {
        {
            QPainter painter(this->viewport());
            const QRectF clip = event->rect();
            drawBackgroundInClipRect(painter, clip);
            highlightSelectionInClipRect(painter, clip);
        }
        QtView::paintEvent(event);
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_doubleAction) {
            m_doubleAction();
            event->accept();
            return;
        }
        QtView::keyPressEvent(event);
    }
    // Home and End go to the first and the last row, as in every list, not to the first and
    // last column of the current row.
    QModelIndex moveCursor(QAbstractItemView::CursorAction action,
                           Qt::KeyboardModifiers modifiers) override
    {
        if (action == QAbstractItemView::MoveHome || action == QAbstractItemView::MoveEnd)
            modifiers |= Qt::ControlModifier;
        const QModelIndex target = QtView::moveCursor(action, modifiers);
        if (!target.isValid() || !target.data(AquaSelectionSkippedByKeysRole).toBool())
            return target;
        // On a skipped row: on in the direction of the move, else back the other way.
        const bool down = action == QAbstractItemView::MoveDown ||
                          action == QAbstractItemView::MoveNext ||
                          action == QAbstractItemView::MovePageDown ||
                          action == QAbstractItemView::MoveHome;
        for (int direction : {down ? 1 : -1, down ? -1 : 1})
            for (QModelIndex candidate = target.siblingAtRow(target.row() + direction);
                 candidate.isValid(); candidate = candidate.siblingAtRow(candidate.row() + direction))
                if (!candidate.data(AquaSelectionSkippedByKeysRole).toBool())
                    return candidate;
        return this->currentIndex();
    }
    void focusInEvent(QFocusEvent *event) override
    {
        QtView::focusInEvent(event);
        this->viewport()->update();
    }
    void focusOutEvent(QFocusEvent *event) override
    {
        QtView::focusOutEvent(event);
        this->viewport()->update();
    }
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate)
            this->viewport()->update();
        return QtView::event(event);
    }
    virtual void appearanceChanged()
    {
        if (!m_tornDown)
            this->viewport()->update();
    }

    bool m_useAlternateColor = false;

private:
    std::function<void()> m_doubleAction;
    bool m_tornDown = false;
};
