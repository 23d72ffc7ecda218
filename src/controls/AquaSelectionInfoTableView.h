#pragma once

#include "AquaSelectionTableView.h"

class QTimer;

// A table that, while it has no rows, draws a help text in its middle (optionally on a rounded
// plate). After a reload the text waits 0.5 seconds, so that a list about to fill does not
// flash it.
class AquaSelectionInfoTableView : public AquaSelectionTableView
{
    Q_OBJECT
public:
    static constexpr int CheckDelayMs = 500;

    explicit AquaSelectionInfoTableView(QWidget *parent = nullptr);
    ~AquaSelectionInfoTableView() override;

    QString emptyListInformativeString() const { return m_emptyText; }
    void setEmptyListInformativeString(const QString &text);
    int emptyListInformativeStringFontSize() const { return m_fontSize; }
    void setEmptyListInformativeStringFontSize(int size);
    bool showEmptyListInformativeString() const { return m_show; }
    void setShowEmptyListInformativeString(bool show);
    bool showEmptyListInformativeStringBorder() const { return m_border; }
    void setShowEmptyListInformativeStringBorder(bool border);
    bool shouldDelayShowingEmptyListPlaceholder() const { return m_delay; }
    void setShouldDelayShowingEmptyListPlaceholder(bool delay) { m_delay = delay; }

    void setModel(QAbstractItemModel *model) override;
    // Reloads the rows and starts the check timer.
    void reloadData();
    void startCheckTimer();
    void stopCheckTimer();
    bool checkTimerIsPending() const { return m_checkTimer != nullptr; }
    bool shouldDrawEmptyInformationString() const;

    void drawBackgroundInClipRect(QPainter &painter, const QRectF &clip) override;
    void teardown() override;

private:
    void checkTimerFired();
    int rowCountForEmptyCheck() const;

    QString m_emptyText;
    int m_fontSize = -1;
    QTimer *m_checkTimer = nullptr;
    bool m_show = true;
    bool m_border = true;
    bool m_delay = true;
    QMetaObject::Connection m_reset, m_inserted, m_removed;
};
