/*
 * Arms a single-shot timer as a child of the reply and marks the reply with a property before
 * aborting it, so callers can tell a passed deadline from another cancellation.
 */
#include "core/web/NetworkDeadline.h"

#include <QNetworkReply>
#include <QTimer>

namespace NetworkDeadline {

namespace {
constexpr char ExceededProperty[] = "arborloreDeadlineExceeded";
}

void apply(QNetworkReply *reply, int milliseconds)
{
    if (!reply || milliseconds <= 0)
        return;
    auto *timer = new QTimer(reply);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, reply, [reply] {
        if (reply->isFinished())
            return;
        // Set before abort(), which emits finished() itself: handlers of that signal may already
        // ask wasExceeded().
        reply->setProperty(ExceededProperty, true);
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, timer, &QTimer::stop);
    timer->start(milliseconds);
}

bool wasExceeded(const QNetworkReply *reply)
{
    return reply && reply->property(ExceededProperty).toBool();
}

} // namespace NetworkDeadline
