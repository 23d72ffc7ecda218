#pragma once

#include "AquaSelectionOutlineView.h"

class QTimer;

// An outline that, while it has no rows, draws a help text in its middle; the text always waits
// for the 0.5-second check after a reload.
class AquaSelectionInfoOutlineView : public AquaSelectionOutlineView
{
    Q_OBJECT
public:
    static constexpr int CheckDelayMs = 500;

    explicit AquaSelectionInfoOutlineView(QWidget *parent = nullptr);
    ~AquaSelectionInfoOutlineView() override;

    QString emptyListInformativeString() const { return m_emptyText; }
    void setEmptyListInformativeString(const QString &text);
    int emptyListInformativeStringFontSize() const { return m_fontSize; }
    void setEmptyListInformativeStringFontSize(int size);
    bool showEmptyListInformativeString() const { return m_show; }
    void setShowEmptyListInformativeString(bool show);
    bool showEmptyListInformativeStringBorder() const { return m_border; }
    void setShowEmptyListInformativeStringBorder(bool border);

    void setModel(QAbstractItemModel *model) override;
    void reloadData();
    void startCheckTimer();
    void stopCheckTimer();
    bool checkTimerIsPending() const { return m_checkTimer != nullptr; }
    bool shouldDrawEmptyInformationString() const;

    void drawBackgroundInClipRect(QPainter &painter, const QRectF &clip) override;
    void teardown() override;

private:
    int rowCountForEmptyCheck() const;

    QString m_emptyText;
    int m_fontSize = -1;
    QTimer *m_checkTimer = nullptr;
    bool m_show = true;
    bool m_border = true;
    QMetaObject::Connection m_reset, m_inserted, m_removed;
};
