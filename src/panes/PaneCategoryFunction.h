#pragma once

#include "panes/PaneCategoryBaseFunction.h"

// One function row of the function table: the pane it opens, its title and icon, its default
// layout and favourite flags, its availability and its counts. The user's own choices (enabled,
// emphasis, spacing, favourite and favourite order) are kept in the user defaults under
// "PaneCategoryFunction_<identifier>_<key>" and answer before the defaults the table sets.
class PaneCategoryFunction : public PaneCategoryBaseFunction
{
    Q_OBJECT
public:
    static inline const QString CoreTable = QStringLiteral("CoreFunctionPaneNames");

    explicit PaneCategoryFunction(PaneCategory *category);
    ~PaneCategoryFunction() override;

    FunctionPaneDescriptionPtr functionPaneDescription() const override { return m_description; }
    void setFunctionPaneDescription(const FunctionPaneDescriptionPtr &description);
    QString functionIdentifier() const override { return m_identifier; }
    void setFunctionIdentifier(const QString &identifier) { m_identifier = identifier; }
    PaneCategoryFunction *functionForProperties() override { return this; }

    QString localizeKeyForTitle() const { return m_titleKey; }
    void setLocalizeKeyForTitle(const QString &key) { m_titleKey = key; }
    // The localised title (core table "CoreFunctionPaneNames"), and the short one for the sidebar.
    QString title() const;
    QString abbreviatedTitle() const { return title(); }
    QString iconName() const { return m_iconName; }
    QImage icon() const { return m_icon; }
    void setIcon(const QImage &icon, const QString &name = QString());

    // Defaults set by the table.
    bool emphasizedAsDefault() const { return m_emphasizedAsDefault; }
    void setEmphasizedAsDefault(bool v) { m_emphasizedAsDefault = v; }
    bool hasSpacingAfterAsDefault() const { return m_hasSpacingAfterAsDefault; }
    void setHasSpacingAfterAsDefault(bool v) { m_hasSpacingAfterAsDefault = v; }
    bool favoriteAsDefault() const { return m_favoriteAsDefault; }
    void setFavoriteAsDefault(bool v) { m_favoriteAsDefault = v; }
    int favoriteAsDefaultOrder() const { return m_favoriteAsDefaultOrder; }
    void setFavoriteAsDefaultOrder(int v) { m_favoriteAsDefaultOrder = v; }
    bool favoriteAsDefaultShouldBeEmphasized() const { return m_favoriteEmphasizedAsDefault; }
    void setFavoriteAsDefaultShouldBeEmphasized(bool v) { m_favoriteEmphasizedAsDefault = v; }
    bool favoriteAsDefaultHasSpacingAfter() const { return m_favoriteSpacingAsDefault; }
    void setFavoriteAsDefaultHasSpacingAfter(bool v) { m_favoriteSpacingAsDefault = v; }

    // Placeholder-row flags.
    bool isAuxiliaryFunction() const override { return m_isAuxiliary; }
    void setIsAuxiliaryFunction(bool v) { m_isAuxiliary = v; }
    bool canBeDisabled() const { return m_canBeDisabled; }
    void setCanBeDisabled(bool v) { m_canBeDisabled = v; }
    bool canBeReordered() const { return m_canBeReordered; }
    void setCanBeReordered(bool v) { m_canBeReordered = v; }
    bool canBeEmphasized() const { return m_canBeEmphasized; }
    void setCanBeEmphasized(bool v) { m_canBeEmphasized = v; }
    bool canBeFavorite() const { return m_canBeFavorite; }
    void setCanBeFavorite(bool v) { m_canBeFavorite = v; }

    // Availability.
    bool onlyAvailableInReadWriteDatabaseMode() const { return m_onlyReadWrite; }
    void setOnlyAvailableInReadWriteDatabaseMode(bool v) { m_onlyReadWrite = v; }
    bool onlyAvailableWhenFamilySearchIsLoggedIn() const { return m_onlyFamilySearch; }
    void setOnlyAvailableWhenFamilySearchIsLoggedIn(bool v) { m_onlyFamilySearch = v; }
    bool onlyAvailableWhenFamilySearchIsLDSAccount() const { return m_onlyLDS; }
    void setOnlyAvailableWhenFamilySearchIsLDSAccount(bool v) { m_onlyLDS = v; }
    // Whether the function can be used with this database and FamilySearch state.
    bool isAvailable(bool readOnly, bool familySearchLoggedIn, bool familySearchLDSAccount) const;

