#include "AquaSelectionInfoTableView.h"

#include "platform/widgets/WindowTint.h"

#include <QPainter>
#include <QTimer>

AquaSelectionInfoTableView::AquaSelectionInfoTableView(QWidget *parent)
    : AquaSelectionTableView(parent)
{
}

AquaSelectionInfoTableView::~AquaSelectionInfoTableView()
{
    teardown();
}

void AquaSelectionInfoTableView::teardown()
{
    stopCheckTimer();
    AquaSelectionTableView::teardown();
}

void AquaSelectionInfoTableView::setEmptyListInformativeString(const QString &text)
{
    if (text == m_emptyText && text.isNull() == m_emptyText.isNull())
        return;
    m_emptyText = text;
    startCheckTimer();
}

void AquaSelectionInfoTableView::setEmptyListInformativeStringFontSize(int size)
{
    m_fontSize = size;
    viewport()->update();
}

void AquaSelectionInfoTableView::setShowEmptyListInformativeString(bool show)
{
    m_show = show;
    viewport()->update();
}

void AquaSelectionInfoTableView::setShowEmptyListInformativeStringBorder(bool border)
{
    m_border = border;
    viewport()->update();
}

void AquaSelectionInfoTableView::setModel(QAbstractItemModel *model)
{
    if (this->model()) {
        disconnect(m_reset);
        disconnect(m_inserted);
        disconnect(m_removed);
    }
    AquaSelectionTableView::setModel(model);
    if (model) {
        m_reset = connect(model, &QAbstractItemModel::modelReset, this, [this] { reloadData(); });
        m_inserted =
            connect(model, &QAbstractItemModel::rowsInserted, this, [this] { reloadData(); });
        m_removed =
            connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { reloadData(); });
    }
    reloadData();
}

void AquaSelectionInfoTableView::reloadData()
{
    startCheckTimer();
    viewport()->update();
}

void AquaSelectionInfoTableView::startCheckTimer()
{
    if (!m_delay) {
        viewport()->update();
        return;
    }
    if (m_checkTimer)
        return;
    m_checkTimer = new QTimer(this);
    m_checkTimer->setSingleShot(true);
    connect(m_checkTimer, &QTimer::timeout, this, [this] { checkTimerFired(); });
    m_checkTimer->start(CheckDelayMs);
}

void AquaSelectionInfoTableView::stopCheckTimer()
{
    delete m_checkTimer;
    m_checkTimer = nullptr;
}

void AquaSelectionInfoTableView::checkTimerFired()
{
    if (rowCountForEmptyCheck() == 0)
        viewport()->update();
    m_checkTimer->deleteLater();
    m_checkTimer = nullptr;
}

int AquaSelectionInfoTableView::rowCountForEmptyCheck() const
{
    return model() ? model()->rowCount(rootIndex()) : 0;
}

bool AquaSelectionInfoTableView::shouldDrawEmptyInformationString() const
{
    return !m_checkTimer && m_show && rowCountForEmptyCheck() == 0 &&
           AquaSelectionViewSupport::userWantsHelpTextInEmptyList() && !m_emptyText.isEmpty() &&
           !progressIndicatorIsVisible();
}

void AquaSelectionInfoTableView::drawBackgroundInClipRect(QPainter &painter, const QRectF &clip)
{
    AquaSelectionTableView::drawBackgroundInClipRect(painter, clip);
    if (shouldDrawEmptyInformationString()) {
        AquaSelectionViewSupport::drawEmptyListInformationString(
            painter, m_emptyText, QRectF(viewport()->rect()), m_fontSize,
            tintColorIfAvailableOrDefaultColor(this), m_border);
    }
}
