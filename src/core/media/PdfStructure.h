#pragma once

#include <QByteArray>
#include <QString>

#include <cstdio>

// What the core reads of a PDF document's structure with qpdf: the page-tree check of
// GuardedPdfReader, the first picture of a page (PdfImageExtractor) and the author of a written
// document (ReportPDFWriter). qpdf and the libraries it brings are a module of their own
// (ArborlorePdfStructure), opened on the first use; without it every document counts as
// unreadable and nothing is changed in one. Any thread.
namespace PdfStructure {

struct TreeCheck
{
    bool isReadable = false;
    int pageCount = 0;
    // For a document that fails: the key of the note that says why (CoreMedia strings).
    const char *failureKey = "_GuardedPdfReader_Unreadable";
};

// The check of a document read from stream (which is closed) or, when stream is null, from
// data; description names it in qpdf's messages. Bounds as in GuardedPdfReader.
TreeCheck checkPageTree(FILE *stream, const char *description, const QByteArray &data);
// The bytes of the first image object of the page, as stored; empty when there is none, when
// they are more than maximumBytes or when the document cannot be read.
QByteArray firstImageStream(const QByteArray &pdf, int pageIndex, qint64 maximumBytes);
// For an incremental update that sets the author: the number the new information dictionary
// takes (the trailer's /Size), the dictionary with the author and the trailer's other entries
// as text. False when the document cannot be read so.
bool authorUpdateParts(QByteArrayView pdf, const QString &author, long long *number, QByteArray *info,
                       QByteArray *keptTrailerEntries);
// The document written anew with the author; false when it cannot be read.
bool rewriteWithAuthor(QByteArray *pdf, const QString &author);

// The module's table of these functions, answered by its one exported function.
struct Functions
{
    TreeCheck (*checkPageTree)(FILE *, const char *, const QByteArray &, int maximumDepth, int maximumNodes);
    QByteArray (*firstImageStream)(const QByteArray &, int, qint64);
    bool (*authorUpdateParts)(QByteArrayView, const QString &, long long *, QByteArray *, QByteArray *);
    bool (*rewriteWithAuthor)(QByteArray *, const QString &);
};
using FunctionsFunction = const Functions *(*)();
inline constexpr char FunctionsFunctionName[] = "arborlore_pdf_structure";

} // namespace PdfStructure
