/*
 * Exercises the descriptions behind a form without showing any widget: controls sit in sections,
 * sections in a form, and the form tells its delegates about changes. A change to a control moves
 * its magic number and that of its section and reaches the delegates as one update, which the
 * table of changes checks case by case. The other tests cover where a control's value is read and
 * written, how links behave when one side is destroyed, and the popup, auto-complete, speech and
 * thumbnail descriptions. Speech runs on a fake recognizer that the test steps by hand, while the
 * thumbnails use real files and the event loop.
 */
#include "core/forms/FreeformControlsAutoCompleteTextFieldControlDescription.h"
#include "core/forms/FreeformControlsBaseImageBrowserControlImageDescription.h"
#include "core/forms/FreeformControlsDescription.h"
#include "core/forms/FreeformControlsLabelControlDescription.h"
#include "core/forms/FreeformControlsLongTextFieldControlDescription.h"
#include "core/forms/FreeformControlsPopupButtonControlDescription.h"
#include "core/forms/FreeformControlsMenuItem.h"
#include "core/forms/FreeformControlsTextFieldControlDescription.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "platform/SpeechRecognizer.h"

#include "support/FakeSpeechRecognizer.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QUndoStack>

namespace {

// Counts the two kinds of notification separately, so a test can tell a change of content from a
// mere hint that the layout may differ.
struct RecordingDelegate : FreeformControlsDescriptionDelegate
{
    int updates = 0;
    int layouts = 0;
    void freeformControlsDescriptionDidUpdate(FreeformControlsDescription *) override { ++updates; }
    void freeformControlsDescriptionLayoutMayHaveChanged(FreeformControlsDescription *) override
    {
        ++layouts;
    }
};

// A form of two sections: "name" (text, label) and "notes" (long text).
struct Fixture
{
    FreeformControlsDescription form;
    FreeformControlsSectionDescriptionPtr first =
        std::make_shared<FreeformControlsSectionDescription>("first");
    FreeformControlsSectionDescriptionPtr second =
        std::make_shared<FreeformControlsSectionDescription>("second");
    std::shared_ptr<FreeformControlsTextFieldControlDescription> name =
        std::make_shared<FreeformControlsTextFieldControlDescription>("name");
    std::shared_ptr<FreeformControlsLabelControlDescription> label =
        std::make_shared<FreeformControlsLabelControlDescription>("label");
    std::shared_ptr<FreeformControlsLongTextFieldControlDescription> notes =
        std::make_shared<FreeformControlsLongTextFieldControlDescription>("notes");
    RecordingDelegate delegate;

    Fixture()
    {
        // One section is filled in a single call and the other through addControlDescription(), so
        // both ways of building stand behind the tests.
        first->setControlDescriptions({name, label});
        second->addControlDescription(notes);
        form.setSections({first, second});
        // Added last, so that building the form is not counted and both counters start at 0.
        form.addDelegate(&delegate);
    }
};

// A snapshot of the change counters. Tests compare two snapshots only for equal or different,
// never by how far a number moved.
struct Numbers
{
    quint64 name, nameLayout, label, first, second;
};

Numbers numbers(const Fixture &f)
{
    // The order must match the fields of Numbers. All are quint64, so swapped entries would
    // compile and only show up as wrong results.
    return {f.name->updateMagicNumber(), f.name->layoutMagicNumber(), f.label->updateMagicNumber(),
            f.first->updateMagicNumber(), f.second->updateMagicNumber()};
}

} // namespace

// Each test builds its own descriptions, so the tests share no state and do not depend on their
// order.
class TestFreeformDescriptions : public QObject
{
    Q_OBJECT

private slots:
    void classIdentitiesAreExact();
    void magicNumbersFollowChanges_data();
    void magicNumbersFollowChanges();
    void sizeModeScaling();
    void valuesThroughCallbacksAndStoredValue();
    void valuesThroughModelKeyInOneUndoStep();
    void replacementValue();
    void removedDelegatesAreNotCalled();
    void sectionsOutlivingTheirFormForgetIt();
    void popupFindsSelectedItem();
    void autoCompleteAsksProvider();
    void speechStates();
    void thumbnailPicturesLoadOffTheMainThread();
};

