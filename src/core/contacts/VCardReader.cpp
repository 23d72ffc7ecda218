/*
 * Reads vCard text into contacts. readFile checks the size and hands the bytes to readData, which
 * joins folded lines, splits each into name, parameters and raw value, and gathers the properties
 * between BEGIN and END into one contact that is completed and classified at END. The order of
 * decoding matters: lines are joined as bytes, then quoted-printable is undone, then the charset
 * applied, and escapes are resolved only after splitting at separators. Damaged lines are skipped
 * and counted rather than ending the read, and fixed limits bound file, line, photo and card
 * count.
 */
#include "VCardReader.h"

#include "core/gedcom/ControlCharacters.h"
#include "core/media/RasterImageReader.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QStringDecoder>

namespace {

struct Property
{
    QByteArray name;                       // upper case, without group
    QList<QPair<QByteArray, QByteArray>> parameters; // names upper case; bare 2.1 types as TYPE
    // Stays as bytes because the parameters decide how to read it, and an embedded photo is never
    // text.
    QByteArray rawValue;
};

// Gives the first value under the name, which must be in upper case. A missing parameter and an
// empty one look the same.
QByteArray parameter(const Property &property, const QByteArray &name)
{
    for (const auto &p : property.parameters)
        if (p.first == name)
            return p.second;
    return {};
}

// Gathers every TYPE parameter, lists included: "TYPE=HOME,Pref;TYPE=spouse" gives home, pref and
// spouse. Lower case lets callers compare directly.
QList<QByteArray> types(const Property &property)
{
    QList<QByteArray> out;
    for (const auto &p : property.parameters)
        if (p.first == "TYPE")
            for (const QByteArray &t : p.second.split(','))
                if (!t.trimmed().isEmpty())
                    out << t.trimmed().toLower();
    return out;
}

// Unfolds lines: a line break followed by a space or tab continues the line; in
// quoted-printable values (2.1) a line ending in '=' continues on the next line. Lines over the
// limit are dropped and counted. One pass: the head of a line (up to its first ':') is looked at
// once, when its ':' arrives, however many pieces the line is folded into.
QList<QByteArray> unfoldedLines(const QByteArray &data, int *skipped)
{
    QList<QByteArray> lines;
    QByteArray current;
    bool currentTooLong = false;
    bool continueQuotedPrintable = false;
    bool headKnown = false;
    bool quotedPrintable = false;
    qsizetype scanned = 0; // bytes of current searched for the ':' that ends the head
    // Closes the line being gathered and resets its state. A line that is too long is counted once
    // here, however many pieces it had.
    auto finish = [&] {
        if (currentTooLong)
            ++*skipped;
        else if (!current.trimmed().isEmpty())
            lines << current;
        current.clear();
        currentTooLong = false;
        headKnown = false;
        quotedPrintable = false;
        scanned = 0;
    };
    qsizetype pos = 0;
    const qsizetype size = data.size();
    while (pos < size) {
        qsizetype end = data.indexOf('\n', pos);
        if (end < 0)
            end = size;
        // Accepts both CRLF and bare LF line ends.
        qsizetype lineEnd = end;
        if (lineEnd > pos && data.at(lineEnd - 1) == '\r')
            --lineEnd;
        const QByteArrayView line(data.constData() + pos, lineEnd - pos);
        pos = end + 1;
        const bool folded = !line.isEmpty() && (line.at(0) == ' ' || line.at(0) == '\t');
        // A folded piece with nothing before it starts a line of its own. The test of
        // currentTooLong is needed because a dropped line has an empty current, and its remaining
        // pieces must still be swallowed.
        if ((folded || continueQuotedPrintable) && (!current.isEmpty() || currentTooLong)) {
            // Folding adds one blank, which is taken off; after a soft line break the next line
            // belongs to the value as it stands.
            const QByteArrayView part = folded && !continueQuotedPrintable ? line.sliced(1) : line;
            if (current.size() + part.size() > VCardReader::MaximumLineLength) {
                currentTooLong = true;
                current.clear();
            } else if (!currentTooLong) {
                current += part;
            }
        } else {
            finish();
            if (line.size() > VCardReader::MaximumLineLength)
                currentTooLong = true;
            else
                current = line.toByteArray();
        }
        if (!currentTooLong && !headKnown) {
            // The search resumes where it stopped. For "NO" folded before "TE:x", the first two
            // bytes are not looked at again and the colon is found at index 4.
            const qsizetype colon = current.indexOf(':', scanned);
            scanned = current.size();
            if (colon >= 0) {
                headKnown = true;
                quotedPrintable = colon > 0
                                  && QByteArrayView(current.constData(), colon)
                                         .toByteArray()
                                         .toUpper()
                                         .contains("QUOTED-PRINTABLE");
            }
        }
        // A quoted-printable value whose line ends with '=' goes on (soft line break).
        continueQuotedPrintable = false;
        // The encoding has to be checked because Base64 data may end in '=' too, where it is
        // padding. In a quoted-printable value, "ab=" followed by "cd" becomes "abcd".
        if (!currentTooLong && quotedPrintable && current.endsWith('=')) {
            current.chop(1);
            continueQuotedPrintable = true;
        }
    }
    // The last line has no following line to close it.
    finish();
    return lines;
}

// Splits one unfolded line. From item1.TEL;TYPE="a:b;c",home:123 it takes the name TEL, one TYPE
// parameter a:b;c,home and the raw value 123; the quotes protect the colon and semicolon inside
// them and are then dropped.
bool parseProperty(const QByteArray &line, Property *property)
{
    // The name and parameters end at the first ':' outside a quoted parameter value.
    qsizetype colon = -1;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char c = line.at(i);
        if (c == '"')
            quoted = !quoted;
        else if (c == ':' && !quoted) {
            colon = i;
            break;
        }
    }
    // Rejects a line without a colon, with nothing before it, or with a quote left open up to the
    // end.
    if (colon <= 0)
        return false;
    const QByteArray head = line.left(colon);
    property->rawValue = line.mid(colon + 1);
    QList<QByteArray> parts;
    QByteArray part;
    quoted = false;
    for (char c : head) {
        if (c == '"') {
            quoted = !quoted;
            continue;
        }
        if (c == ';' && !quoted) {
            parts << part;
            part.clear();
        } else {
            part += c;
        }
    }
    parts << part;
    QByteArray name = parts.takeFirst().trimmed().toUpper();
    // The group in front of the dot only ties properties together and is not kept.
    if (const qsizetype dot = name.lastIndexOf('.'); dot >= 0)
        name = name.mid(dot + 1);
    if (name.isEmpty())
        return false;
    property->name = name;
    property->parameters.clear();
    for (const QByteArray &p : std::as_const(parts)) {
        const qsizetype eq = p.indexOf('=');
        if (eq < 0) {
            const QByteArray bare = p.trimmed().toUpper();
            // 2.1 writes encodings and types without a parameter name.
            if (bare == "QUOTED-PRINTABLE" || bare == "BASE64" || bare == "B")
                property->parameters.append({"ENCODING", bare});
            else if (!bare.isEmpty())
                property->parameters.append({"TYPE", bare});
        } else {
            const QByteArray key = p.left(eq).trimmed().toUpper();
            QByteArray value = p.mid(eq + 1).trimmed();
            // These values are later compared with upper-case words. Others keep their case, and
            // types() does its own lowering.
            if (key == "ENCODING" || key == "VALUE" || key == "CHARSET")
                value = value.toUpper();
            property->parameters.append({key, value});
        }
    }
    return true;
}

