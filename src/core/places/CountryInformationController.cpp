/*
 * Looks up country names and draws flags for two-letter identifiers from resource files. Name
 * tables are read one language at a time and kept, and finished flag images are kept under a key
 * of all drawing parameters. One mutex guards the language and both caches; the identifier list is
 * filled in the constructor and only read afterwards. namesForLanguage does not lock, so a caller
 * other than the constructor must already hold the mutex.
 */
#include "core/places/CountryInformationController.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QSvgRenderer>

#include <algorithm>

namespace {

const QString NamesFolder = QStringLiteral(":/gazetteer/countries/");
const QString FlagsFolder = QStringLiteral(":/flags/");

// Tests the form only: "zz" passes whether or not a country has that code.
bool isCountryIdentifier(const QString &identifier)
{
    static const QRegularExpression code(QStringLiteral("^[A-Za-z]{2}$"));
    return code.match(identifier).hasMatch();
}

QString flagPath(const QString &identifier)
{
    return FlagsFolder + identifier.toLower() + QStringLiteral(".svg");
}

// The table of one language: identifier to its name (the first where the table lists several).
QHash<QString, QString> readNames(const QString &language)
{
    QHash<QString, QString> names;
    static const QRegularExpression plain(QStringLiteral("^[a-z]{2,3}$"));
    // The language becomes part of a file name. "de" passes; "C" or "pt_BR" gives an empty table,
    // and lookups move on to English.
    if (!plain.match(language).hasMatch())
        return names;
    QFile file(NamesFolder + language + QStringLiteral(".json"));
    if (!file.open(QIODevice::ReadOnly))
        return names;
    const QJsonObject countries = QJsonDocument::fromJson(file.readAll())[QStringLiteral("countries")].toObject();
    for (auto it = countries.begin(); it != countries.end(); ++it) {
        // An empty array or a value that is not text becomes an empty name, which the next test
        // drops.
        const QString name = it->isArray() ? it->toArray().first().toString() : it->toString();
        if (isCountryIdentifier(it.key()) && !name.isEmpty())
            names.insert(it.key().toUpper(), name);
    }
    return names;
}

} // namespace

CountryInformationController::CountryInformationController()
    : m_language(QLocale().name().section(QLatin1Char('_'), 0, 0))
{
    // The countries are those the English table names (ISO 3166-1).
    m_identifiers = namesForLanguage(QStringLiteral("en")).keys();
    // QHash returns its keys in no dependable order.
    std::sort(m_identifiers.begin(), m_identifiers.end());
}

CountryInformationController *CountryInformationController::sharedCountryInformationController()
{
    static CountryInformationController shared;
    return &shared;
}

QStringList CountryInformationController::allAvailableCountryIdentifiers() const
{
    return m_identifiers;
}

void CountryInformationController::setLanguage(const QString &language)
{
    std::lock_guard lock(m_mutex);
    m_language = language;
}

QString CountryInformationController::language() const
{
    std::lock_guard lock(m_mutex);
    return m_language;
}

// A table that could not be read is cached as empty, so its file is tried once. The reference
// points into m_names and may dangle after the next insertion; copy what is needed before asking
// for another language.
const QHash<QString, QString> &CountryInformationController::namesForLanguage(const QString &language) const
{
    auto found = m_names.constFind(language);
    if (found == m_names.cend())
        found = m_names.insert(language, readNames(language));
    return *found;
}

QString CountryInformationController::localizedCountryNameFromCountryIdentifier(const QString &identifier) const
{
    if (!isCountryIdentifier(identifier))
        return {};
    const QString key = identifier.toUpper();
    std::lock_guard lock(m_mutex);
    for (const QString &language : {m_language, QStringLiteral("en")}) {
        const QString name = namesForLanguage(language).value(key);
        if (!name.isEmpty())
            return name;
    }
    const QLocale::Territory territory = QLocale::codeToTerritory(key);
    return territory == QLocale::AnyTerritory ? QString() : QLocale::territoryToString(territory);
}

bool CountryInformationController::hasFlagForCountryIdentifier(const QString &identifier) const
{
    return isCountryIdentifier(identifier) && QFile::exists(flagPath(identifier));
}

QImage CountryInformationController::platformFlagImageForCountryIdentifier(const QString &identifier, const QSize &size,
                                                                           double roundedEdges, qreal devicePixelRatio) const
{
    if (!hasFlagForCountryIdentifier(identifier) || size.isEmpty() || devicePixelRatio <= 0)
        return {};
    const QString key = QStringLiteral("%1/%2x%3/%4/%5")
                            .arg(identifier.toLower())
                            .arg(size.width())
                            .arg(size.height())
                            .arg(roundedEdges)
                            .arg(devicePixelRatio);
    {
        // The lock is not held while drawing. Two threads may therefore draw the same flag, and
        // the later insertion replaces an equal image.
        std::lock_guard lock(m_mutex);
        if (const auto found = m_flags.constFind(key); found != m_flags.cend())
            return *found;
    }
    QSvgRenderer renderer(flagPath(identifier));
    if (!renderer.isValid())
        return {};
    QImage image(size * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    // A 40x24 flag at ratio 2 has 80x48 pixels, but the painter keeps working in 40x24
    // coordinates.
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    // 4:3 within the size, centred.
    QSizeF flag(4, 3);
    flag.scale(QSizeF(size), Qt::KeepAspectRatio);
    // In 40x24 the flag becomes 32x24, with 4 free on the left and right.
    const QRectF target(QPointF((size.width() - flag.width()) / 2, (size.height() - flag.height()) / 2), flag);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    if (roundedEdges > 0) {
        QPainterPath clip;
        clip.addRoundedRect(target, roundedEdges, roundedEdges);
        painter.setClipPath(clip);
    }
    renderer.render(&painter, target);
    painter.end();
    std::lock_guard lock(m_mutex);
    // Emptying the whole cache bounds its memory; images already handed out stay valid through
    // QImage's sharing.
    if (m_flags.size() > 1000)
        m_flags.clear();
    m_flags.insert(key, image);
    return image;
}