void TestFreeformDescriptions::classIdentitiesAreExact()
{
    FreeformControlsTextFieldControlDescription text;
    FreeformControlsLongTextFieldControlDescription longText;
    FreeformControlsAutoCompleteTextFieldControlDescription completing;
    // Asking through the base type shows that the identity belongs to the object's actual class
    // and not to the type of the reference.
    const FreeformControlsBaseControlDescription &asBase = longText;
    QCOMPARE(text.classIdentity(), FreeformControlsTextFieldControlDescription::descriptionClass());
    QCOMPARE(asBase.classIdentity(),
             FreeformControlsLongTextFieldControlDescription::descriptionClass());
    QVERIFY(asBase.classIdentity() !=
            FreeformControlsTextFieldControlDescription::descriptionClass());
    // The identity must name the exact class; a more special text field may not pass for the plain
    // one.
    QVERIFY(completing.classIdentity() != text.classIdentity());
    QCOMPARE(QString::fromLatin1(completing.classIdentity()->name),
             QStringLiteral("FreeformControlsAutoCompleteTextFieldControlDescription"));
}

void TestFreeformDescriptions::magicNumbersFollowChanges_data()
{
    // "change" picks the branch in the test. The five flags say whether that number must differ
    // afterwards, and the last two columns are exact counts of delegate calls.
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("nameUpdate");
    QTest::addColumn<bool>("nameLayout");
    QTest::addColumn<bool>("labelUpdate");
    QTest::addColumn<bool>("firstUpdate");
    QTest::addColumn<bool>("secondUpdate");
    QTest::addColumn<int>("updates");
    QTest::addColumn<int>("layouts");

    // A control's change also moves the number of the section that holds it, here the first. The
    // sibling label and the second section stay as they were, and the form reports once.
    QTest::newRow("value") << "value" << true << false << false << true << false << 1 << 0;
    QTest::newRow("same value again")
        << "sameValue" << false << false << false << false << false << 0 << 0;
    // Hiding moves the control's layout number as well, yet arrives as an ordinary update: the
    // layout callback is not used for it.
    QTest::newRow("hidden") << "hide" << true << true << false << true << false << 1 << 0;
    QTest::newRow("hidden, already hidden")
        << "hideTwice" << false << false << false << false << false << 0 << 0;
    QTest::newRow("placeholder text")
        << "placeholder" << true << false << false << true << false << 1 << 0;
    // The reverse of a value change: only the layout number moves, the section keeps its number,
    // and the delegate gets the layout callback instead of an update.
    QTest::newRow("potential layout change")
        << "layout" << false << true << false << false << false << 0 << 1;
    QTest::newRow("control added") << "add" << false << false << false << false << true << 1 << 0;
    // The section that lost the control changes; the removed label keeps its own number.
    QTest::newRow("control removed")
        << "remove" << false << false << false << true << false << 1 << 0;
    QTest::newRow("section background")
        << "background" << false << false << false << false << true << 1 << 0;
    // Order belongs to the form, so no section or control number moves, but the delegate must
    // still hear of it.
    QTest::newRow("sections moved")
        << "move" << false << false << false << false << false << 1 << 0;
}

void TestFreeformDescriptions::magicNumbersFollowChanges()
{
    QFETCH(QString, change);
    Fixture f;
    // The repeated cases need the value and the hidden state in place beforehand, so that the step
    // under test sets what is already there.
    if (change == "sameValue" || change == "hideTwice") {
        f.name->assignValue(QStringLiteral("Anna"));
        f.name->setHidden(true);
    }
    // The preparation itself causes two updates, one for the value and one for hiding, which must
    // not count. The layout counter needs no reset, since neither step makes a layout call.
    f.delegate.updates = 0;
    // Taken after the preparation, so that only the change under test lies between the two
    // snapshots.
    const Numbers before = numbers(f);

    if (change == "value")
        f.name->assignValue(QStringLiteral("Anna"));
    else if (change == "sameValue")
        f.name->assignValue(QStringLiteral("Anna"));
    else if (change == "hide" || change == "hideTwice")
        f.name->setHidden(true);
    else if (change == "placeholder")
        f.name->setPlaceholderString(QStringLiteral("Name"));
    else if (change == "layout")
        f.name->markAsPotentialLayoutChanged();
    else if (change == "add")
        f.second->addControlDescription(
            std::make_shared<FreeformControlsLabelControlDescription>("x"));
    else if (change == "remove")
        f.first->removeControlDescription(f.label.get());
    else if (change == "background")
        f.second->setBackground(2);
    else if (change == "move")
        f.form.moveSection(1, 0);

    QFETCH(bool, nameUpdate);
    QFETCH(bool, nameLayout);
    QFETCH(bool, labelUpdate);
    QFETCH(bool, firstUpdate);
    QFETCH(bool, secondUpdate);
    QFETCH(int, updates);
    QFETCH(int, layouts);
    // The fixture still holds its own pointer to the label, so its number can be read even after
    // "remove" took it out of the section.
    const Numbers after = numbers(f);
    // Each comparison gives true when the number moved, which is matched against the flag of the
    // row. An expected false thus also catches a change that spreads too far.
    QCOMPARE(after.name != before.name, nameUpdate);
    QCOMPARE(after.nameLayout != before.nameLayout, nameLayout);
    QCOMPARE(after.label != before.label, labelUpdate);
    QCOMPARE(after.first != before.first, firstUpdate);
    QCOMPARE(after.second != before.second, secondUpdate);
    QCOMPARE(f.delegate.updates, updates);
    QCOMPARE(f.delegate.layouts, layouts);
}

