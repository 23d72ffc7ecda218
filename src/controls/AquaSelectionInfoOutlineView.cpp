#include "AquaSelectionInfoOutlineView.h"

#include "platform/widgets/WindowTint.h"

#include <QPainter>
#include <QTimer>

AquaSelectionInfoOutlineView::AquaSelectionInfoOutlineView(QWidget *parent)
    : AquaSelectionOutlineView(parent)
{
}

AquaSelectionInfoOutlineView::~AquaSelectionInfoOutlineView()
{
    teardown();
}

void AquaSelectionInfoOutlineView::teardown()
{
    stopCheckTimer();
    AquaSelectionOutlineView::teardown();
}

void AquaSelectionInfoOutlineView::setEmptyListInformativeString(const QString &text)
{
    m_emptyText = text;
    startCheckTimer();
}

void AquaSelectionInfoOutlineView::setEmptyListInformativeStringFontSize(int size)
{
    m_fontSize = size;
    viewport()->update();
}

void AquaSelectionInfoOutlineView::setShowEmptyListInformativeString(bool show)
{
    m_show = show;
    viewport()->update();
}

void AquaSelectionInfoOutlineView::setShowEmptyListInformativeStringBorder(bool border)
{
    m_border = border;
    viewport()->update();
}

void AquaSelectionInfoOutlineView::setModel(QAbstractItemModel *model)
{
    if (this->model()) {
        disconnect(m_reset);
        disconnect(m_inserted);
        disconnect(m_removed);
    }
    AquaSelectionOutlineView::setModel(model);
    if (model) {
        m_reset = connect(model, &QAbstractItemModel::modelReset, this, [this] { reloadData(); });
        m_inserted =
            connect(model, &QAbstractItemModel::rowsInserted, this, [this] { reloadData(); });
        m_removed =
            connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { reloadData(); });
    }
    reloadData();
}

void AquaSelectionInfoOutlineView::reloadData()
{
    startCheckTimer();
    viewport()->update();
}

void AquaSelectionInfoOutlineView::startCheckTimer()
{
    if (m_checkTimer)
        return;
    m_checkTimer = new QTimer(this);
    m_checkTimer->setSingleShot(true);
    connect(m_checkTimer, &QTimer::timeout, this, [this] {
        if (rowCountForEmptyCheck() == 0)
            viewport()->update();
        m_checkTimer->deleteLater();
        m_checkTimer = nullptr;
    });
    m_checkTimer->start(CheckDelayMs);
}

void AquaSelectionInfoOutlineView::stopCheckTimer()
{
    delete m_checkTimer;
    m_checkTimer = nullptr;
}

int AquaSelectionInfoOutlineView::rowCountForEmptyCheck() const
{
    return model() ? model()->rowCount(rootIndex()) : 0;
}

bool AquaSelectionInfoOutlineView::shouldDrawEmptyInformationString() const
{
    return !m_checkTimer && m_show && rowCountForEmptyCheck() == 0 &&
           AquaSelectionViewSupport::userWantsHelpTextInEmptyList() && !m_emptyText.isEmpty();
}

void AquaSelectionInfoOutlineView::drawBackgroundInClipRect(QPainter &painter, const QRectF &clip)
{
    AquaSelectionOutlineView::drawBackgroundInClipRect(painter, clip);
    if (shouldDrawEmptyInformationString()) {
        AquaSelectionViewSupport::drawEmptyListInformationString(
            painter, m_emptyText, QRectF(viewport()->rect()), m_fontSize,
            tintColorIfAvailableOrDefaultColor(this), m_border);
    }
}
