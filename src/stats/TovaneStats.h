#pragma once

#include "TovaneStatsAvgCounter.h"
#include "TovaneStatsNumber.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

class QMessageBox;
class QTimer;
class TovaneStatsDelegateProtocol;
class TovaneStatsSendingManager;

// Counts how the application is used, with the user's consent: one statistics file per run in
// the statistics folder, the consent in a small consent file, the files of earlier runs handed
// to the upload manager at the start of a run, and a deny notice when consent is withdrawn.
//
// Nothing is collected, asked or sent unless the user default "StatsUploadURL" holds a usable
// address (https, or http to the loopback interface). One instance at most; main thread only.
class TovaneStats : public QObject
{
    Q_OBJECT
public:
    using Value = std::variant<TovaneStatsNumber, QString, QDateTime, TovaneStatsAvgCounter>;
    // Shows the consent question; answer(1) allows, any other code denies.
    using QuestionPresenter = std::function<void(QWidget *window, const QString &message,
                                                 const QString &informativeText,
                                                 std::function<void(int)> answer)>;

    // The current time as the component reads it (question timing, consent and run dates);
    // the system clock unless one is given.
    using Clock = std::function<QDateTime()>;

    static inline const QString CollectingStatsAllowedChangedNotification
        = QStringLiteral("TovaneStatsCollectingStatsAllowedChanged");

    // Seconds, as the question and upload timing uses them.
    static constexpr qint64 FirstQuestDelay = 216000;     // 2.5 days after first use
    static constexpr qint64 RepeatQuestDelay = 15379200;  // 178 days after an answer
    static constexpr int MinimumQuestTimerInterval = 15;  // a due question is retried this often
    static constexpr int DenyInfoDelay = 5;
    static constexpr qint64 SendInterval = 259200;        // 3 days between upload passes
    static constexpr int SendAtOnceFileCount = 10;        // more waiting files are sent at once

    // Bounds that keep a run file small.
    static constexpr int MaxKeyLength = 128;
    static constexpr int MaxStringValueLength = 1024;
    static constexpr int MaxValueCount = 1000;
    static constexpr int MaxAverageValueCount = 100000;

    // Null when the delegate is null or an instance exists already.
    static std::unique_ptr<TovaneStats> initWithDelegate(TovaneStatsDelegateProtocol *delegate,
                                                         bool useAutomaticUserQuests,
                                                         Clock clock = {});
    static TovaneStats *sharedStats();
    ~TovaneStats() override;

    void teardown();
    void appWillTerminate();

    // Whether a usable statistics address is set, i.e. whether anything can be collected.
    bool isEnabled() const { return m_enabled; }

    bool collectingStatsAllowed() const { return m_collectingStatsAllowed; }
    void setCollectingStatsAllowed(bool allowed);
    void startUserQuestForStats();
    void startAutomaticUserQuestsManagement();
    void invalidateAutomaticTimer();
    double timeToWaitForQuest() const;

    TovaneStatsDelegateProtocol *delegate() const { return m_delegate; }
    void setDelegate(TovaneStatsDelegateProtocol *delegate) { m_delegate = delegate; }
    bool useAutomaticUserQuests() const { return m_useAutomaticUserQuests; }
    // Replaces the standard alert (tests, or a caller with its own presentation).
    void setQuestionPresenter(QuestionPresenter presenter) { m_questionPresenter = presenter; }

    void incrementCounterForStatsKey(const QString &key);
    void setBoolValue(bool value, const QString &forStatsKey);
    void setDoubleValue(double value, const QString &forStatsKey);
    void setIntegerValue(qint64 value, const QString &forStatsKey);
    void setUnsignedIntegerValue(quint64 value, const QString &forStatsKey);
    void setString(const QString &string, const QString &forStatsKey);
    void setDate(const QDateTime &date, const QString &forStatsKey);
    void addAverageStatisticValue(double value, const QString &forStatsKey);

    // Records "sent" in the consent file; called from another thread, the write is done on
    // the main thread.
    void updateLastSendDateToNow();

    QUrl statsFolderURL() const;
    QUrl sessionStatsFileURL() const;
    const QVariantMap &configDict() const { return m_configDict; }
    const QHash<QString, Value> &appStatsDict() const { return m_appStatsDict; }
    TovaneStatsSendingManager *sendingManager() const { return m_sendingManager.get(); }

    static QString configFilePath();
    static QString csvStringFromString(const QString &string);
    static QString csvStringFromDate(const QDateTime &date);
    static QString csvStringFromStatsNumber(const TovaneStatsNumber &number);
    // The text of a run file with the given values, hash line included.
    struct SessionValues
    {
        QString appName;
        QString appVersion;
        QString sysVersion;
        QString sysLanguage;
        qint64 secondsFromGMT = 0;
        QDateTime start;
        QDateTime end;
        bool hasEnd = false;
        double duration = 0.0;
        bool crashed = true;
        bool firstSession = false;
        QString id;
        QString hwModel;
        quint64 mem = 0;
        quint64 cpus = 0;
    };
    static QString statsFileText(const SessionValues &values,
                                 const QHash<QString, Value> &appValues);
    static quint64 stableHash(const QString &text);

private:
    TovaneStats(TovaneStatsDelegateProtocol *delegate, bool useAutomaticUserQuests, Clock clock);
    QDateTime now() const;

    bool loadStatsConfigFile();
    bool saveStatsConfigFile();
    bool resetStatsConfigFile();
    void createStatsFolderURL();
    bool startSessionStats(bool startedByConsent);
    void endSessionStats();
    void addCurrentDateAsEndDate();
    void saveStatsState();
    QStringList allStatFilePathsExceptCurrent() const;
    void removeAllStatFiles();
    void checkForSendingStatFiles();
    void sendStatFiles(const QStringList &paths);
    void sendDenyInfo();
    void dropSendingManager();
    TovaneStatsSendingManager *ensureSendingManager();
    bool canRecord(const QString &key) const;
    void storeValue(const QString &key, Value value);
    void userQuestResultCode(int code);
    QMessageBox *buildQuestAlert(const QString &message, const QString &informativeText);
    void questAlertDidEnd(int returnCode);

    static QString platformCode();
    static QString appVersionString();
    static QString processName();

    TovaneStatsDelegateProtocol *m_delegate = nullptr;
    QString m_statsFolderPath;
    QString m_sessionStatsFilePath;
    bool m_useAutomaticUserQuests = false;
    QTimer *m_automaticTimer = nullptr;
    QTimer *m_denyInfoTimer = nullptr;
    bool m_collectingStatsAllowed = false;
    bool m_configLoaded = false;
    bool m_enabled = false;
    bool m_tornDown = false;
    bool m_questionShowing = false;
    QUrl m_uploadURL;
    QVariantMap m_configDict;
    std::optional<SessionValues> m_statsDict;
    QHash<QString, Value> m_appStatsDict;
    std::unique_ptr<TovaneStatsSendingManager> m_sendingManager;
    QuestionPresenter m_questionPresenter;
    Clock m_clock;
    QMessageBox *m_questAlert = nullptr;
};