void TestFreeformDescriptions::sizeModeScaling()
{
    FreeformControlsLabelControlDescription d;
    QCOMPARE(d.sizeModeScalingToUseForControl(), 1.0);
    // A size mode stands for a scaling taken from the class's own table function; mode 2 must come
    // out smaller than the default of 1.0.
    d.setSizeModeToUseForControl(2);
    QCOMPARE(d.sizeModeScalingToUseForControl(),
             FreeformControlsBaseControlDescription::sizeModeScalingForSizeMode(2));
    QVERIFY(d.sizeModeScalingToUseForControl() < 1.0);
    // A scaling set directly wins over the one from the size mode, which is still 2 here.
    d.setSizeModeScalingToUseForControl(0.8);
    QCOMPARE(d.sizeModeScalingToUseForControl(), 0.8);
}

void TestFreeformDescriptions::valuesThroughCallbacksAndStoredValue()
{
    // Stored in the description when nothing else is set.
    FreeformControlsTextFieldControlDescription stored;
    // With no value, getter or model object set, the result is an invalid QVariant rather than an
    // empty string.
    QVERIFY(!stored.findValue().isValid());
    stored.assignValue(QStringLiteral("kept"));
    QCOMPARE(stored.findValue().toString(), QStringLiteral("kept"));

    // Through a controller's getter and setter.
    QString backing = QStringLiteral("old");
    int sets = 0;
    FreeformControlsTextFieldControlDescription owned;
    // Both callbacks refer to the local variables above. Those are declared before the description
    // and so outlive it.
    owned.setValueGetter([&] { return QVariant(backing); });
    owned.setValueSetter([&](const QVariant &v) {
        backing = v.toString();
        ++sets;
    });
    QCOMPARE(owned.findValue().toString(), QStringLiteral("old"));
    owned.assignValue(QStringLiteral("new"));
    QCOMPARE(backing, QStringLiteral("new"));
    owned.assignValue(QStringLiteral("new")); // unchanged: the setter is not called again
    QCOMPARE(sets, 1);

    // A normaliser keeps values in their canonical form; the same value after it is no change.
    owned.setValueNormalizer([](const QVariant &v) { return QVariant(v.toString().trimmed()); });
    // "  new " is trimmed to "new", which equals what the getter returns, so the setter is not
    // called and the count stays at 1. Comparing before normalising would have counted a change.
    owned.assignValue(QStringLiteral("  new "));
    QCOMPARE(sets, 1);
    // The setter receives the normalised value: " newer" arrives in backing without its leading
    // space.
    owned.assignValue(QStringLiteral(" newer"));
    QCOMPARE(backing, QStringLiteral("newer"));
}

