#pragma once

#include "platform/Error.h"

#include <QByteArray>

class TovaneStatsURLConnection;

// Receives the progress of one statistics upload, on the main thread.
class TovaneStatsURLConnectionDelegate
{
public:
    virtual ~TovaneStatsURLConnectionDelegate() = default;

    virtual void connection(TovaneStatsURLConnection *connection, const QByteArray &didReceiveData)
        = 0;
    virtual void connectionDidFinishLoading(TovaneStatsURLConnection *connection) = 0;
    virtual void connection(TovaneStatsURLConnection *connection, const Error &didFailWithError)
        = 0;
};
