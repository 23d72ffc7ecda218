/*
 * Answers a row's settings from the user defaults first and from the table's defaults when nothing
 * is stored. Setters compare with the effective value, store the new one and only then notify, so
 * that listeners read the new state. Layout changes go out as a signal and to the category, while
 * changes to favourites go to the category alone. Counts live in memory only and are turned into
 * text on request.
 */
#include "panes/PaneCategoryFunction.h"

#include "panes/PaneCategory.h"
#include "platform/L10n.h"
#include "platform/UserDefaults.h"

#include <QLocale>

namespace {

// These names are part of the stored keys; renaming one would make the choices users have already
// saved unreachable.
const QString kEnabled = QStringLiteral("enabled");
const QString kEmphasized = QStringLiteral("emphasized");
const QString kSpacing = QStringLiteral("hasSpacingAfter");
const QString kFavorite = QStringLiteral("favorite");
const QString kFavoriteOrder = QStringLiteral("favoriteOrder");
const QString kFavoriteEmphasized = QStringLiteral("favoriteEmphasized");
const QString kFavoriteSpacing = QStringLiteral("favoriteHasSpacingAfter");

UserDefaults &defaults()
{
    return UserDefaults::standardUserDefaults();
}

} // namespace

PaneCategoryFunction::PaneCategoryFunction(PaneCategory *category)
    : PaneCategoryBaseFunction(category)
{
}

PaneCategoryFunction::~PaneCategoryFunction() = default;

void PaneCategoryFunction::setFunctionPaneDescription(const FunctionPaneDescriptionPtr &description)
{
    m_description = description;
}

QString PaneCategoryFunction::title() const
{
    // Without a title key the row shows its bare identifier.
    if (m_titleKey.isEmpty())
        return m_identifier;
    return L10n::core(m_titleKey, CoreTable);
}

void PaneCategoryFunction::setIcon(const QImage &icon, const QString &name)
{
    m_icon = icon;
    m_iconName = name;
}

bool PaneCategoryFunction::isAvailable(bool readOnly, bool familySearchLoggedIn,
                                       bool familySearchLDSAccount) const
{
    // Each restriction is checked on its own: a row marked only for LDS accounts is not refused
    // for a missing login as such, just for the missing account type.
    if (readOnly && m_onlyReadWrite)
        return false;
    if (!familySearchLoggedIn && m_onlyFamilySearch)
        return false;
    if (!familySearchLDSAccount && m_onlyLDS)
        return false;
    return true;
}

QString PaneCategoryFunction::userDefaultsKey(const QString &key) const
{
    // Identifier "map" and key "enabled" give "PaneCategoryFunction_map_enabled". The identifier
    // must be set before any setting is read or written, and must be unique among rows, or they
    // would share their settings.
    return QStringLiteral("PaneCategoryFunction_%1_%2").arg(m_identifier, key);
}

bool PaneCategoryFunction::enabled() const
{
    // A stored "false" is ignored for a row that cannot be disabled.
    if (!m_canBeDisabled)
        return true;
    const QString key = userDefaultsKey(kEnabled);
    // The missing test comes first, since a stored false has to be told apart from no choice at
    // all.
    return defaults().objectIsMissing(key) ? true : defaults().boolForKey(key);
}

void PaneCategoryFunction::setEnabled(bool enabled)
{
    // Choosing the value already in effect stores nothing, so a row without a stored choice keeps
    // following its default.
    if (!m_canBeDisabled || enabled == this->enabled())
        return;
    defaults().setBool(userDefaultsKey(kEnabled), enabled);
    announceLayoutChange();
}

bool PaneCategoryFunction::emphasized() const
{
    // A row whose emphasis is fixed shows the table's default even if a choice is stored.
    if (!m_canBeEmphasized)
        return m_emphasizedAsDefault;
    const QString key = userDefaultsKey(kEmphasized);
    return defaults().objectIsMissing(key) ? m_emphasizedAsDefault : defaults().boolForKey(key);
}