void TestFreeformDescriptions::valuesThroughModelKeyInOneUndoStep()
{
    ManagedObjectContext context;
    Person *person = context.createNewPerson();
    person->setFirstName(QStringLiteral("Anna"));
    context.processPendingChanges();
    // Closes the group that holds the creation of the person and the first name, so that the edit
    // below becomes a step of its own and undoing it leaves the person in place.
    context.closeUndoGroup();
    const int undoSteps = context.undoStack()->count();

    FreeformControlsTextFieldControlDescription d("first");
    // With an object and a key, the value lives in the model: reading and writing go through the
    // person's "firstName" and no longer through a value stored in the description.
    d.setObjectForValue(person);
    d.setValueKeyInObject(QStringLiteral("firstName"));
    QCOMPARE(d.findValue().toString(), QStringLiteral("Anna"));
    d.assignValue(QStringLiteral("Anne"));
    QCOMPARE(person->firstName(), QStringLiteral("Anne"));
    context.closeUndoGroup();
    // The group has to be closed before counting, as the assignment is recorded as a step of its
    // own only then.
    QCOMPARE(context.undoStack()->count(), undoSteps + 1);
    d.assignValue(QStringLiteral("Anne")); // no change, no undo step
    context.closeUndoGroup();
    QCOMPARE(context.undoStack()->count(), undoSteps + 1);
    context.undo();
    // Read through the description again, which shows that it asks the person each time and keeps
    // no copy of "Anne".
    QCOMPARE(d.findValue().toString(), QStringLiteral("Anna"));
}

void TestFreeformDescriptions::replacementValue()
{
    FreeformControlsLabelControlDescription d;
    // Starts as true so that the first call has to write false; a call that left the flag
    // untouched would fail the check.
    bool replacement = true;
    QVERIFY(!d.findValueAndReturnIfReplacementValue(&replacement).isValid());
    QVERIFY(!replacement);
    // A replacement is shown only while there is no value, and the flag tells the caller which of
    // the two came back. The value "1901" set further down takes its place without the replacement
    // being cleared.
    d.setReplacementValueIfNoValueInformationAvailable(QStringLiteral("unknown"));
    QCOMPARE(d.findValueAndReturnIfReplacementValue(&replacement).toString(),
             QStringLiteral("unknown"));
    QVERIFY(replacement);
    d.assignValue(QStringLiteral("1901"));
    QCOMPARE(d.findValueAndReturnIfReplacementValue(&replacement).toString(),
             QStringLiteral("1901"));
    QVERIFY(!replacement);
}

void TestFreeformDescriptions::removedDelegatesAreNotCalled()
{
    Fixture f;
    RecordingDelegate other;
    f.form.addDelegate(&other);
    // A delegate that removes another one while being told: the removed one hears nothing.
    struct Remover : FreeformControlsDescriptionDelegate
    {
        // The delegate to take out during the notification, which changes the form's list while
        // the form is still going through it.
        FreeformControlsDescriptionDelegate *victim = nullptr;
        void freeformControlsDescriptionDidUpdate(FreeformControlsDescription *d) override
        {
            d->removeDelegate(victim);
        }
    } remover;
    remover.victim = &other;
    // The removals and additions bring about the order remover, f.delegate, other. The remover
    // must be told first: were other ahead of it, other would already have been called by the time
    // it is removed.
    f.form.removeDelegate(&f.delegate);
    f.form.addDelegate(&remover);
    f.form.addDelegate(&f.delegate);
    f.form.removeDelegate(&other);
    f.form.addDelegate(&other); // now after the remover
    f.name->assignValue(QStringLiteral("x"));
    QCOMPARE(other.updates, 0);
    // The delegate standing between the two is still told exactly once, so the removal during the
    // call neither skips nor repeats it.
    QCOMPARE(f.delegate.updates, 1);
    f.form.removeDelegate(&f.delegate);
    // The remover runs again and removes a delegate that is no longer registered, which must have
    // no effect.
    f.name->assignValue(QStringLiteral("y"));
    QCOMPARE(f.delegate.updates, 1);
}

void TestFreeformDescriptions::sectionsOutlivingTheirFormForgetIt()
{
    FreeformControlsSectionDescriptionPtr section;
    std::shared_ptr<FreeformControlsTextFieldControlDescription> control;
    {
        Fixture f;
        // These copies keep the section and the control alive when the fixture, and the form with
        // it, is destroyed at the end of the block.
        section = f.first;
        control = f.name;
    }
    // The section's link back to the form must be cleared when the form goes; a stale pointer
    // would be followed by the next change.
    QVERIFY(!section->freeformControlsDescription());
    control->assignValue(QStringLiteral("after")); // reaches the section, not the gone form
    QCOMPARE(control->sectionDescription(), section.get());
    // Drops the last owner of the section. The control survives through its own pointer, and its
    // link to the section must then read as null.
    section.reset();
    QVERIFY(!control->sectionDescription());
}

