/*
 * Answers questions about tags from fixed word lists, and maps file extensions to media types and
 * back. Each word list becomes a TagSet, a hash table of tags packed into numbers, built on first
 * use in a function-local static and only read afterwards. A question packs the tag it is given in
 * the same way and probes the table. Tags are compared exactly, so "indi" isn't INDI, while
 * extensions and media types are lower-cased first.
 */
#include "core/gedcom/GedcomTagCatalog.h"

#include <QList>
#include <QPair>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace {

// A tag of up to eight ASCII characters as one number (0 for any other text): the catalog is
// asked for every line of a file, and a look-up of a number makes no copy of the tag.
quint64 tagKey(QStringView tag)
{
    // Eight characters of one byte each fill the 64 bits; a ninth would push the first one out.
    if (tag.isEmpty() || tag.size() > 8)
        return 0;
    quint64 key = 0;
    for (const QChar c : tag) {
        // A NUL in front would add nothing to the key, and the tag would then equal a shorter one.
        if (c.unicode() == 0 || c.unicode() > 0x7f)
            return 0;
        // The first character ends up highest: "FAM" gives 0x46414D.
        key = key << 8 | c.unicode();
    }
    return key;
}

// The keys are kept next to the table because the table can't be extended in place: a key's slot
// depends on m_bits, so a change of size means placing every key again.
class TagSet
{
public:
    // Words must be one to eight ASCII characters. A longer one gets the key 0, which reads as a
    // free slot, and would never be found.
    explicit TagSet(const char *words)
    {
        for (const QString &w : QString::fromLatin1(words).split(u' ', Qt::SkipEmptyParts))
            m_keys.push_back(tagKey(w));
        build();
    }
    TagSet operator+(const TagSet &other) const
    {
        TagSet sum = *this;
        sum.m_keys.insert(sum.m_keys.end(), other.m_keys.begin(), other.m_keys.end());
        sum.build();
        return sum;
    }
    bool contains(QStringView tag) const
    {
        const quint64 key = tagKey(tag);
        // 0 marks a free slot, so it has to be turned away before probing, or the first free slot
        // would count as a match.
        if (!key)
            return false;
        // Probing steps to the next slot and wraps at the end; the mask works because the size is
        // a power of two. The loop ends because build() always leaves free slots.
        for (size_t i = slotOf(key);; i = (i + 1) & (m_table.size() - 1)) {
            if (m_table[i] == key)
                return true;
            if (!m_table[i])
                return false;
        }
    }

private:
    // An open table at most a quarter full: a look-up reads one or two slots.
    void build()
    {
        // At least 16 slots, then doubled until there are four per key: 11 keys need 44, so the
        // table gets 64. m_bits must be final before the first slotOf() below.
        m_bits = 4;
        while ((size_t(1) << m_bits) < 4 * m_keys.size())
            ++m_bits;
        m_table.assign(size_t(1) << m_bits, 0);
        for (const quint64 key : m_keys) {
            size_t i = slotOf(key);
            // Stopping at an equal key lets a tag that is in both operands of a sum take one slot
            // only.
            while (m_table[i] && m_table[i] != key)
                i = (i + 1) & (m_table.size() - 1);
            m_table[i] = key;
        }
    }
    // The product wraps at 64 bits and its top m_bits bits are the slot, so the result is always
    // inside the table.
    size_t slotOf(quint64 key) const
    {
        return size_t((key * 0x9E3779B97F4A7C15ULL) >> (64 - m_bits));
    }

    std::vector<quint64> m_keys;
    std::vector<quint64> m_table;
    int m_bits = 4;
};

// Every piece but the last must end in a space, since adjacent literals are joined: without it
// "BARM" and "BASM" would become the single word "BARMBASM" and neither would be found.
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

// Added to each record kind in the table below except HEAD, which lists NOTE itself and doesn't
// take the others.
const char *const CommonRecordTags = "REFN RIN CHAN CREA NOTE SNOTE UID EXID";