// Gives -1 for anything but a hex digit, which the caller uses to spot a malformed escape.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Works on bytes because one character may need several escapes: "=C3=A9" becomes the bytes C3 and
// A9, which are "é" in UTF-8. An '=' without two hex digits after it is kept as written.
QByteArray decodeQuotedPrintable(const QByteArray &in)
{
    QByteArray out;
    out.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        const char c = in.at(i);
        if (c == '=' && i + 2 < in.size()) {
            const int high = hexValue(in.at(i + 1));
            const int low = hexValue(in.at(i + 2));
            if (high >= 0 && low >= 0) {
                out += char(high * 16 + low);
                i += 2;
                continue;
            }
        }
        out += c;
    }
    return out;
}

QString decodeText(const QByteArray &bytes, const QByteArray &charset)
{
    // The charset arrives in upper case from parseProperty; without one the text is taken as
    // UTF-8.
    if (charset.isEmpty() || charset == "UTF-8" || charset == "UTF8")
        return QString::fromUtf8(bytes);
    if (charset == "ISO-8859-1" || charset == "LATIN1" || charset == "US-ASCII")
        return QString::fromLatin1(bytes);
    QStringDecoder decoder(charset.constData());
    if (decoder.isValid()) {
        const QString text = decoder.decode(bytes);
        // A decoder may exist and still meet bytes that do not fit; then the text falls to
        // Latin-1, which has a character for every byte.
        if (!decoder.hasError())
            return text;
    }
    // Windows-1252 and other single-byte sets read well enough as Latin-1 for names.
    return QString::fromLatin1(bytes);
}

