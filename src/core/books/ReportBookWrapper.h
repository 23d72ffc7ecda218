#pragma once

#include "core/reports/ReportWriters.h"

#include <QHash>
#include <QPointer>

#include <memory>

class BookBaseItem;
class CoreDataPackageController;
class ManagedObjectContext;

// One section of a book as the report engine sees it: asked for its nodes, it builds them on
// the main thread from the section's kind (reports about the section's objects, a generic
// report, a chart page, a stored chart or report, a report edited by hand, the book's title
// page or its contents), with the chapter's heading when the section opens its chapter and the
// book's theme and page style. Items without pages of their own (the book, a chapter, an
// object row) get no wrapper.
class ReportBookWrapper : public ReportBaseWrapper
{
public:
    enum ErrorCode { MissingObjectError = 1, BuildFailedError = 2, ItemGoneError = 3 };
    static inline const QString ErrorDomain = QStringLiteral("ReportBookWrapper");

    static std::shared_ptr<ReportBookWrapper> initWithBookBaseItem(BookBaseItem *item,
                                                                   CoreDataPackageController *packageController);
    static std::shared_ptr<ReportBookWrapper> initWithBookBaseItem(BookBaseItem *item, ManagedObjectContext *context);
    // Whether the item has pages of its own.
    static bool itemHasPages(const BookBaseItem *item);

    BookBaseItem *bookBaseItem() const { return m_item; }

    // The nodes, built at once; null with the error when the section cannot be built. Cited
    // sources are numbered with the citations container, or from 1 without one.
    std::unique_ptr<ReportNodesContainer> buildNodesContainer(Error *error,
                                                              ReportCitationsContainer *citations = nullptr) const;
    // A section of one report per chosen object comes in parts, one per object: the nodes of a
    // range of them are the nodes the whole container holds for them. Ranges are built in order
    // from the first part on (each range carries on from the one before).
    int nodesPartsCount() const override;
    std::unique_ptr<ReportNodesContainer> buildNodesContainerForParts(Error *error, ReportCitationsContainer *citations,
                                                                      int firstPart, int partCount) const;
    void retrieveNodesContainerForPartsWithCitationsContainer(ReportCitationsContainer *citationsContainer,
                                                              int reportCreatorMode, int firstPart, int partCount,
                                                              NodesContainerCompletion completion) override;
    // Completes once, on a later turn of the event loop, with the built nodes or the error.
    void retrieveNodesContainerForBookWithCitationsContainer(ReportCitationsContainer *citationsContainer,
                                                             int reportCreatorMode,
                                                             NodesContainerCompletion completion) override;
    quint64 bookItemIdentifier() const override;
    bool dependsOnStartPagesOfBookItems() const override;
    void setStartPagesOfBookItems(const QHash<quint64, int> &startPages) override { m_startPages = startPages; }
    // At most this many of a section's chosen objects, and a line saying how many more the
    // whole book holds (0: all). The preview keeps sections of thousands of persons quick.
    void setMaximumObjectCount(int count) { m_maximumObjectCount = count; }

private:
    ReportBookWrapper(BookBaseItem *item, ManagedObjectContext *context);
    QPointer<BookBaseItem> m_item;
    QPointer<ManagedObjectContext> m_context;
    // The rows of a section built one report per object (none for other items).
    QList<BookBaseItem *> partRows(qsizetype *leftOut = nullptr) const;
    std::unique_ptr<ReportNodesContainer> build(Error *error, ReportCitationsContainer *citations, int firstPart,
                                                int partCount) const;
    QHash<quint64, int> m_startPages;
    int m_maximumObjectCount = 0;
    // Where the last range of parts ended: whether a part had been appended, and whether the
    // nodes so far ended in a page break.
    mutable bool m_partAppendedBefore = false;
    mutable bool m_endsInPageBreak = false;
};
