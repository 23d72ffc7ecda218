#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

// The value of a font description that lists its own fonts: a font name (with its variant)
// and a size.
class FontConfigurationUserInterfaceControlConfigurationFontDescription
{
public:
    const QString &fontNameIncludingOptionalVariant() const { return m_fontName; }
    void setFontNameIncludingOptionalVariant(const QString &name) { m_fontName = name; }
    int fontSize() const { return m_fontSize; }
    void setFontSize(int size) { m_fontSize = size; }
    bool
    operator==(const FontConfigurationUserInterfaceControlConfigurationFontDescription &o) const
    {
        return m_fontName == o.m_fontName && m_fontSize == o.m_fontSize;
    }

private:
    QString m_fontName;
    int m_fontSize = 12;
};
Q_DECLARE_METATYPE(FontConfigurationUserInterfaceControlConfigurationFontDescription)

// A font family that a font description offers, with the font names of its variants.
class FontConfigurationUserInterfaceControlConfigurationAvailableFontFamily
{
public:
    const QString &fontFamilyName() const { return m_familyName; }
    void setFontFamilyName(const QString &name) { m_familyName = name; }
    const QStringList &fontVariantNames() const { return m_variantNames; }
    void setFontVariantNames(const QStringList &names) { m_variantNames = names; }

private:
    QString m_familyName;
    QStringList m_variantNames;
};
