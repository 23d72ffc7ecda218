// The qpdf half of PdfStructure: a module of its own, so that only a run that reads or writes
// a PDF document's structure loads qpdf and the libraries it brings.

// qpdf before the Qt headers, as its own headers expect.
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjGen.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include "core/media/PdfStructure.h"

#include <exception>
#include <memory>
#include <set>
#include <vector>

namespace {

using PdfStructure::TreeCheck;

// The answer for a refused document: only the key is set, the other fields keep their defaults.
// Callers pass string literals, which stay valid as long as the module is loaded.
TreeCheck failed(const char *key)
{
    TreeCheck check;
    check.failureKey = key;
    return check;
}

// Walks the page tree from the catalogue, as the engine does: a node with a /Kids array lists
// pages, any other dictionary is a page.
TreeCheck checkTree(QPDF &pdf, int maximumDepth, int maximumNodes)
{
    // Works in two passes: down through /Kids to count pages and collect the nodes, then up
    // through /Parent from each collected node.
    QPDFObjectHandle catalogue = pdf.getRoot();
    if (!catalogue.isDictionary())
        return failed("_GuardedPdfReader_Damaged");
    QPDFObjectHandle top = catalogue.getKey("/Pages");
    if (!top.isDictionary())
        return failed("_GuardedPdfReader_Damaged");

    struct Node
    {
        QPDFObjectHandle object;
        int depth;
    };
    // A stack of its own instead of recursion, so a deeply nested tree does not use up the call
    // stack. The top node has depth 0.
    std::vector<Node> pending{{top, 0}};
    std::vector<QPDFObjectHandle> nodes;
    std::set<QPDFObjGen> seen;
    int pages = 0;
    while (!pending.empty()) {
        Node node = pending.back();
        pending.pop_back();
        if (!node.object.isDictionary())
            continue; // the engine passes over what is no dictionary
        // With a limit of 3, the fourth dictionary is refused. Entries that are no dictionary were
        // skipped above and do not count.
        if (int(nodes.size()) >= maximumNodes)
            return failed("_GuardedPdfReader_TooComplex");
        // A node reached twice is a loop (or a shared node, which leads to one as easily).
        if (node.object.isIndirect() && !seen.insert(node.object.getObjGen()).second)
            return failed("_GuardedPdfReader_PageTreeLoop");
        nodes.push_back(node.object);
        QPDFObjectHandle kids = node.object.getKey("/Kids");
        if (!kids.isArray()) {
            ++pages;
            continue;
        }
        // Only a node with kids is held to the depth. With a maximum of 2, a page at depth 2
        // passes, but a list there is refused.
        if (node.depth >= maximumDepth)
            return failed("_GuardedPdfReader_TooComplex");
        const int count = kids.getArrayNItems();
        // Pushed from last to first, so that the first kid is popped next and nodes are visited in
        // document order.
        for (int i = count - 1; i >= 0; --i)
            pending.push_back({kids.getArrayItem(i), node.depth + 1});
    }

    // Inherited attributes are looked up along /Parent: every chain must end, and soon.
    std::set<QPDFObjGen> ending;
    // The set above holds the nodes whose chain is known to end. For A under B under C, the walk
    // from A records all three, and the walks from B and C stop at once.
    for (const QPDFObjectHandle &start : nodes) {
        std::set<QPDFObjGen> chain;
        QPDFObjectHandle at = start;
        for (int steps = 0;; ++steps) {
            // A direct object has no number to remember, so the walk just moves on to its parent;
            // the step still counts.
            if (!at.isIndirect()) {
                at = at.getKey("/Parent");
                if (!at.isDictionary())
                    break;
                continue;
            }
            const QPDFObjGen id = at.getObjGen();
            if (ending.count(id))
                break;
            // An id met twice in one chain is a loop. With a maximum depth of 2, steps 0 to 3 pass
            // and an unrecorded node at step 4 is refused.
            if (!chain.insert(id).second || steps > maximumDepth + 1)
                return failed("_GuardedPdfReader_PageTreeLoop");
            at = at.getKey("/Parent");
            if (!at.isDictionary())
                break;
        }
        // Recorded only once the chain has ended; adding ids earlier would let a looping chain
        // pass as finished.
        ending.insert(chain.begin(), chain.end());
    }

    TreeCheck check;
    // Happens for a top node whose /Kids array is empty or holds no dictionaries.
    if (pages < 1)
        return failed("_GuardedPdfReader_NoPages");
    check.isReadable = true;
    check.pageCount = pages;
    check.failureKey = nullptr;
    return check;
}

TreeCheck checkPageTree(FILE *stream, const char *description, const QByteArray &data, int maximumDepth,
                        int maximumNodes)
{
    // Exceptions stay inside the module: qpdf throws for a file it cannot parse or that needs a
    // password, and both handlers fall through to the unreadable answer.
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        // A stream takes precedence over the data. The last argument hands the stream to qpdf,
        // which closes it, so the caller must not close it again. Memory is not copied by qpdf, so
        // the data has to outlive the document object.
        if (stream)
            pdf.processFile(description, stream, true);
        else
            pdf.processMemoryFile(description, data.constData(), size_t(data.size()));
        return checkTree(pdf, maximumDepth, maximumNodes);
    } catch (const std::exception &) {
    } catch (...) {
    }
    return failed("_GuardedPdfReader_Unreadable");
}

