/*
 * Keeps one CSV file per run of the program, as far as the user has agreed to it, and hands the
 * files of earlier runs to a sending manager. Consent, id and dates live in m_configDict and a
 * JSON file; the current run lives in m_statsDict, m_appStatsDict and m_sessionStatsFilePath,
 * which belong together. The constructor loads the consent, plans the question and starts a run;
 * setCollectingStatsAllowed is where consent changes and runs start or end with it.
 * appWillTerminate closes the run and must come before teardown.
 */
#include "TovaneStats.h"

#include "platform/L10n.h"

#include "StatsEndpoint.h"
#include "TovaneStatsDelegateProtocol.h"
#include "TovaneStatsSendingManager.h"

#include "platform/ApplicationInfo.h"
#include "platform/NotificationCenter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QSysInfo>
#include <QThread>
#include <QTimer>
#include <QUuid>

#include <algorithm>

#include <unistd.h>

namespace {

TovaneStats *s_sharedStats = nullptr;

const QString IdKey = QStringLiteral("id");
const QString CreatedKey = QStringLiteral("created");
const QString CollectStatsKey = QStringLiteral("collect_stats");
const QString AskedKey = QStringLiteral("asked");
const QString SentKey = QStringLiteral("sent");

const QString StatFileSuffix = QStringLiteral("stat.csv");
const QString UnknownValue = QStringLiteral("unknown");

constexpr qint64 MaxConfigFileSize = 64 * 1024;
constexpr int MaxIdLength = 128;
constexpr int MaxFilesPerPass = 200;
// QTimer holds milliseconds in an int; a longer wait is re-armed when the timer fires.
constexpr qint64 MaxQuestTimerInterval = 86400;

QString newUniqueString()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

QDateTime dateFromConfig(const QJsonValue &value)
{
    if (!value.isString())
        return {};
    QDateTime date = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    return date.isValid() ? date : QDateTime();
}

// Case- and diacritic-insensitive form of a key, for ordering the run file's value lines.
QString foldedKey(const QString &key)
{
    // Decomposition splits É into E and a combining accent, and the loop drops the accent, so Été
    // folds to ete.
    const QString decomposed = key.normalized(QString::NormalizationForm_D);
    QString result;
    result.reserve(decomposed.size());
    for (const QChar ch : decomposed) {
        if (ch.category() != QChar::Mark_NonSpacing)
            result.append(ch);
    }
    return result.toCaseFolded();
}

QString processNameOrUnknown(const QString &name)
{
    return name.isEmpty() ? UnknownValue : name;
}

} // namespace

std::unique_ptr<TovaneStats> TovaneStats::initWithDelegate(TovaneStatsDelegateProtocol *delegate,
                                                           bool useAutomaticUserQuests,
                                                           Clock clock)
{
    // One instance at a time: null comes back without a delegate or while another instance has not
    // been torn down.
    if (!delegate || s_sharedStats)
        return nullptr;
    return std::unique_ptr<TovaneStats>(
        new TovaneStats(delegate, useAutomaticUserQuests, std::move(clock)));
}

QDateTime TovaneStats::now() const
{
    return m_clock ? m_clock().toUTC() : QDateTime::currentDateTimeUtc();
}

TovaneStats *TovaneStats::sharedStats()
{
    return s_sharedStats;
}