void PaneCategoryFunction::setEmphasized(bool emphasized)
{
    if (!m_canBeEmphasized || emphasized == this->emphasized())
        return;
    defaults().setBool(userDefaultsKey(kEmphasized), emphasized);
    announceLayoutChange();
}

bool PaneCategoryFunction::hasSpacingAfter() const
{
    const QString key = userDefaultsKey(kSpacing);
    return defaults().objectIsMissing(key) ? m_hasSpacingAfterAsDefault : defaults().boolForKey(key);
}

void PaneCategoryFunction::setHasSpacingAfter(bool spacing)
{
    if (spacing == hasSpacingAfter())
        return;
    defaults().setBool(userDefaultsKey(kSpacing), spacing);
    announceLayoutChange();
}

bool PaneCategoryFunction::favorite() const
{
    if (!m_canBeFavorite)
        return false;
    const QString key = userDefaultsKey(kFavorite);
    return defaults().objectIsMissing(key) ? m_favoriteAsDefault : defaults().boolForKey(key);
}

void PaneCategoryFunction::setFavorite(bool favorite)
{
    if (!m_canBeFavorite || favorite == this->favorite())
        return;
    defaults().setBool(userDefaultsKey(kFavorite), favorite);
    // The flag is already stored here, so a rebuild of the favourites started by this call sees
    // it.
    if (category())
        category()->functionFavoriteFlagChanged(this);
}

int PaneCategoryFunction::favoriteOrder() const
{
    const QString key = userDefaultsKey(kFavoriteOrder);
    return defaults().objectIsMissing(key) ? m_favoriteAsDefaultOrder
                                           : int(defaults().integerForKey(key));
}

void PaneCategoryFunction::setFavoriteOrder(int order)
{
    if (order == favoriteOrder())
        return;
    defaults().setInteger(userDefaultsKey(kFavoriteOrder), order);
    if (category())
        category()->functionFavoriteFlagChanged(this);
}

bool PaneCategoryFunction::storedFlag(const QString &key, bool fallback) const
{
    const QString stored = userDefaultsKey(key);
    return defaults().objectIsMissing(stored) ? fallback : defaults().boolForKey(stored);
}

// The caller passes the effective value as current, since the fallback differs from flag to flag.
void PaneCategoryFunction::setFavoriteLayoutFlag(const QString &key, bool value, bool current)
{
    if (value == current)
        return;
    defaults().setBool(userDefaultsKey(key), value);
    if (category())
        category()->functionFavoriteFlagChanged(this);
}

bool PaneCategoryFunction::favoriteShouldBeEmphasized() const
{
    return storedFlag(kFavoriteEmphasized, m_favoriteEmphasizedAsDefault);
}

void PaneCategoryFunction::setFavoriteShouldBeEmphasized(bool emphasized)
{
    setFavoriteLayoutFlag(kFavoriteEmphasized, emphasized, favoriteShouldBeEmphasized());
}

bool PaneCategoryFunction::favoriteHasSpacingAfter() const
{
    return storedFlag(kFavoriteSpacing, m_favoriteSpacingAsDefault);
}

void PaneCategoryFunction::setFavoriteHasSpacingAfter(bool spacing)
{
    setFavoriteLayoutFlag(kFavoriteSpacing, spacing, favoriteHasSpacingAfter());
}

void PaneCategoryFunction::resetFavoriteLayout()
{
    // Neither the category nor a signal is told; the caller has to have the favourites rebuilt.
    for (const QString &key : {kFavoriteEmphasized, kFavoriteSpacing, kFavoriteOrder})
        defaults().removeObjectForKey(userDefaultsKey(key));
}

void PaneCategoryFunction::setFavoriteOrderQuietly(int order)
{
    // Suits renumbering several rows in a loop, where setFavoriteOrder() would call the category
    // for each row that changes.
    defaults().setInteger(userDefaultsKey(kFavoriteOrder), order);
}

void PaneCategoryFunction::resetUserSettings()
{
    for (const QString &key : {kEnabled, kEmphasized, kSpacing, kFavorite, kFavoriteOrder,
                               kFavoriteEmphasized, kFavoriteSpacing})
        defaults().removeObjectForKey(userDefaultsKey(key));
    // Both notices go out after all the keys are gone, and even if nothing was stored, because the
    // reset can affect the row's own layout as well as its favourite entry.
    announceLayoutChange();
    if (category())
        category()->functionFavoriteFlagChanged(this);
}

