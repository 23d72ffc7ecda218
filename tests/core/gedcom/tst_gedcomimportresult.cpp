#include "support/TestSupport.h"

#include "SharedGedcomTestFiles.h"

#include "core/gedcom/GedcomImporter.h"
#include "core/model/BaseObject.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/ModelSchema.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>

// The whole result of importing real files (every object with all its values and links, the
// kept structures in its notes, the importer's issues) is known: a change that makes the import
// quicker or leaner must leave it as it is. The result is compared as a digest of its text; the
// text itself is written to the test output folder, so that a difference can be looked at
// (beside the text written by an earlier build).
class TestGedcomImportResult : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void wholeResultIsKnown_data();
    void wholeResultIsKnown();

private:
    QString m_root;
};

namespace {

QString escaped(QString text)
{
    text.replace(u'\\', QStringLiteral("\\\\"));
    text.replace(u'\n', QStringLiteral("\\n"));
    text.replace(u'\r', QStringLiteral("\\r"));
    return text;
}

// The import as text. Objects are named by their entity and their place among its objects in
// the order they were made ("Person#12"); unique IDs the import made up, wherever they stand (a
// kept pointer "@uid:…@"), by the name of their object; times the import took from the clock
// are left out.
QString resultText(ManagedObjectContext *context, const GedcomImporter &importer,
                   qint64 importStartMSecs)
{
    std::vector<const EntityDescription *> entities = ModelSchema::instance().entities();
    std::sort(entities.begin(), entities.end(),
              [](const EntityDescription *a, const EntityDescription *b) { return a->name() < b->name(); });
    std::vector<std::pair<const EntityDescription *, ObjectList>> byEntity;
    QHash<const BaseObject *, QString> names;
    QHash<QString, QString> nameOfUniqueID;
    for (const EntityDescription *entity : entities) {
        if (entity->isAbstract())
            continue;
        ObjectList objects = context->allObjectsOfEntity(entity->name(), false);
        std::sort(objects.begin(), objects.end(),
                  [](const BaseObject *a, const BaseObject *b) { return a->rowID() < b->rowID(); });
        for (size_t i = 0; i < objects.size(); ++i) {
            const QString name = entity->name() + u'#' + QString::number(i);
            names.insert(objects[i], name);
            const QString uid = objects[i]->uniqueID();
            if (!uid.isEmpty())
                nameOfUniqueID.insert(uid.toUpper(), name);
        }
        byEntity.emplace_back(entity, std::move(objects));
    }
    static const QRegularExpression uuid(QStringLiteral(
        "[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}"));
    const auto text = [&](const QString &value) {
        QString out;
        qsizetype at = 0;
        for (auto it = uuid.globalMatch(value); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            out += QStringView(value).mid(at, m.capturedStart() - at);
            out += nameOfUniqueID.value(m.captured().toUpper(), m.captured());
            at = m.capturedEnd();
        }
        out += QStringView(value).mid(at);
        return escaped(out);
    };
    const auto valueText = [&](const QVariant &v) -> QString {
        switch (v.metaType().id()) {
        case QMetaType::QString:
            return u'"' + text(v.toString()) + u'"';
        case QMetaType::QDateTime: {
            const qint64 msecs = v.toDateTime().toMSecsSinceEpoch();
            return msecs >= importStartMSecs ? QStringLiteral("(now)") : QString::number(msecs);
        }
        case QMetaType::QDate:
            return v.toDate().toString(Qt::ISODate);
        case QMetaType::Double:
            return QString::number(v.toDouble(), 'g', 17);
        case QMetaType::QByteArray:
            return QStringLiteral("bytes:")
                   + QString::fromLatin1(QCryptographicHash::hash(v.toByteArray(), QCryptographicHash::Sha1).toHex());
        default:
            return v.toString();
        }
    };
    QString out;
    for (const auto &[entity, objects] : byEntity) {
        for (const BaseObject *object : objects) {
            out += names.value(object) + u'\n';
            for (const AttributeDescription &a : entity->attributes()) {
                if (a.index == BaseObjectSlots::UniqueID)
                    continue;
                const QVariant v = object->attributeValue(a.index);
                if (v.isValid())
                    out += QStringLiteral("  ") + a.name + u'=' + valueText(v) + u'\n';
            }
            for (const RelationshipDescription &r : entity->relationships()) {
                if (r.toMany) {
                    const ObjectList &list = object->toMany(&r);
                    if (list.empty())
                        continue;
                    QStringList targets;
                    for (const BaseObject *t : list)
                        targets << names.value(t, QStringLiteral("?"));
                    out += QStringLiteral("  ") + r.name + QStringLiteral("=[") + targets.join(u',') + QStringLiteral("]\n");
                } else if (const BaseObject *t = object->toOne(&r)) {
                    out += QStringLiteral("  ") + r.name + QStringLiteral("->") + names.value(t, QStringLiteral("?")) + u'\n';
                }
            }
        }
    }
    out += QStringLiteral("issues %1\n").arg(importer.issues().totalCount());
    for (const GedcomIssue &issue : importer.issues().issues())
        out += QStringLiteral("  %1 %2 %3 %4\n")
                   .arg(int(issue.kind))
                   .arg(issue.lineNumber)
                   .arg(issue.tag, text(issue.detail));
    out += QStringLiteral("events with date issues:");
    for (const BaseObject *o : importer.eventsWithDateIssues())
        out += u' ' + names.value(o);
    out += u'\n';
    return out;
}

} // namespace

