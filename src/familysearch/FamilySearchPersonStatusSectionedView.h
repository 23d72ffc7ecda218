#pragma once

#include "core/familysearch/FamilySearchPersonStatusHandler.h"
#include "familysearch/FamilySearchBaseSectionedView.h"

#include <memory>

class Person;

// A person's FamilySearch status in sections: the overview first, then each section the
// handler has something for and whose view is there (FamilySearchSectionViewRegistry). Made
// for a local person or a FamilySearch ID, the view makes, starts, stops and returns its own
// handler; made on a handler the caller lends, it leaves that handler running.
class FamilySearchPersonStatusSectionedView : public FamilySearchBaseSectionedView,
                                              public FamilySearchPersonStatusHandlerDelegate
{
    Q_OBJECT
public:
    static inline const QString SheetClassName = QStringLiteral("FamilySearchSectionedViewSheet");
    // The sheet request's argument with the class name of the section to bring to the front.
    static inline const QString FrontSectionArgument = QStringLiteral("frontSectionViewClassName");

    // The roster: a section class and the handler's answer that shows it.
    struct RosterEntry
    {
        QString sectionClassName;
        bool (FamilySearchPersonStatusHandler::*shouldDisplay)() const; // null: always
        QString guiActionIdentifier;                                      // of the overview's badges
    };
    static const QList<RosterEntry> &roster();

    FamilySearchPersonStatusSectionedView(const QSize &size, Person *localPerson,
                                          const QString &familySearchIDIfNoLocalPersonIsPresent,
                                          FamilySearchDocumentManager *documentManager, QWidget *parent = nullptr);
    FamilySearchPersonStatusSectionedView(const QSize &size, FamilySearchPersonStatusHandler *lentHandler,
                                          QWidget *parent = nullptr);
    ~FamilySearchPersonStatusSectionedView() override;
    void teardown() override;

    FamilySearchPersonStatusHandler *familySearchPersonStatusHandler() const { return m_statusHandler; }
    bool didAllocatePersonStatusHandler() const { return m_ownHandler != nullptr; }

    QStringList sectionViewClassNames() const override;
    QString proposedTitle() const override;
    QSize minimumViewSize() const override { return QSize(950, 630); }

    void familySearchPersonStatusHandlerWantsToBatchDownloadPersons(FamilySearchPersonStatusHandler *handler) override;
    void familySearchPersonStatusHandlerWantsToShowContextOfLocalPerson(FamilySearchPersonStatusHandler *handler,
                                                                       Person *localPerson,
                                                                       const QString &familySearchID,
                                                                       QObject *sender) override;

    // What the list sections (matches, duplicates, search) share: the compare sheet for the
    // handler's local person and a FamilySearch person, on the section's window (false when
    // it cannot open), and the family of a FamilySearch person, as a popover at the view that
    // asked (the local person with that ID when there is one; a second click closes it).
    static inline const QString CompareSheetClassName = QStringLiteral("FamilySearchPersonCompareSheet");
    static bool canOpenCompareSheet();
    static bool openCompareSheet(QWidget *section, FamilySearchPersonStatusHandler *handler, const QString &familySearchID);
    static void showContextOfFamilySearchID(FamilySearchDocumentManager *manager, const QString &familySearchID,
                                            QWidget *responsibleView);

    // Opens the status sheet on the window, sized from it, with a section asked in front.
    static bool openSheet(QWidget *window, Person *localPerson, const QString &familySearchID,
                          FamilySearchDocumentManager *documentManager, const QString &frontSectionClassName = {});

private:
    void tellHandlerWhichBadgesLead();

    std::unique_ptr<FamilySearchPersonStatusHandler> m_ownHandler;
    QPointer<FamilySearchPersonStatusHandler> m_statusHandler;
};