TovaneStats::TovaneStats(TovaneStatsDelegateProtocol *delegate, bool useAutomaticUserQuests,
                         Clock clock)
    : m_delegate(delegate)
    , m_useAutomaticUserQuests(useAutomaticUserQuests)
    , m_clock(std::move(clock))
{
    s_sharedStats = this;
    m_automaticTimer = new QTimer(this);
    m_automaticTimer->setObjectName(QStringLiteral("automaticTimer"));
    m_automaticTimer->setSingleShot(true);
    connect(m_automaticTimer, &QTimer::timeout, this, &TovaneStats::startUserQuestForStats);
    // Both timers are made before the early return below, since teardown() stops this one without
    // a null check even in a disabled object.
    m_denyInfoTimer = new QTimer(this);
    m_denyInfoTimer->setObjectName(QStringLiteral("denyInfoTimer"));
    m_denyInfoTimer->setSingleShot(true);
    m_denyInfoTimer->setInterval(DenyInfoDelay * 1000);
    connect(m_denyInfoTimer, &QTimer::timeout, this, &TovaneStats::sendDenyInfo);

    // Without a statistics service to send to, nothing is collected or asked.
    m_uploadURL = StatsEndpoint::scriptURL(StatsEndpoint::UploadURLKey,
                                           QStringLiteral("userstats.php"));
    m_enabled = m_uploadURL.isValid();
    if (!m_enabled)
        return;

    m_collectingStatsAllowed = false;
    // A failed load, which means the file could not be written, leaves consent at false whatever
    // the file said.
    if (loadStatsConfigFile())
        m_collectingStatsAllowed = m_configDict.value(CollectStatsKey).toBool();
    // Set even after a failed load, as m_configDict has an id, a creation date and a consent value
    // by then. The question and the run below both test this flag.
    m_configLoaded = true;
    createStatsFolderURL();
    if (m_useAutomaticUserQuests)
        startAutomaticUserQuestsManagement();
    startSessionStats(false);
}

TovaneStats::~TovaneStats()
{
    teardown();
}

// May be called early and again from the destructor; the flag lets the second call pass. The run
// is not ended here, so without an earlier appWillTerminate() its file keeps the crashed mark.
void TovaneStats::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    invalidateAutomaticTimer();
    m_denyInfoTimer->stop();
    if (m_questAlert) {
        QMessageBox *alert = m_questAlert;
        // Cleared and disconnected before close(), so that closing does not count as an answer.
        // The exec() branch of startUserQuestForStats sees from the changed pointer that it must
        // not touch the alert any more.
        m_questAlert = nullptr;
        alert->disconnect(this);
        alert->close();
        alert->deleteLater();
    }
    dropSendingManager();
    m_delegate = nullptr;
    if (s_sharedStats == this)
        s_sharedStats = nullptr;
}

void TovaneStats::appWillTerminate()
{
    endSessionStats();
}

// Consent file

QString TovaneStats::configFilePath()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return base + QStringLiteral("/Arborlore/com.tovanesoftware.stats_config.json");
}

// Returns false only when a needed save fails. A missing, oversized or malformed file is no
// failure: an absent id, creation date or consent is filled in with a new id, the current time or
// false, and the result is written back.
bool TovaneStats::loadStatsConfigFile()
{
    m_configDict.clear();
    QFile file(configFilePath());
    if (file.open(QIODevice::ReadOnly) && file.size() <= MaxConfigFileSize) {
        const QJsonDocument document = QJsonDocument::fromJson(file.read(MaxConfigFileSize));
        const QJsonObject object = document.object();
        const QString id = object.value(IdKey).toString();
        if (!id.isEmpty() && id.size() <= MaxIdLength)
            m_configDict.insert(IdKey, id);
        for (const QString &key : {CreatedKey, AskedKey, SentKey}) {
            const QDateTime date = dateFromConfig(object.value(key));
            if (date.isValid())
                m_configDict.insert(key, date);
        }
        // Consent has to be a JSON boolean; a text such as "true" is dropped and becomes false
        // below.
        if (object.value(CollectStatsKey).isBool())
            m_configDict.insert(CollectStatsKey, object.value(CollectStatsKey).toBool());
    }

    bool added = false;
    if (!m_configDict.contains(IdKey)) {
        m_configDict.insert(IdKey, newUniqueString());
        added = true;
    }
    if (!m_configDict.contains(CreatedKey)) {
        m_configDict.insert(CreatedKey, now());
        added = true;
    }
    if (!m_configDict.contains(CollectStatsKey)) {
        m_configDict.insert(CollectStatsKey, false);
        return saveStatsConfigFile();
    }
    return added ? saveStatsConfigFile() : true;
}

bool TovaneStats::saveStatsConfigFile()
{
    QJsonObject object;
    for (auto it = m_configDict.constBegin(); it != m_configDict.constEnd(); ++it) {
        // The variant's type picks the JSON form: dates go out as UTC text with milliseconds,
        // which dateFromConfig reads back, and the consent stays a boolean, as the load demands.
        if (it.value().typeId() == QMetaType::QDateTime)
            object.insert(it.key(), it.value().toDateTime().toUTC().toString(Qt::ISODateWithMs));
        else if (it.value().typeId() == QMetaType::Bool)
            object.insert(it.key(), it.value().toBool());
        else
            object.insert(it.key(), it.value().toString());
    }
    const QString path = configFilePath();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    // QSaveFile writes to a temporary file and renames it in commit(), so a failed write leaves
    // the former consent file in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(object).toJson(QJsonDocument::Indented));
    return file.commit();
}