void TestFreeformDescriptions::popupFindsSelectedItem()
{
    FreeformControlsPopupButtonControlDescription d;
    auto a = std::make_shared<FreeformControlsMenuItem>("A");
    // The value is matched against the represented object, not the title or the position. The
    // objects are 1 and 2 while the indexes are 0 and 1, so a mix-up of the two would show.
    a->setRepresentedObject(1);
    auto b = std::make_shared<FreeformControlsMenuItem>("B");
    b->setRepresentedObject(2);
    d.setItems({a, b});
    // No value has been assigned yet, and that must not select the first item.
    QCOMPARE(d.findSelectedItemIndex(), FreeformControlsPopupButtonControlDescription::NotFound);
    d.assignValue(2);
    QCOMPARE(d.findSelectedItemIndex(), 1);
    // A value that no item represents gives NotFound as well, rather than keeping the earlier
    // index 1.
    d.assignValue(7);
    QCOMPARE(d.findSelectedItemIndex(), FreeformControlsPopupButtonControlDescription::NotFound);
}

void TestFreeformDescriptions::autoCompleteAsksProvider()
{
    FreeformControlsAutoCompleteTextFieldControlDescription d;
    // Without a provider a request is allowed and leaves the list empty.
    d.requestUpdatedAutoCompleteStringsForString(QStringLiteral("Lo"));
    QVERIFY(d.autoCompleteStrings().isEmpty());
    // The provider gets the typed text and its result can be read as soon as the request returns:
    // "Lo" gives "London" and "Los Angeles", in the provider's order.
    d.setAutoCompleteStringsProvider([](const QString &typed) {
        return QStringList{typed + "ndon", typed + "s Angeles"};
    });
    d.requestUpdatedAutoCompleteStringsForString(QStringLiteral("Lo"));
    QCOMPARE(d.autoCompleteStrings(), (QStringList{"London", "Los Angeles"}));
}

void TestFreeformDescriptions::speechStates()
{
    auto recognizer = std::make_shared<FakeSpeechRecognizer>();
    FreeformControlsTextFieldControlDescription d;
    d.setSpeechRecognizer(recognizer);
    // Availability comes from the recognizer alone; whether this field supports speech is a
    // separate switch, still off here.
    QVERIFY(d.speechIsAvailable());
    d.startRecordingSpeech(); // not supported: nothing starts
    QVERIFY(!d.speechIsCurrentlySettingUpOrTearingDown());

    d.setSupportsSpeech(true);
    QStringList seen;
    // Only its address matters: it identifies the observer.
    int observer = 0;
    for (const QString &key :
         {FreeformControlsTextFieldControlDescription::IsRecordingSpeechKey,
          FreeformControlsTextFieldControlDescription::SpeechIsCurrentlySettingUpOrTearingDownKey})
        d.addObserver(&observer, key, [&](const QString &k, bool) { seen << k; });

    // Text already in the field, to show that recognised words are added to it and do not replace
    // it.
    d.assignValue(QStringLiteral("Born in"));
    d.startRecordingSpeech();
    // Asking to start is not yet recording. The description stays in this in-between state until
    // the recognizer reports that it has started.
    QVERIFY(d.speechIsCurrentlySettingUpOrTearingDown());
    QVERIFY(!d.isRecordingSpeech());
    recognizer->reportStarted();
    QVERIFY(d.isRecordingSpeech());
    QVERIFY(!d.speechIsCurrentlySettingUpOrTearingDown());
    // The spaces around the words are evened out: "Born in" and " go forward ten meters " join
    // with a single space, and the trailing one is dropped.
    recognizer->callbacks.didRecognizeText(QStringLiteral(" go forward ten meters "));
    QCOMPARE(d.findValue().toString(), QStringLiteral("Born in go forward ten meters"));
    d.stopRecordingSpeech();
    QCOMPARE(recognizer->stops, 1);
    // Stopping works the same way: the request is sent once, and the in-between state lasts until
    // the recognizer reports that it has stopped.
    QVERIFY(d.speechIsCurrentlySettingUpOrTearingDown());
    recognizer->reportStopped();
    QVERIFY(!d.isRecordingSpeech());
    QVERIFY(!d.speechIsCurrentlySettingUpOrTearingDown());
    QCOMPARE(
        seen.size(),
        6); // switching on, recording on, switching off; switching on, recording off, switching off

    // A failure ends recording and reaches the text-field delegates.
    struct ErrorDelegate : FreeformControlsTextFieldControlDescriptionDelegate
    {
        QString message;
        void freeformControlsTextFieldControlDescriptionDidEncounterErrorDuringSpeech(
            FreeformControlsTextFieldControlDescription *, const Error &error) override
        {
            message = error.localizedDescription();
        }
    } errors;
    // Speech errors have a delegate list of their own on the text field, apart from the delegates
    // of a form.
    d.addTextFieldDelegate(&errors);
    d.startRecordingSpeech();
    recognizer->reportStarted();
    // A failure alone ends the recording; no report of a stop has to follow it.
    recognizer->callbacks.didFail(
        Error(QStringLiteral("Speech"), 1, QStringLiteral("No microphone")));
    QVERIFY(!d.isRecordingSpeech());
    QCOMPARE(errors.message, QStringLiteral("No microphone"));

    // A stop while still setting up ends it; a second stop is not sent again.
    d.startRecordingSpeech();
    d.stopRecordingSpeech();
    d.stopRecordingSpeech();
    // One stop from the first recording and one from the two calls above. The recording that
    // failed sent none.
    QCOMPARE(recognizer->stops, 2);
    recognizer->reportStarted(); // a late start does not begin recording
    QVERIFY(!d.isRecordingSpeech());
    recognizer->reportStopped();
    QVERIFY(!d.speechIsCurrentlySettingUpOrTearingDown());

    // Callbacks arriving after the description is gone do nothing.
    auto gone = std::make_unique<FreeformControlsTextFieldControlDescription>();
    gone->setSupportsSpeech(true);
    gone->setSpeechRecognizer(recognizer);
    gone->startRecordingSpeech();
    // Copied so that they can still be called after the description is destroyed. They must notice
    // by themselves that it is gone; the test passes if calling them does no harm.
    auto late = recognizer->callbacks;
    gone.reset();
    late.didStart();
    late.didRecognizeText(QStringLiteral("words"));

    // Availability is asked of the recognizer each time, so a change after it was set is seen at
    // once.
    recognizer->available = false;
    QVERIFY(!d.speechIsAvailable());
}

