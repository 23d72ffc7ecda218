#include "core/gedcom/GedcomTagCatalog.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QStringList>

namespace {

QSet<QString> setOf(const char *words)
{
    QSet<QString> set;
    for (const QString &w : QString::fromLatin1(words).split(u' ', Qt::SkipEmptyParts))
        set.insert(w);
    return set;
}

const char *const StandardTags =
    "ABBR ADDR ADR1 ADR2 ADR3 ADOP AFN AGE AGNC ALIA ANCE ANCI ANUL ASSO AUTH BAPL BAPM BARM "
    "BASM BIRT BLES BLOB BURI CALN CAST CAUS CENS CHAN CHAR CHIL CHR CHRA CITY CONC CONF CONL "
    "CONT COPR CORP CREA CREM CROP CTRY DATA DATE DEAT DESC DESI DEST DIV DIVF DSCR EDUC EMAIL "
    "EMIG ENDL ENGA EVEN EXID FACT FAM FAMC FAMF FAMS FAX FCOM FILE FONE FORM GEDC GIVN GRAD "
    "HEAD HEIGHT HUSB IDNO IMMI INDI INIL LANG LATI LEFT LONG MAP MARB MARC MARL MARR MARS MEDI "
    "MIME NAME NATI NATU NCHI NICK NMR NO NOTE NPFX NSFX OBJE OCCU ORDI ORDN PAGE PEDI PHON "
    "PHRASE PLAC POST PROB PROP PUBL QUAY REFN RELA RELI REPO RESI RESN RETI RFN RIN ROLE ROMN "
    "SCHMA SDATE SEX SLGC SLGS SNOTE SOUR SPFX SSN STAE STAT SUBM SUBN SURN TAG TEMP TEXT TIME "
    "TITL TOP TRAN TRLR TYPE UID VERS WIDTH WIFE WILL WWW";

const char *const EventTags =
    "ADOP BAPM BARM BASM BIRT BLES BURI CENS CHR CHRA CONF CREM DEAT EMIG FCOM GRAD IMMI NATU "
    "ORDN PROB RETI WILL EVEN ANUL DIV DIVF ENGA MARB MARC MARL MARR MARS RESI";

const char *const CommonRecordTags = "REFN RIN CHAN CREA NOTE SNOTE UID EXID";

const QHash<QString, QSet<QString>> &recordChildren()
{
    static const QHash<QString, QSet<QString>> table = [] {
        QHash<QString, QSet<QString>> t;
        const QSet<QString> common = setOf(CommonRecordTags);
        t.insert(QStringLiteral("INDI"),
                 setOf("RESN NAME SEX BIRT CHR DEAT BURI CREM ADOP BAPM BARM BASM BLES CHRA CONF "
                       "FCOM ORDN NATU EMIG IMMI CENS PROB WILL GRAD RETI EVEN CAST DSCR EDUC "
                       "IDNO NATI NCHI NMR OCCU PROP RELI RESI SSN TITL FACT BAPL CONL ENDL SLGC "
                       "INIL FAMC FAMS SUBM ASSO ALIA ANCI DESI RFN AFN SOUR OBJE NO")
                     + common);
        t.insert(QStringLiteral("FAM"),
                 setOf("RESN ANUL CENS DIV DIVF ENGA MARB MARC MARR MARL MARS EVEN FACT RESI NCHI "
                       "HUSB WIFE CHIL SUBM SLGS ASSO SOUR OBJE NO")
                     + common);
        t.insert(QStringLiteral("SOUR"),
                 setOf("DATA AUTH TITL ABBR PUBL TEXT REPO OBJE") + common);
        t.insert(QStringLiteral("REPO"), setOf("NAME ADDR PHON EMAIL FAX WWW") + common);
        t.insert(QStringLiteral("OBJE"), setOf("FILE FORM TITL BLOB OBJE SOUR RESN") + common);
        t.insert(QStringLiteral("NOTE"), setOf("CONC CONT MIME LANG TRAN SOUR") + common);
        t.insert(QStringLiteral("SNOTE"), setOf("CONC CONT MIME LANG TRAN SOUR") + common);
        t.insert(QStringLiteral("SUBM"),
                 setOf("NAME ADDR PHON EMAIL FAX WWW OBJE LANG RFN") + common);
        t.insert(QStringLiteral("SUBN"), setOf("SUBM FAMF TEMP ANCE DESC ORDI") + common);
        t.insert(QStringLiteral("HEAD"),
                 setOf("SOUR DEST DATE SUBM SUBN FILE COPR GEDC CHAR LANG PLAC NOTE SCHMA"));
        return t;
    }();
    return table;
}

} // namespace

namespace GedcomTagCatalog {

bool isStandardTag(QStringView tag)
{
    static const QSet<QString> tags = setOf(StandardTags);
    return tags.contains(tag.toString());
}

bool isExtensionTag(QStringView tag)
{
    return tag.startsWith(u'_');
}

bool isRecordTag(QStringView tag)
{
    static const QSet<QString> tags = setOf("HEAD TRLR INDI FAM SOUR REPO OBJE NOTE SNOTE SUBM SUBN");
    return tags.contains(tag.toString());
}

bool isAllowedInRecord(QStringView recordTag, QStringView tag)
{
    const auto &table = recordChildren();
    const auto it = table.constFind(recordTag.toString());
    return it == table.constEnd() || it->contains(tag.toString());
}

bool isEventTag(QStringView tag)
{
    static const QSet<QString> tags = setOf(EventTags);
    return tags.contains(tag.toString());
}

namespace {

const QList<QPair<QString, QString>> &mediaTypes()
{
    // The first extension of a type is its usual one.
    static const QList<QPair<QString, QString>> table = {
        {"jpg", "image/jpeg"}, {"jpeg", "image/jpeg"}, {"png", "image/png"},
        {"gif", "image/gif"}, {"bmp", "image/bmp"}, {"tif", "image/tiff"},
        {"tiff", "image/tiff"}, {"svg", "image/svg+xml"}, {"webp", "image/webp"},
        {"heic", "image/heic"}, {"pdf", "application/pdf"}, {"mp4", "video/mp4"},
        {"mov", "video/quicktime"}, {"avi", "video/x-msvideo"}, {"mpg", "video/mpeg"},
        {"mp3", "audio/mpeg"}, {"wav", "audio/wav"}, {"m4a", "audio/mp4"},
        {"aac", "audio/aac"}, {"ogg", "audio/ogg"}, {"flac", "audio/flac"},
    };
    return table;
}

} // namespace

QString mimeTypeForExtension(const QString &extension)
{
    const QString ext = extension.toLower();
    for (const auto &[e, type] : mediaTypes())
        if (e == ext)
            return type;
    return QStringLiteral("application/octet-stream");
}

QString extensionForMimeType(const QString &mimeType)
{
    const QString type = mimeType.trimmed().toLower();
    for (const auto &[e, t] : mediaTypes())
        if (t == type)
            return e;
    return QString();
}

} // namespace GedcomTagCatalog