// Changes the stored values alone; m_collectingStatsAllowed and a run in progress stay as they
// are. Without the asked date timeToWaitForQuest counts from the creation date again.
bool TovaneStats::resetStatsConfigFile()
{
    m_configDict.insert(CollectStatsKey, false);
    m_configDict.remove(AskedKey);
    return saveStatsConfigFile();
}

void TovaneStats::updateLastSendDateToNow()
{
    // The consent file is written on the main thread only; a call from another thread is
    // handed over (and dropped should the component be gone by then).
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, &TovaneStats::updateLastSendDateToNow,
                                  Qt::QueuedConnection);
        return;
    }
    if (!m_configLoaded)
        return;
    m_configDict.insert(SentKey, now());
    saveStatsConfigFile();
}

// Statistics folder

void TovaneStats::createStatsFolderURL()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (base.isEmpty())
        base = QDir::tempPath();
    const QString folder = base + QStringLiteral("/Stats");
    // An empty path stands for a folder that could not be made; startSessionStats then refuses to
    // start and nothing is listed for sending.
    m_statsFolderPath = QDir().mkpath(folder) ? folder : QString();
}

QUrl TovaneStats::statsFolderURL() const
{
    return m_statsFolderPath.isEmpty() ? QUrl() : QUrl::fromLocalFile(m_statsFolderPath);
}

QUrl TovaneStats::sessionStatsFileURL() const
{
    return m_sessionStatsFilePath.isEmpty() ? QUrl() : QUrl::fromLocalFile(m_sessionStatsFilePath);
}

// Question

double TovaneStats::timeToWaitForQuest() const
{
    // The result is in seconds and turns negative once the question is due: 90 s before the moment
    // it is 90.0, 5 s after it -5.0. A former question outweighs the creation date.
    const QDateTime current = now();
    const QDateTime asked = m_configDict.value(AskedKey).toDateTime();
    if (asked.isValid())
        return double(current.msecsTo(asked.addSecs(RepeatQuestDelay))) / 1000.0;
    const QDateTime created = m_configDict.value(CreatedKey).toDateTime();
    if (created.isValid())
        return double(current.msecsTo(created.addSecs(FirstQuestDelay))) / 1000.0;
    return double(FirstQuestDelay);
}

void TovaneStats::invalidateAutomaticTimer()
{
    if (m_automaticTimer)
        m_automaticTimer->stop();
}

void TovaneStats::startAutomaticUserQuestsManagement()
{
    invalidateAutomaticTimer();
    if (m_tornDown || m_collectingStatsAllowed || !m_configLoaded)
        return;
    // A wait already past is raised to MinimumQuestTimerInterval. A wait of 200000 s is cut to
    // 86400 s, or 86,400,000 ms, which fits an int; when the timer then fires early,
    // startUserQuestForStats finds the question not due and comes back here for the rest.
    const double wait = std::max(timeToWaitForQuest(), double(MinimumQuestTimerInterval));
    const qint64 seconds = std::min(qint64(wait), MaxQuestTimerInterval);
    m_automaticTimer->start(int(seconds * 1000));
}