// The record tags with the tags that may stand directly below them.
const std::vector<std::pair<quint64, TagSet>> &recordChildren()
{
    static const std::vector<std::pair<quint64, TagSet>> table = [] {
        std::vector<std::pair<quint64, TagSet>> t;
        const TagSet common(CommonRecordTags);
        t.emplace_back(tagKey(u"INDI"),
                       TagSet("RESN NAME SEX BIRT CHR DEAT BURI CREM ADOP BAPM BARM BASM BLES CHRA CONF "
                       "FCOM ORDN NATU EMIG IMMI CENS PROB WILL GRAD RETI EVEN CAST DSCR EDUC "
                       "IDNO NATI NCHI NMR OCCU PROP RELI RESI SSN TITL FACT BAPL CONL ENDL SLGC "
                       "INIL FAMC FAMS SUBM ASSO ALIA ANCI DESI RFN AFN SOUR OBJE NO")
                     + common);
        t.emplace_back(tagKey(u"FAM"),
                       TagSet("RESN ANUL CENS DIV DIVF ENGA MARB MARC MARR MARL MARS EVEN FACT RESI NCHI "
                       "HUSB WIFE CHIL SUBM SLGS ASSO SOUR OBJE NO")
                     + common);
        t.emplace_back(tagKey(u"SOUR"), TagSet("DATA AUTH TITL ABBR PUBL TEXT REPO OBJE") + common);
        t.emplace_back(tagKey(u"REPO"), TagSet("NAME ADDR PHON EMAIL FAX WWW") + common);
        t.emplace_back(tagKey(u"OBJE"), TagSet("FILE FORM TITL BLOB OBJE SOUR RESN") + common);
        t.emplace_back(tagKey(u"NOTE"), TagSet("CONC CONT MIME LANG TRAN SOUR") + common);
        t.emplace_back(tagKey(u"SNOTE"), TagSet("CONC CONT MIME LANG TRAN SOUR") + common);
        t.emplace_back(tagKey(u"SUBM"), TagSet("NAME ADDR PHON EMAIL FAX WWW OBJE LANG RFN") + common);
        t.emplace_back(tagKey(u"SUBN"), TagSet("SUBM FAMF TEMP ANCE DESC ORDI") + common);
        t.emplace_back(tagKey(u"HEAD"),
                       TagSet("SOUR DEST DATE SUBM SUBN FILE COPR GEDC CHAR LANG PLAC NOTE SCHMA"));
        return t;
    }();
    return table;
}

} // namespace

namespace GedcomTagCatalog {

bool isStandardTag(QStringView tag)
{
    static const TagSet tags(StandardTags);
    return tags.contains(tag);
}

bool isExtensionTag(QStringView tag)
{
    return tag.startsWith(u'_');
}

bool isRecordTag(QStringView tag)
{
    static const TagSet tags("HEAD TRLR INDI FAM SOUR REPO OBJE NOTE SNOTE SUBM SUBN");
    return tags.contains(tag);
}

// A record tag without an entry, such as TRLR or an extension tag, accepts everything. For a
// listed record only its set counts: HUSB is refused below INDI, and so is any tag starting with
// "_", so callers need isExtensionTag() to tell those apart.
bool isAllowedInRecord(QStringView recordTag, QStringView tag)
{
    const auto &table = recordChildren();
    const quint64 key = tagKey(recordTag);
    const auto it = std::find_if(table.begin(), table.end(),
                                 [key](const auto &entry) { return key && entry.first == key; });
    return it == table.end() || it->second.contains(tag);
}

bool isEventTag(QStringView tag)
{
    static const TagSet tags(EventTags);
    return tags.contains(tag);
}

namespace {

// Both directions search this list from the top, so order matters: "image/jpeg" gives "jpg"
// because that row stands before "jpeg".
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

// The extension is expected without its dot; ".jpg" matches no row and gets the fallback type.
QString mimeTypeForExtension(const QString &extension)
{
    const QString ext = extension.toLower();
    for (const auto &[e, type] : mediaTypes())
        if (e == ext)
            return type;
    return QStringLiteral("application/octet-stream");
}

// The fallback type of mimeTypeForExtension() has no row, so it comes back as an empty string. A
// type with parameters after it doesn't match either.
QString extensionForMimeType(const QString &mimeType)
{
    const QString type = mimeType.trimmed().toLower();
    for (const auto &[e, t] : mediaTypes())
        if (t == type)
            return e;
    return QString();
}

} // namespace GedcomTagCatalog