// The text of a value: quoted-printable and charset applied, escapes kept for splitting.
QString propertyText(const Property &property)
{
    QByteArray bytes = property.rawValue;
    if (parameter(property, "ENCODING") == "QUOTED-PRINTABLE")
        bytes = decodeQuotedPrintable(bytes);
    return decodeText(bytes, parameter(property, "CHARSET"));
}

QString unescape(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // "\n" and "\N" become a line break, and any other escaped character stands for itself, so
        // "\," gives a comma. A lone backslash at the end is kept.
        if (c == QLatin1Char('\\') && i + 1 < value.size()) {
            const QChar n = value.at(++i);
            out += (n == QLatin1Char('n') || n == QLatin1Char('N')) ? QChar(QLatin1Char('\n')) : n;
        } else {
            out += c;
        }
    }
    return out;
}

// Splits at unescaped separators and unescapes each component.
QStringList components(const QString &value, QChar separator = QLatin1Char(';'))
{
    QStringList out;
    QString current;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == QLatin1Char('\\') && i + 1 < value.size()) {
            // The backslash is kept with its character so that an escaped separator does not split
            // and unescape still sees the pair: "Berg\;Holm;Anna" gives "Berg;Holm" and "Anna".
            // Unescaping first would make three parts.
            current += c;
            current += value.at(++i);
        } else if (c == separator) {
            out << unescape(current).trimmed();
            current.clear();
        } else {
            current += c;
        }
    }
    // The last part has no separator after it, so even an empty value gives one empty component.
    out << unescape(current).trimmed();
    return out;
}

// YYYYMMDD, YYYY-MM-DD, YYYY-MM, YYYY, with an optional time part; partial dates without a
// year give an invalid date.
QDate parseDate(const QString &text, QString *written)
{
    static const QRegularExpression full(
        QStringLiteral(R"(^(\d{4})-?(\d{2})-?(\d{2})(?:T.*)?$)"));
    static const QRegularExpression yearMonth(QStringLiteral(R"(^(\d{4})-(\d{2})$)"));
    static const QRegularExpression yearOnly(QStringLiteral(R"(^(\d{4})$)"));
    const QString t = text.trimmed();
    if (auto m = full.match(t); m.hasMatch()) {
        // For an impossible day such as 19800231 the QDate is invalid and its year() is 0, so the
        // written text comes out empty too.
        const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        *written = VCardReader::dateStringForDate(date.year(), date.month(), date.day());
        return date;
    }
    // Text and date part ways here: "1980-04" is written as "APR 1980", while the returned date is
    // invalid because the day is unknown.
    if (auto m = yearMonth.match(t); m.hasMatch()) {
        *written = VCardReader::dateStringForDate(m.captured(1).toInt(), m.captured(2).toInt(), 0);
        return {};
    }
    if (auto m = yearOnly.match(t); m.hasMatch()) {
        *written = VCardReader::dateStringForDate(m.captured(1).toInt(), 0, 0);
        return {};
    }
    written->clear();
    return {};
}