void TovaneStats::startUserQuestForStats()
{
    invalidateAutomaticTimer();
    if (m_tornDown || m_collectingStatsAllowed || !m_configLoaded || m_questionShowing)
        return;
    const bool due = timeToWaitForQuest() < 0;
    // The delegate's permission counts for automatic questions only; a caller that asks by itself
    // still has to wait until the question is due.
    const bool show = due && m_delegate
                      && (!m_useAutomaticUserQuests || m_delegate->isUserQuestAllowedNow());
    if (!show) {
        if (m_useAutomaticUserQuests)
            startAutomaticUserQuestsManagement();
        return;
    }

    const QString name = processName();
    QString message = m_delegate->customStatsUserQuest();
    if (message.isEmpty())
        message = L10n::app("_USER_QUEST", "TovaneStatsLocalizable").arg(name);
    QString description = m_delegate->customStatsUserQuestDescription();
    if (description.isEmpty())
        description = L10n::app("_USER_QUEST_STD_DESC", "TovaneStatsLocalizable")
                          .arg(name, name);
    QWidget *window = m_delegate->windowForUserQuestAlert();

    // Raised before anything is shown, because the alert lets the event loop run and a second call
    // in that time must not open another question. questAlertDidEnd lowers it.
    m_questionShowing = true;
    // A presenter replaces the message box and reports through the callback, with 1 for consent.
    // The guard covers an answer that arrives after this object is gone.
    if (m_questionPresenter) {
        QPointer<TovaneStats> guard(this);
        m_questionPresenter(window, message, description, [guard](int code) {
            if (guard)
                guard->questAlertDidEnd(code);
        });
        return;
    }

    QMessageBox *alert = buildQuestAlert(message, description);
    m_questAlert = alert;
    if (window) {
        alert->setParent(window, alert->windowFlags() | Qt::Sheet);
        alert->setWindowModality(Qt::WindowModal);
        connect(alert, &QMessageBox::finished, this, [this, alert] {
            // The role of the clicked button decides, and an alert ended without one counts as a
            // denial.
            const bool allow = alert->clickedButton()
                               && alert->buttonRole(alert->clickedButton())
                                      == QMessageBox::AcceptRole;
            m_questAlert = nullptr;
            alert->deleteLater();
            questAlertDidEnd(allow ? 1 : 0);
        });
        alert->open();
    } else {
        alert->exec();
        if (m_questAlert != alert) // torn down while the alert ran
            return;
        const bool allow = alert->clickedButton()
                           && alert->buttonRole(alert->clickedButton()) == QMessageBox::AcceptRole;
        m_questAlert = nullptr;
        alert->deleteLater();
        questAlertDidEnd(allow ? 1 : 0);
    }
}

QMessageBox *TovaneStats::buildQuestAlert(const QString &message, const QString &informativeText)
{
    auto *alert = new QMessageBox();
    alert->setIcon(QMessageBox::Information);
    alert->setText(message);
    alert->setInformativeText(informativeText);
    alert->setTextFormat(Qt::PlainText);
    QPushButton *allow = alert->addButton(L10n::app("_ALLOW", "TovaneStatsLocalizable"),
                                          QMessageBox::AcceptRole);
    alert->addButton(L10n::app("_DENY", "TovaneStatsLocalizable"), QMessageBox::RejectRole);
    alert->setDefaultButton(allow);
    return alert;
}

void TovaneStats::questAlertDidEnd(int returnCode)
{
    m_questionShowing = false;
    if (m_tornDown)
        return;
    userQuestResultCode(returnCode);
}

void TovaneStats::userQuestResultCode(int code)
{
    setCollectingStatsAllowed(code == 1);
}

// Consent

void TovaneStats::setCollectingStatsAllowed(bool allowed)
{
    if (m_tornDown || !m_enabled || !m_configLoaded)
        return;
    // A repeated consent changes nothing; a repeated denial, handled in the last branch, moves the
    // asked date and so restarts the wait, without a notification or a deny message.
    if (allowed != m_collectingStatsAllowed) {
        // The flag changes before the run is started or ended, as startSessionStats and
        // endSessionStats both read it.
        m_collectingStatsAllowed = allowed;
        // Consent given again within DenyInfoDelay cancels the pending deny message.
        m_denyInfoTimer->stop();
        invalidateAutomaticTimer();
        const QDateTime current = now();
        if (allowed) {
            m_configDict.insert(CollectStatsKey, true);
            m_configDict.insert(AskedKey, current);
            saveStatsConfigFile();
            startSessionStats(true);
        } else {
            // With the flag already false this deletes the run's file instead of completing it.
            endSessionStats();
            m_configDict.insert(CollectStatsKey, false);
            m_configDict.insert(AskedKey, current);
            saveStatsConfigFile();
            removeAllStatFiles();
            m_denyInfoTimer->start();
            if (m_useAutomaticUserQuests)
                startAutomaticUserQuestsManagement();
        }
        NotificationCenter::defaultCenter().postNotification(
            CollectingStatsAllowedChangedNotification, this);
    } else if (!allowed) {
        m_configDict.insert(AskedKey, now());
        saveStatsConfigFile();
        if (m_useAutomaticUserQuests)
            startAutomaticUserQuestsManagement();
    }
}

