#include "support/TestSupport.h"

#include "platform/L10n.h"

#include <QDirIterator>
#include <QFile>

// Every text the sources ask for with a literal key must exist in the table it names, so that
// no key ever shows on screen in place of its text.

namespace {

struct KeyUse
{
    QString bundle;
    QString key;
    QString table; // empty: the default table
    int line = 0;
};

// Blanks out comments (keeping line breaks), leaving string and character literals as they are.
QString withoutComments(const QString &text)
{
    QString out = text;
    enum { Code, LineComment, BlockComment, String, Char } state = Code;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = out.at(i);
        const QChar next = i + 1 < out.size() ? out.at(i + 1) : QChar();
        switch (state) {
        case Code:
            if (c == u'/' && next == u'/') {
                state = LineComment;
                out[i] = u' ';
            } else if (c == u'/' && next == u'*') {
                state = BlockComment;
                out[i] = u' ';
                out[++i] = u' ';
            } else if (c == u'"') {
                state = String;
            } else if (c == u'\'') {
                state = Char;
            }
            break;
        case LineComment:
            if (c == u'\n')
                state = Code;
            else
                out[i] = u' ';
            break;
        case BlockComment:
            if (c == u'*' && next == u'/') {
                out[i] = u' ';
                out[++i] = u' ';
                state = Code;
            } else if (c != u'\n') {
                out[i] = u' ';
            }
            break;
        case String:
        case Char:
            if (c == u'\\')
                ++i;
            else if ((state == String && c == u'"') || (state == Char && c == u'\''))
                state = Code;
            break;
        }
    }
    return out;
}

class Cursor
{
public:
    Cursor(const QString &text, qsizetype pos)
        : m_text(text)
        , m_pos(pos)
    {
    }
    void skipSpace()
    {
        while (m_pos < m_text.size() && m_text.at(m_pos).isSpace())
            ++m_pos;
    }
    bool eat(QStringView token)
    {
        skipSpace();
        if (QStringView(m_text).mid(m_pos).startsWith(token)) {
            m_pos += token.size();
            return true;
        }
        return false;
    }
    // A string literal, bare or as QStringLiteral("..."), QLatin1String("...") or u"...".
    bool literal(QString *value)
    {
        const qsizetype start = m_pos;
        for (QStringView wrapper : {u"QStringLiteral", u"QLatin1String", u"QLatin1StringView"}) {
            if (eat(wrapper)) {
                if (eat(u"(") && quoted(value) && eat(u")"))
                    return true;
                m_pos = start;
                return false;
            }
        }
        eat(u"u");
        if (quoted(value))
            return true;
        m_pos = start;
        return false;
    }

private:
    bool quoted(QString *value)
    {
        skipSpace();
        if (m_pos >= m_text.size() || m_text.at(m_pos) != u'"')
            return false;
        QString result;
        for (qsizetype i = m_pos + 1; i < m_text.size(); ++i) {
            const QChar c = m_text.at(i);
            if (c == u'\\' && i + 1 < m_text.size()) {
                result += m_text.at(++i);
            } else if (c == u'"') {
                m_pos = i + 1;
                *value = result;
                return true;
            } else if (c == u'\n') {
                return false;
            } else {
                result += c;
            }
        }
        return false;
    }

    const QString &m_text;
    qsizetype m_pos;
};

// The calls L10n::app("key"[, "Table"]) and L10n::core("key", "Table") with literal arguments.
// Calls with computed keys or tables cannot be checked here and are skipped.
QList<KeyUse> keyUses(const QString &source)
{
    const QString text = withoutComments(source);
    QList<KeyUse> uses;
    static const QRegularExpression call(QStringLiteral("\\bL10n::(app|core)\\s*\\("));
    for (auto it = call.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        Cursor cursor(text, m.capturedEnd());
        KeyUse use;
        use.bundle = m.captured(1);
        use.line = int(QStringView(text).left(m.capturedStart()).count(u'\n')) + 1;
        if (!cursor.literal(&use.key))
            continue;
        if (cursor.eat(u")")) {
            if (use.bundle == QLatin1String("core"))
                continue; // not a call of ours: core needs a table
        } else if (!(cursor.eat(u",") && cursor.literal(&use.table) && cursor.eat(u")"))) {
            continue;
        }
        uses.append(use);
    }
    return uses;
}

