// Feeds arbitrary bytes to the GEDCOM reader, reads every DATE found, writes the records back
// and reads the result again. Any crash, hang, leak or undefined behaviour is a finding.

#include "core/dates/GedcomDate.h"
#include "core/gedcom/GedcomEncoding.h"
#include "core/gedcom/GedcomParser.h"
#include "core/gedcom/GedcomWriter.h"

#include <cstddef>
#include <cstdint>

namespace {

void readDates(const GedcomNode &node)
{
    if (node.tag == u"DATE") {
        const GedcomDate date = GedcomDate::fromString(node.value);
        (void)date.sortValue();
        (void)date.toGedcomString(GedcomVersion::Gedcom551);
        (void)date.toGedcomString(GedcomVersion::Gedcom70);
    }
    for (const GedcomNode &child : node.children)
        readDates(child);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    GedcomParser parser;
    // Answer the encoding question from the input itself, so every decoder gets its turn.
    const int choice = size > 0 ? GedcomEncoding::AllEncodings[data[size - 1] % 6] : 0;
    parser.setAskForCustomGEDCOMEncoding([choice](int, int) { return choice; });
    GedcomDocument document;
    if (parser.parseDocument(bytes, document))
        return 0;
    for (const GedcomNode &record : document.records)
        readDates(record);

    const int encoding = document.encoding;
    GedcomWriter writer(document.version, encoding, GedcomWriter::LineFeed::CrLf);
    for (const GedcomNode &record : document.records)
        writer.writeNode(record);
    writer.writeTrailer();
    GedcomParser again;
    again.setForcedEncoding(writer.encoding());
    GedcomDocument reread;
    (void)again.parseDocument(writer.data(), reread);
    return 0;
}