// Runs

bool TovaneStats::startSessionStats(bool startedByConsent)
{
    // Cleared first, so a refused start leaves no path and canRecord turns values away.
    m_sessionStatsFilePath.clear();
    if (!m_collectingStatsAllowed || m_statsFolderPath.isEmpty() || !m_configLoaded)
        return false;
    m_sessionStatsFilePath = QDir(m_statsFolderPath)
                                 .filePath(newUniqueString() + QLatin1Char('.') + StatFileSuffix);

    SessionValues values;
    // Written as true from the start and set to false by endSessionStats, so a run cut off before
    // that point stays marked as crashed on disk.
    values.crashed = true;
    values.id = processNameOrUnknown(m_configDict.value(IdKey).toString());
    values.hwModel = processNameOrUnknown(platformCode());
    values.appName = processNameOrUnknown(processName());
    values.appVersion = appVersionString();
    values.firstSession = startedByConsent;
    values.sysVersion = processNameOrUnknown(QSysInfo::prettyProductName());
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    // sysconf answers -1 for an unknown value, hence the tests before the casts. 2,097,152 pages
    // of 4096 bytes give 8,589,934,592 bytes; a failed query gives 0.
    values.mem = (pages > 0 && pageSize > 0) ? quint64(pages) * quint64(pageSize) : 0;
    const long cpus = sysconf(_SC_NPROCESSORS_CONF);
    values.cpus = cpus > 0 ? quint64(cpus) : 0;
    const QStringList languages = QLocale::system().uiLanguages();
    values.sysLanguage = languages.isEmpty() || languages.first().isEmpty() ? UnknownValue
                                                                             : languages.first();
    values.start = now().toLocalTime();
    values.secondsFromGMT = values.start.offsetFromUtc();
    m_statsDict = values;
    m_appStatsDict.clear();

    // The file has to exist from here on, or a crash soon after the start would leave no trace.
    saveStatsState();
    checkForSendingStatFiles();
    return true;
}

// With consent the file is completed, without it deleted. Either way the values are dropped and
// the path is cleared, so a second call does nothing and recording stops.
void TovaneStats::endSessionStats()
{
    if (m_collectingStatsAllowed && !m_sessionStatsFilePath.isEmpty() && m_statsDict) {
        m_statsDict->crashed = false;
        addCurrentDateAsEndDate();
        // Called while the run is still open, so values the delegate records now pass canRecord
        // and reach the final save.
        if (m_delegate)
            m_delegate->updateStatisticValuesBeforeFinishedForStats(this);
        saveStatsState();
    } else if (!m_collectingStatsAllowed && !m_sessionStatsFilePath.isEmpty()) {
        QFile::remove(m_sessionStatsFilePath);
    }
    m_statsDict.reset();
    m_appStatsDict.clear();
    m_sessionStatsFilePath.clear();
}

void TovaneStats::addCurrentDateAsEndDate()
{
    // The first end time stays. A run from 10:00:00.0 to 10:01:30.5 gets a duration of 90.5,
    // written as 90.50.
    if (!m_statsDict || m_statsDict->hasEnd)
        return;
    m_statsDict->end = now().toLocalTime();
    m_statsDict->hasEnd = true;
    m_statsDict->duration = double(m_statsDict->start.msecsTo(m_statsDict->end)) / 1000.0;
}

void TovaneStats::saveStatsState()
{
    if (!m_statsDict || m_sessionStatsFilePath.isEmpty())
        return;
    QSaveFile file(m_sessionStatsFilePath);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(statsFileText(*m_statsDict, m_appStatsDict).toUtf8());
    file.commit();
}

// File text

