/*
 * Drives the family tree information editor from both ends: through its form controls, and through
 * the model objects it shows. Each test builds its own context and controller, shows a root
 * object, makes a change and then reads the model, the undo stack or the card's numbers. Where
 * notifications matter, a RecordingEditDelegate is added before the root is shown and its counters
 * are compared. Direct model changes are followed by processPendingChanges() before the editor is
 * checked. User defaults are the one state shared between tests, so a test that sets a key removes
 * it at the end.
 */
#include "EditTestSupport.h"

#include "core/edit/EditFamilyTreeInformationController.h"
#include "core/forms/FreeformControlsTextFieldControlDescription.h"
#include "core/model/FamilyTreeInformation.h"
#include "core/model/ManagedObjectContext.h"
#include "platform/UserDefaults.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QUndoStack>

// The framework through the smallest editor: provider life, editing and undo, the change
// numbers, size mode and the debugging description.
class TestEditController : public QObject
{
    Q_OBJECT

private:
    // Looks the card up by its type in the current provider on each call, so it follows a provider
    // swap. A root must be shown first, because control() uses the result without a null check.
    static EditFamilyTreeInformationContentController *card(BaseEditController &controller)
    {
        return controller.currentContentProvider()
            ->contentController<EditFamilyTreeInformationContentController>();
    }
    // Goes through the card's form, so the answer depends on the form as it is at the time of the
    // call. An identifier that is not in the form has no control to return, and most callers use
    // the result directly.
    static FreeformControlsBaseControlDescription *control(BaseEditController &controller,
                                                           const QString &identifier)
    {
        return card(controller)
            ->freeformControlsDescription()
            ->findControlDescriptionForIdentifier(identifier);
    }

private slots:
    // The return value tells whether a new provider was made, while the completion handler runs in
    // either case. Passing the same root twice gives true then false, with completions going from
    // 1 to 2 and didAssign staying at 1.
    void newProviderOncePerRoot()
    {
        ManagedObjectContext context;
        context.addStandardObjectsIfMissing();
        EditFamilyTreeInformationController controller(&context);
        RecordingEditDelegate delegate;
        controller.addDelegate(&delegate);
        int completions = 0;
        FamilyTreeInformation *info = context.familyTreeInformation();

        QVERIFY(controller.setNewContentProviderWithRootObject(info, {}, false,
                                                               [&] { ++completions; }));
        QCOMPARE(delegate.didAssign, 1);
        QCOMPARE(delegate.willAssign, 1);
        QCOMPARE(completions, 1);
        QCOMPARE(controller.currentContentProvider()->rootObject(), info);

        QVERIFY(!controller.setNewContentProviderWithRootObject(info, {}, false,
                                                                [&] { ++completions; }));
        QCOMPARE(delegate.didAssign, 1);
        QCOMPARE(completions, 2);

        // A null root still counts as an assignment. It gives a provider without cards, asks the
        // delegate for a placeholder, and keeps the auxiliary values readable on the provider.
        const QVariantMap aux{{EditController_ReplaceAnimationEnumNumber, 2}};
        QVERIFY(controller.setNewContentProviderWithRootObject(nullptr, aux));
        QCOMPARE(delegate.didAssign, 2);
        QCOMPARE(delegate.placeholders, 1);
        QVERIFY(controller.currentContentProvider()->contentControllers().empty());
        QCOMPARE(controller.currentContentProvider()->auxiliaryInformationForRootObject(), aux);

        // From here the delegate must hear nothing: the next assignment succeeds, yet didAssign
        // stays at 2.
        controller.removeDelegate(&delegate);
        QVERIFY(controller.setNewContentProviderWithRootObject(info));
        QCOMPARE(delegate.didAssign, 2);
        // Called twice on purpose, since a second teardown must do no harm.
        controller.teardown();
        controller.teardown();
    }

    // Assigns two fields through their controls and walks the undo stack back and forward. Each
    // assignment must be a step of its own, so one undo clears the author and leaves the tree name
    // in place.
    void fieldsEditAsUndoSteps()
    {
        ManagedObjectContext context;
        context.addStandardObjectsIfMissing();
        // Creating the standard objects may itself leave undo steps. The group is closed and the
        // stack emptied so that the count of 2 below comes from the two assignments alone.
        context.closeUndoGroup();
        context.undoStack()->clear();
        EditFamilyTreeInformationController controller(&context);
        QVERIFY(controller.showFamilyTreeInformation(true));
        QVERIFY(controller.isInEditingMode());
        FamilyTreeInformation *info = context.familyTreeInformation();

        auto *name = control(controller, "treeName");
        QVERIFY(dynamic_cast<FreeformControlsTextFieldControlDescription *>(name));
        // The surrounding spaces are part of the check: the model must end up with the trimmed
        // name.
        name->assignValue(QStringLiteral("  Miller Family  "));
        control(controller, "authorName")->assignValue(QStringLiteral("Ann Miller"));
        QCOMPARE(info->treeName(), QStringLiteral("Miller Family"));
        QCOMPARE(context.undoStack()->count(), 2);
        QCOMPARE(context.undoStack()->undoText(), QStringLiteral("Change Author"));

        context.undo();
        // Steps are undone newest first, so the author goes back to empty while the tree name
        // still stands.
        QCOMPARE(info->value("authorName").toString(), QString());
        QCOMPARE(info->treeName(), QStringLiteral("Miller Family"));
        context.undo();
        QCOMPARE(info->treeName(), QString());
        context.redo();
        QCOMPARE(info->treeName(), QStringLiteral("Miller Family"));
        // The form follows undo: the field shows the restored value.
        QCOMPARE(control(controller, "treeName")->findValue().toString(),
                 QStringLiteral("Miller Family"));
    }

