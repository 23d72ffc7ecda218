/*
 * Forwards PDF structure calls to a table of function pointers supplied by a separately loaded
 * module. The table comes from module(), and each public function tests it before calling through
 * it. When it is null, the caller gets the ordinary failure value of that function, so a missing
 * module looks the same as an unreadable document.
 */
#include "PdfStructure.h"

#include "core/media/GuardedPdfReader.h"
#include "platform/LibraryModule.h"

namespace {

const PdfStructure::Functions *module()
{
    // Initialised once, even when several threads arrive together. A failed lookup is kept as null
    // too, so it is not tried again in this process.
    static const PdfStructure::Functions *functions = [] () -> const PdfStructure::Functions * {
        const auto entry = reinterpret_cast<PdfStructure::FunctionsFunction>(LibraryModule::resolve(
            QStringLiteral(ARBORLORE_PDF_MODULE_NAME), QStringLiteral(ARBORLORE_PDF_MODULE_BUILD_DIR),
            PdfStructure::FunctionsFunctionName));
        return entry ? entry() : nullptr;
    }();
    return functions;
}

} // namespace

PdfStructure::TreeCheck PdfStructure::checkPageTree(FILE *stream, const char *description, const QByteArray &data)
{
    if (const Functions *m = module())
        return m->checkPageTree(stream, description, data, GuardedPdfReader::MaximumTreeDepth,
                                GuardedPdfReader::MaximumTreeNodes);
    // The stream is the callee's to close, so this path closes it too.
    if (stream)
        std::fclose(stream);
    return {};
}

QByteArray PdfStructure::firstImageStream(const QByteArray &pdf, int pageIndex, qint64 maximumBytes)
{
    const Functions *m = module();
    return m ? m->firstImageStream(pdf, pageIndex, maximumBytes) : QByteArray();
}

bool PdfStructure::authorUpdateParts(QByteArrayView pdf, const QString &author, long long *number, QByteArray *info,
                                     QByteArray *keptTrailerEntries)
{
    const Functions *m = module();
    return m && m->authorUpdateParts(pdf, author, number, info, keptTrailerEntries);
}

bool PdfStructure::rewriteWithAuthor(QByteArray *pdf, const QString &author)
{
    const Functions *m = module();
    return m && m->rewriteWithAuthor(pdf, author);
}