    // The user's choices, falling back to the defaults above.
    bool enabled() const override;
    void setEnabled(bool enabled);
    bool emphasized() const override;
    void setEmphasized(bool emphasized);
    bool hasSpacingAfter() const override;
    void setHasSpacingAfter(bool spacing);
    bool favorite() const;
    void setFavorite(bool favorite);
    int favoriteOrder() const;
    void setFavoriteOrder(int order);
    // How the row's entry in the favourites category looks.
    bool favoriteShouldBeEmphasized() const;
    void setFavoriteShouldBeEmphasized(bool emphasized);
    bool favoriteHasSpacingAfter() const;
    void setFavoriteHasSpacingAfter(bool spacing);
    // Forgets the favourite entry's emphasis, spacing and order.
    void resetFavoriteLayout();
    // The favourite order without rebuilding the favourites (the caller rebuilds once).
    void setFavoriteOrderQuietly(int order);
    // Forgets every choice of the user for this row.
    void resetUserSettings();

    // Counts: -1 (the default) shows no count.
    int countToDisplay() const { return m_count; }
    void setCountToDisplay(int count);
    int specialCountToDisplay() const { return m_specialCount; }
    void setSpecialCountToDisplay(int count);
    QString countToDisplaySingularFormatString() const { return m_singularFormat; }
    void setCountToDisplaySingularFormatString(const QString &f);
    QString countToDisplayPluralFormatString() const { return m_pluralFormat; }
    void setCountToDisplayPluralFormatString(const QString &f);
    QString specialCountToDisplaySingularFormatString() const { return m_specialSingularFormat; }
    void setSpecialCountToDisplaySingularFormatString(const QString &f);
    QString specialCountToDisplayPluralFormatString() const { return m_specialPluralFormat; }
    void setSpecialCountToDisplayPluralFormatString(const QString &f);
    bool onlyShowSpecialCountStringIfGreaterThanNull() const { return m_onlyShowSpecialIfPositive; }
    void setOnlyShowSpecialCountStringIfGreaterThanNull(bool v) { m_onlyShowSpecialIfPositive = v; }
    bool displayCountToDisplayInIcon() const { return m_countInIcon; }
    void setDisplayCountToDisplayInIcon(bool v) { m_countInIcon = v; }
    // "12 Persons", "5 To-Dos, 2 overdue"; empty when there is nothing to show (or the count is
    // shown on the icon).
    QString countString() const;
    QString specialCountString() const;
    QString combinedCountAndSpecialCountTextString() const;

    // The user-defaults key of one of the row's own settings.
    QString userDefaultsKey(const QString &key) const;

private:
    static QString formatCount(const QString &format, int count);
    bool storedFlag(const QString &key, bool fallback) const;
    void setFavoriteLayoutFlag(const QString &key, bool value, bool current);
    void announceLayoutChange();

    FunctionPaneDescriptionPtr m_description;
    QString m_identifier;
    QString m_titleKey;
    QString m_iconName;
    QImage m_icon;
    QString m_singularFormat;
    QString m_pluralFormat;
    QString m_specialSingularFormat;
    QString m_specialPluralFormat;
    int m_count = -1;
    int m_specialCount = -1;
    int m_favoriteAsDefaultOrder = 0;
    bool m_emphasizedAsDefault = false;
    bool m_hasSpacingAfterAsDefault = false;
    bool m_favoriteAsDefault = false;
    bool m_favoriteEmphasizedAsDefault = false;
    bool m_favoriteSpacingAsDefault = false;
    bool m_isAuxiliary = false;
    bool m_canBeDisabled = true;
    bool m_canBeReordered = true;
    bool m_canBeEmphasized = true;
    bool m_canBeFavorite = true;
    bool m_onlyReadWrite = false;
    bool m_onlyFamilySearch = false;
    bool m_onlyLDS = false;
    bool m_onlyShowSpecialIfPositive = false;
    bool m_countInIcon = false;
};

using PaneCategoryFunctionPtr = std::shared_ptr<PaneCategoryFunction>;
