#pragma once

#include "stats/TovaneStatsDelegateProtocol.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

class TovaneStats;

// A delegate that records what the statistics ask of it.
class TestStatsDelegate : public TovaneStatsDelegateProtocol
{
public:
    void updateStatisticValuesBeforeFinishedForStats(TovaneStats *stats) override;
    bool isUserQuestAllowedNow() override
    {
        ++allowedQuestions;
        return questAllowed;
    }
    QWidget *windowForUserQuestAlert() override { return nullptr; }
    QString customStatsUserQuest() override { return customQuest; }

    bool questAllowed = true;
    int allowedQuestions = 0;
    int updates = 0;
    QString customQuest;
    std::function<void(TovaneStats *)> onUpdate;
};

namespace StatsTest {
QString statsFolder(); // where the statistics keep their files here
void resetFiles();     // removes the consent file and the statistics folder
// Writes a consent file with the given values (dates as ISO text).
void writeConfig(const QString &id, bool collect, const QDateTime &created,
                 const QDateTime &asked = {}, const QDateTime &sent = {});
QJsonObject readConfig();
QStringList filesIn(const QString &folder, const QString &pattern);
QByteArray readFile(const QString &path);
void writeFile(const QString &path, const QByteArray &data);
// The entries of a zip archive given as bytes: name -> content.
QMap<QString, QByteArray> unzipBytes(const QByteArray &zipBytes);
} // namespace StatsTest