    // Read-only wins over the request for editing. The show call still succeeds, but the mode
    // stays off, later attempts to switch it on return false, and the controls are not editable.
    void readOnlyDatabaseNeverEdits()
    {
        ManagedObjectContext context;
        context.addStandardObjectsIfMissing();
        context.setReadOnly(true);
        EditFamilyTreeInformationController controller(&context);
        QVERIFY(controller.showFamilyTreeInformation(true));
        QVERIFY(!controller.isInEditingMode());
        QVERIFY(!controller.setIsInEditingMode(true));
        QVERIFY(!control(controller, "treeName")->editable());
        // The change must be refused before its function runs. If the body were called, QFAIL
        // would record the failure even though it only returns from the lambda.
        QVERIFY(!controller.performUndoableChange("x", [] { QFAIL("ran on read-only"); }));
    }

    // The magic numbers are change marks: they are compared for being equal or different, not for
    // size. The card, form and field pointers are kept across the changes, so the test also relies
    // on these objects being kept rather than rebuilt.
    void onlyChangedContentGetsNewNumbers()
    {
        ManagedObjectContext context;
        context.addStandardObjectsIfMissing();
        EditFamilyTreeInformationController controller(&context);
        RecordingEditDelegate delegate;
        // Added before the root is shown, so the update and commit counters cover the controller's
        // whole time on screen.
        controller.addDelegate(&delegate);
        QVERIFY(controller.showFamilyTreeInformation(true));
        auto *c = card(controller);
        const quint64 update = c->updateMagicNumber();
        const quint64 layout = c->layoutMagicNumber();
        auto *form = c->freeformControlsDescription();
        auto *field = control(controller, "copyright");
        const quint64 fieldUpdate = field->updateMagicNumber();
        const quint64 otherUpdate = control(controller, "treeName")->updateMagicNumber();

        // A change elsewhere in the tree leaves the card alone.
        context.createNewPerson();
        // Delivers the insertion to the controller. Without this step the unchanged number below
        // would prove nothing.
        context.processPendingChanges();
        QCOMPARE(c->updateMagicNumber(), update);

        // Typing keeps the form and its layout; only the typed control moves.
        context.familyTreeInformation()->setValue("copyright", "CC BY");
        // The value was set on the model and not through the field, so the editor learns of it
        // from the pending changes.
        context.processPendingChanges();
        QVERIFY(c->updateMagicNumber() != update);
        QCOMPARE(c->layoutMagicNumber(), layout);
        QCOMPARE(c->freeformControlsDescription(), form);
        QVERIFY(field->updateMagicNumber() != fieldUpdate);
        QCOMPARE(control(controller, "treeName")->updateMagicNumber(), otherUpdate);
        // A lower bound, because the number of update calls per change is not part of what is
        // promised here.
        QVERIFY(delegate.updates >= 1);

        // Leaving editing mode swaps fields for labels: a new layout.
        controller.setIsInEditingMode(false);
        // Read without processing pending changes, so the mode switch must renew the layout by
        // itself.
        QVERIFY(c->layoutMagicNumber() != layout);
        QVERIFY(delegate.commits >= 1);
    }

    // Deleting the shown object makes the controller assign once more, this time without a root.
    // That gives two assignments in all, one from showing and one from the deletion, and a single
    // placeholder. The provider itself remains and can still be asked for its root.
    void deletedRootLeavesProviderWithoutRoot()
    {
        ManagedObjectContext context;
        context.addStandardObjectsIfMissing();
        EditFamilyTreeInformationController controller(&context);
        RecordingEditDelegate delegate;
        controller.addDelegate(&delegate);
        QVERIFY(controller.showFamilyTreeInformation());
        context.deleteObject(context.familyTreeInformation());
        context.processPendingChanges();
        QCOMPARE(delegate.didAssign, 2);
        QVERIFY(!controller.currentContentProvider()->rootObject());
        QCOMPARE(delegate.placeholders, 1);
    }