QByteArray firstImageStream(const QByteArray &pdfData, int pageIndex, qint64 maximumBytes)
{
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.processMemoryFile("document.pdf", pdfData.constData(), size_t(pdfData.size()));
        std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(pdf).getAllPages();
        // The index counts from zero, so 3 pages allow 0 to 2.
        if (pageIndex >= int(pages.size()))
            return {};
        // The page's resources, also when the page inherits them.
        QPDFObjectHandle resources = pages[size_t(pageIndex)].getAttribute("/Resources", false);
        if (!resources.isDictionary())
            return {};
        QPDFObjectHandle objects = resources.getKey("/XObject");
        if (!objects.isDictionary())
            return {};
        // The keys come sorted by name, not in drawing order: "/Im10" is looked at before "/Im2".
        for (const std::string &key : objects.getKeys()) {
            QPDFObjectHandle object = objects.getKey(key);
            if (!object.isStream())
                continue;
            QPDFObjectHandle subtype = object.getDict().getKey("/Subtype");
            // Form objects are passed over and not searched for images inside them.
            if (!subtype.isName() || subtype.getName() != "/Image")
                continue;
            // Raw means still encoded by the stream's filters: an image with /DCTDecode comes out
            // as JPEG data.
            std::shared_ptr<Buffer> raw = object.getRawStreamData();
            // The first image decides: if it is empty or too large, the result is empty and no
            // later image is tried.
            if (!raw || raw->getSize() == 0 || qint64(raw->getSize()) > maximumBytes)
                return {};
            return QByteArray(reinterpret_cast<const char *>(raw->getBuffer()), qsizetype(raw->getSize()));
        }
    } catch (const std::exception &) {
        return {};
    } catch (...) {
        return {};
    }
    return {};
}

bool authorUpdateParts(QByteArrayView data, const QString &author, long long *number, QByteArray *info,
                       QByteArray *keptTrailerEntries)
{
    // Gathers the pieces for an update appended to the file, leaving the data itself alone. The
    // outputs are filled one by one, so they count only when the result is true.
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.processMemoryFile("book.pdf", data.constData(), size_t(data.size()));
        QPDFObjectHandle trailer = pdf.getTrailer();
        // /Size is one more than the highest object number in the file, which makes it the first
        // number free for a new object.
        QPDFObjectHandle size = trailer.getKey("/Size");
        if (!trailer.isDictionary() || !size.isInteger() || size.getIntValue() <= 0)
            return false;
        *number = size.getIntValue();
        QPDFObjectHandle oldInfo = trailer.getKey("/Info");
        // The copy keeps entries such as /Title and leaves the parsed document unchanged.
        QPDFObjectHandle dictionary = oldInfo.isDictionary() ? oldInfo.shallowCopy() : QPDFObjectHandle::newDictionary();
        dictionary.replaceKey("/Author", QPDFObjectHandle::newUnicodeString(author.toStdString()));
        *info = QByteArray::fromStdString(dictionary.unparse());
        std::string kept;
        // These three entries change with an appended update, so they are left out; the others are
        // kept as text, for example "/Root 1 0 R ".
        for (const std::string &key : trailer.getKeys())
            if (key != "/Info" && key != "/Prev" && key != "/Size")
                kept += key + " " + trailer.getKey(key).unparse() + " ";
        *keptTrailerEntries = QByteArray::fromStdString(kept);
        return true;
    } catch (const std::exception &) {
    } catch (...) {
    }
    return false;
}

bool rewriteWithAuthor(QByteArray *data, const QString &author)
{
    // Writes the whole document anew, unlike the function above. The data is replaced only after
    // the writing has succeeded, so a failure leaves it as it was.
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.processMemoryFile("book.pdf", data->constData(), size_t(data->size()));
        QPDFObjectHandle trailer = pdf.getTrailer();
        QPDFObjectHandle info = trailer.getKey("/Info");
        if (!info.isDictionary()) {
            // The PDF format wants /Info in the trailer to be a reference, hence the indirect
            // object.
            info = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
            trailer.replaceKey("/Info", info);
        }
        // The handle shares its object with the document, so this change reaches the writer
        // without being set back.
        info.replaceKey("/Author", QPDFObjectHandle::newUnicodeString(author.toStdString()));
        QPDFWriter writer(pdf);
        writer.setOutputMemory();
        writer.write();
        // getBuffer() may be called only after write() and passes ownership on. qpdf reads from
        // the old bytes until the writing is done, so they must not be replaced sooner.
        std::unique_ptr<Buffer> buffer(writer.getBuffer());
        *data = QByteArray(reinterpret_cast<const char *>(buffer->getBuffer()), qsizetype(buffer->getSize()));
        return true;
    } catch (const std::exception &) {
    } catch (...) {
    }
    return false;
}

// Filled by position, so the order has to match the members of PdfStructure::Functions.
const PdfStructure::Functions functions = {checkPageTree, firstImageStream, authorUpdateParts, rewriteWithAuthor};

} // namespace

// C linkage keeps the exported name plain, so it can be looked up by that name. The table is
// static and the pointer holds while the module stays loaded.
extern "C" Q_DECL_EXPORT const PdfStructure::Functions *arborlore_pdf_structure()
{
    // A lookup by name checks no types, so a signature that drifts from the declared one is
    // stopped here at compile time.
    static_assert(std::is_same_v<decltype(&arborlore_pdf_structure), PdfStructure::FunctionsFunction>);
    return &functions;
}
