/*
 * Builds small family trees in memory, renders them through WebSiteSnapshot and WebSiteWriter, and
 * checks the resulting pages, file names and stored settings. Most tests follow one path: fill a
 * ManagedObjectContext, process its pending changes, configure a WebSite, take a snapshot and read
 * the writer's files as bytes. Settings have to be in place before writerFor is called, because
 * the snapshot is taken there. Other tests work on WebSite and its themes alone, covering stored
 * data, theme order and drawing. The last two write the sample tree to disk and hand it to tidy
 * and Chromium, and are skipped where those programs are not installed.
 */
#include "core/model/ConclusionType.h"
#include "core/model/Family.h"
#include "core/model/BaseMedia.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/MediaRelation.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"
#include "core/model/Source.h"
#include "core/model/SourceRelation.h"
#include "core/store/CoreDataPackageController.h"
#include "core/web/WebSite.h"
#include "core/web/WebSiteBaseTheme.h"
#include "core/web/WebSiteConfiguration.h"
#include "core/web/WebSiteSnapshot.h"
#include "core/web/WebSiteWriter.h"

#include "support/SampleTreeFixture.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// A small family: a grandfather whose name carries markup, his wife, their living daughter
// born 1990 and her private son, with a cited source and a private event.
struct Fixture
{
    ManagedObjectContext context;
    Person *john = nullptr;
    Person *mary = nullptr;
    Person *anna = nullptr;
    Person *secret = nullptr;

    Fixture()
    {
        // The residence event below is requested by a conclusion type identifier and its result is
        // used at once, so the standard types have to be in the context first.
        ConclusionType::addOrUpdateStandardConclusionTypes(&context, false);
        john = Person::createNewPerson(&context);
        // Between them, John's names, his birth place and the source title hold all five
        // characters that need escaping in HTML: <, >, &, the double quote and the apostrophe.
        john->setFirstName(QStringLiteral("John <script>alert(1)</script>"));
        john->setLastName(QStringLiteral("Smith & \"Sons\""));
        john->setBirthDate(QStringLiteral("3 FEB 1850"));
        john->setBirthPlace(QStringLiteral("London <Town>"));
        john->setDeathDate(QStringLiteral("1920"));
        // 1899 occurs nowhere else in this tree, so finding it in the site's text means that the
        // private event was published. Keep it unique when extending the fixture.
        PersonEvent *hidden = john->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Residence"));
        hidden->setDate(QStringLiteral("1 JAN 1899"));
        hidden->setIsPrivate(true);
        auto *source = context.insertNew<Source>(QStringLiteral("Source"));
        source->setTitle(QStringLiteral("Parish 'Register'"));
        SourceRelation::createSourceRelation(john, source);

        mary = Person::createNewPerson(&context);
        mary->setFirstName(QStringLiteral("Mary"));
        mary->setLastName(QStringLiteral("Brown"));
        mary->setBirthDate(QStringLiteral("1855"));
        mary->setDeathDate(QStringLiteral("1930"));

        anna = Person::createNewPerson(&context);
        anna->setFirstName(QStringLiteral("Anna"));
        anna->setLastName(QStringLiteral("Smith & \"Sons\""));
        // Anna has no death date, which makes her the living person of the tree. 1990 and Bristol
        // belong to her alone, so the privacy test can search the whole site for them.
        anna->setBirthDate(QStringLiteral("12 MAR 1990"));
        anna->setBirthPlace(QStringLiteral("Bristol"));

        secret = Person::createNewPerson(&context);
        // Only the first name identifies this person, since the last name is shared with John and
        // Anna. A leak is therefore looked for by this word.
        secret->setFirstName(QStringLiteral("Hiddenname"));
        secret->setLastName(QStringLiteral("Smith & \"Sons\""));
        secret->setIsPrivate(true);

        Family *family = Family::createNewFamily(&context);
        family->setMan(john);
        family->setWoman(mary);
        family->addChildToFamily(anna);
        // This family has no man, so the private son is linked to the tree through Anna alone.
        Family *second = Family::createNewFamily(&context);
        second->setWoman(anna);
        second->addChildToFamily(secret);
        // With Anna as start person, the ancestors are John and Mary, and the only descendant is
        // the private son.
        context.setStartPerson(anna);
        context.processPendingChanges();
    }
};

// Every file of the site with its contents.
QHash<QString, QByteArray> siteFiles(const WebSiteWriter &writer)
{
    // Goes through the writer's own list of paths and asks for each one's contents, so the listing
    // and the lookup are checked against each other.
    QHash<QString, QByteArray> files;
    for (const QString &path : writer.filePaths()) {
        bool found = false;
        files.insert(path, writer.contentsOfPath(path, &found));
        // This only warns, because QVERIFY leaves a function with a plain return and so cannot be
        // used in one that returns a value. The path stays in the hash with whatever contents came
        // back.
        if (!found)
            qWarning() << "listed but not found:" << path;
    }
    return files;
}