// The thumbnail of a photo: read only as the raster format its bytes show, and only when that
// fits the type the card declares.
QByteArray thumbnailFromImageData(const QByteArray &data, const QByteArray &declaredType)
{
    // The limit on the packed bytes comes before any image code runs.
    if (data.isEmpty() || data.size() > VCardReader::MaximumPhotoBytes)
        return {};
    RasterImageReader raster(data, declaredType);
    if (!raster.isValid())
        return {};
    QImageReader &reader = raster.reader();
    // Packed size says little about unpacked size, so memory is limited as well. In Qt this
    // setting is static and holds for the image readers of the whole process.
    reader.setAllocationLimit(VCardReader::MaximumPhotoAllocationMB);
    // Asks for the dimensions before the pixels are decoded, so that an oversized picture is
    // turned away early.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > 16384 || size.height() > 16384)
        return {};
    // Scales while reading and keeps the proportions: a picture twice as wide as high becomes
    // ThumbnailSize wide and half that high. Smaller pictures are not enlarged.
    if (size.width() > VCardReader::ThumbnailSize || size.height() > VCardReader::ThumbnailSize)
        reader.setScaledSize(size.scaled(VCardReader::ThumbnailSize, VCardReader::ThumbnailSize,
                                         Qt::KeepAspectRatio));
    const QImage image = reader.read();
    if (image.isNull())
        return {};
    // The result is PNG whatever the source format was, and the import relies on that when it
    // names the file.
    QByteArray png;
    QBuffer out(&png);
    out.open(QIODevice::WriteOnly);
    image.save(&out, "PNG");
    return png;
}

// The bytes of an embedded photo and the type the card gives them (TYPE, MEDIATYPE or the
// data address's own); empty bytes when the photo is not embedded.
QByteArray photoData(const Property &property, QByteArray *declaredType)
{
    const QByteArray encoding = parameter(property, "ENCODING");
    QByteArray value = property.rawValue.trimmed();
    const QList<QByteArray> typeValues = types(property);
    *declaredType = parameter(property, "MEDIATYPE");
    // TYPE may also say where a photo belongs, so those words are passed over; the first other
    // type is used unless MEDIATYPE has given one.
    for (const QByteArray &type : typeValues)
        if (declaredType->isEmpty() && type != "work" && type != "home" && type != "pref")
            *declaredType = type;
    if (encoding == "BASE64" || encoding == "B") {
        // Base64 uses four characters for three bytes, so 3000 bytes take 4000; the extra 4 leaves
        // room for the padded last group. Checking the length first avoids decoding data that
        // would be refused.
        if (value.size() > VCardReader::MaximumPhotoBytes * 4 / 3 + 4)
            return {};
        return QByteArray::fromBase64(value);
    }
    // 4.0: a data URI; any other address is left alone.
    if (value.startsWith("data:")) {
        // In "data:image/png;base64,AAAA" the comma is at index 21, so the 16 characters from
        // index 5 are "image/png;base64" and the declared type is image/png, which replaces one
        // from the parameters.
        const qsizetype comma = value.indexOf(',');
        if (comma < 0 || !value.left(comma).contains(";base64"))
            return {};
        *declaredType = value.mid(5, comma - 5).split(';').value(0);
        value = value.mid(comma + 1);
        if (value.size() > VCardReader::MaximumPhotoBytes * 4 / 3 + 4)
            return {};
        return QByteArray::fromBase64(value);
    }
    return {};
}

// Takes the letters of GENDER and the words found in the X- properties alike; anything else, an
// empty text included, is unknown.
int genderFromText(const QString &text)
{
    const QString g = text.trimmed().toUpper();
    if (g == QLatin1String("M") || g == QLatin1String("MALE"))
        return VCardContact::Male;
    if (g == QLatin1String("F") || g == QLatin1String("FEMALE"))
        return VCardContact::Female;
    if (g == QLatin1String("O") || g == QLatin1String("OTHER"))
        return VCardContact::Other;
    return VCardContact::UnknownGender;
}

