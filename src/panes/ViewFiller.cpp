#include "panes/ViewFiller.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace {

class FillFilter : public QObject
{
public:
    FillFilter(QWidget *child, QWidget *parent)
        : QObject(child)
        , m_child(child)
        , m_parent(parent)
    {
        parent->installEventFilter(this);
    }
    ~FillFilter() override
    {
        if (m_parent)
            m_parent->removeEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_parent && event->type() == QEvent::Resize && m_child &&
            m_child->parentWidget() == m_parent)
            m_child->setGeometry(0, 0, m_parent->width(), m_parent->height());
        return false;
    }

private:
    QPointer<QWidget> m_child;
    QPointer<QWidget> m_parent;
};

} // namespace

namespace ViewFiller {

void fill(QWidget *child, QWidget *parent)
{
    if (!child || !parent)
        return;
    stopFilling(child);
    auto *filter = new FillFilter(child, parent);
    filter->setObjectName(QStringLiteral("alrViewFiller"));
    child->setGeometry(0, 0, parent->width(), parent->height());
}

void stopFilling(QWidget *child)
{
    if (!child)
        return;
    const auto filters =
        child->findChildren<QObject *>(QStringLiteral("alrViewFiller"), Qt::FindDirectChildrenOnly);
    for (QObject *filter : filters)
        delete filter;
}

} // namespace ViewFiller
