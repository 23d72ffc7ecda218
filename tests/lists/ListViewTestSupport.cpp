/*
 * Builds the data and surroundings the list tests need: persons, a context ready for use, the
 * imported sample tree and a fixed look. prepareContext() has to run before objects are added to a
 * fresh context; importSampleTree() calls it itself. Appearance is global to the application, so
 * it stays in force until it is set again.
 */
#include "ListViewTestSupport.h"

#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"

#include "core/gedcom/GedcomImporter.h"
#include "platform/CommonColorsHelper.h"
#include "platform/UserDefaults.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QStyle>
#include <QStyleFactory>

// The menu has no parent, so whoever receives it must delete it. Its single action keeps it from
// being empty.
QMenu *RecordingListViewHost::sectionedListViewMenuForSelectedObjects(SectionedListView *,
                                                                      const ObjectList &)
{
    ++menuRequests;
    auto *menu = new QMenu;
    menu->addAction(QStringLiteral("Edit"));
    return menu;
}

namespace ListViewTestSupport {

Person *addPerson(ManagedObjectContext &context, const QString &firstName, const QString &lastName,
                  int gender, const QString &birthDate)
{
    Person *p = context.createNewPerson();
    p->setFirstName(firstName);
    p->setLastName(lastName);
    p->setGender(gender);
    // Without a date no birth event is created at all, so the person has no birth rather than an
    // undated one.
    if (!birthDate.isEmpty())
        p->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Birth"))
            ->setDate(birthDate);
    return p;
}

void prepareContext(ManagedObjectContext &context, const QString &databaseIdentifier)
{
    context.setDatabaseIdentifier(databaseIdentifier);
    // Switched off before the standard objects are added, so creating them leaves nothing on the
    // undo stack.
    context.setUndoRegistrationEnabled(false);
    context.addStandardObjectsIfMissing();
}

void setDarkAppearance(bool dark)
{
    // Fusion looks the same on each platform and its palette is the starting point below, so it
    // must be set first.
    qApp->setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette palette = qApp->style()->standardPalette();
    if (dark) {
        palette.setColor(QPalette::Window, QColor(40, 40, 42));
        palette.setColor(QPalette::WindowText, QColor(235, 235, 235));
        palette.setColor(QPalette::Base, QColor(30, 30, 32));
        palette.setColor(QPalette::Text, QColor(235, 235, 235));
    } else {
        palette.setColor(QPalette::Window, QColor(246, 246, 246));
    }
    qApp->setPalette(palette);
    // The stored preference and the palette must both be in place before the views are told to
    // follow the change.
    UserDefaults::standardUserDefaults().setInteger(CommonColorsHelper::AppAppearanceDefaultsKey,
                                                    dark ? 2 : 1);
    CommonColorsHelper::userInterfaceAppearanceChanged();
}


bool importSampleTree(ManagedObjectContext &context)
{
    const QString sample = QDir(QStringLiteral(ARBORLORE_TEST_DATA_DIR))
                               .filePath(QStringLiteral("../../resources/sample/Sample Tree.ged"));
    prepareContext(context, QStringLiteral("SAMPLE"));
    GedcomImporter importer(&context);
    // The importer returns a null error on success, so anything else means failure.
    if (!importer.importFileAtPath(sample).isNull())
        return false;
    context.processPendingChanges();
    return true;
}

} // namespace ListViewTestSupport