// NUL and the other control characters (tab aside) have no place in a name or a date, as in
// the GEDCOM reader: they are removed. Answers how many were.
int removeControlCharacters(QString &text)
{
    return int(ControlCharacters::remove(text));
}

// Works on the decoded texts rather than the raw lines, so characters that came in through
// quoted-printable are caught too.
int removeControlCharacters(VCardContact &contact)
{
    int removed = 0;
    for (QString *text : {&contact.identifier, &contact.familyName, &contact.givenName,
                          &contact.middleName, &contact.namePrefix, &contact.nameSuffix,
                          &contact.fullName, &contact.organization, &contact.birthdayText,
                          &contact.deathDateText})
        removed += removeControlCharacters(*text);
    for (VCardContact::Related &related : contact.related) {
        removed += removeControlCharacters(related.value);
        for (QString &type : related.types)
            removed += removeControlCharacters(type);
    }
    return removed;
}

} // namespace

// Writes as much of a date as holds good: 1980, 4, 12 gives "12 APR 1980"; 1980, 2, 31 gives "FEB
// 1980"; 1980, 0, 0 gives "1980"; a year outside 1 to 9999 gives an empty text.
QString VCardReader::dateStringForDate(int year, int month, int day)
{
    static const char *const months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                         "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    if (year <= 0 || year > 9999)
        return {};
    if (month < 1 || month > 12)
        return QString::number(year);
    const QString monthText = QString::fromLatin1(months[month - 1]);
    if (day < 1 || !QDate(year, month, day).isValid())
        return QStringLiteral("%1 %2").arg(monthText).arg(year);
    return QStringLiteral("%1 %2 %3").arg(day).arg(monthText).arg(year);
}

VCardReadResult VCardReader::readFile(const QString &path)
{
    VCardReadResult result;
    QFile file(path);
    if (QFileInfo(path).size() > MaximumFileSize) {
        result.errorDescription = QStringLiteral("The file is too large to be an address book.");
        return result;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        result.errorDescription = file.errorString();
        return result;
    }
    // The read is bounded as well, in case the file holds more than the size reported above.
    return readData(file.read(MaximumFileSize));
}

