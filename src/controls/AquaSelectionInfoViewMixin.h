/*
 * Tracks whether a list is empty and paints a help text behind its rows. Model resets, insertions
 * and removals lead to reloadData, which starts a single-shot timer and repaints. While that timer
 * exists, shouldDrawEmptyInformationString answers false; when it fires, the pointer is cleared
 * and an empty list is repainted with the text. The timer pointer is thus both the timer and the
 * "check pending" state.
 */
#pragma once

#include "AquaSelectionViewSupport.h"
#include "platform/widgets/WindowTint.h"

#include <QAbstractItemModel>
#include <QPainter>
#include <QTimer>

// The help text a list view draws in its middle while it has no rows, for the program's table
// and outline. After a reload the text waits for a check 0.5 seconds later (unless the delay is
// turned off), so that a list about to fill does not flash it. View is AquaSelectionTableView or
// AquaSelectionOutlineView.
template <class View>
class AquaSelectionInfoViewMixin : public View
{
public:
    static constexpr int CheckDelayMs = 500;

    using View::View;

    QString emptyListInformativeString() const { return m_emptyText; }
    void setEmptyListInformativeString(const QString &text)
    {
        m_emptyText = text;
        startCheckTimer();
    }
    int emptyListInformativeStringFontSize() const { return m_fontSize; }
    void setEmptyListInformativeStringFontSize(int size)
    {
        m_fontSize = size;
        this->viewport()->update();
    }
    bool showEmptyListInformativeString() const { return m_show; }
    void setShowEmptyListInformativeString(bool show)
    {
        m_show = show;
        this->viewport()->update();
    }
    bool showEmptyListInformativeStringBorder() const { return m_border; }
    void setShowEmptyListInformativeStringBorder(bool border)
    {
        m_border = border;
        this->viewport()->update();
    }

    void setModel(QAbstractItemModel *model) override
    {
        // Only the three connections made here are cut; left in place, they would let the former
        // model go on triggering reloads in this view.
        if (this->model()) {
            QObject::disconnect(m_reset);
            QObject::disconnect(m_inserted);
            QObject::disconnect(m_removed);
        }
        View::setModel(model);
        if (model) {
            m_reset = QObject::connect(model, &QAbstractItemModel::modelReset, this,
                                       [this] { reloadData(); });
            m_inserted = QObject::connect(model, &QAbstractItemModel::rowsInserted, this,
                                          [this] { reloadData(); });
            m_removed = QObject::connect(model, &QAbstractItemModel::rowsRemoved, this,
                                         [this] { reloadData(); });
        }
        // Also runs for a null model, which counts as having no rows, so the help text can appear
        // then too.
        reloadData();
    }
    // Reloads the rows and starts the check timer.
    void reloadData()
    {
        startCheckTimer();
        // Needed to remove a text already on screen, since the pending timer now forbids drawing
        // it.
        this->viewport()->update();
    }
    virtual void startCheckTimer()
    {
        if (!m_delay) {
            this->viewport()->update();
            return;
        }
        // A running check is not restarted: after reloads at 0 and 300 ms it still fires at about
        // 500 ms, not 800, so steady changes cannot postpone it for ever.
        if (m_checkTimer)
            return;
        m_checkTimer = new QTimer(this);
        m_checkTimer->setSingleShot(true);
        QObject::connect(m_checkTimer, &QTimer::timeout, this, [this] { checkTimerFired(); });
        m_checkTimer->start(CheckDelayMs);
    }
    void stopCheckTimer()
    {
        // Deleting at once is possible here because this does not run from the timer's own signal,
        // unlike checkTimerFired; with no timer the delete does nothing.
        delete m_checkTimer;
        m_checkTimer = nullptr;
    }
    bool checkTimerIsPending() const { return m_checkTimer != nullptr; }
    virtual bool shouldDrawEmptyInformationString() const
    {
        return !m_checkTimer && m_show && rowCountForEmptyCheck() == 0 &&
               AquaSelectionViewSupport::userWantsHelpTextInEmptyList() && !m_emptyText.isEmpty();
    }

    void drawBackgroundInClipRect(QPainter &painter, const QRectF &clip) override
    {
        View::drawBackgroundInClipRect(painter, clip);
        if (shouldDrawEmptyInformationString()) {
            // Laid out in the whole viewport, not in clip, so the text keeps its place when only a
            // part is repainted.
            AquaSelectionViewSupport::drawEmptyListInformationString(
                painter, m_emptyText, QRectF(this->viewport()->rect()), m_fontSize,
                tintColorIfAvailableOrDefaultColor(this), m_border);
        }
    }
    void teardown() override
    {
        stopCheckTimer();
        View::teardown();
    }

protected:
    bool m_delay = true;

private:
    void checkTimerFired()
    {
        // update() only schedules painting, so the pointer is already null when the paint asks
        // whether the text may be drawn. If rows have arrived meanwhile, nothing needs repainting.
        if (rowCountForEmptyCheck() == 0)
            this->viewport()->update();
        m_checkTimer->deleteLater();
        m_checkTimer = nullptr;
    }
    int rowCountForEmptyCheck() const
    {
        // Counts the direct children of the root index only, which is enough to tell whether the
        // list is empty.
        return this->model() ? this->model()->rowCount(this->rootIndex()) : 0;
    }

    QString m_emptyText;
    int m_fontSize = -1;
    QTimer *m_checkTimer = nullptr;
    bool m_show = true;
    bool m_border = true;
    QMetaObject::Connection m_reset, m_inserted, m_removed;
};