QString sourceRoot()
{
    return QStringLiteral(ARBORLORE_TEST_DATA_DIR "/../../src");
}

} // namespace

class TestStringKeys : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void scanner_data();
    void scanner();
    void everyLiteralKeyExists();
};

void TestStringKeys::scanner_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("expected"); // "bundle|table|key@line"

    QTest::newRow("app default") << "L10n::app(\"_A\");" << QStringList{"app||_A@1"};
    QTest::newRow("app table") << "x = L10n::app( QStringLiteral(\"_A\") , \"T\" );"
                               << QStringList{"app|T|_A@1"};
    QTest::newRow("core") << "L10n::core(QStringLiteral(\"_K\"), QStringLiteral(\"CoreCommon\"))"
                          << QStringList{"core|CoreCommon|_K@1"};
    QTest::newRow("over lines") << "\n\nL10n::core(\n    \"_K\",\n    QLatin1String(\"T\"))"
                                << QStringList{"core|T|_K@3"};
    QTest::newRow("computed key") << "L10n::app(key); L10n::core(prefix + \"_K\", \"T\");"
                                  << QStringList{};
    QTest::newRow("computed table") << "L10n::core(\"_K\", tableName());" << QStringList{};
    QTest::newRow("line comment") << "// L10n::app(\"_Doc\")\nL10n::app(\"_Real\")"
                                  << QStringList{"app||_Real@2"};
    QTest::newRow("block comment") << "/* L10n::core(\"...\", \"...\")\n */ L10n::app(\"_B\")"
                                   << QStringList{"app||_B@2"};
    QTest::newRow("comment marker in a string")
        << "f(\"http://x\"); L10n::app(\"_U\"); g('\"');  L10n::app(\"_V\")"
        << QStringList{"app||_U@1", "app||_V@1"};
    QTest::newRow("escaped quote") << "L10n::app(\"_Q\\\"x\")" << QStringList{"app||_Q\"x@1"};
    QTest::newRow("other namespace") << "MyL10n::app(\"_X\"); L10n::application(\"_Y\")"
                                     << QStringList{};
}

void TestStringKeys::scanner()
{
    QFETCH(QString, source);
    QFETCH(QStringList, expected);
    QStringList found;
    for (const KeyUse &use : keyUses(source))
        found << QStringLiteral("%1|%2|%3@%4").arg(use.bundle, use.table, use.key).arg(use.line);
    QCOMPARE(found, expected);
}

void TestStringKeys::everyLiteralKeyExists()
{
    QDirIterator files(sourceRoot(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                       QDirIterator::Subdirectories);
    QStringList missing;
    int checked = 0;
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        const QString relative = QDir(sourceRoot()).relativeFilePath(path);
        for (const KeyUse &use : keyUses(QString::fromUtf8(file.readAll()))) {
            ++checked;
            if (!L10n::hasKey(use.bundle, use.key, use.table))
                missing << QStringLiteral("src/%1:%2: \"%3\" missing in %4/%5")
                               .arg(relative)
                               .arg(use.line)
                               .arg(use.key, use.bundle,
                                    use.table.isEmpty() ? QStringLiteral("Localizable")
                                                        : use.table);
        }
    }
    QVERIFY2(checked > 0, "no L10n calls found: is the source folder right?");
    QVERIFY2(missing.isEmpty(), qPrintable(QLatin1Char('\n') + missing.join(QLatin1Char('\n'))));
}

ALR_TEST_MAIN(TestStringKeys)
#include "tst_stringkeys.moc"