    // Follows the size mode from its registered default of 0 to a stored 1 and then to a value
    // outside the range. The controller reads the stored value as it changes, so no call on the
    // controller is needed between the steps.
    void sizeModeFollowsTheDefault()
    {
        UserDefaults &defaults = UserDefaults::standardUserDefaults();
        // Defaults outlive a single test, and a failed check returns before the cleanup at the
        // end, so the key is removed here as well.
        defaults.removeObjectForKey(BaseEditController::SizeModeDefaultsKey);
        ManagedObjectContext context;
        context.addStandardObjectsIfMissing();
        EditFamilyTreeInformationController controller(&context);
        QCOMPARE(defaults.integerForKey(BaseEditController::SizeModeDefaultsKey), 0);
        // Registered, not written: the user's choice stays missing until made.
        QVERIFY(defaults.objectIsMissing(BaseEditController::SizeModeDefaultsKey));
        QVERIFY(controller.showFamilyTreeInformation());
        const quint64 layout = card(controller)->layoutMagicNumber();

        defaults.setInteger(BaseEditController::SizeModeDefaultsKey, 1);
        QCOMPARE(controller.controlSizeMode(), 1);
        QVERIFY(controller.controlSizeModeScaling() < 1.0);
        // Smaller controls need other measurements, so the mode change has to renew the layout
        // number too.
        QVERIFY(card(controller)->layoutMagicNumber() != layout);
        QCOMPARE(control(controller, "treeName")->sizeModeToUseForControl(), 1);
        // A stored 7 is not clamped to the nearest mode but falls back to 0.
        defaults.setInteger(BaseEditController::SizeModeDefaultsKey, 7); // out of range
        QCOMPARE(controller.controlSizeMode(), 0);
        defaults.removeObjectForKey(BaseEditController::SizeModeDefaultsKey);
    }

    // Overlap needs both a wide page and the setting. At 400 the setting is on but there is no
    // overlap, and at 900 with the setting off the background is shown without one.
    void layoutAnswersPerWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("background");
        QTest::addColumn<bool>("overlapAllowed");
        QTest::addColumn<bool>("overlaps");
        QTest::newRow("narrow") << 400 << false << true << false;
        QTest::newRow("wide") << 900 << true << true << true;
        QTest::newRow("wide, overlap off") << 900 << true << false << false;
    }
    void layoutAnswersPerWidth()
    {
        QFETCH(int, width);
        QFETCH(bool, background);
        QFETCH(bool, overlapAllowed);
        QFETCH(bool, overlaps);
        // Set before the controller is built and removed at the end, so that each row starts from
        // its own setting.
        UserDefaults::standardUserDefaults().setBool(
            BaseEditController::ShouldTopOverlapDefaultsKey, overlapAllowed);
        ManagedObjectContext context;
        context.addStandardObjectsIfMissing();
        EditFamilyTreeInformationController controller(&context);
        QVERIFY(controller.showFamilyTreeInformation());
        QCOMPARE(controller.displayPageBackgroundBehindContentControllersForWidth(width),
                 background);
        // Only the sign is compared, which leaves the exact height of the overlap free to change.
        QCOMPARE(controller.topBarOverlapForWidthMovingPageBackground(width) > 0, overlaps);
        QCOMPARE(controller.topBarOverlapForWidthWithoutMovingPageBackground(width) > 0, overlaps);
        QCOMPARE(controller.sectionIdentifiers(), QStringList{"Main"});
        QCOMPARE(controller.layoutStrategiesForSectionIdentifier("Main").first().kind,
                 UserInterfaceLayoutStrategy::VerticalStack);
        UserDefaults::standardUserDefaults().removeObjectForKey(
            BaseEditController::ShouldTopOverlapDefaultsKey);
    }

    void goldenDescriptions_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::newRow("view") << false;
        QTest::newRow("editing") << true;
    }
    // Compares the whole debugging description with a stored text for each mode. A deliberate
    // change to the card's content therefore needs the matching golden text changed too.
    void goldenDescriptions()
    {
        QFETCH(bool, editing);
        ManagedObjectContext context;
        context.addStandardObjectsIfMissing();
        FamilyTreeInformation *info = context.familyTreeInformation();
        info->setTreeName(QStringLiteral("The Millers"));
        info->setValue("authorName", QStringLiteral("Ann Miller"));
        EditFamilyTreeInformationController controller(&context);
        QVERIFY(controller.showFamilyTreeInformation(editing));
        QVERIFY(compareWithGolden(
            EditControllerDebugDescription::descriptionOfEditController(&controller),
            editing ? "treeinformation-editing" : "treeinformation-view"));
    }
};

// The test class is defined in this source file, so its moc output has to be included after it.
ALR_TEST_MAIN(TestEditController)
#include "tst_editcontroller.moc"
