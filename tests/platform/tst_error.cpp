/*
 * Checks the Error value type: its null state, its description texts, the error nested inside it
 * and its equality. An error is identified by domain and code, while description, recovery
 * suggestion and user info are extra details. The tests build errors directly and read them back,
 * so none depends on another.
 */
#include "support/TestSupport.h"

#include "platform/Error.h"

class TestError : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void nullMeansNoError();
    void userCancelledCarriesItsDescription();
    void fallbackDescriptions_data();
    void fallbackDescriptions();
    void underlyingErrorIsACopy();
    void detailsAndEquality();
};

// A default-constructed error stands for success. It tests false, and its accessors can be called
// without checking for null first, giving an empty description and no underlying error.
void TestError::nullMeansNoError()
{
    const Error none;
    QVERIFY(none.isNull());
    QVERIFY(!none);
    QVERIFY(none.localizedDescription().isEmpty());
    QVERIFY(!none.isUserCancelled());
    QVERIFY(!none.underlyingError());
    QVERIFY(Error(QStringLiteral("ALROpen"), 400));
}

// A cancellation is an ordinary error with a fixed domain and code, so it can carry a text of its
// own and still be recognised.
void TestError::userCancelledCarriesItsDescription()
{
    const Error declined = Error::userCancelled(QStringLiteral("The database was not moved."));
    QCOMPARE(declined.domain(), QStringLiteral("NSCocoaErrorDomain"));
    QCOMPARE(declined.code(), 3072);
    QVERIFY(declined.isUserCancelled());
    QVERIFY(declined.is(QStringLiteral("NSCocoaErrorDomain"), 3072));
    QCOMPARE(declined.localizedDescription(), QStringLiteral("The database was not moved."));

    // Built by hand it is the same error.
    QVERIFY(Error(Error::CocoaDomain, Error::UserCancelledCode).isUserCancelled());
    // Both parts have to match: neighbouring code 3071 in the right domain and code 3072 in
    // another domain are not cancellations.
    QVERIFY(!Error(Error::CocoaDomain, 3071).isUserCancelled());
    QVERIFY(!Error(QStringLiteral("Arborlore"), 3072).isUserCancelled());
}

// These texts appear when an error was built without a description. The cancellation has its own
// sentence; the others name domain and code, with the sign of a negative code kept.
void TestError::fallbackDescriptions_data()
{
    QTest::addColumn<QString>("domain");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("expected");

    QTest::newRow("cancelled") << "NSCocoaErrorDomain" << 3072 << "The operation was cancelled.";
    QTest::newRow("newer version") << "Arborlore" << 1000
                                   << "The operation couldn’t be completed. (Arborlore error 1000.)";
    QTest::newRow("negative code") << "Arborlore" << -100
                                   << "The operation couldn’t be completed. (Arborlore error -100.)";
    // A domain that looks like a placeholder is shown as it stands.
    QTest::newRow("placeholder in domain")
        << "Odd %2 domain" << 7 << "The operation couldn’t be completed. (Odd %2 domain error 7.)";
}

// The placeholder row guards how the text is filled in. With chained arg calls the domain would go
// in first, and its own %2 would then be replaced by the code, giving "Odd 7 domain error 7".
void TestError::fallbackDescriptions()
{
    QFETCH(QString, domain);
    QFETCH(int, code);
    QFETCH(QString, expected);
    QCOMPARE(Error(domain, code).localizedDescription(), expected);
}

void TestError::underlyingErrorIsACopy()
{
    Error cause(QStringLiteral("SQLite"), 11, QStringLiteral("database disk image is malformed"));
    Error error(QStringLiteral("Arborlore"), 1, QStringLiteral("The tree could not be opened."));
    error.setUnderlyingError(cause);
    // Changing the cause after handing it over must not reach the stored one, which still has the
    // old description below.
    cause.setLocalizedDescription(QStringLiteral("changed later"));
    QVERIFY(error.underlyingError());
    QCOMPARE(error.underlyingError()->domain(), QStringLiteral("SQLite"));
    QCOMPARE(error.underlyingError()->localizedDescription(),
             QStringLiteral("database disk image is malformed"));

    // Copying an error keeps its underlying error readable through the copy.
    const Error copy = error;
    QCOMPARE(copy.underlyingError()->code(), 11);

    // A chain, and clearing with a null error.
    Error outer(QStringLiteral("Gedcom Import"), 1);
    outer.setUnderlyingError(error);
    // Two steps down the chain, from outer through error to the SQLite cause with code 11.
    QCOMPARE(outer.underlyingError()->underlyingError()->code(), 11);
    // Setting a null error removes the underlying one, so the accessor tests false again and does
    // not lead to an empty error.
    outer.setUnderlyingError(Error());
    QVERIFY(!outer.underlyingError());
}

void TestError::detailsAndEquality()
{
    Error error(QStringLiteral("ALROpen"), 400, QString(),
                {{QStringLiteral("path"), QStringLiteral("/tmp/a.txt")}});
    // The calls can be chained and change the error itself, which is why it is read directly
    // afterwards.
    error.setLocalizedRecoverySuggestion(QStringLiteral("Import the file instead."))
        .setUserInfoValue(QStringLiteral("extension"), QStringLiteral("txt"));
    QCOMPARE(error.localizedRecoverySuggestion(), QStringLiteral("Import the file instead."));
    // The value given to the constructor must still be there after another key was added.
    QCOMPARE(error.userInfo().value(QStringLiteral("path")).toString(), QStringLiteral("/tmp/a.txt"));
    QCOMPARE(error.userInfo().value(QStringLiteral("extension")).toString(), QStringLiteral("txt"));
    // Equal by domain and code.
    QVERIFY(error == Error(QStringLiteral("ALROpen"), 400, QStringLiteral("other text")));
    // A different code alone makes errors unequal. The comparison above holds although
    // description, suggestion and user info differ.
    QVERIFY(!(error == Error(QStringLiteral("ALROpen"), 401)));
}

ALR_TEST_MAIN(TestError)
#include "tst_error.moc"
