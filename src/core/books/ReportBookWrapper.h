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
    QHash<quint64, int> m_startPages;
    int m_maximumObjectCount = 0;
};
