/*
 * Scans the program's own sources as plain text and fails when a string key or image name written
 * there as a literal has no entry in its table or catalogue. The text first loses its comments,
 * then regular expressions find the calls and a small cursor reads their literal arguments. Each
 * use keeps its line number, so that a failure message can point at it. The scanners are
 * themselves tested on short snippets, since a scanner that finds too little would let the checks
 * on the real sources pass.
 */
#include "support/TestSupport.h"

#include "platform/ImageCatalog.h"
#include "platform/L10n.h"

#include <QDirIterator>
#include <QFile>

#include <functional>

// Every text the sources ask for with a literal key must exist in the table it names, so that
// no key ever shows on screen in place of its text. Likewise every image the sources name must
// exist in the image catalogue, so that no icon is left blank.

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
    // The result keeps the length and the line breaks of the input, so a position or line number
    // found in it also holds for the original source. Quotes are tracked only so that comment
    // markers inside literals are left alone.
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
                // Stepping over the star matters for the sequence slash, star, slash: were the
                // star read again, it would pair with the second slash and close the comment at
                // once.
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
            // The character behind a backslash is skipped, so the escaped quote in "a\"b" does not
            // end the literal and the state stays right for the text after it.
            if (c == u'\\')
                ++i;
            else if ((state == String && c == u'"') || (state == Char && c == u'\''))
                state = Code;
            break;
        }
    }
    return out;
}

// A reading position in text that it does not own. A failed literal() puts the position back,
// while a failed eat() may still have moved it past white space; that does no harm, since each
// later step skips white space first.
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
        // Saved so that a failed attempt leaves the cursor where it was. The value may have been
        // written by then: with QStringLiteral("a" "b") it holds "a" although the result is false.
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
                // An escaped character is taken without its backslash, so \" adds a quote to the
                // value instead of ending it.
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

    // A reference, so the text must outlive the cursor; both scanners keep it in a local variable
    // declared before the cursor.
    const QString &m_text;
    qsizetype m_pos;
};

// The calls L10n::app("key"[, "Table"]) and L10n::core("key", "Table") with literal arguments.
// Calls with computed keys or tables cannot be checked here and are skipped.
QList<KeyUse> keyUses(const QString &source)
{
    const QString text = withoutComments(source);
    QList<KeyUse> uses;
    // The word boundary keeps MyL10n::app out, and wanting the parenthesis right after the name
    // keeps out L10n::application. The match ends just behind that parenthesis, so the cursor
    // starts on the first argument.
    static const QRegularExpression call(QStringLiteral("\\bL10n::(app|core)\\s*\\("));
    for (auto it = call.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        Cursor cursor(text, m.capturedEnd());
        KeyUse use;
        use.bundle = m.captured(1);
        use.line = int(QStringView(text).left(m.capturedStart()).count(u'\n')) + 1;
        if (!cursor.literal(&use.key))
            continue;
        // After the key only ")" or a literal table followed by ")" is accepted. So "_K" + suffix
        // and a table from tableName() both end in a skip, and the literal part of a computed key
        // is not looked up as if it were the whole.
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

struct NameUse
{
    QString name;
    int line = 0;
};

// Image names in the sources: the literal first argument of the calls that take an image name,
// and any literal named as the catalogue names icons ("...Icon", "system.<symbol>").
QList<NameUse> imageNameUses(const QString &source)
{
    // Two passes: the first takes names by the call they are passed to, the second by their
    // spelling. The results of the first come before those of the second, so the list need not be
    // in line order.
    const QString text = withoutComments(source);
    QList<NameUse> uses;
    const auto lineAt = [&text](qsizetype pos) {
        return int(QStringView(text).left(pos).count(u'\n')) + 1;
    };
    static const QRegularExpression call(QStringLiteral(
        "\\b(?:imageNamed|systemImageNamed|setIconName|maskIcon|namedIcon|makeButton)\\s*\\("));
    for (auto it = call.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        Cursor cursor(text, m.capturedEnd());
        cursor.skipSpace();
        NameUse use;
        use.line = lineAt(m.capturedStart());
        if (cursor.literal(&use.name) && !use.name.isEmpty())
            uses.append(use);
    }
    // The quotes belong to the pattern, so the whole literal must fit. "PersonMaleIcon" does;
    // "lowercaseIcon" does not start with a capital, and "Icon" lacks a capital letter in front of
    // the ending.
    static const QRegularExpression named(QStringLiteral(
        "\"((?:system\\.[a-z][a-z0-9.]*)|(?:[A-Z][A-Za-z0-9]*Icon))\""));
    for (auto it = named.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Compares the name alone, not the line: a name the first pass found is not added again,
        // and one that this pass meets several times in a file is listed once, at its first place.
        bool counted = false;
        for (const NameUse &use : std::as_const(uses))
            counted = counted || use.name == m.captured(1);
        if (!counted)
            uses.append({m.captured(1), lineAt(m.capturedStart())});
    }
    return uses;
}

QString sourceRoot()
{
    return QStringLiteral(ARBORLORE_TEST_DATA_DIR "/../../src");
}

// Hands each source file below src/ with its path relative to src/; false when one cannot be read.
bool forEachSource(const std::function<void(const QString &relative, const QString &text)> &visit)
{
    QDirIterator files(sourceRoot(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                       QDirIterator::Subdirectories);
    bool allRead = true;
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            // One unreadable file does not end the walk: the others are still visited, and the
            // caller learns of it from the result.
            allRead = false;
            continue;
        }
        visit(QDir(sourceRoot()).relativeFilePath(path), QString::fromUtf8(file.readAll()));
    }
    return allRead;
}

} // namespace