void TestGedcomImportResult::initTestCase()
{
    m_root = SharedGedcomTestFiles::root();
    if (!QFileInfo::exists(m_root))
        QSKIP("the shared GEDCOM test files are not present");
}

void TestGedcomImportResult::wholeResultIsKnown_data()
{
    // Files with much of what the importer does: citations with pages and texts on names and
    // sexes, extensions below family links (willis); every standard structure of 5.5.1 and of
    // 7.0, media, notes, repositories (the torture and maximal files).
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("digest");
    QTest::newRow("willis") << "encodings/willis.ged" << "b8f2c3c20bf9bf8273fe4c263bfa967501a5c45e8ccf2f4ed59f965db3a7793c";
    QTest::newRow("TGC551") << "torture/TGC551.ged" << "204357d7f52f811af25fd898c54a5a05cb096964b9a7357b0c17cdb9647e35b2";
    QTest::newRow("allged") << "torture/allged.ged" << "03ae692b887bb0588fa4bfb80d6b0f934428a2eb160ae60def53ceaeac755e56";
    QTest::newRow("maximal70") << "gedcom7/gedcom70/maximal70.ged" << "62887bb11b232136cf6aefd146629101edb42bd53f3860ee91b81b3a68eda7bb";
}

void TestGedcomImportResult::wholeResultIsKnown()
{
    QFETCH(QString, file);
    QFETCH(QString, digest);
    ManagedObjectContext context;
    GedcomImporter importer(&context);
    importer.setShouldImportMedia(false);
    importer.setAskForCustomGEDCOMEncoding([](int proposed, int) { return proposed; });
    const qint64 start = QDateTime::currentMSecsSinceEpoch() - 1;
    const Error error = importer.importFileAtPath(QDir(m_root).filePath(file));
    QVERIFY2(!error, qPrintable(error.localizedDescription()));
    const QByteArray text = resultText(&context, importer, start).toUtf8();
    QFile out(QDir(TestSupport::outputDirectory())
                  .filePath(QStringLiteral("import-result-%1.txt").arg(QTest::currentDataTag())));
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(text);
    out.close();
    QCOMPARE(QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex()),
             digest);
}

ALR_TEST_MAIN(TestGedcomImportResult)
#include "tst_gedcomimportresult.moc"