void TestFreeformDescriptions::thumbnailPicturesLoadOffTheMainThread()
{
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("photo.png"));
    const QString broken = dir.filePath(QStringLiteral("broken.png"));
    // Clearly larger than the limit checked below, so a picture that was loaded without being
    // scaled down would fail.
    QImage photo(400, 300, QImage::Format_RGB32);
    photo.fill(Qt::darkRed);
    QVERIFY(photo.save(good));
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The name says PNG but the content does not, so the file opens and only the decoding fails.
    file.write("not a picture");
    file.close();

    using Image = FreeformControlsBaseImageBrowserControlImageDescription;
    Image loaded;
    int changes = 0;
    // The observer writes to a local variable and is registered under this test object, which is
    // the key for removing it later.
    loaded.addObserver(this, Image::PlatformImageKey, [&](const QString &, bool) { ++changes; });
    loaded.loadPlatformImageFromFile(good, QSize(64, 64));
    // Waits with the event loop running, so that the result can be handed back to the main thread.
    // Exactly one change may be reported.
    QTRY_COMPARE(changes, 1);
    // Up to twice the requested 64 is accepted, but not the original 400. A null picture has width
    // 0 and would pass this check, hence the separate one that follows.
    QVERIFY(qMax(loaded.platformImage().width(), loaded.platformImage().height()) <= 128);
    QVERIFY(!loaded.platformImage().isNull());
    // Ends the observation before the counter it refers to goes out of scope, as loaded is
    // declared first and is destroyed later.
    loaded.removeObserver(this);

    // A file that does not decode keeps the placeholder; a description gone before its picture
    // arrives is left alone.
    Image failing;
    failing.loadPlatformImageFromFile(broken, QSize(64, 64));
    auto gone = std::make_unique<Image>();
    gone->loadPlatformImageFromFile(dir.filePath(QStringLiteral("photo.png")), QSize(32, 32));
    // Destroyed right after the load was asked for, so the result most likely finds no description
    // to go to.
    gone.reset();
    // Neither case gives a signal to wait for, so a fixed time is spent in the event loop to let
    // late results arrive before the check.
    QTest::qWait(200);
    QVERIFY(failing.platformImage().isNull());
}

ALR_TEST_MAIN(TestFreeformDescriptions)
#include "tst_freeformdescriptions.moc"