class TestStringKeys : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void scanner_data();
    void scanner();
    void everyLiteralKeyExists();
    void imageNameScanner_data();
    void imageNameScanner();
    void everyLiteralImageNameExists();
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
    // The slashes inside the string must not start a comment, which would blank out both calls
    // behind them.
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
    QStringList missing;
    int checked = 0;
    // Misses are collected instead of failing at the first, so one run lists them all.
    const bool read = forEachSource([&](const QString &relative, const QString &text) {
        for (const KeyUse &use : keyUses(text)) {
            ++checked;
            if (!L10n::hasKey(use.bundle, use.key, use.table))
                missing << QStringLiteral("src/%1:%2: \"%3\" missing in %4/%5")
                               .arg(relative)
                               .arg(use.line)
                               .arg(use.key, use.bundle,
                                    use.table.isEmpty() ? QStringLiteral("Localizable")
                                                        : use.table);
        }
    });
    QVERIFY2(read, "a source file cannot be read");
    // forEachSource() also reports success for a folder without sources, so an empty walk would
    // pass if nothing were counted.
    QVERIFY2(checked > 0, "no L10n calls found: is the source folder right?");
    QVERIFY2(missing.isEmpty(), qPrintable(QLatin1Char('\n') + missing.join(QLatin1Char('\n'))));
}

void TestStringKeys::imageNameScanner_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("expected"); // "name@line"
    QTest::newRow("named image")
        << "TQDrawing_ImagesHelper::imageNamed(QStringLiteral(\"HelpButton\"), QSize(16, 16));"
        << QStringList{"HelpButton@1"};
    QTest::newRow("icon name set") << "progress->setIconName(\n  QStringLiteral(\"BackupIcon\"));"
                                   << QStringList{"BackupIcon@1"};
    QTest::newRow("returned icon") << "case Male: return QStringLiteral(\"PersonMaleIcon\");"
                                   << QStringList{"PersonMaleIcon@1"};
    QTest::newRow("system symbol") << "request.iconName = \"system.externaldrive.fill\";"
                                   << QStringList{"system.externaldrive.fill@1"};
    QTest::newRow("computed name") << "imageNamed(m_iconName); imageNamed(prefix + \"X\");"
                                   << QStringList{};
    QTest::newRow("in a comment") << "// imageNamed(\"Old\") or \"OldIcon\"\nx();"
                                  << QStringList{};
    QTest::newRow("not an icon name") << "setText(\"Icon\"); f(\"lowercaseIcon\");"
                                      << QStringList{};
}

void TestStringKeys::imageNameScanner()
{
    QFETCH(QString, source);
    QFETCH(QStringList, expected);
    QStringList found;
    for (const NameUse &use : imageNameUses(source))
        found << QStringLiteral("%1@%2").arg(use.name).arg(use.line);
    QCOMPARE(found, expected);
}

void TestStringKeys::everyLiteralImageNameExists()
{
    // Same scheme as everyLiteralKeyExists(): collect the misses, then make sure the walk was
    // complete and found something before judging them.
    QStringList missing;
    int checked = 0;
    const bool read = forEachSource([&](const QString &relative, const QString &text) {
        for (const NameUse &use : imageNameUses(text)) {
            ++checked;
            if (!ImageCatalog::contains(use.name))
                missing << QStringLiteral("src/%1:%2: image \"%3\" missing in images.json")
                               .arg(relative)
                               .arg(use.line)
                               .arg(use.name);
        }
    });
    QVERIFY2(read, "a source file cannot be read");
    QVERIFY2(checked > 0, "no image names found: is the source folder right?");
    QVERIFY2(missing.isEmpty(), qPrintable(QLatin1Char('\n') + missing.join(QLatin1Char('\n'))));
}

ALR_TEST_MAIN(TestStringKeys)
#include "tst_stringkeys.moc"
