#pragma once

class QNetworkReply;

// A request's transfer time-out only bounds silence: a server that sends a byte now and then
// holds a reply for as long as it likes. A deadline bounds the whole request: once it passes,
// the reply is aborted (it finishes with OperationCanceledError) and wasExceeded() says why.
namespace NetworkDeadline {

// Starts the deadline of a running reply; the timer lives and dies with the reply.
void apply(QNetworkReply *reply, int milliseconds);
bool wasExceeded(const QNetworkReply *reply);

} // namespace NetworkDeadline