void PaneCategoryFunction::announceLayoutChange()
{
    Q_EMIT layoutPropertiesChanged();
    if (category())
        category()->functionLayoutPropertiesChanged(this);
}

void PaneCategoryFunction::setCountToDisplay(int count)
{
    // All negative values mean "no count"; folding them into -1 keeps a step from -1 to -5 from
    // being signalled as a change.
    if (count < 0)
        count = -1;
    if (m_count == count)
        return;
    m_count = count;
    Q_EMIT combinedCountAndSpecialCountTextStringChanged();
}

void PaneCategoryFunction::setSpecialCountToDisplay(int count)
{
    if (count < 0)
        count = -1;
    if (m_specialCount == count)
        return;
    m_specialCount = count;
    Q_EMIT combinedCountAndSpecialCountTextStringChanged();
}

void PaneCategoryFunction::setCountToDisplaySingularFormatString(const QString &f)
{
    m_singularFormat = f;
    // The text depends on the format as well as the number, so views are told here too.
    Q_EMIT combinedCountAndSpecialCountTextStringChanged();
}

void PaneCategoryFunction::setCountToDisplayPluralFormatString(const QString &f)
{
    m_pluralFormat = f;
    Q_EMIT combinedCountAndSpecialCountTextStringChanged();
}

void PaneCategoryFunction::setSpecialCountToDisplaySingularFormatString(const QString &f)
{
    m_specialSingularFormat = f;
    Q_EMIT combinedCountAndSpecialCountTextStringChanged();
}

void PaneCategoryFunction::setSpecialCountToDisplayPluralFormatString(const QString &f)
{
    m_specialPluralFormat = f;
    Q_EMIT combinedCountAndSpecialCountTextStringChanged();
}

QString PaneCategoryFunction::formatCount(const QString &format, int count)
{
    QString text = format;
    // The tables write the number as "%ld" (or "%d").
    const QString number = QLocale().toString(count);
    // The placeholder is replaced as plain text, with no printf involved, so a translated format
    // with other percent signs does no harm.
    if (text.contains(QLatin1String("%ld")))
        return text.replace(QLatin1String("%ld"), number);
    if (text.contains(QLatin1String("%d")))
        return text.replace(QLatin1String("%d"), number);
    // A format without a placeholder is shown as it stands, and an empty one leaves the bare
    // number.
    return text.isEmpty() ? number : text;
}

QString PaneCategoryFunction::countString() const
{
    // One format is enough to show a count. If just the plural is set, a count of 1 appears as "1"
    // alone.
    if (m_count < 0 || (m_singularFormat.isEmpty() && m_pluralFormat.isEmpty()))
        return QString();
    // Zero takes the plural format, like every count but 1.
    return formatCount(m_count == 1 ? m_singularFormat : m_pluralFormat, m_count);
}

QString PaneCategoryFunction::specialCountString() const
{
    // With the flag set, zero is hidden as well as the -1 for "no count".
    if (m_specialCount < 0 || (m_onlyShowSpecialIfPositive && m_specialCount == 0))
        return QString();
    if (m_specialSingularFormat.isEmpty() && m_specialPluralFormat.isEmpty())
        return QString();
    return formatCount(m_specialCount == 1 ? m_specialSingularFormat : m_specialPluralFormat,
                       m_specialCount);
}

QString PaneCategoryFunction::combinedCountAndSpecialCountTextString() const
{
    // The number is drawn on the icon in this case, so the special count is left out of the text
    // too.
    if (m_countInIcon)
        return QString();
    const QString count = countString();
    const QString special = specialCountString();
    // The comma appears only between two non-empty parts. With a count of 1, the format "%ld
    // To-Do" and a hidden special count of 0, the result is "1 To-Do".
    if (count.isEmpty())
        return special;
    if (special.isEmpty())
        return count;
    return count + QStringLiteral(", ") + special;
}