QString TovaneStats::csvStringFromString(const QString &string)
{
    const bool special = string.contains(QLatin1Char(',')) || string.contains(QLatin1Char('"'))
                         || string.contains(QLatin1Char('\n'))
                         || string.contains(QLatin1Char('\r'));
    // Plain text goes out unquoted. The text a,"b" becomes "a,""b""", with the inner quotes
    // doubled.
    if (!special)
        return string;
    QString quoted = string;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString TovaneStats::csvStringFromDate(const QDateTime &date)
{
    if (!date.isValid())
        return QString();
    static const QLocale locale(QLocale::German, QLocale::Germany);
    return locale.toString(date.toLocalTime(), QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

QString TovaneStats::csvStringFromStatsNumber(const TovaneStatsNumber &number)
{
    return number.statsFileText();
}

quint64 TovaneStats::stableHash(const QString &text)
{
    // 64-bit FNV-1a over the UTF-8 bytes: the same text gives the same hash in every run.
    quint64 hash = 14695981039346656037ull;
    const QByteArray bytes = text.toUtf8();
    for (const char c : bytes) {
        // The cast to quint8 matters where char is signed: a byte 0xC3 would otherwise widen to
        // 0xFFFFFFFFFFFFFFC3 and change the hash. The multiplication wraps modulo 2^64, as the
        // algorithm expects.
        hash ^= quint64(quint8(c));
        hash *= 1099511628211ull;
    }
    return hash;
}

// Built-in values come first in a fixed order, then the application's values by key, then the hash
// over all of them. Keys of the application start with #, so one named id is written as #id and
// can't be mistaken for the built-in line.
QString TovaneStats::statsFileText(const SessionValues &values,
                                   const QHash<QString, Value> &appValues)
{
    QString text;
    auto line = [&text](const QString &key, const QString &value) {
        text += key + QLatin1Char(',') + value + QLatin1Char('\n');
    };
    line(QStringLiteral("app_name"), csvStringFromString(values.appName));
    line(QStringLiteral("app_version"), csvStringFromString(values.appVersion));
    line(QStringLiteral("sys_name"), QStringLiteral("OSX"));
    line(QStringLiteral("sys_version"), csvStringFromString(values.sysVersion));
    line(QStringLiteral("sys_language"), csvStringFromString(values.sysLanguage));
    line(QStringLiteral("date_secs_from_gmt"), QString::number(values.secondsFromGMT));
    line(QStringLiteral("start"), csvStringFromDate(values.start));
    if (values.hasEnd) {
        line(QStringLiteral("end"), csvStringFromDate(values.end));
        line(QStringLiteral("duration"), QString::asprintf("%.2f", values.duration));
    }
    line(QStringLiteral("crashed"), values.crashed ? QStringLiteral("Y") : QStringLiteral("N"));
    if (values.firstSession)
        line(QStringLiteral("first_session"), QStringLiteral("Y"));
    line(QStringLiteral("id"), csvStringFromString(values.id));
    line(QStringLiteral("hw_model"), csvStringFromString(values.hwModel));
    line(QStringLiteral("mem"), QString::number(values.mem));
    line(QStringLiteral("cpus"), QString::number(values.cpus));

    QStringList keys = appValues.keys();
    std::sort(keys.begin(), keys.end(), [](const QString &a, const QString &b) {
        // Keys that fold alike, such as Zoom and zoom, are ordered by plain comparison, so the
        // order does not hang on that of the hash table.
        const int c = foldedKey(a).compare(foldedKey(b));
        return c != 0 ? c < 0 : a < b;
    });
    for (const QString &key : std::as_const(keys)) {
        const Value &value = appValues.value(key);
        // A counter takes four lines: for the key load they start with #load#_AVG, #load#_MIN,
        // #load#_MAX and #load#_COUNT.
        if (const auto *avg = std::get_if<TovaneStatsAvgCounter>(&value)) {
            auto avgLine = [&](const char *suffix, const QString &number) {
                text += csvStringFromString(QLatin1Char('#') + key + QLatin1Char('#')
                                            + QLatin1String(suffix))
                        + QLatin1Char(',') + number + QLatin1Char('\n');
            };
            avgLine("_AVG", QString::asprintf("%.5f", avg->avg()));
            avgLine("_MIN", QString::asprintf("%.5f", avg->min()));
            avgLine("_MAX", QString::asprintf("%.5f", avg->max()));
            avgLine("_COUNT", QString::number(avg->count()));
            continue;
        }
        QString valueText;
        if (const auto *number = std::get_if<TovaneStatsNumber>(&value))
            valueText = csvStringFromStatsNumber(*number);
        else if (const auto *string = std::get_if<QString>(&value))
            valueText = csvStringFromString(*string);
        else if (const auto *date = std::get_if<QDateTime>(&value))
            valueText = csvStringFromDate(*date);
        line(csvStringFromString(QLatin1Char('#') + key), valueText);
    }

    // The right side is worked out before the append, so the hash covers the lines above but not
    // its own. A line added later would fall outside it.
    text += QStringLiteral("hash,") + QString::number(stableHash(text)) + QLatin1Char('\n');
    return text;
}

// Application values

bool TovaneStats::canRecord(const QString &key) const
{
    // Checked by each method that records a value: outside a run, without consent or with an empty
    // or overlong key the value is silently dropped.
    return !key.isEmpty() && key.size() <= MaxKeyLength && m_collectingStatsAllowed && m_statsDict
           && !m_sessionStatsFilePath.isEmpty();
}

void TovaneStats::storeValue(const QString &key, Value value)
{
    // When the table is full, known keys can still be updated while new ones are dropped.
    if (!m_appStatsDict.contains(key) && m_appStatsDict.size() >= MaxValueCount)
        return;
    m_appStatsDict.insert(key, std::move(value));
}

void TovaneStats::incrementCounterForStatsKey(const QString &key)
{
    if (!canRecord(key))
        return;
    // A missing key, or one that holds something other than a number, counts from 0 and so becomes
    // 1; a stored 4 becomes 5.
    quint64 count = 0;
    const auto it = m_appStatsDict.constFind(key);
    if (it != m_appStatsDict.constEnd()) {
        if (const auto *number = std::get_if<TovaneStatsNumber>(&it.value()))
            count = number->unsignedLongLongValue();
    }
    storeValue(key, TovaneStatsNumber::numberWithUnsignedLongLong(count + 1));
}

void TovaneStats::setBoolValue(bool value, const QString &forStatsKey)
{
    if (canRecord(forStatsKey))
        storeValue(forStatsKey, TovaneStatsNumber::numberWithBool(value));
}

void TovaneStats::setDoubleValue(double value, const QString &forStatsKey)
{
    if (canRecord(forStatsKey))
        storeValue(forStatsKey, TovaneStatsNumber::numberWithDouble(value));
}

void TovaneStats::setIntegerValue(qint64 value, const QString &forStatsKey)
{
    if (canRecord(forStatsKey))
        storeValue(forStatsKey, TovaneStatsNumber::numberWithInteger(value));
}

void TovaneStats::setUnsignedIntegerValue(quint64 value, const QString &forStatsKey)
{
    if (canRecord(forStatsKey))
        storeValue(forStatsKey, TovaneStatsNumber::numberWithUnsignedInteger(value));
}

void TovaneStats::setString(const QString &string, const QString &forStatsKey)
{
    // A null string is ignored, while an empty one that isn't null is stored. Longer text is cut,
    // not refused.
    if (string.isNull() || !canRecord(forStatsKey))
        return;
    storeValue(forStatsKey, string.left(MaxStringValueLength));
}

void TovaneStats::setDate(const QDateTime &date, const QString &forStatsKey)
{
    if (date.isValid() && canRecord(forStatsKey))
        storeValue(forStatsKey, date);
}

void TovaneStats::addAverageStatisticValue(double value, const QString &forStatsKey)
{
    if (!canRecord(forStatsKey))
        return;
    auto it = m_appStatsDict.find(forStatsKey);
    if (it != m_appStatsDict.end()) {
        // Changes the stored counter in place. Past MaxAverageValueCount further values are
        // dropped; a value of another type under the key is replaced by a new counter below.
        if (auto *avg = std::get_if<TovaneStatsAvgCounter>(&it.value())) {
            if (avg->values().size() < MaxAverageValueCount)
                avg->addDoubleValue(value);
            return;
        }
    }
    TovaneStatsAvgCounter avg;
    avg.addDoubleValue(value);
    storeValue(forStatsKey, avg);
}

// Sending

QStringList TovaneStats::allStatFilePathsExceptCurrent() const
{
    // Without a current run nothing is listed, as the file to leave out can't be named.
    if (m_sessionStatsFilePath.isEmpty() || m_statsFolderPath.isEmpty())
        return {};
    const QString currentName = QFileInfo(m_sessionStatsFilePath).fileName();
    // For ABC.stat.csv the stem is ABC.stat, and names beginning with it are left out.
    const QString currentStem = currentName.left(currentName.lastIndexOf(QLatin1Char('.')));
    const QDir folder(m_statsFolderPath);
    QStringList paths;
    const QStringList names = folder.entryList(QDir::Files | QDir::NoSymLinks, QDir::Name);
    for (const QString &name : names) {
        if (name.endsWith(StatFileSuffix) && !name.startsWith(currentStem))
            paths.append(folder.filePath(name));
    }
    return paths;
}

void TovaneStats::checkForSendingStatFiles()
{
    const QStringList candidates = allStatFilePathsExceptCurrent();
    if (candidates.isEmpty())
        return;
    // More than SendAtOnceFileCount files go at once. A smaller number waits until more than
    // SendInterval seconds have passed since the last send; with no send recorded they go now.
    bool send = candidates.size() > SendAtOnceFileCount;
    if (!send) {
        const QDateTime sent = m_configDict.value(SentKey).toDateTime();
        send = !sent.isValid() || sent.secsTo(now()) > SendInterval;
    }
    if (send)
        sendStatFiles(candidates);
}

void TovaneStats::sendStatFiles(const QStringList &paths)
{
    const QStringList files = paths.isEmpty() ? allStatFilePathsExceptCurrent() : paths;
    if (m_statsFolderPath.isEmpty() || files.isEmpty())
        return;
    // Of 250 files the first 200 go and the other 50 stay for a later pass.
    ensureSendingManager()->startSendingFiles(files.mid(0, MaxFilesPerPass), statsFolderURL());
}

TovaneStatsSendingManager *TovaneStats::ensureSendingManager()
{
    if (!m_sendingManager)
        m_sendingManager = std::make_unique<TovaneStatsSendingManager>(m_uploadURL);
    return m_sendingManager.get();
}

void TovaneStats::dropSendingManager()
{
    if (!m_sendingManager)
        return;
    m_sendingManager->stop();
    m_sendingManager->teardown();
    m_sendingManager.reset();
}

void TovaneStats::removeAllStatFiles()
{
    if (m_statsFolderPath.isEmpty())
        return;
    // The manager is stopped first, so that it isn't working on files while they are deleted.
    dropSendingManager();
    const QDir folder(m_statsFolderPath);
    const QStringList names = folder.entryList(QDir::Files | QDir::NoSymLinks);
    for (const QString &name : names) {
        if (name.endsWith(StatFileSuffix) || name.endsWith(QLatin1String(".zip")))
            QFile::remove(folder.filePath(name));
    }
}

void TovaneStats::sendDenyInfo()
{
    if (m_collectingStatsAllowed || !m_configLoaded)
        return;
    const QString id = m_configDict.value(IdKey).toString();
    if (id.isEmpty())
        return;
    // A denial drops the former manager through removeAllStatFiles, so a new one is made here if
    // need be.
    ensureSendingManager()->sendDenyInfoWithCSVString(
        QStringLiteral("id,") + id + QStringLiteral("\ncollecting_stats_allowed,N\n"));
}

// System values

QString TovaneStats::platformCode()
{
    // A file of the Linux kernel. Where it can't be read, the null string returned here ends up as
    // unknown in the run's file.
    QFile file(QStringLiteral("/sys/devices/virtual/dmi/id/product_name"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray raw = file.read(256).trimmed();
    QString model;
    for (const char c : raw) {
        if (c >= 0x20 && c < 0x7f)
            model.append(QLatin1Char(c));
    }
    return model.isEmpty() ? QString() : model;
}

QString TovaneStats::appVersionString()
{
    QString version = QCoreApplication::applicationVersion();
    // A version 1.2 from either source is returned as 1.2 (1.2).
    if (version.isEmpty())
        version = ApplicationInfo::version();
    // There is no separate build number: the version stands for both.
    return QStringLiteral("%1 (%2)").arg(version, version);
}

QString TovaneStats::processName()
{
    QString name = QCoreApplication::applicationName();
    // The executable's file name stands in when the application has no name set.
    if (name.isEmpty())
        name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    return name;
}