// Sets no error text: data without a single card gives an empty contact list and a count of
// skipped lines.
VCardReadResult VCardReader::readData(const QByteArray &data)
{
    VCardReadResult result;
    int skipped = 0;
    const QList<QByteArray> lines = unfoldedLines(data.left(MaximumFileSize), &skipped);
    VCardContact contact;
    bool inCard = false;
    bool showAsCompany = false;
    QString kind;
    // Counts each card begun, from 1, including those left out later, so issues name the card's
    // place in the file.
    int cardIndex = 0;

    auto finishCard = [&] {
        // Comes first, so that the tests for empty names below see the final texts.
        if (const int removed = removeControlCharacters(contact))
            result.issues.push_back(
                {cardIndex, QStringLiteral("%1 control characters removed").arg(removed)});
        // Without FN the name is put together from the parts present: "Dr.", "Anna" and "Berg"
        // give "Dr. Anna Berg".
        if (contact.fullName.isEmpty()) {
            QStringList parts;
            for (const QString &p : {contact.namePrefix, contact.givenName, contact.middleName,
                                     contact.familyName, contact.nameSuffix})
                if (!p.isEmpty())
                    parts << p;
            contact.fullName = parts.join(QLatin1Char(' '));
        }
        // A card is a company when it says so, or when it names no person and its full name is
        // empty or equal to the organization. A full name that differs from the organization keeps
        // it a person.
        const bool noPersonName = contact.givenName.isEmpty() && contact.familyName.isEmpty();
        if (kind == QLatin1String("org") || showAsCompany
            || (noPersonName && !contact.organization.isEmpty()
                && (contact.fullName.isEmpty() || contact.fullName == contact.organization)))
            contact.contactType = VCardContact::Organization;
        if (contact.contactType == VCardContact::Organization && contact.fullName.isEmpty())
            contact.fullName = contact.organization;
        if (kind == QLatin1String("group") || kind == QLatin1String("location"))
            return; // not a person or a company
        // Gives the third card "vcard-3" when it has no UID, so that each contact can be looked
        // up. Such an identifier depends on the card's place in the file.
        if (contact.identifier.isEmpty())
            contact.identifier = QStringLiteral("vcard-%1").arg(cardIndex);
        if (int(result.contacts.size()) >= MaximumCards) {
            ++result.skippedCards;
            return;
        }
        // The moved-from contact must not be read again; the next BEGIN assigns a new one.
        result.contacts.push_back(std::move(contact));
    };

    for (const QByteArray &line : lines) {
        Property property;
        if (!parseProperty(line, &property)) {
            ++skipped;
            continue;
        }
        // Handled before the inCard test, since this line is what opens a card. A BEGIN:VCARD
        // inside an unfinished card discards what was gathered and starts over, so nothing leaks
        // from one card into the next.
        if (property.name == "BEGIN") {
            if (property.rawValue.trimmed().toUpper() == "VCARD") {
                contact = VCardContact();
                inCard = true;
                showAsCompany = false;
                kind.clear();
                ++cardIndex;
            }
            continue;
        }
        if (!inCard) {
            ++skipped;
            continue;
        }
        if (property.name == "END") {
            if (property.rawValue.trimmed().toUpper() == "VCARD") {
                finishCard();
                inCard = false;
            }
            continue;
        }
        // Handled before propertyText, so a large photo is not turned into text. The first photo
        // that yields a thumbnail stays; one that fails leaves room for the next.
        if (property.name == "PHOTO") {
            if (contact.thumbnailImageData.isEmpty()) {
                QByteArray declaredType;
                const QByteArray data = photoData(property, &declaredType);
                contact.thumbnailImageData = thumbnailFromImageData(data, declaredType);
            }
            continue;
        }
        const QString text = propertyText(property);
        if (property.name == "N") {
            // The order is family, given, middle, prefix, suffix. value() gives an empty string
            // for parts not written, so "Berg;Anna" is enough.
            const QStringList n = components(text);
            contact.familyName = n.value(0);
            contact.givenName = n.value(1);
            contact.middleName = n.value(2);
            contact.namePrefix = n.value(3);
            contact.nameSuffix = n.value(4);
        } else if (property.name == "FN") {
            contact.fullName = unescape(text).trimmed();
        } else if (property.name == "UID") {
            contact.identifier = unescape(text).trimmed();
        } else if (property.name == "GENDER") {
            // Only the first component is the code; free text may follow the semicolon.
            contact.gender = genderFromText(components(text).value(0));
        } else if (property.name == "X-GENDER" || property.name == "X-SEX") {
            // Fills a gap only, while GENDER overwrites, so GENDER decides whichever comes first.
            if (contact.gender == VCardContact::UnknownGender)
                contact.gender = genderFromText(unescape(text));
        } else if (property.name == "BDAY") {
            contact.birthday = parseDate(unescape(text), &contact.birthdayText);
        } else if (property.name == "DEATHDATE") {
            contact.deathDate = parseDate(unescape(text), &contact.deathDateText);
        } else if (property.name == "KIND" || property.name == "X-ADDRESSBOOKSERVER-KIND") {
            kind = unescape(text).trimmed().toLower();
        } else if (property.name == "X-ABSHOWAS") {
            showAsCompany = unescape(text).trimmed().toUpper() == QLatin1String("COMPANY");
        } else if (property.name == "ORG") {
            // Takes the organization's name and leaves out the units after it.
            contact.organization = components(text).value(0);
        } else if (property.name == "RELATED") {
            VCardContact::Related related;
            for (const QByteArray &t : types(property))
                related.types << QString::fromLatin1(t);
            // Tells the import whether the value is a name or may be an identifier.
            related.isText = parameter(property, "VALUE") == "TEXT";
            related.value = unescape(text).trimmed();
            if (!related.value.isEmpty())
                contact.related.push_back(related);
        }
    }
    if (inCard)
        ++skipped; // a card without its END line is left out
    result.skippedLines = skipped;
    return result;
}