// Joins the contents in hash order, which is arbitrary. The result suits searches for a word, not
// comparisons that depend on order.
QByteArray allText(const QHash<QString, QByteArray> &files)
{
    QByteArray text;
    // Copied media files are passed over, while HTML pages under media/ are kept: media/a.pdf is
    // skipped and media/a.html is read.
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        if (!it.key().startsWith(QLatin1String("media/")) || it.key().endsWith(QLatin1String(".html")))
            text += it.value();
    return text;
}

// Takes the snapshot at the moment of the call, from the configuration and the theme selected by
// then. Changes to the site's settings belong before this call.
std::unique_ptr<WebSiteWriter> writerFor(ManagedObjectContext *context, WebSite &site, int mode)
{
    return std::make_unique<WebSiteWriter>(
        WebSiteSnapshot::snapshotOfTree(context, *site.webSiteConfiguration(), site.selectedTheme()), mode);
}

// The links of a page (href and src), without fragments.
QStringList linksOfPage(const QByteArray &html)
{
    // The capture runs up to the next double quote, so an attribute in single quotes is not seen
    // and href="" gives an empty link. Links come back in page order, which firstLinkInto relies
    // on further down.
    static const QRegularExpression pattern(QStringLiteral("(?:href|src)=\"([^\"]*)\""));
    QStringList links;
    for (const QRegularExpressionMatch &match : pattern.globalMatch(QString::fromUtf8(html)))
        links.append(match.captured(1));
    return links;
}

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot ending in _data fills a
// table, and the slot of the same name without that ending runs once for each row, reading the
// columns by name with QFETCH.
class TestWebSiteGenerator : public QObject
{
    Q_OBJECT

private slots:
    void escapesEveryTextOfTheTree_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("escaped");
        QTest::newRow("markup") << "<script>alert(1)</script>" << "&lt;script&gt;alert(1)&lt;/script&gt;";
        QTest::newRow("ampersand") << "Smith & Sons" << "Smith &amp; Sons";
        QTest::newRow("quotes") << "a\"b'c" << "a&quot;b&#39;c";
        // A control character becomes a space, but the line break stays as it is.
        QTest::newRow("control characters") << QStringLiteral("a\u0001b\nc") << "a b\nc";
        // Text that looks escaped is escaped once more, so that the reader sees the four
        // characters &lt; as they were typed instead of a single <.
        QTest::newRow("already escaped") << "&lt;" << "&amp;lt;";
        QTest::newRow("plain") << QStringLiteral("Ørsted") << QStringLiteral("Ørsted");
    }
    void escapesEveryTextOfTheTree()
    {
        QFETCH(QString, text);
        QFETCH(QString, escaped);
        QCOMPARE(WebSiteWriter::escape(text), escaped);
    }

    void treeTextStaysTextOnEveryPage()
    {
        Fixture fixture;
        WebSite site;
        // The title and footer are typed by the user and appear around the tree's own text, so
        // they get the same hostile treatment as the names. The footer value tries to close its
        // element early.
        site.webSiteConfiguration()->setValue(WebSiteConfiguration::TitleKey, QStringLiteral("<b>Our</b> \"tree\""));
        site.webSiteConfiguration()->setValue(WebSiteConfiguration::FooterKey, QStringLiteral("</footer><img src=x>"));
        // The writer is a temporary that lives until the end of this statement. The hash holds the
        // contents by value and can be used afterwards.
        const auto files = siteFiles(*writerFor(&fixture.context, site, WebSiteWriter::LocalViewingExportMode));
        for (auto it = files.cbegin(); it != files.cend(); ++it) {
            if (!it.key().endsWith(QLatin1String(".html")))
                continue;
            // An escaped name reads "&lt;script&gt;alert", which does not match this search; only
            // raw markup does. The count at the end of the loop also catches script tags of any
            // other form.
            QVERIFY2(!it.value().contains("<script>alert"), qPrintable(it.key()));
            QVERIFY2(!it.value().contains("<b>Our"), qPrintable(it.key()));
            QVERIFY2(!it.value().contains("<img src=x>"), qPrintable(it.key()));
            // The only scripts are ours.
            QCOMPARE(it.value().count("<script"), 1);
        }
        const QByteArray index = files.value(QStringLiteral("index.html"));
        // The escaped forms must be present as well. Without these checks, a page that simply
        // dropped the text would pass the loop above.
        QVERIFY(index.contains("&lt;b&gt;Our&lt;/b&gt; &quot;tree&quot;"));
        QVERIFY(index.contains("Smith &amp; &quot;Sons&quot;"));
        const QString johnPage = QStringLiteral("persons/%1/index.html")
                                     .arg(WebSiteSnapshot::fileNameSafeIdentifier(fixture.john->uniqueID(), 0));
        // QHash::value gives an empty array for an unknown path, so a wrong page name shows up
        // here as a failed check.
        QVERIFY(files.value(johnPage).contains("John &lt;script&gt;alert(1)&lt;/script&gt;"));
        QVERIFY(files.value(johnPage).contains("London &lt;Town&gt;"));
        QVERIFY(files.value(johnPage).contains("Parish &#39;Register&#39;"));
    }

    // The search index is a script whose array is JSON: every name comes back as it stands,
    // whatever characters it holds.
    void searchIndexReadsBackEveryName()
    {
        ManagedObjectContext context;
        // The names cover what is awkward in JSON and in scripts: quotes and a backslash, a tab, a
        // control character, a line break, letters outside ASCII, the line separator U+2028 and a
        // closing script tag.
        const QStringList names = {QStringLiteral("Anna \"Nan\" O\\Brien"), QStringLiteral("Tab\there"),
                                   QStringLiteral("Bell\u0007 and line\nbreak"), QStringLiteral("Émile Ærø 李"),
                                   QStringLiteral("Sep\u2028arator </script>")};
        for (const QString &name : names) {
            Person *person = Person::createNewPerson(&context);
            person->setFirstName(name);
        }
        context.processPendingChanges();
        WebSite site;
        const auto writer = writerFor(&context, site, WebSiteWriter::LocalViewingExportMode);
        bool found = false;
        QByteArray index = writer->contentsOfPath(QStringLiteral("search-index.js"), &found);
        QVERIFY(found);
        const QByteArray prefix("window.arborloreSearchIndex = ");
        QVERIFY(index.startsWith(prefix));
        QVERIFY(index.endsWith(";\n"));
        // Cuts off the assignment in front and the two bytes ";\n" at the end, leaving the bare
        // array. The prefix is 30 bytes long, so a script of 100 bytes gives mid(30, 68), which is
        // bytes 30 to 97.
        index = index.mid(prefix.size(), index.size() - prefix.size() - 2);
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(index, &error);
        QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
        QStringList read;
        // Each entry is an array of three values: the full name comes first and the path of the
        // person's page second. The third is only counted here.
        for (const QJsonValue &entry : document.array()) {
            QCOMPARE(entry.toArray().size(), 3);
            QVERIFY(entry.toArray().at(1).toString().startsWith(QLatin1String("persons/")));
            read << entry.toArray().at(0).toString();
        }
        // The expected list comes from the snapshot in its own order, so the comparison also
        // covers the number and the order of the entries.
        QStringList expected;
        for (const WebSiteSnapshot::Person &person : writer->snapshot().persons)
            expected << person.fullName;
        QCOMPARE(read, expected);
        // Both lists above stem from the same snapshot, so a name altered while the snapshot was
        // built would go unnoticed there. This compares with the names as typed. It uses contains
        // because the full name may hold more than the first name.
        for (const QString &name : names)
            QVERIFY2(std::any_of(read.begin(), read.end(), [&](const QString &r) { return r.contains(name); }),
                     qPrintable(name));
    }

    void fileNamesComeFromIdentifiersOnly()
    {
        Fixture fixture;
        WebSite site;
        const auto writer = writerFor(&fixture.context, site, WebSiteWriter::WebServerExportMode);
        // Folders may hold only ASCII letters, digits and hyphens, and the file name adds one dot
        // and a lower-case extension. "persons/ab-1/index.html" matches; "../index.html", "a
        // b.html" and "a.b/c.html" do not.
        static const QRegularExpression safeFile(QStringLiteral("^([A-Za-z0-9-]+/)*[A-Za-z0-9-]+\\.[a-z0-9]+$"));
        for (const QString &path : writer->filePaths()) {
            QVERIFY2(safeFile.match(path).hasMatch(), qPrintable(path));
            // The pattern alone would accept "Smith", which consists of plain letters, so text
            // from the tree is ruled out separately.
            QVERIFY2(!path.contains(QLatin1String("Smith")) && !path.contains(QLatin1String("London")), qPrintable(path));
        }
        // A path the site does not have is not found, even when it looks like one.
        bool found = true;
        // found starts as true, so this passes only if the call sets it to false. The path would
        // become index.html if it were normalised; the lookup must not do that.
        writer->contentsOfPath(QStringLiteral("persons/../index.html"), &found);
        QVERIFY(!found);
        writer->contentsOfPath(QStringLiteral("surnames/01/index.html"), &found);
        QVERIFY(!found);
    }

    // A link in the package's media folder would publish whatever it points to: the site leaves
    // such a medium out, on the pages and on disk.
    void linksInTheMediaFolderAreNotFollowed()
    {
        QTemporaryDir dir;
        const QString secret = dir.filePath(QStringLiteral("secret.txt"));
        {
            // The inner scope closes the file at its end, which puts the bytes on disk before the
            // link to it is made and the site is read. The file lies beside the package, not
            // inside it.
            QFile file(secret);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("private key material");
        }
        CoreDataPackageController package(QUrl::fromLocalFile(dir.filePath(QStringLiteral("Tree.alrpkg"))));
        // open() hands back an error object, and a null one means success.
        QVERIFY(package.open().isNull());
        ManagedObjectContext *context = package.managedObjectContext();
        Person *person = Person::createNewPerson(context);
        person->setLastName(QStringLiteral("Ash"));
        // The death date makes the person count as deceased. Hiding the details of living persons,
        // which is the default, can then not be the reason for a missing medium.
        person->setDeathDate(QStringLiteral("1900"));
        QVERIFY(QDir().mkpath(package.mediaFolderPath()));
        {
            QFile real(QDir(package.mediaFolderPath()).filePath(QStringLiteral("real.txt")));
            QVERIFY(real.open(QIODevice::WriteOnly));
            real.write("a letter");
        }
        // QFile::link takes the existing file first and the name of the new link second.
        QVERIFY(QFile::link(secret, QDir(package.mediaFolderPath()).filePath(QStringLiteral("link.txt"))));
        for (const QString &name : {QStringLiteral("real.txt"), QStringLiteral("link.txt")}) {
            // Both media are entered in the same way and related to the same person, so the only
            // difference between them is that one file is a symbolic link.
            auto *media = context->insertNew<BaseMedia>(QStringLiteral("MediaPDF"));
            media->setValue(QStringLiteral("fileName"), name);
            media->setValue(QStringLiteral("title"), name);
            MediaRelation::createMediaRelation(person, media);
        }
        context->processPendingChanges();

        WebSite site;
        const auto writer = writerFor(context, site, WebSiteWriter::LocalViewingExportMode);
        // The linked medium is missing from the snapshot already, so neither the pages nor the
        // copying step get to see it.
        QCOMPARE(writer->snapshot().media.size(), 1);
        QCOMPARE(writer->snapshot().media.first().title, QStringLiteral("real.txt"));
        const auto files = siteFiles(*writer);
        for (auto it = files.cbegin(); it != files.cend(); ++it)
            QVERIFY2(!it.value().contains("private key material"), qPrintable(it.key()));
        QTemporaryDir out;
        // The contents in memory and the folder on disk are checked separately, since writing to
        // disk has to handle the media files itself.
        const Error error = writer->writeToFolder(out.path());
        QVERIFY2(!error, qPrintable(error.localizedDescription()));
        int mediaFiles = 0;
        // Hidden files and subfolders are included so that nothing written escapes the search.
        // Opening a file follows links, so a link copied as a link would also reveal the text
        // here.
        QDirIterator written(out.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (written.hasNext()) {
            QFile file(written.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            QVERIFY2(!bytes.contains("private key material"), qPrintable(file.fileName()));
            // Adds 1 only when the whole file equals the letter, so the final count of 1 means
            // that the real medium was written exactly once and byte for byte.
            mediaFiles += bytes == "a letter";
        }
        QCOMPARE(mediaFiles, 1);
    }

    void privacyOfLivingAndPrivatePersons_data()
    {
        QTest::addColumn<int>("living");
        QTest::addColumn<bool>("annaNamed");
        QTest::addColumn<bool>("annaBirthShown");
        // By default a living person keeps the name but loses the dates and places, so "Anna" is
        // found and "1990" is not.
        QTest::newRow("names only (default)") << int(WebSiteConfiguration::HideLivingPersonsDetails) << true << false;
        QTest::newRow("left out") << int(WebSiteConfiguration::LeaveOutLivingPersons) << false << false;
        QTest::newRow("shown") << int(WebSiteConfiguration::ShowLivingPersons) << true << true;
    }
    void privacyOfLivingAndPrivatePersons()
    {
        QFETCH(int, living);
        QFETCH(bool, annaNamed);
        QFETCH(bool, annaBirthShown);
        Fixture fixture;
        WebSite site;
        // The default row leaves the key unset, which tests the built-in default and not just the
        // value it equals.
        if (living != WebSiteConfiguration::HideLivingPersonsDetails)
            site.webSiteConfiguration()->setValue(WebSiteConfiguration::LivingPersonsKey, living);
        const QByteArray text = allText(siteFiles(*writerFor(&fixture.context, site, WebSiteWriter::LocalViewingExportMode)));
        // QCOMPARE works in both directions: the row that shows living persons fails if Anna is
        // missing, just as the row that leaves them out fails if she appears.
        QCOMPARE(text.contains("Anna"), annaNamed);
        QCOMPARE(text.contains("1990"), annaBirthShown);
        QCOMPARE(text.contains("Bristol"), annaBirthShown);
        // Private objects never appear, whatever the settings.
        QVERIFY(!text.contains("Hiddenname"));
        QVERIFY(!text.contains("1899"));
        // The deceased are shown with their dates.
        QVERIFY(text.contains("3 FEB 1850"));
        QVERIFY(text.contains("Mary"));
    }

    void livingMeansNoDeathAndNotTooOld_data()
    {
        QTest::addColumn<QString>("birth");
        QTest::addColumn<QString>("death");
        QTest::addColumn<bool>("living");
        QTest::newRow("born recently") << "1990" << "" << true;
        // Without any dates a person counts as living. The doubtful case falls on the side of
        // privacy.
        QTest::newRow("no dates at all") << "" << "" << true;
        // The rows for 1820 and 1990 lie on either side of the age limit without pinning its exact
        // value.
        QTest::newRow("born 200 years ago") << "1820" << "" << false;
        QTest::newRow("died") << "1990" << "2001" << false;
    }
    void livingMeansNoDeathAndNotTooOld()
    {
        QFETCH(QString, birth);
        QFETCH(QString, death);
        QFETCH(bool, living);
        ManagedObjectContext context;
        ConclusionType::addOrUpdateStandardConclusionTypes(&context, false);
        Person *person = Person::createNewPerson(&context);
        person->setBirthDate(birth);
        person->setDeathDate(death);
        context.processPendingChanges();
        // The cached values are refreshed after the dates are set and the changes processed,
        // before the person is asked about.
        person->updateCachedValues();
        QCOMPARE(WebSiteSnapshot::isLivingForPublishing(person), living);
    }

    void personsOfTheSelection_data()
    {
        QTest::addColumn<int>("selection");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("all") << int(WebSiteConfiguration::AllPersons) << QStringList{"Anna", "John", "Mary"};
        QTest::newRow("ancestors") << int(WebSiteConfiguration::AncestorsOfStartPerson) << QStringList{"Anna", "John", "Mary"};
        // Anna's son is a descendant too, but he is private and is therefore left out. The start
        // person counts as part of her own descendants, and of her own ancestors in the row above.
        QTest::newRow("descendants") << int(WebSiteConfiguration::DescendantsOfStartPerson) << QStringList{"Anna"};
    }
    void personsOfTheSelection()
    {
        QFETCH(int, selection);
        QFETCH(QStringList, names);
        Fixture fixture;
        // A person outside the family counts only for "all".
        Person *other = Person::createNewPerson(&fixture.context);
        other->setFirstName(QStringLiteral("Zed"));
        fixture.context.processPendingChanges();
        if (selection == WebSiteConfiguration::AllPersons)
            names.append(QStringLiteral("Zed"));
        WebSite site;
        site.webSiteConfiguration()->setValue(WebSiteConfiguration::PersonsSelectionKey, selection);
        QStringList got;
        // Keeps the text before the first space, which turns "John <script>alert(1)</script>" into
        // "John".
        for (Person *person : WebSiteSnapshot::selectedPersons(&fixture.context, *site.webSiteConfiguration()))
            got.append(person->firstName().section(u' ', 0, 0));
        // Both lists are sorted because this test makes no demand on the order of the selection.
        got.sort();
        names.sort();
        QCOMPARE(got, names);
    }

    void everyLinkLeadsToAFileOfTheSite_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("web server") << int(WebSiteWriter::WebServerExportMode);
        QTest::newRow("local viewing") << int(WebSiteWriter::LocalViewingExportMode);
    }
    void everyLinkLeadsToAFileOfTheSite()
    {
        QFETCH(int, mode);
        Fixture fixture;
        WebSite site;
        const auto files = siteFiles(*writerFor(&fixture.context, site, mode));
        int links = 0;
        for (auto it = files.cbegin(); it != files.cend(); ++it) {
            if (!it.key().endsWith(QLatin1String(".html")))
                continue;
            // For index.html the folder is "."; for persons/ab/index.html it is "persons/ab".
            const QString folder = QFileInfo(it.key()).path();
            for (const QString &link : linksOfPage(it.value())) {
                ++links;
                QVERIFY2(!link.contains(QLatin1String("://")), qPrintable(link));
                // Pages opened from disk have no server to turn a folder into its index page, so
                // each link must name a file. For a web server the links stop at the folder and
                // never end in index.html.
                if (mode == WebSiteWriter::LocalViewingExportMode)
                    QVERIFY2(QFileInfo(link).fileName().contains(u'.'), qPrintable(it.key() + ": " + link));
                else
                    QVERIFY2(!link.endsWith(QLatin1String("index.html")), qPrintable(it.key() + ": " + link));
                // Resolves the link as a browser would. On persons/ab/index.html the link
                // "../../surnames/" gives "persons/ab/../../surnames/", which is cleaned to
                // "surnames"; having no suffix, it becomes "surnames/index.html" in the next step.
                QString target = QDir::cleanPath(folder + u'/' + link);
                if (QFileInfo(link).suffix().isEmpty() || link.endsWith(u'/') || link == QLatin1String("./"))
                    target = QDir::cleanPath(target + QStringLiteral("/index.html"));
                if (target.startsWith(QLatin1String("./")))
                    target.remove(0, 2);
                QVERIFY2(files.contains(target), qPrintable(it.key() + ": " + link + " -> " + target));
            }
        }
        // Guards against passing without having checked anything, for instance if the pages
        // changed their quoting and the link pattern matched nothing.
        QVERIFY(links > 20);
    }

    void styleSheetTakesNoTypedText()
    {
        // The theme is given back through returnConfiguration instead of delete. As the deleter of
        // a unique_ptr this also happens when a failing check leaves the function early.
        std::unique_ptr<WebSiteBaseTheme, void (*)(WebSiteBaseTheme *)> theme(
            WebSiteBaseTheme::createThemeWithIdentifier(WebSiteModernTheme::Identifier),
            [](WebSiteBaseTheme *t) { t->returnConfiguration(); });
        QVERIFY(theme);
        // This is not a colour, so the theme answers with its accent colour 1f6fc5, as checked at
        // the end, and none of the typed text reaches the style sheet.
        theme->setValue(WebSiteBaseTheme::AccentColorKey, QStringLiteral("red;}</style><script>x()</script>"));
        // The size is limited instead of being refused: 999 comes out as 24px.
        theme->setValue(WebSiteBaseTheme::FontSizeKey, 999);
        theme->setValue(WebSiteBaseTheme::FontFamilyKey, 7);
        const QString sheet = theme->styleSheet();
        QVERIFY(!sheet.contains(QLatin1String("script")));
        QVERIFY(sheet.contains(QLatin1String("font-size:24px")));
        QVERIFY(sheet.contains(QLatin1String("monospace")));
        QCOMPARE(theme->accentColor(), QColor(0x1f, 0x6f, 0xc5));
    }

    void themesDrawTheirSettings()
    {
        for (const WebSiteThemeClass &themeClass : WebSiteBaseTheme::availableThemeClasses()) {
            const QImage thumbnail = themeClass.platformThumbnail();
            QVERIFY(!thumbnail.isNull());
            WebSiteBaseTheme *theme = themeClass.create();
            const QImage before = theme->thumbnailWithSize(QSize(160, 120));
            theme->setValue(WebSiteBaseTheme::HeaderColorKey, QVariant::fromValue(QColor(Qt::magenta)));
            const QImage after = theme->thumbnailWithSize(QSize(160, 120));
            // The pixel at (2, 2) lies in the top left corner, where the thumbnail shows the
            // header colour. The check on the earlier image proves that the setting changed it.
            QCOMPARE(after.pixelColor(2, 2), QColor(Qt::magenta));
            QVERIFY(before.pixelColor(2, 2) != QColor(Qt::magenta));
            theme->returnConfiguration();
        }
        // Also makes sure that the loop above ran at all. Adding a theme class means raising this
        // number.
        QCOMPARE(WebSiteBaseTheme::availableThemeClasses().size(), 3);
    }

    void storedFormKeepsSettingsAndThemes()
    {
        WebSite site;
        site.webSiteConfiguration()->setValue(WebSiteConfiguration::TitleKey, QStringLiteral("Ørsted family"));
        site.webSiteConfiguration()->setValue(WebSiteConfiguration::IncludeMediaKey, false);
        site.webSiteConfiguration()->setValue(WebSiteConfiguration::FtpServerKey, QStringLiteral("ftp.example.org"));
        WebSiteBaseTheme *modern = site.addWebSiteThemeWithIdentifier(WebSiteModernTheme::Identifier, nullptr);
        modern->setValue(WebSiteBaseTheme::ThemeTitleKey, QStringLiteral("Blue"));
        modern->setValue(WebSiteBaseTheme::AccentColorKey, QVariant::fromValue(QColor(0x12, 0x34, 0x56)));
        site.setSelectedTheme(modern);

        const auto restored = WebSite::webSiteFromStoredData(site.storedData());
        QCOMPARE(restored->webSiteConfiguration()->websiteTitle(), QStringLiteral("Ørsted family"));
        QCOMPARE(restored->webSiteConfiguration()->includeMedia(), false);
        QCOMPARE(restored->webSiteConfiguration()->ftpServer(), QStringLiteral("ftp.example.org"));
        // A new site starts with one theme, so the added one is the second and sits at index 1.
        QCOMPARE(restored->themes().size(), 2);
        QCOMPARE(restored->selectedThemeIndex(), 1);
        QCOMPARE(restored->selectedTheme()->localizedThemeName(), QStringLiteral("Blue"));
        QCOMPARE(restored->selectedTheme()->accentColor(), QColor(0x12, 0x34, 0x56));
        // Storing the restored site again must give the same bytes, so nothing is lost, added or
        // reordered on the way.
        QCOMPARE(restored->storedData(), site.storedData());
    }

    void damagedStoredFormGivesTheDefaults_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("isError");
        // Empty data counts as a site that was never stored and is no error, unlike text that
        // cannot be parsed or a version that is too new.
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("not JSON") << QByteArray("{oops") << true;
        QTest::newRow("later version") << QByteArray("{\"version\":99,\"themes\":[]}") << true;
        // An unknown theme is dropped without an error. As that would leave the list empty, the
        // site still ends up with one theme.
        QTest::newRow("unknown theme only") << QByteArray("{\"version\":1,\"themes\":[{\"identifier\":\"Nope\"}]}") << false;
    }
    void damagedStoredFormGivesTheDefaults()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, isError);
        Error error;
        const auto site = WebSite::webSiteFromStoredData(data, &error);
        QCOMPARE(bool(error), isError);
        QCOMPARE(site->themes().size(), 1);
        QCOMPARE(site->selectedThemeIndex(), 0);
        // Even after damaged data the details of living persons stay hidden, so a broken file
        // never loosens the privacy setting.
        QCOMPARE(site->webSiteConfiguration()->livingPersonsPrivacy(), int(WebSiteConfiguration::HideLivingPersonsDetails));
    }

    void themesOfASite()
    {
        WebSite site;
        int announcements = 0;
        // The observer counts into a local variable by reference, so it is removed at the end of
        // the test, while the variable still exists.
        site.observable().addObserver(this, WebSite::ThemesKey, [&](const QString &, bool) { ++announcements; });
        WebSiteBaseTheme *classic = site.themes().first();
        // The only theme cannot go.
        QVERIFY(!site.canRemoveWebSiteTheme(classic));
        site.removeWebSiteTheme(classic);
        QCOMPARE(site.themes().size(), 1);
        // The same kind twice in a row.
        WebSiteBaseTheme *a = site.addWebSiteThemeWithIdentifier(WebSiteCompactTheme::Identifier, nullptr);
        WebSiteBaseTheme *b = site.addWebSiteThemeWithIdentifier(WebSiteCompactTheme::Identifier, nullptr);
        QVERIFY(a && b && a != b);
        QVERIFY(!site.addWebSiteThemeWithIdentifier(QStringLiteral("Unknown"), nullptr));
        QCOMPARE(site.themes().size(), 3);
        site.setSelectedTheme(a);
        // The list was classic, a, b; moving a to position 0 gives a, classic, b. The selection
        // follows the theme and not its old index.
        site.reorderTheme(a, 0);
        QCOMPARE(site.themes(), (QList<WebSiteBaseTheme *>{a, classic, b}));
        QCOMPARE(site.selectedTheme(), a);
        // A position beyond the end is accepted and means the last place.
        site.reorderTheme(b, 99);
        QCOMPARE(site.themes().last(), b);
        a->setValue(WebSiteBaseTheme::FontSizeKey, 20);
        site.resetWebSiteTheme(a);
        QCOMPARE(a->fontSize(), 13);
        QVERIFY(site.canRemoveWebSiteTheme(a));
        // The removed theme was the selected one, so the selection passes to classic, now first in
        // the list. The pointer a is not used after this.
        site.removeWebSiteTheme(a);
        QCOMPARE(site.themes(), (QList<WebSiteBaseTheme *>{classic, b}));
        QCOMPARE(site.selectedTheme(), classic);
        // The total covers the whole sequence above, so a step inserted there that announces a
        // change alters this number.
        QCOMPARE(announcements, 5);
        site.observable().removeObserver(this);
    }

    void sampleTreeSitePassesTidy()
    {
        const QString tidy = QStandardPaths::findExecutable(QStringLiteral("tidy"));
        if (tidy.isEmpty())
            QSKIP("tidy is not installed (scripts/install-deps)");
        ManagedObjectContext context;
        QVERIFY(SampleTreeFixture::importSampleTree(&context));
        context.processPendingChanges();
        WebSite site;
        const auto writer = writerFor(&context, site, WebSiteWriter::LocalViewingExportMode);
        QTemporaryDir folder;
        // writeToFolder returns an error that converts to true on failure, hence the negation.
        QVERIFY(!writer->writeToFolder(folder.path()));
        int pages = 0;
        for (const QString &path : writer->filePaths()) {
            if (!path.endsWith(QLatin1String(".html")))
                continue;
            QProcess process;
            // tidy runs once for each page and reports only problems. waitForFinished gives false
            // after 30 seconds and also when the program could not be started.
            process.start(tidy, {QStringLiteral("-errors"), QStringLiteral("-q"), QStringLiteral("-utf8"),
                                 QDir(folder.path()).filePath(path)});
            QVERIFY(process.waitForFinished(30000));
            // tidy answers 1 for warnings and 2 for errors.
            QVERIFY2(process.exitCode() < 2, qPrintable(path + u'\n' + QString::fromUtf8(process.readAllStandardError())));
            ++pages;
        }
        QVERIFY(pages > 50);
    }

    // Each theme's site of the sample tree opens from file:// in headless Chromium: the index,
    // then a surname page and a person page reached by following the links the pages carry,
    // without console errors. The screenshots are left in the test output folder.
    void sampleTreeSiteLoadsInChromium_data()
    {
        // The rows come from the list of available themes, so a new theme is tested without a
        // change here.
        QTest::addColumn<QString>("theme");
        for (const WebSiteThemeClass &themeClass : WebSiteBaseTheme::availableThemeClasses())
            QTest::newRow(qPrintable(themeClass.themeIdentifier)) << themeClass.themeIdentifier;
    }
    void sampleTreeSiteLoadsInChromium()
    {
        QFETCH(QString, theme);
        const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
        if (chromium.isEmpty())
            QSKIP("chromium is not installed (scripts/install-deps)");
        ManagedObjectContext context;
        QVERIFY(SampleTreeFixture::importSampleTree(&context));
        context.processPendingChanges();
        WebSite site;
        WebSiteBaseTheme *selected = site.addWebSiteThemeWithIdentifier(theme, &context);
        site.setSelectedTheme(selected);
        const auto writer = writerFor(&context, site, WebSiteWriter::LocalViewingExportMode);
        const QString folder = TestSupport::outputDirectory() + QStringLiteral("/website-") + theme;
        // The output folder outlives the test, so what an earlier run left is removed first.
        // Otherwise old pages could satisfy the checks for existing files.
        QDir(folder).removeRecursively();
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(!writer->writeToFolder(folder));

        // A profile folder of its own keeps the browser away from the user's settings. The runs of
        // one row share it.
        QTemporaryDir profile;
        // Starts the browser once and returns true only if it finished within 90 seconds and the
        // page logged nothing to the console. The logging option sends console messages to
        // standard error, where they are searched for. output may be null when the printed page is
        // not needed.
        const auto run = [&](const QStringList &arguments, QByteArray *output) {
            QProcess process;
            process.start(chromium, QStringList{QStringLiteral("--headless"), QStringLiteral("--no-sandbox"),
                                                QStringLiteral("--disable-gpu"), QStringLiteral("--enable-logging=stderr"),
                                                QStringLiteral("--user-data-dir=") + profile.path(),
                                                QStringLiteral("--window-size=1100,900")}
                                        + arguments);
            if (!process.waitForFinished(90000))
                return false;
            if (output)
                *output = process.readAllStandardOutput();
            const QByteArray log = process.readAllStandardError();
            for (const QByteArray &line : log.split('\n'))
                if (line.contains("CONSOLE") || line.contains("Uncaught"))
                    qWarning() << line;
            return !log.contains("CONSOLE") && !log.contains("Uncaught");
        };
        const auto firstLinkInto = [](const QByteArray &dom, const QString &prefix) {
            for (const QString &link : linksOfPage(dom))
                if (link.startsWith(prefix))
                    return link;
            return QString();
        };
        const QUrl index = QUrl::fromLocalFile(folder + QStringLiteral("/index.html"));
        QByteArray dom;
        // --dump-dom prints the page as it stands after loading, so the links found below come
        // from what the browser made of it.
        QVERIFY(run({QStringLiteral("--dump-dom"), index.toString()}, &dom));
        const QString surname = firstLinkInto(dom, QStringLiteral("surnames/"));
        QVERIFY2(!surname.isEmpty(), dom.left(2000).constData());
        // The link is relative to the page it stands on, so it is resolved against that page's
        // URL, as a click would do.
        const QUrl surnamePage = index.resolved(QUrl(surname));
        QVERIFY(QFileInfo::exists(surnamePage.toLocalFile()));
        QVERIFY(run({QStringLiteral("--dump-dom"), surnamePage.toString()}, &dom));
        // Surname pages lie two folders deep, so their links to persons first climb up twice.
        const QString person = firstLinkInto(dom, QStringLiteral("../../persons/"));
        QVERIFY(!person.isEmpty());
        const QUrl personPage = surnamePage.resolved(QUrl(person));
        QVERIFY(QFileInfo::exists(personPage.toLocalFile()));
        const QString shots = TestSupport::outputDirectory() + QStringLiteral("/website-") + theme;
        QVERIFY(run({QStringLiteral("--screenshot=") + shots + QStringLiteral("-index.png"), index.toString()}, nullptr));
        QVERIFY(run({QStringLiteral("--screenshot=") + shots + QStringLiteral("-person.png"), personPage.toString()}, nullptr));
        // QFileInfo gives a size of 0 for a missing file, so this covers a screenshot that was
        // never written as well as one that is nearly empty.
        QVERIFY(QFileInfo(shots + QStringLiteral("-person.png")).size() > 1000);
    }
};

// A class with Q_OBJECT declared in a .cpp file needs its moc output included after the class, as
// the next line does; without it the program does not link.
ALR_TEST_MAIN(TestWebSiteGenerator)
#include "tst_websitegenerator.moc"
